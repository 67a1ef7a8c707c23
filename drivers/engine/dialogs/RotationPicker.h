#pragma once

#include <QList>
#include <QObject>

class QAbstractButton;

// The tag-rotation buttons of a settings dialog: the disabled button is the chosen rotation,
// and clicking another one chooses it. Button i stands for the rotation value i.
namespace vantu::drvdialogs {

class TRotationPicker : public QObject {
public:
    TRotationPicker(QObject* Parent, const QList<QAbstractButton*>& Buttons);

    // Every button enabled, then the one of Value disabled; a value without a button
    // chooses 0.
    void setChoice(int Value);
    // The value of the disabled button; -1 when every button is enabled.
    int choice() const;

private:
    QList<QAbstractButton*> m_buttons;
};

} // namespace vantu::drvdialogs
