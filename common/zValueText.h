#pragma once

#include <QString>
#include <QVariant>

// The text a database value prints as, wherever a label takes it: from a record field bound to
// the database, or from the values a database batch keeps for its rows.
namespace vantu {

// Numbers and dates in the user's formats, truth values as 1 and 0, nothing for a null value.
// The value of a logical field (Logical) prints "True", or "False" for 0, false and nothing.
QString PrintedValueText(const QVariant& Value, bool Logical = false);

} // namespace vantu
