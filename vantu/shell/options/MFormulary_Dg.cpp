/*
 * Builds the dialog that edits the default form and the form designer's settings, working on one
 * TFormularyOptions value. The constructor loads that value and fills the controls from it;
 * OkClick copies the controls back into it and saves. The designer group is built for every user
 * but starts hidden, and event() reveals it on activation when the loaded options permit. Hidden
 * controls carry the loaded values as well, so OK can read all of them whether or not the group
 * was ever shown.
 */
#include "vantu/shell/options/MFormulary_Dg.h"

#include "common/controls/FormLayout.h"
#include "common/zUtils.h"
#include "common/zVntRegistry.h"
#include "vantu/shell/MDialogControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantu {

namespace {

constexpr int kHelpTopic = 6104;

// The button is created without a parent; it gets one when its layout is attached to gbDesigner.
TMorviColor* colour(const char* name, uint32_t value) {
    auto* c = new TMorviColor;
    c->setObjectName(QLatin1String(name));
    showColour(c, value);
    c->setMinimumSize(48, 22);
    return c;
}

// The limits go in before the value, so the value meets its final range. The edit width must be
// set before fitSpin, which lays out the parts and then freezes the widget at the resulting size.
TSpinPub* spin(const char* name, int32_t value, int32_t min, int32_t max) {
    auto* s = new TSpinPub;
    s->setObjectName(QLatin1String(name));
    s->core().setMinValue(min);
    s->core().setMaxValue(max);
    s->setIntValue(value);
    s->setEditSize(50);
    fitSpin(s);
    return s;
}

} // namespace

TFormulary_DG::TFormulary_DG(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Formulary_DG"));
    setWindowTitle(TranslateText(QStringLiteral("Form options")));
    // Must run before any control is built, since each one takes its starting value from
    // m_options.
    m_options.Load();

    cbDefault = new QComboBox;
    cbDefault->setObjectName(QStringLiteral("cbDefault"));
    cbDefault->addItems(m_options.Forms);
    // The combo's index is used directly as an index into Forms, with 0 for "no form". Sorting or
    // filtering the combo alone would break that match in OkClick.
    cbDefault->setCurrentIndex(m_options.DefaultForm);
    auto* top = new QFormLayout;
    top->addRow(TranslateText(QStringLiteral("Default form")), cbDefault);

    ccFormColor = colour("ccFormColor", m_options.DesignerColor);
    ccGridColor = colour("ccGridColor", m_options.GridColor);
    // These limits repeat the ones TFormularyOptions::Load clamps to, 5 to 100 here and 3 to 30
    // for the grab size. A stored step of 2 is therefore shown as 5, and OK writes 5. Change both
    // places together.
    spGridStep = spin("spGridStep", m_options.GridStep, 5, 100);
    spGrabSize = spin("spGrabSize", m_options.GrabSize, 3, 30);
    ckbShowHint = checkBox("ckbShowHint", "Show hint when move/size", m_options.ShowHint);
    ckbDisplayGrid = checkBox("ckbDisplayGrid", "Display Grid", m_options.DisplayGrid);
    ckbSnapToGrid = checkBox("ckbSnapToGrid", "Snap to grid", m_options.GridSnap);
    ccGrabNB = colour("ccGrabNB", m_options.GrabNB);
    ccGrabNF = colour("ccGrabNF", m_options.GrabNF);
    ccGrabMB = colour("ccGrabMB", m_options.GrabMB);
    ccGrabMF = colour("ccGrabMF", m_options.GrabMF);
    ccGrabLB = colour("ccGrabLB", m_options.GrabLB);
    ccGrabLF = colour("ccGrabLF", m_options.GrabLF);

    gbDesigner = new QGroupBox(TranslateText(QStringLiteral("Form designer")));
    gbDesigner->setObjectName(QStringLiteral("gbDesigner"));
    auto* settings = new QGridLayout(gbDesigner);
    const auto caption = [](const char* text) {
        return new QLabel(TranslateText(QString::fromLatin1(text)));
    };
    settings->addWidget(caption("Form color"), 0, 0);
    settings->addWidget(ccFormColor, 0, 1);
    settings->addWidget(caption("Grid color"), 0, 2);
    settings->addWidget(ccGridColor, 0, 3);
    settings->addWidget(caption("Grid step"), 1, 0);
    settings->addWidget(spGridStep, 1, 1);
    settings->addWidget(caption("Grab size"), 1, 2);
    settings->addWidget(spGrabSize, 1, 3);
    settings->addWidget(ckbShowHint, 2, 0, 1, 4);
    settings->addWidget(ckbDisplayGrid, 3, 0, 1, 4);
    settings->addWidget(ckbSnapToGrid, 4, 0, 1, 4);
    auto* handles = new QGridLayout;
    handles->addWidget(caption("Border"), 0, 1, Qt::AlignCenter);
    handles->addWidget(caption("Fill"), 0, 2, Qt::AlignCenter);
    const char* kinds[] = {"Normal", "Multi", "Locked"};
    // Rows follow the order of kinds, columns the order border, fill. Row r lands in grid row r +
    // 1 because row 0 holds the column headings.
    TMorviColor* grabs[3][2] = {{ccGrabNB, ccGrabNF}, {ccGrabMB, ccGrabMF}, {ccGrabLB, ccGrabLF}};
    for (int r = 0; r < 3; ++r) {
        handles->addWidget(caption(kinds[r]), r + 1, 0);
        handles->addWidget(grabs[r][0], r + 1, 1);
        handles->addWidget(grabs[r][1], r + 1, 2);
    }
    settings->addLayout(handles, 5, 0, 1, 4);
    gbDesigner->setVisible(false);

    btnOk = pushButton("btnOk", "OK");
    btnCancel = pushButton("btnCancel", "Cancel");
    btnHelp = pushButton("btnHelp", "Help");
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(gbDesigner);
    all->addStretch(1);
    all->addLayout(dialogButtonRow({btnOk, btnCancel, btnHelp}));
    connect(btnOk, &QPushButton::clicked, this, &TFormulary_DG::OkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(kHelpTopic, 0); });
}

// Activation comes again whenever the user returns to the dialog. The isVisible test lets the
// group appear and the window resize only the first time, so later activations leave the window's
// size alone. The event goes on to QDialog in every case.
bool TFormulary_DG::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && m_options.DesignerVisible &&
        !gbDesigner->isVisible()) {
        gbDesigner->setVisible(true);
        adjustSize();
    }
    return QDialog::event(event);
}

void TFormulary_DG::OkClick() {
    // A combo without a selection reports -1; that becomes 0, which Save stores as "<None>".
    m_options.DefaultForm = qMax(0, cbDefault->currentIndex());
    m_options.DesignerColor = ccFormColor->SelectionColor();
    m_options.GridColor = ccGridColor->SelectionColor();
    m_options.GridStep = spGridStep->IntValue();
    m_options.GrabSize = spGrabSize->IntValue();
    m_options.ShowHint = ckbShowHint->isChecked();
    m_options.DisplayGrid = ckbDisplayGrid->isChecked();
    m_options.GridSnap = ckbSnapToGrid->isChecked();
    m_options.GrabNB = ccGrabNB->SelectionColor();
    m_options.GrabNF = ccGrabNF->SelectionColor();
    m_options.GrabMB = ccGrabMB->SelectionColor();
    m_options.GrabMF = ccGrabMF->SelectionColor();
    m_options.GrabLB = ccGrabLB->SelectionColor();
    m_options.GrabLF = ccGrabLF->SelectionColor();
    // The dialog closes only after a successful save. Otherwise it stays open with the user's
    // entries still in the controls, ready for another try.
    if (m_options.Save())
        accept();
}

} // namespace vantu
