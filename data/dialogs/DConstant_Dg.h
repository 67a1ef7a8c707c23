#pragma once

#include "data/dialogs/DConstantCore.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;

// The name and value of one constant, and the question of a new constant's kind. Neither
// writes "Data.ini": the caller stores what it reads after OK.
namespace vantu::data {

class TConstantDg : public QDialog {
public:
    TConstantDg(QWidget* Parent, const QString& Value, const QString& Name, uint8_t Kind,
                const QString& OwnName = {});

    TConstantCore& core() { return m_core; }
    void BtnOkClick();

    QLineEdit* edName = nullptr;
    QLineEdit* edValue = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    TConstantCore m_core;
};

class TConstantType_DG : public QDialog {
public:
    explicit TConstantType_DG(QWidget* Parent = nullptr);
    bool TextChosen() const;

    QRadioButton* rbText = nullptr;
    QRadioButton* rbNumeric = nullptr;
};

} // namespace vantu::data
