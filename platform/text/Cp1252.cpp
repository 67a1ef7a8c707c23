#include "platform/text/Cp1252.h"

#include <array>

namespace vantu {
namespace {

// 0x80..0x9F; everything else in the code page is the Latin-1 code point of the same value.
constexpr std::array<char16_t, 32> kHighBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char encodeOne(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < kHighBlock.size(); ++i) {
        if (kHighBlock[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

namespace {

// Writes the bytes of Text to Out, which holds at least one byte per UTF-16 unit; the number of
// bytes written (a surrogate pair makes one).
qsizetype encodeTo(QStringView text, char* out) {
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    char* q = out;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c < 0x80) {
            *q++ = static_cast<char>(c);
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
            // One character outside the code page, one replacement.
            ++i;
            *q++ = '?';
            continue;
        }
        *q++ = encodeOne(c);
    }
    return q - out;
}

} // namespace

QByteArray toCp1252(const QString& text) {
    QByteArray out(text.size(), Qt::Uninitialized);
    out.truncate(encodeTo(text, out.data()));
    return out;
}

void toCp1252(QStringView text, std::string& out) {
    out.resize(static_cast<size_t>(text.size()));
    out.resize(static_cast<size_t>(encodeTo(text, out.data())));
}

QString fromCp1252(const char* data, qsizetype size) {
    QString out(size, Qt::Uninitialized);
    char16_t* q = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        q[i] = (b >= 0x80 && b < 0xA0) ? kHighBlock[b - 0x80] : char16_t(b);
    }
    return out;
}

bool fitsCp1252(QStringView text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Every character outside the high block maps to its own byte; a surrogate never does.
        if (u >= 0x80 && (u < 0xA0 || u > 0xFF) && encodeOne(u) == '?')
            return false;
    }
    return true;
}

QString firstOutsideCp1252(QStringView text) {
    if (fitsCp1252(text))
        return {};
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (fitsCp1252(text.mid(i, 1)))
            continue;
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        return text.mid(i, pair ? 2 : 1).toString();
    }
    return {};
}

QString fromCp1252(const QByteArray& bytes) {
    return fromCp1252(bytes.constData(), bytes.size());
}

// No static object: files are written from the destructors of other static objects too.
QByteArray utf8ByteOrderMark() {
    return QByteArray("\xEF\xBB\xBF", 3);
}

bool startsWithUtf8Mark(const QByteArray& bytes) {
    return bytes.startsWith("\xEF\xBB\xBF");
}

QByteArray toTextFileBytes(const QString& text) {
    // Text whose Windows-1252 bytes would start like the mark goes as UTF-8 too.
    if (fitsCp1252(text) && !text.startsWith(QStringView(u"\u00EF\u00BB\u00BF")))
        return toCp1252(text);
    return utf8ByteOrderMark() + text.toUtf8();
}

QString fromTextFileBytes(const QByteArray& bytes) {
    if (startsWithUtf8Mark(bytes))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    return fromCp1252(bytes);
}

} // namespace vantu
