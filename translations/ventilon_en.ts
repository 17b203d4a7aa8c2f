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
    <name>Hint</name>
    <message>
        <source>Отсюда не спустить кристалл, не разбив его</source>
        <translation>From here the crystal cannot come down unbroken</translation>
    </message>
    <message>
        <source>Подсказка не найдена: схема слишком сложна</source>
        <translation>No hint found: the scheme is too complex</translation>
    </message>
    <message>
        <source>Кристалл уже на пути вниз</source>
        <translation>The crystal is already on its way down</translation>
    </message>
</context>
<context>
    <name>InfoOptions</name>
    <message>
        <source>Вентилон: тренажёр по основам математической логики.</source>
        <translation>Ventilon: a training game on the basics of mathematical logic.</translation>
    </message>
    <message>
        <source>Почта: </source>
        <translation>E-mail: </translation>
    </message>
    <message>
        <source>Сайт: </source>
        <translation>Web: </translation>
    </message>
    <message>
        <source>Использование: %1 [параметры]</source>
        <translation>Usage: %1 [options]</translation>
    </message>
    <message>
        <source>Параметры:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>Аргументы:</source>
        <translation>Arguments:</translation>
    </message>
    <message>
        <source>Показать эту справку и выйти.</source>
        <translation>Show this help and exit.</translation>
    </message>
    <message>
        <source>Показать версию и где прочесть о программе, и выйти.</source>
        <translation>Show the version and where to read about the program, and exit.</translation>
    </message>
    <message>
        <source>Документация: </source>
        <translation>Documentation: </translation>
    </message>
</context>
<context>
    <name>Levels</name>
    <message>
        <source>Нет встроенной схемы &apos;%s&apos;</source>
        <translation>No built-in scheme &apos;%s&apos;</translation>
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
    <name>Resume</name>
    <message>
        <source>Продолжить игру с уровня %1 (счёт %2)?</source>
        <translation>Continue the game from level %1 (score %2)?</translation>
    </message>
    <message>
        <source>не удалось создать папку &apos;%1&apos;</source>
        <translation>cannot create the folder &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Не удалось сохранить игру в файл &apos;%1&apos; (%2). Закрыть окно без неё?</source>
        <translation>Could not save the game to the file &apos;%1&apos; (%2). Close the window without it?</translation>
    </message>
</context>
<context>
    <name>Solver</name>
    <message>
        <source>Нет переключателя &apos;%s&apos;</source>
        <translation>No switch &apos;%s&apos;</translation>
    </message>
</context>
<context>
    <name>SystemError</name>
    <message>
        <source>Нет свободного места на устройстве</source>
        <translation>No space left on device</translation>
    </message>
    <message>
        <source>Файл слишком велик</source>
        <translation>File too large</translation>
    </message>
    <message>
        <source>Превышена дисковая квота</source>
        <translation>Disk quota exceeded</translation>
    </message>
    <message>
        <source>Отказано в доступе</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>Операция не позволена</source>
        <translation>Operation not permitted</translation>
    </message>
    <message>
        <source>Файловая система доступна только для чтения</source>
        <translation>Read-only file system</translation>
    </message>
    <message>
        <source>Нет такого файла или каталога</source>
        <translation>No such file or directory</translation>
    </message>
    <message>
        <source>Это не каталог</source>
        <translation>Not a directory</translation>
    </message>
    <message>
        <source>Это каталог</source>
        <translation>Is a directory</translation>
    </message>
    <message>
        <source>Файл существует</source>
        <translation>File exists</translation>
    </message>
    <message>
        <source>Слишком длинное имя файла</source>
        <translation>File name too long</translation>
    </message>
    <message>
        <source>Слишком много уровней символьных ссылок</source>
        <translation>Too many levels of symbolic links</translation>
    </message>
    <message>
        <source>Слишком много открытых файлов</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>Слишком много открытых файлов в системе</source>
        <translation>Too many open files in system</translation>
    </message>
    <message>
        <source>Ошибка ввода/вывода</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>Устройство или ресурс занято</source>
        <translation>Device or resource busy</translation>
    </message>
    <message>
        <source>Текстовый файл занят</source>
        <translation>Text file busy</translation>
    </message>
    <message>
        <source>Неверная ссылка между устройствами</source>
        <translation>Invalid cross-device link</translation>
    </message>
    <message>
        <source>Не удалось выделить память</source>
        <translation>Cannot allocate memory</translation>
    </message>
    <message>
        <source>Прерван системный вызов</source>
        <translation>Interrupted system call</translation>
    </message>
    <message>
        <source>системная ошибка %1</source>
        <translation>system error %1</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>Описание программы</source>
        <translation>About the program</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Вентилон</source>
        <translation>Ventilon</translation>
    </message>
    <message>
        <source>Программа-тренажер для  обучения основам математической логики</source>
        <translation>A training program for learning  the basics of mathematical logic</translation>
    </message>
    <message>
        <source>Версия </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>Думайте логически!</source>
        <translation>Think logically!</translation>
    </message>
    <message>
        <source>Свободная память </source>
        <translation>Free memory </translation>
    </message>
    <message>
        <source> Кб</source>
        <translation> KB</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TDesignAssist</name>
    <message>
        <source>Перо: строка не переведена</source>
        <translation>Pen: line not translated</translation>
    </message>
    <message>
        <source>Перо после строки: x = %1, y = %2</source>
        <translation>Pen after the line: x = %1, y = %2</translation>
    </message>
    <message>
        <source>; терминал у механизмов (x = %1)</source>
        <translation>; the terminal is at the mechanisms (x = %1)</translation>
    </message>
    <message>
        <source>; терминал не доходит до механизмов (x = %1) на %2</source>
        <translation>; the terminal stops %2 short of the mechanisms (x = %1)</translation>
    </message>
    <message>
        <source>; терминал правее механизмов (x = %1) на %2</source>
        <translation>; the terminal is %2 right of the mechanisms (x = %1)</translation>
    </message>
    <message>
        <source>; цепь у механизмов (x = %1)</source>
        <translation>; the chain is at the mechanisms (x = %1)</translation>
    </message>
    <message>
        <source>; до механизмов (x = %1) ещё %2 вправо</source>
        <translation>; %2 more to the right to reach the mechanisms (x = %1)</translation>
    </message>
    <message>
        <source>; цепь правее механизмов (x = %1) на %2</source>
        <translation>; the chain is %2 right of the mechanisms (x = %1)</translation>
    </message>
    <message>
        <source>; цепи нет: здесь начнётся следующая</source>
        <translation>; no chain open: the next one starts here</translation>
    </message>
    <message>
        <source>Элемент &apos;%1&apos; нигде не задан</source>
        <translation>Gate &apos;%1&apos; is not defined anywhere</translation>
    </message>
    <message>
        <source>Узел &apos;%1&apos; нигде не задан</source>
        <translation>Joint &apos;%1&apos; is not defined anywhere</translation>
    </message>
    <message>
        <source>Где встречается &apos;%1&apos;</source>
        <translation>Where &apos;%1&apos; is used</translation>
    </message>
    <message>
        <source>Строка %1: %2</source>
        <translation>Line %1: %2</translation>
    </message>
</context>
<context>
    <name>TDesignForm</name>
    <message>
        <source>Редактор схем</source>
        <translation>Scheme editor</translation>
    </message>
    <message>
        <source>Схема </source>
        <translation>Scheme </translation>
    </message>
    <message>
        <source>Не удалось прочитать файл %s</source>
        <translation>Could not read the file %s</translation>
    </message>
    <message>
        <source>Не удалось сохранить файл %s</source>
        <translation>Could not save the file %s</translation>
    </message>
    <message>
        <source>Логическая схема не была записана на диск. Записать?</source>
        <translation>The logic scheme has not been written to disk. Write it?</translation>
    </message>
    <message>
        <source>Логические схемы (*.ls)|*.ls|Все файлы (*.*)|*.*</source>
        <translation>Logic schemes (*.ls)|*.ls|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>Загрузка логической схемы</source>
        <translation>Loading a logic scheme</translation>
    </message>
    <message>
        <source>Сохранение логической схемы</source>
        <translation>Saving a logic scheme</translation>
    </message>
    <message>
        <source>Новая схема</source>
        <translation>New scheme</translation>
    </message>
    <message>
        <source>Загрузить схему</source>
        <translation>Load a scheme</translation>
    </message>
    <message>
        <source>Сохранить схему</source>
        <translation>Save the scheme</translation>
    </message>
    <message>
        <source>Сохранить схему как</source>
        <translation>Save the scheme as</translation>
    </message>
    <message>
        <source>Проверить схему</source>
        <translation>Test the scheme</translation>
    </message>
    <message>
        <source>Строка %1: %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>Ошибок нет</source>
        <translation>No errors</translation>
    </message>
    <message>
        <source>Поиск решения прерван: схема изменена</source>
        <translation>Search for a solution stopped: the scheme was changed</translation>
    </message>
    <message>
        <source>Недавних файлов нет</source>
        <translation>No recent files</translation>
    </message>
    <message>
        <source>Ошибок нет; ищется решение…</source>
        <translation>No errors; looking for a solution…</translation>
    </message>
    <message>
        <source>Схема решается за %1 ход</source>
        <translation>The scheme is solved in %1 move</translation>
    </message>
    <message>
        <source>Схема решается за %1 хода</source>
        <translation>The scheme is solved in %1 moves</translation>
    </message>
    <message>
        <source>Схема решается за %1 ходов</source>
        <translation>The scheme is solved in %1 moves</translation>
    </message>
    <message>
        <source>Схему нельзя решить</source>
        <translation>The scheme cannot be solved</translation>
    </message>
    <message>
        <source>Поиск прерван: слишком много состояний</source>
        <translation>Search stopped: too many states</translation>
    </message>
    <message>
        <source>Поиск решения не удался</source>
        <translation>The search for a solution failed</translation>
    </message>
    <message>
        <source>Просмотрено состояний: %1, поиск занял %2 с</source>
        <translation>States examined: %1, the search took %2 s</translation>
    </message>
    <message>
        <source>Место пера после каждой строки (Ctrl+P)</source>
        <translation>The pen&apos;s place after every line (Ctrl+P)</translation>
    </message>
</context>
<context>
    <name>TDesignStatus</name>
    <message>
        <source>Ходы: %1</source>
        <translation>Moves: %1</translation>
    </message>
    <message>
        <source>Щелчок показывает или скрывает ходы</source>
        <translation>A click shows or hides the moves</translation>
    </message>
    <message>
        <source>(до правки текста; F9 проверит снова)</source>
        <translation>(before the text was edited; F9 checks again)</translation>
    </message>
    <message>
        <source>Результат относится к тексту, каким он был до правки</source>
        <translation>The result belongs to the text as it was before the edit</translation>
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
    <name>TFinishForm</name>
    <message>
        <source>Ещё раз!</source>
        <translation>Once more!</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>TGameModel</name>
    <message>
        <source>Не удалось найти файл &apos;%s&apos;</source>
        <translation>Could not find the file &apos;%s&apos;</translation>
    </message>
    <message>
        <source>Вы действительно хотите перейти на уровень %d?</source>
        <translation>Do you really want to go to level %d?</translation>
    </message>
    <message>
        <source>Вентилон: схема </source>
        <translation>Ventilon: scheme </translation>
    </message>
    <message>
        <source>Нет встроенных схем</source>
        <translation>No built-in schemes</translation>
    </message>
    <message>
        <source>Вентилон</source>
        <translation>Ventilon</translation>
    </message>
    <message>
        <source>В схеме больше 20 переключателей</source>
        <translation>The scheme has more than 20 switches</translation>
    </message>
    <message>
        <source>В схеме больше 20 механизмов</source>
        <translation>The scheme has more than 20 mechanisms</translation>
    </message>
    <message>
        <source>К сожалению, вы не набрали ни одного очка... Хотите попробовать еще раз?</source>
        <translation>Sadly, you have not scored a single point... Would you like to try again?</translation>
    </message>
    <message>
        <source>Задача решена! Счет: </source>
        <translation>Puzzle solved! Score: </translation>
    </message>
    <message>
        <source>Будете играть еще, чтобы улучшить результат?</source>
        <translation>Will you play again to better your result?</translation>
    </message>
    <message>
        <source>При переходе в режим конструктора ваш результат не сохранится. Открыть окно конструктора?</source>
        <translation>Your result will not be kept when you go to the designer. Open the designer window?</translation>
    </message>
    <message>
        <source>Ошибка в схеме &apos;%1&apos;, строка %2: %3</source>
        <translation>Error in the scheme &apos;%1&apos;, line %2: %3</translation>
    </message>
    <message>
        <source>Ошибка в схеме &apos;%1&apos;: %2</source>
        <translation>Error in the scheme &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>, подсказок: %1</source>
        <translation>, hints: %1</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл &apos;%s&apos;</source>
        <translation>Could not read the file &apos;%s&apos;</translation>
    </message>
</context>
<context>
    <name>TGameSchemeFiles</name>
    <message>
        <source>Логическая схема не была записана на диск. Записать?</source>
        <translation>The logic scheme has not been written to disk. Write it?</translation>
    </message>
    <message>
        <source>Логические схемы (*.ls)|*.ls|Все файлы (*.*)|*.*</source>
        <translation>Logic schemes (*.ls)|*.ls|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>Загрузить логическую схему</source>
        <translation>Load a logic scheme</translation>
    </message>
    <message>
        <source>Сохранить логическую схему</source>
        <translation>Save a logic scheme</translation>
    </message>
    <message>
        <source>Вентилон: </source>
        <translation>Ventilon: </translation>
    </message>
</context>
<context>
    <name>TGameSettings</name>
    <message>
        <source>не удалось создать папку &apos;%1&apos;</source>
        <translation>cannot create the folder &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Не удалось записать настройки в файл &apos;%1&apos; (%2)</source>
        <translation>Could not write the settings to the file &apos;%1&apos; (%2)</translation>
    </message>
    <message>
        <source>Файл %s с нестандартной схемой для уровня %d не найден.</source>
        <translation>The file %s with the custom scheme for level %d was not found.</translation>
    </message>
    <message>
        <source>Файл %s с нестандартной схемой для уровня %d не прочитан.</source>
        <translation>The file %s with the custom scheme for level %d could not be read.</translation>
    </message>
</context>
<context>
    <name>THelpForm</name>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Не удалось найти файл &apos;%s&apos;</source>
        <translation>Could not find the file &apos;%s&apos;</translation>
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
    <name>TLogSchemeModel</name>
    <message>
        <source>Не задано имя логического элемента</source>
        <translation>Gate name missing</translation>
    </message>
    <message>
        <source>Логический элемент с именем &apos;%s&apos; уже есть</source>
        <translation>A gate named &apos;%s&apos; already exists</translation>
    </message>
    <message>
        <source>Не найден элемент с именем &apos;%s&apos;</source>
        <translation>No gate named &apos;%s&apos;</translation>
    </message>
    <message>
        <source>Не найден вход номер %d</source>
        <translation>No input number %d</translation>
    </message>
    <message>
        <source>Не найден выход номер %d</source>
        <translation>No output number %d</translation>
    </message>
    <message>
        <source>Источник в неожиданном месте!</source>
        <translation>Source in an unexpected place!</translation>
    </message>
    <message>
        <source>Переход в неожиданном месте!</source>
        <translation>Jump in an unexpected place!</translation>
    </message>
    <message>
        <source>Неизвестный узел &apos;%s&apos;</source>
        <translation>Unknown joint &apos;%s&apos;</translation>
    </message>
    <message>
        <source>Координата схемы вне допустимых пределов</source>
        <translation>Scheme coordinate out of range</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Вентилон</source>
        <translation>Ventilon</translation>
    </message>
    <message>
        <source>Уровень</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Уровень %1</source>
        <translation>Level %1</translation>
    </message>
    <message>
        <source>Правила</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>Конструктор</source>
        <translation>Designer</translation>
    </message>
    <message>
        <source>Настройка</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Рекорды</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>Подсказка</source>
        <translation>Hint</translation>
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
    <name>TRecForm</name>
    <message>
        <source>Таблица рекордов</source>
        <translation>Records table</translation>
    </message>
    <message>
        <source>Лучшие результаты</source>
        <translation>Best results</translation>
    </message>
</context>
<context>
    <name>TSchemeEncoding</name>
    <message>
        <source>В схеме есть знаки, которых нет в кодировке Windows-1251 (первый из них — «%1» в строке %2).
Записать файл в кодировке UTF-8?

«Нет» запишет его в Windows-1251, и эти знаки станут знаками «?».</source>
        <translation>The scheme holds characters that Windows-1251 cannot hold (the first of them is “%1” on line %2).
Save the file as UTF-8?

“No” saves it as Windows-1251, and those characters become “?”.</translation>
    </message>
</context>
<context>
    <name>TSchemePreview</name>
    <message>
        <source>Строка %1: %2</source>
        <translation>Line %1: %2</translation>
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
    <message>
        <source>Настройка</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Уровень</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Нестандартная схема</source>
        <translation>Custom scheme</translation>
    </message>
    <message>
        <source>Выбрать схему</source>
        <translation>Choose a scheme</translation>
    </message>
    <message>
        <source>Анимация</source>
        <translation>Animation</translation>
    </message>
    <message>
        <source>Медленно</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>Быстро</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Выбор логической схемы</source>
        <translation>Choose a logic scheme</translation>
    </message>
    <message>
        <source>Логические схемы (*.ls);;Все файлы (*.*)</source>
        <translation>Logic schemes (*.ls);;All files (*.*)</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл %1</source>
        <translation>Could not read the file %1</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>это не обычный файл</source>
        <translation>this is not a regular file</translation>
    </message>
    <message>
        <source>файл больше %1 МБ</source>
        <translation>the file is larger than %1 MB</translation>
    </message>
    <message>
        <source>не указано имя файла</source>
        <translation>no file name given</translation>
    </message>
</context>
<context>
    <name>TgwFileMan</name>
    <message>
        <source>Текст программы не был записан на диск. Записать?</source>
        <translation>The program text has not been written to disk. Write it?</translation>
    </message>
    <message>
        <source>Файл %1 изменён другой программой. Записать поверх?</source>
        <translation>The file %1 was changed by another program. Write over it?</translation>
    </message>
</context>
<context>
    <name>TgwFindBar</name>
    <message>
        <source>Найти</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Найти далее (Enter)</source>
        <translation>Find next (Enter)</translation>
    </message>
    <message>
        <source>Найти ранее (Shift+Enter)</source>
        <translation>Find previous (Shift+Enter)</translation>
    </message>
    <message>
        <source>Регистр</source>
        <translation>Case</translation>
    </message>
    <message>
        <source>С учётом регистра букв</source>
        <translation>Match letter case</translation>
    </message>
    <message>
        <source>Закрыть (Escape)</source>
        <translation>Close (Escape)</translation>
    </message>
    <message>
        <source>Не найдено</source>
        <translation>Not found</translation>
    </message>
</context>
<context>
    <name>TgwMemo</name>
    <message>
        <source>Связанные объекты не поддерживаются</source>
        <translation>Linked objects are not supported</translation>
    </message>
    <message>
        <source>Знак «%1» в строке %2 нельзя записать в кодировке Windows-1251</source>
        <translation>The character “%1” on line %2 cannot be written in the Windows-1251 encoding</translation>
    </message>
</context>
<context>
    <name>TruthTable</name>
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
    <message>
        <source>исключающее ИЛИ</source>
        <translation>exclusive OR</translation>
    </message>
    <message>
        <source>импликация 1-&gt;2</source>
        <translation>implication 1-&gt;2</translation>
    </message>
    <message>
        <source>эквивалентность &lt;-&gt;</source>
        <translation>equivalence &lt;-&gt;</translation>
    </message>
    <message>
        <source>полусумматор</source>
        <translation>half adder</translation>
    </message>
    <message>
        <source>сумматор</source>
        <translation>full adder</translation>
    </message>
    <message>
        <source>RS-триггер: вход 1 — S, вход 2 — R</source>
        <translation>RS trigger: input 1 is S, input 2 is R</translation>
    </message>
    <message>
        <source>хранит</source>
        <translation>keeps</translation>
    </message>
    <message>
        <source>нестандартный элемент</source>
        <translation>custom gate</translation>
    </message>
    <message>
        <source>вход %1</source>
        <translation>input %1</translation>
    </message>
    <message>
        <source>выход %1</source>
        <translation>output %1</translation>
    </message>
</context>
<context>
    <name>course</name>
    <message>
        <source>нет такого файла</source>
        <translation>no such file</translation>
    </message>
    <message>
        <source>файл слишком велик</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>ошибка в описании курса, позиция %1: %2</source>
        <translation>error in the course index, position %1: %2</translation>
    </message>
    <message>
        <source>у уровня %1 нет файла схемы в папке курса</source>
        <translation>level %1 has no scheme file in the course folder</translation>
    </message>
    <message>
        <source>уровень %1, формула &apos;%2&apos;: %3</source>
        <translation>level %1, formula &apos;%2&apos;: %3</translation>
    </message>
    <message>
        <source>в курсе нет уровней</source>
        <translation>the course has no levels</translation>
    </message>
</context>
<context>
    <name>hint</name>
    <message>
        <source>платформа %1 выдвинется</source>
        <translation>platform %1 comes out</translation>
    </message>
    <message>
        <source>платформа %1 уберётся</source>
        <translation>platform %1 pulls back</translation>
    </message>
    <message>
        <source>%1 станет %2 — %3</source>
        <translation>%1 becomes %2 — %3</translation>
    </message>
    <message>
        <source>%1 = %2 станет %3 — %4</source>
        <translation>%1 = %2 becomes %3 — %4</translation>
    </message>
    <message>
        <source>ни один механизм не сдвинется</source>
        <translation>no mechanism moves</translation>
    </message>
    <message>
        <source>, и кристалл опустится на подушку</source>
        <translation>, and the crystal comes down onto the cushion</translation>
    </message>
    <message>
        <source>, и кристалл опустится на платформу %1</source>
        <translation>, and the crystal comes down onto platform %1</translation>
    </message>
    <message>
        <source>, и кристалл остановится на ней</source>
        <translation>, and the crystal will stop on it</translation>
    </message>
</context>
<context>
    <name>levelgen</name>
    <message>
        <source>Неизвестный вид элемента: &apos;%1&apos;</source>
        <translation>Unknown gate kind: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Переключателей должно быть от 3 до 8</source>
        <translation>The number of switches must be 3 to 8</translation>
    </message>
    <message>
        <source>Нужен хотя бы один из видов not, imp, eq: иначе в начале не выдвинута ни одна платформа</source>
        <translation>At least one of the kinds not, imp, eq is needed: otherwise no platform is out at the start</translation>
    </message>
    <message>
        <source>Неверный диапазон длины решения: %1-%2</source>
        <translation>Wrong range of the solution length: %1-%2</translation>
    </message>
    <message>
        <source>Не удалось составить схему с такими условиями</source>
        <translation>No scheme could be made with these choices</translation>
    </message>
</context>
<context>
    <name>logformula</name>
    <message>
        <source>неожиданный знак &apos;%1&apos; в позиции %2</source>
        <translation>unexpected &apos;%1&apos; at position %2</translation>
    </message>
    <message>
        <source>слишком глубокая вложенность</source>
        <translation>nested too deeply</translation>
    </message>
    <message>
        <source>нужна &apos;)&apos; в позиции %1</source>
        <translation>&apos;)&apos; expected at position %1</translation>
    </message>
    <message>
        <source>в конце нужно имя или &apos;(&apos;</source>
        <translation>a name or &apos;(&apos; expected at the end</translation>
    </message>
    <message>
        <source>имя не может начинаться с цифры: &apos;%1&apos;</source>
        <translation>a name cannot start with a digit: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>нужна &apos;,&apos; в позиции %1</source>
        <translation>&apos;,&apos; expected at position %1</translation>
    </message>
</context>
<context>
    <name>schemecheck</name>
    <message>
        <source>у элемента &apos;%1&apos; не указан вид: в игре он без логики, его выходы всегда 0</source>
        <translation>gate &apos;%1&apos; has no kind: in the game it has no logic, its outputs are always 0</translation>
    </message>
    <message>
        <source>неизвестный вид элемента &apos;%1&apos; у &apos;%2&apos;: в игре он без логики, его выходы всегда 0</source>
        <translation>unknown gate kind &apos;%1&apos; of &apos;%2&apos;: in the game it has no logic, its outputs are always 0</translation>
    </message>
    <message>
        <source>терминал &apos;%1&apos; не достанется механизму: механизмов в игре не больше %2</source>
        <translation>terminal &apos;%1&apos; gets no mechanism: the game has at most %2 mechanisms</translation>
    </message>
    <message>
        <source>переключатели &apos;%1&apos; и &apos;%2&apos; на одной высоте %3: в игре один закроет другой</source>
        <translation>switches &apos;%1&apos; and &apos;%2&apos; are at the same height %3: in the game one hides the other</translation>
    </message>
    <message>
        <source>имена переключателей &apos;%1&apos; и &apos;%2&apos; различаются только регистром букв или пробелами: игра их не различает</source>
        <translation>the names of switches &apos;%1&apos; and &apos;%2&apos; differ only in letter case or spaces: the game does not tell them apart</translation>
    </message>
    <message>
        <source>переключатель</source>
        <translation>switch</translation>
    </message>
    <message>
        <source>переключателя</source>
        <translation>switches</translation>
    </message>
    <message>
        <source>переключателей</source>
        <translation>switches</translation>
    </message>
    <message>
        <source>механизм</source>
        <translation>mechanism</translation>
    </message>
    <message>
        <source>механизма</source>
        <translation>mechanisms</translation>
    </message>
    <message>
        <source>механизмов</source>
        <translation>mechanisms</translation>
    </message>
    <message>
        <source>элемент</source>
        <translation>gate</translation>
    </message>
    <message>
        <source>элемента</source>
        <translation>gates</translation>
    </message>
    <message>
        <source>элементов</source>
        <translation>gates</translation>
    </message>
    <message>
        <source>вход %1 элемента &apos;%2&apos; ни к чему не подключён</source>
        <translation>input %1 of gate &apos;%2&apos; is not connected to anything</translation>
    </message>
    <message>
        <source>выход %1 элемента &apos;%2&apos; никуда не ведёт</source>
        <translation>output %1 of gate &apos;%2&apos; leads nowhere</translation>
    </message>
    <message>
        <source>схема пуста: в ней нет ни переключателей, ни механизмов, ни элементов</source>
        <translation>the scheme is empty: it has no switches, no mechanisms and no gates</translation>
    </message>
</context>
<context>
    <name>schemelayout</name>
    <message>
        <source>труба упирается в трубу другой цепи (строка %1) в точке (%2, %3); без узла они не соединены</source>
        <translation>the pipe ends on a pipe of another chain (line %1) at (%2, %3); without a joint they are not connected</translation>
    </message>
    <message>
        <source>труба идёт вдоль трубы другой цепи (строка %1) от точки (%2, %3): их не различить</source>
        <translation>the pipe runs along a pipe of another chain (line %1) from (%2, %3): the two cannot be told apart</translation>
    </message>
    <message>
        <source>труба пересекает трубу другой цепи (строка %1) в точке (%2, %3)</source>
        <translation>the pipe crosses a pipe of another chain (line %1) at (%2, %3)</translation>
    </message>
    <message>
        <source>элемент &apos;%1&apos; заходит на элемент &apos;%2&apos;</source>
        <translation>gate &apos;%1&apos; overlaps gate &apos;%2&apos;</translation>
    </message>
    <message>
        <source>элемент &apos;%1&apos; лежит на трубе (строка %2): труба должна кончаться у его выводов</source>
        <translation>gate &apos;%1&apos; lies over a pipe (line %2): a pipe must end at its pins</translation>
    </message>
    <message>
        <source>терминал &apos;%1&apos; кончается на x = %2 и не доходит до механизмов: цепь должна дойти хотя бы до x = %3, края поля</source>
        <translation>terminal &apos;%1&apos; ends at x = %2, short of the mechanisms: the chain must reach at least x = %3, the edge of the field</translation>
    </message>
</context>
<context>
    <name>ventilon-check</name>
    <message>
        <source>предупреждение</source>
        <translation>warning</translation>
    </message>
    <message>
        <source>решение: %1</source>
        <translation>solution: %1</translation>
    </message>
    <message>
        <source>решение: нет</source>
        <translation>solution: none</translation>
    </message>
    <message>
        <source>решение: неизвестно, поиск остановлен после %1 состояний</source>
        <translation>solution: unknown, the search gave up after %1 states</translation>
    </message>
    <message>
        <source>решение: неизвестно, поиск отменён</source>
        <translation>solution: unknown, the search was cancelled</translation>
    </message>
    <message>
        <source>Загружает файлы схем (Windows-1251 или UTF-8; - читает стандартный ввод), как их загружает игра, и сообщает, что получилось.
Предупреждения идут в стандартный поток ошибок как ФАЙЛ:СТРОКА: предупреждение: ТЕКСТ.</source>
        <translation>Loads scheme files (Windows-1251 or UTF-8; - reads standard input) as the game does and reports them.
Warnings go to standard error as FILE:LINE: warning: TEXT.</translation>
    </message>
    <message>
        <source>Показать эту справку и выйти.</source>
        <translation>Show this help and exit.</translation>
    </message>
    <message>
        <source>Показать версию и выйти.</source>
        <translation>Show the version and exit.</translation>
    </message>
    <message>
        <source>Вывести в JSON разобранную карту, источники, терминалы, узлы, элементы, предупреждения и состояние игры.</source>
        <translation>Print the translated map, sources, terminals, joints, gates, warnings and the game state as JSON.</translation>
    </message>
    <message>
        <source>Переключить переключатель ИМЯ после загрузки, как в игре, когда всё успокоится (можно несколько раз, по порядку).</source>
        <translation>Toggle the switch NAME after loading, played as in the game after everything has settled (repeatable, in order).</translation>
    </message>
    <message>
        <source>ИМЯ</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>Найти кратчайшую последовательность щелчков, которая опускает кристалл, не разбив его.</source>
        <translation>Find the shortest click sequence that brings the crystal down unbroken.</translation>
    </message>
    <message>
        <source>Прекратить поиск после N состояний (по умолчанию 1000000).</source>
        <translation>Give the search up after N states (default 1000000).</translation>
    </message>
    <message>
        <source>Нарисовать схему, как её показывает игра (после щелчков), в РИСУНОК.</source>
        <translation>Draw the scheme as the game shows it (after the clicks) into OUT.</translation>
    </message>
    <message>
        <source>РИСУНОК</source>
        <translation>OUT</translation>
    </message>
    <message>
        <source>С --png: нарисовать всё игровое поле: переключатели, схему, механизмы и кристалл.</source>
        <translation>With --png: draw the whole play field, switches, scheme, mechanisms and crystal.</translation>
    </message>
    <message>
        <source>ФАЙЛ</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Файлы схем; - читает стандартный ввод.</source>
        <translation>Scheme files; - reads standard input.</translation>
    </message>
    <message>
        <source>ФАЙЛ...</source>
        <translation>FILE...</translation>
    </message>
    <message>
        <source>неизвестный параметр %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>для --click нужно имя источника</source>
        <translation>--click needs a source name</translation>
    </message>
    <message>
        <source>для --png нужно имя файла</source>
        <translation>--png needs a file name</translation>
    </message>
    <message>
        <source>для --max-states нужно число не меньше 1</source>
        <translation>--max-states needs a number of at least 1</translation>
    </message>
    <message>
        <source>--full используется только с --png</source>
        <translation>--full goes with --png</translation>
    </message>
    <message>
        <source>не указан файл схемы</source>
        <translation>no scheme file given</translation>
    </message>
    <message>
        <source>--png принимает только один файл схемы</source>
        <translation>--png takes one scheme file</translation>
    </message>
    <message>
        <source>не удалось прочитать стандартный ввод</source>
        <translation>cannot read standard input</translation>
    </message>
    <message>
        <source>стандартный ввод больше %1 МБ</source>
        <translation>standard input is larger than %1 MB</translation>
    </message>
    <message>
        <source>не удалось прочитать %1: %2</source>
        <translation>cannot read %1: %2</translation>
    </message>
    <message>
        <source>в схеме нет источника с именем &apos;%1&apos;</source>
        <translation>the scheme has no source named &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Подробнее: ventilon-check --help.
</source>
        <translation>Try ventilon-check --help.
</translation>
    </message>
    <message>
        <source>не удалось записать %1</source>
        <translation>cannot write %1</translation>
    </message>
    <message>
        <source>  3  с --solve и --fail-unsolvable: у схемы нет решения или поиск его не нашёл
С --werror предупреждения считаются ошибками (код 1).
</source>
        <translation>  3  with --solve and --fail-unsolvable: the scheme has no solution or the search found none
With --werror warnings count as errors (status 1).
</translation>
    </message>
    <message>
        <source>Вывести по одному объекту JSON в строке на каждый файл, в том порядке, как они даны, и каждый файл, даже нечитаемый (его error с kind); ключ format — версия этого вида вывода.</source>
        <translation>Print one JSON object a line for each file, in the order given, every file, an unreadable one too (its error with a kind); the key format is the version of this output.</translation>
    </message>
    <message>
        <source>С --solve: выйти с кодом 3, если решения нет или поиск его не нашёл.</source>
        <translation>With --solve: exit with status 3 when there is no solution or the search found none.</translation>
    </message>
    <message>
        <source>Считать предупреждения ошибками: они помечаются «ошибка:», код выхода 1.</source>
        <translation>Treat warnings as errors: they are tagged &quot;error:&quot;, the exit status is 1.</translation>
    </message>
    <message>
        <source>--%1 не используется с --generate</source>
        <translation>--%1 does not go with --generate</translation>
    </message>
    <message>
        <source>--generate не принимает файлов схем</source>
        <translation>--generate takes no scheme files</translation>
    </message>
    <message>
        <source>--json и --json-lines вместе не используются</source>
        <translation>--json and --json-lines do not go together</translation>
    </message>
    <message>
        <source>--fail-unsolvable используется только с --solve</source>
        <translation>--fail-unsolvable goes with --solve</translation>
    </message>
    <message>
        <source>ошибка</source>
        <translation>error</translation>
    </message>
    <message>
        <source>Составить новые решаемые уровни и записать их в файлы схем вместо проверки файлов (см. --seed, --switches, --kinds, --moves, --count, --output).</source>
        <translation>Make new solvable levels and write them into scheme files instead of checking files (see --seed, --switches, --kinds, --moves, --count, --output).</translation>
    </message>
    <message>
        <source>С --generate: зерно уровня; одно зерно всегда даёт один и тот же уровень (по умолчанию 1).</source>
        <translation>With --generate: the level&apos;s seed; one seed always gives the same level (default 1).</translation>
    </message>
    <message>
        <source>С --generate: число переключателей, от 3 до 8 (по умолчанию 5).</source>
        <translation>With --generate: the number of switches, 3 to 8 (default 5).</translation>
    </message>
    <message>
        <source>С --generate: виды элементов через запятую, слова языка схем: not, and, or, xor, imp, eq, hsum, sum (или fsum), trig, или all (по умолчанию not,and,or).</source>
        <translation>With --generate: the gate kinds, comma-separated words of the scheme language: not, and, or, xor, imp, eq, hsum, sum (or fsum), trig, or all (default not,and,or).</translation>
    </message>
    <message>
        <source>СПИСОК</source>
        <translation>LIST</translation>
    </message>
    <message>
        <source>С --generate: длина кратчайшего решения, от A до B щелчков, или ровно A (по умолчанию 4-10).</source>
        <translation>With --generate: the shortest solution&apos;s length, A to B clicks, or exactly A (default 4-10).</translation>
    </message>
    <message>
        <source>С --generate: сколько уровней составить, с зёрнами подряд начиная с --seed (по умолчанию 1).</source>
        <translation>With --generate: how many levels to make, with seeds in a row from --seed (default 1).</translation>
    </message>
    <message>
        <source>С --generate: куда писать: имя файла, в котором {seed} заменяется зерном, или папка (по умолчанию level-{seed}.ls).</source>
        <translation>With --generate: where to write: a file name in which {seed} stands for the seed, or a folder (default level-{seed}.ls).</translation>
    </message>
    <message>
        <source>ШАБЛОН</source>
        <translation>PATTERN</translation>
    </message>
    <message>
        <source>--%1 используется только с --generate</source>
        <translation>--%1 goes with --generate</translation>
    </message>
    <message>
        <source>для --seed нужно целое число от 0 до %1</source>
        <translation>--seed needs a whole number from 0 to %1</translation>
    </message>
    <message>
        <source>для --switches нужно число от %1 до %2</source>
        <translation>--switches needs a number from %1 to %2</translation>
    </message>
    <message>
        <source>для --moves нужна длина решения A-B или A, например 4-10</source>
        <translation>--moves needs a solution length A-B or A, such as 4-10</translation>
    </message>
    <message>
        <source>для --count нужно число от 1 до 100000</source>
        <translation>--count needs a number from 1 to 100000</translation>
    </message>
    <message>
        <source>зёрна --seed и дальше по --count выходят за %1</source>
        <translation>the seeds from --seed on for --count go past %1</translation>
    </message>
    <message>
        <source>для --output нужно имя файла или папки</source>
        <translation>--output needs a file or folder name</translation>
    </message>
    <message>
        <source>с --count больше 1 в --output нужно {seed} или папка</source>
        <translation>with --count above 1, --output needs {seed} or a folder</translation>
    </message>
    <message>
        <source>%1 уже есть; файл не перезаписан</source>
        <translation>%1 exists already; the file was not replaced</translation>
    </message>
    <message>
        <source>зерно %1: %2</source>
        <translation>seed %1: %2</translation>
    </message>
    <message>
        <source>Код выхода (худший по всем файлам):
  0  все схемы загружаются
  1  в схеме ошибка (ФАЙЛ:СТРОКА: ошибка: СООБЩЕНИЕ в стандартный поток ошибок)
  2  ошибка в командной строке, файл не читается, щелчок не по переключателю, рисунок не записать
</source>
        <translation>Exit status (the worst over all files):
  0  every scheme loads
  1  a scheme has an error (FILE:LINE: error: MESSAGE on standard error)
  2  a usage error, a file that cannot be read, a click on no switch, a picture that cannot be written
</translation>
    </message>
    <message>
        <source>Ключи JSON в выводе --json и --json-lines:
  file; format (только --json-lines: версия вида вывода, 1);
  error: null или line (с 1), message и, в --json-lines, kind: scheme, read, click, solve, picture;
  counts: switches, mechanisms, gates, sources, terminals; warnings: [line, text];
  map: [[номер строки схемы, текст строки карты]];
  sources: [name, x, y, value]; terminals: [name, x, y, source, value, formula];
  joints: [name, x, y];
  gates: [name, kind, caption, left, top, width, height, in, out, inputs, outputs];
  game: crystal_level, crashes, solved, mechanisms: [name, order, value, extension];
  с --solve: solution, search: outcome, states.
Подробно — в странице руководства ventilon-check(1).
</source>
        <translation>JSON keys in the output of --json and --json-lines:
  file; format (--json-lines only: the version of the output&apos;s layout, 1);
  error: null or line (from 1), message and, in --json-lines, kind: scheme, read, click, solve, picture;
  counts: switches, mechanisms, gates, sources, terminals; warnings: [line, text];
  map: [[scheme line number, map line text]];
  sources: [name, x, y, value]; terminals: [name, x, y, source, value, formula];
  joints: [name, x, y];
  gates: [name, kind, caption, left, top, width, height, in, out, inputs, outputs];
  game: crystal_level, crashes, solved, mechanisms: [name, order, value, extension];
  with --solve: solution, search: outcome, states.
In full: the manual page ventilon-check(1).
</translation>
    </message>
</context>
</TS>
