#pragma once

#include "data/zInfoFieldInput.h"

#include <QStringList>

namespace vantu {

// A choice among Values.
class TInfoFieldValueList : public TInfoFieldInput {
public:
    QStringList Values;
};

} // namespace vantu
