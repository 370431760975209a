<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>tickets</name>
    <message>
        <source>Makes, checks and prints the quiz&apos;s ticket files (Tickets.dbs).
Commands:
  dorvela-tickets build &lt;source.txt&gt; &lt;Tickets.dbs&gt; [--password &lt;text&gt;] [--force]
                [--no-screen-check]
      Makes a ticket file from a UTF-8 ticket source: one block a task,
      a heading [No] and lines &quot;column = value&quot; for QText, Graph,
      VarGraph, VarText_1 to VarText_5, RightAnswer and, if wanted,
      Explanation, and VarDescr_1 to VarDescr_5 (what each picture variant
      shows, for a screen reader). Graph, VarGraph and (with VarGraph)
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
      Explanation и VarDescr_1 – VarDescr_5 (что показывает каждый вариант
      рисунком, для программы экранного доступа). Graph, VarGraph и (вместе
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
        <source>check: the folder of FORM.A/ to FORM.G/ (default: the ticket file&apos;s folder)</source>
        <translation>check: папка с FORM.A/ – FORM.G/ (по умолчанию папка файла билетов)</translation>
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
        <source>build, check or dump</source>
        <translation>build, check или dump</translation>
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
        <source>--pictures is an option of check</source>
        <translation>--pictures — параметр команды check</translation>
    </message>
    <message>
        <source>%1: wrong number of files</source>
        <translation>%1: не то число файлов</translation>
    </message>
    <message>
        <source>command</source>
        <translation>команда</translation>
    </message>
</context>
</TS>
