/*
 * Lets one of several buttons be chosen by disabling it while the others stay enabled, so the
 * buttons themselves hold the choice.
 */
#include "drivers/engine/dialogs/RotationPicker.h"

#include <QAbstractButton>

namespace vantu::drvdialogs {

TRotationPicker::TRotationPicker(QObject* Parent, const QList<QAbstractButton*>& Buttons)
    : QObject(Parent), m_buttons(Buttons) {
    for (int i = 0; i < m_buttons.size(); ++i)
        connect(m_buttons[i], &QAbstractButton::clicked, this, [this, i] { setChoice(i); });
}

void TRotationPicker::setChoice(int Value) {
    // With four buttons, 4 or -1 becomes 0.
    if (Value < 0 || Value >= m_buttons.size())
        Value = 0;
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setEnabled(i != Value);
}

int TRotationPicker::choice() const {
    for (int i = 0; i < m_buttons.size(); ++i)
        if (!m_buttons[i]->isEnabled())
            return i;
    // No button is disabled, as before the first setChoice on enabled buttons.
    return -1;
}

} // namespace vantu::drvdialogs
