// The help document as the viewer holds it, the game's own page after it, and the viewer in the
// help panel. Run once per language, with LANGUAGE set and ZINDLETS_EXPECTED naming the language
// the page must come out in ("de", "fr", or "C", as when it is not set); the design's paragraphs
// are checked one by one in English.
#include "support/board.h"
#include "support/testmain.h"
#include "toolkit/rtf/reader.h"
#include "toolkit/widgets/bevelpanel.h"
#include "toolkit/widgets/captionbutton.h"
#include "ui/form1.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>

namespace {

// The expected colours, compared exactly with a run's foreground colour, so a shade one step off
// fails.
const QColor Black(0, 0, 0), Navy(0, 0, 128), Blue(0, 0, 255), Maroon(128, 0, 0), Red(255, 0, 0);

// One run of a paragraph: its text, whether it is bold, and its colour where it is not the paragraph's.
struct Run {
    // An empty string here means the wording is left open: paragraphs() then asks only for more
    // than ten characters once trimmed.
    QString text;
    bool bold;
    // The default is an invalid QColor, which paragraphs() takes as "use the row's colour".
    QColor color = {};
};

// Paragraphs are counted from 1 as in the test tables, Qt's blocks from 0: paragraph 22 is block
// 21. A number past the end gives an invalid block, whose text is empty, so an empty text alone
// does not prove that the paragraph exists.
QTextBlock paragraph(const QTextDocument& doc, int number)
{
    return doc.findBlockByNumber(number - 1);
}

// Splits a paragraph where its character format changes. Neighbouring text of one format comes out
// as one run, however many pieces the RTF wrote it in; an empty paragraph gives an empty list.
QList<QPair<QString, QTextCharFormat>> runsOf(const QTextBlock& block)
{
    QList<QPair<QString, QTextCharFormat>> runs;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        runs << qMakePair(it.fragment().text(), it.fragment().charFormat());
    return runs;
}

// The language this run expects.
QByteArray runLanguage()
{
    // An unset variable and an empty one both read as "C".
    const QByteArray language = qgetenv("ZINDLETS_EXPECTED");
    return language.isEmpty() ? QByteArray("C") : language;
}

// The text for the language this run expects.
QString inLanguage(const char* c, const char* de, const char* fr)
{
    // Picks one of three UTF-8 texts by the expected language. A value other than de, fr or C ends
    // the whole run with qFatal, so a mistyped setting cannot pass as English.
    if (runLanguage() == "de")
        return QString::fromUtf8(de);
    if (runLanguage() == "fr")
        return QString::fromUtf8(fr);
    if (runLanguage() != "C")
        qFatal("ZINDLETS_EXPECTED is \"%s\": de, fr or C, please", runLanguage().constData());
    return QString::fromUtf8(c);
}

// The design's document in this run's language, read alone.
bool readAlone(QTextEdit& viewer)
{
    // The viewer must be kept by the caller as long as its document is used. When the file cannot
    // be opened, nothing is loaded and the result is false.
    QFile source(inLanguage(":/help.rtf", ":/help.de.rtf", ":/help.fr.rtf"));
    return source.open(QIODevice::ReadOnly) && toolkit::loadRtf(viewer, source);
}

// The design's document: 52 paragraphs and four empty ones, the last left by its final \par.
constexpr int DesignParagraphs = 56;

// The paragraphs after the design's document, a line each.
QString gamesOwnPage(const QTextDocument& doc)
{
    // Starts at paragraph 57 and gives an empty string if the document ends before it. Since a
    // newline closes each paragraph, a phrase looked for here must lie within one paragraph.
    // QTextBlock::text() keeps no-break spaces, which toPlainText() would turn into plain ones, so
    // the French expectations have to spell them out.
    QString page;
    for (QTextBlock b = paragraph(doc, DesignParagraphs + 1); b.isValid(); b = b.next())
        page += b.text() + QLatin1Char('\n');
    return page;
}

} // namespace

// The tests share one window, and Qt Test runs them in the order declared here, so what one leaves
// behind, such as the scroll position or an open help page, is what the next one finds. Keep this
// in mind when moving or adding a slot.
class tst_help : public QObject {
    Q_OBJECT
private slots:
    // Qt Test knows these two by name: it calls the first once before all tests and the second
    // once after them.
    void initTestCase();
    void cleanupTestCase();
    void source();
    void fiftySixParagraphs();
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
    // row made there.
    void paragraphs_data();
    void paragraphs();
    void maroonTrailingSpaces();
    void noSourceShows();
    void viewerIsReadOnly();
    void viewerKeepsItsPlace();
    void designDocumentAsItIs();
    void gamesOwnPageFollows();
    void pageNamesTheKeysAsQtDoes_data();
    void pageNamesTheKeysAsQtDoes();
    void pageSaysWhatTheGameOffers_data();
    void pageSaysWhatTheGameOffers();
    void helpKeyShowsThePage();

private:
    // Owns the window from initTestCase() to cleanupTestCase().
    std::unique_ptr<TForm1> form;
    // Borrowed from RichEdit1, which belongs to the window: it must not be used once form is
    // reset.
    const QTextDocument* doc = nullptr;
};

void tst_help::initTestCase()
{
    // Made once for all tests, since they only read the document or check that it cannot be
    // changed.
    form = shownWindow();
    doc = form->RichEdit1->document();
}

void tst_help::cleanupTestCase()
{
    // Destroys the window while the test run is still going, not later with the test object;
    // widgets must not outlive the application. From here on doc points to nothing.
    form.reset();
}

// Checks the raw RTF in the resource and the same source as Memo1 holds it, line by line. The
// translated documents are not held to these details, hence the skip.
void tst_help::source()
{
    if (runLanguage() != "C")
        QSKIP("the English document's source");
    QFile file(QStringLiteral(":/help.rtf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    // The cast matters: where char is signed, a byte of 0x80 or more is negative and would pass a
    // plain comparison with 0x80.
    for (char c : rtf)
        QVERIFY(static_cast<unsigned char>(c) < 0x80);
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl"));
    // Blocks 0 to 2 come before the lines that start with \par. Blocks 3 to 57 are 55 such lines,
    // and 55 paragraph breaks part 56 paragraphs, the number in DesignParagraphs.
    QCOMPARE(form->Memo1->document()->blockCount(), 58);
    QCOMPARE(form->Memo1->document()->lastBlock().text(), QStringLiteral("\\par }"));
    QCOMPARE(form->Memo1->document()->findBlockByNumber(2).text().left(12), QStringLiteral("\\deflang2057"));
    QCOMPARE(form->Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
    for (int line = 3; line < 58; ++line)
        QVERIFY(form->Memo1->document()->findBlockByNumber(line).text().startsWith(QStringLiteral("\\par ")));
}

// Runs in every language, because each translation must keep the count of 56: the game's own page
// is found by that number alone.
void tst_help::fiftySixParagraphs()
{
    QTextEdit alone;
    QVERIFY(readAlone(alone));
    QCOMPARE(alone.document()->blockCount(), DesignParagraphs);
    // The game's own page follows.
    QVERIFY(doc->blockCount() > DesignParagraphs);
}

// One row for each of the 56 paragraphs, named by its number so that a failure tells which one it
// was. The rows are built in every language; paragraphs() skips them outside English.
void tst_help::paragraphs_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("centred");
    QTest::addColumn<double>("points");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("underlined");
    QTest::addColumn<QList<Run>>("runs");

    const QString sans = QStringLiteral("MS Sans Serif");
    // Fills in what most rows share: an empty family stands for MS Sans Serif, and there is no
    // underline unless asked for.
    auto row = [&](int n, bool centred, double points, QColor color, const QList<Run>& runs,
                   const QString& family = {}, bool underlined = false) {
        QTest::addRow("%d", n) << n << centred << points << color << (family.isEmpty() ? sans : family)
                               << underlined << runs;
    };
    // With no runs to look at, paragraphs() compares only the alignment, the empty text and the
    // size of 8 points; the black given here is not checked.
    auto empty = [&](int n) { row(n, false, 8, Black, {}); };
    // Both helpers make a list of a single run and read the text as Latin-1, so other characters
    // would need a Run written out in full.
    auto regular = [](const char* t) { return QList<Run> { { QString::fromLatin1(t), false } }; };
    auto bold = [](const char* t) { return QList<Run> { { QString::fromLatin1(t), true } }; };

    row(1, true, 12, Navy, bold("Zindlets 2010 "));
    row(2, true, 10, Red, regular(" (: Zindlets Gladmix :) "));
    empty(3);
    row(4, true, 10, Navy, bold("How to play Zindlets"));
    empty(5);
    row(6, false, 8, Navy,
        regular("The object of the game is to get all of the Zindlets onto the matching coloured squares.  "
                "(Red tile "
                "on a red square, yellow tile on a yellow square, etc.)  The 'X' tile must finish up on the "
                "centre "
                "square to complete the game."));
    empty(7);
    row(8, false, 8, Navy,
        regular(
            "Tiles are moved by swapping an 'O' tile for the 'X' tile.  This is done by clicking the mouse "
            "pointer on one of the 'O' tiles next to the 'X' tile.  The tiles then automatically change "
            "places"));
    empty(9);
    row(10, false, 8, Navy,
        regular("You can only  move the 'X' tile one square at a time in any direction.  This gives you a "
                "maximum "
                "of 8 possible moves to choose from."));
    empty(11);
    row(12, false, 8, Navy, bold("To play the game Click on the PLAY button."));
    empty(13);
    empty(14);
    row(15, false, 8, Navy, bold("OPTIONS & BUTTONS"), {}, true);
    empty(16);
    // Two runs, as the weight changes within the line. The texts are matched character for
    // character, blanks and odd punctuation included.
    row(17, false, 8, Navy, { { "HELP / PLAY ", true }, { "button:' ", false } });
    row(18, false, 8, Blue, regular("Toggles between these brief instructions and the game."));
    empty(19);
    row(20, false, 8, Navy, bold("OPTIONS: "));
    // The spelling follows the document letter by letter, so changing it here means changing
    // help.rtf as well.
    row(21, false, 8, Blue, regular("Choose one of the 5 difficullty levels:"));
    // The second run is two blanks with a colour of their own; the first falls back to the row's
    // navy.
    row(22, false, 8, Navy, { { "Easy       = ", false }, { "  ", false, Maroon } });
    row(23, false, 8, Blue, regular("No restrictions"));
    const char* levels[] = { "Level 1   =  ", "Level 2   =  ", "Level 3   =  " };
    const char* lines[] = { "Up to 10 random  tiles become disabled when moving onto their own colour.",
        "Up to 20 random  tiles become disabled when moving onto their own colour.",
        "Up to 30 random  tiles become disabled when moving onto their own colour." };
    // Each level takes two paragraphs, its name and its explanation: i = 0 gives 24 and 25, i = 2
    // gives 28 and 29, and the next row is 30.
    for (int i = 0; i < 3; ++i) {
        row(24 + 2 * i, false, 8, Navy, regular(levels[i]));
        row(25 + 2 * i, false, 8, Blue, regular(lines[i]));
    }
    row(30, false, 8, Navy, regular("Hell !!!    =  "));
    row(31, false, 8, Blue, regular("ALL TILES become disabled when moving onto their own colour."));
    // This paragraph looks empty but holds a blank, so it has one run and cannot use empty().
    row(32, false, 8, Black, regular(" "));
    row(33, false, 8, Navy, { { "NEW GAME", true }, { " button: ", false } });
    row(34, false, 8, Blue, regular("Loads and starts a new game."));
    row(35, false, 8, Blue,
        regular(
            "By repeatedly pressing the NEW GAME button different tile configuations will be displayed. "));
    empty(36);
    row(37, false, 8, Navy, { { "UNDO", true }, { " button: ", false } });
    row(38, false, 8, Blue,
        regular(
            "Clicking on this button allows you to undo your last move.  Only the last move can be undone."));
    empty(39);
    row(40, false, 8, Navy, bold("MOVES:"));
    row(41, false, 8, Blue, regular("This automatically displays your current number of moves."));
    empty(42);
    row(43, false, 8, Navy, bold("HINTS ON PLAYING ZINDLETS:"));
    row(44, false, 8, Blue,
        regular(
            "Start with the Easy level and work your way through the harder levels.  Use the New Game button "
            "to choose the best configuration.  On Hell level make sure that the initial disabled tiles "
            "(about 3 "
            "to 10) DO NOT prevent you completing the game."));
    empty(45);
    row(46, false, 8, Navy, bold("DISCLAIMER:"), {}, true);
    // The closing paragraphs are our own words; their look is fixed, not their text.
    row(47, false, 8, Navy, { { QString(), false } });
    empty(48);
    row(49, false, 8, Navy, { { QString(), false } });
    empty(50);
    // The only rows in another typeface, and, as above, with their wording left open.
    row(51, true, 8, Black, { { QString(), true } }, QStringLiteral("Times New Roman"));
    row(52, true, 8, Black, { { QString(), true } }, QStringLiteral("Times New Roman"));
    // The four empty paragraphs that bring the count from 52 to 56.
    for (int n = 53; n <= 56; ++n)
        empty(n);
}

// Compares one paragraph of the window's document with its row, first the alignment, then each
// run's text and look.
void tst_help::paragraphs()
{
    QFETCH(int, number);
    QFETCH(bool, centred);
    QFETCH(double, points);
    QFETCH(QColor, color);
    QFETCH(QString, family);
    QFETCH(bool, underlined);
    QFETCH(QList<Run>, runs);
    if (runLanguage() != "C")
        QSKIP("the English document's paragraphs");

    const QTextBlock block = paragraph(*doc, number);
    // Tests only the centring bit, so other alignment flags make no difference.
    QCOMPARE(bool(block.blockFormat().alignment() & Qt::AlignHCenter), centred);
    // An empty paragraph has no fragments, so its size is read from the block's own character
    // format. A paragraph that does not exist would report size 0 and fail here, though its text
    // is empty too.
    if (runs.isEmpty()) {
        QCOMPARE(block.text(), QString());
        QCOMPARE(block.charFormat().fontPointSize(), points);
        return;
    }
    const auto actual = runsOf(block);
    // Must come before the loop: a failed QCOMPARE leaves the function, so actual[i] below stays
    // within the list.
    QCOMPARE(actual.size(), runs.size());
    for (int i = 0; i < runs.size(); ++i) {
        const auto& [text, format] = actual[i];
        if (!runs[i].text.isEmpty())
            QCOMPARE(text, runs[i].text);
        else
            QVERIFY(text.trimmed().size() > 10);
        QCOMPARE(format.fontPointSize(), points);
        QCOMPARE(format.foreground().color(), runs[i].color.isValid() ? runs[i].color : color);
        // Any weight from bold upwards counts as bold.
        QCOMPARE(format.fontWeight() >= QFont::Bold, runs[i].bold);
        // Compares the fonts the system really uses, not the names asked for. Where MS Sans Serif
        // is not installed, both sides are resolved to a substitute in the same way.
        QCOMPARE(QFontInfo(QFont(format.fontFamilies().toStringList().value(0))).family(),
            QFontInfo(QFont(family)).family());
        QCOMPARE(format.fontUnderline(), underlined);
    }
}

void tst_help::maroonTrailingSpaces()
{
    if (runLanguage() != "C")
        QSKIP("the English document's paragraph");
    // Paragraph 22 ends in two maroon spaces; no other text is maroon.
    const auto runs = runsOf(paragraph(*doc, 22));
    // Guards last(), which must not be called on an empty list.
    QVERIFY(!runs.isEmpty());
    QCOMPARE(runs.last().first, QStringLiteral("  "));
    QCOMPARE(runs.last().second.foreground().color(), Maroon);
    int maroon = 0;
    // Goes through the game's own page as well and counts characters, not runs: the two blanks of
    // paragraph 22 must be the whole sum.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (const auto& [text, format] : runsOf(b))
            if (format.foreground().color() == Maroon)
                maroon += int(text.size());
    QCOMPARE(maroon, 2);
}

void tst_help::noSourceShows()
{
    // Joins the paragraphs with newlines, so the start checked below spans paragraphs 1 and 2 with
    // their outer blanks. It is checked in every language, so the translations must keep these two
    // lines as they are.
    const QString shown = doc->toPlainText();
    QVERIFY(!shown.contains(QLatin1Char('\\')));
    QVERIFY(!shown.contains(QLatin1Char('{')));
    QVERIFY(!shown.contains(QLatin1Char('}')));
    QVERIFY(!shown.contains(QLatin1String("rtf")));
    QVERIFY(shown.startsWith(QStringLiteral("Zindlets 2010 \n (: Zindlets Gladmix :) ")));
}

void tst_help::viewerIsReadOnly()
{
    // The button toggles, so this click opens the page only if it was closed; the click at the end
    // closes it again for the next test.
    QTest::mouseClick(form->BitBtn52, Qt::LeftButton);
    QVERIFY(form->RichEdit1->isVisible());
    QVERIFY(form->RichEdit1->isReadOnly());
    QCOMPARE(form->RichEdit1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(form->RichEdit1->lineWrapMode(), QTextEdit::WidgetWidth);
    const QString before = doc->toPlainText();
    // Typing, Delete and Backspace are the three ways tried to alter the text; comparing it before
    // and after shows that none took effect.
    form->RichEdit1->setFocus();
    QTest::keyClicks(form->RichEdit1, QStringLiteral("typed"));
    QTest::keyClick(form->RichEdit1, Qt::Key_Delete);
    QTest::keyClick(form->RichEdit1, Qt::Key_Backspace);
    QCOMPARE(doc->toPlainText(), before);
    // Text can still be selected and copied.
    QVERIFY(form->RichEdit1->textInteractionFlags() & Qt::TextSelectableByMouse);
    QVERIFY(form->Memo1->isHidden());
    QTest::mouseClick(form->BitBtn52, Qt::LeftButton);
}

void tst_help::viewerKeepsItsPlace()
{
    // Open, scroll to the end, close and open again: the position must survive the page being
    // hidden. The test ends with the page open, which helpKeyShowsThePage() allows for.
    QTest::mouseClick(form->BitBtn52, Qt::LeftButton);
    QScrollBar* bar = form->RichEdit1->verticalScrollBar();
    // The first look is at the top, and the document is longer than the viewer.
    QCOMPARE(bar->value(), 0);
    // Without this, a document that fits the viewer would have its end at 0, and the comparison
    // below would prove nothing.
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    const int end = bar->value();
    QTest::mouseClick(form->BitBtn52, Qt::LeftButton);
    QVERIFY(form->Memo1->isHidden());
    QTest::mouseClick(form->BitBtn52, Qt::LeftButton);
    QCOMPARE(bar->value(), end);
    QVERIFY(form->Memo1->isHidden());
}

// The viewer's first paragraphs are the design's document as it reads alone: each paragraph's
// alignment and each run's text and look.
void tst_help::designDocumentAsItIs()
{
    // Owns the document that the loop walks through, so it has to live to the end of the test.
    QTextEdit alone;
    QVERIFY(readAlone(alone));
    for (QTextBlock a = alone.document()->begin(); a.isValid(); a = a.next()) {
        // The same number serves both documents, because the game's own page is added after the
        // design's paragraphs and moves none of them.
        const QTextBlock b = doc->findBlockByNumber(a.blockNumber());
        const QString where = QStringLiteral("paragraph %1").arg(a.blockNumber() + 1);
        QVERIFY2(b.isValid(), qPrintable(where));
        QCOMPARE(b.text(), a.text());
        QCOMPARE(b.blockFormat().alignment(), a.blockFormat().alignment());
        // Covers the empty paragraphs, which have no runs for the comparison below.
        QCOMPARE(b.charFormat().fontPointSize(), a.charFormat().fontPointSize());
        const auto runs = runsOf(a);
        // Compares text and complete character format, so any property that differs fails, not
        // only those tested in paragraphs().
        QVERIFY2(runsOf(b) == runs, qPrintable(where));
    }
}

// After the design's last paragraph, still empty, the page's heading, bold and underlined in
// navy as the design's "OPTIONS & BUTTONS"; no RTF source and no place of a key shows.
void tst_help::gamesOwnPageFollows()
{
    QCOMPARE(paragraph(*doc, DesignParagraphs).text(), QString());
    const QTextBlock heading = paragraph(*doc, DesignParagraphs + 1);
    QCOMPARE(heading.text(),
        inLanguage(
            "KEYS, HINTS AND RESULTS", "TASTEN, TIPPS UND ERGEBNISSE", "TOUCHES, INDICES ET RÉSULTATS"));
    const auto runs = runsOf(heading);
    // One run means the whole heading has one look, and it makes runs[0] valid.
    QCOMPARE(runs.size(), 1);
    const QTextCharFormat& format = runs[0].second;
    QCOMPARE(format.fontPointSize(), 8.0);
    QCOMPARE(format.foreground().color(), Navy);
    QVERIFY(format.fontWeight() >= QFont::Bold);
    QVERIFY(format.fontUnderline());
    QCOMPARE(QFontInfo(QFont(format.fontFamilies().toStringList().value(0))).family(),
        QFontInfo(QFont(QStringLiteral("MS Sans Serif"))).family());
    // Masking leaves only the centring bit; the empty value says that it is not set.
    QCOMPARE(heading.blockFormat().alignment() & Qt::AlignHCenter, Qt::Alignment());

    const QString page = gamesOwnPage(*doc);
    // The percent sign is in the list because an unfilled placeholder such as %1 would leave one
    // in the text.
    for (const char* source : { "\\", "{", "}", "%", "rtf" })
        QVERIFY2(!page.contains(QLatin1String(source)), source);
    // Its text in blue, its headings in navy: nothing in red or maroon, which the design keeps for
    // its title and its one pair of spaces.
    for (QTextBlock b = heading; b.isValid(); b = b.next())
        for (const auto& [text, f] : runsOf(b))
            QVERIFY2(f.foreground().color() == Navy || f.foreground().color() == Blue, qPrintable(text));
}

// The keys as the desktop names them in the language of the run, Qt's own names for them.
void tst_help::pageNamesTheKeysAsQtDoes_data()
{
    // The row names stay the same in each language; only the phrase looked for changes. In German
    // the modifier is Strg, in English and French Ctrl.
    QTest::addColumn<QString>("said");
    QTest::newRow("hint") << inLanguage("HINT (Ctrl+H):", "TIPP (Strg+H):", "INDICE (Ctrl+H)\u00a0:");
    QTest::newRow("same deal") << inLanguage(
        "SAME DEAL AGAIN (F5):", "GLEICHES SPIEL NOCHMAL (F5):", "MÊME PARTIE (F5)\u00a0:");
    QTest::newRow("symbols") << inLanguage(
        "SYMBOLS (Ctrl+M):", "SYMBOLE (Strg+M):", "SYMBOLES (Ctrl+M)\u00a0:");
    QTest::newRow("tab and space") << inLanguage(
        "Tab takes the focus from one control to the next, and Space presses",
        "Tab bringt den Fokus zum nächsten Bedienelement, und Leertaste drückt",
        "Tab passe le focus d'une commande à la suivante, et Espace appuie");
    QTest::newRow("the side panel's") << inLanguage(
        "Ctrl+N = New Game,  Ctrl+Z = Undo,  F1 = this page or the game,  Ctrl+Q = close the game.",
        "Strg+N = Neues Spiel,  Strg+Z = Rückgängig,  F1 = diese Seite oder das Spiel,  Strg+Q = Spiel "
        "beenden.",
        "Ctrl+N = Nouvelle partie,  Ctrl+Z = Annuler,  F1 = cette page ou le jeu,  Ctrl+Q = fermer le jeu.");
    // The phrase runs from one row of the keypad into the next, so it also fixes their order: 7 8
    // 9, then 4 6, then 1 2 3.
    QTest::newRow("keypad") << inLanguage(
        "7 8 9 up and to the left, up, up and to the right; 4 6 left, right; 1 2 3",
        "7 8 9 nach links oben, oben, rechts oben; 4 6 nach links, rechts; 1 2 3",
        "7 8 9 en haut à gauche, en haut, en haut à droite\u00a0; 4 6 à gauche, à droite\u00a0; 1 2 3");
}

void tst_help::pageNamesTheKeysAsQtDoes()
{
    QFETCH(QString, said);
    const QString page = gamesOwnPage(*doc);
    // A failure prints the whole page, so the actual wording can be read from the log.
    QVERIFY2(page.contains(said), qPrintable(page));
}

// What a player finds there: what a hint is, the results and where they show, lost deals and
// the boxes' buttons, the choice and its options.
void tst_help::pageSaysWhatTheGameOffers_data()
{
    QTest::addColumn<QString>("said");
    QTest::newRow("a whole solution") << inLanguage("A hint comes only from a whole solution",
        "Einen Tipp gibt es nur aus einer ganzen Lösung", "Un indice ne vient que d'une solution complète");
    // The German and French rows hold just the end of the sentence, so a change to its beginning
    // goes unnoticed there.
    QTest::newRow("won with hints") << inLanguage("A game won after a hint counts as won with hints.",
        "zählt als mit Tipps gewonnen.", "compte comme gagnée avec indices.");
    QTest::newRow("counted once") << inLanguage("A deal counts once in the results",
        "Ein Spiel zählt in den Ergebnissen nur einmal",
        "Une donne ne compte qu'une fois dans les résultats");
    QTest::newRow("results shown") << inLanguage(
        "Rest the mouse pointer on the move counter (MOVES and its number)",
        "auf dem Zugzähler (ZÜGE und seine Zahl)", "sur le compteur de coups (COUPS et son nombre)");
    QTest::newRow("lost from the start") << inLanguage("a deal can be lost from the start",
        "kann ein Spiel von Anfang an verloren sein", "une donne peut être perdue dès le départ");
    // The quotation marks belong to the match: straight ones in English, low and high ones in
    // German, and in French guillemets with no-break spaces inside.
    QTest::newRow("the boxes' buttons") << inLanguage(
        "\"Same deal again\" (F5), \"Undo\" where there is a move to take back, \"New game\", and \"Close\"",
        "„Gleiches Spiel nochmal“ (F5), „Rückgängig“, wo es einen Zug zurückzunehmen gibt, „Neues Spiel“ und "
        "„Schließen“",
        "«\u00a0Même partie\u00a0» (F5), «\u00a0Annuler\u00a0» s'il y a un coup à reprendre, «\u00a0Nouvelle "
        "partie\u00a0», et «\u00a0Fermer\u00a0»");
    QTest::newRow("the choice") << inLanguage("the check box \"Deal only games that can be won\"",
        "das Kästchen „Nur lösbare Spiele geben“",
        "la case à cocher «\u00a0Ne distribuer que des parties gagnables\u00a0»");
    // The option names are not translated; only the word between them is.
    QTest::newRow("its options") << inLanguage(
        "--winnable or --no-winnable", "--winnable oder --no-winnable", "--winnable ou --no-winnable");
}

void tst_help::pageSaysWhatTheGameOffers()
{
    QFETCH(QString, said);
    const QString page = gamesOwnPage(*doc);
    QVERIFY2(page.contains(said), qPrintable(page));
}

// F1 shows the help page from its top; at the end of its scrolling the game's own page is in view.
void tst_help::helpKeyShowsThePage()
{
    // An earlier test leaves the page open, and F1 toggles it, so without this the key would hide
    // it.
    if (form->Panel51->isVisible())
        QTest::mouseClick(form->BitBtn52, Qt::LeftButton);
    QVERIFY(!form->RichEdit1->isVisible());
    // Qt matches a window's shortcuts only while that window is active, so it is activated before
    // the key is sent.
    QApplication::setActiveWindow(form.get());
    QTest::keyClick(form.get(), Qt::Key_F1);
    QVERIFY(form->RichEdit1->isVisible());
    QScrollBar* bar = form->RichEdit1->verticalScrollBar();
    bar->setValue(bar->maximum());
    const QRectF heading = doc->documentLayout()->blockBoundingRect(paragraph(*doc, DesignParagraphs + 1));
    // 56 - 4 is paragraph 52, the last of the design's that has text; 53 to 56 are empty.
    const QRectF closing = doc->documentLayout()->blockBoundingRect(paragraph(*doc, DesignParagraphs - 4));
    // The page stands below the design's closing notice, and its end is in view.
    QVERIFY(heading.top() > closing.bottom());
    // The last paragraph but one is measured, not the very last. Block positions count from the
    // top of the document, so the scroll value is taken off to get the place in the viewport: with
    // the bar at 1000 and a viewport 200 high, a paragraph from 1150 to 1190 stands at 150 to 190
    // and passes.
    const QRectF last = doc->documentLayout()->blockBoundingRect(doc->lastBlock().previous());
    QVERIFY(last.bottom() - bar->value() <= form->RichEdit1->viewport()->height());
    // Together with the check above, this asks for the whole paragraph to be in view, not just its
    // lower edge.
    QVERIFY(last.top() - bar->value() >= 0);
    QTest::keyClick(form.get(), Qt::Key_F1);
    QVERIFY(!form->RichEdit1->isVisible());
}

// The .moc file has to be included below because a class with Q_OBJECT is defined in this source
// file and not in a header.
ZINDLETS_TEST_MAIN(tst_help)
#include "tst_help.moc"
