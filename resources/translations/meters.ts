<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>StandInPage</name>
    <message>
        <source>Norq OPHW/OPGW water meter module</source>
        <translation>Модуль счётчика воды Норк OPHW/OPGW</translation>
    </message>
    <message>
        <source>Norq HLTQ-4 gas meter module</source>
        <translation>Модуль счётчика газа Норк HLTQ-4</translation>
    </message>
    <message>
        <source>Norq KV-31 pulse counter</source>
        <translation>Счётчик импульсов Норк KV-31</translation>
    </message>
    <message>
        <source>Norq KV-32 pulse counter</source>
        <translation>Счётчик импульсов Норк KV-32</translation>
    </message>
    <message>
        <source>Norq KV-33 pulse counter</source>
        <translation>Счётчик импульсов Норк KV-33</translation>
    </message>
    <message>
        <source>Norq KV-33 v2 / KV-43 pulse counter</source>
        <translation>Счётчик импульсов Норк KV-33 v2 / KV-43</translation>
    </message>
    <message>
        <source>Norq KV-41 / KV-42 pulse counter</source>
        <translation>Счётчик импульсов Норк KV-41 / KV-42</translation>
    </message>
    <message>
        <source>Norq WQ M-Bus converter</source>
        <translation>Преобразователь M-Bus Норк WQ</translation>
    </message>
    <message>
        <source>Norq DLMS electricity meter interface</source>
        <translation>Интерфейс электросчётчиков DLMS Норк</translation>
    </message>
    <message>
        <source>RM HLTR gas meter radio module</source>
        <translation>Радиомодуль счётчика газа РМ HLTR</translation>
    </message>
    <message>
        <source>Norq RV-4 gas meter module</source>
        <translation>Модуль счётчика газа Норк RV-4</translation>
    </message>
    <message>
        <source>SpBZIP electricity meter interface</source>
        <translation>Интерфейс электросчётчиков СпбЗИП</translation>
    </message>
</context>
</TS>
