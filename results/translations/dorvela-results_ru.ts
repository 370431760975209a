<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>results</name>
    <message>
        <source>a symbolic link</source>
        <translation>символическая ссылка</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>папка</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>именованный канал</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>сокет</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>устройство</translation>
    </message>
    <message>
        <source>something else</source>
        <translation>что-то иное</translation>
    </message>
    <message>
        <source>a line longer than %1 skipped</source>
        <translation>строка длиннее %1 пропущена</translation>
    </message>
    <message>
        <source>%1 KiB</source>
        <translation>%1 КиБ</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 байт</translation>
    </message>
    <message>
        <source>the last line was cut short (an interrupted write); skipped</source>
        <translation>последняя строка оборвана (запись прервалась); пропущена</translation>
    </message>
    <message>
        <source>damaged line skipped: %1</source>
        <translation>повреждённая строка пропущена: %1</translation>
    </message>
    <message>
        <source>inconsistent record skipped: %1</source>
        <translation>противоречивая запись пропущена: %1</translation>
    </message>
    <message>
        <source>task %1: variant %2 chosen, not 1 to 5</source>
        <translation>задание %1: выбран вариант %2, а не от 1 до 5</translation>
    </message>
    <message>
        <source>task %1 is not answered but has a right variant</source>
        <translation>на задание %1 нет ответа, но есть верный вариант</translation>
    </message>
    <message>
        <source>task %1: right variant %2, not 1 to 5</source>
        <translation>задание %1: верный вариант %2, а не от 1 до 5</translation>
    </message>
    <message>
        <source>%1 right and %2 wrong, but the answers give %3 and %4</source>
        <translation>%1 верных и %2 неверных, а по ответам %3 и %4</translation>
    </message>
    <message>
        <source>finished with %1 tasks answered, not 10</source>
        <translation>закончен с ответами на %1 заданий, а не на 10</translation>
    </message>
    <message>
        <source>%1 seconds, beyond the ticket&apos;s %2</source>
        <translation>%1 секунд, больше отведённых билету %2</translation>
    </message>
    <message>
        <source>%1: no such folder</source>
        <translation>%1: такой папки нет</translation>
    </message>
    <message>
        <source>%1: cannot read the folder</source>
        <translation>%1: папку нельзя прочитать</translation>
    </message>
    <message>
        <source>%1: not a results folder yet (no %2 in it): the quiz writes no records here until `%3 init %1` is run</source>
        <translation>%1: ещё не папка результатов (в ней нет %2): викторина не пишет сюда записи, пока не выполнена команда `%3 init %1`</translation>
    </message>
    <message>
        <source>%1: cannot read: %2</source>
        <translation>%1: нельзя прочитать: %2</translation>
    </message>
    <message>
        <source>%1: cannot read: it is %2, not a regular file; not read, and the quiz cannot write the computer&apos;s records there</source>
        <translation>%1: нельзя прочитать: это %2, а не обычный файл; не прочитан, и викторина не может записать туда записи компьютера</translation>
    </message>
    <message>
        <source>%1:%2: skipped: the id %3 was met at %4:%5 with other contents; that record is kept</source>
        <translation>%1:%2: пропущена: идентификатор %3 уже встречен в %4:%5 с другим содержимым; оставлена та запись</translation>
    </message>
    <message>
        <source>... and %1 more damaged lines</source>
        <translation>... и ещё повреждённых строк: %1</translation>
    </message>
    <message>
        <source>... and %1 more records whose id was met before with other contents</source>
        <translation>... и ещё записей, чей идентификатор уже встречен с другим содержимым: %1</translation>
    </message>
    <message>
        <source>%1: not a folder</source>
        <translation>%1: не папка</translation>
    </message>
    <message>
        <source>%1: cannot make the folder</source>
        <translation>%1: папку нельзя создать</translation>
    </message>
    <message>
        <source>%1: it is %2, not a regular file; remove it and run init again</source>
        <translation>%1: это %2, а не обычный файл; удалите его и снова выполните init</translation>
    </message>
    <message>
        <source>%1 is a results folder already (it has %2)</source>
        <translation>%1 уже папка результатов (в ней есть %2)</translation>
    </message>
    <message>
        <source>%1: cannot make it: %2</source>
        <translation>%1: нельзя создать: %2</translation>
    </message>
    <message>
        <source>%1: cannot write it: %2</source>
        <translation>%1: нельзя записать: %2</translation>
    </message>
    <message>
        <source>%1: marked as a results folder (%2 written)</source>
        <translation>%1: отмечена как папка результатов (записан %2)</translation>
    </message>
    <message>
        <source>%1: made and marked as a results folder (%2 written)</source>
        <translation>%1: создана и отмечена как папка результатов (записан %2)</translation>
    </message>
    <message>
        <source>finished</source>
        <translation>закончен</translation>
    </message>
    <message>
        <source>time out</source>
        <translation>время вышло</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>прерван</translation>
    </message>
    <message>
        <source>%1 task %2</source>
        <translation>%1 задание %2</translation>
    </message>
    <message>
        <source>No records.
</source>
        <translation>Записей нет.
</translation>
    </message>
    <message>
        <source>Records: %1 from %2 computers, %3 accounts
</source>
        <translation>Записей: %1 с компьютеров: %2, учётных записей: %3
</translation>
    </message>
    <message>
        <source>Ends: finished %1, time out %2, Escape %3, F10 %4, interrupted %5
</source>
        <translation>Окончания: закончен %1, время вышло %2, покинут (Escape) %3, покинут (F10) %4, прерван %5
</translation>
    </message>
    <message>
        <source>Tickets finished (all ten answered): %1
</source>
        <translation>Билетов закончено (все десять ответов): %1
</translation>
    </message>
    <message>
        <source>Average score: no ticket ended (finished or time out)
</source>
        <translation>Средний балл: ни один билет не окончен (закончен или время вышло)
</translation>
    </message>
    <message>
        <source>
Tasks by share of wrong answers:
</source>
        <translation>
Задания по доле неверных ответов:
</translation>
    </message>
    <message>
        <source>
Variants most often chosen wrongly:
</source>
        <translation>
Варианты, чаще всего выбранные неверно:
</translation>
    </message>
    <message>
        <source>  none
</source>
        <translation>  нет
</translation>
    </message>
    <message>
        <source>date</source>
        <translation>дата</translation>
    </message>
    <message>
        <source>time</source>
        <translation>время</translation>
    </message>
    <message>
        <source>computer</source>
        <translation>компьютер</translation>
    </message>
    <message>
        <source>account</source>
        <translation>ученик</translation>
    </message>
    <message>
        <source>ticket</source>
        <translation>билет</translation>
    </message>
    <message>
        <source>end</source>
        <translation>окончание</translation>
    </message>
    <message>
        <source>right</source>
        <translation>верно</translation>
    </message>
    <message>
        <source>wrong</source>
        <translation>неверно</translation>
    </message>
    <message>
        <source>spent</source>
        <translation>затрачено</translation>
    </message>
    <message>
        <source>Reads the quiz&apos;s results folder.
Commands:
  dorvela-results summary FOLDER [filters]
      Prints the number of records and how the tickets ended, the
      tickets finished, the average score of the tickets that ended
      (all answered or out of time), the tasks by share of wrong
      answers and the variants most often chosen wrongly.
  dorvela-results list FOLDER [filters]
      Prints one line a record, oldest first: date, time, computer,
      account, ticket file, how it ended, right, wrong, time spent.
  dorvela-results export FOLDER [filters]
      Writes every record as CSV to standard output (UTF-8 with a byte
      order mark, so that spreadsheet programs keep Cyrillic), with the
      chosen and the right variant of each task. A name that begins
      with = + - @ gets a leading &apos; so that it stays text.
  dorvela-results report FOLDER -o FILE.pdf [--title TEXT] [--tickets APPFOLDER] [filters]
      Writes a printable report in Russian as PDF (A4): a header with the
      class (TEXT; by default the folder&apos;s name) and the dates, the chart
      of the tasks by share of wrong answers, the hardest tasks with their
      questions, pictures and right answers, and the pupils&apos; table. Every
      page ends with its number and the time the report was made; a task
      is kept on one page, and the table repeats its header on each. The
      tasks are read from the ticket files of APPFOLDER (by default the
      quiz&apos;s application folder) with the TicketDatabasePassword setting.
  dorvela-results init FOLDER
      Makes FOLDER (when missing) a results folder: writes the marker
      file .dorvela-results in it. The quiz writes records only to a
      folder that has one.
The filters are the options --from, --to, --computer, --account and --ticket.
FOLDER is the quiz&apos;s results folder (its ResultsFolder setting, by default
~/.local/share/Velmora/Dorvela/results); every *.jsonl file in it is read.
A damaged or inconsistent line, a line over 64 KiB, or a last line cut
short by an interrupted write, is skipped with a warning on standard
error (the first 50, then a count); the other records are kept. A record
met twice counts once; an id met twice with other contents is a
warning. A *.jsonl that is not a regular file (a link, a pipe, a folder)
is not read and is named, as is a folder without its marker file.
Control characters of names are shown escaped (\x1b).
Exit status: 0 on success, 1 when the folder or a file cannot be read
(or init fails), 2 on wrong usage.</source>
        <translation>Читает папку результатов викторины.
Команды:
  dorvela-results summary ПАПКА [отбор]
      Печатает число записей и то, как закончились билеты, сколько
      билетов закончено, средний балл окончившихся билетов (все ответы
      даны или время вышло), задания по доле неверных ответов и
      варианты, чаще всего выбранные неверно.
  dorvela-results list ПАПКА [отбор]
      Печатает по строке на запись, старые первыми: дата, время,
      компьютер, ученик, файл билетов, окончание, верно, неверно,
      затраченное время.
  dorvela-results export ПАПКА [отбор]
      Пишет все записи в CSV на стандартный вывод (UTF-8 с меткой
      порядка байтов, чтобы табличные программы сохранили кириллицу),
      с выбранным и верным вариантом каждого задания. К имени, которое
      начинается с = + - @, добавляется &apos;, чтобы оно осталось текстом.
  dorvela-results report ПАПКА -o ФАЙЛ.pdf [--title ТЕКСТ] [--tickets ПАПКА_ПРОГРАММЫ] [отбор]
      Пишет отчёт для печати на русском языке в PDF (A4): заголовок с
      классом (ТЕКСТ; по умолчанию имя папки) и датами, диаграмму заданий
      по доле неверных ответов, самые трудные задания с вопросами,
      рисунками и верными ответами и таблицу учеников. Каждая страница
      кончается своим номером и временем, когда составлен отчёт; задание
      не разрывается между страницами, а таблица повторяет заголовок на
      каждой. Задания читаются из файлов билетов ПАПКИ_ПРОГРАММЫ (по
      умолчанию папки программы викторины) с паролем из настройки
      TicketDatabasePassword.
  dorvela-results init ПАПКА
      Делает ПАПКУ (создавая её при необходимости) папкой результатов:
      записывает в неё файл-метку .dorvela-results. Викторина пишет
      записи только в папку с такой меткой.
Отбор задают параметры --from, --to, --computer, --account и --ticket.
ПАПКА — папка результатов викторины (её настройка ResultsFolder, по
умолчанию ~/.local/share/Velmora/Dorvela/results); читаются все файлы
*.jsonl в ней. Повреждённая или противоречивая строка, строка длиннее
64 КиБ или последняя строка, оборванная прерванной записью, пропускается
с предупреждением в стандартный поток ошибок (первые 50, дальше только
счёт); остальные записи сохраняются. Запись, встреченная дважды,
считается один раз; идентификатор, встреченный дважды с другим
содержимым, — предупреждение. Файл *.jsonl, который не является обычным
файлом (ссылка, канал, папка), не читается и называется, как и папка без
файла-метки. Управляющие символы в именах показываются экранированными
(\x1b).
Код выхода: 0 при успехе, 1, если папку или файл нельзя прочитать (или
init не удалась), 2 при неверном вызове.</translation>
    </message>
    <message>
        <source>records of that day and later</source>
        <translation>записи этого дня и позже</translation>
    </message>
    <message>
        <source>YYYY-MM-DD</source>
        <translation>ГГГГ-ММ-ДД</translation>
    </message>
    <message>
        <source>records of that day and earlier</source>
        <translation>записи этого дня и раньше</translation>
    </message>
    <message>
        <source>records of that computer</source>
        <translation>записи этого компьютера</translation>
    </message>
    <message>
        <source>name</source>
        <translation>имя</translation>
    </message>
    <message>
        <source>records of that user account</source>
        <translation>записи этой учётной записи</translation>
    </message>
    <message>
        <source>records of that ticket file (Tickets.dbs, ...)</source>
        <translation>записи этого файла билетов (Tickets.dbs, ...)</translation>
    </message>
    <message>
        <source>file</source>
        <translation>файл</translation>
    </message>
    <message>
        <source>report: the PDF file to write</source>
        <translation>report: файл PDF, в который писать отчёт</translation>
    </message>
    <message>
        <source>report: the class named in its header (by default the folder&apos;s name)</source>
        <translation>report: класс в заголовке отчёта (по умолчанию имя папки)</translation>
    </message>
    <message>
        <source>text</source>
        <translation>текст</translation>
    </message>
    <message>
        <source>report: the folder of the ticket files (by default the quiz&apos;s application folder)</source>
        <translation>report: папка файлов билетов (по умолчанию папка программы викторины)</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>папка</translation>
    </message>
    <message>
        <source>summary, list, export, report or init</source>
        <translation>summary, list, export, report или init</translation>
    </message>
    <message>
        <source>command</source>
        <translation>команда</translation>
    </message>
    <message>
        <source>the results folder</source>
        <translation>папка результатов</translation>
    </message>
    <message>
        <source>FOLDER</source>
        <translation>ПАПКА</translation>
    </message>
    <message>
        <source>give a command</source>
        <translation>укажите команду</translation>
    </message>
    <message>
        <source>init: give one folder</source>
        <translation>init: укажите одну папку</translation>
    </message>
    <message>
        <source>unknown command</source>
        <translation>неизвестная команда</translation>
    </message>
    <message>
        <source>%1: not a date YYYY-MM-DD: %2</source>
        <translation>%1: не дата ГГГГ-ММ-ДД: %2</translation>
    </message>
    <message>
        <source>give one results folder</source>
        <translation>укажите одну папку результатов</translation>
    </message>
    <message>
        <source>report: give the PDF file to write with -o FILE</source>
        <translation>report: укажите файл PDF для записи: -o ФАЙЛ</translation>
    </message>
    <message>
        <source>-o, --title and --tickets are options of report</source>
        <translation>-o, --title и --tickets — параметры команды report</translation>
    </message>
    <message>
        <source>Escape</source>
        <translation>покинут (Escape)</translation>
    </message>
    <message>
        <source>F10</source>
        <translation>покинут (F10)</translation>
    </message>
    <message numerus="yes">
        <source>Average score: %1 right of 10 over %n ended tickets (finished or time out)
</source>
        <translation>
            <numerusform>Средний балл: %1 верных из 10 по %n окончившемуся билету (закончен или время вышло)
</numerusform>
            <numerusform>Средний балл: %1 верных из 10 по %n окончившимся билетам (закончен или время вышло)
</numerusform>
            <numerusform>Средний балл: %1 верных из 10 по %n окончившимся билетам (закончен или время вышло)
</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>  %1  %2 wrong (%3 of %n answers)
</source>
        <translation>
            <numerusform>  %1  %2 неверно (%3 из %n ответа)
</numerusform>
            <numerusform>  %1  %2 неверно (%3 из %n ответов)
</numerusform>
            <numerusform>  %1  %2 неверно (%3 из %n ответов)
</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>  %1  variant %2 chosen %n times (right: %3)
</source>
        <translation>
            <numerusform>  %1  вариант %2 выбран %n раз (верный: %3)
</numerusform>
            <numerusform>  %1  вариант %2 выбран %n раза (верный: %3)
</numerusform>
            <numerusform>  %1  вариант %2 выбран %n раз (верный: %3)
</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: cannot write: %2</source>
        <translation>%1: не удаётся записать: %2</translation>
    </message>
    <message>
        <source>%1: cannot draw the report</source>
        <translation>%1: не удаётся нарисовать отчёт</translation>
    </message>
    <message>
        <source>every journal file shows one owner (%1), as a share mounted for one user does: the owners are not checked</source>
        <translation>у всех файлов журнала один владелец (%1), как у общей папки, подключённой от одного пользователя: владельцы не проверены</translation>
    </message>
    <message>
        <source>others can write it (mode %1): someone other than its account may have changed its records</source>
        <translation>его могут изменять другие (права %1): его записи мог изменить не владелец учётной записи</translation>
    </message>
    <message>
        <source>its owner is the account %1, not the one its name gives: another account may have made it</source>
        <translation>его владелец — учётная запись %1, а не та, что в его имени: его мог подложить другой ученик</translation>
    </message>
    <message>
        <source>%1 record lines in %2 files were written before records were linked to the ones before them: a change to them cannot be told</source>
        <translation>строк записей: %1 в файлах: %2 — записаны до того, как записи стали связываться с предыдущими: их изменение не распознать</translation>
    </message>
    <message>
        <source>the chain of its records breaks at line %1: a record was cut out, changed, moved or put in by someone other than the quiz</source>
        <translation>цепочка его записей рвётся в строке %1: запись вырезал, изменил, переставил или вставил не сама викторина</translation>
    </message>
    <message>
        <source>the chain of its records breaks at line %1 and %2 more times: records were cut out, changed, moved or put in by someone other than the quiz</source>
        <translation>цепочка его записей рвётся в строке %1 и ещё в местах: %2 — записи вырезал, изменил, переставил или вставил не сама викторина</translation>
    </message>
    <message>
        <source>a copy the quiz set aside on finding its file cut or changed, before it restored the file&apos;s records; not counted</source>
        <translation>копия, отложенная викториной, когда она нашла свой файл обрезанным или изменённым, перед тем как восстановить его записи; не учитывается</translation>
    </message>
</context>
</TS>
