#include "toolkit/rtf/reader.h"

#include "toolkit/rtf/builder.h"
#include "toolkit/rtf/tokenizer.h"

#include <QIODevice>
#include <QList>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace toolkit {

namespace {

    using rtf::CharStyle;
    using rtf::fail;
    using rtf::Failure;
    using rtf::Token;

    // Characters 0x80 ... 0x9F of Windows-1252; the rest of the upper half is Latin-1.
    // clang-format off
    constexpr std::array<char16_t, 32> cp1252High {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
        0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
    };
    // clang-format on

    QChar fromCp1252(unsigned char byte)
    {
        if (byte >= 0x80 && byte <= 0x9F)
            return QChar(cp1252High[byte - 0x80]);
        return QChar(byte);
    }

    enum class Destination { Text, FontTable, ColorTable, Skip };

    // The state that each group carries and restores.
    struct State {
        Destination dest = Destination::Text;
        CharStyle style;
        int unicodeSkip = 1;
        // Font table: the number of the entry being read.
        int tableFont = -1;
    };

    // Where a control word acts: its destinations, as bits.
    enum Scope : unsigned {
        InText = 1,
        InFontTable = 2,
        InColorTable = 4,
        InSkipped = 8,
        InTables = InText | InFontTable | InColorTable,
    };

    unsigned scopeOf(Destination d)
    {
        switch (d) {
        case Destination::Text:
            return InText;
        case Destination::FontTable:
            return InFontTable;
        case Destination::ColorTable:
            return InColorTable;
        case Destination::Skip:
            break;
        }
        return InSkipped;
    }

    class Reader;

    struct WordAction {
        std::string_view name;
        unsigned scopes;
        void (Reader::*act)(const Token&, int arg);
        int arg = 0;
    };

    // Reads the source's groups and control words into the builder: the group stack, the
    // destinations and the control words' table.
    class Reader {
    public:
        Reader(QByteArrayView in, rtf::DocumentBuilder& builder)
            : m_input(in)
            , m_lex(in)
            , m_builder(builder)
        {
        }

        std::optional<RtfError> run();

    private:
        friend struct Words;

        void handle(const Token& t);
        void afterEnd(const Token& t);
        void openGroup();
        void closeGroup();
        void symbol(unsigned char c);
        void textByte(unsigned char c);
        void fontTableByte(unsigned char c);
        void colorTableByte(unsigned char c);
        void fontEntry(const Token& t);
        void commitFont();
        void text(QChar c);
        void cutLeadByte();
        void skipFallback();
        void endParagraph();

        // The control words' actions.
        void fontTable(const Token&, int);
        void colorTable(const Token&, int);
        void skipGroup(const Token&, int);
        void binary(const Token&, int);
        void font(const Token&, int);
        void colorPart(const Token&, int part);
        void characterSet(const Token&, int);
        void codePage(const Token&, int);
        void defaultFont(const Token&, int);
        void unicodeSkip(const Token&, int);
        void unicode(const Token&, int);
        void paragraph(const Token&, int) { endParagraph(); }
        void resetParagraph(const Token&, int) { m_alignment = Qt::AlignLeft; }
        void align(const Token&, int alignment) { m_alignment = Qt::Alignment(alignment); }
        void character(const Token&, int c) { text(QChar(char16_t(c))); }
        void plain(const Token&, int);
        void fontSize(const Token&, int);
        void foreground(const Token&, int);
        void background(const Token&, int);
        void flag(const Token&, int which);
        void noUnderline(const Token&, int);

        QByteArrayView m_input;
        rtf::Tokenizer m_lex;
        rtf::DocumentBuilder& m_builder;
        QList<State> m_stack;
        State m_state;
        bool m_atGroupStart = false;
        bool m_ended = false;
        // Paragraph properties persist across groups until \pard, as in the format.
        Qt::Alignment m_alignment = Qt::AlignLeft;
        QString m_fontName; // of the font table's entry being read
        std::array<int, 3> m_rgb {}; // of the colour table's entry being read
        bool m_colorSet = false;
        std::optional<QStringDecoder> m_codePage; // none: Windows-1252
        bool m_leadPending = false; // the code page holds the first byte of a character
    };

    enum Flag { Bold, Italic, Underline };

    // The words this reader acts on; sorted by name, for a binary search. Words not in the table
    // are words this reader does not need.
    struct Words {
        using R = Reader;
        static constexpr WordAction table[] = {
            // clang-format off
    { "annotation", InTables, &R::skipGroup },
    { "ansi", InText, &R::characterSet },
    { "ansicpg", InText, &R::codePage },
    { "atnauthor", InTables, &R::skipGroup },
    { "atnid", InTables, &R::skipGroup },
    { "b", InText, &R::flag, Bold },
    { "bin", InTables | InSkipped, &R::binary },
    { "bkmkend", InTables, &R::skipGroup },
    { "bkmkstart", InTables, &R::skipGroup },
    { "blue", InColorTable, &R::colorPart, 2 },
    { "bullet", InText, &R::character, 0x2022 },
    { "cb", InText, &R::background },
    { "cf", InText, &R::foreground },
    { "colorschememapping", InTables, &R::skipGroup },
    { "colortbl", InTables, &R::colorTable },
    { "comment", InTables, &R::skipGroup },
    { "datastore", InTables, &R::skipGroup },
    { "deff", InText, &R::defaultFont },
    { "emdash", InText, &R::character, 0x2014 },
    { "endash", InText, &R::character, 0x2013 },
    { "f", InText, &R::font },
    { "filetbl", InTables, &R::skipGroup },
    { "fldinst", InTables, &R::skipGroup },
    { "fonttbl", InTables, &R::fontTable },
    { "footer", InTables, &R::skipGroup },
    { "footerf", InTables, &R::skipGroup },
    { "footerl", InTables, &R::skipGroup },
    { "footerr", InTables, &R::skipGroup },
    { "footnote", InTables, &R::skipGroup },
    { "fs", InText, &R::fontSize },
    { "generator", InTables, &R::skipGroup },
    { "green", InColorTable, &R::colorPart, 1 },
    { "header", InTables, &R::skipGroup },
    { "headerf", InTables, &R::skipGroup },
    { "headerl", InTables, &R::skipGroup },
    { "headerr", InTables, &R::skipGroup },
    { "highlight", InText, &R::background },
    { "i", InText, &R::flag, Italic },
    { "info", InTables, &R::skipGroup },
    { "latentstyles", InTables, &R::skipGroup },
    { "ldblquote", InText, &R::character, 0x201C },
    { "line", InText, &R::character, 0x2028 },
    { "listoverridetable", InTables, &R::skipGroup },
    { "listtable", InTables, &R::skipGroup },
    { "lquote", InText, &R::character, 0x2018 },
    { "mac", InText, &R::characterSet },
    { "mmathPr", InTables, &R::skipGroup },
    { "nonshppict", InTables, &R::skipGroup },
    { "object", InTables, &R::skipGroup },
    { "par", InText, &R::paragraph },
    { "pard", InText, &R::resetParagraph },
    { "pc", InText, &R::characterSet },
    { "pca", InText, &R::characterSet },
    { "pgdsctbl", InTables, &R::skipGroup },
    { "pict", InTables, &R::skipGroup },
    { "plain", InText, &R::plain },
    { "qc", InText, &R::align, Qt::AlignHCenter },
    { "qj", InText, &R::align, Qt::AlignJustify },
    { "ql", InText, &R::align, Qt::AlignLeft },
    { "qr", InText, &R::align, Qt::AlignRight },
    { "rdblquote", InText, &R::character, 0x201D },
    { "red", InColorTable, &R::colorPart, 0 },
    { "revtbl", InTables, &R::skipGroup },
    { "rquote", InText, &R::character, 0x2019 },
    { "rsidtbl", InTables, &R::skipGroup },
    { "shp", InTables, &R::skipGroup },
    { "shpinst", InTables, &R::skipGroup },
    { "stylesheet", InTables, &R::skipGroup },
    { "tab", InText, &R::character, u'\t' },
    { "themedata", InTables, &R::skipGroup },
    { "u", InText, &R::unicode },
    { "uc", InText, &R::unicodeSkip },
    { "ul", InText, &R::flag, Underline },
    { "ulnone", InText, &R::noUnderline },
            // clang-format on
        };

        static const WordAction* find(QByteArrayView word)
        {
            const std::string_view name(word.data(), static_cast<std::size_t>(word.size()));
            const auto* it = std::lower_bound(std::begin(table), std::end(table), name,
                [](const WordAction& a, std::string_view n) { return a.name < n; });
            return it != std::end(table) && it->name == name ? it : nullptr;
        }
    };
    static_assert(std::is_sorted(std::begin(Words::table), std::end(Words::table),
        [](const WordAction& a, const WordAction& b) { return a.name < b.name; }));

    std::optional<RtfError> Reader::run()
    {
        try {
            if (m_input.size() > rtfMaxSize)
                fail(QStringLiteral("document larger than %1 MiB").arg(rtfMaxSize >> 20));
            if (!m_input.startsWith("{\\rtf"))
                fail(QStringLiteral("not an RTF document: it must start with {\\rtf"));
            for (Token t = m_lex.next(); t.kind != Token::End; t = m_lex.next()) {
                if (m_ended)
                    afterEnd(t);
                else
                    handle(t);
            }
            if (!m_ended)
                fail(QStringLiteral("document truncated: %1 group(s) left open").arg(m_stack.size()));
            return std::nullopt;
        } catch (const Failure& f) {
            return RtfError { f.message, m_lex.pos() };
        }
    }

    // Where each token goes is decided here, by the destination it is read in.
    void Reader::handle(const Token& t)
    {
        const bool groupStart = std::exchange(m_atGroupStart, false);
        if (m_leadPending && t.kind != Token::Byte)
            cutLeadByte();
        switch (t.kind) {
        case Token::Open:
            openGroup();
            break;
        case Token::Close:
            closeGroup();
            break;
        case Token::Word:
            if (m_state.dest == Destination::FontTable && t.word == "f")
                fontEntry(t);
            else if (const WordAction* w = Words::find(t.word); w && (w->scopes & scopeOf(m_state.dest)))
                (this->*(w->act))(t, w->arg);
            break;
        case Token::Symbol:
            // An ignorable destination: the whole group is skipped.
            if (t.value == '*' && groupStart)
                m_state.dest = Destination::Skip;
            else if (m_state.dest == Destination::Text)
                symbol(t.value);
            break;
        case Token::Byte:
            switch (m_state.dest) {
            case Destination::Text:
                textByte(t.value);
                break;
            case Destination::FontTable:
                fontTableByte(t.value);
                break;
            case Destination::ColorTable:
                colorTableByte(t.value);
                break;
            case Destination::Skip:
                break;
            }
            break;
        case Token::End:
            break;
        }
    }

    // Only white space may follow the document's closing brace.
    void Reader::afterEnd(const Token& t)
    {
        if (t.kind == Token::Close)
            fail(QStringLiteral("unbalanced braces: a } closes no group"));
        if (t.kind != Token::Byte || (t.value != ' ' && t.value != '\t' && t.value != 0))
            fail(QStringLiteral("text after the end of the document"));
    }

    void Reader::openGroup()
    {
        if (m_stack.size() + 1 >= rtfMaxDepth)
            fail(QStringLiteral("groups nested deeper than %1").arg(rtfMaxDepth));
        m_stack.push_back(m_state);
        m_atGroupStart = true;
    }

    void Reader::closeGroup()
    {
        // A font entry in braces ends with its group, its semicolon left out or not; the table
        // goes on.
        if (m_state.dest == Destination::FontTable && !m_fontName.trimmed().isEmpty())
            commitFont();
        const Destination inner = m_state.dest;
        m_state = m_stack.takeLast();
        if (inner == Destination::FontTable && m_state.dest == Destination::FontTable)
            m_state.tableFont = -1;
        // The outermost group has closed: nothing more belongs to the document.
        if (m_stack.isEmpty()) {
            m_ended = true;
            m_builder.finish();
        }
    }

    void Reader::symbol(unsigned char c)
    {
        switch (c) {
        case '\\':
        case '{':
        case '}':
            text(QChar(c));
            break;
        case '~':
            text(QChar(0x00A0));
            break;
        case '-':
            text(QChar(0x00AD));
            break;
        case '_':
            text(QChar(0x2011));
            break;
        case '\r':
        case '\n':
            endParagraph(); // a backslash before a line break is a \par
            break;
        default:
            break; // unknown symbols, and \* anywhere but a group's start, are ignored
        }
    }

    void Reader::fontTableByte(unsigned char c)
    {
        if (c == ';') {
            commitFont();
            m_state.tableFont = -1;
            return;
        }
        m_builder.chargeNameCharacter();
        m_fontName += fromCp1252(c);
    }

    void Reader::fontEntry(const Token& t)
    {
        if (!t.hasParam)
            return;
        m_state.tableFont = t.param;
        m_fontName.clear();
    }

    // The entry read so far, if it has a number, goes into the table.
    void Reader::commitFont()
    {
        if (m_state.tableFont >= 0)
            m_builder.defineFont(m_state.tableFont, m_fontName.trimmed());
        m_fontName.clear();
    }

    void Reader::colorTableByte(unsigned char c)
    {
        if (c != ';')
            return;
        m_builder.addColor(
            m_colorSet ? std::optional<QColor>(QColor(m_rgb[0], m_rgb[1], m_rgb[2])) : std::nullopt);
        m_rgb = {};
        m_colorSet = false;
    }

    void Reader::fontTable(const Token&, int)
    {
        m_state.dest = Destination::FontTable;
        m_state.tableFont = -1;
    }

    void Reader::colorTable(const Token&, int)
    {
        m_state.dest = Destination::ColorTable;
    }

    void Reader::skipGroup(const Token&, int)
    {
        m_state.dest = Destination::Skip;
    }

    void Reader::binary(const Token& t, int)
    {
        if (!t.hasParam || t.param < 0)
            fail(QStringLiteral("\\bin needs a byte count"));
        m_lex.skip(t.param); // binary data is never shown
    }

    void Reader::font(const Token& t, int)
    {
        m_state.style.font = t.param;
    }

    void Reader::colorPart(const Token& t, int part)
    {
        if (t.param < 0 || t.param > 255)
            fail(QStringLiteral("colour component \\%1%2 out of range")
                     .arg(QString::fromLatin1(t.word))
                     .arg(t.param));
        m_rgb[static_cast<std::size_t>(part)] = t.param;
        m_colorSet = true;
    }

    void Reader::characterSet(const Token&, int)
    {
        m_codePage.reset();
    }

    void Reader::codePage(const Token& t, int)
    {
        if (!t.hasParam || t.param == 1252)
            return;
        QStringDecoder decoder(QByteArray("windows-" + QByteArray::number(t.param)).constData());
        if (decoder.isValid())
            m_codePage.emplace(std::move(decoder));
    }

    void Reader::defaultFont(const Token& t, int)
    {
        m_builder.setDefaultFont(t.param);
    }

    void Reader::unicodeSkip(const Token& t, int)
    {
        if (!t.hasParam || t.param < 0 || t.param > 255)
            fail(QStringLiteral("\\uc%1 out of range").arg(t.param));
        m_state.unicodeSkip = t.param;
    }

    void Reader::unicode(const Token& t, int)
    {
        if (!t.hasParam)
            fail(QStringLiteral("\\u needs a character number"));
        // Characters above 32767 are written as negative numbers.
        if (t.param < -32768 || t.param > 65535)
            fail(QStringLiteral("\\u%1 out of range").arg(t.param));
        text(QChar(static_cast<char16_t>(t.param < 0 ? t.param + 65536 : t.param)));
        skipFallback();
    }

    // Skips the fallback that follows a \u: uc tokens, a \'hh or a control word counting as one;
    // a brace ends it early.
    void Reader::skipFallback()
    {
        for (int left = m_state.unicodeSkip; left > 0; --left) {
            const qsizetype at = m_lex.pos();
            const Token t = m_lex.next();
            if (t.kind == Token::Open || t.kind == Token::Close || t.kind == Token::End) {
                m_lex.rewind(at);
                return;
            }
            // Binary data counts as one, whatever bytes it holds.
            if (t.kind == Token::Word && t.word == "bin")
                binary(t, 0);
        }
    }

    void Reader::plain(const Token&, int)
    {
        m_state.style = {};
    }

    void Reader::fontSize(const Token& t, int)
    {
        if (!t.hasParam || t.param < 1 || t.param > 3276)
            fail(QStringLiteral("font size \\fs%1 out of range").arg(t.param));
        m_state.style.halfPoints = t.param;
    }

    void Reader::foreground(const Token& t, int)
    {
        m_state.style.color = t.param;
    }

    void Reader::background(const Token& t, int)
    {
        m_state.style.background = t.param;
    }

    void Reader::flag(const Token& t, int which)
    {
        const bool on = !t.hasParam || t.param != 0;
        (which == Bold            ? m_state.style.bold
                : which == Italic ? m_state.style.italic
                                  : m_state.style.underline)
            = on;
    }

    void Reader::noUnderline(const Token&, int)
    {
        m_state.style.underline = false;
    }

    void Reader::textByte(unsigned char c)
    {
        // A code page of two-byte characters takes the byte after a lead byte whatever it is.
        if (!m_codePage || (c < 0x80 && !m_leadPending)) {
            text(fromCp1252(c));
            return;
        }
        const char raw = static_cast<char>(c);
        const QString decoded = (*m_codePage)(QByteArrayView(&raw, 1));
        m_leadPending = decoded.isEmpty();
        // Some code pages give a byte they cannot decode as SUB, a control character, where the
        // others give U+FFFD.
        for (QChar d : decoded)
            text(d == QChar(0x1A) ? QChar(QChar::ReplacementCharacter) : d);
    }

    // A lead byte whose second byte never came stands for a character that cannot be shown.
    void Reader::cutLeadByte()
    {
        m_leadPending = false;
        m_codePage->resetState();
        text(QChar(0xFFFD));
    }

    void Reader::text(QChar c)
    {
        m_builder.addText(c, m_state.style, m_alignment);
    }

    void Reader::endParagraph()
    {
        m_builder.endParagraph(m_state.style, m_alignment);
    }

} // namespace

bool readRtf(QByteArrayView rtf, QTextDocument& doc, RtfError* error)
{
    doc.clear();
    std::optional<RtfError> failure;
    {
        rtf::DocumentBuilder builder(doc, rtf.size());
        failure = Reader(rtf, builder).run();
    }
    if (!failure)
        return true;
    doc.clear();
    if (error)
        *error = *failure;
    return false;
}

namespace {
    // Up to limit bytes of the stream. QIODevice::read(n) allocates n bytes before it reads, so a
    // stream of known size is asked for what it holds, and any other is read in pieces.
    QByteArray readUpTo(QIODevice& stream, qint64 limit)
    {
        if (!stream.isSequential())
            return stream.read(std::clamp<qint64>(stream.size() - stream.pos(), 0, limit));
        QByteArray content;
        while (content.size() < limit) {
            const QByteArray piece = stream.read(std::min<qint64>(64 << 10, limit - content.size()));
            if (piece.isEmpty())
                break;
            content += piece;
        }
        return content;
    }
}

bool loadRtf(QTextEdit& viewer, QIODevice& stream, RtfError* error)
{
    viewer.clear();
    const QByteArray content = readUpTo(stream, rtfMaxSize + 1);
    const bool ok = readRtf(content, *viewer.document(), error);
    // Show the document from its top, as a freshly opened one.
    viewer.moveCursor(QTextCursor::Start);
    return ok;
}

} // namespace toolkit
