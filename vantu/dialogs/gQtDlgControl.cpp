/*
 * Carries out the calls of a general control interface on one Qt widget, finding the widget's
 * class by qobject_cast at the time of the call. A call that does not fit the widget, or comes
 * after the widget is gone, does nothing or gives a neutral answer such as 0, false, -1 or an
 * empty string. Values live in the widget and are not cached here. Where one class derives from
 * another, the derived one is tested first, as with QCheckBox before QAbstractButton. Colours
 * travel as integers with red in the lowest byte.
 */
#include "vantu/dialogs/gQtDlgControl.h"

#include "common/controls/ChronicleCombo.h"
#include "common/controls/MorviColor.h"
#include "common/controls/SpinPub.h"
#include "vantu/dialogs/MrvLineCombos.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

namespace vantu::dialogs {

namespace {

// A marker compared as a whole, not a colour to split into bytes; SetColor replaces it with the
// button colour of the widget's palette.
constexpr int32_t kButtonFace = int32_t(0x8000000F);

// The tab widget a page belongs to, and its index there.
QTabWidget* tabOf(QWidget* w, int& index) {
    // QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the page's
    // grandparent. For a widget that is not a page the index is -1 and the result is null.
    auto* stack = w ? qobject_cast<QStackedWidget*>(w->parentWidget()) : nullptr;
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    index = tabs ? tabs->indexOf(w) : -1;
    return index >= 0 ? tabs : nullptr;
}

QColor qcolor(int32_t c) {
    // Red is the low byte and blue the third: 0xFF8000 gives red 0, green 128, blue 255. The top
    // byte is dropped.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

} // namespace

QString TQtDlgControl::Name() const {
    return m_widget ? m_widget->objectName() : QString();
}

bool TQtDlgControl::Enabled() const {
    int index;
    // A tab page answers with the state of its tab; other widgets answer for themselves.
    if (QTabWidget* tabs = tabOf(m_widget, index))
        return tabs->isTabEnabled(index);
    return m_widget && m_widget->isEnabled();
}

void TQtDlgControl::SetEnabled(bool Value) {
    if (!m_widget)
        return;
    int index;
    // For a page, the tab is switched first and then the page widget itself; other widgets take
    // only the second step.
    if (QTabWidget* tabs = tabOf(m_widget, index))
        tabs->setTabEnabled(index, Value);
    m_widget->setEnabled(Value);
}

bool TQtDlgControl::Visible() const {
    // Uses isHidden, not isVisible, so a control on a tab page that is not in front still counts
    // as visible unless it was hidden itself.
    return m_widget && !m_widget->isHidden();
}

void TQtDlgControl::SetVisible(bool Value) {
    if (m_widget)
        m_widget->setVisible(Value);
}

void TQtDlgControl::SetFocus() {
    if (auto* spin = qobject_cast<TSpinPub*>(m_widget))
        spin->SetFocus();
    else if (m_widget)
        m_widget->setFocus();
}

bool TQtDlgControl::Checked() const {
    // QAbstractButton::isChecked is also true for a partly checked box, so check boxes compare the
    // full state and a grayed one reads as not checked.
    if (auto* box = qobject_cast<QCheckBox*>(m_widget))
        return box->checkState() == Qt::Checked;
    if (auto* button = qobject_cast<QAbstractButton*>(m_widget))
        return button->isChecked();
    return false;
}

void TQtDlgControl::SetChecked(bool Value) {
    if (auto* box = qobject_cast<QCheckBox*>(m_widget)) {
        // Also ends the grayed state, since either value replaces PartiallyChecked.
        box->setCheckState(Value ? Qt::Checked : Qt::Unchecked);
    } else if (auto* button = qobject_cast<QAbstractButton*>(m_widget)) {
        QButtonGroup* group = button->group();
        if (!Value && group && group->exclusive()) {
            // An exclusive group keeps one button down; only a group that allows all up lets
            // its last button go.
            return;
        }
        button->setChecked(Value);
    }
}

bool TQtDlgControl::Grayed() const {
    auto* box = qobject_cast<QCheckBox*>(m_widget);
    return box && box->checkState() == Qt::PartiallyChecked;
}

void TQtDlgControl::SetGrayed() {
    if (auto* box = qobject_cast<QCheckBox*>(m_widget)) {
        // Tristate stays on afterwards, so the user's clicks can bring the grayed state back.
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
    }
}

bool TQtDlgControl::AllowAllUp() const {
    auto* button = qobject_cast<QAbstractButton*>(m_widget);
    // The opposite of the group's exclusive setting; a button without a group gives false.
    return button && button->group() && !button->group()->exclusive();
}

void TQtDlgControl::SetAllowAllUp(bool Value) {
    if (auto* button = qobject_cast<QAbstractButton*>(m_widget))
        if (button->group())
            button->group()->setExclusive(!Value);
}

QString TQtDlgControl::Text() const {
    if (auto* edit = qobject_cast<QLineEdit*>(m_widget))
        return edit->text();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(m_widget))
        return memo->toPlainText();
    if (auto* label = qobject_cast<QLabel*>(m_widget))
        return label->text();
    if (auto* combo = qobject_cast<QComboBox*>(m_widget))
        return combo->currentText();
    if (auto* button = qobject_cast<QAbstractButton*>(m_widget))
        return button->text();
    return {};
}

void TQtDlgControl::SetText(const QString& Value) {
    if (auto* edit = qobject_cast<QLineEdit*>(m_widget)) {
        edit->setText(Value);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(m_widget)) {
        // setPlainText resets the cursor and the undo history even for equal text, so an unchanged
        // memo is left alone.
        if (memo->toPlainText() != Value)
            memo->setPlainText(Value);
    } else if (auto* label = qobject_cast<QLabel*>(m_widget)) {
        label->setText(Value);
    } else if (auto* combo = qobject_cast<QComboBox*>(m_widget)) {
        // A fixed list can show only its own entries: findText gives -1 for an unknown text, which
        // clears the selection.
        if (combo->isEditable())
            combo->setEditText(Value);
        else
            combo->setCurrentIndex(combo->findText(Value));
    } else if (auto* button = qobject_cast<QAbstractButton*>(m_widget)) {
        button->setText(Value);
    }
}

void TQtDlgControl::SetMaxLength(int Value) {
    if (auto* edit = qobject_cast<QLineEdit*>(m_widget))
        edit->setMaxLength(Value);
}

void TQtDlgControl::SetHint(const QString& Value) {
    if (m_widget)
        m_widget->setToolTip(Value);
}

QStringList TQtDlgControl::Items() const {
    QStringList items;
    if (auto* combo = qobject_cast<QComboBox*>(m_widget))
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
    if (auto* list = qobject_cast<QListWidget*>(m_widget))
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
    return items;
}

void TQtDlgControl::SetItems(const QStringList& Value) {
    if (auto* combo = qobject_cast<QComboBox*>(m_widget)) {
        // Refilling would otherwise send index changes to the dialog as if the user had chosen
        // something. Only the combo is silenced, not the list below.
        const QSignalBlocker quiet(combo);
        combo->clear();
        combo->addItems(Value);
        // Adding items to an empty combo selects the first, so the selection is cleared and the
        // caller must set the index afterwards.
        combo->setCurrentIndex(-1);
    } else if (auto* list = qobject_cast<QListWidget*>(m_widget)) {
        list->clear();
        list->addItems(Value);
    }
}

int TQtDlgControl::ItemIndex() const {
    if (auto* combo = qobject_cast<QComboBox*>(m_widget))
        return combo->currentIndex();
    if (auto* list = qobject_cast<QListWidget*>(m_widget))
        return list->currentRow();
    // The same -1 that an empty selection gives, so a caller cannot tell the two apart.
    return -1;
}

void TQtDlgControl::SetItemIndex(int Value) {
    if (auto* combo = qobject_cast<QComboBox*>(m_widget))
        combo->setCurrentIndex(Value);
    else if (auto* list = qobject_cast<QListWidget*>(m_widget))
        list->setCurrentRow(Value);
}

void TQtDlgControl::SetColor(int32_t Value) {
    // A spin control takes its colour through its own setColor, so it is handled before the
    // general palette path.
    if (auto* spin = qobject_cast<TSpinPub*>(m_widget)) {
        spin->setColor(Value == kButtonFace ? spin->palette().color(QPalette::Button)
                                            : qcolor(Value));
        return;
    }
    if (!m_widget)
        return;
    QPalette p = m_widget->palette();
    // Base is the background role of edit fields. Only this role changes; the rest of the widget's
    // palette is kept.
    p.setColor(QPalette::Base, Value == kButtonFace ? p.color(QPalette::Button) : qcolor(Value));
    m_widget->setPalette(p);
}

void TQtDlgControl::SetFontColor(int32_t Value, bool Bold) {
    if (!m_widget)
        return;
    QPalette p = m_widget->palette();
    // WindowText is the role labels draw their text with. The font is copied and put back so that
    // only its weight changes.
    p.setColor(QPalette::WindowText, qcolor(Value));
    m_widget->setPalette(p);
    QFont f = m_widget->font();
    f.setBold(Bold);
    m_widget->setFont(f);
}

double TQtDlgControl::FloatValue() const {
    auto* spin = qobject_cast<TSpinPub*>(m_widget);
    // The 0 for other widgets looks like a real value, so ask only controls known to be spins.
    return spin ? spin->FloatValue() : 0;
}

void TQtDlgControl::SetFloatValue(double Value) {
    if (auto* spin = qobject_cast<TSpinPub*>(m_widget))
        spin->setFloatValue(Value);
}

int32_t TQtDlgControl::IntValue() const {
    auto* spin = qobject_cast<TSpinPub*>(m_widget);
    return spin ? spin->IntValue() : 0;
}

bool TQtDlgControl::NoDisplay() const {
    // Two unrelated widget kinds have this state: the spin keeps it in its core, the combo in
    // itself.
    if (auto* spin = qobject_cast<TSpinPub*>(m_widget))
        return spin->core().NoDisplay();
    if (auto* combo = qobject_cast<TMrvComboPop*>(m_widget))
        return combo->NoDisplay();
    return false;
}

void TQtDlgControl::SetNoDisplay(bool Value) {
    if (auto* spin = qobject_cast<TSpinPub*>(m_widget))
        spin->core().setNoDisplay(Value);
    else if (auto* combo = qobject_cast<TMrvComboPop*>(m_widget))
        combo->SetNoDisplay(Value);
}

void TQtDlgControl::SetBounds(double Min, double Max) {
    if (auto* spin = qobject_cast<TSpinPub*>(m_widget)) {
        spin->core().setMinValue(Min);
        spin->core().setMaxValue(Max);
    }
}

void TQtDlgControl::SetStep(double Step, int Decimals) {
    if (auto* spin = qobject_cast<TSpinPub*>(m_widget)) {
        spin->core().setIncrement(Step);
        spin->core().setPrecision(Decimals);
    }
}

void TQtDlgControl::SetFloatKind(bool Value) {
    // Chooses between vtFloat and vtInt; the step and decimals are set separately by SetStep.
    if (auto* spin = qobject_cast<TSpinPub*>(m_widget))
        spin->core().setValueType(Value ? vtFloat : vtInt);
}

void TQtDlgControl::SetPrefix(const QString& Value) {
    if (auto* spin = qobject_cast<TSpinPub*>(m_widget))
        spin->core().setPrefix(Value);
}

TColorChoice TQtDlgControl::ColorChoice() const {
    auto* picker = qobject_cast<TMorviColor*>(m_widget);
    // The core's state is cast straight to TColorChoice, so the numbers of both types must agree.
    // Other widgets give ccDefault.
    return picker ? static_cast<TColorChoice>(picker->core().ChoiceState) : ccDefault;
}

void TQtDlgControl::SetColorChoice(TColorChoice Value) {
    if (auto* picker = qobject_cast<TMorviColor*>(m_widget))
        picker->core().ChoiceState = Value;
}

int32_t TQtDlgControl::SelectionColor() const {
    auto* picker = qobject_cast<TMorviColor*>(m_widget);
    return picker ? picker->SelectionColor() : 0;
}

void TQtDlgControl::ShowColor(int32_t Value) {
    if (auto* picker = qobject_cast<TMorviColor*>(m_widget))
        picker->core().SetSelectionColorQuiet(Value);
}

void TQtDlgControl::ShowButtonFace() {
    // Passes the marker on unconverted, unlike SetColor, which resolves it through the palette.
    ShowColor(kButtonFace);
}

int32_t TQtDlgControl::LineSize() const {
    auto* combo = qobject_cast<TMrvLineSizeCombo*>(m_widget);
    return combo ? combo->LineSize() : 0;
}

void TQtDlgControl::SetLineSize(int32_t Value) {
    if (auto* combo = qobject_cast<TMrvLineSizeCombo*>(m_widget))
        combo->SetLineSize(Value);
}

int32_t TQtDlgControl::PenStyle() const {
    auto* combo = qobject_cast<TMrvLineStyleCombo*>(m_widget);
    return combo ? combo->PStyle() : 0;
}

void TQtDlgControl::SetPenStyle(int32_t Value) {
    if (auto* combo = qobject_cast<TMrvLineStyleCombo*>(m_widget))
        combo->SetPStyle(Value);
}

void TQtDlgControl::SaveEntries() {
    if (auto* combo = qobject_cast<TChronicleCombo*>(m_widget)) {
        // Saving makes the combo show an entry of the list; the value shown stays.
        const QString shown = combo->currentText();
        combo->SaveEntries();
        combo->setCurrentText(shown);
    }
}

void TQtDlgControl::SetPicture(const QImage& Value) {
    // A null image gives a null pixmap, which leaves the label without a picture.
    if (auto* label = qobject_cast<QLabel*>(m_widget))
        label->setPixmap(QPixmap::fromImage(Value));
}

} // namespace vantu::dialogs
