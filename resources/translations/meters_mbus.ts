<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>MBus</name>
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
        <source>Current LoRaWAN class:</source>
        <translation>Текущий класс LoRaWAN:</translation>
    </message>
    <message>
        <source>M-BUS settings</source>
        <translation>Настройки M-BUS</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Скорость:</translation>
    </message>
    <message>
        <source>Universal poll</source>
        <translation>Универсальный опрос</translation>
    </message>
    <message>
        <source>Warmup time, s:</source>
        <translation>Время прогрева, с:</translation>
    </message>
    <message>
        <source>Answer timeout:</source>
        <translation>Таймаут ответа:</translation>
    </message>
    <message>
        <source>M-BUS device type:</source>
        <translation>Тип устройства M-BUS:</translation>
    </message>
    <message>
        <source>M-BUS device address 1:</source>
        <translation>Адрес устройства M-BUS 1:</translation>
    </message>
    <message>
        <source>type:</source>
        <translation>тип:</translation>
    </message>
    <message>
        <source>M-BUS device address 2:</source>
        <translation>Адрес устройства M-BUS 2:</translation>
    </message>
    <message>
        <source>M-BUS device address 3:</source>
        <translation>Адрес устройства M-BUS 3:</translation>
    </message>
    <message>
        <source>M-BUS device address 4:</source>
        <translation>Адрес устройства M-BUS 4:</translation>
    </message>
    <message>
        <source>M-BUS device address 5:</source>
        <translation>Адрес устройства M-BUS 5:</translation>
    </message>
    <message>
        <source>M-BUS device address 6:</source>
        <translation>Адрес устройства M-BUS 6:</translation>
    </message>
    <message>
        <source>M-BUS device address 7:</source>
        <translation>Адрес устройства M-BUS 7:</translation>
    </message>
    <message>
        <source>M-BUS device address 8:</source>
        <translation>Адрес устройства M-BUS 8:</translation>
    </message>
    <message>
        <source>M-BUS device address 9:</source>
        <translation>Адрес устройства M-BUS 9:</translation>
    </message>
    <message>
        <source>M-BUS device address 10:</source>
        <translation>Адрес устройства M-BUS 10:</translation>
    </message>
    <message>
        <source>Collection schedule</source>
        <translation>Расписание сбора данных</translation>
    </message>
    <message>
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Transmission period:</source>
        <translation>Период передачи:</translation>
    </message>
    <message>
        <source>Collection period:</source>
        <translation>Период сбора:</translation>
    </message>
    <message>
        <source>Time zone:</source>
        <translation>Часовой пояс:</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Команды</translation>
    </message>
    <message>
        <source>Poll connected meters</source>
        <translation>Опросить подключённые счётчики</translation>
    </message>
    <message>
        <source>100ms</source>
        <translation>100 мс</translation>
    </message>
    <message>
        <source>500ms</source>
        <translation>500 мс</translation>
    </message>
    <message>
        <source>1000ms</source>
        <translation>1000 мс</translation>
    </message>
    <message>
        <source>3000ms</source>
        <translation>3000 мс</translation>
    </message>
    <message>
        <source>5000ms</source>
        <translation>5000 мс</translation>
    </message>
    <message>
        <source>6000ms</source>
        <translation>6000 мс</translation>
    </message>
    <message>
        <source>---------</source>
        <translation>---------</translation>
    </message>
    <message>
        <source>Heat meter Teplouchet-1</source>
        <translation>Теплосчётчик Теплоучёт-1</translation>
    </message>
    <message>
        <source>Heat meter Berill STE 21.20</source>
        <translation>Теплосчётчик Берилл СТЭ 21.20</translation>
    </message>
    <message>
        <source>Teplovodomer ELF-M</source>
        <translation>Тепловодомер ЭЛЬФ-М</translation>
    </message>
    <message>
        <source>Heat meter Multical 402 (403, 602, 603)</source>
        <translation>Теплосчётчик Multical 402 (403, 602, 603)</translation>
    </message>
    <message>
        <source>Heat meter Pulsar</source>
        <translation>Теплосчётчик Пульсар</translation>
    </message>
    <message>
        <source>Heat meter CALEC ST II</source>
        <translation>Теплосчётчик CALEC ST II</translation>
    </message>
    <message>
        <source>Heat meter CALEC ST II (v.2)</source>
        <translation>Теплосчётчик CALEC ST II (в.2)</translation>
    </message>
    <message>
        <source>Heat meter Sensonic II</source>
        <translation>Теплосчётчик Sensonic II</translation>
    </message>
    <message>
        <source>Heat meter Zenner Multidata WR3</source>
        <translation>Теплосчётчик Zenner Multidata WR3</translation>
    </message>
    <message>
        <source>Heat meter Pulse STK-15</source>
        <translation>Теплосчётчик Пульс СТК-15</translation>
    </message>
    <message>
        <source>Heat meter Hiterm PUTM-1</source>
        <translation>Теплосчётчик Хитерм ПУТМ-1</translation>
    </message>
    <message>
        <source>SVM F2 Calculator</source>
        <translation>Вычислитель СВМ Ф2</translation>
    </message>
    <message>
        <source>Electric meter Garo-Galvazzi</source>
        <translation>Электросчётчик Garo-Galvazzi</translation>
    </message>
    <message>
        <source>Heat meter Karat-Compact 2-223 (3.038)</source>
        <translation>Теплосчётчик Карат-Компакт 2-223 (3.038)</translation>
    </message>
    <message>
        <source>Teplouchet 1M</source>
        <translation>Теплоучёт 1М</translation>
    </message>
    <message>
        <source>STK MARS NEO</source>
        <translation>СТК МАРС НЕО</translation>
    </message>
    <message>
        <source>Heat meter Karat-Compact 2-223 (3.130)</source>
        <translation>Теплосчётчик Карат-Компакт 2-223 (3.130)</translation>
    </message>
    <message>
        <source>Heat meter Teplovodomer ELF-M</source>
        <translation>Теплосчётчик Тепловодомер ЭЛЬФ-М</translation>
    </message>
    <message>
        <source>Heat meter Landis Gyr</source>
        <translation>Теплосчётчик Landis Gyr</translation>
    </message>
    <message>
        <source>Heat meter Sharky 775</source>
        <translation>Теплосчётчик Sharky 775</translation>
    </message>
    <message>
        <source>hourly</source>
        <translation>ежечасно</translation>
    </message>
    <message>
        <source>daily</source>
        <translation>ежедневно</translation>
    </message>
    <message>
        <source>monthly</source>
        <translation>ежемесячно</translation>
    </message>
    <message>
        <source>weekly</source>
        <translation>еженедельно</translation>
    </message>
    <message>
        <source>mon.</source>
        <translation>пн.</translation>
    </message>
    <message>
        <source>tue.</source>
        <translation>вт.</translation>
    </message>
    <message>
        <source>wed.</source>
        <translation>ср.</translation>
    </message>
    <message>
        <source>thu.</source>
        <translation>чт.</translation>
    </message>
    <message>
        <source>fri.</source>
        <translation>пт.</translation>
    </message>
    <message>
        <source>sat.</source>
        <translation>сб.</translation>
    </message>
    <message>
        <source>sun.</source>
        <translation>вс.</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Тип:</translation>
    </message>
    <message>
        <source>last day of month</source>
        <translation>последний день месяца</translation>
    </message>
    <message>
        <source>Collection hour:</source>
        <translation>Час сбора:</translation>
    </message>
    <message>
        <source>Data collection will take place exactly at the specified hour GMT</source>
        <translation>Сбор данных произойдёт ровно в указанный час по GMT</translation>
    </message>
    <message>
        <source>Random communication time during the day</source>
        <translation>Случайное время связи в течение суток</translation>
    </message>
    <message>
        <source>Uncheck all</source>
        <translation>Снять все</translation>
    </message>
    <message>
        <source>Check all</source>
        <translation>Отметить все</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Команда</translation>
    </message>
    <message>
        <source>Polling period</source>
        <translation>Период опроса</translation>
    </message>
    <message>
        <source>Answer timeout, ms</source>
        <translation>Таймаут ответа, мс</translation>
    </message>
    <message>
        <source>Send answer</source>
        <translation>Отправлять ответ</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Norq WQ-1</source>
        <translation>Норк WQ-1</translation>
    </message>
    <message>
        <source>Norq WQ-2</source>
        <translation>Норк WQ-2</translation>
    </message>
</context>
</TS>
