/*
 * Turns the rows of a change table into edits of a form's widgets. Each row is matched to a
 * control by object name, then a switch on its kind casts the control to the type that kind needs.
 * Edits of single items read the whole list, change the copy and write it back, so combo boxes and
 * radio groups share one path. A row that does not fit throws at once: the rows before it stay
 * applied and those after it are not reached.
 */
#include "drivers/engine/dialogs/VariantApplier.h"

#include "drivers/engine/dialogs/RadioGroup.h"
#include "platform/error/EVantuError.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

namespace vantu::drvdialogs {

namespace {

// The message joins control and reason, as in "id_Nothing: no such control in the form". Being
// noreturn, it can end an else branch with nothing after it.
[[noreturn]] void fault(const TControlChange& Change, const char* What) {
    throw EVantuError(
        "EDrvDialog",
        (QStringLiteral("%1: %2").arg(Change.Control, QLatin1String(What))).toStdString());
}

// Replaces the whole list. Clearing a combo box also drops its current choice, so a kept value has
// to be selected after the changes.
void setItems(QWidget& Control, const QStringList& Items, const TControlChange& Change) {
    if (auto* combo = qobject_cast<QComboBox*>(&Control)) {
        combo->clear();
        combo->addItems(Items);
    } else if (auto* radio = qobject_cast<TRadioGroup*>(&Control)) {
        radio->setItems(Items);
    } else {
        fault(Change, "not a list");
    }
}

void apply(QWidget& Control, const TControlChange& Change) {
    switch (Change.Kind) {
    case TControlChange::Hide:
        Control.hide();
        break;
    case TControlChange::Show:
        // A control the form file hides; it shows with its window.
        Control.setHidden(false);
        break;
    case TControlChange::Disable:
        Control.setEnabled(false);
        break;
    case TControlChange::Enable:
        Control.setEnabled(true);
        break;
    case TControlChange::Uncheck:
        if (auto* button = qobject_cast<QAbstractButton*>(&Control))
            button->setChecked(false);
        else
            fault(Change, "not a check box");
        break;
    case TControlChange::Items:
        setItems(Control, Change.Texts, Change);
        break;
    case TControlChange::FirstItems:
        // A Value beyond the end keeps the whole list and raises no fault. A control that is no
        // list yields no items here and is refused by setItems.
        setItems(Control, itemsOf(Control).mid(0, Change.Value), Change);
        break;
    case TControlChange::RemoveItem: {
        QStringList items = itemsOf(Control);
        // removeAt needs an index inside the list. For a control without items the list is empty,
        // so every Value is refused here.
        if (Change.Value < 0 || Change.Value >= items.size())
            fault(Change, "no such item");
        items.removeAt(Change.Value);
        setItems(Control, items, Change);
        break;
    }
    case TControlChange::InsertItem: {
        QStringList items = itemsOf(Control);
        // Value may equal the size, which appends: with three items, 3 is still a place and 4 is
        // not. Texts is checked first because Texts[0] is read below.
        if (Change.Texts.isEmpty() || Change.Value < 0 || Change.Value > items.size())
            fault(Change, "no such place");
        items.insert(Change.Value, Change.Texts[0]);
        setItems(Control, items, Change);
        break;
    }
    case TControlChange::ReplaceItem: {
        QStringList items = itemsOf(Control);
        // The size itself is refused, unlike for an insertion, since there is no item there to
        // replace.
        if (Change.Texts.isEmpty() || Change.Value < 0 || Change.Value >= items.size())
            fault(Change, "no such item");
        items[Change.Value] = Change.Texts[0];
        setItems(Control, items, Change);
        break;
    }
    case TControlChange::Maximum:
        // Lowering the limit below the current value makes the spin box cut that value to the new
        // maximum.
        if (auto* spin = qobject_cast<QSpinBox*>(&Control))
            spin->setMaximum(Change.Value);
        else
            fault(Change, "not a spin edit");
        break;
    case TControlChange::Columns:
        if (auto* radio = qobject_cast<TRadioGroup*>(&Control))
            radio->setColumns(Change.Value);
        else
            fault(Change, "not a radio group");
        break;
    case TControlChange::Caption: {
        // value(0) gives an empty string when the row has no text, so such a row clears the
        // caption.
        const QString text = Change.Texts.value(0);
        // Asked before the casts, so that a row naming the form itself sets its window title.
        if (Control.isWindow())
            Control.setWindowTitle(text);
        else if (auto* group = qobject_cast<QGroupBox*>(&Control))
            group->setTitle(text);
        else if (auto* label = qobject_cast<QLabel*>(&Control))
            label->setText(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(&Control))
            button->setText(text);
        else
            fault(Change, "has no caption");
        break;
    }
    case TControlChange::Hint:
        Control.setToolTip(Change.Texts.value(0));
        break;
    }
}

} // namespace

// Any other control gives an empty list and no fault, so a caller cannot tell it from an empty
// list.
QStringList itemsOf(const QWidget& Control) {
    if (auto* combo = qobject_cast<const QComboBox*>(&Control)) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }
    if (auto* radio = qobject_cast<const TRadioGroup*>(&Control))
        return radio->items();
    return {};
}

// Order counts: the index in a later row refers to the list as the earlier rows left it.
void applyChanges(QWidget& Form, const TControlChanges& Changes) {
    for (const TControlChange& change : Changes) {
        // findChild searches only below the form, so the form's own name is compared first.
        QWidget* control =
            Form.objectName() == change.Control ? &Form : Form.findChild<QWidget*>(change.Control);
        if (control == nullptr)
            fault(change, "no such control in the form");
        apply(*control, change);
    }
}

// Picks out the Maximum rows in their order and runs them through applyChanges, so a limit on a
// control the form lacks raises here too.
void applyLimits(QWidget& Form, const TControlChanges& Changes) {
    TControlChanges limits;
    for (const TControlChange& change : Changes)
        if (change.Kind == TControlChange::Maximum)
            limits.append(change);
    applyChanges(Form, limits);
}

} // namespace vantu::drvdialogs
