#pragma once

#include "vantu/shell/options/MModuleOptions.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace vantu {

// "Variable field options": crash tolerance, the failure file and what triggers it.
class TDynField_DG : public QDialog {
    Q_OBJECT

public:
    explicit TDynField_DG(QWidget* parent = nullptr);

    QCheckBox* ckbCrashTolerance;
    QLineEdit* edFailureFile;
    QToolButton* btnFailureFile;
    QRadioButton *rbNoNetwork, *rbNoDatabase;
    QPushButton *btnOk, *btnCancel;

public slots:
    void OkClick();

private:
    TDynFieldOptions m_options;
};

// "Database options": OK and Cancel only.
class TDatabase_DG : public QDialog {
    Q_OBJECT

public:
    explicit TDatabase_DG(QWidget* parent = nullptr);
    QPushButton *btnOk, *btnCancel;
};

} // namespace vantu
