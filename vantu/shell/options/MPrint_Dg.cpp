/*
 * Edits a TPrintOptions object: the constructor loads it and fills the widgets, and OkClick reads
 * them back and saves. Two of the batch boxes control whether the path and the record limit can be
 * edited. Cancel closes the dialog without touching the loaded options. The window placement is
 * restored on show and saved when the dialog loses activation.
 */
#include "vantu/shell/options/MPrint_Dg.h"

#include "common/VantuInterface.h"
#include "common/controls/FormLayout.h"
#include "common/controls/IniParams.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "platform/ui/MessageService.h"
#include "vantu/shell/MDialogControls.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantu {

namespace {} // namespace

TPrint_DG::TPrint_DG(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Print_DG"));
    setWindowTitle(TranslateText(QStringLiteral("Print options")));
    // Loaded first, because the widgets below take their starting values from it.
    m_options.Load();

    cbOpenStdForm = checkBox("cbOpenStdForm", "Open standard form selecting Print Module",
                             m_options.OpenStandardFormulary);
    cbMemorizeQuantity = checkBox("cbMemorizeQuantity", "Memorize quantity in standard form",
                                  m_options.MemorizeQuantity);
    cbPrinting = checkBox("cbPrinting", "To follow a printing through.", m_options.PrintingWindows);

    chbAddPath = checkBox("chbAddPath", "Add access path to document name", m_options.BatchAddPath);
    edPath = new QLineEdit(m_options.BatchDir);
    edPath->setObjectName(QStringLiteral("edPath"));
    btnPath = new QToolButton;
    btnPath->setObjectName(QStringLiteral("btnPath"));
    btnPath->setText(QStringLiteral("..."));
    chbAddDCT = checkBox("chbAddDCT", "Add DCT extension to document name", m_options.BatchAddDct);
    chbLimitRec = checkBox("chbLimitRec", "Limit record number of the data table",
                           m_options.BatchLimitRecord);
    lbLimitRec = new QLabel(TranslateText(QStringLiteral("Limit to :")));
    lbLimitRec->setObjectName(QStringLiteral("lbLimitRec"));
    spLimitRec = new TSpinPub;
    spLimitRec->setObjectName(QStringLiteral("spLimitRec"));
    spLimitRec->core().setMinValue(TPrintOptions::MinLimit);
    spLimitRec->core().setMaxValue(TPrintOptions::MaxLimit);
    spLimitRec->setIntValue(m_options.BatchLimitValue);
    spLimitRec->setEditSize(70);
    fitSpin(spLimitRec);

    auto* batch = new QGroupBox(TranslateText(QStringLiteral("Printing Batch")));
    auto* grid = new QGridLayout(batch);
    // A 16 pixel first column indents the dependent controls: the boxes span from column 0, while
    // the path and the limit start at column 1.
    grid->setColumnMinimumWidth(0, 16);
    grid->setColumnStretch(2, 1);
    grid->addWidget(chbAddPath, 0, 0, 1, 4);
    grid->addWidget(new QLabel(TranslateText(QStringLiteral("Directory :"))), 1, 1);
    grid->addWidget(edPath, 1, 2);
    grid->addWidget(btnPath, 1, 3);
    grid->addWidget(chbAddDCT, 2, 0, 1, 4);
    grid->addWidget(chbLimitRec, 3, 0, 1, 4);
    auto* limit = new QHBoxLayout;
    limit->addWidget(spLimitRec);
    limit->addStretch(1);
    grid->addWidget(lbLimitRec, 4, 1);
    grid->addLayout(limit, 4, 2, 1, 2);

    btnOk = pushButton("btnOk", "OK");
    btnCancel = pushButton("btnCancel", "Cancel");
    auto* all = new QVBoxLayout(this);
    all->addWidget(cbOpenStdForm);
    all->addWidget(cbMemorizeQuantity);
    all->addWidget(cbPrinting);
    all->addWidget(batch);
    all->addStretch(1);
    all->addLayout(dialogButtonRow({btnOk, btnCancel}));

    chooseFolder = [this](const QString& start) {
        return messages().selectDirectory(TranslateText(QStringLiteral("Directory :")), start);
    };
    // Ticking either box refreshes both groups, as enableControls reads the state of both boxes
    // each time.
    connect(chbAddPath, &QCheckBox::toggled, this, [this] { enableControls(); });
    connect(chbLimitRec, &QCheckBox::toggled, this, [this] { enableControls(); });
    connect(btnPath, &QToolButton::clicked, this, [this] {
        // An empty answer, also given for an unset chooseFolder, leaves the typed path as it is.
        // The function is read at each click, so it can be replaced after construction.
        const QString folder = chooseFolder ? chooseFolder(GetDocumentsDirectory()) : QString();
        if (!folder.isEmpty())
            edPath->setText(folder);
    });
    connect(btnOk, &QPushButton::clicked, this, &TPrint_DG::OkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The boxes were filled before toggled was connected, so no signal has set the starting state.
    enableControls();

    m_params = std::make_unique<TIniParams>(this);
    m_params->setFilename(programState().DlgDesktopIniFile);
    m_params->setPositionName(QStringLiteral("Print_DG"));
    m_params->FormStorePosition = true;
}

// Needs the complete TIniParams, which the header only declares, for unique_ptr to delete it.
TPrint_DG::~TPrint_DG() = default;

// Disabling does not clear a control, and OkClick stores the path and the limit even when their
// boxes are unticked, so both values are still there when a box is ticked again.
void TPrint_DG::enableControls() {
    edPath->setEnabled(chbAddPath->isChecked());
    btnPath->setEnabled(chbAddPath->isChecked());
    spLimitRec->setEnabled(chbLimitRec->isChecked());
    lbLimitRec->setEnabled(chbLimitRec->isChecked());
}

void TPrint_DG::OkClick() {
    m_options.OpenStandardFormulary = cbOpenStdForm->isChecked();
    m_options.MemorizeQuantity = cbMemorizeQuantity->isChecked();
    m_options.PrintingWindows = cbPrinting->isChecked();
    m_options.BatchAddPath = chbAddPath->isChecked();
    m_options.BatchDir = edPath->text();
    m_options.BatchAddDct = chbAddDCT->isChecked();
    m_options.BatchLimitRecord = chbLimitRec->isChecked();
    m_options.BatchLimitValue = spLimitRec->IntValue();
    // The dialog closes only after a successful save; otherwise it stays open with the input.
    if (m_options.Save())
        accept();
}

void TPrint_DG::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Comes after the base class, whose own positioning the stored placement replaces.
    m_params->LoadPosition();
}

// Activation changes arrive both for gaining and for losing the focus, so isActiveWindow picks out
// the loss, and the visibility test skips a window that is not on screen. Opening another window
// over the dialog can therefore save the placement too.
void TPrint_DG::changeEvent(QEvent* event) {
    // The placement is kept when the dialog loses the focus.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        m_params->SaveParams();
    QDialog::changeEvent(event);
}

} // namespace vantu
