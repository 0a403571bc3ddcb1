#include "ui/form1.h"

#include "toolkit/desktop/application.h"
#include "toolkit/rtf/reader.h"

#include <QBuffer>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextEdit>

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
    if (!toolkit::loadRtf(*RichEdit1, stream, &error))
        toolkit::showErrorBox(tr("The help text could not be read: %1").arg(error.message), this);
}
