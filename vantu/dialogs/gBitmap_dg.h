#pragma once

#include "vantu/dialogs/zForms.h"

class QCheckBox;
class QPushButton;

namespace vantu {
class TChronicleCombo;
class TFichierButton;
} // namespace vantu

// The picture dialog: the picture file (typed, from the recent files or chosen with "...")
// and the mirror, reverse video, real size and acquire-at-printing options.
namespace vantu::dialogs {

class TBitmapDlg : public TZForm {
    Q_OBJECT

public:
    TBitmapDlg(QWidget* Owner, uint8_t Kind);

    TChronicleCombo* hcImagePath;
    TFichierButton* BtnOpenFish;
    QCheckBox *chbImageMirror, *chbImageReverse, *chbImageRealSize, *chbAcquire;
    QPushButton *btnOk, *btnCancel, *btnApply;

    void btnOkClick();
    void btnApplyClick();

protected:
    void showEvent(QShowEvent* Event) override;
    void FormClose() override;
};

} // namespace vantu::dialogs
