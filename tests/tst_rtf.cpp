// The RTF reader on small documents: one row per construct, one per kind of bad input.
#include "support/testmain.h"
#include "toolkit/rtf/reader.h"

#include <QBuffer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cstring>

namespace {

// The document's paragraphs joined by "|".
QString blocks(const QTextDocument& doc)
{
    QStringList texts;
    // An empty document still has one block, so it gives an empty string. A line separator
    // (U+2028) stays inside its block and adds no "|".
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        texts << b.text();
    return texts.join(QLatin1Char('|'));
}

// A stream that gives a few kilobytes at a time and cannot seek, as a pipe does.
class Trickle : public QIODevice {
public:
    explicit Trickle(QByteArray data)
        : m_data(std::move(data))
    {
        // Opened here so that a test can hand the stream straight to loadRtf(); QIODevice refuses
        // reads on a closed device.
        open(QIODevice::ReadOnly);
    }
    // A sequential device can neither seek nor tell its whole length, so the size limit has to be
    // found out while reading.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* to, qint64 most) override
    {
        // The least of what is asked for, 4096 and what is left. A 200,008-byte source thus takes
        // at least 49 reads, and at the end n is 0, which copies nothing. This bound also keeps
        // m_at within 0 and the data's size.
        const qint64 n = std::min({ most, qint64(4096), m_data.size() - m_at });
        std::memcpy(to, m_data.constData() + m_at, static_cast<std::size_t>(n));
        m_at += n;
        return n;
    }
    // QIODevice requires the override; -1 reports that nothing can be written.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_at = 0;
};

// The character format at the first character of `probe` in the document.
QTextCharFormat formatAt(const QTextDocument& doc, const QString& probe)
{
    const QTextCursor found = doc.find(probe, 0, QTextDocument::FindCaseSensitively);
    if (found.isNull())
        return {};
    // QTextCursor takes a non-const document even for reading; this cursor changes nothing.
    QTextCursor c(const_cast<QTextDocument*>(&doc));
    // charFormat() describes the character before the cursor, hence one past the start. For "c" in
    // "abc" the match starts at 2 and the cursor goes to 3; at 2 it would report the format of
    // "b".
    c.setPosition(found.selectionStart() + 1);
    return c.charFormat();
}

// One letter per paragraph, in order: c, r, j, or l for whatever is left, so a string such as
// "cclrjl" checks the number of paragraphs too.
QString alignments(const QTextDocument& doc)
{
    QString result;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // The mask drops the vertical flags, which would otherwise spoil the equality tests below.
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        result += a == Qt::AlignHCenter ? 'c' : a == Qt::AlignRight ? 'r' : a == Qt::AlignJustify ? 'j' : 'l';
    }
    return result;
}

// Checks "key=value" expectations, comma-separated, against a character format.
void checkFormat(const QTextCharFormat& f, const QString& expect)
{
    // "b=0,pt=12" becomes two checks, and an empty string none. A failing QCOMPARE returns from
    // this helper alone: the failure is recorded, but the caller carries on.
    for (const QString& item : expect.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString key = item.section(QLatin1Char('='), 0, 0);
        const QString value = item.section(QLatin1Char('='), 1);
        // For b, i and u a value other than "1" asserts that the style is off, so "b=0" fails on
        // bold text.
        if (key == QLatin1String("b"))
            QCOMPARE(f.fontWeight() >= QFont::Bold, value == QLatin1String("1"));
        else if (key == QLatin1String("i"))
            QCOMPARE(f.fontItalic(), value == QLatin1String("1"));
        else if (key == QLatin1String("u"))
            QCOMPARE(f.fontUnderline(), value == QLatin1String("1"));
        else if (key == QLatin1String("pt"))
            QCOMPARE(f.fontPointSize(), value.toDouble());
        else if (key == QLatin1String("fg"))
            QCOMPARE(f.foreground().color(), QColor(value));
        else if (key == QLatin1String("bg"))
            QCOMPARE(f.background().color(), QColor(value));
        else if (key == QLatin1String("font"))
            QCOMPARE(f.fontFamilies().toStringList().value(0), value);
        else
            QFAIL(qPrintable(QStringLiteral("unknown key ") + key));
    }
}

} // namespace

// Table-driven: Qt Test calls each _data slot first, then its namesake once per row. The rows
// state both what the reader must produce and what it must refuse, so a change to an error's
// wording or to a limit shows up here.
class tst_rtf : public QObject {
    Q_OBJECT
private slots:
    void constructs_data();
    void constructs();
    void badInput_data();
    void badInput();
    void failedLoadLeavesTheViewerEmpty();
    void loadsAStreamUpToTheLimit_data();
    void loadsAStreamUpToTheLimit();
    void paragraphsCostTheSameHoweverMade_data();
    void paragraphsCostTheSameHoweverMade();
};

void tst_rtf::constructs_data()
{
    // Text is compared for each row; an empty probe skips the format check, and an empty align the
    // alignment check.
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("probe");
    QTest::addColumn<QString>("expect");
    QTest::addColumn<QString>("align");

    auto row = [](const char* name, const QByteArray& rtf, const QString& text, const QString& probe = {},
                   const QString& expect = {}, const QString& align = {}) {
        QTest::newRow(name) << rtf << text << probe << expect << align;
    };
    // Nothing is set in this document, so the row pins the defaults: 12 points, no style, black.
    row("plain text", "{\\rtf1 Hello}", "Hello", "H", "b=0,i=0,u=0,pt=12,fg=#000000");
    // One space ends the control word and is swallowed; the second is text.
    row("word ends at its space", "{\\rtf1\\b  x}", " x", "x", "b=1");
    row("group keeps its state", "{\\rtf1 a{\\b b}c}", "abc", "b", "b=1");
    row("group restores the state", "{\\rtf1 a{\\b b}c}", "abc", "c", "b=0");
    row("negative parameter", "{\\rtf1\\li-200 x}", "x");
    row("escaped specials", "{\\rtf1 a\\\\b\\{c\\}d}", "a\\b{c}d");
    row("non-breaking space", "{\\rtf1 a\\~b}", QStringLiteral("a\u00A0b"));
    row("optional hyphen", "{\\rtf1 a\\-b}", QStringLiteral("a\u00ADb"));
    row("non-breaking hyphen", "{\\rtf1 a\\_b}", QStringLiteral("a\u2011b"));
    // Bytes 0x80 and 0x93 are the euro sign and a curly quote in Windows-1252 but control
    // characters in Latin-1, so the row tells the two apart.
    row("hex in Windows-1252", "{\\rtf1\\ansi \\'e9\\'80\\'93}", QStringLiteral("\u00E9\u20AC\u201C"));
    row("raw upper byte", QByteArray("{\\rtf1\\ansi \xe9}"), QStringLiteral("\u00E9"));
    // Two-byte code pages: a character's two bytes may come as \'hh or as themselves.
    row("cp932 two-byte characters", "{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0\\'82\\'a2}",
        QStringLiteral("\u3042\u3044"));
    row("cp936 two-byte characters", "{\\rtf1\\ansi\\ansicpg936 \\'c4\\'e3\\'ba\\'c3}",
        QStringLiteral("\u4F60\u597D"));
    // The second byte here is the plain letter A (0x41). It must complete the pair 83 41, not come
    // out as text.
    row("second byte below 0x80", "{\\rtf1\\ansi\\ansicpg932 \\'83A}", QStringLiteral("\u30A2"));
    // The control word parts the first 82 from what follows: it becomes U+FFFD alone, and the next
    // 82 starts a fresh pair with a0.
    row("lead byte cut off by a control word", "{\\rtf1\\ansi\\ansicpg932 \\'82\\b \\'82\\'a0}",
        QStringLiteral("\uFFFD\u3042"));
    row("lead byte cut off by the end", "{\\rtf1\\ansi\\ansicpg932 a\\'82}", QStringLiteral("a\uFFFD"));
    row("unicode with fallback", "{\\rtf1 \\u8364?x}", QStringLiteral("\u20ACx"));
    row("unicode with two-char fallback", "{\\rtf1\\uc2 \\u8364xyz}", QStringLiteral("\u20ACz"));
    row("unicode, no fallback", "{\\rtf1\\uc0 \\u233 e}", QStringLiteral("\u00E9e"));
    // An escaped byte counts as one fallback character, not as four.
    row("unicode, hex fallback", "{\\rtf1 \\u8364\\'80!}", QStringLiteral("\u20AC!"));
    // Parameters are signed 16-bit: -10179 + 65536 is 0xD83D and -8704 + 65536 is 0xDE00, a
    // surrogate pair that must join into U+1F600, with a fallback dropped between its halves.
    row("unicode negative", "{\\rtf1 \\u-10179?\\u-8704?}", QStringLiteral("\U0001F600"));
    row("uc scoped by group", "{\\rtf1 {\\uc2 a}\\u233 xy}", QStringLiteral("a\u00E9y"));
    // Three characters are due to be skipped, but the brace ends the skipping after "a", so the
    // group opens properly and "b" is kept.
    row("fallback stops at a brace", "{\\rtf1\\uc3 \\u233 a{b}}", QStringLiteral("\u00E9b"));
    row("font table in braces", "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times;}}\\f1 x}", "x",
        "x", "font=Times");
    row("font table without braces", "{\\rtf1{\\fonttbl\\f0\\fswiss Arial;\\f1 Times;}\\f0 x}", "x", "x",
        "font=Arial");
    // \deff1 comes before the table that defines font 1, so the number cannot be resolved when it
    // is read.
    row("default font", "{\\rtf1\\deff1{\\fonttbl{\\f0 Arial;}{\\f1 Times;}}x}", "x", "x", "font=Times");
    // The lone semicolon is entry 0, the automatic colour, which makes red entry 1.
    row("colour table", "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 r\\cf0 a}", "ra", "r",
        "fg=#ff0000");
    row("auto colour", "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 r\\cf0 a}", "ra", "a",
        "fg=#000000");
    row("background", "{\\rtf1{\\colortbl;\\red0\\green0\\blue255;}\\cb1 x}", "x", "x", "bg=#0000ff");
    row("highlight", "{\\rtf1{\\colortbl;\\red0\\green255\\blue0;}\\highlight1 x}", "x", "x", "bg=#00ff00");
    row("stylesheet skipped", "{\\rtf1{\\stylesheet{\\s0 Normal;}}x}", "x");
    row("info skipped", "{\\rtf1{\\info{\\title Secret}{\\author Me}}x}", "x");
    row("ignorable destination", "{\\rtf1{\\*\\generator Writer 1.0;}{\\*\\unknown {deep} junk}x}", "x");
    // Outside the start of a group, \* must not cause anything to be skipped: "c" is still text.
    row("ignorable unknown word", "{\\rtf1 a\\foo12 b\\*c}", "abc");
    row("plain resets", "{\\rtf1\\b\\i\\ul\\fs40 a\\plain b}", "ab", "b", "b=0,i=0,u=0,pt=12");
    row("size", "{\\rtf1\\fs20 x}", "x", "x", "pt=10");
    row("bold off", "{\\rtf1\\b a\\b0 b}", "ab", "b", "b=0");
    row("italic on and off", "{\\rtf1\\i a\\i0 b}", "ab", "a", "i=1");
    row("underline off", "{\\rtf1\\ul a\\ul0 b}", "ab", "b", "u=0");
    row("ulnone", "{\\rtf1\\ul a\\ulnone b}", "ab", "a", "u=1");
    row("paragraphs", "{\\rtf1 a\\par b}", "a|b", {}, {}, "ll");
    // A new paragraph inherits the alignment, so b is centred like a; \pard brings c back to left,
    // and the rest set their own.
    row("alignments", "{\\rtf1\\qc a\\par b\\par\\pard c\\par\\qr d\\par\\qj e\\par\\ql f}", "a|b|c|d|e|f",
        {}, {}, "cclrjl");
    row("line and tab", "{\\rtf1 a\\line b\\tab c}", QStringLiteral("a\u2028b\tc"));
    row("line breaks ignored", "{\\rtf1 a\r\nb\nc\rd}", "abcd");
    // The two bytes after the delimiting space are raw data; counting them as braces would upset
    // the nesting.
    row("binary data skipped", "{\\rtf1 a\\bin2 {}b}", "ab");
    row("binary data as a fallback", "{\\rtf1\\ansi\\uc1\\u65\\bin2 }}x}", "Ax");
    // 0xA0 starts no pair in this code page, so it is replaced by itself and must not take the "b"
    // with it.
    row("stray byte in cp932", "{\\rtf1\\ansi\\ansicpg932 a\\'a0b}", QStringLiteral("a\uFFFDb"));
    row("paragraph characters", "{\\rtf1\\uc0 a\\u10 b\\u13 c\\u8233 d\\'0ae}", "a|b|c|d|e");
    // -560 and -559 are U+FDD0 and U+FDD1, which QTextDocument uses internally to mark where
    // frames begin and end. As text they must be replaced, or they would pass for its structure.
    row("frame marks", "{\\rtf1\\uc0 a\\u-560 b\\u-559 c}", QStringLiteral("a\uFFFDb\uFFFDc"));
    // The later table redefines font 1, so text after it must not get a format remembered from the
    // earlier definition.
    row("a font renamed", "{\\rtf1{\\fonttbl{\\f1 Arial;}}\\f1 x{\\fonttbl{\\f1 Times;}}\\f1 y}", "xy", "y",
        "font=Times");
    row("trailing white space", "{\\rtf1 a}\r\n", "a");
}

void tst_rtf::constructs()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QFETCH(QString, probe);
    QFETCH(QString, expect);
    QFETCH(QString, align);
    QTextDocument doc;
    toolkit::RtfError error;
    QVERIFY2(toolkit::readRtf(rtf, doc, &error), qPrintable(error.message));
    QCOMPARE(blocks(doc), text);
    if (!probe.isEmpty())
        checkFormat(formatAt(doc, probe), expect);
    if (!align.isEmpty())
        QCOMPARE(alignments(doc), align);
}

void tst_rtf::badInput_data()
{
    QTest::addColumn<QByteArray>("rtf");
    // A part of the expected message, matched with contains().
    QTest::addColumn<QString>("error");
    QTest::newRow("empty") << QByteArray() << "not an RTF document";
    QTest::newRow("not RTF") << QByteArray("hello {\\rtf1}") << "not an RTF document";
    QTest::newRow("extra closing brace") << QByteArray("{\\rtf1 a}}") << "unbalanced braces";
    // The document's own group counts, so this leaves one open and the next row two.
    QTest::newRow("unclosed document") << QByteArray("{\\rtf1 hello") << "truncated: 1 group(s) left open";
    QTest::newRow("unclosed group") << QByteArray("{\\rtf1 {\\b a") << "truncated: 2 group(s) left open";
    QTest::newRow("truncated file") << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Ari") << "truncated";
    QTest::newRow("backslash at the end") << QByteArray("{\\rtf1 a\\") << "escape cut short";
    QTest::newRow("hex cut short") << QByteArray("{\\rtf1 \\'4") << "two hexadecimal digits";
    QTest::newRow("hex not hex") << QByteArray("{\\rtf1 \\'zz}") << "two hexadecimal digits";
    // The fallback byte would be dropped anyway, yet its digits are still checked.
    QTest::newRow("fallback hex cut short") << QByteArray("{\\rtf1 \\u233\\'4") << "two hexadecimal digits";
    QTest::newRow("sign without number") << QByteArray("{\\rtf1\\fs- a}") << "sign but no number";
    // Eleven digits fail on length alone. The next row's ten pass that check and fail on value,
    // being above 2147483647.
    QTest::newRow("parameter too long") << QByteArray("{\\rtf1\\fs99999999999 a}") << "too long";
    QTest::newRow("parameter beyond 32 bits") << QByteArray("{\\rtf1\\li9999999999 a}") << "out of range";
    QTest::newRow("absurd font size") << QByteArray("{\\rtf1\\fs5000 a}") << "out of range";
    QTest::newRow("zero font size") << QByteArray("{\\rtf1\\fs0 a}") << "out of range";
    QTest::newRow("absurd uc") << QByteArray("{\\rtf1\\uc100000 a}") << "out of range";
    QTest::newRow("absurd unicode") << QByteArray("{\\rtf1\\u99999 a}") << "out of range";
    QTest::newRow("absurd colour") << QByteArray("{\\rtf1{\\colortbl\\red300\\green0\\blue0;}a}")
                                   << "out of range";
    QTest::newRow("binary beyond the end") << QByteArray("{\\rtf1\\bin100 ab}") << "cut short";
    QTest::newRow("overlong control word") << QByteArray("{\\rtf1\\") + QByteArray(40, 'a') + "}"
                                           << "longer than";
    // The text alone is as long as the limit; the eight bytes around it take the source past it.
    QTest::newRow("source too large") << QByteArray("{\\rtf1 ") + QByteArray(toolkit::rtfMaxSize, 'x') + "}"
                                      << "larger than 8 MiB";
    // Each empty paragraph costs Qt far more than its five bytes: past the budget, an error.
    QTest::newRow("document too large")
        << QByteArray("{\\rtf1 ") + QByteArray("\\par ").repeated(1000000) + "}"
        << "too large to show";
    // Unlike the trailing line break that constructs_data() accepts, this is real text after the
    // closing brace.
    QTest::newRow("text after the end") << QByteArray("{\\rtf1 a} more") << "after the end";
    QTest::newRow("deep nesting") << QByteArray("{\\rtf1 ") + QByteArray(3000, '{') + QByteArray(3000, '}')
            + "}"
                                  << "nested deeper";
}

void tst_rtf::badInput()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, error);
    QTextDocument doc;
    // Filled beforehand, so that the isEmpty() check below proves that a failed read clears the
    // document.
    doc.setPlainText(QStringLiteral("left over"));
    toolkit::RtfError failure;
    QVERIFY(!toolkit::readRtf(rtf, doc, &failure));
    QVERIFY2(failure.message.contains(error), qPrintable(failure.message));
    // An offset equal to the size is allowed: input that is cut short fails at its very end.
    QVERIFY(failure.offset >= 0 && failure.offset <= rtf.size());
    QVERIFY(doc.isEmpty());
}

// Loads a good document first, so the failure has real content to clear, then one that breaks off
// after some text has already been read.
void tst_rtf::failedLoadLeavesTheViewerEmpty()
{
    QTextEdit viewer;
    viewer.setPlainText(QStringLiteral("placeholder"));
    QBuffer good;
    // QBuffer takes its data before it is opened; on an open buffer setData() does nothing.
    good.setData("{\\rtf1 Good}");
    good.open(QIODevice::ReadOnly);
    QVERIFY(toolkit::loadRtf(viewer, good));
    QCOMPARE(viewer.toPlainText(), QStringLiteral("Good"));

    QBuffer bad;
    bad.setData("{\\rtf1 Half a docu");
    bad.open(QIODevice::ReadOnly);
    toolkit::RtfError error;
    QVERIFY(!toolkit::loadRtf(viewer, bad, &error));
    QVERIFY(viewer.document()->isEmpty());
    QVERIFY(!error.message.isEmpty());
}

void tst_rtf::loadsAStreamUpToTheLimit_data()
{
    QTest::addColumn<bool>("pipe");
    QTest::addColumn<int>("textBytes");
    QTest::addColumn<bool>("loads");
    QTest::newRow("file, from where it stands") << false << 10 << true;
    QTest::newRow("pipe, in many pieces") << true << 200000 << true;
    // The limit applies to the whole source, so text of exactly that size is too much once the
    // braces and header are added.
    QTest::newRow("file, too large") << false << int(toolkit::rtfMaxSize) << false;
    QTest::newRow("pipe, too large") << true << int(toolkit::rtfMaxSize) << false;
}

void tst_rtf::loadsAStreamUpToTheLimit()
{
    QFETCH(bool, pipe);
    QFETCH(int, textBytes);
    QFETCH(bool, loads);
    const QByteArray source = "{\\rtf1 " + QByteArray(textBytes, 'x') + "}";
    QTextEdit viewer;
    toolkit::RtfError error;
    bool loaded = false;
    if (pipe) {
        Trickle stream(source);
        loaded = toolkit::loadRtf(viewer, stream, &error);
    } else {
        // What stands before the stream's position is not the document's.
        QBuffer stream;
        stream.setData("junk" + source);
        stream.open(QIODevice::ReadOnly);
        // Skips the four bytes of "junk" to stand on the opening brace. Reading from the start
        // instead would meet text that is not RTF.
        stream.seek(4);
        loaded = toolkit::loadRtf(viewer, stream, &error);
    }
    QCOMPARE(loaded, loads);
    if (loads)
        QCOMPARE(viewer.toPlainText().size(), textBytes);
    else
        QVERIFY2(error.message.contains(QLatin1String("larger than")), qPrintable(error.message));
}

void tst_rtf::paragraphsCostTheSameHoweverMade_data()
{
    // Each maker of a paragraph, written in eight bytes.
    QTest::addColumn<QByteArray>("paragraph");
    // The unknown word \zz only pads the row: \par is four bytes, \zz three and the space one.
    QTest::newRow("par") << QByteArray("\\par\\zz ");
    QTest::newRow("u10") << QByteArray("\\u10\\zz ");
    QTest::newRow("u13") << QByteArray("\\u13\\zz ");
    QTest::newRow("u8233") << QByteArray("\\u8233\\ ");
    // No space is needed after \zzz: the next repeat's backslash ends it, or at the last one the
    // closing brace.
    QTest::newRow("hex 0a") << QByteArray("\\'0a\\zzz");
}

// The budget counts a paragraph as one however it is written: the same number are read, and the
// same number refused.
void tst_rtf::paragraphsCostTheSameHoweverMade()
{
    QFETCH(QByteArray, paragraph);
    // Equal lengths keep the source size the same for every row, so a difference in outcome can
    // come only from how the paragraph is written.
    QCOMPARE(paragraph.size(), 8);
    const auto document = [&](int n) { return "{\\rtf1\\uc0 " + paragraph.repeated(n) + "}"; };
    QTextDocument doc;
    toolkit::RtfError error;
    QVERIFY2(toolkit::readRtf(document(40000), doc, &error), qPrintable(error.message));
    // The document starts with one block, and each of the 40,000 breaks adds another.
    QCOMPARE(doc.blockCount(), 40001);
    // 200,000 times eight bytes is about 1.6 MB, well below the 8 MiB source limit, so it is the
    // paragraph budget that refuses it.
    QVERIFY(!toolkit::readRtf(document(200000), doc, &error));
    QVERIFY2(error.message.contains(QStringLiteral("too large to show")), qPrintable(error.message));
}

ZINDLETS_TEST_MAIN(tst_rtf)
#include "tst_rtf.moc"
