<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>bpf</name>
    <message>
        <source>Makes, unpacks and checks the quiz&apos;s picture files (*.BPF).
Commands:
  dorvela-bpf pack &lt;input.png|input.bmp&gt; &lt;output.BPF&gt;
      Scrambles a PNG image or a Windows bitmap into a picture file. The
      output&apos;s file name decides the keystream: pack under the name the
      program loads (letter case does not matter).
  dorvela-bpf unpack &lt;input.BPF&gt; &lt;output.png&gt;
      Unscrambles a picture file and writes its picture as a PNG image.
  dorvela-bpf check &lt;file.BPF&gt;...
      Prints the kind and size of each picture file, or why it fails.
Exit status: 0 on success, 1 when a file fails, 2 on wrong usage.</source>
        <translation>Упаковывает, распаковывает и проверяет файлы рисунков викторины (*.BPF).
Команды:
  dorvela-bpf pack &lt;вход.png|вход.bmp&gt; &lt;выход.BPF&gt;
      Шифрует рисунок PNG или точечный рисунок Windows в файл рисунка.
      Ключевой поток задаёт имя выходного файла: упаковывайте под тем
      именем, под которым его загружает программа (регистр букв не важен).
  dorvela-bpf unpack &lt;вход.BPF&gt; &lt;выход.png&gt;
      Расшифровывает файл рисунка и записывает его рисунок в PNG.
  dorvela-bpf check &lt;файл.BPF&gt;...
      Печатает вид и размер каждого файла рисунка или причину ошибки.
Код выхода: 0 при успехе, 1, если файл не удался, 2 при неверном вызове.</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>нет такого файла</translation>
    </message>
    <message>
        <source>PNG does not decode: %1</source>
        <translation>PNG не читается: %1</translation>
    </message>
    <message>
        <source>bitmap does not decode: %1</source>
        <translation>точечный рисунок не читается: %1</translation>
    </message>
    <message>
        <source>neither a PNG image nor a Windows bitmap</source>
        <translation>не рисунок PNG и не точечный рисунок Windows</translation>
    </message>
    <message>
        <source>the file name has characters outside Windows-1251</source>
        <translation>в имени файла есть знаки вне кодировки Windows-1251</translation>
    </message>
    <message>
        <source>not a picture file: %1</source>
        <translation>не файл рисунка: %1</translation>
    </message>
    <message>
        <source>PNG body does not decode (damaged, or made for another file name): %1</source>
        <translation>содержимое PNG не читается (файл повреждён или сделан под другое имя): %1</translation>
    </message>
    <message>
        <source>bitmap body does not decode (damaged, or made for another file name): %1</source>
        <translation>содержимое точечного рисунка не читается (файл повреждён или сделан под другое имя): %1</translation>
    </message>
    <message>
        <source>empty bitmap, nothing to write</source>
        <translation>пустой точечный рисунок, записывать нечего</translation>
    </message>
    <message>
        <source>pack, unpack or check</source>
        <translation>pack, unpack или check</translation>
    </message>
    <message>
        <source>the picture files</source>
        <translation>файлы рисунков</translation>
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
        <source>%1: wrong number of files</source>
        <translation>%1: не то число файлов</translation>
    </message>
    <message>
        <source>command</source>
        <translation>команда</translation>
    </message>
</context>
</TS>
