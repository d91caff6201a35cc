<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Beacons</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
    </message>
    <message>
        <source>MAC:</source>
        <translation>MAC:</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Температура:</translation>
    </message>
    <message>
        <source>Battery level:</source>
        <translation>Уровень заряда батареи:</translation>
    </message>
    <message>
        <source>Movement status:</source>
        <translation>Состояние движения:</translation>
    </message>
    <message>
        <source>GNSS status:</source>
        <translation>Состояние GNSS:</translation>
    </message>
    <message>
        <source>Latitude:</source>
        <translation>Широта:</translation>
    </message>
    <message>
        <source>Longitude:</source>
        <translation>Долгота:</translation>
    </message>
    <message>
        <source>Visible satellites:</source>
        <translation>Видимые спутники:</translation>
    </message>
    <message>
        <source>Used satellites:</source>
        <translation>Используемые спутники:</translation>
    </message>
    <message>
        <source>Vertical tilt angle:</source>
        <translation>Угол наклона от вертикали:</translation>
    </message>
    <message>
        <source>BLE packets</source>
        <translation>Пакеты BLE</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Тип:</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Данные:</translation>
    </message>
    <message>
        <source>Reference RSSI:</source>
        <translation>Опорный RSSI:</translation>
    </message>
    <message>
        <source>Rx RSSI:</source>
        <translation>RSSI приёма:</translation>
    </message>
    <message>
        <source>1:</source>
        <translation>1:</translation>
    </message>
    <message>
        <source>2:</source>
        <translation>2:</translation>
    </message>
    <message>
        <source>3:</source>
        <translation>3:</translation>
    </message>
    <message>
        <source>BLE beacons tracking</source>
        <translation>Отслеживание BLE-маяков</translation>
    </message>
    <message>
        <source>RSSI:</source>
        <translation>RSSI:</translation>
    </message>
    <message>
        <source>Visible:</source>
        <translation>Виден:</translation>
    </message>
    <message>
        <source>Common settings</source>
        <translation>Общие настройки</translation>
    </message>
    <message>
        <source>Location mode:</source>
        <translation>Режим определения местоположения:</translation>
    </message>
    <message>
        <source>Beacon location:</source>
        <translation>Расположение маяков:</translation>
    </message>
    <message>
        <source>Beacon type:</source>
        <translation>Тип маяка:</translation>
    </message>
    <message>
        <source>iBeacon (major) filter:</source>
        <translation>Фильтр iBeacon (major):</translation>
    </message>
    <message>
        <source> dBm</source>
        <translation> дБм</translation>
    </message>
    <message>
        <source>Determination of GPS coordinates time:</source>
        <translation>Время определения координат GPS:</translation>
    </message>
    <message>
        <source> min.</source>
        <translation> мин.</translation>
    </message>
    <message>
        <source>BLE beacons scan time:</source>
        <translation>Время сканирования BLE-маяков:</translation>
    </message>
    <message>
        <source> sec.</source>
        <translation> сек.</translation>
    </message>
    <message>
        <source>BLE signal strength:</source>
        <translation>Мощность сигнала BLE:</translation>
    </message>
    <message>
        <source>ADV:</source>
        <translation>ADV:</translation>
    </message>
    <message>
        <source>SCAN:</source>
        <translation>SCAN:</translation>
    </message>
    <message>
        <source>Accelerometer sensivity:</source>
        <translation>Чувствительность акселерометра:</translation>
    </message>
    <message>
        <source>BLE advertising period:</source>
        <translation>Период BLE-оповещения:</translation>
    </message>
    <message>
        <source>Filtering by minimum RSSI level:</source>
        <translation>Фильтрация по минимальному уровню RSSI:</translation>
    </message>
    <message>
        <source>Password for connecting to device:</source>
        <translation>Пароль для подключения к устройству:</translation>
    </message>
    <message>
        <source>Пароль должен состоять из 6-ти цифр.</source>
        <translation>Пароль должен состоять из 6-ти цифр.</translation>
    </message>
    <message>
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Collection period in static:</source>
        <translation>Период сбора в покое:</translation>
    </message>
    <message>
        <source>Collection period in movement:</source>
        <translation>Период сбора в движении:</translation>
    </message>
    <message>
        <source>Transmission period in static:</source>
        <translation>Период передачи в покое:</translation>
    </message>
    <message>
        <source>Transmission period in movement:</source>
        <translation>Период передачи в движении:</translation>
    </message>
    <message>
        <source>Guard settings</source>
        <translation>Настройки охраны</translation>
    </message>
    <message>
        <source>Generate alarm event at movement start</source>
        <translation>Формировать тревогу при начале движения</translation>
    </message>
    <message>
        <source>Disable accelerometer</source>
        <translation>Отключить акселерометр</translation>
    </message>
    <message>
        <source>Pull-off sensor control</source>
        <translation>Контроль датчика отрыва</translation>
    </message>
    <message>
        <source>Send packet immediately after it is formed</source>
        <translation>Отправлять пакет сразу после формирования</translation>
    </message>
    <message>
        <source>Go to sleep after disconnecting from configurator</source>
        <translation>Засыпать после отключения от конфигуратора</translation>
    </message>
    <message>
        <source>Reset settings</source>
        <translation>Настройки сброса</translation>
    </message>
    <message>
        <source>Reset device after</source>
        <translation>Сбрасывать устройство после</translation>
    </message>
    <message>
        <source>packets</source>
        <translation>пакетов</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Низкая</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Средняя</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Высокая</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Отключена</translation>
    </message>
    <message>
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
    <message>
        <source>BLE</source>
        <translation>BLE</translation>
    </message>
    <message>
        <source>BLE+GPS</source>
        <translation>BLE+GPS</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>Одиночный</translation>
    </message>
    <message>
        <source>Multi</source>
        <translation>Несколько</translation>
    </message>
    <message>
        <source>Norq</source>
        <translation>Норк</translation>
    </message>
    <message>
        <source>iBeacon</source>
        <translation>iBeacon</translation>
    </message>
    <message>
        <source>AltBeacon</source>
        <translation>AltBeacon</translation>
    </message>
    <message>
        <source>Eddystone</source>
        <translation>Eddystone</translation>
    </message>
    <message>
        <source>All supported types</source>
        <translation>Все поддерживаемые типы</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> мс</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>пусто</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>неизвестно</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Включено</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Выключено</translation>
    </message>
    <message>
        <source>Movement</source>
        <translation>Движение</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Остановка</translation>
    </message>
    <message>
        <source>Unknown </source>
        <translation>Неизвестно </translation>
    </message>
    <message>
        <source>Detected</source>
        <translation>Обнаружен</translation>
    </message>
    <message>
        <source>Not detected</source>
        <translation>Не обнаружен</translation>
    </message>
    <message>
        <source>Password for connecting to device: the password must be exactly 6 characters long (a letter outside the Latin alphabet counts as two). Correct it, then try again.</source>
        <translation>Пароль для подключения к устройству: пароль должен состоять ровно из 6 символов (буква не латинского алфавита считается за две). Исправьте его и повторите попытку.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; shows a byte of one digit only. Type both digits of each byte (0A for A), or clear the byte. Correct it, then try again.</source>
        <translation>В поле «%1» есть байт из одной цифры. Введите обе цифры каждого байта (0A вместо A) или очистите байт. Исправьте это и повторите попытку.</translation>
    </message>
    <message>
        <source>Password for connecting to device: the password holds a control or format character (such as a line break, a tab or a zero-width space), which the device would take as part of it and nobody can type when connecting. Correct it, then try again.</source>
        <translation>Пароль для подключения к устройству: пароль содержит управляющий или форматирующий символ (например, перевод строки, табуляцию или пробел нулевой ширины), который устройство примет как часть пароля и который невозможно ввести при подключении. Исправьте его и повторите попытку.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Norq GT-1</source>
        <translation>Норк GT-1</translation>
    </message>
    <message>
        <source>Norq GT-410</source>
        <translation>Норк GT-410</translation>
    </message>
    <message>
        <source>Norq GT-411</source>
        <translation>Норк GT-411</translation>
    </message>
    <message>
        <source>Norq Smart Pendo</source>
        <translation>Норк Smart Pendo</translation>
    </message>
    <message>
        <source>Norq Smart Kivu</source>
        <translation>Норк Smart Kivu</translation>
    </message>
</context>
</TS>
