#ifndef ZINDLETS_TOOLKIT_RTF_BUILDER_H
#define ZINDLETS_TOOLKIT_RTF_BUILDER_H

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>

#include <optional>

class QTextDocument;

namespace toolkit::rtf {

// How a character looks, as the source says it: a font and colours by their numbers in the
// tables (-1 for none: the default font, the automatic colour), a size in half points and the
// three flags.
struct CharStyle {
    int font = -1;
    int halfPoints = 24;
    int color = -1;
    int background = -1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const CharStyle&) const = default;
};

// Builds the document a source describes, piece by piece, within its memory budget: a failure
// (see fail()) once the document would take more than the budget for a source of that size.
// The whole document is one edit with no undo record, so that Qt lays it out once, not after
// every insert, and keeps no copy of it; the document's own undo setting comes back at finish()
// or when the builder goes.
class DocumentBuilder {
public:
    DocumentBuilder(QTextDocument& doc, qsizetype sourceSize);
    ~DocumentBuilder();
    DocumentBuilder(const DocumentBuilder&) = delete;
    DocumentBuilder& operator=(const DocumentBuilder&) = delete;

    // A character of text, in the paragraph being read, which takes the alignment.
    void addText(QChar c, const CharStyle& style, Qt::Alignment alignment);
    // Ends the paragraph being read: it takes the alignment in force at its end.
    void endParagraph(const CharStyle& style, Qt::Alignment alignment);
    // The fonts' and the colours' tables, which the styles' numbers refer to.
    void defineFont(int number, const QString& family);
    void addColor(std::optional<QColor> color);
    // The font of a style that names none.
    void setDefaultFont(int number);
    // Counts a character of a font's name, which the reader holds until the name ends.
    void chargeNameCharacter();
    // The rest of the text goes in, and the edit ends.
    void finish();

private:
    void endEdit();
    void charge(qint64 bytes);
    void tablesChanged();
    const QTextCharFormat& format(const CharStyle& style);
    QTextCharFormat makeFormat(const CharStyle& style) const;
    QColor tableColor(int index) const;
    void flush();
    void shapeBlock(Qt::Alignment alignment);
    void setBlockCharFormat(const QTextCharFormat& f);

    QTextDocument& m_doc;
    QTextCursor m_cursor;
    bool m_undo;
    bool m_finished = false;
    qint64 m_budget;
    qint64 m_built = 0;

    // The tables. A font number's family, and the family's own number: formats of different
    // families then differ in a property that Qt hashes.
    struct FontEntry {
        QString family;
        int id;
    };
    QHash<int, FontEntry> m_fonts;
    QHash<QString, int> m_familyIds;
    QList<std::optional<QColor>> m_colors;
    int m_defaultFont = 0;

    // One format for each style, made once; and the one of the style last asked for.
    QHash<CharStyle, QTextCharFormat> m_formats;
    CharStyle m_lastStyle;
    const QTextCharFormat* m_lastFormat = nullptr; // null: none asked for since the tables changed

    // The paragraph being read: whether it has text, and what it has been given (no alignment
    // yet for the first).
    bool m_blockStarted = false;
    std::optional<Qt::Alignment> m_blockAlignment;
    QTextCharFormat m_blockCharFormat;
    // The run being read: text of one format, inserted whole.
    QString m_run;
    QTextCharFormat m_runFormat;
};

size_t qHash(const CharStyle& style, size_t seed = 0);

} // namespace toolkit::rtf

#endif
