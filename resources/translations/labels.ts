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
    <message>
        <source>There is no text for the QR code.</source>
        <translation>Нет текста для QR-кода.</translation>
    </message>
    <message>
        <source>The text is too long for a QR code.</source>
        <translation>Текст слишком длинный для QR-кода.</translation>
    </message>
    <message>
        <source>This device type has no label layout.</source>
        <translation>Для этого типа устройства нет макета этикетки.</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_KV31_en.png</source>
        <translation>:/labels/MainLabel_KV31_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_KV32_en.png</source>
        <translation>:/labels/MainLabel_KV32_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_KV33_232_en.png</source>
        <translation>:/labels/MainLabel_KV33_232_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_KV33_485_en.png</source>
        <translation>:/labels/MainLabel_KV33_485_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_ZT71_en.png</source>
        <translation>:/labels/MainLabel_ZT71_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_KV41_en.png</source>
        <translation>:/labels/MainLabel_KV41_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_KV42_en.png</source>
        <translation>:/labels/MainLabel_KV42_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_DW2_en.png</source>
        <translation>:/labels/MainLabel_DW2_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_MRQ1_en.png</source>
        <translation>:/labels/MainLabel_MRQ1_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_DX0707_en.png</source>
        <translation>:/labels/MainLabel_DX0707_ru.png</translation>
    </message>
    <message>
        <source>Door and window sensor
DEV EUI:
%1
Prod: %2 %3
Made in Russia</source>
        <translation>Магнитоконтактный датчик
DEV EUI:
%1
Выпуск: %2 %3
Сделано в России</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_BQ0707_en.png</source>
        <translation>:/labels/MainLabel_BQ0707_ru.png</translation>
    </message>
    <message>
        <source>Acceleration sensor
DEV EUI:
%1
Prod: %2 %3
Made in Russia</source>
        <translation>Датчик ускорения
DEV EUI:
%1
Выпуск: %2 %3
Сделано в России</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_FY0707_en.png</source>
        <translation>:/labels/MainLabel_FY0707_ru.png</translation>
    </message>
    <message>
        <source>IR moving sensor
DEV EUI:
%1
Prod: %2 %3
Made in Russia</source>
        <translation>ИК датчик движения
DEV EUI:
%1
Выпуск: %2 %3
Сделано в России</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_LW0707_en.png</source>
        <translation>:/labels/MainLabel_LW0707_ru.png</translation>
    </message>
    <message>
        <source>Smoke sensor
DEV EUI:
%1
Prod: %2 %3
Made in Russia</source>
        <translation>Датчик дыма
DEV EUI:
%1
Выпуск: %2 %3
Сделано в России</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_ZN71_en.png</source>
        <translation>:/labels/MainLabel_ZN71_ru.png</translation>
    </message>
    <message>
        <source>LoRaWAN network tester
DEV EUI:
%1
Prod: %2 %3
Made in Russia</source>
        <translation>Тестер сети LoRaWAN
DEV EUI:
%1
Выпуск: %2 %3
Сделано в России</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_DX0707_ru_selvo.png</source>
        <translation>:/labels/MainLabel_DX0707_ru_selvo.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_RV4_en.png</source>
        <translation>:/labels/MainLabel_RV4_ru.png</translation>
    </message>
    <message>
        <source>Elster gas meter sensor
DEV EUI:
%1
Prod: %2 %3
Made in Russia</source>
        <translation>Модем для счетчиков газа Elster
DEV EUI:
%1
Выпуск: %2 %3
Сделано в России</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_JZ0707_en.png</source>
        <translation>:/labels/MainLabel_JZ0707_ru.png</translation>
    </message>
    <message>
        <source>Humidity and temperature sensor
DEV EUI:
%1
Prod: %2 %3
Made in Russia</source>
        <translation>Датчик влажности и температуры
DEV EUI:
%1
Выпуск: %2 %3
Сделано в России</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_RV3_en.png</source>
        <translation>:/labels/MainLabel_RV3_ru.png</translation>
    </message>
    <message>
        <source>Betar gas meter sensor
DEV EUI:
%1
Prod: %2 %3
Made in Russia</source>
        <translation>Модем для счетчиков газа Бетар
DEV EUI:
%1
Выпуск: %2 %3
Сделано в России</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_multisensor_en.png</source>
        <translation>:/labels/MainLabel_multisensor_ru.png</translation>
    </message>
    <message>
        <source>Multifunctional sensor
DEV EUI:
%1
Prod: %2 %3
Made in Russia</source>
        <translation>Многофункциональный датчик
DEV EUI:
%1
Выпуск: %2 %3
Сделано в России</translation>
    </message>
    <message>
        <source>Humidity and temperature sensor
Address-serial number:
%1
Prod: %2 %3
Made in Russia</source>
        <translation>Датчик влажности и температуры
Адрес-зав.номер:
%1
Выпуск: %2 %3
Сделано в России</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_LW0708_en.png</source>
        <translation>:/labels/MainLabel_LW0708_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_PT0707_en.png</source>
        <translation>://labels/MainLabel_PT0707_ru.png</translation>
    </message>
    <message>
        <source>Wireless call button
DEV EUI:
%1
Prod: %2 %3
Made in Russia</source>
        <translation>Беспроводная кнопка вызова
DEV EUI:
%1
Выпуск: %2 %3
Сделано в России</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_ZN72_en.png</source>
        <translation>:/labels/MainLabel_ZN72_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_WQ_1_en.png</source>
        <translation>:/labels/MainLabel_WQ_1_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_ZP_71_en.png</source>
        <translation>:/labels/MainLabel_ZP_71_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_GT1_en.png</source>
        <translation>:/labels/MainLabel_GT1_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_HR_1_en.png</source>
        <translation>:/labels/MainLabel_HR_1_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_ZL_71_en.png</source>
        <translation>:/labels/MainLabel_ZL_71_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_ZT_TRIMOX_en.png</source>
        <translation>:/labels/MainLabel_ZT_TRIMOX_en.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_HR_2_en.png</source>
        <translation>:/labels/MainLabel_HR_2_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_WQ_2_en.png</source>
        <translation>:/labels/MainLabel_WQ_2_ru.png</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Январь</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Февраль</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Март</translation>
    </message>
    <message>
        <source>April</source>
        <translation>Апрель</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Май</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Июнь</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Июль</translation>
    </message>
    <message>
        <source>August</source>
        <translation>Август</translation>
    </message>
    <message>
        <source>September</source>
        <translation>Сентябрь</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Октябрь</translation>
    </message>
    <message>
        <source>November</source>
        <translation>Ноябрь</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Декабрь</translation>
    </message>
    <message>
        <source>DEV EUI: %1
Produced: %2 %3
Developed and assembled in Russia</source>
        <translation>DEV EUI: %1
Выпущено: %2 %3
Разработано и сделано в России</translation>
    </message>
    <message>
        <source>
DEV EUI: %1
Produced: %2 %3
Made in Russia</source>
        <translation>
Адрес-зав.номер:%1
Выпущено: %2 %3
Сделано в России</translation>
    </message>
    <message>
        <source>DEV EUI:
%1
Prod: %2 %3
Made in Russia</source>
        <translation>DEV EUI:
%1
Выпуск: %2 %3
Сделано в России</translation>
    </message>
    <message>
        <source>DEV EUI: %1
Produced: %2 %3
Made in Russia</source>
        <translation>DEV EUI: %1
Выпущено: %2 %3
Сделано в России</translation>
    </message>
    <message>
        <source>The DevEUI holds characters that a barcode cannot carry.</source>
        <translation>DevEUI содержит символы, которые нельзя записать штрихкодом.</translation>
    </message>
    <message>
        <source>The barcode font &quot;%1&quot; is not available: the barcode would not scan.</source>
        <translation>Шрифт штрихкода «%1» недоступен: штрихкод не будет читаться.</translation>
    </message>
    <message>
        <source>The DevEUI is too long for the barcode on this label: its narrowest bars would be %1 printer dots wide at %2 dpi, and a scanner needs at least %3.</source>
        <translation>DevEUI слишком длинный для штрихкода этой этикетки: самые узкие штрихи имели бы ширину %1 точки принтера при %2 dpi, а сканеру нужно не меньше %3.</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>Ошибка</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Не заданы настройки принтера для печати этикеток</source>
        <translation>Не заданы настройки принтера для печати этикеток</translation>
    </message>
</context>
<context>
    <name>settingswindow</name>
    <message>
        <source>Настройки печати этикеток</source>
        <translation>Настройки печати этикеток</translation>
    </message>
    <message>
        <source>Настройки принтера этикеток</source>
        <translation>Настройки принтера этикеток</translation>
    </message>
    <message>
        <source>Тест печати</source>
        <translation>Тест печати</translation>
    </message>
    <message>
        <source>Печать этикетки</source>
        <translation>Печать этикетки</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Отмена</translation>
    </message>
</context>
</TS>
