#pragma once

#include <QByteArray>
#include <QHash>
#include <QPoint>
#include <cstdint>

// The field numbers a family keeps from one label to the next, by key: the field's name, or
// "Text:" or "Barcod:" for an unnamed text or barcode, followed by its origin "x:y". Keys
// compare without regard to case; the first number given to a key stays.
namespace vantu::drvengine {

class TFieldKeys {
public:
    // Makes the key in place; the number kept for it, or -1 for a key not met before or a
    // field kind that has none.
    int32_t Find(QByteArray& Key, uint16_t ObjectCode, QPoint Origin) const {
        if (Key.isEmpty())
            Key = ObjectCode == 1 ? "Text:" : ObjectCode == 2 ? "Barcod:" : "";
        if (Key.isEmpty())
            return -1;
        Key += QByteArray::number(Origin.x()) + ':' + QByteArray::number(Origin.y());
        return m_numbers.value(Key.toLower(), -1);
    }
    void Register(const QByteArray& Key, int32_t FieldNumber) {
        if (Key.isEmpty())
            return;
        const QByteArray key = Key.toLower();
        if (!m_numbers.contains(key))
            m_numbers.insert(key, FieldNumber);
    }

private:
    QHash<QByteArray, int32_t> m_numbers;
};

} // namespace vantu::drvengine
