<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>DW</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>DW-1</source>
        <translation>DW-1</translation>
    </message>
    <message>
        <source>Interface settings</source>
        <translation>Настройки интерфейсов</translation>
    </message>
    <message>
        <source>Input 1 mode:</source>
        <translation>Режим входа 1:</translation>
    </message>
    <message>
        <source>Input 2 mode:</source>
        <translation>Режим входа 2:</translation>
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
        <source>1-Wire/RS-485 (ModBus) mode:</source>
        <translation>Режим 1-Wire/RS-485 (ModBus):</translation>
    </message>
    <message>
        <source>Enable 1-Wire</source>
        <translation>Включить 1-Wire</translation>
    </message>
    <message>
        <source>Enable sensor startup time, sec:</source>
        <translation>Включить время запуска датчика, с:</translation>
    </message>
    <message>
        <source>Connection settings</source>
        <translation>Настройки связи</translation>
    </message>
    <message>
        <source>Cellular network mode:</source>
        <translation>Режим сотовой сети:</translation>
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
        <source>Time zone [?]:</source>
        <translation>Часовой пояс [?]:</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;justify&quot;&gt;Timezone offsets the acquisition time, which is defined as GMT time plus time zone time. The setting allows you to cut the data in the specified time zone exactly in&lt;/p&gt;&lt;p align=&quot;justify&quot;&gt;00:00 if the collection period is 24 hours;&lt;/p&gt;&lt;p align=&quot;justify&quot;&gt;00:00, 12:00, if the collection period is 12 hours;&lt;/p&gt;&lt;p align=&quot;justify&quot;&gt;00:00, 6:00, 12:00, 18:00, if the collection period is 6 hours;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;justify&quot;&gt;Часовой пояс сдвигает время сбора данных, которое определяется как время по Гринвичу плюс время часового пояса. Настройка позволяет срезать данные в указанном часовом поясе ровно в&lt;/p&gt;&lt;p align=&quot;justify&quot;&gt;00:00, если период сбора 24 часа;&lt;/p&gt;&lt;p align=&quot;justify&quot;&gt;00:00, 12:00, если период сбора 12 часов;&lt;/p&gt;&lt;p align=&quot;justify&quot;&gt;00:00, 6:00, 12:00, 18:00, если период сбора 6 часов;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Use GNSS Receiver in data collection</source>
        <translation>Использовать приёмник ГНСС при сборе данных</translation>
    </message>
    <message>
        <source>Timestamp in transparent radio channel</source>
        <translation>Метка времени в прозрачном радиоканале</translation>
    </message>
    <message>
        <source>RS interface settings</source>
        <translation>Настройки интерфейса RS</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Скорость:</translation>
    </message>
    <message>
        <source>Data bits:</source>
        <translation>Биты данных:</translation>
    </message>
    <message>
        <source>Parity:</source>
        <translation>Чётность:</translation>
    </message>
    <message>
        <source>Stop bits:</source>
        <translation>Стоп-биты:</translation>
    </message>
    <message>
        <source>Answer timeout:</source>
        <translation>Время ожидания ответа:</translation>
    </message>
    <message>
        <source>Interrogate plugged devices:</source>
        <translation>Опрос подключённых устройств:</translation>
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
        <source>Communication with configurator timeout:</source>
        <translation>Тайм-аут связи с конфигуратором:</translation>
    </message>
    <message>
        <source>Warning, changing this setting may shorten battery life!</source>
        <translation>Внимание, изменение этой настройки может сократить срок службы батареи!</translation>
    </message>
    <message>
        <source>modBusSettings</source>
        <translation>Настройки ModBus</translation>
    </message>
    <message>
        <source>Slave ID:</source>
        <translation>Адрес ведомого:</translation>
    </message>
    <message>
        <source>ModBus poll</source>
        <translation>Опрос ModBus</translation>
    </message>
    <message>
        <source>States</source>
        <translation>Состояния</translation>
    </message>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
    </message>
    <message>
        <source>Input 1 pulse count:</source>
        <translation>Число импульсов входа 1:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сброс</translation>
    </message>
    <message>
        <source>Input 2 pulse count:</source>
        <translation>Число импульсов входа 2:</translation>
    </message>
    <message>
        <source>Battery level:</source>
        <translation>Уровень заряда батареи:</translation>
    </message>
    <message>
        <source>ADC1, V:</source>
        <translation>АЦП1, В:</translation>
    </message>
    <message>
        <source>ADC2, V:</source>
        <translation>АЦП2, В:</translation>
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
        <source>1-Wire</source>
        <translation>1-Wire</translation>
    </message>
    <message>
        <source>Searching for 1-Wire sensors...</source>
        <translation>Поиск датчиков 1-Wire...</translation>
    </message>
    <message>
        <source>Add one sensor</source>
        <translation>Добавить один датчик</translation>
    </message>
    <message>
        <source>Add all sensors</source>
        <translation>Добавить все датчики</translation>
    </message>
    <message>
        <source>Delete all sensors</source>
        <translation>Удалить все датчики</translation>
    </message>
    <message>
        <source>Change order of sensors</source>
        <translation>Изменить порядок датчиков</translation>
    </message>
    <message>
        <source>Black box</source>
        <translation>Чёрный ящик</translation>
    </message>
    <message>
        <source>Records count:</source>
        <translation>Количество записей:</translation>
    </message>
    <message>
        <source>Compose</source>
        <translation>Сформировать</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Device output</source>
        <translation>Вывод устройства</translation>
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
        <translation>замыкание и размыкание</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>мс</translation>
    </message>
    <message>
        <source>Polling off</source>
        <translation>Опрос выключен</translation>
    </message>
    <message>
        <source>ModBus RTU</source>
        <translation>ModBus RTU</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Пользовательский</translation>
    </message>
    <message>
        <source>Device settings</source>
        <translation>Настройки устройства</translation>
    </message>
    <message>
        <source>ModBus settings</source>
        <translation>Настройки ModBus</translation>
    </message>
    <message>
        <source>Error in DW-2 poll settings!</source>
        <translation>Ошибка в настройках опроса DW-2!</translation>
    </message>
    <message>
        <source>Are you sure you want to clear the black box?</source>
        <translation>Вы уверены, что хотите очистить чёрный ящик?</translation>
    </message>
</context>
<context>
    <name>KSEL</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Inputs/outputs</source>
        <translation>Входы/выходы</translation>
    </message>
    <message>
        <source>Input 1 pulse count:</source>
        <translation>Число импульсов входа 1:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сброс</translation>
    </message>
    <message>
        <source>Input 2 pulse count:</source>
        <translation>Число импульсов входа 2:</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Температура:</translation>
    </message>
    <message>
        <source>Hall sensor:</source>
        <translation>Датчик Холла:</translation>
    </message>
    <message>
        <source>Battery level [?]:</source>
        <translation>Уровень заряда батареи [?]:</translation>
    </message>
    <message>
        <source>When the device restarts on power, the calculation of the remaining battery charge starts again</source>
        <translation>При перезапуске устройства по питанию расчёт оставшегося заряда батареи начинается заново</translation>
    </message>
    <message>
        <source>Battery:</source>
        <translation>Батарея:</translation>
    </message>
    <message>
        <source>mV</source>
        <translation>мВ</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Insulation:</source>
        <translation>Изоляция:</translation>
    </message>
    <message>
        <source> kOhm</source>
        <translation> кОм</translation>
    </message>
    <message>
        <source>Signal wire:</source>
        <translation>Сигнальный провод:</translation>
    </message>
    <message>
        <source> Ohm</source>
        <translation> Ом</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Black box</source>
        <translation>Чёрный ящик</translation>
    </message>
    <message>
        <source>Records count:</source>
        <translation>Количество записей:</translation>
    </message>
    <message>
        <source>Compose</source>
        <translation>Сформировать</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Hall sensor settings</source>
        <translation>Настройки датчика Холла</translation>
    </message>
    <message>
        <source>When magnetic field is detected:</source>
        <translation>При обнаружении магнитного поля:</translation>
    </message>
    <message>
        <source>When magnetic field is loss:</source>
        <translation>При пропадании магнитного поля:</translation>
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
        <source>Resistance settings</source>
        <translation>Настройки сопротивления</translation>
    </message>
    <message>
        <source>Enable resistance control</source>
        <translation>Включить контроль сопротивления</translation>
    </message>
    <message>
        <source>Warm-up time, sec:</source>
        <translation>Время прогрева, с:</translation>
    </message>
    <message>
        <source>Channel A</source>
        <translation>Канал A</translation>
    </message>
    <message>
        <source>Channel B</source>
        <translation>Канал B</translation>
    </message>
    <message>
        <source>Send data immediately when a signal wire breaks:</source>
        <translation>Отправлять данные сразу при обрыве сигнального провода:</translation>
    </message>
    <message>
        <source>Send data immediately when wet insulation:</source>
        <translation>Отправлять данные сразу при намокании изоляции:</translation>
    </message>
    <message>
        <source>Insulation resistance threshold, kOhm:</source>
        <translation>Порог сопротивления изоляции, кОм:</translation>
    </message>
    <message>
        <source>Inputs settings</source>
        <translation>Настройки входов</translation>
    </message>
    <message>
        <source>1-Wire settings</source>
        <translation>Настройки 1-Wire</translation>
    </message>
    <message>
        <source>Enable 1-Wire</source>
        <translation>Включить 1-Wire</translation>
    </message>
    <message>
        <source>Sensor type:</source>
        <translation>Тип датчика:</translation>
    </message>
    <message>
        <source>Sensor polling period (minutes):</source>
        <translation>Период опроса датчиков (минуты):</translation>
    </message>
    <message>
        <source>1-Wire</source>
        <translation>1-Wire</translation>
    </message>
    <message>
        <source>Add one sensor</source>
        <translation>Добавить один датчик</translation>
    </message>
    <message>
        <source>Add all sensors</source>
        <translation>Добавить все датчики</translation>
    </message>
    <message>
        <source>Delete all sensors</source>
        <translation>Удалить все датчики</translation>
    </message>
    <message>
        <source>Change order of sensors</source>
        <translation>Изменить порядок датчиков</translation>
    </message>
    <message>
        <source>Device output</source>
        <translation>Вывод устройства</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выкл</translation>
    </message>
    <message>
        <source>Generate record</source>
        <translation>Создать запись</translation>
    </message>
    <message>
        <source>Generate and send</source>
        <translation>Создать и отправить</translation>
    </message>
    <message>
        <source>not measured</source>
        <translation>не измерено</translation>
    </message>
    <message>
        <source>soaking</source>
        <translation>намокание</translation>
    </message>
    <message>
        <source>norm %1</source>
        <translation>норма %1</translation>
    </message>
    <message>
        <source>fine</source>
        <translation>норма</translation>
    </message>
    <message>
        <source>open circuit</source>
        <translation>обрыв</translation>
    </message>
    <message>
        <source>Are you sure you want to clear the black box?</source>
        <translation>Вы уверены, что хотите очистить чёрный ящик?</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Norq DW-1</source>
        <translation>Норк DW-1</translation>
    </message>
    <message>
        <source>Norq DW-2</source>
        <translation>Норк DW-2</translation>
    </message>
    <message>
        <source>Norq DW-2 v2</source>
        <translation>Норк DW-2 v2</translation>
    </message>
    <message>
        <source>Norq KSEL</source>
        <translation>Норк KSEL</translation>
    </message>
    <message>
        <source>1Wire Thermal cable</source>
        <translation>1Wire Термокоса</translation>
    </message>
</context>
<context>
    <name>OneWireBundle</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Devicel info</source>
        <translation>Об устройстве</translation>
    </message>
    <message>
        <source>Device model:</source>
        <translation>Модель устройства:</translation>
    </message>
    <message>
        <source>Device time (UTC):</source>
        <translation>Время устройства (UTC):</translation>
    </message>
    <message>
        <source>Firmware version:</source>
        <translation>Версия прошивки:</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;A newer firmware version has been found for this device. &lt;/p&gt;&lt;p&gt;Press check for updates for details&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Для этого устройства найдена более новая прошивка. &lt;/p&gt;&lt;p&gt;Нажмите «Проверить обновления», чтобы узнать подробности&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Production date:</source>
        <translation>Дата производства:</translation>
    </message>
    <message>
        <source>Device ID:</source>
        <translation>ID устройства:</translation>
    </message>
    <message>
        <source>  Update firmware</source>
        <translation>  Обновить прошивку</translation>
    </message>
    <message>
        <source>Check Norq Tessel file server for new available firmwares for this device</source>
        <translation>Проверить на файловом сервере Норк Тессел новые прошивки для этого устройства</translation>
    </message>
    <message>
        <source>  Check for updates</source>
        <translation>  Проверить обновления</translation>
    </message>
    <message>
        <source>1-Wire</source>
        <translation>1-Wire</translation>
    </message>
    <message>
        <source>Searching for 1-Wire sensors...</source>
        <translation>Поиск датчиков 1-Wire...</translation>
    </message>
    <message>
        <source>Add one sensor</source>
        <translation>Добавить один датчик</translation>
    </message>
    <message>
        <source>Add all sensors</source>
        <translation>Добавить все датчики</translation>
    </message>
    <message>
        <source>Delete all sensors</source>
        <translation>Удалить все датчики</translation>
    </message>
    <message>
        <source>Change order of sensors</source>
        <translation>Изменить порядок датчиков</translation>
    </message>
    <message>
        <source>Device output</source>
        <translation>Вывод устройства</translation>
    </message>
    <message>
        <source>1Wire Thermal cable</source>
        <translation>1Wire Термокоса</translation>
    </message>
</context>
</TS>
