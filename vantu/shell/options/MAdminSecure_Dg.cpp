/*
 * Shows the profile security switch and hands the choice to an options object at OK. Each show
 * event replaces that object and sets the box from it, so a dialog shown again does not keep an
 * abandoned choice. The dialog closes only when Ok() returns true.
 */
#include "vantu/shell/options/MAdminSecure_Dg.h"

#include "common/controls/FormLayout.h"
#include "common/zUtils.h"
#include "vantu/shell/MDialogControls.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantu {

TAdminSecure_DG::TAdminSecure_DG(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AdminSecure_DG"));
    setWindowTitle(TranslateText(QStringLiteral("Administration and Security options")));
    ckbRightsActivate =
        new QCheckBox(TranslateText(QStringLiteral("Activate User Profile Security")));
    ckbRightsActivate->setObjectName(QStringLiteral("ckbRightsActivate"));
    btnOk = pushButton("btnOk", "OK");
    btnCancel = pushButton("btnCancel", "Cancel");
    auto* all = new QVBoxLayout(this);
    all->addWidget(ckbRightsActivate);
    all->addStretch(1);
    all->addLayout(dialogButtonRow({btnOk, btnCancel}));
    connect(btnOk, &QPushButton::clicked, this, &TAdminSecure_DG::OkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TAdminSecure_DG::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_options = std::make_unique<TAdminSecureOptions>();
    ckbRightsActivate->setChecked(m_options->Checked);
    ckbRightsActivate->setEnabled(m_options->Enabled);
}

void TAdminSecure_DG::OkClick() {
    // The slot is public and can run before the first show event, when there is no options object
    // yet.
    if (!m_options)
        m_options = std::make_unique<TAdminSecureOptions>();
    m_options->Checked = ckbRightsActivate->isChecked();
    const bool done = m_options->Ok();
    // The box follows Checked as Ok() left it, which matters when the dialog stays open.
    ckbRightsActivate->setChecked(m_options->Checked);
    if (done)
        accept();
}

} // namespace vantu
