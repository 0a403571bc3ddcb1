#ifndef ZINDLETS_TOOLKIT_RTFREADER_H
#define ZINDLETS_TOOLKIT_RTFREADER_H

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
// false with the error filled in and leaves doc empty, never half a document. What it builds
// grows with the input, never beyond it.
bool readRtf(QByteArrayView rtf, QTextDocument& doc, RtfError* error = nullptr);

// Empties the viewer, then fills it with the stream's content read as RTF.
bool loadRtf(QTextEdit& viewer, QIODevice& stream, RtfError* error = nullptr);

// The deepest nesting of groups the reader accepts.
inline constexpr int rtfMaxDepth = 512;

} // namespace toolkit

#endif
