#pragma once

#include "vantu/shell/options/MModuleOptions.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QPushButton;

namespace vantu {

// "Administration and Security options": profile security on or off.
class TAdminSecure_DG : public QDialog {
    Q_OBJECT

public:
    explicit TAdminSecure_DG(QWidget* parent = nullptr);

    QCheckBox* ckbRightsActivate;
    QPushButton *btnOk, *btnCancel;

public slots:
    void OkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<TAdminSecureOptions> m_options;
};

} // namespace vantu
