<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>tickets</name>
    <message>
        <source>%1: cannot open: %2</source>
        <translation>%1: не открывается: %2</translation>
    </message>
    <message>
        <source>%1: the ticket query fails: %2</source>
        <translation>%1: запрос билетов не выполняется: %2</translation>
    </message>
    <message>
        <source>%1: its pictures cannot be read: %2</source>
        <translation>%1: его рисунки не читаются: %2</translation>
    </message>
    <message>
        <source>note: the quiz&apos;s screen pictures are not found beside the tool; the texts are not checked on the screen</source>
        <translation>замечание: рисунки экранов викторины не найдены рядом с программой; тексты на экране не проверены</translation>
    </message>
    <message>
        <source>%1: cannot read: %2</source>
        <translation>%1: не читается: %2</translation>
    </message>
    <message>
        <source>no tasks</source>
        <translation>нет заданий</translation>
    </message>
    <message>
        <source>line %1: task [%2]: %3</source>
        <translation>строка %1: задание [%2]: %3</translation>
    </message>
    <message>
        <source>%1 exists; --force replaces it</source>
        <translation>%1 уже есть; --force заменяет его</translation>
    </message>
    <message>
        <source>%1: warning: %2</source>
        <translation>%1: предупреждение: %2</translation>
    </message>
    <message>
        <source>%1: %2 tasks</source>
        <translation>%1: заданий: %2</translation>
    </message>
    <message>
        <source>%1: %2 tasks, %3 pictures carried</source>
        <translation>%1: заданий: %2, рисунков в файле: %3</translation>
    </message>
    <message>
        <source>%1: note: %2</source>
        <translation>%1: замечание: %2</translation>
    </message>
    <message>
        <source>%1: OK, %2 tasks (tasks after the tenth are never shown)</source>
        <translation>%1: в порядке, заданий: %2 (задания после десятого никогда не показываются)</translation>
    </message>
    <message>
        <source>%1: OK, %2 tasks</source>
        <translation>%1: в порядке, заданий: %2</translation>
    </message>
    <message>
        <source>the ticket file&apos;s password (default: the program&apos;s own)</source>
        <translation>пароль файла билетов (по умолчанию пароль программы)</translation>
    </message>
    <message>
        <source>text</source>
        <translation>текст</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>папка</translation>
    </message>
    <message>
        <source>build: replace an existing ticket file</source>
        <translation>build: заменить существующий файл билетов</translation>
    </message>
    <message>
        <source>do not look at the texts on the quiz&apos;s screen</source>
        <translation>не проверять тексты на экране викторины</translation>
    </message>
    <message>
        <source>the ticket source and ticket files</source>
        <translation>исходник билетов и файлы билетов</translation>
    </message>
    <message>
        <source>files...</source>
        <translation>файлы...</translation>
    </message>
    <message>
        <source>give a command</source>
        <translation>укажите команду</translation>
    </message>
    <message>
        <source>unknown command %1</source>
        <translation>неизвестная команда %1</translation>
    </message>
    <message>
        <source>--force is an option of build</source>
        <translation>--force — параметр команды build</translation>
    </message>
    <message>
        <source>%1: wrong number of files</source>
        <translation>%1: не то число файлов</translation>
    </message>
    <message>
        <source>command</source>
        <translation>команда</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is too long: %3 bytes with &quot;.BPF&quot;, a file name has at most %4</source>
        <translation>%1 «%2» слишком длинное: %3 байт с «.BPF», а в имени файла не больше %4</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is not a bare file name</source>
        <translation>%1 «%2»: не голое имя файла</translation>
    </message>
    <message>
        <source>the ticket file&apos;s tier %1</source>
        <translation>ряд %1 файла билетов</translation>
    </message>
    <message>
        <source>%1 in %2 (it should be %3)</source>
        <translation>%1 в %2 (нужно %3)</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <translation>%1 в %2</translation>
    </message>
    <message>
        <source>%1 %2 is found as %3: the quiz reads it, the names differ in case</source>
        <translation>%1 %2 найден как %3: викторина его прочтёт, имена различаются регистром букв</translation>
    </message>
    <message>
        <source>%1 %2 is %3</source>
        <translation>%1 %2: размер %3</translation>
    </message>
    <message>
        <source>%1 %2 is missing in %3</source>
        <translation>%1 %2: нет в %3</translation>
    </message>
    <message>
        <source>%1 %2 does not load as a picture file in %3</source>
        <translation>%1 %2: не загружается как файл рисунка в %3</translation>
    </message>
    <message>
        <source>%1 has %2 characters; the quiz shows at most %3</source>
        <translation>%1: знаков %2; викторина показывает не больше %3</translation>
    </message>
    <message>
        <source>the question text</source>
        <translation>текст вопроса</translation>
    </message>
    <message>
        <source>the explanation</source>
        <translation>пояснение</translation>
    </message>
    <message>
        <source>the question text is empty</source>
        <translation>текст вопроса пуст</translation>
    </message>
    <message>
        <source>no question picture (Graph is empty)</source>
        <translation>нет рисунка вопроса (Graph пуст)</translation>
    </message>
    <message>
        <source>question picture</source>
        <translation>рисунок вопроса</translation>
    </message>
    <message>
        <source>picture of the variants</source>
        <translation>рисунок вариантов</translation>
    </message>
    <message>
        <source>picture of variant %1</source>
        <translation>рисунок варианта %1</translation>
    </message>
    <message>
        <source>VarText_%1 is empty but VarText_%2 is not: variants must follow each other from VarText_1</source>
        <translation>VarText_%1 пуст, а VarText_%2 нет: варианты должны идти подряд с VarText_1</translation>
    </message>
    <message>
        <source>only %1 text variant(s); a task needs at least two</source>
        <translation>текстовых вариантов только %1; заданию нужно не меньше двух</translation>
    </message>
    <message>
        <source>the ticket table has no column %1</source>
        <translation>в таблице билетов нет столбца %1</translation>
    </message>
    <message>
        <source>only %1 task(s); a ticket needs at least ten</source>
        <translation>заданий только %1; билету нужно не меньше десяти</translation>
    </message>
    <message>
        <source>task %1 (No %2): </source>
        <translation>задание %1 (No %2): </translation>
    </message>
    <message>
        <source>RightAnswer %1 is not one of the five graphic variants</source>
        <translation>RightAnswer %1 — не один из пяти графических вариантов</translation>
    </message>
    <message>
        <source>RightAnswer %1 is not one of the task&apos;s %2 variants</source>
        <translation>RightAnswer %1 — не один из вариантов задания (их %2)</translation>
    </message>
    <message>
        <source>task %1 (No %2): %3 is cut short at %4x%5: the quiz shows &quot;%6&quot;</source>
        <translation>задание %1 (No %2): %3 обрезается при %4x%5: викторина показывает «%6»</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>строка %1: %2</translation>
    </message>
    <message>
        <source>task [%1] has no RightAnswer</source>
        <translation>в задании [%1] нет RightAnswer</translation>
    </message>
    <message>
        <source>not UTF-8 text</source>
        <translation>не текст в UTF-8</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a task heading like [1]</source>
        <translation>«%1» — не заголовок задания вида [1]</translation>
    </message>
    <message>
        <source>task number %1 is used twice</source>
        <translation>номер задания %1 встречается дважды</translation>
    </message>
    <message>
        <source>a column before the first task heading [No]</source>
        <translation>столбец до первого заголовка задания [No]</translation>
    </message>
    <message>
        <source>expected &quot;column = value&quot;, found &quot;%1&quot;</source>
        <translation>ожидалось «столбец = значение», а стоит «%1»</translation>
    </message>
    <message>
        <source>%1 is given twice in task [%2]</source>
        <translation>%1 указан дважды в задании [%2]</translation>
    </message>
    <message>
        <source>the value of %1 holds a control character</source>
        <translation>в значении %1 есть управляющий символ</translation>
    </message>
    <message>
        <source>RightAnswer &quot;%1&quot; is not a whole number</source>
        <translation>RightAnswer «%1» — не целое число</translation>
    </message>
    <message>
        <source>unknown column &quot;%1&quot; (known: %2)</source>
        <translation>неизвестный столбец «%1» (известны: %2)</translation>
    </message>
    <message>
        <source>the password must not be empty</source>
        <translation>пароль не может быть пустым</translation>
    </message>
    <message>
        <source>cannot create the file</source>
        <translation>файл не создаётся</translation>
    </message>
    <message>
        <source>cannot close the file</source>
        <translation>файл не закрывается</translation>
    </message>
    <message>
        <source>cannot replace %1</source>
        <translation>%1 не заменяется</translation>
    </message>
    <message>
        <source>%1: no such file</source>
        <translation>%1: нет такого файла</translation>
    </message>
    <message>
        <source>%1: larger than 64 MiB</source>
        <translation>%1: больше 64 МиБ</translation>
    </message>
    <message>
        <source>%1: not an SVG picture that can be drawn</source>
        <translation>%1: не рисунок SVG, который можно нарисовать</translation>
    </message>
    <message>
        <source>%1: larger than %2 pixels a side</source>
        <translation>%1: сторона больше %2 точек</translation>
    </message>
    <message>
        <source>%1: not a PNG or JPEG picture</source>
        <translation>%1: не рисунок PNG или JPEG</translation>
    </message>
    <message>
        <source>five variant pictures are needed, %1 given</source>
        <translation>нужно пять рисунков вариантов, а указано %1</translation>
    </message>
    <message>
        <source>%1 names %2 files; only VarGraph takes five</source>
        <translation>%1 называет файлов: %2; пять принимает только VarGraph</translation>
    </message>
    <message>
        <source>line %1: %2: %3</source>
        <translation>строка %1: %2: %3</translation>
    </message>
    <message>
        <source>%1: does not decode: the file is damaged or not a picture</source>
        <translation>%1: не читается: файл повреждён или это не рисунок</translation>
    </message>
    <message>
        <source>%1: a progressive JPEG this large cannot be read; save it as an ordinary (baseline) JPEG or as PNG</source>
        <translation>%1: такой большой прогрессивный JPEG не читается; сохраните его как обычный JPEG или как PNG</translation>
    </message>
    <message>
        <source>Makes, checks and prints the quiz&apos;s ticket files (Tickets.dbs).
Commands:
  dorvela-tickets build &lt;source.txt&gt; &lt;Tickets.dbs&gt; [--password &lt;text&gt;] [--force]
                [--no-screen-check]
      Makes a ticket file from a UTF-8 ticket source: one block a task,
      a heading [No] and lines &quot;column = value&quot; for QText, Graph,
      VarGraph, VarText_1 to VarText_5, RightAnswer and, if wanted,
      Explanation, VarDescr_1 to VarDescr_5 (what each picture variant
      shows, for a screen reader), GraphDescr (what the question&apos;s
      picture shows, in words) and AnswerGraph (the pictures drawn over
      the question&apos;s picture after the answer, one a variant, separated
      by &quot;;&quot;). Graph, VarGraph and (with VarGraph)
      VarText_n may name
      a PNG, JPEG or SVG file beside the source (Graph = pictures/a.png);
      VarGraph may name five, one a variant, separated by &quot;;&quot;. The file
      is made at the size of every screen tier and carried in the ticket
      file: fitted whole, or with &quot; | crop&quot; after the name cut to fill.
      Refuses a RightAnswer that is not one of the variants and an
      existing &lt;Tickets.dbs&gt; unless --force is given; warns of every text
      the quiz would cut short. The file appears only when it is complete.
  dorvela-tickets check &lt;Tickets.dbs&gt; [--pictures &lt;folder&gt;] [--password &lt;text&gt;]
                [--no-screen-check]
      Checks a ticket file: at least ten tasks; in each of the first ten
      a question, a question picture, two to five text variants filled
      from VarText_1 or a picture of five graphic variants, and a
      RightAnswer among the variants; every text shown whole by the quiz&apos;s
      ticket screen at every screen tier, and none over 300 characters
      (the quiz cuts longer ones); every picture a task names is a bare
      file name of at most 255 bytes and is carried by the ticket file or
      loads with &quot;.BPF&quot; from FORM.A/ to FORM.G/ under &lt;folder&gt;
      (default: the ticket file&apos;s folder), at the size the ticket screen
      is laid out for there: a question picture and a picture of one
      variant 500x250, a picture of the five variants 500x160 at
      800x600, scaled with the screen (the README lists every size).
      Prints each problem, naming the file and the size it should have.
      The texts are looked at on the screen (a few seconds) once nothing
      else is wrong; --no-screen-check leaves that out, here and in build.
  dorvela-tickets dump &lt;Tickets.dbs&gt; [--password &lt;text&gt;]
      Prints the tasks in the order of No, in the source format.
  dorvela-tickets print &lt;Tickets.dbs&gt; -o &lt;file.pdf&gt; [--pictures &lt;folder&gt;]
                [--password &lt;text&gt;]
      Writes the ticket as a worksheet for pupils, a PDF file in Russian on
      A4: each of the first ten tasks with its question, its picture, its
      variants (lines of text, or the picture of the five variants with
      their numbers) and a numbered line for the answer, a task never split
      over two pages; then, from a page of its own, the answer key with
      the explanations; page numbers on every page. The pictures the
      ticket file does not carry come from FORM.A/ to FORM.G/ under
      &lt;folder&gt; (default: the ticket file&apos;s folder, then the quiz&apos;s).
The password defaults to the program&apos;s default ticket password. A ticket
made with another one needs it in the quiz&apos;s settings file
~/.config/Velmora/Dorvela.conf, section [General], as written here:
  TicketDatabasePassword=a,b;c    (the text after &apos;=&apos;, commas and
                                   semicolons included, edge spaces not)
  TicketDatabasePassword=&quot;  a b &quot;  (in double quotes exactly, edge spaces
                                   included; \&quot; for a quote, \\ for a backslash)
Exit status: 0 on success, 1 when the file or its content fails, 2 on wrong usage.</source>
        <translation>Создаёт, проверяет и печатает файлы билетов викторины (Tickets.dbs).
Команды:
  dorvela-tickets build &lt;исходник.txt&gt; &lt;Tickets.dbs&gt; [--password &lt;текст&gt;] [--force]
                [--no-screen-check]
      Создаёт файл билетов из исходника билетов в UTF-8: по блоку на задание,
      заголовок [No] и строки «столбец = значение» для QText, Graph,
      VarGraph, VarText_1 – VarText_5, RightAnswer и, если нужно,
      Explanation, VarDescr_1 – VarDescr_5 (что показывает каждый вариант
      рисунком, для программы экранного доступа), GraphDescr (что на
      рисунке вопроса, словами) и AnswerGraph (рисунки поверх рисунка
      вопроса после ответа, по одному на вариант, через «;»). Graph, VarGraph и (вместе
      с VarGraph) VarText_n могут называть
      файл PNG, JPEG или SVG рядом с исходником (Graph = pictures/a.png);
      VarGraph может называть пять файлов, по одному на вариант, через «;».
      Рисунок делается в размере каждого ряда экранов и хранится в файле
      билетов: вписанным целиком или, с « | crop» после имени, обрезанным.
      Отказывает, если RightAnswer не один из вариантов, и если
      &lt;Tickets.dbs&gt; уже есть, пока не указан --force; предупреждает о каждом
      тексте, который викторина обрежет. Файл появляется только готовым.
  dorvela-tickets check &lt;Tickets.dbs&gt; [--pictures &lt;папка&gt;] [--password &lt;текст&gt;]
                [--no-screen-check]
      Проверяет файл билетов: не меньше десяти заданий; в каждом из первых
      десяти вопрос, рисунок вопроса, от двух до пяти текстовых вариантов,
      заполненных с VarText_1, или рисунок пяти графических вариантов, и
      RightAnswer среди вариантов; каждый текст виден на экране билета
      викторины целиком при любом ряде экранов, и ни один не длиннее 300
      знаков (длиннее викторина обрезает); каждый рисунок задания назван
      голым именем файла не длиннее 255 байт и хранится в файле билетов или
      загружается с «.BPF» из FORM.A/ – FORM.G/ в &lt;папке&gt;
      (по умолчанию папке файла билетов) в том размере, под который там
      размечен экран билета: рисунок вопроса и рисунок одного варианта
      500x250, рисунок пяти вариантов 500x160 при 800x600, с масштабом
      экрана (все размеры перечислены в README).
      Печатает каждую ошибку, называя файл и размер, который у него должен быть.
      Тексты проверяются на экране (несколько секунд), когда всё остальное
      верно; --no-screen-check пропускает это, здесь и в build.
  dorvela-tickets dump &lt;Tickets.dbs&gt; [--password &lt;текст&gt;]
      Печатает задания в порядке No в формате исходника.
  dorvela-tickets print &lt;Tickets.dbs&gt; -o &lt;файл.pdf&gt; [--pictures &lt;папка&gt;]
                [--password &lt;текст&gt;]
      Записывает билет рабочим листом для учеников, файлом PDF на русском
      языке, на листах A4: каждое из первых десяти заданий с вопросом,
      рисунком, вариантами (строками текста или рисунком пяти вариантов с
      их номерами) и пронумерованной строкой для ответа, задание никогда не
      делится между листами; затем, с отдельного листа, ответы с
      пояснениями; номера страниц на каждом листе. Рисунки, которых нет в
      файле билетов, берутся из FORM.A/ – FORM.G/ в &lt;папке&gt; (по умолчанию
      в папке файла билетов, затем в папке викторины).
По умолчанию пароль — пароль билетов программы. Билетам с другим паролем
нужен этот пароль в файле настроек викторины
~/.config/Velmora/Dorvela.conf, раздел [General], записанный так:
  TicketDatabasePassword=a,b;c    (текст после «=», с запятыми и точками
                                   с запятой, без пробелов по краям)
  TicketDatabasePassword=&quot;  a b &quot;  (ровно то, что в двойных кавычках, с
                                   пробелами по краям; \&quot; для кавычки, \\ для обратной косой черты)
Код выхода: 0 при успехе, 1, если файл или его содержимое не прошли, 2 при неверном вызове.</translation>
    </message>
    <message>
        <source>%1: note: task %2: picture %3 is not found; it is printed without it</source>
        <translation>%1: замечание: задание %2: рисунок %3 не найден; задание печатается без него</translation>
    </message>
    <message>
        <source>%1: cannot write: %2</source>
        <translation>%1: не удаётся записать: %2</translation>
    </message>
    <message>
        <source>%1: the worksheet cannot be drawn</source>
        <translation>%1: рабочий лист не удаётся нарисовать</translation>
    </message>
    <message>
        <source>%1: worksheet of %2 tasks</source>
        <translation>%1: рабочий лист, заданий: %2</translation>
    </message>
    <message>
        <source>check, print: the folder of FORM.A/ to FORM.G/ (default: the ticket file&apos;s folder)</source>
        <translation>check, print: папка с FORM.A/ – FORM.G/ (по умолчанию папка файла билетов)</translation>
    </message>
    <message>
        <source>print: the PDF file to write</source>
        <translation>print: файл PDF, который записать</translation>
    </message>
    <message>
        <source>file</source>
        <translation>файл</translation>
    </message>
    <message>
        <source>build, check, dump or print</source>
        <translation>build, check, dump или print</translation>
    </message>
    <message>
        <source>--pictures is an option of check and print</source>
        <translation>--pictures — параметр команд check и print</translation>
    </message>
    <message>
        <source>print: give the PDF file with -o</source>
        <translation>print: укажите файл PDF параметром -o</translation>
    </message>
    <message>
        <source>AnswerGraph names %1 pictures, but the task has only %2 variants</source>
        <translation>AnswerGraph называет рисунков: %1, а вариантов в задании только %2</translation>
    </message>
    <message>
        <source>picture after the answer of variant %1</source>
        <translation>рисунок после ответа для варианта %1</translation>
    </message>
    <message>
        <source>-o is an option of print</source>
        <translation>-o — параметр команды print</translation>
    </message>
    <message>
        <source>warning: the question picture has no words for a child who cannot see it (GraphDescr is empty)</source>
        <translation>предупреждение: у картинки вопроса нет слов для ребёнка, который её не видит (GraphDescr пуст)</translation>
    </message>
</context>
</TS>
