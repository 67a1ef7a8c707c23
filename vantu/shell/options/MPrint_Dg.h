#pragma once

#include "vantu/shell/options/MModuleOptions.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vantu {

class TIniParams;
class TSpinPub;

// "Print options": the standard form, the quantity, the printing window and the batch options.
class TPrint_DG : public QDialog {
    Q_OBJECT

public:
    explicit TPrint_DG(QWidget* parent = nullptr);
    ~TPrint_DG() override;

    QCheckBox *cbOpenStdForm, *cbMemorizeQuantity, *cbPrinting;
    QCheckBox *chbAddPath, *chbAddDCT, *chbLimitRec;
    QLineEdit* edPath;
    QToolButton* btnPath;
    QLabel* lbLimitRec;
    TSpinPub* spLimitRec;
    QPushButton *btnOk, *btnCancel;

    // The folder browser of "...": starts at the documents folder; tests replace it.
    std::function<QString(const QString&)> chooseFolder;

public slots:
    void OkClick();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void enableControls();
    TPrintOptions m_options;
    std::unique_ptr<TIniParams> m_params;
};

} // namespace vantu
