/*
 * Shows the printing options of one format in a small tool window and stores each change at once,
 * so there is nothing to confirm or undo. The constructor builds the controls, fills them from the
 * format and then connects them. Changing the corner or the direction also calls the refresh
 * callback, while the check boxes only store their value.
 */
#include "format/OOptionsFormat_Dg.h"

#include "common/zUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantu::format {

TOptionsFormatDlg::TOptionsFormatDlg(QWidget* Owner, TFormatGen& Format,
                                     std::function<void()> RefreshLayout)
    : QDialog(Owner, Qt::Tool), FFormat(Format), FRefreshLayout(std::move(RefreshLayout)) {
    setObjectName(QStringLiteral("OptionsFormatDlg"));
    setWindowTitle(TranslateText(QStringLiteral("Options")));
    // Closing deletes the object, so it must be created with new, and a pointer to it must not be
    // used after closing.
    setAttribute(Qt::WA_DeleteOnClose);

    cbStartCorner = new QComboBox;
    cbStartCorner->setObjectName(QStringLiteral("cbStartCorner"));
    // The entries must keep the order of TStartCorner, because the index is cast to it: "Bottom
    // Left" is index 2 and is stored as value 2.
    for (const char* corner : {"Top Left", "Top Right", "Bottom Left", "Bottom Right"})
        cbStartCorner->addItem(TranslateText(QLatin1String(corner)));
    cbSensImp = new QComboBox;
    cbSensImp->setObjectName(QStringLiteral("cbSensImp"));
    for (const char* direction : {"Horizontal", "Vertical"})
        cbSensImp->addItem(TranslateText(QLatin1String(direction)));
    chQStart = new QCheckBox(
        TranslateText(QStringLiteral("Prompt for Starting Label Number at Print Time")));
    chQStart->setObjectName(QStringLiteral("chQStart"));
    chMemLast = new QCheckBox(TranslateText(QStringLiteral("Track Starting Label Number")));
    chMemLast->setObjectName(QStringLiteral("chMemLast"));
    btnClose = new QPushButton(TranslateText(QStringLiteral("Close")));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(TranslateText(QStringLiteral("Starting Corner :")), cbStartCorner);
    form->addRow(TranslateText(QStringLiteral("Primary Direction :")), cbSensImp);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(chQStart);
    column->addWidget(chMemLast);
    column->addLayout(buttons);

    chQStart->setChecked(Format.GetQStart());
    chMemLast->setChecked(Format.GetStartLast());
    cbStartCorner->setCurrentIndex(Format.GetStartCorner());
    cbSensImp->setCurrentIndex(Format.GetSensImp());
    // A strip of roll prints its one row across; its direction is shown but fixed.
    cbSensImp->setEnabled(Format.Kind() != fkMultiple);

    // The activated signal reports choices by the user, not calls of setCurrentIndex(). The value
    // is stored first, so the callback runs with the new one in place; the test is needed because
    // calling an empty std::function throws.
    connect(cbStartCorner, &QComboBox::activated, this, [this](int index) {
        FFormat.SetStartCorner(static_cast<TStartCorner>(index));
        if (FRefreshLayout)
            FRefreshLayout();
    });
    connect(cbSensImp, &QComboBox::activated, this, [this](int index) {
        FFormat.SetSensImp(static_cast<TSensImp>(index));
        if (FRefreshLayout)
            FRefreshLayout();
    });
    connect(chQStart, &QCheckBox::clicked, this, [this](bool on) { FFormat.SetQStart(on); });
    connect(chMemLast, &QCheckBox::clicked, this, [this](bool on) { FFormat.SetStartLast(on); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
}

} // namespace vantu::format
