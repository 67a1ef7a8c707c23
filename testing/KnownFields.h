#pragma once

#include "data/IData_IT.h"

#include <QStringList>

// What a variable data object knows, asked as its callers ask it.
namespace vantu::testing {

// The names of Asked that Data has a variable of (IsExistField), in their order.
inline QStringList knownFields(IData_IT& Data, const QStringList& Asked) {
    QStringList found;
    for (const QString& name : Asked) {
        bool exists = false;
        Data.IsExistField(name, exists);
        if (exists)
            found << name;
    }
    return found;
}

} // namespace vantu::testing
