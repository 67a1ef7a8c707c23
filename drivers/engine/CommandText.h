#pragma once

#include <QByteArray>
#include <QStringBuilder>

#include <charconv>
#include <cstdint>
#include <cstring>

// Numbers in command texts. Every label writes several: each keeps its digits (those
// QByteArray::number gives) in place until the command text that takes it is put together,
// which copies them in with the other pieces; on its own it converts to a QByteArray.
namespace vantu::drvengine {

class TDecimal {
public:
    explicit TDecimal(int64_t Value)
        : m_length(std::to_chars(m_digits, m_digits + sizeof m_digits, Value).ptr - m_digits) {}

    operator QByteArray() const { return QByteArray(m_digits, m_length); }
    // As QByteArray::rightJustified, made in one step.
    QByteArray rightJustified(qsizetype Width, char Fill = ' ', bool Truncate = false) const {
        if (m_length >= Width)
            return QByteArray(m_digits, Truncate ? qMax<qsizetype>(Width, 0) : m_length);
        QByteArray text(Width, Fill);
        memcpy(text.data() + (Width - m_length), m_digits, static_cast<size_t>(m_length));
        return text;
    }
    const char* data() const { return m_digits; }
    qsizetype size() const { return m_length; }

private:
    char m_digits[20]; // the longest is -9223372036854775808
    qsizetype m_length;
};

inline TDecimal decimalText(int64_t Value) {
    return TDecimal(Value);
}

} // namespace vantu::drvengine

template <> struct QConcatenable<vantu::drvengine::TDecimal> {
    using type = vantu::drvengine::TDecimal;
    using ConvertTo = QByteArray;
    enum { ExactSize = true };
    static qsizetype size(const type& Number) { return Number.size(); }
    static inline void appendTo(const type& Number, char*& Out) {
        memcpy(Out, Number.data(), static_cast<size_t>(Number.size()));
        Out += Number.size();
    }
};
