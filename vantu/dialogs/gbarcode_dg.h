#pragma once

#include "vantu/dialogs/zForms.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace vantu {
class TMorviColor;
class TSpinPub;
} // namespace vantu

// The linear barcode dialog: symbology, data, check digit, heights, module or narrow and wide
// widths with their ratio, bar colour and the readable text.
namespace vantu::dialogs {

class TBCDlgMediator;

class TBarcodeDlg : public TZForm {
    Q_OBJECT

public:
    TBarcodeDlg(QWidget* Owner, uint8_t Kind);

    QTabWidget* pcBarcode;
    QComboBox *cbSymbology, *cbCheckDigit;
    QLineEdit *edData, *edRatioWBarOrXfactor;
    TSpinPub *spGuardHeight, *spBarHeight, *spEncoding, *spRatioOrWide, *spSeparatorHeight;
    TSpinPub *spNarrowBar, *spWideBar, *spNarrowSpace, *spWideSpace;
    QCheckBox *chbSpaceBar, *chbManualRatio, *chbReadableText, *chbCustomAlign;
    TMorviColor* acBarCodeColor;
    QPushButton *btnFont, *btnOk, *btnCancel, *btnApply, *btShowEan;

    TBCDlgMediator* BCMediator() const;

    // Handlers, public so that tests drive them as a person would.
    void cbSymbologyChange();
    void onChange(QObject* Control);
    void spEncodingChange();
    void spRatioOrWideChange();
    void spNarrowBarChange();
    void spWideBarChange();
    void chbSpaceBarClick();
    void chbManualRatioClick();
    void edDataEnter();
    // False when the data was refused.
    bool edDataExit();
    void btnOkClick();
    void btnApplyClick();
    void btnFontClick();
    void btShowEanClick();
    void RefillCheckDigits(const QString& Keep);

protected:
    void showEvent(QShowEvent* Event) override;
    void FormClose() override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void mark(const char* Name);
    void setMetricUnits();
    QString m_dataOnEnter;
};

} // namespace vantu::dialogs
