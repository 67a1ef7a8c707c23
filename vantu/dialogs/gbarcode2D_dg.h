#pragma once

#include "vantu/dialogs/zForms.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace vantu {
class TMorviColor;
class TSpinPub;
} // namespace vantu

// The two-dimensional barcode dialog: symbology, data, module sizes, bar colour and the
// options of each symbology, every option checked at once against the symbology's rules.
namespace vantu::dialogs {

class TBC2DDlgMediator;

class TBarcode2DDlg : public TZForm {
    Q_OBJECT

public:
    TBarcode2DDlg(QWidget* Owner, uint8_t Kind);

    QTabWidget* pcBarcode2D;
    QComboBox *cbSymbology, *cbColumns, *cbRows, *cbSecuErrorRatio, *cbCharSecu;
    QPlainTextEdit* memoData;
    TSpinPub *spXmodule, *spYmodule;
    TMorviColor* acBarCodeColor;
    QLineEdit *edClass, *edCountryCode, *edZipCode;
    QPushButton *btnOk, *btnCancel, *btnApply;
    // Set while the data is known to exceed the symbology's capacity.
    bool EncodingError = false;

    TBC2DDlgMediator* BC2DMediator() const;

    void cbSymbologyChange();
    void cbSecuErrorRatioChange();
    void cbCharSecuChange();
    void cbColumnsEnter();
    void cbRowsEnter();
    void cbColumnsChange();
    void cbRowsChange();
    // False when the box was refused (the focus goes back to it).
    bool memoDataExit();
    bool edZipCodeExit();
    bool edClassExit();
    bool edCountryCodeExit();
    void btnOkClick();
    void btnApplyClick();

protected:
    void showEvent(QShowEvent* Event) override;
    void FormClose() override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void mark(QObject* Control);
    void refuse(const char* Message, const QString& Text);
    bool checkBeforeWrite();
    void constructionChange(QComboBox* Changed, QComboBox* Other, QString& Remembered,
                            const char* Message);
    QString m_columnsText, m_rowsText;
};

} // namespace vantu::dialogs
