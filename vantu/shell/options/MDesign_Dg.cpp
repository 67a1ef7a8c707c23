/*
 * Puts the design options into widgets and takes them back at OK. The options are read once, when
 * the dialog is built, and from then on the widgets hold the edits. OkClick copies them all into
 * the options and saves; if that fails the dialog stays open with the edits in place. Cancel
 * leaves the options object as it was.
 */
#include "vantu/shell/options/MDesign_Dg.h"

#include "common/controls/FormLayout.h"
#include "common/zUtils.h"
#include "vantu/shell/MDialogControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantu {

namespace {

// A shift step: held and bounded in document pixels, shown in Unit.
TSpinPub* shiftSpin(const char* name, double value, TMetricsUnit unit, double min) {
    auto* spin = new TSpinPub;
    spin->setObjectName(QLatin1String(name));
    SpinPubCore& core = spin->core();
    core.setSpinMode(smMetric);
    core.setValueType(vtFloat);
    core.setUnitValue(suDot);
    core.setUnitEdit(MetricsToSpinUnit(unit));
    core.setUnitLimit(suDot);
    core.setMinValue(min);
    // The limits are in pixels, so 100 is the same distance whether the box shows millimetres or
    // inches, and the value read at OK needs no conversion before it goes to the options.
    core.setMaxValue(100);
    spin->setFloatValue(value);
    spin->setEditSize(90);
    fitSpin(spin);
    return spin;
}

} // namespace

TDesign_DG::TDesign_DG(TMetricsUnit ShiftUnit, QWidget* parent)
    : QDialog(parent), m_options(ShiftUnit) {
    setObjectName(QStringLiteral("Design_DG"));
    setWindowTitle(TranslateText(QStringLiteral("Design options")));

    // Each shift has its own lower bound, 0.03 and 0.3 pixels; neither box limits the other.
    spFineShift = shiftSpin("spFineShift", m_options.FineShift, ShiftUnit, 0.03);
    spQuickShift = shiftSpin("spQuickShift", m_options.QuickShift, ShiftUnit, 0.3);
    auto* shifts = new QGroupBox(TranslateText(QStringLiteral("Shift")));
    auto* shiftForm = new QFormLayout(shifts);
    shiftForm->addRow(TranslateText(QStringLiteral("Fine shift (CTRL+Direction keys) :")),
                      spFineShift);
    shiftForm->addRow(TranslateText(QStringLiteral("Quick shift ( Direction  keys) :")),
                      spQuickShift);

    ckbGridActivate = checkBox("ckbGridActivate", "Grid Snap", m_options.GridActivate);
    ckbGridShow = checkBox("ckbGridShow", "Display Grid", m_options.GridShow);
    cbSpacing = new QComboBox;
    cbSpacing->setObjectName(QStringLiteral("cbSpacing"));
    cbSpacing->addItems(m_options.SpacingItems);
    // The options have already bounded the index to this list, so it selects an existing item.
    cbSpacing->setCurrentIndex(m_options.SpacingIndex);
    auto* grid = new QGroupBox(TranslateText(QStringLiteral("Grid")));
    auto* gridForm = new QFormLayout(grid);
    gridForm->addRow(ckbGridActivate);
    gridForm->addRow(ckbGridShow);
    gridForm->addRow(TranslateText(QStringLiteral("Spacing:")), cbSpacing);

    chbEanStandard =
        checkBox("chbEanStandard", "Use and Show EAN/UCC Standards", m_options.EanWarning);
    ckbShowZi = checkBox("ckbShowZi", "Display print zone", m_options.PrintZoneShow);

    btnOk = pushButton("btnOk", "OK");
    btnCancel = pushButton("btnCancel", "Cancel");
    // The group boxes and the spacing list are made without a parent; the layouts give them to the
    // dialog, which destroys them, so the member pointers own nothing.
    auto* all = new QVBoxLayout(this);
    all->addWidget(shifts);
    all->addWidget(grid);
    all->addWidget(chbEanStandard);
    all->addWidget(ckbShowZi);
    all->addStretch(1);
    all->addLayout(dialogButtonRow({btnOk, btnCancel}));
    connect(btnOk, &QPushButton::clicked, this, &TDesign_DG::OkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TDesign_DG::OkClick() {
    // The options keep these values even when the save fails; the next OK overwrites them from the
    // widgets again.
    m_options.FineShift = spFineShift->FloatValue();
    m_options.QuickShift = spQuickShift->FloatValue();
    m_options.GridActivate = ckbGridActivate->isChecked();
    m_options.GridShow = ckbGridShow->isChecked();
    m_options.EanWarning = chbEanStandard->isChecked();
    m_options.PrintZoneShow = ckbShowZi->isChecked();
    // A combo box without a selection reports -1, which is stored as the first item, 0.
    m_options.SpacingIndex = qMax(0, cbSpacing->currentIndex());
    if (m_options.Save())
        accept();
}

} // namespace vantu
