/*
 * Shows and stores the printing report settings of the print history. Both constructors end in
 * build, which creates TPntServicesOptions on the chronicle and fills the widgets from it; OkClick
 * copies the widgets back and calls its Ok, while Cancel leaves the options object untouched. The
 * chronicle has to outlive that object, which fixes the order in the destructor.
 */
#include "vantu/shell/options/MPntServices_Dg.h"

#include "common/DynamicIntFactory.h"
#include "common/controls/FormLayout.h"
#include "common/zUtils.h"
#include "vantu/shell/MDialogControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vantu {

TPntServices_DG::TPntServices_DG(QWidget* parent) : QDialog(parent) {
    GetChronicleIntf(m_chronicle);
    // Records that this dialog fetched the chronicle itself and must release it; with the other
    // constructor the flag stays false and the reference is left to its ComPtr.
    m_loaded = true;
    build();
}

TPntServices_DG::TPntServices_DG(ComPtr<IChronicle_IT> Chronicle, QWidget* parent)
    : QDialog(parent), m_chronicle(std::move(Chronicle)) {
    build();
}

TPntServices_DG::~TPntServices_DG() {
    // Members are destroyed only after this body, so the options built on the chronicle have to be
    // dropped by hand before the release.
    m_options.reset();
    if (m_loaded)
        ReleaseChronicleIntf(m_chronicle);
}

void TPntServices_DG::build() {
    setObjectName(QStringLiteral("PntServices_DG"));
    setWindowTitle(TranslateText(QStringLiteral("Printing services options")));
    m_options = std::make_unique<TPntServicesOptions>(m_chronicle);

    chbActiveReport = new QCheckBox(TranslateText(QStringLiteral("Activate Printing Report")));
    chbActiveReport->setObjectName(QStringLiteral("chbActiveReport"));
    chbActiveReport->setChecked(m_options->ReportActive);
    rbDocReport = new QRadioButton(TranslateText(QStringLiteral("Document Printing Report")));
    rbDocReport->setObjectName(QStringLiteral("rbDocReport"));
    rbGlobalReport = new QRadioButton(TranslateText(QStringLiteral("Global Printing Report")));
    rbGlobalReport->setObjectName(QStringLiteral("rbGlobalReport"));
    (m_options->GlobalReport ? rbGlobalReport : rbDocReport)->setChecked(true);
    cbGlobalReport = new QComboBox;
    cbGlobalReport->setObjectName(QStringLiteral("cbGlobalReport"));
    cbGlobalReport->addItems(m_options->Reports);
    cbGlobalReport->setCurrentIndex(m_options->Selected);
    // The radio button and its list are disabled together, while the choice and index set above
    // stay in place.
    rbGlobalReport->setEnabled(m_options->GlobalEnabled);
    cbGlobalReport->setEnabled(m_options->GlobalEnabled);
    lbInformation = new QLabel(m_options->Information);
    lbInformation->setObjectName(QStringLiteral("lbInformation"));
    lbInformation->setWordWrap(true);

    auto* kind = new QGroupBox;
    auto* grid = new QGridLayout(kind);
    grid->setColumnMinimumWidth(0, 16);
    grid->addWidget(rbDocReport, 0, 0, 1, 2);
    grid->addWidget(rbGlobalReport, 1, 0, 1, 2);
    grid->addWidget(cbGlobalReport, 2, 1);
    grid->addWidget(lbInformation, 3, 0, 1, 2);

    btnOk = pushButton("btnOk", "OK");
    btnCancel = pushButton("btnCancel", "Cancel");
    auto* all = new QVBoxLayout(this);
    all->addWidget(chbActiveReport);
    all->addWidget(kind);
    all->addStretch(1);
    all->addLayout(dialogButtonRow({btnOk, btnCancel}));
    connect(btnOk, &QPushButton::clicked, this, &TPntServices_DG::OkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TPntServices_DG::OkClick() {
    m_options->ReportActive = chbActiveReport->isChecked();
    // The two radio buttons share a group box and exclude each other, so reading one is enough.
    m_options->GlobalReport = rbGlobalReport->isChecked();
    // An empty report list gives -1 here.
    m_options->Selected = cbGlobalReport->currentIndex();
    m_options->Ok();
    accept();
}

} // namespace vantu
