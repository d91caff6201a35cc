<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>SftpDialog</name>
    <message>
        <source>File server</source>
        <translation>Файловый сервер</translation>
    </message>
    <message>
        <source>The file server %1 refused the password. Password:</source>
        <translation>Файловый сервер %1 не принял пароль. Пароль:</translation>
    </message>
    <message>
        <source>The file server %1 is not known yet. Its key has the fingerprint
%2
Trust this key only if it is the one the server&apos;s administrator gave you. Trust it and connect?</source>
        <translation>Файловый сервер %1 ещё не известен. Отпечаток его ключа:
%2
Доверяйте этому ключу, только если его сообщил администратор сервера. Доверять ключу и подключиться?</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Сохранить файл</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; cannot be used for a local file.</source>
        <translation>Имя «%1» нельзя использовать для локального файла.</translation>
    </message>
    <message>
        <source>Available files</source>
        <translation>Доступные файлы</translation>
    </message>
    <message>
        <source>Download file</source>
        <translation>Скачать файл</translation>
    </message>
</context>
<context>
    <name>SftpFilesModel</name>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>Changed</source>
        <translation>Изменён</translation>
    </message>
</context>
<context>
    <name>SftpWorker</name>
    <message>
        <source>The file server stopped answering. Close the window and open it again to reconnect.</source>
        <translation>Файловый сервер перестал отвечать. Закройте окно и откройте его снова, чтобы подключиться заново.</translation>
    </message>
    <message>
        <source>Authorization...</source>
        <translation>Авторизация...</translation>
    </message>
    <message>
        <source>Wrong login or password, please try again</source>
        <translation>Неверный логин или пароль, попробуйте ещё раз</translation>
    </message>
    <message>
        <source>Cannot reach the file server: %1</source>
        <translation>Нет связи с файловым сервером: %1</translation>
    </message>
    <message>
        <source>The file server is not known yet</source>
        <translation>Файловый сервер ещё не известен</translation>
    </message>
    <message>
        <source>The file server&apos;s key was refused</source>
        <translation>Ключ файлового сервера отклонён</translation>
    </message>
    <message>
        <source>Authentication failed</source>
        <translation>Ошибка аутентификации</translation>
    </message>
    <message>
        <source>The file server offers no file access</source>
        <translation>Файловый сервер не даёт доступа к файлам</translation>
    </message>
    <message>
        <source>The file server&apos;s key %1 is not the one set for it. For security reason, connection will be stopped.</source>
        <translation>Ключ файлового сервера %1 не совпадает с заданным для него. В целях безопасности соединение будет прервано.</translation>
    </message>
    <message>
        <source>Host key for server changed. For security reason, connection will be stopped.</source>
        <translation>Ключ сервера изменился. В целях безопасности соединение будет прервано.</translation>
    </message>
    <message>
        <source>The host key for this server was not found but an other type of key exists.</source>
        <translation>Ключ этого сервера не найден, но известен ключ другого типа.</translation>
    </message>
    <message>
        <source>The file server&apos;s key could not be recorded: %1</source>
        <translation>Не удалось сохранить ключ файлового сервера: %1</translation>
    </message>
    <message>
        <source>The file server&apos;s key could not be checked: %1</source>
        <translation>Не удалось проверить ключ файлового сервера: %1</translation>
    </message>
    <message>
        <source>Authorization with password...</source>
        <translation>Авторизация по паролю...</translation>
    </message>
    <message>
        <source>Authorization success</source>
        <translation>Авторизация выполнена</translation>
    </message>
    <message>
        <source>Authentication failed:</source>
        <translation>Ошибка аутентификации:</translation>
    </message>
    <message>
        <source>SFTP cannot be initialised: %1</source>
        <translation>Не удалось запустить SFTP: %1</translation>
    </message>
    <message>
        <source>Opening directory..</source>
        <translation>Открытие папки..</translation>
    </message>
    <message>
        <source>Downloading file...</source>
        <translation>Скачивание файла...</translation>
    </message>
    <message>
        <source>Cannot open file:</source>
        <translation>Не удалось открыть файл:</translation>
    </message>
    <message>
        <source>Cannot write the file %1: %2</source>
        <translation>Не удалось записать файл %1: %2</translation>
    </message>
    <message>
        <source>Error while reading file: %1</source>
        <translation>Ошибка чтения файла: %1</translation>
    </message>
    <message>
        <source>The file server address &quot;%1&quot; names no login (login@host:port)</source>
        <translation>В адресе файлового сервера «%1» нет логина (логин@сервер:порт)</translation>
    </message>
    <message>
        <source>The file server address &quot;%1&quot; names no host (login@host:port)</source>
        <translation>В адресе файлового сервера «%1» нет сервера (логин@сервер:порт)</translation>
    </message>
    <message>
        <source>The file server port &quot;%1&quot; is not a number from 1 to 65535</source>
        <translation>Порт файлового сервера «%1» не является числом от 1 до 65535</translation>
    </message>
</context>
</TS>
