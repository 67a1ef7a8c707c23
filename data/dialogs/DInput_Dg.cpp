/*
 * Builds the "Check" page of the free-input dialog and keeps its controls in step with the values
 * in TInputDlgCore. loadPages copies the core's values into the widgets and readPages copies them
 * back; the checks and the storing are the core's work. In between, the click handlers show either
 * number or text limits and enable the boxes that the current choices allow. The counter box of
 * the base page overrides these choices: while it is checked, the limit controls stay disabled.
 */
#include "data/dialogs/DInput_Dg.h"

#include "common/controls/FormText.h"
#include "common/zUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vantu::data {

namespace {

// Without these calls Qt's defaults of 0 to 99.99 and two decimals would apply. Values set later
// are clamped to this range and rounded to four decimals, so 1.23456 becomes 1.2346.
QDoubleSpinBox* valueSpin(const char* Name) {
    auto* spin = named(new QDoubleSpinBox, Name);
    spin->setRange(-99999999, 2147483646);
    spin->setDecimals(4);
    return spin;
}

} // namespace

// The base constructor runs first, while this class's widget pointers are still null. The page is
// then built, inserted and connected, and the enabling rules are applied once at the end.
TInputDlg::TInputDlg(TSvrMngField& Server, uint8_t Mode, TReloadField& Reload)
    : TDefautDlg(std::make_unique<TInputDlgCore>(Server, Mode, Reload),
                 translated("\"Free input\" properties")) {
    setObjectName(QStringLiteral("TInputDlg"));
    setHelpContext(4511);
    auto* page = named(new QWidget, "tsCheck");
    auto* box = new QVBoxLayout(page);

    auto* allowed = new QGroupBox(translated("Allowable characters"));
    auto* chars = new QVBoxLayout(allowed);
    rbAlphaNumeric = named(new QRadioButton(translated("All characters")), "rbAlphaNumeric");
    rbAlphabetic = named(new QRadioButton(translated("Alphabetic ( A-Z, a-z )")), "rbAlphabetic");
    rbNumeric = named(new QRadioButton(translated("Numeric ( 0-9 )")), "rbNumeric");
    rbAlphaNumeric->setChecked(true);
    for (QRadioButton* rb : {rbAlphaNumeric, rbAlphabetic, rbNumeric})
        chars->addWidget(rb);
    box->addWidget(allowed);

    // Qt makes radio buttons with the same parent exclusive. A second group box therefore lets
    // "Check value" and "Number of characters" form their own pair, independent of the three
    // character choices.
    auto* limits = new QGroupBox;
    auto* grid = new QGridLayout(limits);
    rbCheckValue = named(new QRadioButton(translated("Check value")), "rbCheckValue");
    rbCheckValue->setChecked(true);
    auto* define =
        new QLabel(translated("Define an interval of values to check your keyboard entry:"));
    define->setWordWrap(true);
    cbMinValue = named(new QCheckBox(translated("Minimum value:")), "cbMinValue");
    spNbMin = valueSpin("spNbMin");
    edNbMin = named(new QLineEdit, "edNbMin");
    cbMaxValue = named(new QCheckBox(translated("Maximun value:")), "cbMaxValue");
    spNbMax = valueSpin("spNbMax");
    edNbMax = named(new QLineEdit, "edNbMax");
    rbMinLength = named(new QRadioButton(translated("Number of characters")), "rbMinLength");
    cbMinLength = named(new QCheckBox(translated("Minimum number of characters:")), "cbMinLength");
    spMinLimit = named(new QSpinBox, "spMinLimit");
    cbMaxLength = named(new QCheckBox(translated("Maximum number of characters:")), "cbMaxLength");
    spMaxLimit = named(new QSpinBox, "spMaxLimit");
    // Lengths are limited to 0 to 255; the spin box clamps anything outside when a field is
    // loaded.
    for (QSpinBox* spin : {spMinLimit, spMaxLimit})
        spin->setRange(0, 255);
    grid->addWidget(rbCheckValue, 0, 0, 1, 3);
    grid->addWidget(define, 1, 0, 1, 3);
    // Each value limit has a spin box and a text box side by side in the same row; valueBoxes
    // shows one of the two.
    grid->addWidget(cbMinValue, 2, 0);
    grid->addWidget(spNbMin, 2, 1);
    grid->addWidget(edNbMin, 2, 2);
    grid->addWidget(cbMaxValue, 3, 0);
    grid->addWidget(spNbMax, 3, 1);
    grid->addWidget(edNbMax, 3, 2);
    grid->addWidget(rbMinLength, 4, 0, 1, 3);
    grid->addWidget(cbMinLength, 5, 0);
    grid->addWidget(spMinLimit, 5, 1);
    grid->addWidget(cbMaxLength, 6, 0);
    grid->addWidget(spMaxLimit, 6, 1);
    grid->setColumnStretch(2, 1);
    box->addWidget(limits);

    auto* spaces = new QGroupBox(translated("Space character"));
    auto* spaceRow = new QGridLayout(spaces);
    cbxSpaceDeletion = named(new QComboBox, "cbxSpaceDeletion");
    cbxSpaceDeletion->addItems(
        {translated("<None>"), translated("At left"), translated("At right")});
    spaceRow->addWidget(new QLabel(translated("Delete space character not used:")), 0, 0);
    spaceRow->addWidget(cbxSpaceDeletion, 0, 1);
    spaceRow->setColumnStretch(2, 1);
    box->addWidget(spaces);
    box->addStretch(1);
    insertPage(1, page, translated("Check"));

    // clicked is not emitted by setChecked, so loadPages can select a character type without
    // rbNumericClick wiping the limits it is loading.
    for (QRadioButton* rb : {rbAlphaNumeric, rbAlphabetic, rbNumeric})
        connect(rb, &QRadioButton::clicked, this, [this] { rbNumericClick(); });
    // toggled also fires when code changes the choice. Switching from one button to the other
    // calls the handler twice, which does no harm because it just derives states from the current
    // checks.
    for (QRadioButton* rb : {rbCheckValue, rbMinLength})
        connect(rb, &QRadioButton::toggled, this, [this] { rbCheckValueClick(); });
    for (QCheckBox* cb : {cbMinValue, cbMaxValue, cbMinLength, cbMaxLength})
        connect(cb, &QCheckBox::toggled, this, [this] { limitBoxes(); });
    // Nothing was connected when the initial checks were set, so the matching visibility and
    // enabling are applied here.
    valueBoxes();
    rbCheckValueClick();
}

TInputChars TInputDlg::chars() const {
    return rbNumeric->isChecked()      ? TInputChars::Numeric
           : rbAlphabetic->isChecked() ? TInputChars::Alphabetic
                                       : TInputChars::All;
}

// Sets visibility alone; whether the visible box accepts input is decided in limitBoxes.
void TInputDlg::valueBoxes() {
    const bool numeric = rbNumeric->isChecked();
    spNbMin->setVisible(numeric);
    spNbMax->setVisible(numeric);
    edNbMin->setVisible(!numeric);
    edNbMax->setVisible(!numeric);
}

// Clears the value limits in the core and in the widgets together, so that the two agree. Clicking
// the type that is already selected clears them as well, since Qt emits clicked for that too.
void TInputDlg::rbNumericClick() {
    input().CharsChanged(chars());
    // With signals blocked, unchecking the two boxes does not run limitBoxes halfway; it runs once
    // at the end.
    const QSignalBlocker a(cbMinValue), b(cbMaxValue);
    spNbMin->setValue(0);
    spNbMax->setValue(0);
    cbMinValue->setChecked(false);
    cbMaxValue->setChecked(false);
    edNbMin->clear();
    edNbMax->clear();
    valueBoxes();
    limitBoxes();
}

// Enables the check boxes of the chosen kind and disables the other pair. With the counter on it
// must return early, or a toggled radio button would re-enable boxes that cbDataCounterClick has
// disabled.
void TInputDlg::rbCheckValueClick() {
    if (cbDataCounter->isChecked())
        return;
    const bool values = rbCheckValue->isChecked();
    cbMinValue->setEnabled(values);
    cbMaxValue->setEnabled(values);
    cbMinLength->setEnabled(!values);
    cbMaxLength->setEnabled(!values);
    limitBoxes();
}

// An entry box is enabled when the counter is off, its kind of limit is chosen and its own check
// box is ticked. With "Check value" chosen and just the minimum ticked, spNbMin and edNbMin are
// enabled and the other four are not.
void TInputDlg::limitBoxes() {
    const bool counter = cbDataCounter->isChecked();
    const bool values = !counter && rbCheckValue->isChecked();
    spNbMin->setEnabled(values && cbMinValue->isChecked());
    edNbMin->setEnabled(values && cbMinValue->isChecked());
    spNbMax->setEnabled(values && cbMaxValue->isChecked());
    edNbMax->setEnabled(values && cbMaxValue->isChecked());
    const bool lengths = !counter && rbMinLength->isChecked();
    spMinLimit->setEnabled(lengths && cbMinLength->isChecked());
    spMaxLimit->setEnabled(lengths && cbMaxLength->isChecked());
}

// Turning the counter on disables the page's limit and space controls without unchecking them, so
// the earlier choices return when it is turned off. The core is told just about changes made
// outside loading.
void TInputDlg::cbDataCounterClick() {
    TDefautDlg::cbDataCounterClick();
    if (rbCheckValue == nullptr)
        return; // the base page is built before this one
    const bool counter = cbDataCounter->isChecked();
    rbCheckValue->setEnabled(!counter);
    rbMinLength->setEnabled(!counter);
    cbxSpaceDeletion->setEnabled(!counter);
    if (!counter) {
        rbCheckValueClick();
        if (!m_loadingPage)
            input().CounterChanged(false);
        return;
    }
    for (QWidget* w :
         std::initializer_list<QWidget*>{cbMinValue, cbMaxValue, cbMinLength, cbMaxLength})
        w->setEnabled(false);
    limitBoxes();
    // A loaded counter keeps its alphabet; checked by hand it takes the character type's.
    if (!m_loadingPage) {
        // CounterChanged takes the counter's alphabet from C.Chars, so the page's current choice
        // is copied there first.
        input().C.Chars = chars();
        input().CounterChanged(true);
    }
}

void TInputDlg::loadPages() {
    const TInputCheckValues& c = input().C;
    // One of these three calls passes true, and that call moves the mark. Qt ignores an attempt to
    // uncheck the selected button of an exclusive group, so the order does not matter.
    rbNumeric->setChecked(c.Chars == TInputChars::Numeric);
    rbAlphabetic->setChecked(c.Chars == TInputChars::Alphabetic);
    rbAlphaNumeric->setChecked(c.Chars == TInputChars::All);
    // Keeps limitBoxes from running on a half-loaded page; the enabling is worked out after all
    // values are in.
    const QSignalBlocker a(cbMinValue), b(cbMaxValue), d(cbMinLength), e(cbMaxLength);
    cbMinValue->setChecked(c.MinValueOn);
    edNbMin->setText(c.TextMin);
    spNbMin->setValue(c.SpinMin);
    cbMaxValue->setChecked(c.MaxValueOn);
    edNbMax->setText(c.TextMax);
    spNbMax->setValue(c.SpinMax);
    spMinLimit->setValue(c.MinLength);
    spMaxLimit->setValue(c.MaxLength);
    cbMaxLength->setChecked(c.MaxLengthOn);
    cbMinLength->setChecked(c.MinLengthOn);
    rbCheckValue->setChecked(c.CheckValue);
    rbMinLength->setChecked(!c.CheckValue);
    cbxSpaceDeletion->setCurrentIndex(c.SpaceDeletion);
    valueBoxes();
    // The flag covers this call so that the enabling is refreshed without reaching CounterChanged,
    // which is meant for changes made by hand.
    m_loadingPage = true;
    cbDataCounterClick();
    m_loadingPage = false;
    rbCheckValueClick();
}

// Reads hidden and disabled controls too; the core later picks the values that fit Chars and
// CheckValue. KeepLastValue has no control on this page, so the core's loaded value is left
// untouched.
void TInputDlg::readPages() {
    TInputCheckValues& c = input().C;
    c.Chars = chars();
    c.CheckValue = rbCheckValue->isChecked();
    c.MinValueOn = cbMinValue->isChecked();
    c.MaxValueOn = cbMaxValue->isChecked();
    c.SpinMin = spNbMin->value();
    c.SpinMax = spNbMax->value();
    c.TextMin = edNbMin->text();
    c.TextMax = edNbMax->text();
    c.MinLengthOn = cbMinLength->isChecked();
    c.MaxLengthOn = cbMaxLength->isChecked();
    c.MinLength = spMinLimit->value();
    c.MaxLength = spMaxLimit->value();
    c.SpaceDeletion = cbxSpaceDeletion->currentIndex();
}

} // namespace vantu::data
