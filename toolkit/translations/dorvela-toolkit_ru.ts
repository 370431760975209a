<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>NoDisplayAnswer</name>
    <message>
        <source>%1: no graphical session was found (no X11 or Wayland display to connect to); start the program on a desktop.</source>
        <translation>%1: графический сеанс не найден (нет связи с экраном X11 или Wayland); запустите программу на рабочем столе.</translation>
    </message>
</context>
</TS>
