/*
 * Adds a mask page to the base variable dialog and swaps its two plain value boxes for masked
 * ones. What the user does with the mask controls goes to the core first, which settles mask,
 * space character and literal flag together; showMask then copies the outcome back into the
 * widgets. Values typed through the mask reach the core in readPages, when OK is pressed.
 */
#include "data/dialogs/DCustomized_Dg.h"

#include "common/controls/FormText.h"
#include "common/controls/MaskEdit.h"
#include "common/zUtils.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vantu::data {

namespace {

template <class W> W* bold(W* Widget) {
    QFont font = Widget->font();
    font.setBold(true);
    Widget->setFont(font);
    return Widget;
}

} // namespace

// masked() relies on the core made here being a TCustomizedDlgCore: its static_cast assumes that
// type.
TCustomizedDlg::TCustomizedDlg(TSvrMngField& Server, uint8_t Mode, TReloadField& Reload)
    : TDefautDlg(std::make_unique<TCustomizedDlgCore>(Server, Mode, Reload),
                 translated("\"Mask Edit input\" properties")) {
    setObjectName(QStringLiteral("TCustomizedDlg"));
    setHelpContext(4513);
    meDefaultValue = named(new TMaskEdit, "meDefaultValue");
    // The plain box is hidden, not deleted, because the base still fills and reads it through
    // edDefaultValue. The same goes for edCurrentValue below.
    replaceEditor(edDefaultValue, meDefaultValue);
    edCurrentValueMask = named(new TMaskEdit, "edCurrentValueMask");
    replaceEditor(edCurrentValue, edCurrentValueMask);
    rbIncrement->setText(translated("Increment (5-6-7-8 ...)"));
    rbDecrement->setText(translated("Decrement (8-7-6-5 ...)"));
    // The captions give the examples here.
    for (const char* example : {"lbIncrementExample", "lbDecrementExample"})
        findChild<QLabel*>(QLatin1String(example))->setVisible(false);

    auto* page = named(new QWidget, "tsCheck");
    auto* box = new QVBoxLayout(page);
    box->addWidget(bold(new QLabel(translated("Mask description"))));
    box->addWidget(new QLabel(translated("Select a mask:")));
    lbxMask = named(new QListWidget, "lbxMask");
    // Row i must stay entry i of PredefinedMasks: the row number is what MaskChosen receives and
    // what loadPages selects from NumMask.
    for (int i = 0; i < TCustomizedDlgCore::PredefinedMasks().size(); ++i) {
        const TPredefinedMask& m = TCustomizedDlgCore::PredefinedMasks().at(i);
        auto* item = new QListWidgetItem(u' ' + PadTo40(TranslateText(m.Description)));
        item->setData(Qt::UserRole, TCustomizedDlgCore::MaskEntry(i));
        item->setToolTip(m.Mask);
        lbxMask->addItem(item);
    }
    QFont fixed = lbxMask->font();
    fixed.setFamily(QStringLiteral("Monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    lbxMask->setFont(fixed);
    box->addWidget(lbxMask, 1);
    auto* form = new QFormLayout;
    edMask = bold(named(new QLineEdit, "edMask"));
    edSpaceCaract = named(new QLineEdit, "edSpaceCaract");
    edSpaceCaract->setMaxLength(1);
    edSpaceCaract->setMaximumWidth(edSpaceCaract->fontMetrics().horizontalAdvance(u'W') * 4);
    cbLiteralCaract =
        named(new QCheckBox(translated("Print with literal characters")), "cbLiteralCaract");
    edMaskTest = bold(named(new TMaskEdit, "edMaskTest"));
    form->addRow(translated("Input mask:"), edMask);
    form->addRow(translated("Space character:"), edSpaceCaract);
    form->addRow(QString(), cbLiteralCaract);
    form->addRow(translated("Test your mask:"), edMaskTest);
    box->addLayout(form);
    insertPage(1, page, translated("Check"));

    // A choice is a selection: the list's focus alone makes a row current without choosing it.
    connect(lbxMask, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> chosen = lbxMask->selectedItems();
        // Clearing the selection lands here too, with nothing chosen, and must not reach the core
        // as a row.
        if (chosen.isEmpty())
            return;
        masked().MaskChosen(lbxMask->row(chosen.first()));
        showMask();
    });
    // textEdited, and clicked further down, are not emitted by setText or setChecked, so showMask
    // can write to these widgets without starting the handlers again.
    connect(edMask, &QLineEdit::textEdited, this, [this](const QString& Text) {
        // A mask typed by hand is none of the list's.
        const QSignalBlocker block(lbxMask);
        lbxMask->clearSelection();
        masked().MaskChosen(-1);
        masked().MaskChanged(Text);
        showMask();
    });
    connect(edSpaceCaract, &QLineEdit::textEdited, this, [this](const QString& Text) {
        masked().SpaceChanged(Text);
        showMask();
    });
    connect(cbLiteralCaract, &QCheckBox::clicked, this, [this](bool Checked) {
        masked().LiteralChanged(Checked);
        showMask();
    });
    connect(rbManual, &QRadioButton::toggled, this, [this] { currentValueBox(); });
    // First fill, from the core's starting values; the base calls loadPages again on the first
    // show, after the field is loaded.
    loadPages();
}

void TCustomizedDlg::showMask() {
    const TCustomizedDlgCore& core = masked();
    if (edMask->text() != core.Mask) {
        // setText moves the cursor to the end, so it is put back, limited to the new length:
        // cursor 12 in a mask now 9 long goes to 9.
        const int cursor = edMask->cursorPosition();
        edMask->setText(core.Mask);
        edMask->setCursorPosition(std::min(cursor, static_cast<int>(core.Mask.size())));
    }
    if (edSpaceCaract->text() != core.SpaceCaract)
        edSpaceCaract->setText(core.SpaceCaract);
    cbLiteralCaract->setChecked(core.LiteralCaract);
    // An unchanged mask leaves the masked edits alone, or text typed there and not yet read would
    // be lost. A null QString equals an empty one, so the isNull test is what lets loadPages force
    // a refresh even for an empty mask.
    if (m_shownMask == core.Mask && !m_shownMask.isNull())
        return;
    m_shownMask = core.Mask;
    edMaskTest->ClearValue();
    edMaskTest->SetEditMask(core.Mask);
    meDefaultValue->ClearValue();
    meDefaultValue->SetEditMask(core.Mask);
    meDefaultValue->SetValue(core.DefaultMasked);
    edCurrentValueMask->ClearValue();
    edCurrentValueMask->SetEditMask(core.Mask);
    edCurrentValueMask->SetValue(core.CurrentMasked);
}

void TCustomizedDlg::currentValueBox() {
    edCurrentValueMask->setEnabled(cbDataCounter->isChecked() && rbAutomatic->isChecked());
}

void TCustomizedDlg::cbDataCounterClick() {
    TDefautDlg::cbDataCounterClick();
    // The masked box is null until the constructor has made it.
    if (edCurrentValueMask != nullptr)
        currentValueBox();
}

void TCustomizedDlg::loadPages() {
    {
        // Without the block, restoring the row would run MaskChosen as if the user had picked it,
        // over the values just loaded.
        const QSignalBlocker block(lbxMask);
        lbxMask->clearSelection();
        if (masked().NumMask >= 0)
            lbxMask->setCurrentRow(masked().NumMask);
    }
    m_shownMask = QString();
    showMask();
    // Needed here because loadControls calls the base cbDataCounterClick by its qualified name,
    // which skips the override.
    currentValueBox();
}

void TCustomizedDlg::readPages() {
    TCustomizedDlgCore& core = masked();
    core.DefaultMasked = meDefaultValue->Value();
    core.CurrentMasked = edCurrentValueMask->Value();
}

} // namespace vantu::data
