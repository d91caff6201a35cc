<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>DownloadProgressDialog</name>
    <message>
        <source>Downloading file</source>
        <translation>Загрузка файла</translation>
    </message>
    <message>
        <source>Downloading firmware...</source>
        <translation>Загрузка прошивки...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Firmware download is completed!</source>
        <translation>Загрузка прошивки завершена!</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateDialog</name>
    <message>
        <source>Firmware update</source>
        <translation>Обновление прошивки</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;A &lt;span style=&quot; font-weight:700;&quot;&gt;new firmware version &lt;/span&gt;has been found for this device. Do you want to download it?&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Для этого устройства найдена &lt;span style=&quot; font-weight:700;&quot;&gt;новая версия прошивки&lt;/span&gt;. Загрузить её?&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Версия:</translation>
    </message>
    <message>
        <source>If you click OK, the process of updating firmware on device will begin, please do not disconnect device.</source>
        <translation>После нажатия OK начнётся обновление прошивки устройства, пожалуйста, не отключайте устройство.</translation>
    </message>
    <message>
        <source>Skip this version</source>
        <translation>Пропустить эту версию</translation>
    </message>
    <message>
        <source>v%1.%2</source>
        <translation>v%1.%2</translation>
    </message>
</context>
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
    <message>
        <source>The downloaded firmware was not sent: the device it was downloaded for is no longer connected. Connect that device and check for updates again.</source>
        <translation>Загруженная прошивка не отправлена: устройство, для которого она загружалась, больше не подключено. Подключите это устройство и снова проверьте обновления.</translation>
    </message>
    <message>
        <source>the server sends more than %1 bytes</source>
        <translation>сервер передаёт больше %1 байт</translation>
    </message>
    <message>
        <source>nothing arrived for %1 s</source>
        <translation>за %1 с не пришло никаких данных</translation>
    </message>
    <message>
        <source>the server answered with status %1</source>
        <translation>сервер ответил с кодом %1</translation>
    </message>
    <message>
        <source>the server sent an empty file</source>
        <translation>сервер прислал пустой файл</translation>
    </message>
    <message>
        <source>the server sent %1 of %2 bytes</source>
        <translation>сервер прислал %1 из %2 байт</translation>
    </message>
    <message>
        <source>no web address is set for it</source>
        <translation>его веб-адрес не задан</translation>
    </message>
    <message>
        <source>The firmware catalogue could not be loaded (%1), so the device&apos;s firmware could not be checked.</source>
        <translation>Не удалось загрузить каталог прошивок (%1), поэтому прошивку устройства проверить не удалось.</translation>
    </message>
    <message>
        <source>the catalogue gives no address for it</source>
        <translation>в каталоге для неё не указан адрес</translation>
    </message>
    <message>
        <source>the catalogue gives an address that is not a web address (%1)</source>
        <translation>в каталоге для неё указан адрес, не являющийся веб-адресом (%1)</translation>
    </message>
    <message>
        <source>The firmware could not be downloaded: %1. Nothing was sent to the device.</source>
        <translation>Не удалось загрузить прошивку: %1. На устройство ничего не отправлено.</translation>
    </message>
    <message>
        <source>the file does not match the checksum the catalogue gives for it</source>
        <translation>файл не совпадает с контрольной суммой, указанной в каталоге</translation>
    </message>
    <message>
        <source>The firmware catalogue names version %1.%2 for this device, but its line is damaged: the checksum field is not a SHA-256 (64 hexadecimal digits). The firmware cannot be checked, so it is not offered.</source>
        <translation>Каталог прошивок указывает для этого устройства версию %1.%2, но её строка повреждена: поле контрольной суммы не является SHA-256 (64 шестнадцатеричные цифры). Прошивку нельзя проверить, поэтому она не предлагается.</translation>
    </message>
</context>
</TS>
