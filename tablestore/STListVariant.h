#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <vector>

namespace vantu::tablestore {

// The named values through which a definition is written to and read from its section of a
// model file. Names are unique and compared without regard to the case of ASCII letters; every
// value is kept as text, so whatever a definition puts in reaches the file as a string.
// Positions count from 1.
class TListVariant {
public:
    explicit TListVariant(std::int32_t capacity);

    std::int32_t Capacity() const noexcept { return m_capacity; }
    std::int32_t Count() const noexcept { return m_count; }
    // The name and value at a position from 1 to Count.
    const QString& Names(std::int32_t position) const;
    const QString& Values(std::int32_t position) const;

    // Replaces the value of Name in place, or appends Name with the value, growing by 10 slots
    // when the list is full. A Boolean becomes "True" or "False", a real its general format,
    // a date or time the regional short form.
    void Put(const QString& name, const QVariant& value);
    // As Put, with the names joined by "," (JoinNames: a comma inside a name is kept apart).
    void PutList(const QString& name, const QStringList& strings);
    // Copies the value of Name into Value. A missing name leaves Value alone and shows the
    // model warning naming it, except for "QueryList", which older files lack.
    void Get(const QString& name, QString& value) const;
    // Position of Name, from 1; 0 when absent.
    std::int32_t IndexOfName(const QString& name) const;
    void Grow(std::int32_t delta);

private:
    std::int32_t m_capacity;
    std::int32_t m_count = 0;
    std::vector<QString> m_names;
    std::vector<QString> m_values;
};

// The text form of a value put into a description list.
QString variantText(const QVariant& value);

} // namespace vantu::tablestore
