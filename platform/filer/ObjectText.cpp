#include "platform/filer/ObjectText.h"

#include "platform/filer/Extended.h"
#include "platform/filer/Filer.h"
#include "platform/text/Cp1252.h"

#include <QFile>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace vantu::filer {

namespace {

// The converter's own bound on nesting, whatever limits its caller sets: its recursion stays
// well within the stack.
constexpr int kMaxBinaryDepth = 256;
// A string longer than this is written over several lines joined by "+".
constexpr int kLineChars = 64;
// Bytes of a binary value per line of hex digits.
constexpr int kHexBytesPerLine = 32;

[[noreturn]] void readError(const char* message) {
    throw EReadError(message);
}

// ---- binary to text ----

class TTextWriter {
public:
    // `objects` counts on across the records of one text.
    TTextWriter(const QByteArray& binary, qsizetype position, QByteArray& out,
                const TObjectTextLimits& limits, int& objects)
        : m_source(binary, position), m_reader(m_source), m_out(out), m_limits(limits),
          m_objects(objects) {}

    void ConvertRecord() {
        m_reader.ReadSignature();
        convertObject(0);
        fit();
    }
    qsizetype Position() const { return m_source.Position(); }

private:
    // Checked at every line: the text never grows far past the bound before it is refused.
    void fit() const {
        if (m_out.size() > m_limits.MaxText)
            throw EFilerError(QStringLiteral("Text too large: the text passes %1 bytes, the most "
                                             "a form file holds")
                                  .arg(m_limits.MaxText)
                                  .toStdString(),
                              "EWriteError");
    }
    void newLine(int level) {
        fit();
        m_out += "\r\n";
        m_out += QByteArray(level * 2, ' ');
    }
    void indent(int level) {
        fit();
        m_out += QByteArray(level * 2, ' ');
    }
    // A level of the text is the depth the parser counts there: objects, their values one
    // deeper, list items one deeper again, the values of a collection's items two deeper.
    void nest(int level) const {
        if (level > m_limits.MaxDepth)
            throw EFilerError(QStringLiteral("Nesting too deep: more than %1 levels in a form "
                                             "file")
                                  .arg(m_limits.MaxDepth)
                                  .toStdString(),
                              "EWriteError");
        if (level > kMaxBinaryDepth)
            readError("Invalid stream format");
    }

    void convertObject(int level) {
        nest(level);
        if (++m_objects > m_limits.MaxObjects)
            throw EFilerError(QStringLiteral("Too many objects: more than %1 in one text")
                                  .arg(m_limits.MaxObjects)
                                  .toStdString(),
                              "EWriteError");
        const uint8_t flags = peekFlags();
        int64_t childPos = 0;
        if (flags & 0x02)
            childPos = m_reader.ReadInt64();
        const QString className = m_reader.ReadStr();
        const QString name = m_reader.ReadStr();
        indent(level);
        m_out += (flags & 0x01) ? "inherited " : (flags & 0x04) ? "inline " : "object ";
        if (!name.isEmpty())
            m_out += name.toLatin1() + ": ";
        m_out += symbol(className);
        if (flags & 0x02)
            m_out += " [" + QByteArray::number(childPos) + "]";
        m_out += "\r\n";
        while (!m_reader.EndOfList())
            convertProperty(level + 1);
        m_reader.ReadValue();
        while (!m_reader.EndOfList())
            convertObject(level + 1);
        m_reader.ReadValue();
        indent(level);
        m_out += "end\r\n";
    }

    // The flag byte of inherited, inline or positioned objects, when there is one.
    uint8_t peekFlags() {
        const uint8_t b = uint8_t(m_reader.NextValue());
        if ((b & 0xF0) != 0xF0)
            return 0;
        m_reader.ReadValue();
        return b & 0x0F;
    }

    // Names go out as they came; a name that would not read back as one is refused.
    static QByteArray symbol(const QString& name) {
        if (name.isEmpty())
            readError("Invalid stream format");
        for (QChar c : name)
            if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_' && c != u'.')
                readError("Invalid stream format");
        return name.toLatin1();
    }

    void convertProperty(int level) {
        const QString name = m_reader.ReadStr();
        indent(level);
        m_out += symbol(name) + " = ";
        convertValue(level);
        m_out += "\r\n";
    }

    void convertValue(int level) {
        nest(level);
        const TValueTag tag = m_reader.NextValue();
        switch (uint8_t(tag)) {
        case tagList:
            m_reader.ReadValue();
            m_out += '(';
            while (!m_reader.EndOfList()) {
                newLine(level + 1);
                convertValue(level + 1);
            }
            m_reader.ReadValue();
            m_out += ')';
            return;
        case tagInt8:
        case tagInt16:
        case tagInt32:
        case tagInt64:
            m_out += QByteArray::number(m_reader.ReadInt64());
            return;
        case tagExtended:
            m_out += extendedText(m_reader.ReadFloat());
            return;
        case tagSingle:
            m_out += shortest(double(m_reader.ReadSingle()), true) + 'S';
            return;
        case tagCurrency:
            m_out += currencyText(m_reader.ReadCurrency()) + 'C';
            return;
        case tagDate:
            m_out += shortest(m_reader.ReadDate(), false) + 'D';
            return;
        case tagString:
        case tagLString:
            writeString(m_reader.ReadString(), level);
            return;
        case tagWString:
            writeString(m_reader.ReadWideString(), level);
            return;
        case 20: { // UTF-8 text, written by later writers
            m_reader.ReadValue();
            const QByteArray length = readRaw(4);
            uint32_t n = 0;
            for (int i = 0; i < 4; ++i)
                n |= uint32_t(uint8_t(length[i])) << (8 * i);
            writeString(QString::fromUtf8(readRaw(n)), level);
            return;
        }
        case tagIdent:
        case tagFalse:
        case tagTrue:
        case tagNil:
            m_out += symbol(m_reader.ReadIdent());
            return;
        case tagBinary:
            writeBinary(m_reader.ReadBinary(), level);
            return;
        case tagSet: {
            m_out += '[';
            const QStringList members = m_reader.ReadSet();
            for (qsizetype i = 0; i < members.size(); ++i) {
                if (i)
                    m_out += ", ";
                m_out += symbol(members[i]);
            }
            m_out += ']';
            return;
        }
        case tagCollection:
            m_reader.ReadValue();
            m_out += '<';
            while (!m_reader.EndOfList()) {
                newLine(level + 1);
                m_out += "item";
                const TValueTag next = m_reader.NextValue();
                if (next == tagInt8 || next == tagInt16 || next == tagInt32)
                    m_out += " [" + QByteArray::number(m_reader.ReadInteger()) + "]";
                if (m_reader.ReadValue() != tagList)
                    readError("Invalid stream format");
                m_out += "\r\n";
                while (!m_reader.EndOfList()) {
                    const QString name = m_reader.ReadStr();
                    indent(level + 2);
                    m_out += symbol(name) + " = ";
                    convertValue(level + 2);
                    m_out += "\r\n";
                }
                m_reader.ReadValue();
                indent(level + 1);
                m_out += "end";
            }
            m_reader.ReadValue();
            m_out += '>';
            return;
        default:
            readError("Invalid stream format");
        }
    }

    QByteArray readRaw(uint32_t count) {
        if (m_source.Remaining() < count)
            readError("Stream read error");
        QByteArray out(qsizetype(count), Qt::Uninitialized);
        m_source.Read(out.data(), count);
        return out;
    }

    // Printable ASCII inside quotes, every other character as #<code>; long texts go on over
    // several lines.
    void writeString(const QString& s, int level) {
        if (s.isEmpty()) {
            m_out += "''";
            return;
        }
        const bool lines = s.size() > kLineChars;
        if (lines)
            newLine(level + 1);
        qsizetype i = 0, lineStart = 0;
        while (i < s.size()) {
            const char16_t c = s[i].unicode();
            if (c >= 32 && c < 127) {
                m_out += '\'';
                while (i < s.size() && s[i].unicode() >= 32 && s[i].unicode() < 127 &&
                       i - lineStart < kLineChars) {
                    if (s[i] == u'\'')
                        m_out += '\'';
                    m_out += char(s[i].unicode());
                    ++i;
                }
                m_out += '\'';
            } else {
                m_out += '#' + QByteArray::number(int(c));
                ++i;
            }
            if (lines && i - lineStart >= kLineChars && i < s.size()) {
                m_out += " +";
                newLine(level + 1);
                lineStart = i;
            }
        }
    }

    void writeBinary(const QByteArray& data, int level) {
        m_out += '{';
        for (qsizetype i = 0; i < data.size(); i += kHexBytesPerLine) {
            newLine(level + 1);
            m_out += data.mid(i, kHexBytesPerLine).toHex().toUpper();
        }
        m_out += '}';
    }

    // 21 significant digits name an 80-bit value exactly, so the text reads back to the same
    // bytes here and in other readers; trailing zeros are left out, but a point or an exponent
    // always stays, so that the value reads back as a real and not an integer.
    static QByteArray extendedText(double v) {
        if (std::isnan(v))
            return "NAN";
        if (std::isinf(v))
            return infinity(v);
        if (v == 0)
            return std::signbit(v) ? "-0.0" : "0.0";
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.20e", v);
        return positional(QByteArray(buf));
    }

    // Beyond every range, so that it reads back as the infinity it is.
    static QByteArray infinity(double v) { return v < 0 ? "-1E9999" : "1E9999"; }

    // The shortest text that reads back to the same single or double.
    static QByteArray shortest(double v, bool single) {
        if (std::isnan(v))
            return "NAN";
        if (std::isinf(v))
            return infinity(v);
        char buf[64];
        const auto r = single ? std::to_chars(buf, buf + sizeof buf, float(v))
                              : std::to_chars(buf, buf + sizeof buf, v);
        QByteArray s(buf, r.ptr - buf);
        if (!s.contains('.') && !s.contains('e'))
            return s;
        // "1e+20" reads in every parser; "1e-05" too: keep it, in upper case.
        return s.toUpper();
    }

    // "d.ddddde±x" to the plain notation where it stays short, else "d.dddE±x", without the
    // zeros at the end of the digits.
    static QByteArray positional(const QByteArray& sci) {
        const qsizetype e = sci.indexOf('e');
        QByteArray mantissa = sci.left(e);
        const int exponent = sci.mid(e + 1).toInt();
        const bool negative = mantissa.startsWith('-');
        if (negative)
            mantissa.remove(0, 1);
        QByteArray digits = mantissa.left(1) + mantissa.mid(2);
        while (digits.size() > 1 && digits.endsWith('0'))
            digits.chop(1);
        QByteArray out;
        if (exponent >= -4 && exponent < 21) {
            if (exponent < 0) {
                out = "0." + QByteArray(-exponent - 1, '0') + digits;
            } else if (digits.size() <= exponent + 1) {
                out = digits + QByteArray(exponent + 1 - digits.size(), '0') + ".0";
            } else {
                out = digits.left(exponent + 1) + '.' + digits.mid(exponent + 1);
            }
        } else {
            out = digits.left(1);
            if (digits.size() > 1)
                out += '.' + digits.mid(1);
            out += 'E' + QByteArray::number(exponent);
        }
        return negative ? '-' + out : out;
    }

    static QByteArray currencyText(int64_t scaled) {
        const bool negative = scaled < 0;
        const uint64_t magnitude = negative ? 0 - uint64_t(scaled) : uint64_t(scaled);
        QByteArray out = QByteArray::number(magnitude / 10000);
        QByteArray fraction = QByteArray::number(magnitude % 10000).rightJustified(4, '0');
        while (fraction.endsWith('0'))
            fraction.chop(1);
        if (!fraction.isEmpty())
            out += '.' + fraction;
        return negative ? '-' + out : out;
    }

    TByteArraySource m_source;
    TReader m_reader;
    QByteArray& m_out;
    const TObjectTextLimits& m_limits;
    int& m_objects;
};

// ---- text to binary ----

enum class TToken { End, Symbol, String, Integer, Float, Char };

class TTextParser {
public:
    TTextParser(const QByteArray& text, qsizetype position, const TObjectTextLimits& limits)
        : m_text(text), m_pos(position), m_limits(limits) {
        if (text.size() > limits.MaxText)
            error("Text too large");
        next();
    }

    bool AtEnd() const { return m_token == TToken::End; }
    int Objects() const { return m_objects; }
    // Where the next block starts: just after the last token read.
    qsizetype Position() const { return m_tokenStart; }

    QByteArray ConvertBlock() {
        m_writer = TWriter();
        m_writer.WriteSignature();
        convertObject(0);
        return m_writer.Data();
    }

private:
    [[noreturn]] void error(const QString& message) const {
        throw EParserError(QStringLiteral("%1 on line %2").arg(message).arg(m_line).toStdString());
    }
    [[noreturn]] void expected(const char* what) const {
        error(QStringLiteral("%1 expected").arg(QLatin1String(what)));
    }

    static bool isSymbolStart(char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    }
    static bool isSymbolChar(char c) { return isSymbolStart(c) || (c >= '0' && c <= '9'); }
    static int hexValue(char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    }
    char peek(qsizetype at = 0) const {
        return m_pos + at < m_text.size() ? m_text[m_pos + at] : '\0';
    }

    void skipBlanks() {
        while (m_pos < m_text.size() && uint8_t(m_text[m_pos]) <= ' ') {
            if (m_text[m_pos] == '\n')
                ++m_line;
            ++m_pos;
        }
    }

    void next() {
        m_tokenStart = m_pos;
        skipBlanks();
        m_value.clear();
        m_string.clear();
        m_suffix = 0;
        if (m_pos >= m_text.size()) {
            m_token = TToken::End;
            return;
        }
        const char c = peek();
        if (isSymbolStart(c)) {
            const qsizetype start = m_pos;
            while (isSymbolChar(peek()))
                ++m_pos;
            m_value = m_text.mid(start, m_pos - start);
            m_token = TToken::Symbol;
        } else if (c == '\'' || c == '#') {
            readString();
            m_token = TToken::String;
        } else if (c == '$') {
            ++m_pos;
            const qsizetype start = m_pos;
            while (hexValue(peek()) >= 0)
                ++m_pos;
            if (m_pos == start || m_pos - start > 16)
                error(QStringLiteral("Invalid hexadecimal number"));
            m_value = m_text.mid(start - 1, m_pos - start + 1);
            m_magnitude = m_text.mid(start, m_pos - start).toULongLong(nullptr, 16);
            m_hex = true;
            m_token = TToken::Integer;
        } else if (c >= '0' && c <= '9') {
            readNumber();
        } else {
            ++m_pos;
            m_value = QByteArray(1, c);
            m_token = TToken::Char;
        }
    }

    void readNumber() {
        m_hex = false;
        const qsizetype start = m_pos;
        while (peek() >= '0' && peek() <= '9')
            ++m_pos;
        bool isFloat = false;
        if (peek() == '.' && peek(1) >= '0' && peek(1) <= '9') {
            isFloat = true;
            ++m_pos;
            while (peek() >= '0' && peek() <= '9')
                ++m_pos;
        }
        if ((peek() == 'e' || peek() == 'E') &&
            ((peek(1) >= '0' && peek(1) <= '9') ||
             ((peek(1) == '+' || peek(1) == '-') && peek(2) >= '0' && peek(2) <= '9'))) {
            isFloat = true;
            m_pos += 2;
            while (peek() >= '0' && peek() <= '9')
                ++m_pos;
        }
        m_value = m_text.mid(start, m_pos - start);
        const char s = peek();
        if (s == 's' || s == 'S' || s == 'c' || s == 'C' || s == 'd' || s == 'D') {
            m_suffix = char(s & ~0x20);
            ++m_pos;
            isFloat = true;
        }
        m_token = isFloat ? TToken::Float : TToken::Integer;
        if (!isFloat) {
            bool ok = false;
            const qulonglong v = m_value.toULongLong(&ok);
            if (!ok)
                error(QStringLiteral("Invalid integer %1").arg(QLatin1String(m_value)));
            m_magnitude = v;
        }
    }

    // Quoted parts and #<code> characters, one after the other without blanks.
    void readString() {
        for (;;) {
            const char c = peek();
            if (c == '\'') {
                ++m_pos;
                for (;;) {
                    if (m_pos >= m_text.size() || peek() == '\r' || peek() == '\n')
                        error(QStringLiteral("Unterminated string"));
                    if (peek() == '\'') {
                        if (peek(1) != '\'')
                            break;
                        ++m_pos;
                    }
                    // Bytes inside quotes are Windows-1252 text.
                    m_string += fromCp1252(m_text.constData() + m_pos, 1);
                    ++m_pos;
                }
                ++m_pos;
            } else if (c == '#') {
                ++m_pos;
                uint32_t code = 0;
                int digits = 0;
                if (peek() == '$') {
                    ++m_pos;
                    while (hexValue(peek()) >= 0 && digits < 8) {
                        code = code * 16 + uint32_t(hexValue(peek()));
                        ++m_pos;
                        ++digits;
                    }
                } else {
                    while (peek() >= '0' && peek() <= '9' && digits < 8) {
                        code = code * 10 + uint32_t(peek() - '0');
                        ++m_pos;
                        ++digits;
                    }
                }
                if (digits == 0 || code > 0xFFFF)
                    error(QStringLiteral("Invalid character code"));
                m_string += QChar(char16_t(code));
            } else {
                return;
            }
        }
    }

    bool isSymbol(const char* word) const {
        return m_token == TToken::Symbol && qstricmp(m_value.constData(), word) == 0;
    }
    bool isChar(char c) const { return m_token == TToken::Char && m_value[0] == c; }
    void checkChar(char c) {
        if (!isChar(c)) {
            const char text[] = {'\'', c, '\'', '\0'};
            expected(text);
        }
        next();
    }
    // A name, possibly with points ("Font.Style", "Form1.PopupMenu1").
    QString dottedName() {
        if (m_token != TToken::Symbol)
            expected("Identifier");
        QByteArray name = m_value;
        next();
        while (isChar('.')) {
            next();
            if (m_token != TToken::Symbol)
                expected("Identifier");
            name += '.' + m_value;
            next();
        }
        if (name.size() > 255)
            error(QStringLiteral("Name too long"));
        return QString::fromLatin1(name);
    }

    void checkDepth(int depth) const {
        if (depth > m_limits.MaxDepth)
            error(QStringLiteral("Nesting too deep"));
    }

    void convertObject(int depth) {
        checkDepth(depth);
        if (++m_objects > m_limits.MaxObjects)
            error(QStringLiteral("Too many objects"));
        uint8_t flags = 0;
        if (isSymbol("inherited"))
            flags = 0x01;
        else if (isSymbol("inline"))
            flags = 0x04;
        else if (!isSymbol("object"))
            expected("'object'");
        next();
        QString name, className = dottedName();
        if (isChar(':')) {
            next();
            name = className;
            className = dottedName();
        }
        int64_t childPos = 0;
        if (isChar('[')) {
            next();
            childPos = integerValue();
            checkChar(']');
            flags |= 0x02;
        }
        if (flags) {
            m_writer.WriteValue(TValueTag(0xF0 | flags));
            if (flags & 0x02)
                m_writer.WriteInteger(childPos);
        }
        m_writer.WriteStr(className);
        m_writer.WriteStr(name);
        while (!isSymbol("end") && !isSymbol("object") && !isSymbol("inherited") &&
               !isSymbol("inline")) {
            if (m_token == TToken::End)
                expected("'end'");
            convertProperty(depth);
        }
        m_writer.WriteListEnd();
        while (!isSymbol("end")) {
            if (m_token == TToken::End)
                expected("'end'");
            convertObject(depth + 1);
        }
        m_writer.WriteListEnd();
        next();
    }

    void convertProperty(int depth) {
        m_writer.WriteStr(dottedName());
        checkChar('=');
        convertValue(depth + 1);
    }

    int64_t integerValue() {
        bool negative = false;
        if (isChar('-')) {
            negative = true;
            next();
        }
        if (m_token != TToken::Integer)
            expected("Integer");
        const int64_t value = takeInteger(negative);
        next();
        return value;
    }

    // The integer token with its sign; hexadecimal digits are the bits of the value.
    int64_t takeInteger(bool negative) const {
        if (negative) {
            if (m_magnitude > uint64_t(INT64_MAX) + 1)
                error(QStringLiteral("Invalid integer -%1").arg(QLatin1String(m_value)));
            return int64_t(0 - m_magnitude);
        }
        if (!m_hex && m_magnitude > uint64_t(INT64_MAX))
            error(QStringLiteral("Invalid integer %1").arg(QLatin1String(m_value)));
        return int64_t(m_magnitude);
    }

    void convertValue(int depth) {
        checkDepth(depth);
        if (m_token == TToken::Integer || (isChar('-') && peekNumber())) {
            const bool negative = isChar('-');
            if (negative)
                next();
            if (m_token == TToken::Float) {
                writeFloat(negative);
                return;
            }
            m_writer.WriteInteger(takeInteger(negative));
            next();
            return;
        }
        if (m_token == TToken::Float) {
            writeFloat(false);
            return;
        }
        if (m_token == TToken::String) {
            QString s;
            for (;;) {
                s += m_string;
                if (s.size() > m_limits.MaxText)
                    error(QStringLiteral("Text too large"));
                next();
                if (!isChar('+'))
                    break;
                next();
                if (m_token != TToken::String)
                    expected("String");
            }
            bool ascii = true;
            for (QChar c : s)
                if (c.unicode() > 127) {
                    ascii = false;
                    break;
                }
            if (ascii)
                m_writer.WriteString(s);
            else
                m_writer.WriteWideString(s);
            return;
        }
        if (m_token == TToken::Symbol) {
            m_writer.WriteIdent(dottedName());
            return;
        }
        if (isChar('(')) {
            next();
            m_writer.WriteListBegin();
            while (!isChar(')')) {
                if (m_token == TToken::End)
                    expected("')'");
                convertValue(depth + 1);
            }
            next();
            m_writer.WriteListEnd();
            return;
        }
        if (isChar('[')) {
            next();
            QStringList members;
            if (!isChar(']')) {
                for (;;) {
                    if (m_token != TToken::Symbol)
                        expected("Identifier");
                    if (m_value.size() > 255)
                        error(QStringLiteral("Name too long"));
                    members << QString::fromLatin1(m_value);
                    next();
                    if (isChar(']'))
                        break;
                    checkChar(',');
                }
            }
            next();
            m_writer.WriteSet(members);
            return;
        }
        if (isChar('{')) {
            m_writer.WriteBinary(readHex());
            return;
        }
        if (isChar('<')) {
            next();
            m_writer.WriteValue(tagCollection);
            while (!isChar('>')) {
                if (!isSymbol("item"))
                    expected("'item'");
                next();
                if (isChar('[')) {
                    next();
                    m_writer.WriteInteger(integerValue());
                    checkChar(']');
                }
                m_writer.WriteListBegin();
                while (!isSymbol("end")) {
                    if (m_token == TToken::End)
                        expected("'end'");
                    convertProperty(depth + 1);
                }
                next();
                m_writer.WriteListEnd();
            }
            next();
            m_writer.WriteListEnd();
            return;
        }
        error(QStringLiteral("Invalid property value"));
    }

    bool peekNumber() const {
        qsizetype p = m_pos;
        while (p < m_text.size() && uint8_t(m_text[p]) <= ' ')
            ++p;
        return p < m_text.size() && ((m_text[p] >= '0' && m_text[p] <= '9') || m_text[p] == '$');
    }

    void writeFloat(bool negative) {
        const QByteArray text = (negative ? "-" : "") + m_value;
        switch (m_suffix) {
        case 'C':
            m_writer.WriteCurrency(currencyValue(text));
            break;
        case 'S':
            m_writer.WriteSingle(std::strtof(text.constData(), nullptr));
            break;
        case 'D':
            m_writer.WriteDate(std::strtod(text.constData(), nullptr));
            break;
        default:
            m_writer.WriteFloat(std::strtod(text.constData(), nullptr));
            break;
        }
        next();
    }

    // A currency value read exactly, as the scaled integer the stream holds.
    int64_t currencyValue(const QByteArray& text) const {
        const double approx = std::strtod(text.constData(), nullptr);
        if (!(std::fabs(approx) < 9.2e14))
            error(QStringLiteral("Invalid currency value"));
        if (text.contains('e') || text.contains('E'))
            return int64_t(std::llround(approx * 10000));
        const bool negative = text.startsWith('-');
        const QByteArray digits = negative ? text.mid(1) : text;
        const qsizetype dot = digits.indexOf('.');
        const QByteArray whole = dot < 0 ? digits : digits.left(dot);
        QByteArray fraction = dot < 0 ? QByteArray() : digits.mid(dot + 1);
        // Beyond four decimals the value rounds half away from zero, as the writer did.
        const bool roundUp = fraction.size() > 4 && fraction[4] >= '5';
        fraction = fraction.left(4).leftJustified(4, '0');
        int64_t v = whole.toLongLong() * 10000 + fraction.toLongLong() + (roundUp ? 1 : 0);
        return negative ? -v : v;
    }

    QByteArray readHex() {
        // The token was '{': the digits follow in the raw text.
        QByteArray out;
        int high = -1;
        for (;;) {
            if (m_pos >= m_text.size())
                expected("'}'");
            const char c = m_text[m_pos++];
            if (c == '}')
                break;
            if (c == '\n')
                ++m_line;
            if (uint8_t(c) <= ' ')
                continue;
            const int v = hexValue(c);
            if (v < 0)
                error(QStringLiteral("Invalid binary value"));
            if (high < 0) {
                high = v;
            } else {
                out += char(high * 16 + v);
                high = -1;
            }
        }
        if (high >= 0)
            error(QStringLiteral("Invalid binary value"));
        next();
        return out;
    }

    const QByteArray& m_text;
    qsizetype m_pos;
    qsizetype m_tokenStart = 0;
    int m_line = 1;
    TObjectTextLimits m_limits;
    int m_objects = 0;
    TToken m_token = TToken::End;
    QByteArray m_value;
    QString m_string;
    char m_suffix = 0;
    uint64_t m_magnitude = 0;
    bool m_hex = false;
    TWriter m_writer;
};

} // namespace

void ObjectBinaryToText(const QByteArray& binary, qsizetype& position, QByteArray& text,
                        const TObjectTextLimits& limits) {
    int objects = 0;
    TTextWriter writer(binary, position, text, limits, objects);
    writer.ConvertRecord();
    position = writer.Position();
}

QByteArray ObjectBinaryToText(const QByteArray& binary, const TObjectTextLimits& limits) {
    QByteArray text;
    qsizetype position = 0;
    int objects = 0;
    do {
        TTextWriter writer(binary, position, text, limits, objects);
        writer.ConvertRecord();
        position = writer.Position();
    } while (position < binary.size());
    return text;
}

bool ObjectTextToBinary(const QByteArray& text, qsizetype& position, QByteArray& binary,
                        const TObjectTextLimits& limits, int* objects) {
    TTextParser parser(text, position, limits);
    if (parser.AtEnd())
        return false;
    binary = parser.ConvertBlock();
    position = parser.Position();
    if (objects)
        *objects = parser.Objects();
    return true;
}

QByteArray ObjectTextBytes(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    bool quoted = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('\''))
            quoted = !quoted; // a doubled quote inside a string closes and opens it again
        if (fitsCp1252(QStringView(&c, 1))) {
            out += toCp1252(QString(c));
            continue;
        }
        // The character by its code: inside a string it ends the quoted part and opens the
        // next one; elsewhere the parser takes it for what it is.
        const QByteArray code = '#' + QByteArray::number(c.unicode());
        out += quoted ? "'" + code + "'" : code;
    }
    return out;
}

QByteArray ReadObjectTextFile(const QString& fileName, const TObjectTextLimits& limits) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFilerError(QStringLiteral("Cannot open file \"%1\". %2")
                              .arg(fileName, file.errorString())
                              .toStdString(),
                          "EFOpenError");
    // A file beyond the bound is refused before a byte of it is read.
    if (file.size() > limits.MaxText)
        throw EParserError(QStringLiteral("Text too large: \"%1\" holds %2 bytes")
                               .arg(fileName)
                               .arg(file.size())
                               .toStdString());
    // Read in pieces: a small file takes no buffer of the bound's size, one that grew since is
    // still stopped at the bound.
    QByteArray data;
    for (;;) {
        const QByteArray piece = file.read(std::min<qint64>(qint64(1) << 16, limits.MaxText + 1));
        if (piece.isEmpty())
            break;
        data += piece;
        if (data.size() > limits.MaxText)
            throw EParserError(
                QStringLiteral("Text too large: \"%1\"").arg(fileName).toStdString());
    }
    return data;
}

QByteArray ObjectTextToBinary(const QByteArray& text, const TObjectTextLimits& limits) {
    qsizetype position = 0;
    QByteArray binary;
    if (!ObjectTextToBinary(text, position, binary, limits))
        throw EParserError("'object' expected on line 1");
    if (TTextParser(text, position, limits).AtEnd())
        return binary;
    throw EParserError("Text after the end of the object");
}

QString ObjectBinaryClassName(const QByteArray& binary) {
    TByteArraySource source(binary);
    TReader reader(source);
    reader.ReadSignature();
    const uint8_t b = uint8_t(reader.NextValue());
    if ((b & 0xF0) == 0xF0) {
        reader.ReadValue();
        if (b & 0x02)
            reader.ReadInt64();
    }
    const QString name = reader.ReadStr();
    if (name.isEmpty())
        readError("Invalid stream format");
    return name;
}

namespace {
constexpr uint16_t kRcData = 10;
// Moveable, pure and discardable, as the original writer marks form resources.
constexpr uint16_t kResourceFlags = 0x1030;
} // namespace

QByteArray ObjectBinaryToResource(const QByteArray& binary) {
    QByteArray out;
    out += char(0xFF);
    out += char(kRcData & 0xFF);
    out += char(kRcData >> 8);
    out += toCp1252(ObjectBinaryClassName(binary).toUpper());
    out += '\0';
    out += char(kResourceFlags & 0xFF);
    out += char(kResourceFlags >> 8);
    const uint32_t size = uint32_t(binary.size());
    for (int i = 0; i < 4; ++i)
        out += char(uint8_t(size >> (8 * i)));
    out += binary;
    return out;
}

QByteArray ObjectResourceToBinary(const QByteArray& resource) {
    qsizetype p = 0;
    const auto byte = [&]() -> uint8_t {
        if (p >= resource.size())
            readError("Invalid stream format");
        return uint8_t(resource[p++]);
    };
    if (byte() != 0xFF || byte() != kRcData || byte() != 0)
        readError("Invalid stream format");
    while (byte() != 0) {
    }
    byte(); // flags
    byte();
    uint32_t size = 0;
    for (int i = 0; i < 4; ++i)
        size |= uint32_t(byte()) << (8 * i);
    if (uint64_t(resource.size() - p) < size)
        readError("Stream read error");
    return resource.mid(p, qsizetype(size));
}

} // namespace vantu::filer
