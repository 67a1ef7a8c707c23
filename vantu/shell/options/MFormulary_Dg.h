#pragma once

#include "vantu/shell/options/MModuleOptions.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

namespace vantu {

class TMorviColor;
class TSpinPub;

// "Form options": the default form, and the form designer's settings for a user with the
// right to them.
class TFormulary_DG : public QDialog {
    Q_OBJECT

public:
    explicit TFormulary_DG(QWidget* parent = nullptr);

    TFormularyOptions& options() { return m_options; }

    QComboBox* cbDefault;
    QGroupBox* gbDesigner;
    TMorviColor *ccFormColor, *ccGridColor;
    TSpinPub *spGridStep, *spGrabSize;
    QCheckBox *ckbShowHint, *ckbDisplayGrid, *ckbSnapToGrid;
    TMorviColor *ccGrabNB, *ccGrabNF, *ccGrabMB, *ccGrabMF, *ccGrabLB, *ccGrabLF;
    QPushButton *btnOk, *btnCancel, *btnHelp;

public slots:
    void OkClick();

protected:
    bool event(QEvent* event) override;

private:
    TFormularyOptions m_options;
};

} // namespace vantu
