<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>FSKDongle</name>
    <message>
        <source>Devicel info</source>
        <translation>Об устройстве</translation>
    </message>
    <message>
        <source>Device model:</source>
        <translation>Модель устройства:</translation>
    </message>
    <message>
        <source>Firmware version:</source>
        <translation>Версия прошивки:</translation>
    </message>
    <message>
        <source> Update firmware</source>
        <translation> Обновить прошивку</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Region:</source>
        <translation>Регион:</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>TX power:</source>
        <translation>Мощность передачи:</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Подключение</translation>
    </message>
    <message>
        <source>Connect to device via FSK</source>
        <translation>Подключиться к устройству по FSK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Norq FSK Dongle</source>
        <translation>Норк FSK модем</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Пользовательский</translation>
    </message>
    <message>
        <source>Device not connected</source>
        <translation>Устройство не подключено</translation>
    </message>
    <message>
        <source>Please enter full password! (16 hex symbols)</source>
        <translation>Введите пароль полностью! (16 шестнадцатеричных символов)</translation>
    </message>
    <message>
        <source>Connecting... </source>
        <translation>Подключение... </translation>
    </message>
</context>
<context>
    <name>OneWireBundle</name>
    <message>
        <source>Update firmware</source>
        <translation>Обновить прошивку</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Проверить обновления</translation>
    </message>
</context>
<context>
    <name>StandInPage</name>
    <message>
        <source>Norq Smart-BQ0707 sensor</source>
        <translation>Датчик Норк Smart-BQ0707</translation>
    </message>
    <message>
        <source>Norq tracker with BLE beacons</source>
        <translation>Трекер Норк с BLE-метками</translation>
    </message>
    <message>
        <source>Norq DW hub</source>
        <translation>Концентратор Норк DW</translation>
    </message>
    <message>
        <source>Norq Smart-DX0707 sensor</source>
        <translation>Датчик Норк Smart-DX0707</translation>
    </message>
    <message>
        <source>Norq Smart-FY0707 sensor</source>
        <translation>Датчик Норк Smart-FY0707</translation>
    </message>
    <message>
        <source>Norq Smart-JZ0707 sensor</source>
        <translation>Датчик Норк Smart-JZ0707</translation>
    </message>
    <message>
        <source>Norq KSEL insulation monitoring module</source>
        <translation>Модуль контроля изоляции Норк KSEL</translation>
    </message>
    <message>
        <source>Norq Smart-LW0707 sensor</source>
        <translation>Датчик Норк Smart-LW0707</translation>
    </message>
    <message>
        <source>Norq Smart-LW0708 sensor</source>
        <translation>Датчик Норк Smart-LW0708</translation>
    </message>
    <message>
        <source>Norq Smart-NK0707 / Smart Ovra sensor</source>
        <translation>Датчик Норк Smart-NK0707 / Smart Ovra</translation>
    </message>
    <message>
        <source>1Wire Thermal cable</source>
        <translation>1Wire Термокоса</translation>
    </message>
    <message>
        <source>Norq Smart-PT0707 sensor</source>
        <translation>Датчик Норк Smart-PT0707</translation>
    </message>
    <message>
        <source>Norq ZL-71 sensor</source>
        <translation>Датчик Норк ZL-71</translation>
    </message>
    <message>
        <source>Norq ZN-72 sensor</source>
        <translation>Датчик Норк ZN-72</translation>
    </message>
    <message>
        <source>Norq ZP-71 sensor</source>
        <translation>Датчик Норк ZP-71</translation>
    </message>
    <message>
        <source>Norq ZT-71 sensor</source>
        <translation>Датчик Норк ZT-71</translation>
    </message>
    <message>
        <source>Norq ZT-81 / ZT-71 v2 sensor</source>
        <translation>Датчик Норк ZT-81 / ZT-71 v2</translation>
    </message>
</context>
</TS>
