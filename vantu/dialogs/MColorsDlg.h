#pragma once

#include "vantu/dialogs/MColorsDlgModel.h"

#include <QDialog>

class QButtonGroup;
class QPushButton;

// The "Colors Depth" dialog: the colour depth and dither method a picture is reduced with,
// read from and written into the program's colours record.
namespace vantu::dialogs {

class TColorsDlg : public QDialog {
    Q_OBJECT

public:
    // The record starts as no reduction.
    explicit TColorsDlg(QWidget* Owner = nullptr, TColorsDlgResult& Result = ColorsDlgResult());

    QButtonGroup *rgDepth, *rgDither;
    QPushButton *btnApply, *btnCancel;

    void ApplyClick();
    void CancelClick();

protected:
    void showEvent(QShowEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void reject() override { CancelClick(); }

private:
    TColorsDlgModel m_model;
};

} // namespace vantu::dialogs
