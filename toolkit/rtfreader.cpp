/*
 * Turns RTF source into the contents of a QTextDocument. readRtf clears the document and opens a
 * bulk edit; Reader::run then pulls tokens, and handle() acts on them by the current destination:
 * text, a font or colour table, or a skipped group. An opening brace saves the formatting state
 * and a closing one restores it. Characters gather in a run, inserted when the format changes or
 * the paragraph ends, and what is built is charged against a memory budget. Malformed source
 * throws a Failure, which run() turns into an RtfError, and readRtf then empties the document.
 */
#include "toolkit/rtfreader.h"

#include <QHash>
#include <QIODevice>
#include <QList>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <span>
#include <string_view>

namespace toolkit {

namespace {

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
        // Byte 0x80 takes entry 0, which is 0x20AC, and 0x9F takes entry 31. Other bytes become
        // the code point of the same number, so 0xE9 gives U+00E9.
        if (byte >= 0x80 && byte <= 0x9F)
            return QChar(cp1252High[byte - 0x80]);
        return QChar(byte);
    }

    // ASCII only, whatever the locale: a byte above 0x7F straight after a control word ends the
    // word and is read as text.
    bool isLetter(unsigned char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }

    // What Qt spends on the pieces of a document, at most, as the bench measures it: the reader
    // counts these against the document's memory budget.
    constexpr qint64 paragraphCost = 320;
    // Charged at each flush of a run. Ten characters in one run cost 10 * 4 + 64 = 104; split into
    // ten runs they cost 10 * (4 + 64) = 680.
    constexpr qint64 runCost = 64;
    constexpr qint64 formatCost = 1280; // a distinct character format
    constexpr qint64 tableEntryCost = 64; // a font or colour of the tables
    constexpr qint64 characterCost = 4; // the text buffer grows by doubling

    struct Failure {
        QString message;
    };

    [[noreturn]] void fail(const QString& message)
    {
        throw Failure { message };
    }

    // One piece of the source: a group's brace, a control word or symbol, or one byte of text,
    // written as itself or as \'hh.
    struct Token {
        enum Kind { End, Open, Close, Word, Symbol, Byte };
        // The default kind, so a token that nothing has filled in means the input is used up.
        Kind kind = End;
        // A view into the source, not a copy, so the source must outlive the token.
        QByteArrayView word; // a control word's letters
        bool hasParam = false;
        int param = 0;
        unsigned char value = 0; // a symbol's character or a text byte

        static Token make(Kind kind, unsigned char value = 0)
        {
            Token t;
            t.kind = kind;
            t.value = value;
            return t;
        }
    };

    // Cuts the source into tokens. Line breaks in the source mean nothing and never come out.
    class Tokenizer {
    public:
        explicit Tokenizer(QByteArrayView in)
            : m_in(in)
        {
        }

        Token next();
        qsizetype pos() const { return m_pos; }
        // Back to where an earlier token started, to read it again.
        void rewind(qsizetype pos) { m_pos = pos; }
        // Passes over binary data of the given length.
        void skip(qint64 bytes);

    private:
        bool atEnd() const { return m_pos >= m_in.size(); }
        unsigned char peek() const { return static_cast<unsigned char>(m_in[m_pos]); }
        Token escape();
        Token controlWord();
        unsigned char hexByte();

        QByteArrayView m_in;
        qsizetype m_pos = 0;
    };

    Token Tokenizer::next()
    {
        while (!atEnd()) {
            const unsigned char c = peek();
            ++m_pos;
            switch (c) {
            case '\r':
            case '\n':
                break;
            case '{':
                return Token::make(Token::Open);
            case '}':
                return Token::make(Token::Close);
            case '\\':
                return escape();
            default:
                return Token::make(Token::Byte, c);
            }
        }
        // The position stays where it is, so a further call gives End again. skipFallback counts
        // on this when it meets the end and leaves it for run() to see.
        return {};
    }

    // The backslash is already consumed. The first character decides: a letter starts a control
    // word, a quote a hexadecimal byte, and the rest are symbols of one character.
    Token Tokenizer::escape()
    {
        if (atEnd())
            fail(QStringLiteral("escape cut short at the end of the document"));
        if (isLetter(peek()))
            return controlWord();
        const unsigned char c = peek();
        ++m_pos;
        if (c == '\'')
            return Token::make(Token::Byte, hexByte());
        return Token::make(Token::Symbol, c);
    }

    // Takes letters, an optional minus, digits and one space, in that order. From "\fs24 x" comes
    // the word fs with parameter 24, and the next token is x; a second space would be text.
    Token Tokenizer::controlWord()
    {
        const qsizetype start = m_pos;
        while (!atEnd() && isLetter(peek())) {
            ++m_pos;
            if (m_pos - start > 32)
                fail(QStringLiteral("control word longer than 32 letters"));
        }
        Token t = Token::make(Token::Word);
        t.word = m_in.sliced(start, m_pos - start);
        const auto name = [&] { return QString::fromLatin1(t.word); };
        const bool negative = !atEnd() && peek() == '-';
        if (negative)
            ++m_pos;
        const qsizetype digitsStart = m_pos;
        qint64 value = 0;
        while (!atEnd() && peek() >= '0' && peek() <= '9') {
            // Tested before the digit is taken, so it is the eleventh digit that fails. Leading
            // zeros count too.
            if (m_pos - digitsStart >= 10)
                fail(QStringLiteral("parameter of \\%1 too long").arg(name()));
            value = value * 10 + (peek() - '0');
            ++m_pos;
        }
        t.hasParam = m_pos > digitsStart;
        // The minus is consumed by now, so \b-x ends here instead of giving the word b and a dash
        // as text.
        if (negative && !t.hasParam)
            fail(QStringLiteral("\\%1 has a sign but no number").arg(name()));
        if (negative)
            value = -value;
        // The sign has been applied, because the negative side of a 32-bit int reaches one further
        // than the positive side. Past this check the cast below loses nothing.
        if (value > std::numeric_limits<qint32>::max() || value < std::numeric_limits<qint32>::min())
            fail(QStringLiteral("parameter of \\%1 out of range").arg(name()));
        t.param = static_cast<int>(value);
        if (!atEnd() && peek() == ' ')
            ++m_pos; // the delimiter belongs to the word
        return t;
    }

    // The first digit is the high half: \'e9 gives 14 * 16 + 9 = 233.
    unsigned char Tokenizer::hexByte()
    {
        int value = 0;
        for (int i = 0; i < 2; ++i) {
            // The end of the input reads as '\0', which is no digit, so it fails in the same way
            // as a wrong character.
            const char c = atEnd() ? '\0' : static_cast<char>(peek());
            int v = -1;
            if (c >= '0' && c <= '9')
                v = c - '0';
            else if (c >= 'a' && c <= 'f')
                v = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                v = c - 'A' + 10;
            if (v < 0)
                fail(QStringLiteral("\\' needs two hexadecimal digits"));
            value = value * 16 + v;
            ++m_pos;
        }
        return static_cast<unsigned char>(value);
    }

    void Tokenizer::skip(qint64 bytes)
    {
        // controlWord has already taken the space after the count, so the data starts at m_pos.
        // The count must not be negative; binary() sees to that.
        if (bytes > m_in.size() - m_pos)
            fail(QStringLiteral("\\bin data cut short"));
        m_pos += static_cast<qsizetype>(bytes);
    }

    // Held in State, so closing the group that changed the destination brings back the outer one.
    enum class Destination { Text, FontTable, ColorTable, Skip };

    // The formatting state that each group carries and restores.
    struct State {
        Destination dest = Destination::Text;
        // No font chosen: the default font applies. Fonts and colours are kept as table numbers
        // and looked up when a format is made, so their entries may come later than the word that
        // picks them.
        int font = -1;
        // 24 half-points are 12 points, the size before any \fs and again after \plain.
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

    // What a run's character format is made from: one format is made for each, once.
    struct FormatKey {
        // Table numbers, not the fonts and colours behind them, so the same key can mean another
        // format once a table changes. tablesChanged empties the cache for that reason.
        int font, halfPoints, color, background;
        bool bold, italic, underline;
        bool operator==(const FormatKey&) const = default;
    };

    // A field added to FormatKey joins the defaulted comparison by itself but must be added here
    // by hand, or keys that differ in it alone share one hash.
    size_t qHash(const FormatKey& k, size_t seed = 0)
    {
        return qHashMulti(seed, k.font, k.halfPoints, k.color, k.background, k.bold, k.italic, k.underline);
    }

    class Reader;

    // Where a control word acts: its destinations, as bits.
    enum Scope : unsigned {
        InText = 1,
        InFontTable = 2,
        InColorTable = 4,
        // Of the words in the table, \bin alone has this bit. Its raw bytes may contain braces,
        // which would upset the count of groups if they were read as tokens.
        InSkipped = 8,
        InTables = InText | InFontTable | InColorTable,
    };

    struct WordAction {
        std::string_view name;
        unsigned scopes;
        // The extra argument lets one action serve several words: \red, \green and \blue all call
        // colorPart, with 0, 1 and 2 as the index into m_rgb.
        void (Reader::*act)(const Token&, int arg);
        int arg = 0;
    };

    // Good for one document, as nothing resets its state after run(). It keeps a view of the
    // source and a reference to the document, so both must outlive it.
    class Reader {
    public:
        Reader(QByteArrayView in, QTextDocument& doc)
            : m_input(in)
            , m_lex(in)
            , m_doc(doc)
        {
        }

        std::optional<RtfError> run();

    private:
        static std::span<const WordAction> words();
        static const WordAction* findWord(QByteArrayView word);
        void handle(const Token& t);
        void afterEnd(const Token& t);
        void openGroup();
        void closeGroup();
        void symbol(unsigned char c);
        void byte(unsigned char c);
        void text(QChar c);
        void cutLeadByte();
        void skipFallback();
        void endParagraph();
        QTextBlockFormat blockFormat() const;
        void shapeBlock();
        void setBlockCharFormat(const QTextCharFormat& f);
        void flush();
        void charge(qint64 bytes);
        const QTextCharFormat& format();
        QTextCharFormat makeFormat() const;
        QColor tableColor(int index) const;
        void tablesChanged();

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
        Tokenizer m_lex;
        QTextDocument& m_doc;
        // Built from m_doc and so declared after it, since members are initialised in the order of
        // their declaration.
        QTextCursor m_cursor { &m_doc };
        // The bytes charged so far. It never goes down, not even when the format cache is emptied.
        qint64 m_built = 0;
        // One saved state for each open group, so its size is the nesting depth and empty means
        // that the document's outer group has closed.
        QList<State> m_stack;
        State m_state;
        // True for the one token that follows an opening brace, the place where \* marks a group
        // to skip.
        bool m_atGroupStart = false;
        bool m_ended = false;
        // Paragraph properties persist across groups until \pard, as in the format.
        Qt::Alignment m_alignment = Qt::AlignLeft;
        // False until the paragraph's first character arrives, which is when the block gets its
        // formats.
        bool m_blockStarted = false;
        // What the paragraph being read has been given; none yet for the first.
        std::optional<Qt::Alignment> m_blockAlignment;
        QTextCharFormat m_blockCharFormat;
        QString m_run;
        // The format of all the characters in m_run, so the run must be flushed before this
        // changes.
        QTextCharFormat m_runFormat;
        QHash<FormatKey, QTextCharFormat> m_formats;
        // Points into m_formats and is void once that grows or is cleared. format() therefore
        // takes it afresh after an insert, and tablesChanged marks it dirty.
        const QTextCharFormat* m_format = nullptr;
        bool m_formatDirty = true;
        QHash<int, QString> m_fonts;
        QString m_fontName;
        int m_defaultFont = 0;
        // The position is the colour's number. An entry without components stays empty and stands
        // for no colour of its own.
        QList<std::optional<QColor>> m_colors;
        std::array<int, 3> m_rgb {};
        // Tells an entry with no components from black written out as \red0\green0\blue0.
        bool m_colorSet = false;
        std::optional<QStringDecoder> m_codePage; // none: Windows-1252
        bool m_leadPending = false; // the code page holds the first byte of a character
    };

    enum Flag { Bold, Italic, Underline };

    // Sorted by name, for a binary search.
    std::span<const WordAction> Reader::words()
    {
        using R = Reader;
        // A new word must go in its place by byte value, a shorter word before one that extends
        // it, as par before pard; findWord may miss it otherwise. The groups listed with skipGroup
        // are dropped even when no \* marks them.
        static const WordAction table[] {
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
            { "f", InText | InFontTable, &R::font },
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
        };
        return table;
    }

    // Words not in the table are words this reader does not need.
    const WordAction* Reader::findWord(QByteArrayView word)
    {
        const auto table = words();
        const std::string_view name(word.data(), static_cast<std::size_t>(word.size()));
        // This finds the first name not less than the word, so \pa lands on par. The comparison of
        // names below turns such near hits away.
        const auto it = std::lower_bound(table.begin(), table.end(), name,
            [](const WordAction& a, std::string_view n) { return a.name < n; });
        return it != table.end() && it->name == name ? &*it : nullptr;
    }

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

    std::optional<RtfError> Reader::run()
    {
        try {
            if (m_input.size() > rtfMaxSize)
                fail(QStringLiteral("document larger than %1 MiB").arg(rtfMaxSize >> 20));
            // This also makes the first token an opening brace, so a state is on the stack before
            // any closing brace can ask for one. The word \rtf itself is not in the table and has
            // no effect.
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
            // The position is where the tokenizer stood when reading stopped, which is often just
            // past the token at fault.
            return RtfError { f.message, m_lex.pos() };
        }
    }

    void Reader::handle(const Token& t)
    {
        // Read and cleared in one step, so the flag lasts for one token; openGroup below may set
        // it again.
        const bool groupStart = std::exchange(m_atGroupStart, false);
        // Done before the token acts, so that the replacement character gets the format in force
        // at the lead byte, and before a word can swap the code page that holds that byte.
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
            // A known word outside its scope is passed over like an unknown one: \b does nothing
            // in the font table, nor \red in text.
            if (const WordAction* w = findWord(t.word); w && (w->scopes & scopeOf(m_state.dest)))
                (this->*(w->act))(t, w->arg);
            break;
        case Token::Symbol:
            // An ignorable destination: the whole group is skipped.
            if (t.value == '*' && groupStart)
                m_state.dest = Destination::Skip;
            else
                symbol(t.value);
            break;
        case Token::Byte:
            byte(t.value);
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
        // Line breaks after the last brace pass because the tokenizer never hands them out.
        // Spaces, tabs and zero bytes are let through here.
        if (t.kind != Token::Byte || (t.value != ' ' && t.value != '\t' && t.value != 0))
            fail(QStringLiteral("text after the end of the document"));
    }

    void Reader::openGroup()
    {
        if (m_stack.size() + 1 >= rtfMaxDepth)
            fail(QStringLiteral("groups nested deeper than %1").arg(rtfMaxDepth));
        // m_state is copied, not reset, so the inner group starts with the outer one's formatting.
        m_stack.push_back(m_state);
        m_atGroupStart = true;
    }

    void Reader::closeGroup()
    {
        // Stores an entry that ends without a semicolon, as in {\f0 Arial}. With the semicolon,
        // byte() has stored it already and set tableFont to -1, so it is not stored twice.
        if (m_state.dest == Destination::FontTable && m_state.tableFont >= 0
            && !m_fontName.trimmed().isEmpty()) {
            m_fonts.insert(m_state.tableFont, m_fontName.trimmed());
            m_fontName.clear();
            tablesChanged();
        }
        const Destination inner = m_state.dest;
        // This must follow the block above, which needs the inner group's tableFont. The stack has
        // an entry here, because run() sends no more tokens to handle() once the outermost group
        // has closed.
        m_state = m_stack.takeLast();
        m_formatDirty = true;
        // A font entry in braces ends with its group; the table goes on.
        if (inner == Destination::FontTable && m_state.dest == Destination::FontTable)
            m_state.tableFont = -1;
        // The outermost group has closed: nothing more belongs to the document.
        if (m_stack.isEmpty()) {
            m_ended = true;
            // Text after the last \par is still waiting in the run, and no later token would write
            // it out.
            flush();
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
        // When the source has \r\n here, the \r comes as the symbol and the tokenizer drops the
        // \n, so one paragraph ends and not two.
        case '\r':
        case '\n':
            endParagraph(); // a backslash before a line break is a \par
            break;
        default:
            break; // unknown symbols, and \* anywhere but a group's start, are ignored
        }
    }

    // A new font or colour may change what a state's format is.
    void Reader::tablesChanged()
    {
        charge(tableEntryCost);
        // This leaves m_format pointing at nothing, so the dirty flag has to be set along with it.
        m_formats.clear();
        m_formatDirty = true;
    }

    void Reader::fontTable(const Token&, int)
    {
        m_state.dest = Destination::FontTable;
        // No entry is open yet: a name that comes before the first \f has no number and is not
        // stored.
        m_state.tableFont = -1;
    }

    void Reader::colorTable(const Token&, int)
    {
        m_state.dest = Destination::ColorTable;
    }

    void Reader::skipGroup(const Token&, int)
    {
        // The group's tokens are still read, so that its inner braces are counted and its own
        // closing brace is found. That brace restores the outer destination.
        m_state.dest = Destination::Skip;
    }

    void Reader::binary(const Token& t, int)
    {
        // Without a count there is no telling where the data ends and the markup goes on.
        if (!t.hasParam || t.param < 0)
            fail(QStringLiteral("\\bin needs a byte count"));
        m_lex.skip(t.param); // binary data is never shown
    }

    void Reader::font(const Token& t, int)
    {
        // In the font table \f opens an entry, and clearing the name drops whatever an unfinished
        // entry had gathered. In text it picks a font, which need not be in the table.
        if (m_state.dest == Destination::FontTable) {
            if (t.hasParam) {
                m_state.tableFont = t.param;
                m_fontName.clear();
            }
            return;
        }
        m_state.font = t.param;
        m_formatDirty = true;
    }

    void Reader::colorPart(const Token& t, int part)
    {
        if (t.param < 0 || t.param > 255)
            fail(QStringLiteral("colour component \\%1%2 out of range")
                     .arg(QString::fromLatin1(t.word))
                     .arg(t.param));
        m_rgb[static_cast<std::size_t>(part)] = t.param;
        // Set for a zero as well, so \red0 alone makes a black entry and not an empty one.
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
        // Parameter 1251 asks Qt for "windows-1251". If Qt has no such converter, the decoding
        // stays as it was.
        QStringDecoder decoder(QByteArray("windows-" + QByteArray::number(t.param)).constData());
        if (decoder.isValid())
            m_codePage.emplace(std::move(decoder));
    }

    void Reader::defaultFont(const Token& t, int)
    {
        // This reaches saved states too: those without a font of their own look the number up when
        // their format is made.
        m_defaultFont = t.param;
        m_formatDirty = true;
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
                // The brace goes back so that handle() opens or closes its group; swallowing it
                // would leave the stack out of step with the source.
                m_lex.rewind(at);
                return;
            }
        }
    }

    void Reader::plain(const Token&, int)
    {
        State fresh;
        // The fallback count and the destination are not character formatting, so \plain leaves
        // them alone and sets the rest to the defaults.
        fresh.unicodeSkip = m_state.unicodeSkip;
        fresh.dest = m_state.dest;
        m_state = fresh;
        m_formatDirty = true;
    }

    void Reader::fontSize(const Token& t, int)
    {
        // Counted in half-points, so the largest size is 1638 points. A missing number fails as
        // well.
        if (!t.hasParam || t.param < 1 || t.param > 3276)
            fail(QStringLiteral("font size \\fs%1 out of range").arg(t.param));
        m_state.halfPoints = t.param;
        m_formatDirty = true;
    }

    void Reader::foreground(const Token& t, int)
    {
        // Not checked against the table: tableColor answers a number outside it with no colour,
        // and the text is then black.
        m_state.color = t.param;
        m_formatDirty = true;
    }

    void Reader::background(const Token& t, int)
    {
        m_state.background = t.param;
        m_formatDirty = true;
    }

    void Reader::flag(const Token& t, int which)
    {
        // \b and \b1 switch on, \b0 switches off.
        const bool on = !t.hasParam || t.param != 0;
        (which == Bold ? m_state.bold : which == Italic ? m_state.italic : m_state.underline) = on;
        m_formatDirty = true;
    }

    void Reader::noUnderline(const Token&, int)
    {
        m_state.underline = false;
        m_formatDirty = true;
    }

    void Reader::byte(unsigned char c)
    {
        switch (m_state.dest) {
        case Destination::FontTable:
            if (c == ';') {
                if (m_state.tableFont >= 0) {
                    m_fonts.insert(m_state.tableFont, m_fontName.trimmed());
                    tablesChanged();
                }
                m_fontName.clear();
                m_state.tableFont = -1;
            } else {
                // Font names are held in memory like text, so they count against the budget too.
                charge(characterCost);
                m_fontName += fromCp1252(c);
            }
            return;
        case Destination::ColorTable:
            if (c == ';') {
                // "\red255\green0\blue0;" adds red, and a lone ";" adds an empty entry. The empty
                // one must be kept, or the colours after it would move down a number.
                m_colors.push_back(
                    m_colorSet ? std::optional<QColor>(QColor(m_rgb[0], m_rgb[1], m_rgb[2])) : std::nullopt);
                m_rgb = {};
                m_colorSet = false;
                tablesChanged();
            }
            return;
        case Destination::Skip:
            return;
        case Destination::Text:
            break;
        }
        // A code page of two-byte characters takes the byte after a lead byte whatever it is.
        if (!m_codePage || (c < 0x80 && !m_leadPending)) {
            text(fromCp1252(c));
            return;
        }
        const char raw = static_cast<char>(c);
        // The decoder gets one byte at a time and remembers what it has. An empty result means it
        // holds a lead byte, so the next byte must go to it even when that is below 0x80.
        const QString decoded = (*m_codePage)(QByteArrayView(&raw, 1));
        m_leadPending = decoded.isEmpty();
        for (QChar d : decoded)
            text(d);
    }

    // A lead byte whose second byte never came stands for a character that cannot be shown.
    void Reader::cutLeadByte()
    {
        m_leadPending = false;
        // Makes the decoder forget the lead byte, which it would otherwise join to the next byte
        // it is given.
        m_codePage->resetState();
        text(QChar(0xFFFD));
    }

    QColor Reader::tableColor(int index) const
    {
        // A negative number, one past the table and an empty entry all give an invalid QColor,
        // which makeFormat tests for.
        if (index < 0 || index >= m_colors.size() || !m_colors[index])
            return {};
        return *m_colors[index];
    }

    QTextCharFormat Reader::makeFormat() const
    {
        QTextCharFormat f;
        const int font = m_state.font >= 0 ? m_state.font : m_defaultFont;
        if (const auto family = m_fonts.constFind(font); family != m_fonts.cend()) {
            f.setFontFamilies({ *family });
            // Qt hashes a list of families by its type alone, so formats that differ only in
            // their family would share one hash and each new one would be compared with all the
            // others. The font's number gives each its own hash.
            f.setProperty(QTextFormat::UserProperty, font);
        }
        // Divided as a floating-point number to keep half sizes: \fs25 is 12.5 points.
        f.setFontPointSize(m_state.halfPoints / 2.0);
        f.setFontWeight(m_state.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(m_state.italic);
        f.setFontUnderline(m_state.underline);
        const QColor fg = tableColor(m_state.color);
        // Black is set outright, so text without a colour does not follow the viewer's palette.
        f.setForeground(fg.isValid() ? fg : QColor(Qt::black));
        const QColor bg = tableColor(m_state.background);
        if (bg.isValid())
            f.setBackground(bg);
        return f;
    }

    // The format of the state now, made once for each distinct state.
    const QTextCharFormat& Reader::format()
    {
        if (m_formatDirty || !m_format) {
            const State& s = m_state;
            // The default font is filled in here, so text that names it and text that names none
            // share one format.
            const FormatKey key { s.font >= 0 ? s.font : m_defaultFont, s.halfPoints, s.color, s.background,
                s.bold, s.italic, s.underline };
            auto it = m_formats.find(key);
            if (it == m_formats.end()) {
                // Charged before the format is made, so a source that keeps asking for new formats
                // is stopped at the budget.
                charge(formatCost);
                it = m_formats.insert(key, makeFormat());
            }
            m_format = &*it;
            m_formatDirty = false;
        }
        return *m_format;
    }

    void Reader::text(QChar c)
    {
        if (m_state.dest != Destination::Text)
            return;
        const QTextCharFormat& f = format();
        if (!m_blockStarted) {
            // Waiting for the first character lets alignment and format words placed between a
            // \par and its following text still shape the new paragraph.
            shapeBlock();
            setBlockCharFormat(f);
            m_blockStarted = true;
        }
        // Formats are compared, not states, so a change that is undone before the next character
        // does not split the run: a{\b}c stays one run. The old run must go out first, while
        // m_runFormat is still its own.
        if (f != m_runFormat) {
            flush();
            m_runFormat = f;
        }
        charge(characterCost);
        m_run += c;
    }

    void Reader::flush()
    {
        // Several callers flush without knowing whether text is waiting; an empty run costs
        // nothing.
        if (m_run.isEmpty())
            return;
        charge(runCost);
        m_cursor.insertText(m_run, m_runFormat);
        m_run.clear();
    }

    void Reader::endParagraph()
    {
        if (m_state.dest != Destination::Text)
            return;
        // The waiting text belongs to the paragraph being ended and would land in the next one if
        // the block were inserted first.
        flush();
        charge(paragraphCost);
        // The paragraph being ended takes the properties in force at its \par.
        shapeBlock();
        // No character came to set the format of an empty paragraph, so it is set here.
        if (!m_blockStarted)
            setBlockCharFormat(format());
        // The new block starts with the alignment in force, which shapeBlock has just recorded, so
        // m_blockAlignment already holds for it. The character format is noted on the next line.
        m_cursor.insertBlock(blockFormat(), format());
        m_blockCharFormat = format();
        m_blockStarted = false;
    }

    QTextBlockFormat Reader::blockFormat() const
    {
        QTextBlockFormat block;
        block.setAlignment(m_alignment);
        return block;
    }

    // Gives the paragraph being read the alignment in force, unless it has it already: most
    // paragraphs take the one of the paragraph before.
    void Reader::shapeBlock()
    {
        // The optional is empty at first and equals no alignment, so the first block is set in any
        // case.
        if (m_blockAlignment == m_alignment)
            return;
        m_cursor.setBlockFormat(blockFormat());
        m_blockAlignment = m_alignment;
    }

    void Reader::setBlockCharFormat(const QTextCharFormat& f)
    {
        if (f == m_blockCharFormat)
            return;
        m_cursor.setBlockCharFormat(f);
        m_blockCharFormat = f;
    }

    // Counts what the document being built will hold, and refuses to build past its budget.
    void Reader::charge(qint64 bytes)
    {
        m_built += bytes;
        // The budget is a fixed allowance plus a share for each byte of source, so a long document
        // may build more than a short one.
        if (m_built > rtfMemoryPerInputByte * m_input.size() + rtfMemoryAllowance)
            fail(QStringLiteral("document too large to show: it would take more than %1 MiB and %2 bytes of "
                                "memory for each byte of its source")
                     .arg(rtfMemoryAllowance >> 20)
                     .arg(rtfMemoryPerInputByte));
    }

    // Builds the whole document as one edit with no undo record, so that Qt lays it out once,
    // not after every insert, and keeps no copy of it. On leaving, the document's own undo setting
    // comes back.
    class BulkEdit {
    public:
        explicit BulkEdit(QTextDocument& doc)
            : m_doc(doc)
            , m_cursor(&doc)
            , m_undo(doc.isUndoRedoEnabled())
        {
            // The old setting was saved in the initialiser above; it must be read before this line
            // turns it off.
            m_doc.setUndoRedoEnabled(false);
            // The edit block counts for the whole document, so it also covers what the Reader
            // inserts through its own cursor.
            m_cursor.beginEditBlock();
        }
        // Closes the edit when an exception leaves readRtf early. After an explicit finish(),
        // m_done makes this do nothing.
        ~BulkEdit() { finish(); }
        BulkEdit(const BulkEdit&) = delete;
        BulkEdit& operator=(const BulkEdit&) = delete;

        void finish()
        {
            if (m_done)
                return;
            m_done = true;
            // The block is closed while undo is still off, so the load leaves no undo step behind.
            m_cursor.endEditBlock();
            m_doc.setUndoRedoEnabled(m_undo);
        }

    private:
        QTextDocument& m_doc;
        QTextCursor m_cursor;
        bool m_undo;
        bool m_done = false;
    };

} // namespace

// Returns true with the document filled, or false with it empty. The error may be null and is
// written on failure alone.
bool readRtf(QByteArrayView rtf, QTextDocument& doc, RtfError* error)
{
    doc.clear();
    BulkEdit edit(doc);
    const std::optional<RtfError> failure = Reader(rtf, doc).run();
    // Ended by hand, not left to the destructor, so that the clearing below happens outside the
    // edit block.
    edit.finish();
    if (!failure)
        return true;
    // Removes the part that was built before reading stopped.
    doc.clear();
    if (error)
        *error = *failure;
    return false;
}

bool loadRtf(QTextEdit& viewer, QIODevice& stream, RtfError* error)
{
    viewer.clear();
    // One byte more than the limit is asked for, so a stream that is too long arrives as
    // rtfMaxSize + 1 bytes and run() refuses it, where a read of just the limit would cut it
    // without notice. The array must live until readRtf returns, as the tokens point into it.
    const QByteArray content = stream.read(rtfMaxSize + 1);
    const bool ok = readRtf(content, *viewer.document(), error);
    // Show the document from its top, as a freshly opened one.
    viewer.moveCursor(QTextCursor::Start);
    return ok;
}

} // namespace toolkit
