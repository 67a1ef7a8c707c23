#pragma once

#include "common/controls/MorviColor.h"
#include "common/controls/SpinPub.h"
#include "common/zUtils.h"

#include <QCheckBox>
#include <QPushButton>

// Small helpers of the controls of the main program's dialogs.
namespace vantu {

// The spin edit sizes itself from its parts; a layout takes that size as it is.
inline void fitSpin(TSpinPub* Spin) {
    Spin->LayoutParts();
    Spin->setFixedSize(Spin->size());
}

// A colour button showing Value: in its indicator, and as the drop-down's current colour.
inline void showColour(TMorviColor* Button, TColor Value) {
    Button->setSelectionColor(Value);
    Button->core().SetSelectionColorQuiet(Value);
}

// A check box and a push button with their names and translated texts.
inline QCheckBox* checkBox(const char* Name, const char* Text, bool Checked = false) {
    auto* box = new QCheckBox(TranslateText(QString::fromLatin1(Text)));
    box->setObjectName(QLatin1String(Name));
    box->setChecked(Checked);
    return box;
}

inline QPushButton* pushButton(const char* Name, const char* Text) {
    auto* button = new QPushButton(TranslateText(QString::fromLatin1(Text)));
    button->setObjectName(QLatin1String(Name));
    button->setAutoDefault(false);
    return button;
}

} // namespace vantu
