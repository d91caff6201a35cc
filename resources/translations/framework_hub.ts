<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>GuardedCommand</name>
    <message>
        <source>Device not connected</source>
        <translation>Устройство не подключено</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
</context>
<context>
    <name>OneWireSensorBlock</name>
    <message>
        <source>not added</source>
        <translation>не добавлен</translation>
    </message>
    <message>
        <source>disconnected</source>
        <translation>отключён</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all 1-Wire sensors?</source>
        <translation>Вы уверены, что хотите удалить все датчики 1-Wire?</translation>
    </message>
</context>
</TS>
