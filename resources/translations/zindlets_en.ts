<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TForm1</name>
    <message numerus="yes">
        <source>Best: %n moves.</source>
        <translation>
            <numerusform>Best: %n move.</numerusform>
            <numerusform>Best: %n moves.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Won %n games.</source>
        <translation>
            <numerusform>Won %n game.</numerusform>
            <numerusform>Won %n games.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Won %n games, all with hints.</source>
        <translation>
            <numerusform>Won %n game, with hints.</numerusform>
            <numerusform>Won %n games, all with hints.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Won %n games, %1 of them with hints.</source>
        <translation>
            <numerusform>Won %n game, %1 of them with hints.</numerusform>
            <numerusform>Won %n games, %1 of them with hints.</numerusform>
        </translation>
    </message>
</context>
</TS>
