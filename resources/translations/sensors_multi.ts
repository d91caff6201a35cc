<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>MainWindow</name>
    <message>
        <source>Norq Smart-NK0707</source>
        <translation>Норк Smart-NK0707</translation>
    </message>
    <message>
        <source>Norq Smart-NK0707 v2</source>
        <translation>Норк Smart-NK0707 v2</translation>
    </message>
    <message>
        <source>Norq Smart Ovra</source>
        <translation>Норк Smart Ovra</translation>
    </message>
    <message>
        <source>Norq ZT-71</source>
        <translation>Норк ZT-71</translation>
    </message>
    <message>
        <source>Norq ZT-71 v2</source>
        <translation>Норк ZT-71 v2</translation>
    </message>
    <message>
        <source>Norq ZT-81</source>
        <translation>Норк ZT-81</translation>
    </message>
    <message>
        <source>Norq ZP-71</source>
        <translation>Норк ZP-71</translation>
    </message>
</context>
<context>
    <name>NK0707</name>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Температура:</translation>
    </message>
    <message>
        <source>Humidity:</source>
        <translation>Влажность:</translation>
    </message>
    <message>
        <source>Battery level:</source>
        <translation>Заряд батареи:</translation>
    </message>
    <message>
        <source>Vertical tilt angle:</source>
        <translation>Угол наклона по вертикали:</translation>
    </message>
    <message>
        <source>Light sensor:</source>
        <translation>Датчик освещённости:</translation>
    </message>
    <message>
        <source>Noise level:</source>
        <translation>Уровень шума:</translation>
    </message>
    <message>
        <source>CO2 level:</source>
        <translation>Уровень CO2:</translation>
    </message>
    <message>
        <source>Power state:</source>
        <translation>Питание:</translation>
    </message>
    <message>
        <source>Self-testing:</source>
        <translation>Самотестирование:</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Запустить</translation>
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
        <source>Sensors poll period (battery powered):</source>
        <translation>Период опроса датчиков (при питании от батареи):</translation>
    </message>
    <message>
        <source>Thresholds settings</source>
        <translation>Настройки порогов</translation>
    </message>
    <message>
        <source>Send alarm when data out of thresholds</source>
        <translation>Отправлять тревогу при выходе данных за пороги</translation>
    </message>
    <message>
        <source>Temperature high threshold:</source>
        <translation>Верхний порог температуры:</translation>
    </message>
    <message>
        <source>Temperature low threshold:</source>
        <translation>Нижний порог температуры:</translation>
    </message>
    <message>
        <source>Humidity high threshold:</source>
        <translation>Верхний порог влажности:</translation>
    </message>
    <message>
        <source>Humidity low threshold:</source>
        <translation>Нижний порог влажности:</translation>
    </message>
    <message>
        <source>Noise level high threshold:</source>
        <translation>Верхний порог уровня шума:</translation>
    </message>
    <message>
        <source>Noise level low threshold:</source>
        <translation>Нижний порог уровня шума:</translation>
    </message>
    <message>
        <source>Light level high threshold:</source>
        <translation>Верхний порог освещённости:</translation>
    </message>
    <message>
        <source>Light level low threshold:</source>
        <translation>Нижний порог освещённости:</translation>
    </message>
    <message>
        <source>CO2 level high threshold:</source>
        <translation>Верхний порог уровня CO2:</translation>
    </message>
    <message>
        <source>CO2 level low threshold:</source>
        <translation>Нижний порог уровня CO2:</translation>
    </message>
    <message>
        <source>GSM notifications settings</source>
        <translation>Настройки GSM-оповещений</translation>
    </message>
    <message>
        <source>Tel. number 1:</source>
        <translation>Телефон 1:</translation>
    </message>
    <message>
        <source>+0000000000000</source>
        <translation>+0000000000000</translation>
    </message>
    <message>
        <source>Tel. number 2:</source>
        <translation>Телефон 2:</translation>
    </message>
    <message>
        <source>Tel. number 3:</source>
        <translation>Телефон 3:</translation>
    </message>
    <message>
        <source>Notification method:</source>
        <translation>Способ оповещения:</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выключено</translation>
    </message>
    <message>
        <source>SMS</source>
        <translation>СМС</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Звонок</translation>
    </message>
    <message>
        <source>SMS + call</source>
        <translation>СМС + звонок</translation>
    </message>
    <message>
        <source>Battery power</source>
        <translation>Питание от батареи</translation>
    </message>
    <message>
        <source>External power</source>
        <translation>Внешнее питание</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>Н/Д</translation>
    </message>
</context>
<context>
    <name>ZP71</name>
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
        <translation>Заряд батареи:</translation>
    </message>
    <message>
        <source>Current LoRaWAN class:</source>
        <translation>Текущий класс LoRaWAN:</translation>
    </message>
    <message>
        <source>Guard settings</source>
        <translation>Настройки охраны</translation>
    </message>
    <message>
        <source>Input 1. Send alarm message on:</source>
        <translation>Вход 1. Отправлять тревогу при:</translation>
    </message>
    <message>
        <source>Input 2. Send alarm message on:</source>
        <translation>Вход 2. Отправлять тревогу при:</translation>
    </message>
    <message>
        <source>Current low threshold, mA * 100:</source>
        <translation>Нижний порог тока, мА * 100:</translation>
    </message>
    <message>
        <source>Current high threshold, mA * 100:</source>
        <translation>Верхний порог тока, мА * 100:</translation>
    </message>
    <message>
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Immediately send data when current is out of range</source>
        <translation>Немедленно отправлять данные при выходе тока за пороги</translation>
    </message>
    <message>
        <source>Transmission period:</source>
        <translation>Период передачи данных:</translation>
    </message>
    <message>
        <source>Collection period:</source>
        <translation>Период сбора данных:</translation>
    </message>
    <message>
        <source>Data collection period offset, sec:</source>
        <translation>Смещение периода сбора данных, с:</translation>
    </message>
    <message>
        <source>Polling period:</source>
        <translation>Период опроса:</translation>
    </message>
    <message>
        <source>Collection period when current is out of range:</source>
        <translation>Период сбора данных при выходе тока за пороги:</translation>
    </message>
    <message>
        <source>Time zone:</source>
        <translation>Часовой пояс:</translation>
    </message>
    <message>
        <source>External sensor settings</source>
        <translation>Настройки внешнего датчика</translation>
    </message>
    <message>
        <source>Sensor startup time, sec:</source>
        <translation>Время запуска датчика, с:</translation>
    </message>
    <message>
        <source>Number of measurements:</source>
        <translation>Количество измерений:</translation>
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
        <source>Please, update device firmware</source>
        <translation>Пожалуйста, обновите прошивку устройства</translation>
    </message>
</context>
<context>
    <name>ZT71</name>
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
        <translation>Заряд батареи:</translation>
    </message>
    <message>
        <source>Input settings</source>
        <translation>Настройки входов</translation>
    </message>
    <message>
        <source>Guard input. Send alarm message on:</source>
        <translation>Охранный вход. Отправлять тревогу при:</translation>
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
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Immediately send data when temperature is out of range</source>
        <translation>Немедленно отправлять данные при выходе температуры за пороги</translation>
    </message>
    <message>
        <source>Transmission period:</source>
        <translation>Период передачи данных:</translation>
    </message>
    <message>
        <source>Collection period:</source>
        <translation>Период сбора данных:</translation>
    </message>
    <message>
        <source>Collection period when temperature is out of range:</source>
        <translation>Период сбора данных при выходе температуры за пороги:</translation>
    </message>
    <message>
        <source>Time zone:</source>
        <translation>Часовой пояс:</translation>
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
        <source>Please, update device firmware</source>
        <translation>Пожалуйста, обновите прошивку устройства</translation>
    </message>
</context>
<context>
    <name>ZT81</name>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
    </message>
    <message>
        <source>Battery level:</source>
        <translation>Заряд батареи:</translation>
    </message>
    <message>
        <source>Battery type:</source>
        <translation>Тип батареи:</translation>
    </message>
    <message>
        <source>Device temperature:</source>
        <translation>Температура устройства:</translation>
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
        <source>Temperature sensor 1:</source>
        <translation>Датчик температуры 1:</translation>
    </message>
    <message>
        <source>Temperature sensor 2:</source>
        <translation>Датчик температуры 2:</translation>
    </message>
    <message>
        <source>Temperature sensors settings</source>
        <translation>Настройки датчиков температуры</translation>
    </message>
    <message>
        <source>Bottom temperature treshold:</source>
        <translation>Нижний порог температуры:</translation>
    </message>
    <message>
        <source>Upper temperature treshold:</source>
        <translation>Верхний порог температуры:</translation>
    </message>
    <message>
        <source>Input 1 (%1):</source>
        <translation>Вход 1 (%1):</translation>
    </message>
    <message>
        <source>Input 2 (%1):</source>
        <translation>Вход 2 (%1):</translation>
    </message>
    <message>
        <source>Input settings</source>
        <translation>Настройки входов</translation>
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
        <source>Transmission period:</source>
        <translation>Период передачи данных:</translation>
    </message>
    <message>
        <source>Collection period:</source>
        <translation>Период сбора данных:</translation>
    </message>
    <message>
        <source>Collection period when temperature is out of range:</source>
        <translation>Период сбора данных при выходе температуры за пороги:</translation>
    </message>
    <message>
        <source>Time zone:</source>
        <translation>Часовой пояс:</translation>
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
        <source>off</source>
        <translation>выкл.</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>main</source>
        <translation>основная</translation>
    </message>
    <message>
        <source>reserve</source>
        <translation>резервная</translation>
    </message>
    <message>
        <source>Input %1</source>
        <translation>Вход %1</translation>
    </message>
</context>
</TS>
