// The game in the player's language: run once per language list, with LANGUAGE set to it and
// ZINDLETS_EXPECTED naming the language it must come out in ("de", "fr", or "C" for the texts
// as designed).
#include "game/hint.h"
#include "game/levels.h"
#include "game/solver/solver.h"
#include "support/board.h"
#include "support/boxes.h"
#include "support/files.h"
#include "support/testmain.h"
#include "toolkit/desktop/application.h"
#include "toolkit/desktop/settings.h"
#include "toolkit/desktop/shell.h"
#include "toolkit/rtf/reader.h"
#include "toolkit/widgets/captionbutton.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/messagebox.h"
#include "toolkit/widgets/radiogroup.h"
#include "ui/form1.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTextEdit>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <random>

namespace {

// The text for the language this run expects.
QString expected(const char* c, const char* de, const char* fr)
{
    // Read from the environment at each call. The data functions call this while they build their
    // rows, so a wrong setting ends the run before a single row is compared.
    const QByteArray language = qgetenv("ZINDLETS_EXPECTED");
    if (language == "de")
        return QString::fromUtf8(de);
    if (language == "fr")
        return QString::fromUtf8(fr);
    // An unset variable gives an empty value and stops here too, so that a run set up wrongly
    // cannot pass for the English one.
    if (language != "C")
        qFatal("ZINDLETS_EXPECTED is \"%s\": de, fr or C, please", language.constData());
    return QString::fromUtf8(c);
}

// The pixels of an image that are not white.
int inkIn(const QImage& image)
{
    // Any shade short of pure white counts, the faint pixels at the edge of antialiased letters
    // included. The image must have been filled with white first.
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += image.pixel(x, y) != qRgb(255, 255, 255);
    return ink;
}

// How many pixels of a box's text its label cuts off: its text as the label draws it, once
// inside the label and once on a canvas with room all round.
int inkCutOff(QMessageBox* box)
{
    // The object name Qt itself gives to the text label of a message box. Without such a label the
    // result is -1, which fails a test that wants 0.
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return -1;
    QImage shown(label->size(), QImage::Format_RGB32);
    shown.fill(Qt::white);
    // With no render flags the label's background is left out, so the white fill stays and only
    // the text counts as ink.
    label->render(&shown, QPoint(), QRegion(), QWidget::RenderFlags());

    const int room = 40;
    // The text is laid out in the label's own contents rectangle, merely shifted by the margin, so
    // that its lines break where the label breaks them.
    const QRect contents = label->contentsRect();
    QImage whole(label->size() + QSize(2 * room, 2 * room), QImage::Format_RGB32);
    whole.fill(Qt::white);
    {
        // The painter ends with this block, before the image's pixels are counted.
        QPainter painter(&whole);
        painter.setFont(label->font());
        painter.setPen(label->palette().color(QPalette::WindowText));
        // The label's alignment and word wrap are passed on, since a different layout would change
        // the ink for reasons other than cutting.
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        painter.drawText(contents.translated(room, room), flags, label->text());
    }
    // 0 when the label shows as much ink as the canvas; a positive number is the ink lost at the
    // label's edges.
    return inkIn(whole) - inkIn(shown);
}

// The width a button's caption has inside its edge, beside its icon if it has one.
int captionRoom(const QPushButton* button)
{
    QStyleOptionButton option;
    // initFrom takes over the state common to widgets, such as size, font and palette, but not the
    // caption or the icon, which are filled in by hand for the style to work with.
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    // Asked of the style in use, because the frame and margins around a caption differ from style
    // to style.
    int room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    if (!button->icon().isNull())
        room -= button->iconSize().width() + 4; // the styles' gap between icon and text
    return room;
}

} // namespace

// Compares what the window, its boxes, its help and its hover hints say with the text of the run's
// language, which expected() picks from three. Most tests begin with the solved board init deals,
// so that what a tile says is known; tests of boxes bring up the box in question and read it from
// BoxAnswerer. The last two tests measure instead of read: translations differ in length, and each
// must still fit the space the design gives it.
class tst_language : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowTexts_data();
    void windowTexts();
    void closeIsReadAsItReads();
    void boxesSpeakTheLanguage();
    void hintBoxesSpeakTheLanguage();
    void lostDealBoxSpeaksTheLanguage();
    void helpDocumentIsTheLanguagesOwn();
    void everyHelpDocumentReads_data();
    void everyHelpDocumentReads();
    void qtsOwnTextsToo();
    void resultsSpeakTheLanguage_data();
    void resultsSpeakTheLanguage();
    void captionsFitTheirControls();
    void boxTextsShowWhole_data();
    void boxTextsShowWhole();

private:
    // The window under test, made by init; tests that need other draws, another search or other
    // results on disk replace it.
    std::unique_ptr<TForm1> form;
};

void tst_language::init()
{
    // The solved board, so that the tiles' names are known.
    UnshuffledDraws unshuffled;
    // The draws must be replaced before this line, because the window deals its first board while
    // it is being set up.
    form = shownWindow();
}

void tst_language::cleanup()
{
    form.reset();
    // Drops the search that hintBoxesSpeakTheLanguage puts in. Done here because cleanup runs even
    // when a test stops at a failed check, so the next test never meets the replaced search.
    Hint::setSearchForTesting({});
}

void tst_language::windowTexts_data()
{
    QTest::addColumn<QString>(
        "control"); // an object name, "RadioGroup1.N" for its item N, or "" for the window
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("text");
    QTest::newRow("PLAY/HELP") << "BitBtn52" << QByteArray("text") << expected("HELP", "HILFE", "AIDE");
    // The spaces around the title are part of the text and are compared with it.
    QTest::newRow("difficulty") << "RadioGroup1" << QByteArray("title")
                                << expected("  Difficulty  ", "  Niveau  ", "  Difficulté  ");
    QTest::newRow("easy") << "RadioGroup1.0" << QByteArray("text") << expected("Easy", "Leicht", "Facile");
    QTest::newRow("level 3") << "RadioGroup1.3" << QByteArray("text")
                             << expected("Level 3", "Stufe 3", "Niveau 3");
    QTest::newRow("hell") << "RadioGroup1.4" << QByteArray("text")
                          << expected("Hell !!!", "Hölle !!!", "Enfer !!!");
    QTest::newRow("new game") << "BitBtn51" << QByteArray("text")
                              << expected("New Game", "Neues Spiel", "Nouvelle partie");
    QTest::newRow("undo") << "BitBtn50" << QByteArray("text") << expected("Undo", "Zurück", "Annuler");
    QTest::newRow("moves") << "Label2" << QByteArray("text") << expected("Moves", "Züge", "Coups");
    QTest::newRow("visit us") << "Label5" << QByteArray("text")
                              << expected(" Visit us at:", " Webseite:", " Notre site :");
    QTest::newRow("link tip") << "Label4" << QByteArray("toolTip")
                              << expected("Please Click Here", "Bitte hier klicken", "Cliquez ici");
    QTest::newRow("close") << "CloseButton" << QByteArray("text") << expected("&Close", "&Ende", "&Fermer");
    // The name of the modifier key is translated along with the sentence: Strg in German, Ctrl in
    // the other two.
    QTest::newRow("new game tip") << "BitBtn51" << QByteArray("toolTip")
                                  << expected("New Game (Ctrl+N); the same deal again: F5",
                                         "Neues Spiel (Strg+N); dasselbe Spiel noch einmal: F5",
                                         "Nouvelle partie (Ctrl+N) ; la même donne à nouveau : F5");
    QTest::newRow("close tip") << "CloseButton" << QByteArray("toolTip")
                               << expected("Close (Ctrl+Q)", "Ende (Strg+Q)", "Fermer (Ctrl+Q)");
    QTest::newRow("board description")
        << "Panel0" << QByteArray("accessibleDescription")
        << expected(
               "Ctrl+H outlines the tile to play next and gives it the focus. F5 deals the same deal again.",
               "Strg+H umrandet den Stein, der als Nächstes zu ziehen ist, und gibt ihm den Fokus. F5 teilt "
               "dasselbe Spiel noch einmal aus.",
               "Ctrl+H entoure la tuile à jouer ensuite et lui donne le focus. F5 redistribue la même "
               "donne.");
    // The same in each language, so it does not go through expected().
    QTest::newRow("title") << "" << QByteArray("windowTitle") << QStringLiteral("Zindlets");
    QTest::newRow("counter") << "Label1" << QByteArray("accessibleName")
                             << expected("Moves: 0", "Züge: 0", "Coups : 0");
    // Known only because init deals the board unshuffled: tile 1 then lies on a square of its own
    // colour.
    QTest::newRow("tile") << "BitBtn1" << QByteArray("accessibleName")
                          << expected("row 1, column 1: red tile on a red square",
                                 "Reihe 1, Spalte 1: Stein in Rot auf einem Feld in Rot",
                                 "rangée 1, colonne 1 : tuile rouge sur une case rouge");
}

void tst_language::windowTexts()
{
    QFETCH(QString, control);
    QFETCH(QByteArray, property);
    QFETCH(QString, text);
    // An empty control name leaves the window itself as the object to ask.
    QObject* object = form.get();
    // The items are reached by index and not by name: "RadioGroup1.3" is split at the dot and
    // gives item 3.
    if (control.startsWith(QLatin1String("RadioGroup1.")))
        object = form->RadioGroup1->item(control.section(QLatin1Char('.'), 1).toInt());
    else if (!control.isEmpty())
        object = form->findChild<QObject*>(control);
    QVERIFY(object);
    // Read by name through Qt's property system, so that one test serves captions, titles, tips
    // and accessible texts. An unknown property would read as an empty string and match no row.
    QCOMPARE(object->property(property.constData()).toString(), text);
}

void tst_language::closeIsReadAsItReads()
{
    // The caption carries an & for its mnemonic, "&Close"; the name given to a screen reader must
    // come without it.
    QCOMPARE(QAccessible::queryAccessibleInterface(form->CloseButton)->text(QAccessible::Name),
        expected("Close", "Ende", "Fermer"));
}

void tst_language::boxesSpeakTheLanguage()
{
    QTest::mouseClick(form->BitBtn52, Qt::LeftButton); // back to the help
    // While the help shows, the button names the view it leads back to. The other caption, that of
    // the board view, is a row of windowTexts.
    QCOMPARE(form->BitBtn52->text(), expected("PLAY", "SPIELEN", "JOUER"));
    // Back to the board, where the clicks on tiles that follow must land.
    QTest::mouseClick(form->BitBtn52, Qt::LeftButton);

    // This layout has the X on 24, one move short of solved: a click on the centre tile wins.
    putBoard(*form, Solved, OneFromSolved);
    BoxAnswerer answerer;
    QTest::mouseClick(form->BitBtn(1), Qt::LeftButton); // far from the X on 24
    QTest::mouseClick(form->BitBtn(Unit1::Centre), Qt::LeftButton); // the winning move
    // The boxes are recorded in the order they came: first the refusal for tile 1, which does not
    // touch the X, then the congratulation.
    QCOMPARE(answerer.seen.size(), 2);
    QCOMPARE(answerer.seen[0].text,
        expected("To move click on a Zindlet surrounding the black X Tile",
            "Zum Ziehen klicke auf einen Zindlet neben dem schwarzen X-Stein",
            "Pour jouer, cliquez sur un Zindlet autour de la tuile X noire"));
    // Lines of this text are parted by carriage returns; sections 0 and 1 are the greeting and the
    // level. The leading blanks before the level differ by language and are compared too.
    QCOMPARE(answerer.seen[1].text.section(QLatin1Char('\r'), 0, 1),
        expected("* Congratulations *\r      Easy Level", "* Herzlichen Glückwunsch *\r         Stufe Leicht",
            "*  Félicitations  *\r     Niveau Facile"));
}

// The hint's boxes: no solution, with Undo greyed and then with a move to take back, and no way
// found.
void tst_language::hintBoxesSpeakTheLanguage()
{
    BoxAnswerer answerer;
    auto hint = [this] {
        // A box that was up may have taken the activation with it, and a window's shortcut works
        // only while its window is active.
        QApplication::setActiveWindow(form.get());
        QTest::keyClick(form.get(), Qt::Key_H, Qt::ControlModifier);
    };
    QTest::mouseClick(form->RadioGroup1->item(4), Qt::LeftButton);
    putBoard(*form, Solved, CornerDeadEnd);
    // The locks still belong to the board the level dealt. They are lifted and set again to suit
    // the board just put in its place.
    form->ClearDisabledTiles();
    form->DisableTiles();
    // The move first: Undo is offered only towards a board not yet said to be lost.
    QTest::mouseClick(form->BitBtn(1), Qt::LeftButton);
    hint();
    // The box need not be up by the time the key press returns, so the count is waited for.
    QTRY_COMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen[0].text,
        expected("No solution from here: undo the last move or deal a new game.",
            "Von hier aus gibt es keine Lösung: Nimm den letzten Zug zurück oder beginne ein neues Spiel.",
            "Plus de solution d'ici : annulez le dernier coup ou lancez une nouvelle partie."));
    // The list is compared as a whole, so the order of the buttons counts as well as their
    // captions.
    QCOMPARE(answerer.seen[0].buttonTexts,
        (QStringList { expected("Same deal again", "Gleiches Spiel nochmal", "Même partie"),
            expected("Undo", "Rückgängig", "Annuler"), expected("New game", "Neues Spiel", "Nouvelle partie"),
            expected("Close", "Schließen", "Fermer") }));
    // Takes back the only move. With nothing left to undo, the second box speaks of a new deal
    // alone.
    QTest::mouseClick(form->BitBtn50, Qt::LeftButton);
    hint();
    QTRY_COMPARE(answerer.seen.size(), 2);
    QCOMPARE(answerer.seen[1].text,
        expected("No solution from here: deal a new game.",
            "Von hier aus gibt es keine Lösung: Beginne ein neues Spiel.",
            "Plus de solution d'ici : lancez une nouvelle partie."));

    // A board that can be won, with no time to search for the way.
    Hint::setSearchForTesting([](const game::Board& board, const solver::Limits& limits) {
        solver::Limits instant = limits;
        instant.time = std::chrono::milliseconds(0);
        return solver::solve(board, instant);
    });
    const auto solved = replaceWithSolvedWindow(form);
    QTest::mouseClick(form->RadioGroup1->item(1), Qt::LeftButton);
    // Walks the X away from the solved position by clicking one tile after another, so that there
    // is a way back for the hint to look for.
    for (Unit1::Position p : BottomWalk)
        QTest::mouseClick(form->BitBtn(p), Qt::LeftButton);
    hint();
    QTRY_COMPARE(answerer.seen.size(), 3);
    QCOMPARE(answerer.seen[2].text,
        expected("The hint found no way on from here.",
            "Der Tipp hat von hier aus keinen Weg weiter gefunden.",
            "L'indice n'a trouvé aucun moyen de continuer d'ici."));
}

// A deal lost from the start: its box offers the choice of deals that can be won.
void tst_language::lostDealBoxSpeaksTheLanguage()
{
    // The window from init goes first: the scripted draws have to serve the new window from its
    // very first deal.
    form.reset();
    // Seed 1's first Hell deal, as tst_winnable has it: a tile off its colour in a dead end.
    std::mt19937_64 rng(1);
    // Shifting by 11 leaves 53 random bits, and the factor of 2 to the power -53 turns them into a
    // double from 0 up to just below 1: the largest, 2^53 - 1, gives 1 - 2^-53. The generator is
    // captured by reference, so it must be declared before the draws and outlive them.
    const ScriptedDraws draws({}, [&rng] { return static_cast<double>(rng() >> 11) * 0x1.0p-53; });
    form = shownWindow();
    // The window's own first deal has already used part of the sequence. The deal meant here
    // depends on each draw before it, so an extra draw or deal ahead of this click would give
    // another board.
    QTest::mouseClick(form->RadioGroup1->item(4), Qt::LeftButton);
    BoxAnswerer answerer;
    QApplication::setActiveWindow(form.get());
    QTest::keyClick(form.get(), Qt::Key_H, Qt::ControlModifier);
    QTRY_COMPARE(answerer.seen.size(), 1);
    // The caption of the check box that this box carries besides its buttons.
    QCOMPARE(answerer.seen[0].checkText,
        expected("Deal only games that can be won", "Nur lösbare Spiele geben",
            "Ne distribuer que des parties gagnables"));
    // Two buttons, against four in hintBoxesSpeakTheLanguage: before any move, a deal lost from
    // the start leaves nothing to undo, and dealing it again would not help.
    QCOMPARE(answerer.seen[0].buttonTexts,
        (QStringList { expected("New game", "Neues Spiel", "Nouvelle partie"),
            expected("Close", "Schließen", "Fermer") }));
}

void tst_language::helpDocumentIsTheLanguagesOwn()
{
    const QString help = form->RichEdit1->toPlainText();
    // The heading is the same in each language; the sentences checked next are what tell the
    // documents apart.
    QVERIFY(help.startsWith(QStringLiteral("Zindlets 2010")));
    QVERIFY2(
        help.contains(expected("How to play Zindlets", "So spielt man Zindlets", "Comment jouer à Zindlets")),
        qPrintable(help.left(200)));
    QVERIFY(help.contains(expected(
        "Have fun, and good luck!", "Viel Spaß und viel Glück!", "Amusez-vous bien, et bonne chance !")));
    // The buttons as the language names them, in its order: the button's name after its kind.
    for (const QString& button :
        { expected("HELP / PLAY button:'", "Taste HILFE / SPIELEN:", "Bouton AIDE / JOUER :"),
            expected("NEW GAME button:", "Taste NEUES SPIEL:", "Bouton NOUVELLE PARTIE :"),
            expected("UNDO button:", "Taste ZURÜCK:", "Bouton ANNULER :") })
        QVERIFY2(help.contains(button), qPrintable(button));
}

void tst_language::everyHelpDocumentReads_data()
{
    // All six documents are read in each run, whatever its language, so a broken one is found even
    // by a run that would not show it.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("says");
    // Text that must turn up in the document after loading: the game's name, or for the playing
    // documents the option, which reads the same in each language.
    const QString name = QStringLiteral("Zindlets");
    const QString option = QStringLiteral("--winnable");
    QTest::newRow("English") << QStringLiteral(":/help.rtf") << name;
    QTest::newRow("German") << QStringLiteral(":/help.de.rtf") << name;
    QTest::newRow("French") << QStringLiteral(":/help.fr.rtf") << name;
    QTest::newRow("the game's own, English") << QStringLiteral(":/playing.rtf") << option;
    QTest::newRow("the game's own, German") << QStringLiteral(":/playing.de.rtf") << option;
    QTest::newRow("the game's own, French") << QStringLiteral(":/playing.fr.rtf") << option;
}

void tst_language::everyHelpDocumentReads()
{
    QFETCH(QString, file);
    QFETCH(QString, says);
    QFile source(file);
    QVERIFY(source.open(QIODevice::ReadOnly));
    QTextEdit viewer;
    toolkit::RtfError error;
    // Loading can fail part of the way; the reader's own message is then printed with the failure.
    QVERIFY2(toolkit::loadRtf(viewer, source, &error), qPrintable(error.message));
    QVERIFY(viewer.toPlainText().contains(says));
}

// Qt's stock texts come from Qt's own translations: the help viewer's menu here.
void tst_language::qtsOwnTextsToo()
{
    // Qt looks a translation up by context and source text, so both must be exactly those Qt uses.
    // Where none is found the source comes back unchanged, which is what the run with the designed
    // texts expects.
    QCOMPARE(QCoreApplication::translate("QWidgetTextControl", "&Copy"),
        expected("&Copy", "&Kopieren", "Cop&ier"));
}

// The results on the move counter's hover hint: every count in its plural form, under the
// level's name.
void tst_language::resultsSpeakTheLanguage_data()
{
    // The level serves twice: as the item to click in the difficulty group and as the number in
    // the file's keys, as in Level2Won.
    QTest::addColumn<int>("level");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("said");

    // A null array stands for no results file at all, which the test tells apart by isNull().
    QTest::newRow("none") << 4 << QByteArray()
                          << expected("Hell !!!\nNo game won yet.", "Hölle !!!\nNoch kein Spiel gewonnen.",
                                 "Enfer !!!\nAucune partie gagnée pour l’instant.");
    QTest::newRow("one of each") << 1 << QByteArray("[General]\nLevel1Won=1\nLevel1FewestMoves=1\n")
                                 << expected("Level 1\nBest: 1 move. Won 1 game.",
                                        "Stufe 1\nBestleistung: 1 Zug. 1 Spiel gewonnen.",
                                        "Niveau 1\nRecord : 1 coup. 1 partie gagnée.");
    // No fewest moves are given, as the only win had hints: the text must then say so in place of
    // a best result.
    QTest::newRow("one, with hints")
        << 2 << QByteArray("[General]\nLevel2Won=1\nLevel2WonWithHints=1\n")
        << expected("Level 2\nNo game won without hints yet. Won 1 game, with hints.",
               "Stufe 2\nNoch kein Spiel ohne Tipps gewonnen. 1 Spiel gewonnen, mit Tipps.",
               "Niveau 2\nAucune partie gagnée sans indice pour l’instant. 1 partie gagnée, avec indices.");
    // As many wins with hints as wins, 2 of 2, reads "all with hints"; the next row, with 1 of 21,
    // names the number instead.
    QTest::newRow("two, both with hints")
        << 3 << QByteArray("[General]\nLevel3Won=2\nLevel3WonWithHints=2\nLevel3FewestMoves=9\n")
        << expected("Level 3\nBest: 9 moves. Won 2 games, all with hints.",
               "Stufe 3\nBestleistung: 9 Züge. 2 Spiele gewonnen, alle mit Tipps.",
               "Niveau 3\nRecord : 9 coups. 2 parties gagnées, toutes avec indices.");
    // 21 and 101 end in 1 yet must take the plural in all three languages.
    QTest::newRow("many") << 4
                          << QByteArray(
                                 "[General]\nLevel4Won=21\nLevel4WonWithHints=1\nLevel4FewestMoves=101\n")
                          << expected("Hell !!!\nBest: 101 moves. Won 21 games, 1 of them with hints.",
                                 "Hölle !!!\nBestleistung: 101 Züge. 21 Spiele gewonnen, 1 davon mit Tipps.",
                                 "Enfer !!!\nRecord : 101 coups. 21 parties gagnées, dont 1 avec indices.");
}

void tst_language::resultsSpeakTheLanguage()
{
    QFETCH(int, level);
    QFETCH(QByteArray, file);
    QFETCH(QString, said);
    // In the test program's own home (support/testmain.h).
    const QString path = toolkit::Settings::userDataPath(QStringLiteral("results.conf"));
    // The file is removed and overwritten below, so the test goes on only if the path lies in the
    // home directory, which is the test program's own.
    QVERIFY(path.startsWith(QDir::homePath() + QLatin1Char('/')));
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile::remove(path);
    if (!file.isNull())
        QVERIFY(writeWholeFile(path, file));
    form.reset();
    // A new window, since the one from init was set up before this row's file was in place.
    form = shownWindow();
    // The hover hint speaks of the chosen level, so the level is picked before the text is read.
    QTest::mouseClick(form->RadioGroup1->item(level), Qt::LeftButton);
    QCOMPARE(form->Label1->toolTip(), said);
    QCOMPARE(form->Label1->accessibleDescription(), said);
    // Leaves no results behind for the next row or test to read.
    QFile::remove(path);
}

// Every caption of the side panel within its control, in both views.
void tst_language::captionsFitTheirControls()
{
    // The board first, then the help: a single click changes the view, and with it the caption of
    // BitBtn52, for the second round.
    for (bool help : { false, true }) {
        if (help)
            QTest::mouseClick(form->BitBtn52, Qt::LeftButton);
        for (const QPushButton* button :
            { static_cast<QPushButton*>(form->BitBtn52), static_cast<QPushButton*>(form->BitBtn51),
                static_cast<QPushButton*>(form->BitBtn50), static_cast<QPushButton*>(form->CloseButton) }) {
            // The & marks the mnemonic and takes up no width, so it is left out of the measure.
            const int wide
                = button->fontMetrics().horizontalAdvance(QString(button->text()).remove(QLatin1Char('&')));
            QVERIFY2(wide <= captionRoom(button),
                qPrintable(QStringLiteral("\"%1\" is %2 px wide, %3 has %4")
                               .arg(button->text())
                               .arg(wide)
                               .arg(button->objectName())
                               .arg(captionRoom(button))));
        }
    }
    for (int i = 0; i < form->RadioGroup1->count(); ++i) {
        const QRadioButton* item = form->RadioGroup1->item(i);
        QStyleOptionButton option;
        option.initFrom(item);
        option.text = item->text();
        const QRect room = item->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, item);
        // Within the item and within the group's frame.
        const int right = std::min(room.right(), form->RadioGroup1->contentsRect().right() - item->x());
        const int wide = item->fontMetrics().horizontalAdvance(item->text());
        // Compares the last pixel the text covers: 30 px from 20 on end at 20 + 30 - 1 = 49.
        QVERIFY2(room.left() + wide - 1 <= right,
            qPrintable(QStringLiteral("\"%1\" is %2 px wide, its item has %3")
                           .arg(item->text())
                           .arg(wide)
                           .arg(right - room.left() + 1)));
    }
    for (const QLabel* label : { static_cast<QLabel*>(form->Label2), static_cast<QLabel*>(form->Label5) }) {
        const int wide = label->fontMetrics().horizontalAdvance(label->text());
        QVERIFY2(wide <= label->contentsRect().width(),
            qPrintable(QStringLiteral("\"%1\" is %2 px wide, its label %3")
                           .arg(label->text())
                           .arg(wide)
                           .arg(label->contentsRect().width())));
    }
}

// Each box the game shows, its text whole at the box's size: the dots and accents above
// capitals too.
void tst_language::boxTextsShowWhole_data()
{
    // "refusal", "win N", "link" and "help" name a way to bring up a box. Any other value is the
    // English source text itself, which the test translates and shows.
    QTest::addColumn<QString>("box");
    QTest::newRow("refusal") << QStringLiteral("refusal");
    // A row for each level, because the level's name is part of the text and changes its width.
    for (int level = 0; level < int(Unit1::DifficultyLevels.size()); ++level)
        QTest::newRow(qPrintable(QStringLiteral("congratulation %1").arg(level)))
            << QStringLiteral("win %1").arg(level);
    QTest::newRow("no solution") << QStringLiteral("No solution from here: deal a new game.");
    QTest::newRow("no solution, undo")
        << QStringLiteral("No solution from here: undo the last move or deal a new game.");
    QTest::newRow("no way found") << QStringLiteral("The hint found no way on from here.");
    QTest::newRow("link") << QStringLiteral("link");
    QTest::newRow("help unread") << QStringLiteral("help");
}

void tst_language::boxTextsShowWhole()
{
    QFETCH(QString, box);
    QList<int> cut;
    // Measured from the answerer's callback, while the box is still up and its label has its final
    // size.
    BoxAnswerer answerer([&](QMessageBox* shown) { cut << inkCutOff(shown); });
    if (box == QLatin1String("refusal")) {
        QTest::mouseClick(form->BitBtn(1), Qt::LeftButton); // far from the X on the centre
    } else if (box.startsWith(QLatin1String("win "))) {
        // The level follows "win " from the fifth character on: "win 3" gives item 3. It is
        // clicked before the board is put, as choosing a level deals a new one.
        QTest::mouseClick(form->RadioGroup1->item(box.mid(4).toInt()), Qt::LeftButton);
        putBoard(*form, Solved, OneFromSolved);
        QTest::mouseClick(form->BitBtn(Unit1::Centre), Qt::LeftButton);
    } else if (box == QLatin1String("link")) {
        // An opener that reports failure is what makes the click on the link end in a box.
        toolkit::setOpener([](const QUrl&) { return false; });
        QTest::mouseClick(form->Label4, Qt::LeftButton);
        toolkit::setOpener({});
    } else if (box == QLatin1String("help")) {
        // The box is shown directly, with the same source text and context the translation is
        // filed under and an "x" in place of the reason.
        toolkit::showErrorBox(QCoreApplication::translate("TForm1", "The help text could not be read: %1")
                                  .arg(QStringLiteral("x")),
            form.get());
    } else {
        const auto place = toolkit::placeByCentre(form.get(), -200, -125);
        // The row's text is the key for the lookup, so it must match the source text in the TForm1
        // context to the letter; otherwise the English text would be measured in each language.
        toolkit::showMessagePos(
            QCoreApplication::translate("TForm1", box.toUtf8().constData()), place.x, place.y, form.get());
    }
    QCOMPARE(answerer.seen.size(), 1);
    // One measurement of 0: the box was seen once, its label was found and no ink was lost.
    QCOMPARE(cut, QList<int> { 0 });
}

ZINDLETS_TEST_MAIN(tst_language)
#include "tst_language.moc"
