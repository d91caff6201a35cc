<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>BQ0707</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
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
        <source>Vertical tilt angle:</source>
        <translation>Вертикальный угол наклона:</translation>
    </message>
    <message>
        <source>Guard settings</source>
        <translation>Настройки охраны</translation>
    </message>
    <message>
        <source>Maximum guard messages frequency:</source>
        <translation>Максимальная частота охранных сообщений:</translation>
    </message>
    <message>
        <source>Sensor sensivity:</source>
        <translation>Чувствительность датчика:</translation>
    </message>
    <message>
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Transmission period:</source>
        <translation>Период передачи данных:</translation>
    </message>
    <message>
        <source>Collection period:</source>
        <translation>Период сбора данных:</translation>
    </message>
    <message>
        <source>Please, update device firmware</source>
        <translation>Пожалуйста, обновите прошивку устройства</translation>
    </message>
    <message>
        <source>%1 sec</source>
        <translation>%1 с</translation>
    </message>
    <message>
        <source>low</source>
        <translation>низкая</translation>
    </message>
    <message>
        <source>mid</source>
        <translation>средняя</translation>
    </message>
    <message>
        <source>high</source>
        <translation>высокая</translation>
    </message>
</context>
<context>
    <name>DX0707</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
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
        <source>Opening sensor 1:</source>
        <translation>Датчик открытия 1:</translation>
    </message>
    <message>
        <source>Opening sensor 2:</source>
        <translation>Датчик открытия 2:</translation>
    </message>
    <message>
        <source>Guard settings</source>
        <translation>Настройки охраны</translation>
    </message>
    <message>
        <source>Send sensor 1  guard message on:</source>
        <translation>Охранное сообщение датчика 1 при:</translation>
    </message>
    <message>
        <source>Send sensor 2  guard message on:</source>
        <translation>Охранное сообщение датчика 2 при:</translation>
    </message>
    <message>
        <source>Maximum guard messages frequency:</source>
        <translation>Максимальная частота охранных сообщений:</translation>
    </message>
    <message>
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Transmission period:</source>
        <translation>Период передачи данных:</translation>
    </message>
    <message>
        <source>Collection period:</source>
        <translation>Период сбора данных:</translation>
    </message>
    <message>
        <source>Please, update device firmware</source>
        <translation>Пожалуйста, обновите прошивку устройства</translation>
    </message>
    <message>
        <source>closing</source>
        <translation>закрытии</translation>
    </message>
    <message>
        <source>opening</source>
        <translation>открытии</translation>
    </message>
    <message>
        <source>closing and opening</source>
        <translation>закрытии и открытии</translation>
    </message>
    <message>
        <source>disabled</source>
        <translation>отключено</translation>
    </message>
    <message>
        <source>This option is no longer supported</source>
        <translation>Эта настройка больше не поддерживается</translation>
    </message>
    <message>
        <source>%1 sec</source>
        <translation>%1 с</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>Закрыт</translation>
    </message>
    <message>
        <source>Opened</source>
        <translation>Открыт</translation>
    </message>
</context>
<context>
    <name>FY0707</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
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
        <source>Guard settings</source>
        <translation>Настройки охраны</translation>
    </message>
    <message>
        <source>Autoguard time:</source>
        <translation>Время автопостановки на охрану:</translation>
    </message>
    <message>
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Transmission period:</source>
        <translation>Период передачи данных:</translation>
    </message>
    <message>
        <source>Time zone:</source>
        <translation>Часовой пояс:</translation>
    </message>
    <message>
        <source>Send a package when the device arming</source>
        <translation>Отправлять пакет при постановке устройства на охрану</translation>
    </message>
    <message>
        <source>Please, update device firmware</source>
        <translation>Пожалуйста, обновите прошивку устройства</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 мин</translation>
    </message>
</context>
<context>
    <name>JZ0707</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Температура:</translation>
    </message>
    <message>
        <source>Humidity:</source>
        <translation>Влажность:</translation>
    </message>
    <message>
        <source>Battery level:</source>
        <translation>Уровень заряда батареи:</translation>
    </message>
    <message>
        <source>Vertical tilt angle:</source>
        <translation>Вертикальный угол наклона:</translation>
    </message>
    <message>
        <source>Opening sensor 1:</source>
        <translation>Датчик открытия 1:</translation>
    </message>
    <message>
        <source>Opening sensor 2:</source>
        <translation>Датчик открытия 2:</translation>
    </message>
    <message>
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Collection period:</source>
        <translation>Период сбора данных:</translation>
    </message>
    <message>
        <source>Collection period when data out of threshold:</source>
        <translation>Период сбора при выходе данных за пороги:</translation>
    </message>
    <message>
        <source>Transmission period:</source>
        <translation>Период передачи данных:</translation>
    </message>
    <message>
        <source>Time zone:</source>
        <translation>Часовой пояс:</translation>
    </message>
    <message>
        <source>Opening sensors settings</source>
        <translation>Настройки датчиков открытия</translation>
    </message>
    <message>
        <source>Send alarm message sensor 1:</source>
        <translation>Тревожное сообщение датчика 1:</translation>
    </message>
    <message>
        <source>Send alarm message sensor 2:</source>
        <translation>Тревожное сообщение датчика 2:</translation>
    </message>
    <message>
        <source>Move alarm settings</source>
        <translation>Настройки тревоги движения</translation>
    </message>
    <message>
        <source>Accelerometer sensivity:</source>
        <translation>Чувствительность акселерометра:</translation>
    </message>
    <message>
        <source>Maximum guard messages frequency:</source>
        <translation>Максимальная частота охранных сообщений:</translation>
    </message>
    <message>
        <source>Temperature and humidity thresholds settings</source>
        <translation>Настройки порогов температуры и влажности</translation>
    </message>
    <message>
        <source>Send alarm when data out of thresholds</source>
        <translation>Отправлять тревогу при выходе данных за пороги</translation>
    </message>
    <message>
        <source>Temperature low threshold:</source>
        <translation>Нижний порог температуры:</translation>
    </message>
    <message>
        <source>Temperature high threshold:</source>
        <translation>Верхний порог температуры:</translation>
    </message>
    <message>
        <source>Humidity low threshold:</source>
        <translation>Нижний порог влажности:</translation>
    </message>
    <message>
        <source>Humidity high threshold:</source>
        <translation>Верхний порог влажности:</translation>
    </message>
    <message>
        <source>On close</source>
        <translation>При закрытии</translation>
    </message>
    <message>
        <source>On open</source>
        <translation>При открытии</translation>
    </message>
    <message>
        <source>On open and close</source>
        <translation>При открытии и закрытии</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Отключено</translation>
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
        <source>%1 sec</source>
        <translation>%1 с</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>Закрыт</translation>
    </message>
    <message>
        <source>Opened</source>
        <translation>Открыт</translation>
    </message>
</context>
<context>
    <name>LW0707</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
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
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Transmission period:</source>
        <translation>Период передачи данных:</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Калибровка</translation>
    </message>
    <message>
        <source>Please, update device firmware</source>
        <translation>Пожалуйста, обновите прошивку устройства</translation>
    </message>
</context>
<context>
    <name>LW0708</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>States</source>
        <translation>Состояния</translation>
    </message>
    <message>
        <source>Temperature MCU:</source>
        <translation>Температура МК:</translation>
    </message>
    <message>
        <source>Battery 1</source>
        <translation>Батарея 1</translation>
    </message>
    <message>
        <source>Charge, %:</source>
        <translation>Заряд, %:</translation>
    </message>
    <message>
        <source>Selected:</source>
        <translation>Выбрана:</translation>
    </message>
    <message>
        <source>Present:</source>
        <translation>Установлена:</translation>
    </message>
    <message>
        <source>Voltage, mV:</source>
        <translation>Напряжение, мВ:</translation>
    </message>
    <message>
        <source>Voltage dropdown during test, mV:</source>
        <translation>Просадка напряжения при тесте, мВ:</translation>
    </message>
    <message>
        <source>Voltage under load during test, mV:</source>
        <translation>Напряжение под нагрузкой при тесте, мВ:</translation>
    </message>
    <message>
        <source>Low charge!</source>
        <translation>Низкий заряд!</translation>
    </message>
    <message>
        <source>Low voltage!</source>
        <translation>Низкое напряжение!</translation>
    </message>
    <message>
        <source>Battery 2</source>
        <translation>Батарея 2</translation>
    </message>
    <message>
        <source>Smoke sensor parameters</source>
        <translation>Параметры датчика дыма</translation>
    </message>
    <message>
        <source>Measured voltage on the input signal from the IR receiver, mV:</source>
        <translation>Измеренное напряжение входного сигнала ИК-приёмника, мВ:</translation>
    </message>
    <message>
        <source>Measured IR transmitter current, mA:</source>
        <translation>Измеренный ток ИК-передатчика, мА:</translation>
    </message>
    <message>
        <source>Reference voltage for measurements, mV:</source>
        <translation>Опорное напряжение для измерений, мВ:</translation>
    </message>
    <message>
        <source>Measured temperature on thermistor, °C:</source>
        <translation>Измеренная температура на термисторе, °C:</translation>
    </message>
    <message>
        <source>Draw graph</source>
        <translation>Построить график</translation>
    </message>
    <message>
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Collection period:</source>
        <translation>Период сбора данных:</translation>
    </message>
    <message>
        <source>Transmission period:</source>
        <translation>Период передачи данных:</translation>
    </message>
    <message>
        <source>Time zone:</source>
        <translation>Часовой пояс:</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Minimum dust threshold:</source>
        <translation>Минимальный порог запылённости:</translation>
    </message>
    <message>
        <source>Maximum dust threshold:</source>
        <translation>Максимальный порог запылённости:</translation>
    </message>
    <message>
        <source>Minimum current threshold for sensor health determination:</source>
        <translation>Минимальный порог тока для определения исправности датчика:</translation>
    </message>
    <message>
        <source>Maximum current threshold for sensor health determination:</source>
        <translation>Максимальный порог тока для определения исправности датчика:</translation>
    </message>
    <message>
        <source>Calibration factor for calculating voltage of battery 1:</source>
        <translation>Калибровочный коэффициент для расчёта напряжения батареи 1:</translation>
    </message>
    <message>
        <source>Calibration factor for calculating voltage of battery 2:</source>
        <translation>Калибровочный коэффициент для расчёта напряжения батареи 2:</translation>
    </message>
    <message>
        <source>Battery 1 work time, min:</source>
        <translation>Время работы батареи 1, мин:</translation>
    </message>
    <message>
        <source>Battery 2 work time, min:</source>
        <translation>Время работы батареи 2, мин:</translation>
    </message>
    <message>
        <source>Battery measurement and control period, s:</source>
        <translation>Период измерения и контроля батарей, с:</translation>
    </message>
    <message>
        <source>Charge check period, min:</source>
        <translation>Период проверки заряда, мин:</translation>
    </message>
    <message>
        <source>Duration of the initial warning of the siren, s:</source>
        <translation>Длительность начального оповещения сирены, с:</translation>
    </message>
    <message>
        <source>Warning period after the initial interval, s:</source>
        <translation>Период оповещения после начального интервала, с:</translation>
    </message>
    <message>
        <source>Smoke sensor measurement period, s:</source>
        <translation>Период измерения датчика дыма, с:</translation>
    </message>
    <message>
        <source>Arming at power on, s:</source>
        <translation>Постановка на охрану при включении, с:</translation>
    </message>
    <message>
        <source>Auto-arming after alarm clearing, s:</source>
        <translation>Автопостановка на охрану после сброса тревоги, с:</translation>
    </message>
    <message>
        <source>Indication statuses update period, s:</source>
        <translation>Период обновления индикации состояний, с:</translation>
    </message>
    <message>
        <source>User calibrated value:</source>
        <translation>Пользовательское калибровочное значение:</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Калибровка</translation>
    </message>
    <message>
        <source>Calibration mode:</source>
        <translation>Режим калибровки:</translation>
    </message>
    <message>
        <source>Calibration value for fire alarm threshold:</source>
        <translation>Калибровочное значение порога пожарной тревоги:</translation>
    </message>
    <message>
        <source>Calibration value in clear camera:</source>
        <translation>Калибровочное значение в чистой камере:</translation>
    </message>
    <message>
        <source>Adaptive treshold:</source>
        <translation>Адаптивный порог:</translation>
    </message>
    <message>
        <source>Calibration mode</source>
        <translation>Режим калибровки</translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation>Калибровать</translation>
    </message>
    <message>
        <source>Save user calibrate</source>
        <translation>Сохранить пользовательскую калибровку</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Команды</translation>
    </message>
    <message>
        <source>Reset alarm</source>
        <translation>Сбросить тревогу</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Тест</translation>
    </message>
    <message>
        <source>Reset to default settings</source>
        <translation>Сбросить к заводским настройкам</translation>
    </message>
    <message>
        <source>Arm</source>
        <translation>Поставить на охрану</translation>
    </message>
    <message>
        <source>Disarm</source>
        <translation>Снять с охраны</translation>
    </message>
    <message>
        <source>[dustiness of the sensor chamber] </source>
        <translation>[запылённость камеры датчика] </translation>
    </message>
    <message>
        <source>[FIRE!] </source>
        <translation>[ПОЖАР!] </translation>
    </message>
    <message>
        <source>[sensor test active] </source>
        <translation>[идёт тест датчика] </translation>
    </message>
    <message>
        <source>[guard active] </source>
        <translation>[охрана включена] </translation>
    </message>
    <message>
        <source>[SENSOR ERROR!] </source>
        <translation>[ОШИБКА ДАТЧИКА!] </translation>
    </message>
    <message>
        <source>[ALARM!] </source>
        <translation>[ТРЕВОГА!] </translation>
    </message>
    <message>
        <source>[detachment from the wall] </source>
        <translation>[отрыв от стены] </translation>
    </message>
    <message>
        <source>[public address signal] </source>
        <translation>[сигнал оповещения] </translation>
    </message>
    <message>
        <source>yes</source>
        <translation>да</translation>
    </message>
    <message>
        <source>no</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>on</source>
        <translation>вкл.</translation>
    </message>
    <message>
        <source>off</source>
        <translation>выкл.</translation>
    </message>
</context>
<context>
    <name>MRQ1</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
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
        <source>Vertical tilt angle:</source>
        <translation>Вертикальный угол наклона:</translation>
    </message>
    <message>
        <source>Power supply voltage, mV:</source>
        <translation>Напряжение питания, мВ:</translation>
    </message>
    <message>
        <source>Power supply current, mA:</source>
        <translation>Ток питания, мА:</translation>
    </message>
    <message>
        <source>Input voltage, V:</source>
        <translation>Входное напряжение, В:</translation>
    </message>
    <message>
        <source>Device state:</source>
        <translation>Состояние устройства:</translation>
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
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Transmission period in autonomous:</source>
        <translation>Период передачи в автономном режиме:</translation>
    </message>
    <message>
        <source>Transmission period in common:</source>
        <translation>Период передачи в обычном режиме:</translation>
    </message>
    <message>
        <source>Transmission period in guard:</source>
        <translation>Период передачи в режиме охраны:</translation>
    </message>
    <message>
        <source>Time zone:</source>
        <translation>Часовой пояс:</translation>
    </message>
    <message>
        <source>Alarm angle:</source>
        <translation>Угол тревоги:</translation>
    </message>
    <message>
        <source>Input voltage limit low:</source>
        <translation>Нижний предел входного напряжения:</translation>
    </message>
    <message>
        <source>Input voltage limit high:</source>
        <translation>Верхний предел входного напряжения:</translation>
    </message>
    <message>
        <source>Enable GPS</source>
        <translation>Включить GPS</translation>
    </message>
    <message>
        <source>Enable guard mode</source>
        <translation>Включить режим охраны</translation>
    </message>
    <message>
        <source>Current input voltage (blank if calibration not need):</source>
        <translation>Текущее входное напряжение (пусто, если калибровка не нужна):</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>Н/Д</translation>
    </message>
    <message>
        <source>Autonomous</source>
        <translation>Автономный</translation>
    </message>
    <message>
        <source>Common</source>
        <translation>Обычный</translation>
    </message>
    <message>
        <source>Guard</source>
        <translation>Охрана</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Norq Smart-BQ0707</source>
        <translation>Норк Smart-BQ0707</translation>
    </message>
    <message>
        <source>Norq Smart-DX0707</source>
        <translation>Норк Smart-DX0707</translation>
    </message>
    <message>
        <source>Norq Smart-FY0707</source>
        <translation>Норк Smart-FY0707</translation>
    </message>
    <message>
        <source>Norq Smart-JZ0707</source>
        <translation>Норк Smart-JZ0707</translation>
    </message>
    <message>
        <source>Norq Smart-LW0707</source>
        <translation>Норк Smart-LW0707</translation>
    </message>
    <message>
        <source>Norq Smart-LW0708</source>
        <translation>Норк Smart-LW0708</translation>
    </message>
    <message>
        <source>Norq Smart-PT0707</source>
        <translation>Норк Smart-PT0707</translation>
    </message>
    <message>
        <source>Norq ZL-71</source>
        <translation>Норк ZL-71</translation>
    </message>
    <message>
        <source>Norq ZL-71 v2</source>
        <translation>Норк ZL-71 v2</translation>
    </message>
    <message>
        <source>Norq ZN-72</source>
        <translation>Норк ZN-72</translation>
    </message>
</context>
<context>
    <name>PT0707</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
    </message>
    <message>
        <source>Button state:</source>
        <translation>Состояние кнопки:</translation>
    </message>
    <message>
        <source>Battery level:</source>
        <translation>Уровень заряда батареи:</translation>
    </message>
    <message>
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Period of sending alarm messages, sec:</source>
        <translation>Период отправки тревожных сообщений, с:</translation>
    </message>
    <message>
        <source>External settings</source>
        <translation>Дополнительные настройки</translation>
    </message>
    <message>
        <source>Time to determine the long press on the button, sec:</source>
        <translation>Время определения долгого нажатия кнопки, с:</translation>
    </message>
    <message>
        <source>Disable alarm clearing</source>
        <translation>Запретить сброс тревоги</translation>
    </message>
    <message>
        <source>Notification mode:</source>
        <translation>Режим оповещения:</translation>
    </message>
    <message>
        <source>Collection period:</source>
        <translation>Период сбора данных:</translation>
    </message>
    <message>
        <source>Transmission period:</source>
        <translation>Период передачи данных:</translation>
    </message>
    <message>
        <source>Time zone:</source>
        <translation>Часовой пояс:</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Ожидание</translation>
    </message>
    <message>
        <source>Pressed, alarm generating</source>
        <translation>Нажата, формируется тревога</translation>
    </message>
    <message>
        <source>Alarm received by server</source>
        <translation>Тревога получена сервером</translation>
    </message>
    <message>
        <source>Alarm cancelled</source>
        <translation>Тревога отменена</translation>
    </message>
    <message>
        <source>Alarm accepted</source>
        <translation>Тревога принята</translation>
    </message>
    <message>
        <source>Simple</source>
        <translation>Простой</translation>
    </message>
    <message>
        <source>With confirmation</source>
        <translation>С подтверждением</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
</context>
<context>
    <name>ZL71</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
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
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Collection period:</source>
        <translation>Период сбора данных:</translation>
    </message>
    <message>
        <source>Transmission period:</source>
        <translation>Период передачи данных:</translation>
    </message>
    <message>
        <source>Time zone:</source>
        <translation>Часовой пояс:</translation>
    </message>
</context>
<context>
    <name>ZN72</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Common settings</source>
        <translation>Общие настройки</translation>
    </message>
    <message>
        <source>Enable sound</source>
        <translation>Включить звук</translation>
    </message>
    <message>
        <source>Show logo</source>
        <translation>Показывать логотип</translation>
    </message>
    <message>
        <source>Enable GNSS</source>
        <translation>Включить GNSS</translation>
    </message>
    <message>
        <source>Shutdown timeout, min:</source>
        <translation>Время до выключения, мин:</translation>
    </message>
    <message>
        <source>Menu language:</source>
        <translation>Язык меню:</translation>
    </message>
    <message>
        <source>Сommunication period (hh:mm:ss):</source>
        <translation>Период связи (чч:мм:сс):</translation>
    </message>
    <message>
        <source>HH:mm:ss</source>
        <translation>HH:mm:ss</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Английский</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Русский</translation>
    </message>
</context>
</TS>
