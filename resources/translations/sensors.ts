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
    <name>MainWindow</name>
    <message>
        <source>Norq FSK dongle</source>
        <translation>Норк FSK модем</translation>
    </message>
</context>
</TS>
