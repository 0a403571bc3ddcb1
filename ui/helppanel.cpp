#include "ui/form1.h"

#include "toolkit/desktop/application.h"
#include "toolkit/desktop/language.h"
#include "toolkit/rtf/reader.h"

#include <QBuffer>
#include <QFile>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// Text for an RTF source: the three marks escaped, anything beyond ASCII as a Unicode character.
QByteArray rtfText(const QString& text)
{
    QByteArray rtf;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}')
            rtf += '\\';
        if (u < 0x80)
            rtf += static_cast<char>(u);
        else
            rtf += "\\u" + QByteArray::number(static_cast<qint16>(u)) + '?';
    }
    return rtf;
}

} // namespace

void TForm1::FillHelpViewer()
{
    // The stream lives in this scope only, so it is released however the load ends.
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    for (QTextBlock line = Memo1->document()->begin(); line.isValid(); line = line.next()) {
        stream.write(line.text().toLatin1());
        stream.write("\r\n");
    }
    stream.seek(0);
    RichEdit1->clear();
    toolkit::RtfError error;
    if (!toolkit::loadRtf(*RichEdit1, stream, &error) || !AppendGamesOwnHelp(&error))
        toolkit::showErrorBox(tr("The help text could not be read: %1").arg(error.message), this);
}

bool TForm1::AppendGamesOwnHelp(toolkit::RtfError* error)
{
    QFile file(toolkit::localisedFile(QStringLiteral(":/playing"), QStringLiteral(".rtf")));
    if (!file.open(QIODevice::ReadOnly)) {
        error->message = file.errorString();
        return false;
    }
    QByteArray source = file.readAll();
    // The keys as the desktop names them in the player's language ("Strg+H"), where the page has
    // their places.
    const std::pair<const char*, QKeySequence> keys[] = {
        { "%TAB%", QKeySequence(Qt::Key_Tab) },
        { "%SPACE%", QKeySequence(Qt::Key_Space) },
        { "%NEWGAME%", QKeySequence(NewGameKeys) },
        { "%UNDO%", QKeySequence(UndoKeys) },
        { "%HELP%", QKeySequence(HelpKeys) },
        { "%CLOSE%", QKeySequence(CloseKeys) },
        { "%HINT%", QKeySequence(HintKeys) },
        { "%RESTART%", QKeySequence(RestartKeys) },
        { "%SYMBOLS%", QKeySequence(SymbolsKeys) },
    };
    for (const auto& [place, key] : keys)
        source.replace(place, rtfText(key.toString(QKeySequence::NativeText)));
    QTextDocument page;
    if (!toolkit::readRtf(source, page, error))
        return false;

    // Paragraph by paragraph after the document's last, which stays as it is; as one edit with no
    // undo record, as the document itself was read.
    QTextDocument* doc = RichEdit1->document();
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    QTextCursor end(doc);
    end.movePosition(QTextCursor::End);
    end.beginEditBlock();
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
        end.insertBlock(block.blockFormat(), block.charFormat());
        for (auto run = block.begin(); !run.atEnd(); ++run)
            end.insertText(run.fragment().text(), run.fragment().charFormat());
    }
    end.endEditBlock();
    doc->setUndoRedoEnabled(undo);
    return true;
}
