#ifndef ZINDLETS_TOOLKIT_RTF_READER_H
#define ZINDLETS_TOOLKIT_RTF_READER_H

#include <QByteArrayView>
#include <QString>

class QIODevice;
class QTextDocument;
class QTextEdit;

namespace toolkit {

// Why a document could not be read, and the byte offset where the reader stopped.
struct RtfError {
    QString message;
    qsizetype offset = 0;
};

// Reads an RTF 1.x document into doc: paragraphs with their alignment, runs with their font
// family, point size, colour, background, weight, slant and underline. On bad input returns
// false with the error filled in and leaves doc empty, never half a document.
//
// Time grows in step with the input, whatever it holds. Memory too: the reader counts what the
// document it builds will hold, and refuses, with an error, a document that would take more than
// rtfMemoryPerInputByte bytes for each byte of its source (plus rtfMemoryAllowance for any
// document), and any source over rtfMaxSize. The help page is a few kilobytes.
bool readRtf(QByteArrayView rtf, QTextDocument& doc, RtfError* error = nullptr);

// Empties the viewer, then fills it with the stream's content read as RTF.
bool loadRtf(QTextEdit& viewer, QIODevice& stream, RtfError* error = nullptr);

// The deepest nesting of groups the reader accepts.
inline constexpr int rtfMaxDepth = 512;

// The largest source the reader reads.
inline constexpr qsizetype rtfMaxSize = 8 << 20;

// The memory the document may take: this many bytes for each byte of the source, plus the
// allowance that any document has.
inline constexpr qint64 rtfMemoryPerInputByte = 16;
inline constexpr qint64 rtfMemoryAllowance = 16 << 20;

} // namespace toolkit

#endif
