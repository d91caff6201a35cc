<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>FirmwareUpdater</name>
    <message>
        <source>Firmware update</source>
        <translation>Обновление прошивки</translation>
    </message>
    <message>
        <source>No updates were found for your device, most likely you have the latest firmware installed</source>
        <translation>Обновлений для вашего устройства не найдено, скорее всего у вас установлена последняя версия прошивки</translation>
    </message>
</context>
</TS>
