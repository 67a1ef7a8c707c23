#pragma once

#include "common/zUtils.h"

#include <QObject>
#include <QString>

// What the dialogs build their forms with. The texts go through the program dictionary under
// this name: inside a widget class a helper named tr would be hidden by QObject::tr.
namespace vantu {

// Widget with its object name, the name tests and the saved layouts find it by.
template <class W> W* named(W* Widget, const char* Name) {
    Widget->setObjectName(QLatin1String(Name));
    return Widget;
}

// Text in the interface language.
inline QString translated(const char* Text) {
    return TranslateText(QString::fromUtf8(Text));
}

} // namespace vantu
