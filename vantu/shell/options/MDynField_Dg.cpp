/*
 * Holds the variable field dialog and the database dialog. The first loads its options when built,
 * fills its widgets from them, and at OK collects the widgets and saves, closing only when the
 * save succeeds. Its trigger is kept as text: the translated caption of a radio button is what is
 * compared on loading and what is written at OK. The database dialog has nothing to set or save.
 */
#include "vantu/shell/options/MDynField_Dg.h"

#include "common/controls/FormLayout.h"
#include "common/zUtils.h"
#include "platform/ui/MessageService.h"
#include "vantu/shell/MDialogControls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantu {

namespace {

// These are the keys given to TranslateText; changing one also changes the text looked up, and
// with it what a stored trigger is compared with.
const char* const NoNetwork = "No network access";
const char* const NoDatabase = "Can not open database";

} // namespace

TDynField_DG::TDynField_DG(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DynField_DG"));
    setWindowTitle(TranslateText(QStringLiteral("Variable field options")));
    // Loaded before the widgets are made, because their first states are taken from it.
    m_options.Load();

    ckbCrashTolerance = new QCheckBox(TranslateText(QStringLiteral("Crash tolerance handling")));
    ckbCrashTolerance->setObjectName(QStringLiteral("ckbCrashTolerance"));
    ckbCrashTolerance->setChecked(m_options.CrashTolerance);
    edFailureFile = new QLineEdit(m_options.FailureFile);
    edFailureFile->setObjectName(QStringLiteral("edFailureFile"));
    btnFailureFile = new QToolButton;
    btnFailureFile->setObjectName(QStringLiteral("btnFailureFile"));
    btnFailureFile->setText(QStringLiteral("..."));
    rbNoNetwork = new QRadioButton(TranslateText(QString::fromLatin1(NoNetwork)));
    rbNoNetwork->setObjectName(QStringLiteral("rbNoNetwork"));
    rbNoDatabase = new QRadioButton(TranslateText(QString::fromLatin1(NoDatabase)));
    rbNoDatabase->setObjectName(QStringLiteral("rbNoDatabase"));
    // The match is exact and against the captions in the language of now. A stored text equal to
    // neither, such as an empty one, leaves both buttons unchecked.
    rbNoNetwork->setChecked(m_options.Trigger == rbNoNetwork->text());
    rbNoDatabase->setChecked(m_options.Trigger == rbNoDatabase->text());

    auto* file = new QHBoxLayout;
    file->addWidget(new QLabel(TranslateText(QStringLiteral("Failure file :"))));
    file->addWidget(edFailureFile, 1);
    file->addWidget(btnFailureFile);
    auto* trigger = new QGroupBox(TranslateText(QStringLiteral("Trigger")));
    auto* triggerBox = new QVBoxLayout(trigger);
    // Both buttons become children of the group box through its layout; radio buttons with the
    // same parent exclude each other, so checking one clears the other.
    triggerBox->addWidget(rbNoNetwork);
    triggerBox->addWidget(rbNoDatabase);

    btnOk = pushButton("btnOk", "OK");
    btnCancel = pushButton("btnCancel", "Cancel");
    auto* all = new QVBoxLayout(this);
    all->addWidget(ckbCrashTolerance);
    all->addLayout(file);
    all->addWidget(trigger);
    all->addStretch(1);
    all->addLayout(dialogButtonRow({btnOk, btnCancel}));
    connect(btnFailureFile, &QToolButton::clicked, this, [this] {
        const QString name = messages().openFileName(
            TranslateText(QStringLiteral("Failure file :")), edFailureFile->text(), QString());
        // An empty name means no file was chosen, and the path already in the box stays.
        if (!name.isEmpty())
            edFailureFile->setText(name);
    });
    connect(btnOk, &QPushButton::clicked, this, &TDynField_DG::OkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TDynField_DG::OkClick() {
    // Trigger changes only when a button is checked. With neither checked it keeps the text it was
    // loaded with, so a trigger that matched no caption is saved back unchanged.
    m_options.CrashTolerance = ckbCrashTolerance->isChecked();
    m_options.FailureFile = edFailureFile->text();
    // The trigger is written as the caption of its button.
    if (rbNoNetwork->isChecked())
        m_options.Trigger = rbNoNetwork->text();
    else if (rbNoDatabase->isChecked())
        m_options.Trigger = rbNoDatabase->text();
    if (m_options.Save())
        accept();
}

// The two buttons differ only in the dialog's result, accepted or rejected, which is all a caller
// can learn from them.
TDatabase_DG::TDatabase_DG(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Database_DG"));
    setWindowTitle(TranslateText(QStringLiteral("Database options")));
    btnOk = pushButton("btnOk", "OK");
    btnCancel = pushButton("btnCancel", "Cancel");
    auto* all = new QVBoxLayout(this);
    all->addStretch(1);
    all->addLayout(dialogButtonRow({btnOk, btnCancel}));
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace vantu
