#include "toolkit/rtf/builder.h"

#include "toolkit/desktop/fonts.h"
#include "toolkit/rtf/reader.h"
#include "toolkit/rtf/tokenizer.h"

#include <QTextDocument>

#include <utility>

namespace toolkit::rtf {

namespace {

    // What Qt spends on the pieces of a document, at most, as the bench measures it: the builder
    // counts these against the document's memory budget.
    constexpr qint64 paragraphCost = 320;
    constexpr qint64 runCost = 64;
    constexpr qint64 formatCost = 1280; // a distinct character format
    constexpr qint64 tableEntryCost = 64; // a font or colour of the tables
    constexpr qint64 characterCost = 4; // the text buffer grows by doubling

} // namespace

size_t qHash(const CharStyle& s, size_t seed)
{
    return qHashMulti(seed, s.font, s.halfPoints, s.color, s.background, s.bold, s.italic, s.underline);
}

DocumentBuilder::DocumentBuilder(QTextDocument& doc, qsizetype sourceSize)
    : m_doc(doc)
    , m_cursor(&doc)
    , m_undo(doc.isUndoRedoEnabled())
    , m_budget(rtfMemoryPerInputByte * sourceSize + rtfMemoryAllowance)
{
    m_doc.setUndoRedoEnabled(false);
    m_cursor.beginEditBlock();
}

DocumentBuilder::~DocumentBuilder()
{
    endEdit();
}

void DocumentBuilder::finish()
{
    flush();
    endEdit();
}

void DocumentBuilder::endEdit()
{
    if (std::exchange(m_finished, true))
        return;
    m_cursor.endEditBlock();
    m_doc.setUndoRedoEnabled(m_undo);
}

void DocumentBuilder::addText(QChar c, const CharStyle& style, Qt::Alignment alignment)
{
    // Qt makes a paragraph of a line feed, a carriage return or a paragraph separator wherever
    // they stand: they are one, and cost as much. Qt's own marks of frames in a document's text
    // no source may place. All of them stand outside the common run of characters.
    if (const char16_t u = c.unicode(); u < 0x20 || u >= 0x2029) {
        if (u == u'\n' || u == u'\r' || u == QChar::ParagraphSeparator) {
            endParagraph(style, alignment);
            return;
        }
        if (u == 0xFDD0 || u == 0xFDD1)
            c = QChar::ReplacementCharacter;
    }
    const QTextCharFormat& f = format(style);
    if (!m_blockStarted) {
        shapeBlock(alignment);
        setBlockCharFormat(f);
        m_blockStarted = true;
    }
    if (f != m_runFormat) {
        flush();
        m_runFormat = f;
    }
    charge(characterCost);
    m_run += c;
}

void DocumentBuilder::endParagraph(const CharStyle& style, Qt::Alignment alignment)
{
    flush();
    charge(paragraphCost);
    // The paragraph being ended takes the properties in force at its end.
    shapeBlock(alignment);
    const QTextCharFormat& f = format(style);
    if (!m_blockStarted)
        setBlockCharFormat(f);
    QTextBlockFormat block;
    block.setAlignment(alignment);
    m_cursor.insertBlock(block, f);
    m_blockCharFormat = f;
    m_blockStarted = false;
}

void DocumentBuilder::defineFont(int number, const QString& family)
{
    auto id = m_familyIds.constFind(family);
    if (id == m_familyIds.cend())
        id = m_familyIds.insert(family, int(m_familyIds.size()));
    m_fonts.insert(number, { drawnFamily(family), *id });
    tablesChanged();
}

void DocumentBuilder::addColor(std::optional<QColor> color)
{
    m_colors.push_back(color);
    tablesChanged();
}

void DocumentBuilder::setDefaultFont(int number)
{
    m_defaultFont = number;
    m_formats.clear();
    m_lastFormat = nullptr;
}

void DocumentBuilder::chargeNameCharacter()
{
    charge(characterCost);
}

// A new font or colour may change what a style's format is.
void DocumentBuilder::tablesChanged()
{
    charge(tableEntryCost);
    m_formats.clear();
    m_lastFormat = nullptr;
}

QColor DocumentBuilder::tableColor(int index) const
{
    if (index < 0 || index >= m_colors.size() || !m_colors[index])
        return {};
    return *m_colors[index];
}

QTextCharFormat DocumentBuilder::makeFormat(const CharStyle& style) const
{
    QTextCharFormat f;
    if (const auto entry = m_fonts.constFind(style.font >= 0 ? style.font : m_defaultFont);
        entry != m_fonts.cend()) {
        f.setFontFamilies({ entry->family });
        // Qt hashes a list of families by its type alone, so formats that differ only in their
        // family would share one hash and each new one would be compared with all the others.
        // The family's own number gives each its own hash, however often a font number is given
        // a new family.
        f.setProperty(QTextFormat::UserProperty, entry->id);
    }
    f.setFontPointSize(style.halfPoints / 2.0);
    f.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(style.italic);
    f.setFontUnderline(style.underline);
    const QColor fg = tableColor(style.color);
    f.setForeground(fg.isValid() ? fg : QColor(Qt::black));
    const QColor bg = tableColor(style.background);
    if (bg.isValid())
        f.setBackground(bg);
    return f;
}

// The format of a style, made once for each distinct style.
const QTextCharFormat& DocumentBuilder::format(const CharStyle& style)
{
    if (!m_lastFormat || !(m_lastStyle == style)) {
        auto it = m_formats.find(style);
        if (it == m_formats.end()) {
            charge(formatCost);
            it = m_formats.insert(style, makeFormat(style));
        }
        m_lastStyle = style;
        m_lastFormat = &*it;
    }
    return *m_lastFormat;
}

void DocumentBuilder::flush()
{
    if (m_run.isEmpty())
        return;
    charge(runCost);
    m_cursor.insertText(m_run, m_runFormat);
    m_run.clear();
}

// Gives the paragraph being read the alignment, unless it has it already: most paragraphs take
// the one of the paragraph before.
void DocumentBuilder::shapeBlock(Qt::Alignment alignment)
{
    if (m_blockAlignment == alignment)
        return;
    QTextBlockFormat block;
    block.setAlignment(alignment);
    m_cursor.setBlockFormat(block);
    m_blockAlignment = alignment;
}

void DocumentBuilder::setBlockCharFormat(const QTextCharFormat& f)
{
    if (f == m_blockCharFormat)
        return;
    m_cursor.setBlockCharFormat(f);
    m_blockCharFormat = f;
}

// Counts what the document being built will hold, and refuses to build past its budget.
void DocumentBuilder::charge(qint64 bytes)
{
    m_built += bytes;
    if (m_built > m_budget)
        fail(QStringLiteral("document too large to show: it would take more than %1 MiB and %2 bytes of "
                            "memory for each byte of its source")
                 .arg(rtfMemoryAllowance >> 20)
                 .arg(rtfMemoryPerInputByte));
}

} // namespace toolkit::rtf
