/*
 * Shows two groups of radio buttons and passes the choice to the model, which alone touches the
 * shared record. Button ids equal the model's item indexes, so checkedId can go straight to Apply
 * and the Shown results straight to button. Construction resets the record, each showing reads it,
 * and closing goes through ApplyClick or CancelClick.
 */
#include "vantu/dialogs/MColorsDlg.h"

#include "common/controls/FormLayout.h"
#include "vantu/dialogs/gDlgParts.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vantu::dialogs {

namespace {

// A group box of radio buttons, their ids the item indexes.
QGroupBox* radioGroup(const char* Name, const char* Caption, QButtonGroup* Group, int Count,
                      QString (*CaptionOf)(int32_t)) {
    // Buttons are numbered from 0 in the model's item order, and the number also ends the object
    // name, as in "rgDepth0".
    auto* box = named(new QGroupBox(tr_(Caption)), Name);
    auto* column = new QVBoxLayout(box);
    for (int i = 0; i < Count; ++i) {
        auto* item = new QRadioButton(TranslateText(CaptionOf(i)));
        item->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(Name)).arg(i));
        Group->addButton(item, i);
        column->addWidget(item);
    }
    return box;
}

// Unchecks every button of an exclusive group.
void selectNone(QButtonGroup* Group) {
    // An exclusive group will not let its checked button be unchecked, so exclusivity is lifted
    // for that one step.
    if (QAbstractButton* b = Group->checkedButton()) {
        Group->setExclusive(false);
        b->setChecked(false);
        Group->setExclusive(true);
    }
}

} // namespace

// The record is held by reference and must outlive the dialog.
TColorsDlg::TColorsDlg(QWidget* Owner, TColorsDlgResult& Result) : QDialog(Owner), m_model(Result) {
    setObjectName(QStringLiteral("ColorsDlg"));
    setWindowTitle(tr_("Colors Depth"));
    rgDepth = new QButtonGroup(this);
    rgDither = new QButtonGroup(this);
    auto* groups = new QHBoxLayout;
    groups->addWidget(
        radioGroup("rgDepth", "Colors", rgDepth, kColorDepthCount, ColorDepthCaption));
    groups->addWidget(radioGroup("rgDither", "Dithering", rgDither, kDitherCount, DitherCaption));
    btnApply = button("btnApply", "OK");
    btnCancel = button("btnCancel", "Cancel");
    btnApply->setDefault(true);
    auto* main = new QVBoxLayout(this);
    main->addLayout(groups);
    main->addLayout(dialogButtonRow({btnApply, btnCancel}));
    connect(btnApply, &QPushButton::clicked, this, [this] { ApplyClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { CancelClick(); });
    // Clears any earlier choice, so a new dialog opens with no depth selected and the dither
    // "None", the item with code 0.
    m_model.Reset();
}

// Reads the record at each showing, so a dialog shown again after OK presents the stored choice: a
// count of 16 checks button 1.
void TColorsDlg::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    const int depth = m_model.ShownDepth();
    if (depth >= 0)
        rgDepth->button(depth)->setChecked(true);
    else
        selectNone(rgDepth);
    // A code no item has leaves the group as it is.
    if (const int dither = m_model.ShownDither(); dither >= 0)
        rgDither->button(dither)->setChecked(true);
}

// checkedId is -1 when nothing is selected, and the model then keeps the stored value.
void TColorsDlg::ApplyClick() {
    m_model.Apply(rgDepth->checkedId(), rgDither->checkedId());
    done(Accepted);
}

// Ends with done, not reject: reject is overridden to call this method and would recurse without
// end.
void TColorsDlg::CancelClick() {
    m_model.Cancel();
    done(Rejected);
}

void TColorsDlg::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Escape) {
        CancelClick();
        // Without this return, the base class would answer Escape with reject and cancel a second
        // time.
        return;
    }
    QDialog::keyPressEvent(Event);
}

} // namespace vantu::dialogs
