<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TForm1</name>
    <message>
        <location filename="../../ui/play.cpp" line="20"/>
        <source>To move click on a Zindlet surrounding the black X Tile</source>
        <translation>Zum Ziehen klicke auf einen Zindlet neben dem schwarzen X-Stein</translation>
    </message>
    <message>
        <location filename="../../game/levels.h" line="33"/>
        <source>* Congratulations *<byte value="xd"/>      Easy Level<byte value="xd"/>  Game Completed<byte value="xd"/>   <byte value="xd"/>   Now try Level 1</source>
        <translation>* Herzlichen Glückwunsch *<byte value="xd"/>         Stufe Leicht<byte value="xd"/>      Spiel geschafft<byte value="xd"/>   <byte value="xd"/>    Versuche jetzt Stufe 1</translation>
    </message>
    <message>
        <location filename="../../game/levels.h" line="37"/>
        <source>* Congratulations *<byte value="xd"/>          Level 1<byte value="xd"/>  Game Completed<byte value="xd"/>   <byte value="xd"/>   Now try Level 2</source>
        <translation>* Herzlichen Glückwunsch *<byte value="xd"/>             Stufe 1<byte value="xd"/>      Spiel geschafft<byte value="xd"/>   <byte value="xd"/>    Versuche jetzt Stufe 2</translation>
    </message>
    <message>
        <location filename="../../game/levels.h" line="41"/>
        <source>* Congratulations *<byte value="xd"/>          Level 2<byte value="xd"/>  Game Completed<byte value="xd"/>   <byte value="xd"/>   Now try Level 3</source>
        <translation>* Herzlichen Glückwunsch *<byte value="xd"/>             Stufe 2<byte value="xd"/>      Spiel geschafft<byte value="xd"/>   <byte value="xd"/>    Versuche jetzt Stufe 3</translation>
    </message>
    <message>
        <location filename="../../game/levels.h" line="45"/>
        <source>* Congratulations *<byte value="xd"/>          Level 3<byte value="xd"/>  Game Completed<byte value="xd"/>   <byte value="xd"/>Now try HELL Level!!!</source>
        <translation>* Herzlichen Glückwunsch *<byte value="xd"/>             Stufe 3<byte value="xd"/>      Spiel geschafft<byte value="xd"/>   <byte value="xd"/>Versuche jetzt die HÖLLE!!!</translation>
    </message>
    <message>
        <location filename="../../game/levels.h" line="49"/>
        <source>* CONGRATULATIONS *<byte value="xd"/>     ** HELL LEVEL **<byte value="xd"/>      Game Completed<byte value="xd"/>   <byte value="xd"/>     Now can you do it<byte value="xd"/>    again in less moves?</source>
        <translation>* HERZLICHEN GLÜCKWUNSCH *<byte value="xd"/>       ** HÖLLENSTUFE **<byte value="xd"/>        Spiel geschafft<byte value="xd"/>   <byte value="xd"/>   Schaffst du es noch einmal<byte value="xd"/>          mit weniger Zügen?</translation>
    </message>
    <message>
        <location filename="../../ui/colours.h" line="29"/>
        <source>red tile</source>
        <translation>Stein in Rot</translation>
    </message>
    <message>
        <location filename="../../ui/colours.h" line="30"/>
        <source>a red square</source>
        <translation>einem Feld in Rot</translation>
    </message>
    <message>
        <location filename="../../ui/colours.h" line="31"/>
        <source>yellow tile</source>
        <translation>Stein in Gelb</translation>
    </message>
    <message>
        <location filename="../../ui/colours.h" line="32"/>
        <source>a yellow square</source>
        <translation>einem Feld in Gelb</translation>
    </message>
    <message>
        <location filename="../../ui/colours.h" line="33"/>
        <source>aqua tile</source>
        <translation>Stein in Aqua</translation>
    </message>
    <message>
        <location filename="../../ui/colours.h" line="34"/>
        <source>an aqua square</source>
        <translation>einem Feld in Aqua</translation>
    </message>
    <message>
        <location filename="../../ui/colours.h" line="35"/>
        <source>green tile</source>
        <translation>Stein in Grün</translation>
    </message>
    <message>
        <location filename="../../ui/colours.h" line="36"/>
        <source>a green square</source>
        <translation>einem Feld in Grün</translation>
    </message>
    <message>
        <location filename="../../ui/colours.h" line="37"/>
        <source>blue tile</source>
        <translation>Stein in Blau</translation>
    </message>
    <message>
        <location filename="../../ui/colours.h" line="38"/>
        <source>a blue square</source>
        <translation>einem Feld in Blau</translation>
    </message>
    <message>
        <location filename="../../ui/colours.h" line="39"/>
        <source>purple tile</source>
        <translation>Stein in Lila</translation>
    </message>
    <message>
        <location filename="../../ui/colours.h" line="40"/>
        <source>a purple square</source>
        <translation>einem Feld in Lila</translation>
    </message>
    <message>
        <location filename="../../ui/colours.h" line="41"/>
        <source>fuchsia tile</source>
        <translation>Stein in Fuchsia</translation>
    </message>
    <message>
        <location filename="../../ui/colours.h" line="42"/>
        <source>a fuchsia square</source>
        <translation>einem Feld in Fuchsia</translation>
    </message>
    <message>
        <location filename="../../ui/colours.h" line="43"/>
        <source>X tile</source>
        <translation>X-Stein</translation>
    </message>
    <message>
        <location filename="../../ui/colours.h" line="44"/>
        <source>a black square</source>
        <translation>einem Feld in Schwarz</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="19"/>
        <source>Board</source>
        <translation>Spielbrett</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="20"/>
        <source>Game controls</source>
        <translation>Spielsteuerung</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="21"/>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="22"/>
        <source>Help header</source>
        <translation>Kopf der Hilfe</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="23"/>
        <source>Difficulty</source>
        <translation>Schwierigkeit</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="24"/>
        <source>Switches between the board and the help page</source>
        <translation>Wechselt zwischen Spielbrett und Hilfeseite</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="25"/>
        <source>Deals a new game</source>
        <translation>Teilt ein neues Spiel aus</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="26"/>
        <source>Takes back the last move</source>
        <translation>Nimmt den letzten Zug zurück</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="27"/>
        <location filename="../../ui/form1.cpp" line="96"/>
        <source>Moves: %1</source>
        <translation>Züge: %1</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="28"/>
        <source>Web link: %1</source>
        <translation>Weblink: %1</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="29"/>
        <source>Opens the maker&apos;s forum page</source>
        <translation>Öffnet die Forumsseite der Macher</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="30"/>
        <source>Ends the game</source>
        <translation>Beendet das Spiel</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="31"/>
        <location filename="../../ui/access.cpp" line="32"/>
        <source>Zindlets rings</source>
        <translation>Zindlets-Ringe</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="33"/>
        <source>Help text</source>
        <translation>Hilfetext</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="34"/>
        <source>Help source</source>
        <translation>Quelle der Hilfe</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="36"/>
        <source>Square at row %1, column %2</source>
        <translation>Feld in Reihe %1, Spalte %2</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="46"/>
        <source>row %1, column %2</source>
        <translation>Reihe %1, Spalte %2</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="50"/>
        <source>uncoloured tile</source>
        <translation>farbloser Stein</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="51"/>
        <source>an uncoloured square</source>
        <translation>einem farblosen Feld</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="53"/>
        <source>%1: %2 on %3</source>
        <translation>%1: %2 auf %3</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="54"/>
        <source>The %1 at %2 stands on %3.</source>
        <translation>Der %1 in %2 steht auf %3.</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="56"/>
        <source> Move it with the arrow keys, or by playing a tile next to it.</source>
        <translation> Zieh ihn mit den Pfeiltasten oder mit einem Stein neben ihm.</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="58"/>
        <source>, locked</source>
        <translation>, gesperrt</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="59"/>
        <source> It is locked on its own colour.</source>
        <translation> Er ist auf seiner eigenen Farbe gesperrt.</translation>
    </message>
    <message>
        <location filename="../../ui/form1.cpp" line="70"/>
        <source>HELP</source>
        <translation>HILFE</translation>
    </message>
    <message>
        <location filename="../../ui/form1.cpp" line="77"/>
        <location filename="../../ui/layout.cpp" line="138"/>
        <source>PLAY</source>
        <translation>SPIELEN</translation>
    </message>
    <message>
        <location filename="../../ui/form1.cpp" line="90"/>
        <source>Can&apos;t open link</source>
        <translation>Der Link lässt sich nicht öffnen</translation>
    </message>
    <message>
        <location filename="../../ui/helppanel.cpp" line="49"/>
        <source>The help text could not be read: %1</source>
        <translation>Der Hilfetext ließ sich nicht lesen: %1</translation>
    </message>
    <message>
        <location filename="../../ui/layout.cpp" line="144"/>
        <source>  Difficulty  </source>
        <translation>  Niveau  </translation>
    </message>
    <message>
        <location filename="../../game/levels.h" line="32"/>
        <source>Easy</source>
        <translation>Leicht</translation>
    </message>
    <message>
        <location filename="../../game/levels.h" line="36"/>
        <source>Level 1</source>
        <translation>Stufe 1</translation>
    </message>
    <message>
        <location filename="../../game/levels.h" line="40"/>
        <source>Level 2</source>
        <translation>Stufe 2</translation>
    </message>
    <message>
        <location filename="../../game/levels.h" line="44"/>
        <source>Level 3</source>
        <translation>Stufe 3</translation>
    </message>
    <message>
        <location filename="../../game/levels.h" line="48"/>
        <source>Hell !!!</source>
        <translation>Hölle !!!</translation>
    </message>
    <message>
        <location filename="../../ui/layout.cpp" line="152"/>
        <source>New Game</source>
        <translation>Neues Spiel</translation>
    </message>
    <message>
        <location filename="../../ui/layout.cpp" line="156"/>
        <source>Undo</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <location filename="../../ui/layout.cpp" line="161"/>
        <source>Moves</source>
        <translation>Züge</translation>
    </message>
    <message>
        <location filename="../../ui/layout.cpp" line="169"/>
        <source> Visit us at:</source>
        <translation> Webseite:</translation>
    </message>
    <message>
        <location filename="../../ui/layout.cpp" line="178"/>
        <source>Please Click Here</source>
        <translation>Bitte hier klicken</translation>
    </message>
    <message>
        <location filename="../../ui/layout.cpp" line="183"/>
        <source>&amp;Close</source>
        <translation>&amp;Ende</translation>
    </message>
    <message>
        <location filename="../../ui/keyboard.cpp" line="146"/>
        <source>%1 deals the same deal again.</source>
        <translation>%1 teilt dasselbe Spiel noch einmal aus.</translation>
    </message>
    <message>
        <location filename="../../ui/keyboard.cpp" line="178"/>
        <source>New Game (%1)</source>
        <translation>Neues Spiel (%1)</translation>
    </message>
    <message>
        <location filename="../../ui/keyboard.cpp" line="179"/>
        <source>Undo (%1)</source>
        <translation>Zurück (%1)</translation>
    </message>
    <message>
        <location filename="../../ui/keyboard.cpp" line="180"/>
        <source>Help page or board (%1)</source>
        <translation>Hilfeseite oder Spielbrett (%1)</translation>
    </message>
    <message>
        <location filename="../../ui/keyboard.cpp" line="181"/>
        <source>Close (%1)</source>
        <translation>Ende (%1)</translation>
    </message>
    <message>
        <location filename="../../ui/keyboard.cpp" line="196"/>
        <source>New Game (%1); the same deal again: %2</source>
        <translation>Neues Spiel (%1); dasselbe Spiel noch einmal: %2</translation>
    </message>
    <message>
        <location filename="../../ui/keyboard.cpp" line="137"/>
        <source>Move the X with the arrow keys or the numeric keypad.
%1 marks each colour with its own symbol.</source>
        <translation>Bewege das X mit den Pfeiltasten oder dem Ziffernblock.
%1 kennzeichnet jede Farbe mit einem eigenen Symbol.</translation>
    </message>
    <message>
        <location filename="../../ui/winnable.cpp" line="18"/>
        <source>No solution from here: undo the last move or deal a new game.</source>
        <translation>Von hier aus gibt es keine Lösung: Nimm den letzten Zug zurück oder beginne ein neues Spiel.</translation>
    </message>
    <message>
        <location filename="../../ui/winnable.cpp" line="19"/>
        <source>No solution from here: deal a new game.</source>
        <translation>Von hier aus gibt es keine Lösung: Beginne ein neues Spiel.</translation>
    </message>
    <message>
        <location filename="../../ui/hints.cpp" line="17"/>
        <source>The hint found no way on from here.</source>
        <translation>Der Tipp hat von hier aus keinen Weg weiter gefunden.</translation>
    </message>
    <message>
        <location filename="../../ui/keyboard.cpp" line="140"/>
        <source>%1 shows the next move.</source>
        <translation>%1 zeigt den nächsten Zug.</translation>
    </message>
    <message>
        <location filename="../../ui/keyboard.cpp" line="145"/>
        <source>%1 outlines the tile to play next and gives it the focus.</source>
        <translation>%1 umrandet den Stein, der als Nächstes zu ziehen ist, und gibt ihm den Fokus.</translation>
    </message>
    <message>
        <location filename="../../ui/celebration.cpp" line="63"/>
        <source>No game won yet.</source>
        <translation>Noch kein Spiel gewonnen.</translation>
    </message>
    <message numerus="yes">
        <location filename="../../ui/celebration.cpp" line="65"/>
        <source>Best: %n moves.</source>
        <translation>
            <numerusform>Bestleistung: %n Zug.</numerusform>
            <numerusform>Bestleistung: %n Züge.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../ui/celebration.cpp" line="66"/>
        <source>No game won without hints yet.</source>
        <translation>Noch kein Spiel ohne Tipps gewonnen.</translation>
    </message>
    <message numerus="yes">
        <location filename="../../ui/celebration.cpp" line="69"/>
        <source>Won %n games.</source>
        <translation>
            <numerusform>%n Spiel gewonnen.</numerusform>
            <numerusform>%n Spiele gewonnen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../ui/celebration.cpp" line="71"/>
        <source>Won %n games, all with hints.</source>
        <translation>
            <numerusform>%n Spiel gewonnen, mit Tipps.</numerusform>
            <numerusform>%n Spiele gewonnen, alle mit Tipps.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../ui/celebration.cpp" line="73"/>
        <source>Won %n games, %1 of them with hints.</source>
        <translation>
            <numerusform>%n Spiel gewonnen, %1 davon mit Tipps.</numerusform>
            <numerusform>%n Spiele gewonnen, %1 davon mit Tipps.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../ui/winnable.cpp" line="20"/>
        <source>Deal only games that can be won</source>
        <translation>Nur lösbare Spiele geben</translation>
    </message>
    <message>
        <location filename="../../ui/winnable.cpp" line="104"/>
        <source>Same deal again</source>
        <comment>a lost board&apos;s box</comment>
        <translation>Gleiches Spiel nochmal</translation>
    </message>
    <message>
        <location filename="../../ui/winnable.cpp" line="108"/>
        <source>Undo</source>
        <comment>a lost board&apos;s box</comment>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <location filename="../../ui/winnable.cpp" line="111"/>
        <source>New game</source>
        <comment>a lost board&apos;s box</comment>
        <translation>Neues Spiel</translation>
    </message>
    <message>
        <location filename="../../ui/winnable.cpp" line="113"/>
        <source>Close</source>
        <comment>a lost board&apos;s box</comment>
        <translation>Schließen</translation>
    </message>
</context>
</TS>
