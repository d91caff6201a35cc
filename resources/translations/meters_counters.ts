<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>HLTQ4</name>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
    </message>
    <message>
        <source>Gas volume:</source>
        <translation>Объём газа:</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Температура:</translation>
    </message>
    <message>
        <source>Battery level:</source>
        <translation>Заряд батареи:</translation>
    </message>
    <message>
        <source>Current radio module state</source>
        <translation>Текущее состояние радиомодуля</translation>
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
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Tamper state:</source>
        <translation>Кнопка вскрытия:</translation>
    </message>
    <message>
        <source>Magnetic seal:</source>
        <translation>Магнитная пломба:</translation>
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
        <translation>Период передачи данных:</translation>
    </message>
    <message>
        <source>Time zone:</source>
        <translation>Часовой пояс:</translation>
    </message>
    <message>
        <source>Input settings</source>
        <translation>Настройки входов</translation>
    </message>
    <message>
        <source>%1 m³</source>
        <translation>%1 м³</translation>
    </message>
    <message>
        <source>pressed</source>
        <translation>нажата</translation>
    </message>
    <message>
        <source>not pressed</source>
        <translation>не нажата</translation>
    </message>
    <message>
        <source>triggered</source>
        <translation>сработала</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>в норме</translation>
    </message>
</context>
<context>
    <name>KV31</name>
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
        <translation>Сбросить</translation>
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
        <translation>Заряд батареи:</translation>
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
        <translation>Период передачи данных:</translation>
    </message>
    <message>
        <source>Time zone:</source>
        <translation>Часовой пояс:</translation>
    </message>
    <message>
        <source>Input settings</source>
        <translation>Настройки входов</translation>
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
        <translation>Таймаут связи с конфигуратором:</translation>
    </message>
    <message>
        <source>Warning, changing this setting may shorten battery life!</source>
        <translation>Внимание, изменение этой настройки может сократить срок службы батареи!</translation>
    </message>
</context>
<context>
    <name>KV41_42</name>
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
        <translation>Заряд батареи:</translation>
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
        <source>Temperature low threshold:</source>
        <translation>Нижний порог температуры:</translation>
    </message>
    <message>
        <source>Temperature high threshold:</source>
        <translation>Верхний порог температуры:</translation>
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
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Immediately send data when temperature is out of range</source>
        <translation>Немедленно отправлять данные при выходе температуры за пороги</translation>
    </message>
    <message>
        <source>Collection period when temperature is out of range:</source>
        <translation>Период сбора данных при выходе температуры за пороги:</translation>
    </message>
    <message>
        <source>Collection period:</source>
        <translation>Период сбора данных:</translation>
    </message>
    <message>
        <source>Transmission period:</source>
        <translation>Период передачи данных:</translation>
    </message>
    <message>
        <source>Time zone:</source>
        <translation>Часовой пояс:</translation>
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
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Norq KV-31</source>
        <translation>Норк KV-31</translation>
    </message>
    <message>
        <source>Norq KV-41</source>
        <translation>Норк KV-41</translation>
    </message>
    <message>
        <source>Norq KV-42</source>
        <translation>Норк KV-42</translation>
    </message>
    <message>
        <source>Norq HLTQ-4</source>
        <translation>Норк HLTQ-4</translation>
    </message>
    <message>
        <source>RM HLTR Betar</source>
        <translation>РМ HLTR Бетар</translation>
    </message>
</context>
<context>
    <name>RMHLTR</name>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
    </message>
    <message>
        <source>Battery level:</source>
        <translation>Заряд батареи:</translation>
    </message>
    <message>
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Time zone:</source>
        <translation>Часовой пояс:</translation>
    </message>
    <message>
        <source>Transmission period, days:</source>
        <translation>Период передачи, дней:</translation>
    </message>
</context>
</TS>
