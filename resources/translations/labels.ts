<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>LabelPrinter</name>
    <message>
        <source>No label printer is set.</source>
        <translation>Не задан принтер для печати этикеток.</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; is not available.</source>
        <translation>Принтер «%1» недоступен.</translation>
    </message>
    <message>
        <source>The label is empty: there is nothing to print.</source>
        <translation>Этикетка пуста: печатать нечего.</translation>
    </message>
    <message>
        <source>The label size %1 × %2 mm is not valid.</source>
        <translation>Недопустимый размер этикетки %1 × %2 мм.</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; could not start the print job.</source>
        <translation>Принтер «%1» не смог начать задание печати.</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; did not take the label.</source>
        <translation>Принтер «%1» не принял этикетку.</translation>
    </message>
</context>
</TS>
