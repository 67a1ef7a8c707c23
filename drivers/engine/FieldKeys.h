#pragma once

#include <QByteArray>
#include <QHash>
#include <QPoint>
#include <charconv>
#include <cstdint>

// The field numbers a family keeps from one label to the next, by key: the field's name, or
// "Text:" or "Barcod:" for an unnamed text or barcode, followed by its origin "x:y". Keys
// compare without regard to case; the first number given to a key stays.
namespace vantu::drvengine {

class TFieldKeys {
public:
    // Makes the key in place; the number kept for it, or -1 for a key not met before or a field
    // kind that has none.
    int32_t Find(QByteArray& Key, uint16_t ObjectCode, QPoint Origin) const {
        if (Key.isEmpty())
            Key = ObjectCode == 1 ? "Text:" : ObjectCode == 2 ? "Barcod:" : "";
        if (Key.isEmpty())
            return -1;
        // Every field of every label asks: the key is made in one buffer.
        char origin[32];
        char* end = std::to_chars(origin, origin + 12, Origin.x()).ptr;
        *end++ = ':';
        end = std::to_chars(end, end + 12, Origin.y()).ptr;
        Key.reserve(Key.size() + (end - origin));
        Key.append(origin, end - origin);
        QByteArray key = Key;
        lowerInPlace(key);
        return m_numbers.value(key, -1);
    }
    void Register(const QByteArray& Key, int32_t FieldNumber) {
        if (Key.isEmpty())
            return;
        QByteArray key = Key;
        lowerInPlace(key);
        if (!m_numbers.contains(key))
            m_numbers.insert(key, FieldNumber);
    }

private:
    // The letters A to Z made small; a key without capitals stays as it is, shared.
    static void lowerInPlace(QByteArray& Key) {
        const char* text = Key.constData();
        for (qsizetype i = 0; i < Key.size(); ++i)
            if (text[i] >= 'A' && text[i] <= 'Z') {
                Key = std::move(Key).toLower();
                return;
            }
    }

    QHash<QByteArray, int32_t> m_numbers;
};

} // namespace vantu::drvengine
