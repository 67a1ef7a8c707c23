#pragma once

#include "vantu/shell/options/MAboutModel.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace vantu {

// "About": the product, its version and build, the maker's web and mail addresses.
class TMAboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit TMAboutDlg(QWidget* parent = nullptr);

    TAboutModel& model() { return m_model; }

    QLabel *imgLogo, *lbProduct, *lbVersion, *lbBuild, *lbWeb, *lbMail;
    QPushButton *btnOk, *btnHelp;

private:
    TAboutModel m_model;
};

} // namespace vantu
