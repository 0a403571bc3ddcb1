#include "toolkit/rtfreader.h"

#include <QHash>
#include <QIODevice>
#include <QList>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <array>
#include <limits>
#include <optional>

namespace toolkit {

namespace {

    // Characters 0x80 ... 0x9F of Windows-1252; the rest of the upper half is Latin-1.
    constexpr std::array<char16_t, 32> cp1252High {
        0x20AC,
        0xFFFD,
        0x201A,
        0x0192,
        0x201E,
        0x2026,
        0x2020,
        0x2021,
        0x02C6,
        0x2030,
        0x0160,
        0x2039,
        0x0152,
        0xFFFD,
        0x017D,
        0xFFFD,
        0xFFFD,
        0x2018,
        0x2019,
        0x201C,
        0x201D,
        0x2022,
        0x2013,
        0x2014,
        0x02DC,
        0x2122,
        0x0161,
        0x203A,
        0x0153,
        0xFFFD,
        0x017E,
        0x0178,
    };

    QChar fromCp1252(unsigned char byte)
    {
        if (byte >= 0x80 && byte <= 0x9F)
            return QChar(cp1252High[byte - 0x80]);
        return QChar(byte);
    }

    // The character a control word stands for, 0 for none.
    char16_t specialCharacter(const QByteArray& word)
    {
        static const std::pair<const char*, char16_t> words[] = { { "line", 0x2028 }, { "tab", u'\t' },
            { "emdash", 0x2014 }, { "endash", 0x2013 }, { "bullet", 0x2022 }, { "lquote", 0x2018 },
            { "rquote", 0x2019 }, { "ldblquote", 0x201C }, { "rdblquote", 0x201D } };
        for (const auto& [name, c] : words)
            if (word == name)
                return c;
        return 0;
    }

    enum class Destination { Text, FontTable, ColorTable, Skip };

    // The formatting state that each group carries and restores.
    struct State {
        Destination dest = Destination::Text;
        int font = -1;
        int halfPoints = 24;
        int color = -1;
        int background = -1;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        int unicodeSkip = 1;
        // Font table: the entry being read.
        int tableFont = -1;
    };

    // Paragraph properties persist across groups until \pard, as in the format.
    struct Paragraph {
        Qt::Alignment alignment = Qt::AlignLeft;
    };

    struct Failure {
        QString message;
    };

    class Reader {
    public:
        Reader(QByteArrayView in, QTextDocument& doc)
            : m_in(in)
            , m_cursor(&doc)
        {
        }

        std::optional<RtfError> run();

    private:
        [[noreturn]] void fail(const QString& message) { throw Failure { message }; }
        bool atEnd() const { return m_pos >= m_in.size(); }
        unsigned char peek() const { return static_cast<unsigned char>(m_in[m_pos]); }

        void openGroup();
        void closeGroup();
        void controlWord();
        void controlSymbol();
        void applyWord(const QByteArray& word, bool hasParam, int param);
        void text(QChar c);
        void byteText(unsigned char byte);
        void unicode(int param);
        void skipFallback();
        void endParagraph();
        void flush();
        QTextCharFormat charFormat() const;
        QColor tableColor(int index) const;
        bool parseHex(int& value);

        QByteArrayView m_in;
        qsizetype m_pos = 0;
        QTextCursor m_cursor;
        QList<State> m_stack;
        State m_state;
        Paragraph m_para;
        bool m_blockStarted = false;
        QString m_run;
        QTextCharFormat m_runFormat;
        // The format the state gives, worked out again only after the state has changed.
        QTextCharFormat m_format;
        bool m_formatDirty = true;
        QHash<int, QString> m_fonts;
        QString m_fontName;
        int m_defaultFont = 0;
        QList<std::optional<QColor>> m_colors;
        int m_red = 0, m_green = 0, m_blue = 0;
        bool m_colorSet = false;
        std::optional<QStringDecoder> m_codePage; // none: Windows-1252
        bool m_ended = false;
    };

    std::optional<RtfError> Reader::run()
    {
        try {
            if (!m_in.startsWith("{\\rtf"))
                fail(QStringLiteral("not an RTF document: it must start with {\\rtf"));
            while (!atEnd()) {
                const unsigned char c = peek();
                if (m_ended) {
                    if (c == '}')
                        fail(QStringLiteral("unbalanced braces: a } closes no group"));
                    // Only white space may follow the document's closing brace.
                    if (c != ' ' && c != '\r' && c != '\n' && c != '\t' && c != 0)
                        fail(QStringLiteral("text after the end of the document"));
                    ++m_pos;
                    continue;
                }
                switch (c) {
                case '{':
                    ++m_pos;
                    openGroup();
                    break;
                case '}':
                    ++m_pos;
                    closeGroup();
                    break;
                case '\\': {
                    if (m_pos + 1 >= m_in.size())
                        fail(QStringLiteral("escape cut short at the end of the document"));
                    const unsigned char next = static_cast<unsigned char>(m_in[m_pos + 1]);
                    if (next < 0x80 && QChar::isLetter(next))
                        controlWord();
                    else
                        controlSymbol();
                    break;
                }
                case '\r':
                case '\n':
                    ++m_pos;
                    break;
                default:
                    ++m_pos;
                    byteText(c);
                    break;
                }
            }
            if (!m_ended)
                fail(QStringLiteral("document truncated: %1 group(s) left open").arg(m_stack.size() + 1));
            flush();
            return std::nullopt;
        } catch (const Failure& f) {
            return RtfError { f.message, m_pos };
        }
    }

    void Reader::openGroup()
    {
        if (m_stack.size() + 1 >= rtfMaxDepth)
            fail(QStringLiteral("groups nested deeper than %1").arg(rtfMaxDepth));
        m_stack.push_back(m_state);
        // An ignorable destination: skip the whole group unless its first word is known.
        if (m_in.sliced(m_pos).startsWith("\\*")) {
            m_pos += 2;
            m_state.dest = Destination::Skip;
        }
    }

    void Reader::closeGroup()
    {
        if (m_state.dest == Destination::FontTable && m_state.tableFont >= 0
            && !m_fontName.trimmed().isEmpty()) {
            m_fonts.insert(m_state.tableFont, m_fontName.trimmed());
            m_fontName.clear();
        }
        if (m_stack.isEmpty())
            fail(QStringLiteral("unbalanced braces: a } closes no group"));
        const Destination inner = m_state.dest;
        m_state = m_stack.takeLast();
        m_formatDirty = true;
        // A font entry in braces ends with its group; the table goes on.
        if (inner == Destination::FontTable && m_state.dest == Destination::FontTable)
            m_state.tableFont = -1;
        // The outermost group has closed: nothing more belongs to the document.
        if (m_stack.isEmpty())
            m_ended = true;
    }

    void Reader::controlWord()
    {
        ++m_pos; // the backslash
        const qsizetype start = m_pos;
        while (!atEnd() && peek() < 0x80 && QChar::isLetter(peek())) {
            ++m_pos;
            if (m_pos - start > 32)
                fail(QStringLiteral("control word longer than 32 letters"));
        }
        const QByteArray word = m_in.sliced(start, m_pos - start).toByteArray();
        bool hasParam = false;
        bool negative = false;
        qint64 value = 0;
        if (!atEnd() && peek() == '-') {
            negative = true;
            ++m_pos;
        }
        const qsizetype digitsStart = m_pos;
        while (!atEnd() && peek() >= '0' && peek() <= '9') {
            if (m_pos - digitsStart >= 10)
                fail(QStringLiteral("parameter of \\%1 too long").arg(QString::fromLatin1(word)));
            value = value * 10 + (peek() - '0');
            ++m_pos;
        }
        hasParam = m_pos > digitsStart;
        if (negative && !hasParam)
            fail(QStringLiteral("\\%1 has a sign but no number").arg(QString::fromLatin1(word)));
        if (negative)
            value = -value;
        if (value > std::numeric_limits<qint32>::max() || value < std::numeric_limits<qint32>::min())
            fail(QStringLiteral("parameter of \\%1 out of range").arg(QString::fromLatin1(word)));
        if (!atEnd() && peek() == ' ')
            ++m_pos; // the delimiter belongs to the word
        applyWord(word, hasParam, static_cast<int>(value));
    }

    void Reader::controlSymbol()
    {
        ++m_pos; // the backslash
        const unsigned char c = peek();
        ++m_pos;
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
        case '\'': {
            int value = 0;
            if (!parseHex(value))
                fail(QStringLiteral("\\' needs two hexadecimal digits"));
            byteText(static_cast<unsigned char>(value));
            break;
        }
        case '*':
            break; // outside a group's start it marks nothing
        case '\r':
        case '\n':
            endParagraph();
            break; // a backslash before a line break is a \par
        default:
            break; // unknown symbols are ignored
        }
    }

    bool Reader::parseHex(int& value)
    {
        value = 0;
        for (int i = 0; i < 2; ++i) {
            if (atEnd())
                return false;
            const char c = static_cast<char>(peek());
            int v = -1;
            if (c >= '0' && c <= '9')
                v = c - '0';
            else if (c >= 'a' && c <= 'f')
                v = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                v = c - 'A' + 10;
            if (v < 0)
                return false;
            value = value * 16 + v;
            ++m_pos;
        }
        return true;
    }

    void Reader::applyWord(const QByteArray& w, bool hasParam, int param)
    {
        m_formatDirty = true;
        State& s = m_state;
        const bool on = !hasParam || param != 0;

        // Destinations first: they decide where the rest of the group goes.
        if (w == "fonttbl") {
            s.dest = Destination::FontTable;
            s.tableFont = -1;
            return;
        }
        if (w == "colortbl") {
            s.dest = Destination::ColorTable;
            return;
        }
        static const QList<QByteArray> skipped { "stylesheet", "info", "pict", "object", "header", "headerl",
            "headerr", "headerf", "footer", "footerl", "footerr", "footerf", "footnote", "fldinst",
            "listtable", "listoverridetable", "revtbl", "rsidtbl", "filetbl", "xmlnstbl", "themedata",
            "colorschememapping", "latentstyles", "datastore", "generator", "mmathPr", "pgdsctbl",
            "bkmkstart", "bkmkend", "annotation", "atnid", "atnauthor", "comment", "nonshppict", "shp",
            "shpinst" };
        if (skipped.contains(w)) {
            s.dest = Destination::Skip;
            return;
        }
        if (w == "bin") {
            if (!hasParam || param < 0)
                fail(QStringLiteral("\\bin needs a byte count"));
            if (param > m_in.size() - m_pos)
                fail(QStringLiteral("\\bin data cut short"));
            m_pos += param; // binary data is never shown
            return;
        }
        if (s.dest == Destination::Skip)
            return;

        if (s.dest == Destination::FontTable) {
            if (w == "f" && hasParam) {
                s.tableFont = param;
                m_fontName.clear();
            }
            return;
        }
        if (s.dest == Destination::ColorTable) {
            if (w == "red" || w == "green" || w == "blue") {
                if (param < 0 || param > 255)
                    fail(QStringLiteral("colour component \\%1%2 out of range")
                             .arg(QString::fromLatin1(w))
                             .arg(param));
                (w == "red" ? m_red : w == "green" ? m_green : m_blue) = param;
                m_colorSet = true;
            }
            return;
        }

        // Document and character set.
        if (w == "ansi" || w == "mac" || w == "pc" || w == "pca") {
            m_codePage.reset();
        } else if (w == "ansicpg") {
            if (hasParam && param != 1252) {
                QStringDecoder decoder(QByteArray("windows-" + QByteArray::number(param)).constData());
                if (decoder.isValid())
                    m_codePage.emplace(std::move(decoder));
            }
        } else if (w == "deff") {
            m_defaultFont = param;
        } else if (w == "uc") {
            if (!hasParam || param < 0 || param > 255)
                fail(QStringLiteral("\\uc%1 out of range").arg(param));
            s.unicodeSkip = param;
        } else if (w == "u") {
            if (!hasParam)
                fail(QStringLiteral("\\u needs a character number"));
            unicode(param);
        }
        // Paragraphs.
        else if (w == "par") {
            endParagraph();
        } else if (w == "pard") {
            m_para = Paragraph {};
        } else if (w == "ql") {
            m_para.alignment = Qt::AlignLeft;
        } else if (w == "qc") {
            m_para.alignment = Qt::AlignHCenter;
        } else if (w == "qr") {
            m_para.alignment = Qt::AlignRight;
        } else if (w == "qj") {
            m_para.alignment = Qt::AlignJustify;
        } else if (const char16_t c = specialCharacter(w)) {
            text(QChar(c));
        }
        // Characters.
        else if (w == "plain") {
            const int skip = s.unicodeSkip;
            const Destination dest = s.dest;
            s = State {};
            s.unicodeSkip = skip;
            s.dest = dest;
        } else if (w == "f") {
            s.font = param;
        } else if (w == "fs") {
            if (!hasParam || param < 1 || param > 3276)
                fail(QStringLiteral("font size \\fs%1 out of range").arg(param));
            s.halfPoints = param;
        } else if (w == "cf") {
            s.color = param;
        } else if (w == "cb" || w == "highlight") {
            s.background = param;
        } else if (w == "b") {
            s.bold = on;
        } else if (w == "i") {
            s.italic = on;
        } else if (w == "ul") {
            s.underline = on;
        } else if (w == "ulnone") {
            s.underline = false;
        }
        // Anything else is a word this reader does not need.
    }

    void Reader::unicode(int param)
    {
        // Characters above 32767 are written as negative numbers.
        if (param < -32768 || param > 65535)
            fail(QStringLiteral("\\u%1 out of range").arg(param));
        const char16_t unit = static_cast<char16_t>(param < 0 ? param + 65536 : param);
        text(QChar(unit));
        skipFallback();
    }

    // Skips the fallback that follows a \u: uc characters, a \'hh counting as one; a brace ends it.
    void Reader::skipFallback()
    {
        for (int left = m_state.unicodeSkip; left > 0 && !atEnd();) {
            const unsigned char c = peek();
            if (c == '{' || c == '}')
                return;
            if (c == '\r' || c == '\n') {
                ++m_pos;
                continue;
            }
            if (c == '\\') {
                if (m_pos + 1 >= m_in.size())
                    fail(QStringLiteral("escape cut short at the end of the document"));
                const unsigned char next = static_cast<unsigned char>(m_in[m_pos + 1]);
                if (next == '\'') {
                    m_pos += 2;
                    int value = 0;
                    if (!parseHex(value))
                        fail(QStringLiteral("\\' needs two hexadecimal digits"));
                } else if (next < 0x80 && QChar::isLetter(next)) {
                    // A whole control word counts as one character.
                    ++m_pos;
                    while (!atEnd() && peek() < 0x80 && QChar::isLetter(peek()))
                        ++m_pos;
                    if (!atEnd() && peek() == '-')
                        ++m_pos;
                    while (!atEnd() && peek() >= '0' && peek() <= '9')
                        ++m_pos;
                    if (!atEnd() && peek() == ' ')
                        ++m_pos;
                } else {
                    m_pos += 2;
                }
            } else {
                ++m_pos;
            }
            --left;
        }
    }

    void Reader::byteText(unsigned char byte)
    {
        if (m_state.dest == Destination::FontTable) {
            if (byte == ';') {
                if (m_state.tableFont >= 0)
                    m_fonts.insert(m_state.tableFont, m_fontName.trimmed());
                m_fontName.clear();
                m_state.tableFont = -1;
            } else {
                m_fontName += fromCp1252(byte);
            }
            return;
        }
        if (m_state.dest == Destination::ColorTable) {
            if (byte == ';') {
                m_colors.push_back(
                    m_colorSet ? std::optional<QColor>(QColor(m_red, m_green, m_blue)) : std::nullopt);
                m_red = m_green = m_blue = 0;
                m_colorSet = false;
            }
            return;
        }
        if (byte < 0x80 || !m_codePage) {
            text(fromCp1252(byte));
            return;
        }
        const char raw = static_cast<char>(byte);
        const QString decoded = (*m_codePage)(QByteArrayView(&raw, 1));
        text(decoded.isEmpty() ? QChar(0xFFFD) : decoded.front());
    }

    QColor Reader::tableColor(int index) const
    {
        if (index < 0 || index >= m_colors.size() || !m_colors[index])
            return {};
        return *m_colors[index];
    }

    QTextCharFormat Reader::charFormat() const
    {
        QTextCharFormat f;
        const int font = m_state.font >= 0 ? m_state.font : m_defaultFont;
        if (m_fonts.contains(font))
            f.setFontFamilies({ m_fonts.value(font) });
        f.setFontPointSize(m_state.halfPoints / 2.0);
        f.setFontWeight(m_state.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(m_state.italic);
        f.setFontUnderline(m_state.underline);
        const QColor fg = tableColor(m_state.color);
        f.setForeground(fg.isValid() ? fg : QColor(Qt::black));
        const QColor bg = tableColor(m_state.background);
        if (bg.isValid())
            f.setBackground(bg);
        return f;
    }

    void Reader::text(QChar c)
    {
        if (m_state.dest != Destination::Text)
            return;
        if (m_formatDirty) {
            m_format = charFormat();
            m_formatDirty = false;
        }
        const QTextCharFormat& f = m_format;
        if (!m_blockStarted) {
            QTextBlockFormat block;
            block.setAlignment(m_para.alignment);
            m_cursor.setBlockFormat(block);
            m_cursor.setBlockCharFormat(f);
            m_blockStarted = true;
        }
        if (f != m_runFormat) {
            flush();
            m_runFormat = f;
        }
        m_run += c;
    }

    void Reader::flush()
    {
        if (!m_run.isEmpty())
            m_cursor.insertText(m_run, m_runFormat);
        m_run.clear();
    }

    void Reader::endParagraph()
    {
        if (m_state.dest != Destination::Text)
            return;
        flush();
        // The paragraph being ended takes the properties in force at its \par.
        QTextBlockFormat block;
        block.setAlignment(m_para.alignment);
        m_cursor.setBlockFormat(block);
        if (!m_blockStarted)
            m_cursor.setBlockCharFormat(charFormat());
        m_cursor.insertBlock(block, charFormat());
        m_blockStarted = false;
    }

} // namespace

bool readRtf(QByteArrayView rtf, QTextDocument& doc, RtfError* error)
{
    doc.clear();
    Reader reader(rtf, doc);
    const std::optional<RtfError> failure = reader.run();
    if (!failure)
        return true;
    doc.clear();
    if (error)
        *error = *failure;
    return false;
}

bool loadRtf(QTextEdit& viewer, QIODevice& stream, RtfError* error)
{
    viewer.clear();
    const QByteArray content = stream.readAll();
    const bool ok = readRtf(content, *viewer.document(), error);
    // Show the document from its top, as a freshly opened one.
    viewer.moveCursor(QTextCursor::Start);
    return ok;
}

} // namespace toolkit
