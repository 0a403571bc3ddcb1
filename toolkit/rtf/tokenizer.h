#ifndef ZINDLETS_TOOLKIT_RTF_TOKENIZER_H
#define ZINDLETS_TOOLKIT_RTF_TOKENIZER_H

#include <QByteArrayView>
#include <QString>

namespace toolkit::rtf {

// Why the reading of a document stopped; thrown by each part of the reader, caught by readRtf.
struct Failure {
    QString message;
};

// Ends the reading of a document with the message.
[[noreturn]] void fail(const QString& message);

// One piece of the source: a group's brace, a control word or symbol, or one byte of text,
// written as itself or as \'hh.
struct Token {
    enum Kind { End, Open, Close, Word, Symbol, Byte };
    Kind kind = End;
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

} // namespace toolkit::rtf

#endif
