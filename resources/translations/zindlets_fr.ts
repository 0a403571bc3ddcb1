<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>TForm1</name>
    <message>
        <location filename="../../ui/play.cpp" line="20"/>
        <source>To move click on a Zindlet surrounding the black X Tile</source>
        <translation>Pour jouer, cliquez sur un Zindlet autour de la tuile X noire</translation>
    </message>
    <message>
        <location filename="../../game/levels.h" line="33"/>
        <source>* Congratulations *<byte value="xd"/>      Easy Level<byte value="xd"/>  Game Completed<byte value="xd"/>   <byte value="xd"/>   Now try Level 1</source>
        <translation>*  Félicitations  *<byte value="xd"/>     Niveau Facile<byte value="xd"/>   Partie terminée<byte value="xd"/>   <byte value="xd"/> Essayez le niveau 1</translation>
    </message>
    <message>
        <location filename="../../game/levels.h" line="37"/>
        <source>* Congratulations *<byte value="xd"/>          Level 1<byte value="xd"/>  Game Completed<byte value="xd"/>   <byte value="xd"/>   Now try Level 2</source>
        <translation>*  Félicitations  *<byte value="xd"/>        Niveau 1<byte value="xd"/>   Partie terminée<byte value="xd"/>   <byte value="xd"/> Essayez le niveau 2</translation>
    </message>
    <message>
        <location filename="../../game/levels.h" line="41"/>
        <source>* Congratulations *<byte value="xd"/>          Level 2<byte value="xd"/>  Game Completed<byte value="xd"/>   <byte value="xd"/>   Now try Level 3</source>
        <translation>*  Félicitations  *<byte value="xd"/>        Niveau 2<byte value="xd"/>   Partie terminée<byte value="xd"/>   <byte value="xd"/> Essayez le niveau 3</translation>
    </message>
    <message>
        <location filename="../../game/levels.h" line="45"/>
        <source>* Congratulations *<byte value="xd"/>          Level 3<byte value="xd"/>  Game Completed<byte value="xd"/>   <byte value="xd"/>Now try HELL Level!!!</source>
        <translation>*  Félicitations  *<byte value="xd"/>        Niveau 3<byte value="xd"/>   Partie terminée<byte value="xd"/>   <byte value="xd"/>Essayez l&apos;ENFER !!!</translation>
    </message>
    <message>
        <location filename="../../game/levels.h" line="49"/>
        <source>* CONGRATULATIONS *<byte value="xd"/>     ** HELL LEVEL **<byte value="xd"/>      Game Completed<byte value="xd"/>   <byte value="xd"/>     Now can you do it<byte value="xd"/>    again in less moves?</source>
        <translation>*  FÉLICITATIONS  *<byte value="xd"/>     ** NIVEAU ENFER **<byte value="xd"/>       Partie terminée<byte value="xd"/>   <byte value="xd"/>   Saurez-vous la refaire<byte value="xd"/>   en moins de coups ?</translation>
    </message>
    <message>
        <location filename="../../ui/colours.h" line="29"/>
        <source>red tile</source>
        <translation>tuile rouge</translation>
    </message>
    <message>
        <location filename="../../ui/colours.h" line="30"/>
        <source>a red square</source>
        <translation>une case rouge</translation>
    </message>
    <message>
        <location filename="../../ui/colours.h" line="31"/>
        <source>yellow tile</source>
        <translation>tuile jaune</translation>
    </message>
    <message>
        <location filename="../../ui/colours.h" line="32"/>
        <source>a yellow square</source>
        <translation>une case jaune</translation>
    </message>
    <message>
        <location filename="../../ui/colours.h" line="33"/>
        <source>aqua tile</source>
        <translation>tuile aqua</translation>
    </message>
    <message>
        <location filename="../../ui/colours.h" line="34"/>
        <source>an aqua square</source>
        <translation>une case aqua</translation>
    </message>
    <message>
        <location filename="../../ui/colours.h" line="35"/>
        <source>green tile</source>
        <translation>tuile verte</translation>
    </message>
    <message>
        <location filename="../../ui/colours.h" line="36"/>
        <source>a green square</source>
        <translation>une case verte</translation>
    </message>
    <message>
        <location filename="../../ui/colours.h" line="37"/>
        <source>blue tile</source>
        <translation>tuile bleue</translation>
    </message>
    <message>
        <location filename="../../ui/colours.h" line="38"/>
        <source>a blue square</source>
        <translation>une case bleue</translation>
    </message>
    <message>
        <location filename="../../ui/colours.h" line="39"/>
        <source>purple tile</source>
        <translation>tuile violette</translation>
    </message>
    <message>
        <location filename="../../ui/colours.h" line="40"/>
        <source>a purple square</source>
        <translation>une case violette</translation>
    </message>
    <message>
        <location filename="../../ui/colours.h" line="41"/>
        <source>fuchsia tile</source>
        <translation>tuile fuchsia</translation>
    </message>
    <message>
        <location filename="../../ui/colours.h" line="42"/>
        <source>a fuchsia square</source>
        <translation>une case fuchsia</translation>
    </message>
    <message>
        <location filename="../../ui/colours.h" line="43"/>
        <source>X tile</source>
        <translation>tuile X</translation>
    </message>
    <message>
        <location filename="../../ui/colours.h" line="44"/>
        <source>a black square</source>
        <translation>une case noire</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="19"/>
        <source>Board</source>
        <translation>Plateau</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="20"/>
        <source>Game controls</source>
        <translation>Commandes du jeu</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="21"/>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="22"/>
        <source>Help header</source>
        <translation>En-tête de l&apos;aide</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="23"/>
        <source>Difficulty</source>
        <translation>Difficulté</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="24"/>
        <source>Switches between the board and the help page</source>
        <translation>Passe du plateau à la page d&apos;aide et inversement</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="25"/>
        <source>Deals a new game</source>
        <translation>Distribue une nouvelle partie</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="26"/>
        <source>Takes back the last move</source>
        <translation>Annule le dernier coup</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="27"/>
        <location filename="../../ui/form1.cpp" line="96"/>
        <source>Moves: %1</source>
        <translation>Coups : %1</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="28"/>
        <source>Web link: %1</source>
        <translation>Lien web : %1</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="29"/>
        <source>Opens the maker&apos;s forum page</source>
        <translation>Ouvre la page du forum des auteurs</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="30"/>
        <source>Ends the game</source>
        <translation>Quitte le jeu</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="31"/>
        <location filename="../../ui/access.cpp" line="32"/>
        <source>Zindlets rings</source>
        <translation>Anneaux de Zindlets</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="33"/>
        <source>Help text</source>
        <translation>Texte d&apos;aide</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="34"/>
        <source>Help source</source>
        <translation>Source de l&apos;aide</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="36"/>
        <source>Square at row %1, column %2</source>
        <translation>Case en rangée %1, colonne %2</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="46"/>
        <source>row %1, column %2</source>
        <translation>rangée %1, colonne %2</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="50"/>
        <source>uncoloured tile</source>
        <translation>tuile sans couleur</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="51"/>
        <source>an uncoloured square</source>
        <translation>une case sans couleur</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="53"/>
        <source>%1: %2 on %3</source>
        <translation>%1 : %2 sur %3</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="54"/>
        <source>The %1 at %2 stands on %3.</source>
        <translation>La %1 en %2 est sur %3.</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="56"/>
        <source> Move it with the arrow keys, or by playing a tile next to it.</source>
        <translation> Déplacez-la avec les flèches, ou en jouant une tuile voisine.</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="58"/>
        <source>, locked</source>
        <translation>, bloquée</translation>
    </message>
    <message>
        <location filename="../../ui/access.cpp" line="59"/>
        <source> It is locked on its own colour.</source>
        <translation> Elle est bloquée sur sa propre couleur.</translation>
    </message>
    <message>
        <location filename="../../ui/form1.cpp" line="70"/>
        <source>HELP</source>
        <translation>AIDE</translation>
    </message>
    <message>
        <location filename="../../ui/form1.cpp" line="77"/>
        <location filename="../../ui/layout.cpp" line="138"/>
        <source>PLAY</source>
        <translation>JOUER</translation>
    </message>
    <message>
        <location filename="../../ui/form1.cpp" line="90"/>
        <source>Can&apos;t open link</source>
        <translation>Impossible d&apos;ouvrir le lien</translation>
    </message>
    <message>
        <location filename="../../ui/helppanel.cpp" line="49"/>
        <source>The help text could not be read: %1</source>
        <translation>Le texte d&apos;aide n&apos;a pas pu être lu : %1</translation>
    </message>
    <message>
        <location filename="../../ui/layout.cpp" line="144"/>
        <source>  Difficulty  </source>
        <translation>  Difficulté  </translation>
    </message>
    <message>
        <location filename="../../game/levels.h" line="32"/>
        <source>Easy</source>
        <translation>Facile</translation>
    </message>
    <message>
        <location filename="../../game/levels.h" line="36"/>
        <source>Level 1</source>
        <translation>Niveau 1</translation>
    </message>
    <message>
        <location filename="../../game/levels.h" line="40"/>
        <source>Level 2</source>
        <translation>Niveau 2</translation>
    </message>
    <message>
        <location filename="../../game/levels.h" line="44"/>
        <source>Level 3</source>
        <translation>Niveau 3</translation>
    </message>
    <message>
        <location filename="../../game/levels.h" line="48"/>
        <source>Hell !!!</source>
        <translation>Enfer !!!</translation>
    </message>
    <message>
        <location filename="../../ui/layout.cpp" line="152"/>
        <source>New Game</source>
        <translation>Nouvelle partie</translation>
    </message>
    <message>
        <location filename="../../ui/layout.cpp" line="156"/>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../../ui/layout.cpp" line="161"/>
        <source>Moves</source>
        <translation>Coups</translation>
    </message>
    <message>
        <location filename="../../ui/layout.cpp" line="169"/>
        <source> Visit us at:</source>
        <translation> Notre site :</translation>
    </message>
    <message>
        <location filename="../../ui/layout.cpp" line="178"/>
        <source>Please Click Here</source>
        <translation>Cliquez ici</translation>
    </message>
    <message>
        <location filename="../../ui/layout.cpp" line="183"/>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <location filename="../../ui/keyboard.cpp" line="146"/>
        <source>%1 deals the same deal again.</source>
        <translation>%1 redistribue la même donne.</translation>
    </message>
    <message>
        <location filename="../../ui/keyboard.cpp" line="178"/>
        <source>New Game (%1)</source>
        <translation>Nouvelle partie (%1)</translation>
    </message>
    <message>
        <location filename="../../ui/keyboard.cpp" line="179"/>
        <source>Undo (%1)</source>
        <translation>Annuler (%1)</translation>
    </message>
    <message>
        <location filename="../../ui/keyboard.cpp" line="180"/>
        <source>Help page or board (%1)</source>
        <translation>Page d&apos;aide ou plateau (%1)</translation>
    </message>
    <message>
        <location filename="../../ui/keyboard.cpp" line="181"/>
        <source>Close (%1)</source>
        <translation>Fermer (%1)</translation>
    </message>
    <message>
        <location filename="../../ui/keyboard.cpp" line="196"/>
        <source>New Game (%1); the same deal again: %2</source>
        <translation>Nouvelle partie (%1) ; la même donne à nouveau : %2</translation>
    </message>
    <message>
        <location filename="../../ui/keyboard.cpp" line="137"/>
        <source>Move the X with the arrow keys or the numeric keypad.
%1 marks each colour with its own symbol.</source>
        <translation>Déplacez le X avec les flèches ou le pavé numérique.
%1 marque chaque couleur de son propre symbole.</translation>
    </message>
    <message>
        <location filename="../../ui/winnable.cpp" line="18"/>
        <source>No solution from here: undo the last move or deal a new game.</source>
        <translation>Plus de solution d&apos;ici : annulez le dernier coup ou lancez une nouvelle partie.</translation>
    </message>
    <message>
        <location filename="../../ui/winnable.cpp" line="19"/>
        <source>No solution from here: deal a new game.</source>
        <translation>Plus de solution d&apos;ici : lancez une nouvelle partie.</translation>
    </message>
    <message>
        <location filename="../../ui/hints.cpp" line="17"/>
        <source>The hint found no way on from here.</source>
        <translation>L&apos;indice n&apos;a trouvé aucun moyen de continuer d&apos;ici.</translation>
    </message>
    <message>
        <location filename="../../ui/keyboard.cpp" line="140"/>
        <source>%1 shows the next move.</source>
        <translation>%1 montre le prochain coup.</translation>
    </message>
    <message>
        <location filename="../../ui/keyboard.cpp" line="145"/>
        <source>%1 outlines the tile to play next and gives it the focus.</source>
        <translation>%1 entoure la tuile à jouer ensuite et lui donne le focus.</translation>
    </message>
    <message>
        <location filename="../../ui/celebration.cpp" line="63"/>
        <source>No game won yet.</source>
        <translation>Aucune partie gagnée pour l’instant.</translation>
    </message>
    <message numerus="yes">
        <location filename="../../ui/celebration.cpp" line="65"/>
        <source>Best: %n moves.</source>
        <translation>
            <numerusform>Record : %n coup.</numerusform>
            <numerusform>Record : %n coups.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../ui/celebration.cpp" line="66"/>
        <source>No game won without hints yet.</source>
        <translation>Aucune partie gagnée sans indice pour l’instant.</translation>
    </message>
    <message numerus="yes">
        <location filename="../../ui/celebration.cpp" line="69"/>
        <source>Won %n games.</source>
        <translation>
            <numerusform>%n partie gagnée.</numerusform>
            <numerusform>%n parties gagnées.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../ui/celebration.cpp" line="71"/>
        <source>Won %n games, all with hints.</source>
        <translation>
            <numerusform>%n partie gagnée, avec indices.</numerusform>
            <numerusform>%n parties gagnées, toutes avec indices.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../../ui/celebration.cpp" line="73"/>
        <source>Won %n games, %1 of them with hints.</source>
        <translation>
            <numerusform>%n partie gagnée, dont %1 avec indices.</numerusform>
            <numerusform>%n parties gagnées, dont %1 avec indices.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../ui/winnable.cpp" line="20"/>
        <source>Deal only games that can be won</source>
        <translation>Ne distribuer que des parties gagnables</translation>
    </message>
    <message>
        <location filename="../../ui/winnable.cpp" line="104"/>
        <source>Same deal again</source>
        <comment>a lost board&apos;s box</comment>
        <translation>Même partie</translation>
    </message>
    <message>
        <location filename="../../ui/winnable.cpp" line="108"/>
        <source>Undo</source>
        <comment>a lost board&apos;s box</comment>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../../ui/winnable.cpp" line="111"/>
        <source>New game</source>
        <comment>a lost board&apos;s box</comment>
        <translation>Nouvelle partie</translation>
    </message>
    <message>
        <location filename="../../ui/winnable.cpp" line="113"/>
        <source>Close</source>
        <comment>a lost board&apos;s box</comment>
        <translation>Fermer</translation>
    </message>
</context>
</TS>
