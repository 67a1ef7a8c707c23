#pragma once

#include "vantu/shell/options/MDesignOptions.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace vantu {

class TSpinPub;

// "Design options": the shift steps in the unit chosen on the Options dialog, the grid and
// its spacing, the EAN standards and the print zone.
class TDesign_DG : public QDialog {
    Q_OBJECT

public:
    explicit TDesign_DG(TMetricsUnit ShiftUnit, QWidget* parent = nullptr);

    TDesignOptions& options() { return m_options; }

    TSpinPub *spFineShift, *spQuickShift;
    QCheckBox *ckbGridActivate, *ckbGridShow, *chbEanStandard, *ckbShowZi;
    QComboBox* cbSpacing;
    QPushButton *btnOk, *btnCancel;

public slots:
    void OkClick();

private:
    TDesignOptions m_options;
};

} // namespace vantu
