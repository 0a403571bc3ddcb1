/*
 * Cuts RTF source into tokens that a caller pulls one at a time with next(), which returns an End
 * token once the input is used up. All the methods advance one shared position, m_pos. A backslash
 * hands over to escape(), which picks a control word, a \'hh byte or a symbol. Malformed input
 * throws a Failure through fail(), so the caller has no error value to check.
 */
#include "toolkit/rtf/tokenizer.h"

#include <limits>

namespace toolkit::rtf {

namespace {

    bool isLetter(unsigned char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }

} // namespace

void fail(const QString& message)
{
    throw Failure { message };
}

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
    return {};
}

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
    // What is left comes out as a symbol, a line break included: a backslash before \r\n gives the
    // symbol \r, and next() then drops the \n.
    return Token::make(Token::Symbol, c);
}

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
        // Ten digits make at most 9999999999, which fits a qint64, so value cannot overflow before
        // the range check below.
        if (m_pos - digitsStart >= 10)
            fail(QStringLiteral("parameter of \\%1 too long").arg(name()));
        value = value * 10 + (peek() - '0');
        ++m_pos;
    }
    t.hasParam = m_pos > digitsStart;
    if (negative && !t.hasParam)
        fail(QStringLiteral("\\%1 has a sign but no number").arg(name()));
    if (negative)
        value = -value;
    // Checked after the sign is applied, so -2147483648 passes and 2147483648 fails.
    if (value > std::numeric_limits<qint32>::max() || value < std::numeric_limits<qint32>::min())
        fail(QStringLiteral("parameter of \\%1 out of range").arg(name()));
    t.param = static_cast<int>(value);
    if (!atEnd() && peek() == ' ')
        ++m_pos; // the delimiter belongs to the word
    return t;
}

unsigned char Tokenizer::hexByte()
{
    int value = 0;
    for (int i = 0; i < 2; ++i) {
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
    // Comparing with what remains avoids a sum that could overflow. A negative count would move
    // the position back, so the caller must rule it out.
    if (bytes > m_in.size() - m_pos)
        fail(QStringLiteral("\\bin data cut short"));
    m_pos += static_cast<qsizetype>(bytes);
}

} // namespace toolkit::rtf
