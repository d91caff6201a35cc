<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>DevicesInterface</name>
    <message>
        <source>15 seconds</source>
        <translation>15 секунд</translation>
    </message>
    <message>
        <source>30 seconds</source>
        <translation>30 секунд</translation>
    </message>
    <message>
        <source>1 minute</source>
        <translation>1 минута</translation>
    </message>
    <message>
        <source>2 minutes</source>
        <translation>2 минуты</translation>
    </message>
    <message>
        <source>3 minutes</source>
        <translation>3 минуты</translation>
    </message>
    <message>
        <source>4 minutes</source>
        <translation>4 минуты</translation>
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
        <source>3 hours</source>
        <translation>3 часа</translation>
    </message>
    <message>
        <source>6 hours</source>
        <translation>6 часов</translation>
    </message>
    <message>
        <source>9 hours</source>
        <translation>9 часов</translation>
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
        <source>---------</source>
        <translation>---------</translation>
    </message>
    <message>
        <source>Mercury 20X</source>
        <translation>Меркурий 20X</translation>
    </message>
    <message>
        <source>Mercury 23X</source>
        <translation>Меркурий 23X</translation>
    </message>
    <message>
        <source>Pulse STK-15-M-RS-485</source>
        <translation>Пульс СТК-15-М-RS-485</translation>
    </message>
    <message>
        <source>Lenelectro LE-2</source>
        <translation>Ленэлектро ЛЕ-2</translation>
    </message>
    <message>
        <source>PULSAR</source>
        <translation>ПУЛЬСАР</translation>
    </message>
    <message>
        <source>АЭТКАZ КМ-5</source>
        <translation>АЭТКАZ КМ-5</translation>
    </message>
    <message>
        <source>dBm</source>
        <translation>дБм</translation>
    </message>
    <message>
        <source>Sensor breakage</source>
        <translation>Обрыв датчика</translation>
    </message>
    <message>
        <source>Energomera СЕ102M</source>
        <translation>Энергомера СЕ102M</translation>
    </message>
</context>
<context>
    <name>ExtendedModbusWidget</name>
    <message>
        <source>Function</source>
        <translation>Функция</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Адрес</translation>
    </message>
    <message>
        <source>Read count</source>
        <translation>Количество</translation>
    </message>
    <message>
        <source>Read data</source>
        <translation>Прочитанные данные</translation>
    </message>
    <message>
        <source>Formatted</source>
        <translation>Форматированные</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Формат</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
    <message>
        <source>Number of ModBus registers to read (register size - 2 bytes)</source>
        <translation>Количество регистров ModBus для чтения (размер регистра - 2 байта)</translation>
    </message>
    <message>
        <source>&lt;table border=&quot;1&quot; cellspacing=&quot;0&quot; cellpadding=&quot;3&quot;&gt;&lt;tr&gt;&lt;td&gt;Register number DEC&lt;/td&gt;&lt;td&gt;Function&lt;/td&gt;&lt;td&gt;Address&lt;/td&gt;&lt;td&gt;Data type&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;000001 - 065536&lt;/td&gt;&lt;td&gt;0x01&lt;/td&gt;&lt;td&gt;0000h-FFFFh&lt;/td&gt;&lt;td&gt;Coils status&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;100001&amp;nbsp;- 165536&lt;/td&gt;&lt;td&gt;0x02&lt;/td&gt;&lt;td&gt;0000h-FFFFh&lt;/td&gt;&lt;td&gt;Discrete inputs&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;300001 - 365536&lt;/td&gt;&lt;td&gt;0x04&lt;/td&gt;&lt;td&gt;0000h-FFFFh&lt;/td&gt;&lt;td&gt;Input registers&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;400001 - 465536&lt;/td&gt;&lt;td&gt;0x03&lt;/td&gt;&lt;td&gt;0000h-FFFFh&lt;/td&gt;&lt;td&gt;Holding registers&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;p&gt;E.g. if your protocol description uses a notation like 400015 DEC, then use function 0x03 and address 14 DEC&lt;/p&gt;</source>
        <translation>&lt;table border=&quot;1&quot; cellspacing=&quot;0&quot; cellpadding=&quot;3&quot;&gt;&lt;tr&gt;&lt;td&gt;Номер регистра DEC&lt;/td&gt;&lt;td&gt;Функция&lt;/td&gt;&lt;td&gt;Адрес&lt;/td&gt;&lt;td&gt;Тип данных&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;000001 - 065536&lt;/td&gt;&lt;td&gt;0x01&lt;/td&gt;&lt;td&gt;0000h-FFFFh&lt;/td&gt;&lt;td&gt;Дискретные выходы (coils)&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;100001&amp;nbsp;- 165536&lt;/td&gt;&lt;td&gt;0x02&lt;/td&gt;&lt;td&gt;0000h-FFFFh&lt;/td&gt;&lt;td&gt;Дискретные входы&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;300001 - 365536&lt;/td&gt;&lt;td&gt;0x04&lt;/td&gt;&lt;td&gt;0000h-FFFFh&lt;/td&gt;&lt;td&gt;Входные регистры&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;400001 - 465536&lt;/td&gt;&lt;td&gt;0x03&lt;/td&gt;&lt;td&gt;0000h-FFFFh&lt;/td&gt;&lt;td&gt;Регистры хранения&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;p&gt;Например, если в описании протокола указан регистр 400015 DEC, используйте функцию 0x03 и адрес 14 DEC&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Number of readable registers</source>
        <translation>Количество читаемых регистров</translation>
    </message>
    <message>
        <source>Row %1</source>
        <translation>Строка %1</translation>
    </message>
</context>
<context>
    <name>FieldProblems</name>
    <message>
        <source>Finishing the value being typed changed what these fields show: %1. Check what they show now, then try again.</source>
        <translation>Завершение ввода значения изменило то, что показывают эти поля: %1. Проверьте, что они показывают теперь, и повторите попытку.</translation>
    </message>
    <message>
        <source>%1 holds no number the device can store: enter a whole number from %2 to %3.</source>
        <translation>В поле %1 нет числа, которое устройство может сохранить: введите целое число от %2 до %3.</translation>
    </message>
    <message>
        <source>Nothing was written.</source>
        <translation>Ничего не записано.</translation>
    </message>
    <message>
        <source>%1 holds a text too long for the device: it stores at most %2 bytes, and a character outside the Latin alphabet takes two or more.</source>
        <translation>В поле %1 текст длиннее, чем может сохранить устройство: не более %2 байт, а символ не из латинского алфавита занимает два байта и больше.</translation>
    </message>
    <message>
        <source>%1 holds characters the device cannot store there: enter only Latin letters and the digits 0 to 9 its format takes.</source>
        <translation>В поле %1 есть символы, которые устройство не может в нём сохранить: вводите только латинские буквы и цифры от 0 до 9, которые допускает формат поля.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <translation>«%1»</translation>
    </message>
</context>
<context>
    <name>FskKeyDialog</name>
    <message>
        <source>Please enter key to connect:</source>
        <translation>Введите ключ для подключения:</translation>
    </message>
    <message>
        <source>Connect to device via FSK</source>
        <translation>Подключиться к устройству по FSK</translation>
    </message>
</context>
<context>
    <name>InputsSettingsWidget</name>
    <message>
        <source>Input %1:</source>
        <translation>Вход %1:</translation>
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
        <source>15 seconds</source>
        <translation>15 секунд</translation>
    </message>
    <message>
        <source>30 seconds</source>
        <translation>30 секунд</translation>
    </message>
    <message>
        <source>1 minute</source>
        <translation>1 минута</translation>
    </message>
    <message>
        <source>2 minutes</source>
        <translation>2 минуты</translation>
    </message>
    <message>
        <source>3 minutes</source>
        <translation>3 минуты</translation>
    </message>
    <message>
        <source>4 minutes</source>
        <translation>4 минуты</translation>
    </message>
    <message>
        <source>3 hours</source>
        <translation>3 часа</translation>
    </message>
    <message>
        <source>9 hours</source>
        <translation>9 часов</translation>
    </message>
    <message>
        <source>Input mode:</source>
        <translation>Режим входа:</translation>
    </message>
    <message>
        <source>Count at:</source>
        <translation>Счёт по:</translation>
    </message>
    <message>
        <source>Pulse filtering
(minimum duration, ms):</source>
        <translation>Фильтр импульсов
(мин. длит., мс):</translation>
    </message>
    <message>
        <source>Alarm tresholds:</source>
        <translation>Пороги тревоги:</translation>
    </message>
    <message>
        <source>pause</source>
        <translation>пауза</translation>
    </message>
    <message>
        <source>More
than:</source>
        <translation>Больше
чем:</translation>
    </message>
    <message>
        <source>pulse count</source>
        <translation>число
импульсов</translation>
    </message>
    <message>
        <source>over a period</source>
        <translation>за период</translation>
    </message>
    <message>
        <source>Less
than:</source>
        <translation>Меньше
чем:</translation>
    </message>
    <message>
        <source>pulse</source>
        <translation>импульс</translation>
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
        <translation>замык. и размык.</translation>
    </message>
</context>
<context>
    <name>InspectionDateDialog</name>
    <message>
        <source>Inspection date:</source>
        <translation>Дата поверки:</translation>
    </message>
    <message>
        <source>Change inspection date</source>
        <translation>Изменить дату поверки</translation>
    </message>
</context>
<context>
    <name>KV33BlocksSettings</name>
    <message>
        <source>The device&apos;s polling-request blocks could not all be read. They stay as stored until you change the blocks.</source>
        <translation>Не все блоки запросов опроса устройства удалось прочитать. Они остаются в сохранённом виде, пока вы не измените блоки.</translation>
    </message>
    <message>
        <source>Device polling settings</source>
        <translation>Настройки опроса устройств</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Too many bytes entered! Exceeded by %1</source>
        <translation>Введено слишком много байт! Превышение на %1</translation>
    </message>
    <message>
        <source>Polling request %1: %2</source>
        <translation>Запрос опроса %1: %2</translation>
    </message>
    <message>
        <source>Nothing was written. Correct or remove the polling requests named above first.</source>
        <translation>Ничего не записано. Сначала исправьте или удалите названные выше запросы опроса.</translation>
    </message>
    <message>
        <source>The settings file&apos;s polling-request blocks could not all be read. They stay as the file gave them until you change the blocks, and Apply asks before it writes them.</source>
        <translation>Не все блоки запросов опроса из файла настроек удалось прочитать. Они остаются такими, какими их дал файл, пока вы не измените блоки, а перед их записью «Применить настройки» спросит вас.</translation>
    </message>
    <message>
        <source>the polling-request blocks from polling request %1 on</source>
        <translation>блоки запросов опроса начиная с запроса %1</translation>
    </message>
    <message>
        <source>the polling-request blocks, whose checksum is wrong</source>
        <translation>блоки запросов опроса с неверной контрольной суммой</translation>
    </message>
    <message>
        <source>the polling-request blocks, whose length is wrong</source>
        <translation>блоки запросов опроса с неверной длиной</translation>
    </message>
</context>
<context>
    <name>KV33ModbusDeviceWidget</name>
    <message>
        <source>0 max</source>
        <translation>0 макс</translation>
    </message>
    <message>
        <source>Function:</source>
        <translation>Функция:</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Адрес:</translation>
    </message>
    <message>
        <source>Read count:</source>
        <translation>Количество:</translation>
    </message>
    <message>
        <source>Readed data:</source>
        <translation>Прочитанные данные:</translation>
    </message>
</context>
<context>
    <name>OneWireSensorsDialog</name>
    <message>
        <source>1-Wire sensors settings</source>
        <translation>Настройка датчиков 1-Wire</translation>
    </message>
    <message>
        <source>Place the sensors in the right order:</source>
        <translation>Расставьте датчики в нужном порядке:</translation>
    </message>
</context>
<context>
    <name>OneWireSensorsModel</name>
    <message>
        <source>1-Wire sensor %1</source>
        <translation>1-Wire датчик %1</translation>
    </message>
    <message>
        <source>not added</source>
        <translation>не добавлен</translation>
    </message>
    <message>
        <source>disconnected</source>
        <translation>отключён</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Датчик</translation>
    </message>
    <message>
        <source>Temperature, °С</source>
        <translation>Температура, °С</translation>
    </message>
</context>
<context>
    <name>OneWireSettingsTable</name>
    <message>
        <source>Threshold off</source>
        <translation>Порог выкл.</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Порог</translation>
    </message>
    <message>
        <source>Differential</source>
        <translation>Дифференциальный</translation>
    </message>
    <message>
        <source>Diff. growth</source>
        <translation>Рост разницы</translation>
    </message>
    <message>
        <source>Diff. decline</source>
        <translation>Спад разницы</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Датчик</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Мин</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Макс</translation>
    </message>
    <message>
        <source>Diff</source>
        <translation>Разн</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>Sensor %1:</source>
        <translation>Датчик %1:</translation>
    </message>
</context>
<context>
    <name>PageLists</name>
    <message>
        <source>No timeout</source>
        <translation>Без тайм-аута</translation>
    </message>
    <message>
        <source>30 seconds</source>
        <translation>30 секунд</translation>
    </message>
    <message>
        <source>1 minute</source>
        <translation>1 минута</translation>
    </message>
    <message>
        <source>2 minutes</source>
        <translation>2 минуты</translation>
    </message>
    <message>
        <source>3 minutes</source>
        <translation>3 минуты</translation>
    </message>
    <message>
        <source>4 minutes</source>
        <translation>4 минуты</translation>
    </message>
    <message>
        <source>5 minutes</source>
        <translation>5 минут</translation>
    </message>
    <message>
        <source>10 minutes</source>
        <translation>10 минут</translation>
    </message>
    <message>
        <source>15 minutes</source>
        <translation>15 минут</translation>
    </message>
    <message>
        <source>7 bit</source>
        <translation>7 бит</translation>
    </message>
    <message>
        <source>8 bit</source>
        <translation>8 бит</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>even</source>
        <translation>чётный</translation>
    </message>
    <message>
        <source>odd</source>
        <translation>нечётный</translation>
    </message>
    <message>
        <source>1 stop bit</source>
        <translation>1 стоп-бит</translation>
    </message>
    <message>
        <source>2 stop bit</source>
        <translation>2 стоп-бита</translation>
    </message>
    <message>
        <source>CLASS A</source>
        <translation>КЛАСС A</translation>
    </message>
    <message>
        <source>CLASS C</source>
        <translation>КЛАСС C</translation>
    </message>
</context>
<context>
    <name>ScenariosWidget</name>
    <message>
        <source>Off</source>
        <translation>Выкл</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Вкл</translation>
    </message>
    <message>
        <source>Input %1</source>
        <translation>Вход %1</translation>
    </message>
    <message>
        <source>Output %1</source>
        <translation>Выход %1</translation>
    </message>
    <message>
        <source>change for, s:</source>
        <translation>изменить на, с:</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Trigger:</source>
        <translation>Условие:</translation>
    </message>
    <message>
        <source>Action:</source>
        <translation>Действие:</translation>
    </message>
    <message>
        <source>change to:</source>
        <translation>изменить на:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
</context>
<context>
    <name>SettingsBlock</name>
    <message>
        <source>Function:</source>
        <translation>Функция:</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Данные:</translation>
    </message>
    <message>
        <source>Action:</source>
        <translation>Действие:</translation>
    </message>
    <message>
        <source>Send whole packet</source>
        <translation>Отправить весь пакет</translation>
    </message>
    <message>
        <source>Do not send</source>
        <translation>Не отправлять</translation>
    </message>
    <message>
        <source>Wait time, s:</source>
        <translation>Время ожидания, с:</translation>
    </message>
    <message>
        <source>Set interval [?], s:</source>
        <translation>Задать интервал [?], с:</translation>
    </message>
    <message>
        <source>If this option is selected, the polling interval specified here will be used, otherwise the collection period interval will be used.</source>
        <translation>Если выбран этот параметр, используется указанный здесь интервал опроса, иначе — период сбора данных.</translation>
    </message>
    <message>
        <source>Timestamp</source>
        <translation>Метка времени</translation>
    </message>
    <message>
        <source>CRC</source>
        <translation>CRC</translation>
    </message>
    <message>
        <source>Remove setting</source>
        <translation>Удалить настройку</translation>
    </message>
    <message>
        <source>Mask and pattern must be the same length!</source>
        <translation>Маска и шаблон должны быть одинаковой длины!</translation>
    </message>
</context>
<context>
    <name>ShownSettings</name>
    <message>
        <source>%1 in &quot;%2&quot;</source>
        <translation>%1 в разделе «%2»</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1, which its list does not show</source>
        <translation>%1, которого нет в списке</translation>
    </message>
    <message>
        <source>%1, which its field does not show</source>
        <translation>%1, которое поле не может показать</translation>
    </message>
    <message>
        <source>ticked</source>
        <translation>отмечено</translation>
    </message>
    <message>
        <source>not ticked</source>
        <translation>не отмечено</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 и %2</translation>
    </message>
</context>
</TS>
