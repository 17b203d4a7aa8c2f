<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Dialogs</name>
    <message>
        <source>Предупреждение</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Информация</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Подтверждение</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Да</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Нет</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>Вентилон</source>
        <translation>Ventilon</translation>
    </message>
</context>
<context>
    <name>RecordStore</name>
    <message>
        <source>нет доступа к папке</source>
        <translation>no access to the folder</translation>
    </message>
    <message>
        <source>Не удалось записать таблицу рекордов в файл &apos;%s&apos; (%s)</source>
        <translation>Could not write the records table to the file &apos;%s&apos; (%s)</translation>
    </message>
</context>
<context>
    <name>ResourceBitmap</name>
    <message>
        <source>Не найден ресурс &apos;%s&apos;</source>
        <translation>Resource &apos;%s&apos; not found</translation>
    </message>
</context>
<context>
    <name>TFileManDialogs</name>
    <message>
        <source>Папка %1 не существует.</source>
        <translation>The folder %1 does not exist.</translation>
    </message>
    <message>
        <source>Файл %1 не существует.</source>
        <translation>The file %1 does not exist.</translation>
    </message>
</context>
<context>
    <name>TLogGate</name>
    <message>
        <source>НЕ</source>
        <translation>NOT</translation>
    </message>
    <message>
        <source>И</source>
        <translation>AND</translation>
    </message>
    <message>
        <source>ИЛИ</source>
        <translation>OR</translation>
    </message>
</context>
<context>
    <name>TPipeNetwork</name>
    <message>
        <source>Узел &apos;%s&apos; уже есть в схеме</source>
        <translation>Joint &apos;%s&apos; is already in the scheme</translation>
    </message>
    <message>
        <source>Узел &apos;%s&apos; не найден в схеме</source>
        <translation>Joint &apos;%s&apos; not found in the scheme</translation>
    </message>
    <message>
        <source>Источник &apos;%s&apos; уже есть в схеме</source>
        <translation>Source &apos;%s&apos; is already in the scheme</translation>
    </message>
    <message>
        <source>Терминал &apos;%s&apos; уже есть в схеме</source>
        <translation>Terminal &apos;%s&apos; is already in the scheme</translation>
    </message>
    <message>
        <source>Неизвестный вход #%d</source>
        <translation>Unknown input #%d</translation>
    </message>
    <message>
        <source>Неизвестный выход #%d</source>
        <translation>Unknown output #%d</translation>
    </message>
    <message>
        <source>В схеме больше 100 терминалов</source>
        <translation>The scheme has more than 100 terminals</translation>
    </message>
    <message>
        <source>Координата трубы вне допустимых пределов</source>
        <translation>Pipe coordinate out of range</translation>
    </message>
    <message>
        <source>Недопустимый период анимации: %d</source>
        <translation>Invalid animation period: %d</translation>
    </message>
    <message>
        <source>Недопустимая длина такта анимации: %d</source>
        <translation>Invalid animation tick length: %d</translation>
    </message>
    <message>
        <source>Недопустимая ширина фаски: %d</source>
        <translation>Invalid bevel width: %d</translation>
    </message>
    <message>
        <source>Недопустимая ширина рамки: %d</source>
        <translation>Invalid border width: %d</translation>
    </message>
    <message>
        <source>Логические элементы схемы зациклились: сигнал не устанавливается (вложенность больше %d)</source>
        <translation>The scheme&apos;s gates loop: the signal never settles (nesting deeper than %d)</translation>
    </message>
</context>
<context>
    <name>TToolForm</name>
    <message>
        <source>Язык / Language</source>
        <translation>Язык / Language</translation>
    </message>
    <message>
        <source>Русский</source>
        <translation>Русский</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>(со следующего запуска)</source>
        <translation>(from the next start)</translation>
    </message>
</context>
<context>
    <name>TgwMemo</name>
    <message>
        <source>Связанные объекты не поддерживаются</source>
        <translation>Linked objects are not supported</translation>
    </message>
</context>
</TS>
