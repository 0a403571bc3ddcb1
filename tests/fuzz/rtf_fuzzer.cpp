// libFuzzer target: the RTF reader must answer any input with a document or an error, never a
// crash, a hang, a leak or unbounded memory.
#include "toolkit/rtf/reader.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QTextDocument doc;
    toolkit::RtfError error;
    const QByteArrayView input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!toolkit::readRtf(input, doc, &error) && !doc.isEmpty())
        std::abort(); // a failed read must leave nothing behind
    return 0;
}
