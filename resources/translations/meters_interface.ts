<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>KV32</name>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
    </message>
    <message>
        <source>Lower treshold</source>
        <translation>Нижний порог</translation>
    </message>
    <message>
        <source>Upper treshold</source>
        <translation>Верхний порог</translation>
    </message>
    <message>
        <source>Input 1 pulse count:</source>
        <translation>Количество импульсов на входе 1:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сброс</translation>
    </message>
    <message>
        <source>Input 2 pulse count:</source>
        <translation>Количество импульсов на входе 2:</translation>
    </message>
    <message>
        <source>Input 3 pulse count:</source>
        <translation>Количество импульсов на входе 3:</translation>
    </message>
    <message>
        <source>Input 4 pulse count:</source>
        <translation>Количество импульсов на входе 4:</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Температура:</translation>
    </message>
    <message>
        <source>Battery level:</source>
        <translation>Уровень заряда батареи:</translation>
    </message>
    <message>
        <source>Current LoRaWAN class:</source>
        <translation>Текущий класс LoRaWAN:</translation>
    </message>
    <message>
        <source>Input settings</source>
        <translation>Настройки входов</translation>
    </message>
    <message>
        <source>Input 1 mode:</source>
        <translation>Режим входа 1:</translation>
    </message>
    <message>
        <source>Input 2 mode:</source>
        <translation>Режим входа 2:</translation>
    </message>
    <message>
        <source>Input 3 mode:</source>
        <translation>Режим входа 3:</translation>
    </message>
    <message>
        <source>Input 4 mode:</source>
        <translation>Режим входа 4:</translation>
    </message>
    <message>
        <source>Guard settings</source>
        <translation>Настройки охраны</translation>
    </message>
    <message>
        <source>Input 1. Send alarm message on:</source>
        <translation>Вход 1. Отправлять тревожное сообщение при:</translation>
    </message>
    <message>
        <source>Input 2. Send alarm message on:</source>
        <translation>Вход 2. Отправлять тревожное сообщение при:</translation>
    </message>
    <message>
        <source>Input 3. Send alarm message on:</source>
        <translation>Вход 3. Отправлять тревожное сообщение при:</translation>
    </message>
    <message>
        <source>Input 4. Send alarm message on:</source>
        <translation>Вход 4. Отправлять тревожное сообщение при:</translation>
    </message>
    <message>
        <source>Output settings</source>
        <translation>Настройки выходов</translation>
    </message>
    <message>
        <source>Output 1 mode:</source>
        <translation>Режим выхода 1:</translation>
    </message>
    <message>
        <source>Output 2 mode:</source>
        <translation>Режим выхода 2:</translation>
    </message>
    <message>
        <source>Output 1 default state:</source>
        <translation>Состояние выхода 1 по умолчанию:</translation>
    </message>
    <message>
        <source>Output 2 default state:</source>
        <translation>Состояние выхода 2 по умолчанию:</translation>
    </message>
    <message>
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Collection period:</source>
        <translation>Период сбора данных:</translation>
    </message>
    <message>
        <source>Transmission period:</source>
        <translation>Период передачи:</translation>
    </message>
    <message>
        <source>Time zone:</source>
        <translation>Часовой пояс:</translation>
    </message>
    <message>
        <source>Pulse filtering settings</source>
        <translation>Настройки фильтрации импульсов</translation>
    </message>
    <message>
        <source>Input 1</source>
        <translation>Вход 1</translation>
    </message>
    <message>
        <source>Input 2</source>
        <translation>Вход 2</translation>
    </message>
    <message>
        <source>Input 3</source>
        <translation>Вход 3</translation>
    </message>
    <message>
        <source>Input 4</source>
        <translation>Вход 4</translation>
    </message>
    <message>
        <source>Minimum pulse duration, ms:</source>
        <translation>Минимальная длительность импульса, мс:</translation>
    </message>
    <message>
        <source>Minimum pause duration, ms:</source>
        <translation>Минимальная длительность паузы, мс:</translation>
    </message>
    <message>
        <source>Scenarios</source>
        <translation>Сценарии</translation>
    </message>
    <message>
        <source>Additional settings</source>
        <translation>Дополнительные настройки</translation>
    </message>
    <message>
        <source>Protocol version:</source>
        <translation>Версия протокола:</translation>
    </message>
    <message>
        <source>Communication with configurator timeout:</source>
        <translation>Тайм-аут связи с конфигуратором:</translation>
    </message>
    <message>
        <source>Warning, changing this setting may shorten battery life!</source>
        <translation>Внимание, изменение этой настройки может сократить срок службы батареи!</translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation>Импульсный</translation>
    </message>
    <message>
        <source>Guard</source>
        <translation>Охрана</translation>
    </message>
    <message>
        <source>Managed by LoRaWAN network</source>
        <translation>Управляется сетью LoRaWAN</translation>
    </message>
    <message>
        <source>Managed by input 1</source>
        <translation>Управляется входом 1</translation>
    </message>
    <message>
        <source>Managed by input 2</source>
        <translation>Управляется входом 2</translation>
    </message>
    <message>
        <source>Managed by input 3</source>
        <translation>Управляется входом 3</translation>
    </message>
    <message>
        <source>Managed by input 4</source>
        <translation>Управляется входом 4</translation>
    </message>
    <message>
        <source>short</source>
        <translation>замыкание</translation>
    </message>
    <message>
        <source>open</source>
        <translation>размыкание</translation>
    </message>
    <message>
        <source>short and open</source>
        <translation>замыкание и размыкание</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выкл</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Вкл</translation>
    </message>
</context>
<context>
    <name>KV33</name>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
    </message>
    <message>
        <source>Input 1 pulse count:</source>
        <translation>Количество импульсов на входе 1:</translation>
    </message>
    <message>
        <source>Input 2 pulse count:</source>
        <translation>Количество импульсов на входе 2:</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Температура:</translation>
    </message>
    <message>
        <source>Input settings</source>
        <translation>Настройки входов</translation>
    </message>
    <message>
        <source>Input 1 mode:</source>
        <translation>Режим входа 1:</translation>
    </message>
    <message>
        <source>Input 2 mode:</source>
        <translation>Режим входа 2:</translation>
    </message>
    <message>
        <source>Guard settings</source>
        <translation>Настройки охраны</translation>
    </message>
    <message>
        <source>Input 1. Send alarm message on:</source>
        <translation>Вход 1. Отправлять тревожное сообщение при:</translation>
    </message>
    <message>
        <source>Input 2. Send alarm message on:</source>
        <translation>Вход 2. Отправлять тревожное сообщение при:</translation>
    </message>
    <message>
        <source>Interface settings</source>
        <translation>Настройки интерфейса</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Скорость:</translation>
    </message>
    <message>
        <source>Data bits:</source>
        <translation>Биты данных:</translation>
    </message>
    <message>
        <source>Parity:</source>
        <translation>Чётность:</translation>
    </message>
    <message>
        <source>Stop bits:</source>
        <translation>Стоп-биты:</translation>
    </message>
    <message>
        <source>Answer timeout:</source>
        <translation>Тайм-аут ответа:</translation>
    </message>
    <message>
        <source>Interrogate plugged devices:</source>
        <translation>Опрос подключённых устройств:</translation>
    </message>
    <message>
        <source>Plugged device address 1:</source>
        <translation>Адрес подключённого устройства 1:</translation>
    </message>
    <message>
        <source>Plugged device address 2:</source>
        <translation>Адрес подключённого устройства 2:</translation>
    </message>
    <message>
        <source>Plugged device address 3:</source>
        <translation>Адрес подключённого устройства 3:</translation>
    </message>
    <message>
        <source>Plugged device address 4:</source>
        <translation>Адрес подключённого устройства 4:</translation>
    </message>
    <message>
        <source>Plugged device address 5:</source>
        <translation>Адрес подключённого устройства 5:</translation>
    </message>
    <message>
        <source>Plugged device address 6:</source>
        <translation>Адрес подключённого устройства 6:</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Команды</translation>
    </message>
    <message>
        <source>Poll connected meters</source>
        <translation>Опросить подключённые счётчики</translation>
    </message>
    <message>
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Transmission period:</source>
        <translation>Период передачи:</translation>
    </message>
    <message>
        <source>Collection period:</source>
        <translation>Период сбора данных:</translation>
    </message>
    <message>
        <source>Time zone:</source>
        <translation>Часовой пояс:</translation>
    </message>
    <message>
        <source>User data</source>
        <translation>Пользовательские данные</translation>
    </message>
    <message>
        <source>Modbus</source>
        <translation>Modbus</translation>
    </message>
    <message>
        <source>Enable ModBus</source>
        <translation>Включить ModBus</translation>
    </message>
    <message>
        <source>Slave ID:</source>
        <translation>Адрес ведомого (Slave ID):</translation>
    </message>
    <message>
        <source>Poll devices via Modbus</source>
        <translation>Опросить устройства по Modbus</translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation>Импульсный</translation>
    </message>
    <message>
        <source>Guard</source>
        <translation>Охрана</translation>
    </message>
    <message>
        <source>short</source>
        <translation>замыкание</translation>
    </message>
    <message>
        <source>open</source>
        <translation>размыкание</translation>
    </message>
    <message>
        <source>short and open</source>
        <translation>замыкание и размыкание</translation>
    </message>
    <message>
        <source>100ms</source>
        <translation>100 мс</translation>
    </message>
    <message>
        <source>500ms</source>
        <translation>500 мс</translation>
    </message>
    <message>
        <source>1000ms</source>
        <translation>1000 мс</translation>
    </message>
    <message>
        <source>3000ms</source>
        <translation>3000 мс</translation>
    </message>
    <message>
        <source>5000ms</source>
        <translation>5000 мс</translation>
    </message>
    <message>
        <source>---------</source>
        <translation>---------</translation>
    </message>
    <message>
        <source>Mercury 20X</source>
        <translation>Меркурий 20X</translation>
    </message>
    <message>
        <source>Mercury 23X</source>
        <translation>Меркурий 23X</translation>
    </message>
    <message>
        <source>Energomera СЕ102M</source>
        <translation>Энергомера СЕ102M</translation>
    </message>
    <message>
        <source>10000ms</source>
        <translation>10000 мс</translation>
    </message>
    <message>
        <source>Please, update device firmware</source>
        <translation>Пожалуйста, обновите прошивку устройства</translation>
    </message>
</context>
<context>
    <name>KV33v2</name>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
    </message>
    <message>
        <source>Lower treshold</source>
        <translation>Нижний порог</translation>
    </message>
    <message>
        <source>Upper treshold</source>
        <translation>Верхний порог</translation>
    </message>
    <message>
        <source>Input 1 pulse count:</source>
        <translation>Количество импульсов на входе 1:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сброс</translation>
    </message>
    <message>
        <source>Input 2 pulse count:</source>
        <translation>Количество импульсов на входе 2:</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Температура:</translation>
    </message>
    <message>
        <source>Current LoRaWAN class:</source>
        <translation>Текущий класс LoRaWAN:</translation>
    </message>
    <message>
        <source>Input settings</source>
        <translation>Настройки входов</translation>
    </message>
    <message>
        <source>Interface settings</source>
        <translation>Настройки интерфейса</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Скорость:</translation>
    </message>
    <message>
        <source>Data bits:</source>
        <translation>Биты данных:</translation>
    </message>
    <message>
        <source>Parity:</source>
        <translation>Чётность:</translation>
    </message>
    <message>
        <source>Stop bits:</source>
        <translation>Стоп-биты:</translation>
    </message>
    <message>
        <source>Answer timeout:</source>
        <translation>Тайм-аут ответа:</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> мс</translation>
    </message>
    <message>
        <source>Interrogate plugged devices:</source>
        <translation>Опрос подключённых устройств:</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Команды</translation>
    </message>
    <message>
        <source>Forced poll</source>
        <translation>Принудительный опрос</translation>
    </message>
    <message>
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Transmission period:</source>
        <translation>Период передачи:</translation>
    </message>
    <message>
        <source>Collection period:</source>
        <translation>Период сбора данных:</translation>
    </message>
    <message>
        <source>Time zone:</source>
        <translation>Часовой пояс:</translation>
    </message>
    <message>
        <source>Timestamp in transparent radio channel</source>
        <translation>Метка времени в прозрачном радиоканале</translation>
    </message>
    <message>
        <source>Device polling settings</source>
        <translation>Настройки опроса устройств</translation>
    </message>
    <message>
        <source>Plugged device address 1:</source>
        <translation>Адрес подключённого устройства 1:</translation>
    </message>
    <message>
        <source>advanced poll</source>
        <translation>расширенный опрос</translation>
    </message>
    <message>
        <source>Plugged device address 2:</source>
        <translation>Адрес подключённого устройства 2:</translation>
    </message>
    <message>
        <source>Plugged device address 3:</source>
        <translation>Адрес подключённого устройства 3:</translation>
    </message>
    <message>
        <source>Plugged device address 4:</source>
        <translation>Адрес подключённого устройства 4:</translation>
    </message>
    <message>
        <source>Plugged device address 5:</source>
        <translation>Адрес подключённого устройства 5:</translation>
    </message>
    <message>
        <source>Plugged device address 6:</source>
        <translation>Адрес подключённого устройства 6:</translation>
    </message>
    <message>
        <source>Polling off</source>
        <translation>Опрос выключен</translation>
    </message>
    <message>
        <source>Standard devices</source>
        <translation>Стандартные устройства</translation>
    </message>
    <message>
        <source>ModBus RTU</source>
        <translation>ModBus RTU</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Пользовательский</translation>
    </message>
    <message>
        <source>Error in KV-33 poll settings!</source>
        <translation>Ошибка в настройках опроса KV-33!</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Norq KV-32</source>
        <translation>Норк KV-32</translation>
    </message>
    <message>
        <source>Norq KV-32R</source>
        <translation>Норк KV-32R</translation>
    </message>
    <message>
        <source>Norq KV-33</source>
        <translation>Норк KV-33</translation>
    </message>
    <message>
        <source>Norq KV-33 v2</source>
        <translation>Норк KV-33 v2</translation>
    </message>
    <message>
        <source>Norq KV-43</source>
        <translation>Норк KV-43</translation>
    </message>
</context>
</TS>
