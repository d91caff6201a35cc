<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Norq LoRaWAN configurator</source>
        <translation>Конфигуратор LoRaWAN Норк</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Norq LoRaWAN configurator&lt;/h2&gt;&lt;p&gt;Version: %1&lt;br&gt;Build date: %2&lt;/p&gt;&lt;h4&gt;Support&lt;/h4&gt;&lt;p&gt;+7 800 000-00-00&lt;br&gt;+7 000 000-00-00&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;mailto:support@norq-tessel.example&quot;&gt;support@norq-tessel.example&lt;/a&gt;&lt;br&gt;&lt;a href=&quot;https://forum.norq-tessel.example&quot;&gt;forum.norq-tessel.example&lt;/a&gt;&lt;/p&gt;&lt;h4&gt;Developer&lt;/h4&gt;&lt;p&gt;Norq Tessel&lt;br&gt;&lt;a href=&quot;https://norq-tessel.example&quot;&gt;norq-tessel.example&lt;/a&gt;&lt;br&gt;&lt;a href=&quot;https://iot.norq-tessel.example&quot;&gt;iot.norq-tessel.example&lt;/a&gt;&lt;/p&gt;&lt;h4&gt;Norq Tessel %3&lt;/h4&gt;</source>
        <translation>&lt;h2&gt;Конфигуратор LoRaWAN Норк&lt;/h2&gt;&lt;p&gt;Версия: %1&lt;br&gt;Дата сборки: %2&lt;/p&gt;&lt;h4&gt;Поддержка&lt;/h4&gt;&lt;p&gt;+7 800 000-00-00&lt;br&gt;+7 000 000-00-00&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;mailto:support@norq-tessel.example&quot;&gt;support@norq-tessel.example&lt;/a&gt;&lt;br&gt;&lt;a href=&quot;https://forum.norq-tessel.example&quot;&gt;forum.norq-tessel.example&lt;/a&gt;&lt;/p&gt;&lt;h4&gt;Разработчик&lt;/h4&gt;&lt;p&gt;Норк Тессел&lt;br&gt;&lt;a href=&quot;https://norq-tessel.example&quot;&gt;norq-tessel.example&lt;/a&gt;&lt;br&gt;&lt;a href=&quot;https://iot.norq-tessel.example&quot;&gt;iot.norq-tessel.example&lt;/a&gt;&lt;/p&gt;&lt;h4&gt;Норк Тессел %3&lt;/h4&gt;</translation>
    </message>
</context>
<context>
    <name>DeviceExchanger</name>
    <message>
        <source>Access denied</source>
        <translation>Доступ запрещен</translation>
    </message>
    <message>
        <source>Access granted</source>
        <translation>Доступ разрешен</translation>
    </message>
    <message>
        <source>Can&apos;t load keys, device isn&apos;t connected</source>
        <translation>Невозможно загрузить ключи, устройство не подключено</translation>
    </message>
    <message>
        <source>Can&apos;t load settings, device isn&apos;t connected</source>
        <translation>Невозможно загрузить настройки, устройство не подключено</translation>
    </message>
    <message>
        <source>Can&apos;t save settings, device isn&apos;t connected</source>
        <translation>Невозможно сохранить настройки, устройство не подключено</translation>
    </message>
    <message>
        <source>Can&apos;t save settings, region settings is empty</source>
        <translation>Невозможно сохранить настройки, частотный план пуст</translation>
    </message>
    <message>
        <source>Connection error</source>
        <translation>Ошибка подключения</translation>
    </message>
    <message>
        <source>Connection with device is lost</source>
        <translation>Потеряно соединение с устройством</translation>
    </message>
    <message>
        <source>Device is found, but it&apos;s busy</source>
        <translation>Устойство занято</translation>
    </message>
    <message>
        <source>Device reconnected</source>
        <translation>Устройство переподключено</translation>
    </message>
    <message>
        <source>Device settings applied</source>
        <translation>Настройки применены</translation>
    </message>
    <message>
        <source>Device settings received</source>
        <translation>Настройки получены</translation>
    </message>
    <message>
        <source>Error save settings</source>
        <translation>Произошла ошибка при сохранении настроек</translation>
    </message>
    <message>
        <source>Exceed number of attempts</source>
        <translation>Превышено количество попыток входа, устройство заблокировано</translation>
    </message>
    <message>
        <source>Prepare to update device...</source>
        <translation>Подготовка к обновлению устройства...</translation>
    </message>
    <message>
        <source>Wait for device reconnection...</source>
        <translation>Переподключение устройства...</translation>
    </message>
    <message>
        <source>Wrong password</source>
        <translation>Неверный пароль</translation>
    </message>
    <message>
        <source>Can&apos;t write parameter, device isn&apos;t connected</source>
        <translation>Невозможно записать параметр, устройство не подключено</translation>
    </message>
    <message>
        <source>Can&apos;t send command, device isn&apos;t connected</source>
        <translation>Невозможно отправить команду, устройство не подключено</translation>
    </message>
    <message>
        <source>Can&apos;t send password, device isn&apos;t connected</source>
        <translation>Невозможно отправить пароль, устройство не подключено</translation>
    </message>
    <message>
        <source>Can&apos;t update firmware, flash memory corruption. Device disconnected</source>
        <translation>Невозможно обновить прошивку, ошибка памяти устройства. Устройство отключено</translation>
    </message>
    <message>
        <source>Frimware uploading done, device disconnected</source>
        <translation>Прошивка передана, устройство отключено</translation>
    </message>
    <message>
        <source>Frimware uploading failed, device disconnected</source>
        <translation>Ошибка передачи прошивки, устройство отключено</translation>
    </message>
    <message>
        <source>Send chunk %1 of %2</source>
        <translation>Отправлена %1 часть из %2</translation>
    </message>
    <message>
        <source>Sending already in progress, please wait!</source>
        <translation>Отправка файла уже идет, пожалуйста подождите!</translation>
    </message>
    <message>
        <source>Sending file error: </source>
        <translation>Ошибка при отправке файла: </translation>
    </message>
    <message>
        <source>Uploading firmware...</source>
        <translation>Передача прошивки...</translation>
    </message>
    <message>
        <source>Can&apos;t write parameter, firmware update is pending</source>
        <translation>Невозможно записать параметр, ожидается обновление прошивки</translation>
    </message>
    <message>
        <source>Can&apos;t update firmware, firmware image is empty</source>
        <translation>Невозможно обновить прошивку, файл прошивки пуст</translation>
    </message>
    <message>
        <source>Can&apos;t send file, firmware update is pending</source>
        <translation>Невозможно отправить файл, ожидается обновление прошивки</translation>
    </message>
    <message>
        <source>Can&apos;t send file, device isn&apos;t connected</source>
        <translation>Невозможно отправить файл, устройство не подключено</translation>
    </message>
    <message>
        <source>Device refused the firmware update</source>
        <translation>Устройство отказалось от обновления прошивки</translation>
    </message>
    <message>
        <source>Device settings received, but 1 setting could not be read: %1. Apply settings would write the value shown for it.</source>
        <translation>Настройки получены, но одну настройку прочитать не удалось: %1. «Применить настройки» запишет для неё показанное значение.</translation>
    </message>
    <message>
        <source>Device settings received, but %1 settings could not be read: %2. Apply settings would write the values shown for them.</source>
        <translation>Настройки получены, но часть настроек прочитать не удалось (%1): %2. «Применить настройки» запишет для них показанные значения.</translation>
    </message>
    <message>
        <source>The device on %1 did not report its type, so it could not be identified. The port was closed; press Connect to try again.</source>
        <translation>Устройство на %1 не сообщило свой тип, поэтому его не удалось определить. Порт закрыт; нажмите «Подключить», чтобы попробовать снова.</translation>
    </message>
    <message>
        <source>The file is too large to be sent in chunks: %1 bytes, at most %2 (%3 chunks of %4 bytes). Nothing was sent to the device.</source>
        <translation>Файл слишком велик для передачи частями: %1 байт, допустимо не более %2 (%3 частей по %4 байт). На устройство ничего не отправлено.</translation>
    </message>
    <message>
        <source>The device asks for chunks of %1 bytes, which cannot carry this file of %2 bytes: a transfer holds at most %3 chunks of 1 to %4 bytes. The transfer was closed before any of the file was sent.</source>
        <translation>Устройство запрашивает части по %1 байт, которыми нельзя передать этот файл размером %2 байт: передача вмещает не более %3 частей размером от 1 до %4 байт. Передача закрыта до отправки какой-либо части файла.</translation>
    </message>
    <message>
        <source>The device asks for chunks of 1 byte, which cannot carry this file of %2 bytes: a transfer holds at most %3 chunks of 1 to %4 bytes. The transfer was closed before any of the file was sent.</source>
        <translation>Устройство запрашивает части по 1 байту, которыми нельзя передать этот файл размером %2 байт: передача вмещает не более %3 частей размером от 1 до %4 байт. Передача закрыта до отправки какой-либо части файла.</translation>
    </message>
    <message>
        <source>Connection with device is lost. The firmware was not completely written, and the device may wait in its bootloader. Connect the device again to retry the update.</source>
        <translation>Потеряно соединение с устройством. Прошивка записана не полностью, устройство может ожидать в загрузчике. Подключите устройство снова, чтобы повторить обновление.</translation>
    </message>
    <message>
        <source>The device did not announce its bootloader within %1 s. No firmware was written, and the port was closed. Connect the device again to retry the update.</source>
        <translation>Устройство не сообщило о запуске загрузчика за %1 с. Прошивка не записана, порт закрыт. Подключите устройство снова, чтобы повторить обновление.</translation>
    </message>
    <message>
        <source>Firmware update abandoned: the device was disconnected before the update ended.</source>
        <translation>Обновление прошивки прервано: устройство отключено до завершения обновления.</translation>
    </message>
    <message>
        <source>Connection with device is lost before the update began: no firmware was written, and the image is kept. Connect the device again to retry the update.</source>
        <translation>Связь с устройством потеряна до начала обновления: прошивка не записана, образ сохранён. Подключите устройство снова, чтобы повторить обновление.</translation>
    </message>
    <message>
        <source>A firmware update is under way. Wait until it has ended before you start another one.</source>
        <translation>Идёт обновление прошивки. Дождитесь его окончания, прежде чем начинать другое.</translation>
    </message>
    <message>
        <source>The bootloader ended the update at %1 of the image&apos;s %2 bytes: the firmware was not completely written. Device disconnected; the image is kept, connect the device again to retry the update.</source>
        <translation>Загрузчик завершил обновление на %1 из %2 байт образа: прошивка записана не полностью. Устройство отключено; образ сохранён, подключите устройство снова, чтобы повторить обновление.</translation>
    </message>
    <message>
        <source>Connection error: the port could not be opened again after the device restarted into its bootloader. No firmware was written. Connect the device again to retry the update.</source>
        <translation>Ошибка подключения: после перезапуска устройства в загрузчик порт не удалось открыть снова. Прошивка не записана. Подключите устройство снова, чтобы повторить обновление.</translation>
    </message>
    <message>
        <source>The bootloader reported %1 bytes written, more than the image&apos;s %2 bytes: the device may hold something other than this firmware. Device disconnected; the image is kept, connect the device again to retry the update.</source>
        <translation>Загрузчик сообщил о записи %1 байт, больше, чем %2 байт образа: в устройстве может оказаться не эта прошивка. Устройство отключено; образ сохранён, подключите устройство снова, чтобы повторить обновление.</translation>
    </message>
    <message>
        <source>The device on %1 waits in its bootloader for a firmware image, so it could not be identified. The port was closed, and nothing more was written to the device. To give it an image, press Update firmware, answer Yes to uploading after connection, choose the firmware file made for this device, and press Connect.</source>
        <translation>Устройство на %1 ждёт в загрузчике образ прошивки, поэтому его не удалось определить. Порт закрыт, и больше ничего в устройство не записано. Чтобы передать ему образ, нажмите «Обновить прошивку», ответьте «Да» на вопрос о загрузке после подключения, выберите файл прошивки для этого устройства и нажмите «Подключить».</translation>
    </message>
    <message>
        <source>The device answered the firmware update command with a frame of an unknown kind (%1) and gave no result, so the update did not start: no firmware was written, and the image is kept. Should the device restart into its bootloader, you are asked before the image is written.</source>
        <translation>Устройство ответило на команду обновления прошивки кадром неизвестного типа (%1) и не сообщило результат, поэтому обновление не началось: прошивка не записана, образ сохранён. Если устройство перезапустится в загрузчик, перед записью образа вас спросят.</translation>
    </message>
    <message>
        <source>The device did not answer the firmware update command within %1 s, so the update did not start: no firmware was written, and the image is kept. Should the device restart into its bootloader, you are asked before the image is written.</source>
        <translation>Устройство не ответило на команду обновления прошивки за %1 с, поэтому обновление не началось: прошивка не записана, образ сохранён. Если устройство перезапустится в загрузчик, перед записью образа вас спросят.</translation>
    </message>
    <message>
        <source>The device did not confirm %1: it answered with a frame of an unknown kind (%2) and gave no result.</source>
        <translation>Устройство не подтвердило %1: оно ответило кадром неизвестного типа (%2) и не сообщило результат.</translation>
    </message>
    <message>
        <source>Device settings were not applied: the device answered with a frame of an unknown kind (%1) and gave no result.</source>
        <translation>Настройки не применены: устройство ответило кадром неизвестного типа (%1) и не сообщило результат.</translation>
    </message>
    <message>
        <source>The password was not checked: the device answered with a frame of an unknown kind (%1) and gave no result.</source>
        <translation>Пароль не проверен: устройство ответило кадром неизвестного типа (%1) и не сообщило результат.</translation>
    </message>
    <message>
        <source>%1 was not written: the device answered with a frame of an unknown kind (%2) and gave no result.</source>
        <translation>Параметр %1 не записан: устройство ответило кадром неизвестного типа (%2) и не сообщило результат.</translation>
    </message>
    <message>
        <source>Sending file error: the device was disconnected before the transfer ended.</source>
        <translation>Ошибка при отправке файла: устройство отключено до окончания передачи.</translation>
    </message>
    <message>
        <source>Sending file error: the device answered %1 times in a row without taking the transfer on, so the transfer was stopped.</source>
        <translation>Ошибка при отправке файла: устройство %1 раза подряд ответило, не продвинув передачу, поэтому передача остановлена.</translation>
    </message>
    <message>
        <source>The device&apos;s answer to the firmware update command arrived damaged, so the update did not start: no firmware was written, and the image is kept. Should the device restart into its bootloader, you are asked before the image is written.</source>
        <translation>Ответ устройства на команду обновления прошивки пришёл повреждённым, поэтому обновление не началось: прошивка не записана, образ сохранён. Если устройство перезапустится в загрузчик, перед записью образа вас спросят.</translation>
    </message>
    <message>
        <source>The device did not confirm %1: its answer arrived damaged. The command was not sent again, since the device may have carried it out.</source>
        <translation>Устройство не подтвердило %1: его ответ пришёл повреждённым. Команда не отправлена повторно, так как устройство могло её уже выполнить.</translation>
    </message>
    <message>
        <source>Device settings were not confirmed: the device&apos;s answer arrived damaged. They were not sent again; Get settings shows what the device holds.</source>
        <translation>Запись настроек не подтверждена: ответ устройства пришёл повреждённым. Настройки не отправлены повторно; прочитайте настройки, чтобы увидеть, что хранит устройство.</translation>
    </message>
    <message>
        <source>The password was not confirmed: the device&apos;s answer arrived damaged. It was not sent again, since a second copy would count as another attempt.</source>
        <translation>Пароль не подтверждён: ответ устройства пришёл повреждённым. Пароль не отправлен повторно, так как повтор засчитался бы как ещё одна попытка.</translation>
    </message>
    <message>
        <source>%1 was not confirmed: the device&apos;s answer arrived damaged. It was not sent again.</source>
        <translation>Запись параметра %1 не подтверждена: ответ устройства пришёл повреждённым. Параметр не отправлен повторно.</translation>
    </message>
    <message>
        <source>The bootloader kept reporting %1 of the image&apos;s %2 bytes without taking more of it, so the update was stopped: the firmware was not completely written. Device disconnected; the image is kept, connect the device again to retry the update.</source>
        <translation>Загрузчик раз за разом сообщал о %1 из %2 байт образа, не принимая дальше, поэтому обновление остановлено: прошивка записана не полностью. Устройство отключено; образ сохранён, подключите устройство снова, чтобы повторить обновление.</translation>
    </message>
    <message>
        <source>The bootloader kept reporting an image of %1 bytes, but the image has %2 bytes, so the update was stopped: the firmware was not completely written. Device disconnected; the image is kept, connect the device again to retry the update.</source>
        <translation>Загрузчик раз за разом сообщал об образе размером %1 байт, а образ занимает %2 байт, поэтому обновление остановлено: прошивка записана не полностью. Устройство отключено; образ сохранён, подключите устройство снова, чтобы повторить обновление.</translation>
    </message>
    <message>
        <source>The bootloader kept announcing itself during the upload, so the update was stopped after the image had been started %1 times: the firmware was not completely written. Device disconnected; the image is kept, connect the device again to retry the update.</source>
        <translation>Загрузчик во время загрузки снова и снова объявлял о своей готовности, поэтому обновление остановлено после %1 попыток передать образ: прошивка записана не полностью. Устройство отключено; образ сохранён, подключите устройство снова, чтобы повторить обновление.</translation>
    </message>
    <message>
        <source>The device answered the firmware update command with a frame of another kind (%1), which is no command result, so the update did not start: no firmware was written, and the image is kept. Should the device restart into its bootloader, you are asked before the image is written.</source>
        <translation>Устройство ответило на команду обновления прошивки кадром другого типа (%1), который не является результатом команды, поэтому обновление не началось: прошивка не записана, образ сохранён. Если устройство перезапустится в загрузчик, перед записью образа вас спросят.</translation>
    </message>
    <message>
        <source>The device did not confirm %1: it answered with a frame of another kind (%2), which is no command result. The command was not sent again, since the device may have carried it out.</source>
        <translation>Устройство не подтвердило %1: оно ответило кадром другого типа (%2), который не является результатом команды. Команда не отправлена повторно, так как устройство могло её уже выполнить.</translation>
    </message>
    <message>
        <source>Device settings were not confirmed: the device answered with a frame of another kind (%1), which is no result of writing them. They were not sent again; Get settings shows what the device holds.</source>
        <translation>Запись настроек не подтверждена: устройство ответило кадром другого типа (%1), который не является результатом записи настроек. Настройки не отправлены повторно; прочитайте настройки, чтобы увидеть, что хранит устройство.</translation>
    </message>
    <message>
        <source>The password was not confirmed: the device answered with a frame of another kind (%1), which is no password result. It was not sent again, since a second copy would count as another attempt.</source>
        <translation>Пароль не подтверждён: устройство ответило кадром другого типа (%1), который не является результатом проверки пароля. Пароль не отправлен повторно, так как повтор засчитался бы как ещё одна попытка.</translation>
    </message>
    <message>
        <source>%1 was not confirmed: the device answered with a frame of another kind (%2), which is no write acknowledgement. It was not sent again.</source>
        <translation>Запись параметра %1 не подтверждена: устройство ответило кадром другого типа (%2), который не является подтверждением записи. Параметр не отправлен повторно.</translation>
    </message>
    <message>
        <source>The device announced its restart into the bootloader %1 times, but the bootloader never announced itself, so the update was stopped: the firmware was not completely written. Device disconnected; the image is kept, connect the device again to retry the update.</source>
        <translation>Устройство %1 раза сообщило о перезапуске в загрузчик, но загрузчик так и не сообщил о своей готовности, поэтому обновление остановлено: прошивка записана не полностью. Устройство отключено; образ сохранён, подключите устройство снова, чтобы повторить обновление.</translation>
    </message>
    <message>
        <source>The bootloader&apos;s count rose by only %1 bytes in %2 s, to %3 of the image&apos;s %4 bytes, so the update was stopped: the firmware was not completely written. Device disconnected; the image is kept, connect the device again to retry the update.</source>
        <translation>Счётчик загрузчика вырос лишь на %1 байт за %2 с, до %3 из %4 байт образа, поэтому обновление остановлено: прошивка записана не полностью. Устройство отключено; образ сохранён, подключите устройство снова, чтобы повторить обновление.</translation>
    </message>
    <message>
        <source>The device did not confirm %1: it gave no answer.</source>
        <translation>Устройство не подтвердило %1: оно не ответило.</translation>
    </message>
    <message>
        <source>The device did not confirm %1: it announced its restart instead of answering. The command may have been carried out.</source>
        <translation>Устройство не подтвердило %1: вместо ответа оно сообщило о своём перезапуске. Команда могла быть выполнена.</translation>
    </message>
    <message>
        <source>Device settings were not confirmed: the device gave no answer. Once it is connected again, Get settings shows what it holds.</source>
        <translation>Запись настроек не подтверждена: устройство не ответило. Когда оно будет снова подключено, прочитайте настройки, чтобы увидеть, что оно хранит.</translation>
    </message>
    <message>
        <source>Device settings were not confirmed: the device announced its restart instead of answering. They may have been written; Get settings shows what the device holds.</source>
        <translation>Запись настроек не подтверждена: вместо ответа устройство сообщило о своём перезапуске. Настройки могли быть записаны; прочитайте настройки, чтобы увидеть, что хранит устройство.</translation>
    </message>
    <message>
        <source>The password was not confirmed: the device gave no answer.</source>
        <translation>Пароль не подтверждён: устройство не ответило.</translation>
    </message>
    <message>
        <source>The password was not confirmed: the device announced its restart instead of answering. It may have been checked.</source>
        <translation>Пароль не подтверждён: вместо ответа устройство сообщило о своём перезапуске. Пароль мог быть проверен.</translation>
    </message>
    <message>
        <source>%1 was not confirmed: the device gave no answer.</source>
        <translation>Запись параметра %1 не подтверждена: устройство не ответило.</translation>
    </message>
    <message>
        <source>%1 was not confirmed: the device announced its restart instead of answering. It may have been written.</source>
        <translation>Запись параметра %1 не подтверждена: вместо ответа устройство сообщило о своём перезапуске. Параметр мог быть записан.</translation>
    </message>
    <message>
        <source>Sending file error: the device announced its restart before the transfer ended. It is being connected again.</source>
        <translation>Ошибка при отправке файла: устройство сообщило о своём перезапуске до окончания передачи. Устройство подключается снова.</translation>
    </message>
    <message>
        <source>Get settings did not complete, so nothing it read was taken: the settings shown, Export settings and Apply settings hold what they held before it.</source>
        <translation>Считывание настроек не завершено, поэтому ничего из прочитанного не принято: показанные настройки, «Экспорт настроек» и «Применить настройки» содержат то же, что и до начала считывания.</translation>
    </message>
    <message>
        <source>Connection with device is lost before Get settings completed, so nothing it read was taken: the settings shown, Export settings and Apply settings hold what they held before it.</source>
        <translation>Соединение с устройством потеряно до завершения считывания настроек, поэтому ничего из прочитанного не принято: показанные настройки, «Экспорт настроек» и «Применить настройки» содержат то же, что и до начала считывания.</translation>
    </message>
    <message>
        <source>the queue was cleared</source>
        <translation>очередь была очищена</translation>
    </message>
    <message>
        <source>the device announced its restart</source>
        <translation>устройство сообщило о перезапуске</translation>
    </message>
    <message>
        <source>the device was disconnected</source>
        <translation>устройство было отключено</translation>
    </message>
    <message>
        <source>the connection with the device was lost</source>
        <translation>связь с устройством была потеряна</translation>
    </message>
    <message>
        <source>the connection was started afresh</source>
        <translation>подключение было начато заново</translation>
    </message>
    <message>
        <source>a firmware update was started</source>
        <translation>было начато обновление прошивки</translation>
    </message>
    <message>
        <source>the firmware update ended the connection</source>
        <translation>обновление прошивки завершило подключение</translation>
    </message>
    <message>
        <source>the device&apos;s bootloader took the line</source>
        <translation>линию занял загрузчик устройства</translation>
    </message>
    <message>
        <source>a file transfer was started</source>
        <translation>была начата передача файла</translation>
    </message>
    <message>
        <source>the file transfer ahead of it failed</source>
        <translation>передача файла, стоявшая впереди, не удалась</translation>
    </message>
    <message>
        <source>command %1 cleared the queue</source>
        <translation>команда %1 очистила очередь</translation>
    </message>
    <message>
        <source>The device did not confirm %1: %2 before its answer came. The command may have been carried out.</source>
        <translation>Устройство не подтвердило %1: %2 до того, как пришёл ответ. Команда могла быть выполнена.</translation>
    </message>
    <message>
        <source>Device settings were not confirmed: %1 before its answer came, so they may not have been written. Once the device is connected, Get settings shows what it holds.</source>
        <translation>Запись настроек не подтверждена: %1 до того, как пришёл ответ, поэтому они могли быть не записаны. Когда устройство будет подключено, прочитайте настройки, чтобы увидеть, что оно хранит.</translation>
    </message>
    <message>
        <source>The password was not confirmed: %1 before its answer came.</source>
        <translation>Пароль не подтверждён: %1 до того, как пришёл ответ.</translation>
    </message>
    <message>
        <source>%1 was not confirmed: %2 before its answer came. It may not have been written.</source>
        <translation>Запись параметра %1 не подтверждена: %2 до того, как пришёл ответ. Параметр мог быть не записан.</translation>
    </message>
    <message>
        <source>Command %1 was not sent: %2 before it went out.</source>
        <translation>Команда %1 не отправлена: %2 до её отправки.</translation>
    </message>
    <message>
        <source>Device settings were not sent: %1 before they went out, so the device holds what it held before.</source>
        <translation>Настройки не отправлены: %1 до их отправки, поэтому устройство хранит то же, что и раньше.</translation>
    </message>
    <message>
        <source>%1 could not be read from the device; the value shown is not the device&apos;s own.</source>
        <translation>Не удалось прочитать из устройства: %1. Показанное значение — не то, что хранит устройство.</translation>
    </message>
    <message>
        <source>%1 could not be read from the device; the values shown are not the device&apos;s own.</source>
        <translation>Не удалось прочитать из устройства: %1. Показанные значения — не те, что хранит устройство.</translation>
    </message>
    <message>
        <source>%1 could not be read from the device; the value shown is not the device&apos;s own. Apply settings, which was waiting for it, was not sent, so nothing was written. Apply settings again asks about it first.</source>
        <translation>Не удалось прочитать из устройства: %1. Показанное значение — не то, что хранит устройство. «Применить настройки», которое ждало это значение, не отправлено, поэтому ничего не записано. Повторное «Применить настройки» сначала спросит о нём.</translation>
    </message>
    <message>
        <source>%1 could not be read from the device; the values shown are not the device&apos;s own. Apply settings, which was waiting for them, was not sent, so nothing was written. Apply settings again asks about them first.</source>
        <translation>Не удалось прочитать из устройства: %1. Показанные значения — не те, что хранит устройство. «Применить настройки», которое ждало эти значения, не отправлено, поэтому ничего не записано. Повторное «Применить настройки» сначала спросит о них.</translation>
    </message>
    <message>
        <source>The password was not sent: %1 before it went out.</source>
        <translation>Пароль не отправлен: %1 до его отправки.</translation>
    </message>
    <message>
        <source>%1 was not written: %2 before it went out.</source>
        <translation>Параметр %1 не записан: %2 до его отправки.</translation>
    </message>
    <message>
        <source>command %1</source>
        <translation>команду %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; (command %2)</source>
        <translation>«%1» (команда %2)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; (command %2) was not sent: %3 before it went out.</source>
        <translation>«%1» (команда %2) не отправлена: %3 до её отправки.</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdWindow</name>
    <message>
        <source>Firmware update</source>
        <translation>Обновление прошивки</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Drop image</source>
        <translation>Отказаться от прошивки</translation>
    </message>
    <message>
        <source>Firmware image kept: %1, chosen for %2. It is written into a device only after you confirm it, when the device is connected.</source>
        <translation>Ожидает прошивка: %1, выбранная для %2. Она будет записана в устройство только после вашего подтверждения, когда устройство будет подключено.</translation>
    </message>
</context>
<context>
    <name>KeysSettingsWindow</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>OTAA</source>
        <translation>OTAA</translation>
    </message>
    <message>
        <source>AppEUI</source>
        <translation>AppEUI</translation>
    </message>
    <message>
        <source>AppKey</source>
        <translation>AppKey</translation>
    </message>
    <message>
        <source>ABP</source>
        <translation>ABP</translation>
    </message>
    <message>
        <source>AppSKey</source>
        <translation>AppSKey</translation>
    </message>
    <message>
        <source>NwkSKey</source>
        <translation>NwkSKey</translation>
    </message>
    <message>
        <source>DevAddr</source>
        <translation>DevAddr</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>LoRaWAN keys settings</source>
        <translation>Ключи LoRaWAN</translation>
    </message>
    <message>
        <source>Error in AppEUI lenght</source>
        <translation>Неверная длина AppEUI</translation>
    </message>
    <message>
        <source>Error in AppKey lenght</source>
        <translation>Неверная длина AppKey</translation>
    </message>
    <message>
        <source>Error in AppSKey lenght</source>
        <translation>Неверная длина AppSKey</translation>
    </message>
    <message>
        <source>Error in NwkSKey lenght</source>
        <translation>Неверная длина NwkSKey</translation>
    </message>
    <message>
        <source>Error in DevAddr</source>
        <translation>Ошибка в DevAddr</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
</context>
<context>
    <name>LocalFiles</name>
    <message>
        <source>This is not a regular file but a folder, a named pipe, a device or the like.</source>
        <translation>Это не обычный файл, а папка, именованный канал, устройство или что-то подобное.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Norq LoRaWAN configurator</source>
        <translation>Конфигуратор LoRaWAN Норк</translation>
    </message>
    <message>
        <source>Device model</source>
        <translation>Модель устройства</translation>
    </message>
    <message>
        <source>  Connect</source>
        <translation>  Подключить</translation>
    </message>
    <message>
        <source>Отсканируйте QR код
устройства через РМ
чтобы запустить тесты</source>
        <translation>Отсканируйте QR код
устройства через РМ
чтобы запустить тесты</translation>
    </message>
    <message>
        <source>  Disconnect</source>
        <translation>  Отключить</translation>
    </message>
    <message>
        <source>FSK</source>
        <translation>FSK</translation>
    </message>
    <message>
        <source>RSSI:</source>
        <translation>RSSI:</translation>
    </message>
    <message>
        <source>dBm</source>
        <translation>дБм</translation>
    </message>
    <message>
        <source>In:</source>
        <translation>Вход:</translation>
    </message>
    <message>
        <source>b/s</source>
        <translation>б/с</translation>
    </message>
    <message>
        <source>Out:</source>
        <translation>Выход:</translation>
    </message>
    <message>
        <source>Send file</source>
        <translation>Отправить файл</translation>
    </message>
    <message>
        <source>  Export settings</source>
        <translation>  Экспорт настроек</translation>
    </message>
    <message>
        <source>  Import settings</source>
        <translation>  Импорт настроек</translation>
    </message>
    <message>
        <source>Current configuration</source>
        <translation>Текущая конфигурация</translation>
    </message>
    <message>
        <source>Automatic 
load settings</source>
        <translation>Автоматическая
загрузка настроек</translation>
    </message>
    <message>
        <source>Reset to default</source>
        <translation>Сбросить по умолчанию</translation>
    </message>
    <message>
        <source>  Get settings</source>
        <translation>  Считать настройки</translation>
    </message>
    <message>
        <source> Apply settings</source>
        <translation> Применить настройки</translation>
    </message>
    <message>
        <source>Device info</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>ABP info</source>
        <translation>Параметры ABP</translation>
    </message>
    <message>
        <source>Device address:</source>
        <translation>Адрес устройства:</translation>
    </message>
    <message>
        <source>Application session key:</source>
        <translation>Сеансовый ключ приложения:</translation>
    </message>
    <message>
        <source>Network session key:</source>
        <translation>Сеансовый ключ сети:</translation>
    </message>
    <message>
        <source>OTAA info</source>
        <translation>Параметры OTAA</translation>
    </message>
    <message>
        <source>Device EUI:</source>
        <translation>EUI устройства:</translation>
    </message>
    <message>
        <source>Application EUI:</source>
        <translation>EUI приложения:</translation>
    </message>
    <message>
        <source>Application key:</source>
        <translation>Ключ приложения:</translation>
    </message>
    <message>
        <source>Key management</source>
        <translation>Управление ключами</translation>
    </message>
    <message>
        <source>Edit device keys</source>
        <translation>Изменить ключи</translation>
    </message>
    <message>
        <source>Reset keys to default</source>
        <translation>Сбросить ключи</translation>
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
        <source>Protocol version:</source>
        <translation>Версия протокола:</translation>
    </message>
    <message>
        <source>Serial number:</source>
        <translation>Серийный номер:</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Inspection date:</source>
        <translation>Дата поверки:</translation>
    </message>
    <message>
        <source>Production date:</source>
        <translation>Дата производства:</translation>
    </message>
    <message>
        <source>FSK key:</source>
        <translation>Ключ FSK:</translation>
    </message>
    <message>
        <source>  Update firmware</source>
        <translation>  Обновить прошивку</translation>
    </message>
    <message>
        <source>  Check for updates</source>
        <translation>  Проверить обновления</translation>
    </message>
    <message>
        <source>Check Norq Tessel file server for new available firmwares for this device</source>
        <translation>Проверить на файловом сервере Норк Тессел новые прошивки для этого устройства</translation>
    </message>
    <message>
        <source>Network info</source>
        <translation>Сеть</translation>
    </message>
    <message>
        <source>Join status:</source>
        <translation>Статус подключения:</translation>
    </message>
    <message>
        <source>Warranty packet counter:</source>
        <translation>Гарантийный счётчик пакетов:</translation>
    </message>
    <message>
        <source>  Join network</source>
        <translation>  Подключиться к сети</translation>
    </message>
    <message>
        <source>Link check</source>
        <translation>Проверка связи</translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation>Качество:</translation>
    </message>
    <message>
        <source>Gateways count:</source>
        <translation>Число шлюзов:</translation>
    </message>
    <message>
        <source>  Link check</source>
        <translation>  Проверка связи</translation>
    </message>
    <message>
        <source>Device output</source>
        <translation>Вывод устройства</translation>
    </message>
    <message>
        <source>LoRaWAN settings</source>
        <translation>Настройки LoRaWAN</translation>
    </message>
    <message>
        <source>Region:</source>
        <translation>Регион:</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Activation type:</source>
        <translation>Тип активации:</translation>
    </message>
    <message>
        <source>Confirmed uplinks:</source>
        <translation>Подтверждение пакетов:</translation>
    </message>
    <message>
        <source>ADR:</source>
        <translation>ADR:</translation>
    </message>
    <message>
        <source>RX1 offset:</source>
        <translation>Задержка RX1:</translation>
    </message>
    <message>
        <source>Join accept delay 1:</source>
        <translation>Задержка Join Accept 1:</translation>
    </message>
    <message>
        <source>Uplink number of transmission:</source>
        <translation>Число повторов передачи:</translation>
    </message>
    <message>
        <source>TX power:</source>
        <translation>Мощность передачи:</translation>
    </message>
    <message>
        <source>TX datarate:</source>
        <translation>Скорость передачи:</translation>
    </message>
    <message>
        <source>RU868</source>
        <translation>RU868</translation>
    </message>
    <message>
        <source>EU868</source>
        <translation>EU868</translation>
    </message>
    <message>
        <source>AS923</source>
        <translation>AS923</translation>
    </message>
    <message>
        <source>AU915 CH 0-7</source>
        <translation>AU915 КН 0-7</translation>
    </message>
    <message>
        <source>AU915 CH 8-15</source>
        <translation>AU915 КН 8-15</translation>
    </message>
    <message>
        <source>IN865</source>
        <translation>IN865</translation>
    </message>
    <message>
        <source>KR920</source>
        <translation>KR920</translation>
    </message>
    <message>
        <source>US915</source>
        <translation>US915</translation>
    </message>
    <message>
        <source>US915-Hybrid</source>
        <translation>US915-Гибрид</translation>
    </message>
    <message>
        <source>KZ865</source>
        <translation>KZ865</translation>
    </message>
    <message>
        <source>UZ923</source>
        <translation>UZ923</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Пользовательский</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Import settings</source>
        <translation>Импорт настроек</translation>
    </message>
    <message>
        <source>Export settings</source>
        <translation>Экспорт настроек</translation>
    </message>
    <message>
        <source>Get settings</source>
        <translation>Считать настройки</translation>
    </message>
    <message>
        <source>Apply settings</source>
        <translation>Применить настройки</translation>
    </message>
    <message>
        <source>File server</source>
        <translation>Файловый сервер</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>Simple</source>
        <translation>Простой</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Расширенный</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Русский</translation>
    </message>
    <message>
        <source>Clear logs</source>
        <translation>Очистить журнал</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>:/DarkTheme/icons/Norq_logo_en_W.png</source>
        <translation>:/DarkTheme/icons/Norq_logo_ru_W.png</translation>
    </message>
    <message>
        <source>:/icons/Norq_logo_en.png</source>
        <translation>:/icons/Norq_logo_ru.png</translation>
    </message>
    <message>
        <source>OTAA</source>
        <translation>OTAA</translation>
    </message>
    <message>
        <source>ABP</source>
        <translation>ABP</translation>
    </message>
    <message>
        <source>Confirmed</source>
        <translation>С подтверждением</translation>
    </message>
    <message>
        <source>Unconfirmed</source>
        <translation>Без подтверждения</translation>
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
        <source>1 second</source>
        <translation>1 секунда</translation>
    </message>
    <message>
        <source>1 time</source>
        <translation>1 раз</translation>
    </message>
    <message>
        <source>2 dBm</source>
        <translation>2 дБм</translation>
    </message>
    <message>
        <source>5 dBm</source>
        <translation>5 дБм</translation>
    </message>
    <message>
        <source>8 dBm</source>
        <translation>8 дБм</translation>
    </message>
    <message>
        <source>11 dBm</source>
        <translation>11 дБм</translation>
    </message>
    <message>
        <source>14 dBm</source>
        <translation>14 дБм</translation>
    </message>
    <message>
        <source>20 dBm</source>
        <translation>20 дБм</translation>
    </message>
    <message>
        <source>DR0 SF12 BW125</source>
        <translation>DR0 SF12 BW125</translation>
    </message>
    <message>
        <source>DR1 SF11 BW125</source>
        <translation>DR1 SF11 BW125</translation>
    </message>
    <message>
        <source>DR2 SF10 BW125</source>
        <translation>DR2 SF10 BW125</translation>
    </message>
    <message>
        <source>DR3 SF9 BW125</source>
        <translation>DR3 SF9 BW125</translation>
    </message>
    <message>
        <source>DR4 SF8 BW125</source>
        <translation>DR4 SF8 BW125</translation>
    </message>
    <message>
        <source>DR5 SF7 BW125</source>
        <translation>DR5 SF7 BW125</translation>
    </message>
    <message numerus="yes">
        <source>%n seconds</source>
        <translation>
            <numerusform>%n секунда</numerusform>
            <numerusform>%n секунды</numerusform>
            <numerusform>%n секунд</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n times</source>
        <translation>
            <numerusform>%n раз</numerusform>
            <numerusform>%n раза</numerusform>
            <numerusform>%n раз</numerusform>
        </translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Подключение...</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>неизвестно</translation>
    </message>
    <message>
        <source>Joined</source>
        <translation>Подключено к сети</translation>
    </message>
    <message>
        <source>Unjoined</source>
        <translation>Не подключено к сети</translation>
    </message>
    <message>
        <source>Can&apos;t open file</source>
        <translation>Не удалось открыть файл</translation>
    </message>
    <message>
        <source>The firmware file is empty. Nothing was sent to the device.</source>
        <translation>Файл прошивки пуст. На устройство ничего не отправлено.</translation>
    </message>
    <message>
        <source>The file is too large for a firmware file (%1 bytes, at most 16 MiB). Nothing was sent to the device.</source>
        <translation>Файл слишком велик для файла прошивки (%1 байт, допустимо не более 16 МиБ). На устройство ничего не отправлено.</translation>
    </message>
    <message>
        <source>The firmware file could not be read (%1). Nothing was sent to the device.</source>
        <translation>Не удалось прочитать файл прошивки (%1). На устройство ничего не отправлено.</translation>
    </message>
    <message>
        <source>Device not connected</source>
        <translation>Устройство не подключено</translation>
    </message>
    <message>
        <source>Device is not connected yet. Upload firmware to device after connection?</source>
        <translation>Устройство ещё не подключено. Загрузить прошивку в устройство после подключения?</translation>
    </message>
    <message>
        <source>Choose file to save</source>
        <translation>Выберите файл для сохранения</translation>
    </message>
    <message>
        <source>Settings file (*.nlsf)</source>
        <translation>Файл настроек (*.nlsf)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Choose file to load</source>
        <translation>Выберите файл для загрузки</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Choose firmware file</source>
        <translation>Выберите файл прошивки</translation>
    </message>
    <message>
        <source>Norq firmware (*.nrbf)</source>
        <translation>Прошивка Norq (*.nrbf)</translation>
    </message>
    <message>
        <source>Choose file to send</source>
        <translation>Выберите файл для отправки</translation>
    </message>
    <message>
        <source>Updating firmware</source>
        <translation>Обновление прошивки</translation>
    </message>
    <message>
        <source>Do you really want to start a firmware upgrade?</source>
        <translation>Вы действительно хотите начать обновление прошивки?</translation>
    </message>
    <message>
        <source>Unkwown</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>Infomation</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>Black Box cleared!</source>
        <translation>Чёрный ящик очищен!</translation>
    </message>
    <message>
        <source>Load settings...</source>
        <translation>Загрузка настроек...</translation>
    </message>
    <message>
        <source>Apply settings...</source>
        <translation>Применение настроек...</translation>
    </message>
    <message>
        <source>The device is not connected, so nothing can be written to it. Connect the device and try again.</source>
        <translation>Устройство не подключено, поэтому записать в него ничего нельзя. Подключите устройство и повторите попытку.</translation>
    </message>
    <message>
        <source>Firmware update</source>
        <translation>Обновление прошивки</translation>
    </message>
    <message>
        <source>A file is being sent to the device. Please try again when the transfer has finished.</source>
        <translation>На устройство отправляется файл. Повторите попытку после окончания передачи.</translation>
    </message>
    <message>
        <source>A firmware update is being started. Please try again when it has finished.</source>
        <translation>Запускается обновление прошивки. Повторите попытку после его завершения.</translation>
    </message>
    <message>
        <source>Password for %1 on %2:</source>
        <translation>Пароль пользователя %1 на %2:</translation>
    </message>
    <message>
        <source>The last Get settings could not read these settings from the device: %1.

Apply settings would write the values shown for them, which may not be what the device holds. Apply the settings anyway?</source>
        <translation>При последнем считывании настроек не удалось прочитать с устройства эти настройки: %1.

«Применить настройки» запишет для них показанные значения, которые могут отличаться от хранящихся в устройстве. Всё равно применить настройки?</translation>
    </message>
    <message>
        <source>No device was found. Check that the device is plugged in and press Connect again; a device on another port can be chosen in Advanced mode.</source>
        <translation>Устройство не найдено. Проверьте, что устройство подключено, и снова нажмите «Подключить»; устройство на другом порту можно выбрать в расширенном режиме.</translation>
    </message>
    <message>
        <source>This device is connected through a port you choose: switch to Advanced mode (menu Mode) and choose its port in the port list.</source>
        <translation>Это устройство подключается через выбранный вами порт: перейдите в расширенный режим (меню «Режим») и выберите его порт в списке портов.</translation>
    </message>
    <message>
        <source>No serial port was found. Plug the device in, press the refresh button beside the port list and choose its port.</source>
        <translation>Последовательный порт не найден. Подключите устройство, нажмите кнопку обновления рядом со списком портов и выберите его порт.</translation>
    </message>
    <message>
        <source>Choose the device&apos;s port in the port list, then press Connect.</source>
        <translation>Выберите порт устройства в списке портов, затем нажмите «Подключить».</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Подключение</translation>
    </message>
    <message>
        <source>The settings file holds the settings shown, which were not read from the connected device: no Get settings has completed since it was connected.</source>
        <translation>Файл настроек содержит показанные настройки, которые не были считаны с подключённого устройства: после его подключения считывание настроек ни разу не завершилось.</translation>
    </message>
    <message>
        <source>The device&apos;s settings are still being read. Try again once Get settings has finished.</source>
        <translation>Настройки устройства ещё считываются. Повторите, когда считывание настроек завершится.</translation>
    </message>
    <message>
        <source>The settings applied are still being written to the device. Try again once Apply settings has finished.</source>
        <translation>Применяемые настройки ещё записываются в устройство. Повторите, когда «Применить настройки» завершится.</translation>
    </message>
    <message>
        <source>The settings shown were not read from this device: no Get settings has completed since it was connected.

Apply settings would write them over the device&apos;s own settings. Apply the settings anyway?</source>
        <translation>Показанные настройки не были считаны с этого устройства: после его подключения считывание настроек ни разу не завершилось.

«Применить настройки» запишет их поверх собственных настроек устройства. Всё равно применить настройки?</translation>
    </message>
    <message>
        <source>The settings shown were not read from this device: no Get settings has completed since it was connected, and an earlier Get settings could not read this one at all: %1.

Apply settings would write them over the device&apos;s own settings. Apply the settings anyway?</source>
        <translation>Показанные настройки не были считаны с этого устройства: после его подключения считывание настроек ни разу не завершилось, а эту настройку не удалось считать и раньше: %1.

«Применить настройки» запишет их поверх собственных настроек устройства. Всё равно применить настройки?</translation>
    </message>
    <message>
        <source>The settings shown were not read from this device: no Get settings has completed since it was connected, and an earlier Get settings could not read these at all: %1.

Apply settings would write them over the device&apos;s own settings. Apply the settings anyway?</source>
        <translation>Показанные настройки не были считаны с этого устройства: после его подключения считывание настроек ни разу не завершилось, а эти настройки не удалось считать и раньше: %1.

«Применить настройки» запишет их поверх собственных настроек устройства. Всё равно применить настройки?</translation>
    </message>
    <message>
        <source>The last Get settings could not read this setting from the device: %1.

Apply settings would write the value shown for it, which may not be what the device holds. Apply the settings anyway?</source>
        <translation>При последнем считывании настроек не удалось прочитать с устройства эту настройку: %1.

«Применить настройки» запишет для неё показанное значение, которое может отличаться от значения в устройстве. Всё равно применить настройки?</translation>
    </message>
    <message>
        <source>This setting was not read from this device, nor given by a settings file or by you: %1.

Apply settings would write the value shown for it, which may not be what the device holds. Apply the settings anyway?</source>
        <translation>Эта настройка не была прочитана из этого устройства, не задана файлом настроек и не изменена вами: %1.

«Применить настройки» запишет для неё показанное значение, которое может отличаться от значения в устройстве. Всё равно применить настройки?</translation>
    </message>
    <message>
        <source>These settings were not read from this device, nor given by a settings file or by you: %1.

Apply settings would write the values shown for them, which may not be what the device holds. Apply the settings anyway?</source>
        <translation>Эти настройки не были прочитаны из этого устройства, не заданы файлом настроек и не изменены вами: %1.

«Применить настройки» запишет для них показанные значения, которые могут отличаться от значений в устройстве. Всё равно применить настройки?</translation>
    </message>
    <message>
        <source>device type %1</source>
        <translation>тип устройства %1</translation>
    </message>
    <message>
        <source>a firmware image</source>
        <translation>прошивка без имени файла</translation>
    </message>
    <message>
        <source>A device waiting in its bootloader is connected, and a firmware image waits to be written:
%1, chosen for %2.

Write this firmware into the device? Cancel drops the image, and nothing is written.</source>
        <translation>Подключено устройство, ожидающее в загрузчике, и есть прошивка, ожидающая записи:
%1, выбранная для %2.

Записать эту прошивку в устройство? «Отмена» отказывается от прошивки, и ничего не записывается.</translation>
    </message>
    <message>
        <source>A firmware image waits to be written:
%1, chosen for %2.
Connected device: %3.

Update the device with it now? Yes restarts the device into its bootloader and writes the image; Cancel drops the image, and nothing is written.</source>
        <translation>Прошивка ожидает записи:
%1, выбранная для %2.
Подключённое устройство: %3.

Обновить устройство этой прошивкой сейчас? «Да» перезапускает устройство в загрузчик и записывает прошивку; «Отмена» отказывается от прошивки, и ничего не записывается.</translation>
    </message>
    <message>
        <source>The firmware image was dropped, and nothing was written. The port was closed: the device waits in its bootloader for a firmware chosen for it.</source>
        <translation>От прошивки отказались, ничего не записано. Порт закрыт: устройство ожидает в загрузчике прошивку, выбранную для него.</translation>
    </message>
    <message>
        <source>the firmware downloaded from the catalogue</source>
        <translation>прошивка, загруженная из каталога</translation>
    </message>
    <message>
        <source>The settings file holds a setting that was not read from the connected device, nor given by a settings file or by you: %1.</source>
        <translation>Файл настроек содержит настройку, которая не была прочитана из подключённого устройства и не задана файлом настроек или вами: %1.</translation>
    </message>
    <message>
        <source>The settings file holds settings that were not read from the connected device, nor given by a settings file or by you: %1.</source>
        <translation>Файл настроек содержит настройки, которые не были прочитаны из подключённого устройства и не заданы файлом настроек или вами: %1.</translation>
    </message>
    <message>
        <source>The device or its settings changed while the question was open, so nothing was written. Check the settings shown and apply them again.</source>
        <translation>Пока был открыт вопрос, устройство или его настройки изменились, поэтому ничего не записано. Проверьте показанные настройки и примените их снова.</translation>
    </message>
    <message>
        <source>the device connected next</source>
        <translation>устройства, которое будет подключено следующим</translation>
    </message>
    <message>
        <source>The settings file was saved without 1 setting that the last Get settings could not read from the device: %1. The file holds no value for it.</source>
        <translation>Файл настроек сохранён без 1 настройки, которую не удалось прочитать с устройства при последнем считывании настроек: %1. Значения для неё в файле нет.</translation>
    </message>
    <message>
        <source>The settings file was saved without %1 settings that the last Get settings could not read from the device: %2. The file holds no values for them.</source>
        <translation>Файл настроек сохранён без настроек (%1), которые не удалось прочитать с устройства при последнем считывании настроек: %2. Значений для них в файле нет.</translation>
    </message>
    <message>
        <source>The settings file was saved without 1 setting that a Get settings of the device connected before could not read, and no Get settings has read from this device since: %1. The file holds no value for it.</source>
        <translation>Файл настроек сохранён без 1 настройки, которую не удалось прочитать при считывании настроек устройства, подключённого ранее, а с этого устройства настройки с тех пор не считывались: %1. Значения для неё в файле нет.</translation>
    </message>
    <message>
        <source>The settings file was saved without %1 settings that a Get settings of the device connected before could not read, and no Get settings has read from this device since: %2. The file holds no values for them.</source>
        <translation>Файл настроек сохранён без настроек (%1), которые не удалось прочитать при считывании настроек устройства, подключённого ранее, а с этого устройства настройки с тех пор не считывались: %2. Значений для них в файле нет.</translation>
    </message>
    <message>
        <source>The settings file was saved without 1 setting you set only part of, whose rest was not read from this device, nor given by a settings file: %1. The file holds no value for it.</source>
        <translation>Файл настроек сохранён без 1 настройки, которую вы задали лишь частично, а остальная её часть не была прочитана с этого устройства и не загружена из файла настроек: %1. Значения для неё в файле нет.</translation>
    </message>
    <message>
        <source>The settings file was saved without %1 settings you set only part of, whose rest was not read from this device, nor given by a settings file: %2. The file holds no values for them.</source>
        <translation>Файл настроек сохранён без настроек (%1), которые вы задали лишь частично, а остальная часть каждой не была прочитана с этого устройства и не загружена из файла настроек: %2. Значений для них в файле нет.</translation>
    </message>
    <message>
        <source>You set only part of this setting; the rest of it was not read from this device, nor given by a settings file: %1.</source>
        <translation>Вы задали лишь часть этой настройки; остальная её часть не была прочитана с этого устройства и не загружена из файла настроек: %1.</translation>
    </message>
    <message>
        <source>You set only part of these settings; the rest of each was not read from this device, nor given by a settings file: %1.</source>
        <translation>Вы задали лишь часть этих настроек; остальная часть каждой не была прочитана с этого устройства и не загружена из файла настроек: %1.</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 уже существует.
Заменить его?</translation>
    </message>
    <message>
        <source>The settings file was not loaded: the settings shown cannot be kept as they are. Correct what is named below, then import the file again.</source>
        <translation>Файл настроек не загружен: показанные настройки нельзя сохранить в таком виде. Исправьте то, что названо ниже, затем снова импортируйте файл.</translation>
    </message>
    <message>
        <source>The settings file was saved without settings %1, which hold bytes that a settings file gave and no editor can read: %2. The file holds no values for them.</source>
        <translation>Файл настроек сохранён без параметров %1: в них байты, которые дал файл настроек и которые не может прочитать ни один редактор: %2. Значений для них в файле нет.</translation>
    </message>
    <message>
        <source>Your change drops stored bytes that no editor can show: %1.</source>
        <translation>Ваше изменение отбрасывает сохранённые байты, которые не может показать ни один редактор: %1.</translation>
    </message>
    <message>
        <source>The page&apos;s rules show other values in place of those read or loaded for these settings: %1. Apply settings would write the values shown.</source>
        <translation>Правила страницы показывают для этих настроек другие значения вместо прочитанных или загруженных: %1. «Применить настройки» запишет показанные значения.</translation>
    </message>
    <message>
        <source>A settings file gave bytes that no editor can read: %1. Apply settings would write them to the device as the file holds them.</source>
        <translation>Файл настроек дал байты, которые не может прочитать ни один редактор: %1. «Применить настройки» запишет их в устройство в том виде, в каком они записаны в файле.</translation>
    </message>
    <message>
        <source>Apply the settings anyway?</source>
        <translation>Всё равно применить настройки?</translation>
    </message>
    <message>
        <source>The settings file gives values that no editor can show: %1. They stay as the file gave them until you change them, and Apply asks before it writes them.</source>
        <translation>Файл настроек задаёт значения, которые не может показать ни один редактор: %1. Они остаются такими, как в файле, пока вы их не измените, а «Применить настройки» спросит перед их записью.</translation>
    </message>
    <message>
        <source>The settings file was saved without setting %1, which holds bytes that a settings file gave and no editor can read: %2. The file holds no value for it.</source>
        <translation>Файл настроек сохранён без параметра %1: в нём байты, которые дал файл настроек и которые не может прочитать ни один редактор: %2. Значения для него в файле нет.</translation>
    </message>
    <message>
        <source>The settings file was saved without setting %1, which holds bytes that a settings file gave and no editor can read: %2. The file holds no values for it.</source>
        <translation>Файл настроек сохранён без параметра %1: в нём байты, которые дал файл настроек и которые не может прочитать ни один редактор: %2. Значений для него в файле нет.</translation>
    </message>
    <message>
        <source>The settings file gives a value that no editor can show: %1. It stays as the file gave it until you change it, and Apply asks before it writes it.</source>
        <translation>Файл настроек задаёт значение, которое не может показать ни один редактор: %1. Оно остаётся таким, как в файле, пока вы его не измените, а «Применить настройки» спросит перед его записью.</translation>
    </message>
    <message>
        <source>The page&apos;s rules show another value in place of the one read or loaded for this setting: %1. Apply settings would write the value shown.</source>
        <translation>Правила страницы показывают для этой настройки другое значение вместо прочитанного или загруженного: %1. «Применить настройки» запишет показанное значение.</translation>
    </message>
    <message>
        <source>The page&apos;s rules show other values in place of those read or loaded for this setting: %1. Apply settings would write the values shown.</source>
        <translation>Правила страницы показывают для этой настройки другие значения вместо прочитанных или загруженных: %1. «Применить настройки» запишет показанные значения.</translation>
    </message>
</context>
<context>
    <name>RegionSettingsWindow</name>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>Join frequency 1 (Hz)</source>
        <translation>Частота подключения 1 (Гц)</translation>
    </message>
    <message>
        <source>Channel 9 frequency (Hz)</source>
        <translation>Частота канала 9 (Гц)</translation>
    </message>
    <message>
        <source>Join frequency 2 (Hz)</source>
        <translation>Частота подключения 2 (Гц)</translation>
    </message>
    <message>
        <source>Channel 10 frequency (Hz)</source>
        <translation>Частота канала 10 (Гц)</translation>
    </message>
    <message>
        <source>Join frequency 3 (Hz)</source>
        <translation>Частота подключения 3 (Гц)</translation>
    </message>
    <message>
        <source>Channel 11 frequency (Hz)</source>
        <translation>Частота канала 11 (Гц)</translation>
    </message>
    <message>
        <source>Channel 4 frequency (Hz)</source>
        <translation>Частота канала 4 (Гц)</translation>
    </message>
    <message>
        <source>Channel 12 frequency (Hz)</source>
        <translation>Частота канала 12 (Гц)</translation>
    </message>
    <message>
        <source>Channel 5 frequency (Hz)</source>
        <translation>Частота канала 5 (Гц)</translation>
    </message>
    <message>
        <source>Channel 13 frequency (Hz)</source>
        <translation>Частота канала 13 (Гц)</translation>
    </message>
    <message>
        <source>Channel 6 frequency (Hz)</source>
        <translation>Частота канала 6 (Гц)</translation>
    </message>
    <message>
        <source>Channel 14 frequency (Hz)</source>
        <translation>Частота канала 14 (Гц)</translation>
    </message>
    <message>
        <source>Channel 7 frequency (Hz)</source>
        <translation>Частота канала 7 (Гц)</translation>
    </message>
    <message>
        <source>Channel 15 frequency (Hz)</source>
        <translation>Частота канала 15 (Гц)</translation>
    </message>
    <message>
        <source>Channel 8 frequency (Hz)</source>
        <translation>Частота канала 8 (Гц)</translation>
    </message>
    <message>
        <source>Channel 16 frequency (Hz)</source>
        <translation>Частота канала 16 (Гц)</translation>
    </message>
    <message>
        <source>RX2 window frequency (Hz)</source>
        <translation>Частота окна RX2 (Гц)</translation>
    </message>
    <message>
        <source>RX2 window datarate</source>
        <translation>Скорость окна RX2</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Custom frequency plan</source>
        <translation>Пользовательский частотный план</translation>
    </message>
</context>
<context>
    <name>SerialNumberDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>Serial number:</source>
        <translation>Серийный номер:</translation>
    </message>
    <message>
        <source>Change serial number</source>
        <translation>Изменить серийный номер</translation>
    </message>
</context>
<context>
    <name>SettingOrigins</name>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 и ещё %n</numerusform>
            <numerusform>%1 и ещё %n</numerusform>
            <numerusform>%1 и ещё %n</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>The settings file could not be written (%1). The previous file, if any, was left as it was.</source>
        <translation>Не удалось записать файл настроек (%1). Прежний файл, если он был, остался без изменений.</translation>
    </message>
    <message>
        <source>The selected save file is not suitable for this version of the configurator.</source>
        <translation>Выбранный файл настроек не подходит для этой версии конфигуратора.</translation>
    </message>
    <message>
        <source>The selected settings file is incomplete: it ends inside its header. No settings were loaded.</source>
        <translation>Выбранный файл настроек неполон: он обрывается в заголовке. Настройки не загружены.</translation>
    </message>
    <message>
        <source>The selected settings file is incomplete: its settings are shorter than its header states. No settings were loaded.</source>
        <translation>Выбранный файл настроек неполон: настроек меньше, чем указано в заголовке. Настройки не загружены.</translation>
    </message>
    <message>
        <source>The selected settings file is damaged: the value of setting %1 is cut short. No settings were loaded.</source>
        <translation>Выбранный файл настроек повреждён: значение настройки %1 обрезано. Настройки не загружены.</translation>
    </message>
    <message>
        <source>The selected settings file is damaged: its last setting is cut short. No settings were loaded.</source>
        <translation>Выбранный файл настроек повреждён: последняя настройка обрезана. Настройки не загружены.</translation>
    </message>
    <message>
        <source>The selected file is too large to be a settings file (at most %1 bytes). No settings were loaded.</source>
        <translation>Выбранный файл слишком велик для файла настроек (не более %1 байт). Настройки не загружены.</translation>
    </message>
    <message>
        <source>The selected file holds more records than there are parameters (%1), so it cannot be a settings file. No settings were loaded.</source>
        <translation>В выбранном файле больше записей, чем существует параметров (%1), поэтому он не может быть файлом настроек. Настройки не загружены.</translation>
    </message>
    <message>
        <source>The settings file could not be read (%1). No settings were loaded.</source>
        <translation>Не удалось прочитать файл настроек (%1). Настройки не загружены.</translation>
    </message>
    <message>
        <source>File cannot open!</source>
        <translation>Не удалось открыть файл!</translation>
    </message>
    <message>
        <source>The settings from the file belong to another device, are you sure you want to load them?</source>
        <translation>Настройки из файла относятся к другому устройству. Загрузить их?</translation>
    </message>
    <message>
        <source>The settings file was loaded, but some of its settings differ in size from the settings of this program.</source>
        <translation>Файл настроек загружен, но размер некоторых настроек в нём отличается от размера настроек этой программы.</translation>
    </message>
    <message>
        <source>Loaded in part, the rest keeps the value shown before (shorter in the file): %1</source>
        <comment>one setting</comment>
        <translation>Загружена частично, остальная её часть сохраняет прежнее значение (в файле короче): %1</translation>
    </message>
    <message>
        <source>Loaded in part, the rest keeps the value shown before (shorter in the file): %1</source>
        <comment>several settings</comment>
        <translation>Загружены частично, остальная часть каждой сохраняет прежнее значение (в файле короче): %1</translation>
    </message>
    <message>
        <source>Skipped (longer in the file): %1</source>
        <comment>one setting</comment>
        <translation>Пропущена (в файле длиннее): %1</translation>
    </message>
    <message>
        <source>Skipped (longer in the file): %1</source>
        <comment>several settings</comment>
        <translation>Пропущены (в файле длиннее): %1</translation>
    </message>
    <message>
        <source>Skipped (empty in the file): %1</source>
        <comment>one setting</comment>
        <translation>Пропущена (в файле пуста): %1</translation>
    </message>
    <message>
        <source>Skipped (empty in the file): %1</source>
        <comment>several settings</comment>
        <translation>Пропущены (в файле пусты): %1</translation>
    </message>
</context>
</TS>
