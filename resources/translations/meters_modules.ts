<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Betar</name>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
    </message>
    <message>
        <source>Temperature, C:</source>
        <translation>Температура, °C:</translation>
    </message>
    <message>
        <source>Battery level, %:</source>
        <translation>Уровень заряда батареи, %:</translation>
    </message>
    <message>
        <source>Meter diameter, mm:</source>
        <translation>Диаметр счётчика, мм:</translation>
    </message>
    <message>
        <source>Water count, cub. m:</source>
        <translation>Объём воды, куб. м:</translation>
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
        <translation>Период сбора:</translation>
    </message>
    <message>
        <source>Time zone:</source>
        <translation>Часовой пояс:</translation>
    </message>
    <message>
        <source>Send an alarm when leak and break is detected</source>
        <translation>Отправлять тревогу при обнаружении протечки и обрыва</translation>
    </message>
    <message>
        <source>Lock the display in case of detection an external magnetic field</source>
        <translation>Блокировать дисплей при обнаружении внешнего магнитного поля</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Команды</translation>
    </message>
    <message>
        <source>Storage mode</source>
        <translation>Режим хранения</translation>
    </message>
    <message>
        <source>Enable calibration mode</source>
        <translation>Включить режим поверки</translation>
    </message>
    <message>
        <source>Reset measured data</source>
        <translation>Сбросить измеренные данные</translation>
    </message>
    <message>
        <source>Send password</source>
        <translation>Отправить пароль</translation>
    </message>
    <message>
        <source>Clear black box</source>
        <translation>Очистить чёрный ящик</translation>
    </message>
    <message>
        <source>Additional settings</source>
        <translation>Дополнительные настройки</translation>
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
        <source>15mm</source>
        <translation>15 мм</translation>
    </message>
    <message>
        <source>20mm</source>
        <translation>20 мм</translation>
    </message>
    <message>
        <source>Please, update device firmware</source>
        <translation>Пожалуйста, обновите прошивку устройства</translation>
    </message>
    <message>
        <source>Password required</source>
        <translation>Требуется пароль</translation>
    </message>
    <message>
        <source>Wrong input</source>
        <translation>Неверный ввод</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Norq RV-4</source>
        <translation>Норк RV-4</translation>
    </message>
    <message>
        <source>SpBZIP 272x</source>
        <translation>СпбЗИП 272x</translation>
    </message>
    <message>
        <source>Norq OPHW/OPGW</source>
        <translation>Норк OPHW/OPGW</translation>
    </message>
    <message>
        <source>Norq DLMS</source>
        <translation>Норк DLMS</translation>
    </message>
</context>
<context>
    <name>NorqDLMS</name>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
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
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Enable periodic polling of current readings</source>
        <translation>Включить периодический опрос текущих показаний</translation>
    </message>
    <message>
        <source>Collection period:</source>
        <translation>Период сбора:</translation>
    </message>
    <message>
        <source>Transmission period:</source>
        <translation>Период передачи:</translation>
    </message>
    <message>
        <source>Frequency of daily profile collection</source>
        <translation>Периодичность сбора суточного профиля</translation>
    </message>
    <message>
        <source>Periodically according to the schedule</source>
        <translation>Периодически по расписанию</translation>
    </message>
    <message>
        <source>At the beginning of the day</source>
        <translation>В начале суток</translation>
    </message>
    <message>
        <source>Profile composition</source>
        <translation>Состав профиля</translation>
    </message>
    <message>
        <source>Packet №1</source>
        <translation>Пакет №1</translation>
    </message>
    <message>
        <source>Packet №2</source>
        <translation>Пакет №2</translation>
    </message>
    <message>
        <source>Frequency of power profile collection</source>
        <translation>Периодичность сбора профиля мощности</translation>
    </message>
    <message>
        <source>Every 2 hours</source>
        <translation>Каждые 2 часа</translation>
    </message>
    <message>
        <source>Power profile polling</source>
        <translation>Опрос профиля мощности</translation>
    </message>
    <message>
        <source>Frequency of monthly profile collection</source>
        <translation>Периодичность сбора месячного профиля</translation>
    </message>
    <message>
        <source>Enable events polling</source>
        <translation>Включить опрос событий</translation>
    </message>
    <message>
        <source>Meter connection settings</source>
        <translation>Настройки подключения к счётчику</translation>
    </message>
    <message>
        <source>Password for connection with &quot;Configurator&quot; access</source>
        <translation>Пароль подключения с доступом «Конфигуратор»</translation>
    </message>
    <message>
        <source>Physical address</source>
        <translation>Физический адрес</translation>
    </message>
    <message>
        <source>Number of meters on one line</source>
        <translation>Количество счётчиков на линии</translation>
    </message>
</context>
<context>
    <name>RV4</name>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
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
        <source>Gas meter readings</source>
        <translation>Показания счётчика газа</translation>
    </message>
    <message>
        <source>Start readings:</source>
        <translation>Начальные показания:</translation>
    </message>
    <message>
        <source>Current readings:</source>
        <translation>Текущие показания:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Number of decimal digits after dot:</source>
        <translation>Количество знаков после запятой:</translation>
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
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Collection period:</source>
        <translation>Период сбора:</translation>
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
        <source>short</source>
        <translation>замыкании</translation>
    </message>
    <message>
        <source>open</source>
        <translation>размыкании</translation>
    </message>
    <message>
        <source>short and open</source>
        <translation>замыкании и размыкании</translation>
    </message>
    <message>
        <source>Please, update device firmware</source>
        <translation>Пожалуйста, обновите прошивку устройства</translation>
    </message>
</context>
<context>
    <name>SPBZiP</name>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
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
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Transmission period:</source>
        <translation>Период передачи:</translation>
    </message>
    <message>
        <source>Info packet collection period:</source>
        <translation>Период сбора информационного пакета:</translation>
    </message>
    <message>
        <source>Energy packet collection period:</source>
        <translation>Период сбора пакета энергии:</translation>
    </message>
    <message>
        <source>Enable power profile collection</source>
        <translation>Включить сбор профиля мощности</translation>
    </message>
    <message>
        <source>Enable send events</source>
        <translation>Включить отправку событий</translation>
    </message>
    <message>
        <source>5 minutes</source>
        <translation>5 минут</translation>
    </message>
    <message>
        <source>15 minutes</source>
        <translation>15 минут</translation>
    </message>
    <message>
        <source>30 minutes</source>
        <translation>30 минут</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 час</translation>
    </message>
    <message>
        <source>6 hours</source>
        <translation>6 часов</translation>
    </message>
    <message>
        <source>12 hours</source>
        <translation>12 часов</translation>
    </message>
    <message>
        <source>24 hours</source>
        <translation>24 часа</translation>
    </message>
    <message>
        <source>1 week</source>
        <translation>1 неделя</translation>
    </message>
    <message>
        <source>1 month</source>
        <translation>1 месяц</translation>
    </message>
</context>
</TS>
