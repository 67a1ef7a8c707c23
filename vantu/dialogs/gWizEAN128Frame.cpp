/*
 * Offers one input panel for each way of entering a GS1-128 identifier and turns the inputs into
 * an element string. Init copies an entry, picks the panel and fills it from the stored string;
 * after that, changes to the inputs run rebuild, which stores the new string in FEntry and shows
 * it in the example box. Validate judges that last built string and Current hands the entry back.
 * FShown says which panel counts, and FLoading holds rebuild back while inputs are being filled.
 * SetPageControls should come before Init, which already uses the page's controls.
 */
#include "vantu/dialogs/gWizEAN128Frame.h"

#include "common/zUtils.h"
#include "vantu/dialogs/gWizEAN128Entry.h"
#include "vantu/document/gGS1AI.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantu::dialogs {

namespace {

// Returns the widget with its own type, so that naming can wrap the construction.
template <typename T> T* named(T* Widget, const QString& Name) {
    Widget->setObjectName(Name);
    return Widget;
}

QSpinBox* spin(QWidget* Parent, const char* Name, int Min, int Max) {
    auto* s = named(new QSpinBox(Parent), QString::fromLatin1(Name));
    // Later setValue calls are clamped to this range, so a stored value outside it shows as the
    // nearest end.
    s->setRange(Min, Max);
    return s;
}

QLabel* label(QWidget* Parent, const QString& Text) {
    return new QLabel(TranslateText(Text), Parent);
}

// The stored element string behind its first ")".
QString afterParen(const QString& Element) {
    // "(3102)001250" gives "001250"; text without a ")" gives an empty string.
    const qsizetype close = Element.indexOf(QLatin1Char(')'));
    return close < 0 ? QString() : Element.mid(close + 1);
}

// The digit just before the first ")", 0 when there is none.
int32_t digitBeforeParen(const QString& Element) {
    const qsizetype close = Element.indexOf(QLatin1Char(')'));
    // Testing for less than 1 covers both a missing ")" and one in first place, where there is no
    // character before it to read. "(3102)" gives 2.
    if (close < 1 || !Element[close - 1].isDigit())
        return 0;
    return Element[close - 1].digitValue();
}

bool carriesCurrency(const QString& AI) {
    // The comparison needs the final "n", which Init puts back on measure identifiers that arrive
    // without it.
    return AI == QLatin1String("391n") || AI == QLatin1String("393n");
}

bool carriesExtra(const QString& AI) {
    // This is the same pair that BuildCountryElement tests. If the two differed, the panel would
    // offer an input that the builder ignores, or hide one that it uses.
    return AI == QLatin1String("423") || AI == QLatin1String("703x");
}

int twoDigitYear(const QDate& Date) {
    return Date.year() % 100;
}

} // namespace

TWizFrame::TWizFrame(const std::vector<TCountryRow>& Countries, TEAN128Variables Variables,
                     QWidget* Parent)
    : QWidget(Parent), FCountries(Countries), FVariables(std::move(Variables)) {
    setObjectName(QStringLiteral("WizFrame"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto addPanel = [&](const char* Name, int Tag) {
        auto* p = named(new QWidget(this), QString::fromLatin1(Name));
        // The tags 0 to 6 are the values of TEntryPanelKind; the variable panel has no such kind
        // and gets -1.
        p->setProperty("tag", Tag);
        layout->addWidget(p);
        FPanels.push_back(p);
        return p;
    };
    // The signal's arguments are dropped because rebuild reads the widgets itself, so one helper
    // serves text, index, value and toggle signals alike.
    auto rebuildOn = [this](auto* Sender, auto Signal) {
        connect(Sender, Signal, this, [this] { rebuild(); });
    };

    // plain data
    QWidget* p = addPanel("panFix", 0);
    auto* form = new QFormLayout(p);
    edData = named(new QLineEdit(QStringLiteral("0"), p), QStringLiteral("edData"));
    form->addRow(label(p, QStringLiteral("Enter your data :")), edData);
    rebuildOn(edData, &QLineEdit::textChanged);

    // digit count: the count's legend sets it with a click
    p = addPanel("panDigit", 1);
    auto* grid = new QGridLayout(p);
    spDigits = spin(p, "spDigits", 0, 9);
    edDigits = named(new QLineEdit(p), QStringLiteral("edDigits"));
    edDigits->setMaxLength(1);
    grid->addWidget(label(p, QStringLiteral("n")), 0, 0);
    grid->addWidget(label(p, QStringLiteral("Length")), 0, 1);
    for (int n = 0; n <= 9; ++n) {
        auto* b = named(new QToolButton(p), QStringLiteral("lblDigit%1").arg(n));
        b->setAutoRaise(true);
        b->setText(QStringLiteral("%1 .....").arg(n));
        // Counts 0 to 4 fill the left pair of columns and 5 to 9 the right one: 7 lands in row 3,
        // column 2, with its length 15 beside it.
        grid->addWidget(b, 1 + n % 5, 2 * (n / 5));
        grid->addWidget(new QLabel(QString::number(2 * n + 1), p), 1 + n % 5, 2 * (n / 5) + 1);
        // setDigitCount keeps the spin box silent, so the rebuild is called here, after MaxLength
        // is set, and the example shows the new length.
        connect(b, &QToolButton::clicked, this, [this, n] {
            setDigitCount(n);
            FEntry.MaxLength = 2 * n + 1;
            rebuild();
        });
    }
    grid->addWidget(spDigits, 6, 0);
    grid->addWidget(edDigits, 6, 1, 1, 3);
    connect(spDigits, &QSpinBox::valueChanged, this, [this](int Value) {
        // A count of 4 allows 9 characters. Lowering the count makes QLineEdit cut text that no
        // longer fits, so the limit has to change before the rebuild reads it.
        edDigits->setMaxLength(2 * Value + 1);
        rebuild();
    });
    rebuildOn(edDigits, &QLineEdit::textChanged);

    // date
    p = addPanel("panDate", 2);
    form = new QFormLayout(p);
    spYear = spin(p, "spYear", 0, 99);
    spMounth = spin(p, "spMounth", 1, 12);
    // The day starts at 0, unlike the month, because 0 means that no day is given; it goes into
    // the element as "00".
    spDay = spin(p, "spDay", 0, 31);
    spDay->setToolTip(
        TranslateText(QStringLiteral("Set this value to 0 if you don't use the day")));
    form->addRow(label(p, QStringLiteral("Year :")), spYear);
    form->addRow(label(p, QStringLiteral("Month :")), spMounth);
    form->addRow(label(p, QStringLiteral("Day :")), spDay);

    // measure
    p = addPanel("panMeasure", 3);
    form = new QFormLayout(p);
    spComma = spin(p, "spComma", 0, 9);
    edMeasure = named(new QLineEdit(QStringLiteral("0"), p), QStringLiteral("edMeasure"));
    lblExemple = named(new QLabel(p), QStringLiteral("lblExemple"));
    cbAmountCountry = named(new QComboBox(p), QStringLiteral("cbAmountCountry"));
    fillCountries(cbAmountCountry);
    lblAmountCountry = label(p, QStringLiteral("Select a country :"));
    form->addRow(lblAmountCountry, cbAmountCountry);
    form->addRow(label(p, QStringLiteral("Comma Position :")), spComma);
    form->addRow(label(p, QStringLiteral("Enter your data :")), edMeasure);
    form->addRow(lblExemple);
    rebuildOn(spComma, &QSpinBox::valueChanged);
    rebuildOn(edMeasure, &QLineEdit::textChanged);
    // Connected after fillCountries, since the first item added to an empty combo box changes its
    // index and would run rebuild on a half-built frame. The other country lists keep the same
    // order.
    rebuildOn(cbAmountCountry, &QComboBox::currentIndexChanged);

    // country
    p = addPanel("panCountry", 4);
    form = new QFormLayout(p);
    cbCountry = named(new QComboBox(p), QStringLiteral("cbCountry"));
    fillCountries(cbCountry);
    edCountry = named(new QLineEdit(QStringLiteral("0"), p), QStringLiteral("edCountry"));
    lblCountry = label(p, QStringLiteral("Enter your data :"));
    spProc = spin(p, "spProc", 0, 9);
    lblProc = label(p, QStringLiteral("Processor :"));
    lblProcRange = new QLabel(QStringLiteral("0..9"), p);
    auto* proc = new QHBoxLayout;
    proc->addWidget(spProc);
    proc->addWidget(lblProcRange);
    proc->addStretch();
    form->addRow(label(p, QStringLiteral("Select a country :")), cbCountry);
    form->addRow(lblCountry, edCountry);
    form->addRow(lblProc, proc);
    rebuildOn(cbCountry, &QComboBox::currentIndexChanged);
    rebuildOn(edCountry, &QLineEdit::textChanged);
    rebuildOn(spProc, &QSpinBox::valueChanged);

    // date and time
    p = addPanel("panTime", 5);
    form = new QFormLayout(p);
    spYearTime = spin(p, "spYearTime", 0, 99);
    spMounthTime = spin(p, "spMounthTime", 1, 12);
    spDayTime = spin(p, "spDayTime", 0, 31);
    spHour = spin(p, "spHour", 0, 23);
    // Minute 00 is a minute like any other: a stored one must load back.
    spMinute = spin(p, "spMinute", 0, 59);
    spSecond = spin(p, "spSecond", 0, 59);
    chbUseMinute = named(new QCheckBox(TranslateText(QStringLiteral("Use Minute")), p),
                         QStringLiteral("chbUseMinute"));
    chbUseSecond = named(new QCheckBox(TranslateText(QStringLiteral("Use Second")), p),
                         QStringLiteral("chbUseSecond"));
    chbUseSecond->setEnabled(false);
    form->addRow(label(p, QStringLiteral("Year :")), spYearTime);
    form->addRow(label(p, QStringLiteral("Month :")), spMounthTime);
    form->addRow(label(p, QStringLiteral("Day :")), spDayTime);
    form->addRow(label(p, QStringLiteral("Hour :")), spHour);
    form->addRow(chbUseMinute, spMinute);
    form->addRow(chbUseSecond, spSecond);
    for (QSpinBox* s :
         {spYear, spMounth, spDay, spYearTime, spMounthTime, spDayTime, spHour, spMinute, spSecond})
        rebuildOn(s, &QSpinBox::valueChanged);
    connect(chbUseMinute, &QCheckBox::toggled, this, [this](bool On) {
        // Unticking the minute greys out the second box but leaves its tick. The second still
        // drops out of the element, because BuildDateTimeElement looks at it only when the minute
        // is used.
        chbUseSecond->setEnabled(On);
        rebuild();
    });
    rebuildOn(chbUseSecond, &QCheckBox::toggled);

    // up to five countries, each further one behind its check box
    p = addPanel("pan5Country", 6);
    form = new QFormLayout(p);
    for (int i = 0; i < 5; ++i) {
        cbISO[i] = named(new QComboBox(p), QStringLiteral("cbISO%1").arg(i + 1));
        fillCountries(cbISO[i]);
        rebuildOn(cbISO[i], &QComboBox::currentIndexChanged);
        if (i == 0) {
            // The first country is required and has no check box, so loops that touch chbIso must
            // skip index 0.
            chbIso[0] = nullptr;
            form->addRow(label(p, QStringLiteral("Country 1 :")), cbISO[0]);
            continue;
        }
        chbIso[i] =
            named(new QCheckBox(TranslateText(QStringLiteral("Country %1 :").arg(i + 1)), p),
                  QStringLiteral("chbIso%1").arg(i + 1));
        form->addRow(chbIso[i], cbISO[i]);
        cbISO[i]->setEnabled(false);
        // Only the box of country 2 can be ticked at first; ticking a box frees its own list and
        // the next box.
        chbIso[i]->setEnabled(i == 1);
        connect(chbIso[i], &QCheckBox::toggled, this, [this, i](bool On) {
            cbISO[i]->setEnabled(On);
            // The fifth country has no successor, hence the bound.
            if (i + 1 < 5)
                chbIso[i + 1]->setEnabled(On);
            rebuild();
        });
    }

    // variable data
    p = addPanel("panVar", -1);
    auto* varLayout = new QVBoxLayout(p);
    form = new QFormLayout;
    cbVar = named(new QComboBox(p), QStringLiteral("cbVar"));
    spVarAI = spin(p, "spVarAI", 0, 9);
    lblVarAI = label(p, QStringLiteral("Complete your AI* :"));
    form->addRow(label(p, QStringLiteral("Variable :")), cbVar);
    form->addRow(lblVarAI, spVarAI);
    varLayout->addLayout(form);
    panVarExample = named(new QWidget(p), QStringLiteral("panVarExample"));
    auto* legend = new QGridLayout(panVarExample);
    legend->addWidget(label(panVarExample, QStringLiteral("AI")), 0, 0);
    legend->addWidget(label(panVarExample, QStringLiteral("Digit Number")), 0, 1);
    legend->addWidget(label(panVarExample, QStringLiteral("Comma Position")), 0, 2);
    legend->addWidget(new QLabel(QStringLiteral("23n"), panVarExample), 1, 0);
    int row = 2;
    for (const char* ai : {"31nn", "32nn", "33nn", "34nn", "35nn", "36nn"})
        legend->addWidget(new QLabel(QString::fromLatin1(ai), panVarExample), row++, 0);
    varLayout->addWidget(panVarExample);
    connect(cbVar, &QComboBox::currentTextChanged, this, [this](const QString& Name) {
        // The name is kept on its own in the entry, because loadPanel selects the variable by this
        // field and does not read it out of the formula text.
        FEntry.VariableName = Name;
        rebuild();
    });
    rebuildOn(spVarAI, &QSpinBox::valueChanged);

    layout->addStretch();
    // The panels stay hidden until Init shows the one that fits the entry.
    for (QWidget* w : FPanels)
        w->hide();
}

// Each of the three may be null, and their uses test for that. Nothing is connected here, so the
// page has to call CheckDigitChanged itself when the check box changes.
void TWizFrame::SetPageControls(QRadioButton* Var, QCheckBox* CheckDigit, QPlainTextEdit* Example) {
    FVar = Var;
    FCheckDigit = CheckDigit;
    FExample = Example;
}

void TWizFrame::fillCountries(QComboBox* Box) const {
    // The name is what the user sees; the code travels as item data, which countryKey reads and
    // selectCountry searches.
    for (const TCountryRow& c : FCountries)
        Box->addItem(c.Name, c.Code);
}

QString TWizFrame::countryKey(const QComboBox* Box) const {
    // With no countries in the list this is an empty string, and the element then carries no
    // country code.
    return Box->currentData().toString();
}

void TWizFrame::selectCountry(QComboBox* Box, const QString& Code) const {
    const int i = Box->findData(Code);
    // An unknown or empty code selects the first country instead of clearing the selection.
    Box->setCurrentIndex(i >= 0 ? i : 0);
}

void TWizFrame::setDigitCount(int32_t Count) {
    // Blocking the signal keeps the spin box's handler from running, so the length limit it would
    // set is set here, and the caller decides when to rebuild.
    const QSignalBlocker quiet(spDigits);
    spDigits->setValue(Count);
    edDigits->setMaxLength(2 * Count + 1);
}

bool TWizFrame::HasVariables() const {
    // Names may be unset, so it is tested before it is called.
    return FVariables.Names && !FVariables.Names().isEmpty();
}

void TWizFrame::Init(const TCodePart& Entry) {
    FEntry = Entry;
    // The dialog keeps digit-count and measure AIs without their "n"; the panels need it.
    if ((Entry.EntryPanel == static_cast<int32_t>(TEntryPanelKind::DigitCount) ||
         Entry.EntryPanel == static_cast<int32_t>(TEntryPanelKind::Measure)) &&
        !FEntry.AI.endsWith(QLatin1Char('n')))
        FEntry.AI += QLatin1Char('n');
    for (QWidget* w : FPanels)
        w->hide();
    if (FCheckDigit) {
        FCheckDigit->hide();
        // Set silently, because a page that answers the toggle with CheckDigitChanged would
        // rebuild from the panel of the previous entry: FShown is not updated yet.
        const QSignalBlocker quiet(FCheckDigit);
        FCheckDigit->setChecked(FEntry.AutoCheckDigit);
    }
    // loadPanel brings this pair back for "423" and "703x" only.
    lblCountry->hide();
    edCountry->hide();
    if (FVar) {
        const QSignalBlocker quiet(FVar);
        FVar->setChecked(FEntry.IsVariable);
    }
    // A variable entry goes to the variable panel whatever its EntryPanel says.
    if (FEntry.IsVariable) {
        FShown = Variable;
    } else {
        // The cases are the values of TEntryPanelKind; 0 and unknown numbers end up in the plain
        // panel.
        switch (FEntry.EntryPanel) {
        case 1:
            FShown = Digit;
            break;
        case 2:
            FShown = Date;
            break;
        case 3:
            FShown = Measure;
            break;
        case 4:
            FShown = Country;
            break;
        case 5:
            FShown = Time;
            break;
        case 6:
            FShown = FiveCountries;
            break;
        default:
            FShown = Fix;
            break;
        }
    }
    if ((FShown == Variable || FShown == Fix) && FCheckDigit)
        FCheckDigit->show();
    panel(FShown)->show();
    // Loading holds rebuild back, so one explicit call afterwards brings the element string and
    // the example in line with the filled inputs.
    loadPanel();
    rebuild();
}

void TWizFrame::loadPanel() {
    // Filling an input fires its change signal. Without this flag rebuild would overwrite
    // FEntry.ElementText from half-filled inputs while stored, a reference to it, is still being
    // read.
    FLoading = true;
    const QString& stored = FEntry.ElementText;
    // Formula text such as '(3102)',Weight contains a comma, so a comma counts as nothing stored
    // and the data panels start afresh. The variable panel reads stored directly.
    const bool empty = stored.isEmpty() || stored.contains(QLatin1Char(','));
    const QString after = afterParen(stored);
    const QDateTime now = QDateTime::currentDateTime();
    const QString& ai = FEntry.AI;
    switch (FShown) {
    case Fix: {
        const bool check = FCheckDigit && FCheckDigit->isChecked();
        // The limit has to be set before the text. A 14-character element stored with its check
        // digit loses that last digit to the limit of 13, and rebuild computes it again.
        edData->setMaxLength(std::max(1, FEntry.MaxLength - (check ? 1 : 0)));
        edData->setText(empty ? QStringLiteral("0") : after);
        break;
    }
    case Digit:
        if (empty) {
            setDigitCount(0);
            edDigits->clear();
        } else {
            // The count comes first because it sets the length limit: "(232)12345" gives count 2,
            // which leaves room for the five characters set next.
            setDigitCount(digitBeforeParen(stored));
            edDigits->setText(after);
        }
        break;
    case Date:
        if (empty) {
            spYear->setValue(twoDigitYear(now.date()));
            spMounth->setValue(now.date().month());
            spDay->setValue(now.date().day());
        } else {
            // The data is read as year, month and day in pairs: "(17)250930" gives 25, 9 and 30. A
            // missing part reads as 0, which the month box raises to 1.
            spYear->setValue(after.mid(0, 2).toInt());
            spMounth->setValue(after.mid(2, 2).toInt());
            spDay->setValue(after.mid(4, 2).toInt());
        }
        break;
    case Measure: {
        const bool currency = carriesCurrency(ai);
        lblAmountCountry->setVisible(currency);
        cbAmountCountry->setVisible(currency);
        QString value = after;
        if (empty) {
            cbAmountCountry->setCurrentIndex(0);
            edMeasure->setMaxLength(std::max(1, FEntry.MaxLength - (currency ? 3 : 0)));
            spComma->setValue(0);
            edMeasure->setText(QStringLiteral("0"));
        } else {
            spComma->setValue(digitBeforeParen(stored));
            // The code stands in front of the amount: "(3912)978001250" gives comma position 2,
            // code 978 and amount "001250".
            if (currency) {
                selectCountry(cbAmountCountry, value.left(3));
                value = value.mid(3);
            }
            edMeasure->setMaxLength(std::max(1, FEntry.MaxLength));
            edMeasure->setText(value);
        }
        break;
    }
    case Country: {
        const bool extra = carriesExtra(ai);
        lblCountry->setVisible(extra);
        edCountry->setVisible(extra);
        const bool processor = ai == QLatin1String("703x");
        for (QWidget* w : {static_cast<QWidget*>(spProc), static_cast<QWidget*>(lblProc),
                           static_cast<QWidget*>(lblProcRange)})
            w->setVisible(processor);
        // A stored entry keeps its processor digit (a fresh one starts at 0).
        spProc->setValue(empty ? 0 : digitBeforeParen(stored));
        if (empty) {
            cbCountry->setCurrentIndex(0);
            edCountry->setMaxLength(std::max(1, FEntry.MaxLength - 3));
            edCountry->setText(QStringLiteral("0"));
        } else {
            // The first three characters choose the country; what follows is the extra data.
            selectCountry(cbCountry, after.left(3));
            edCountry->setText(after.mid(3));
        }
        break;
    }
    case Time:
        if (empty) {
            const int year = twoDigitYear(now.date());
            // A new entry offers years from 49 back to 50 ahead, clipped to two digits: 0 to 75 in
            // year 25, 11 to 99 in year 60.
            spYearTime->setRange(std::max(0, year - 49), std::min(99, year + 50));
            spYearTime->setValue(year);
            spMounthTime->setValue(now.date().month());
            spDayTime->setValue(now.date().day());
            spHour->setValue(now.time().hour());
            spMinute->setValue(now.time().minute());
            spSecond->setValue(now.time().second());
        } else {
            // A stored year may lie outside the window of a new entry, so the full range returns
            // first; otherwise setValue would clamp the year.
            spYearTime->setRange(0, 99);
            spYearTime->setValue(after.mid(0, 2).toInt());
            spMounthTime->setValue(after.mid(2, 2).toInt());
            spDayTime->setValue(after.mid(4, 2).toInt());
            spHour->setValue(after.mid(6, 2).toInt());
            // Date and hour take 8 characters, so 10 mean that a minute follows and 12 that a
            // second does too.
            const bool minute = after.size() >= 10;
            const bool second = after.size() >= 12;
            spMinute->setValue(minute ? after.mid(8, 2).toInt() : 0);
            spSecond->setValue(second ? after.mid(10, 2).toInt() : 0);
            // What was stored stays in the element string.
            chbUseMinute->setChecked(minute);
            // When there is a minute, its box has already enabled this one: the toggled handler
            // still runs during loading, and only rebuild is held back.
            chbUseSecond->setChecked(second);
        }
        break;
    case FiveCountries:
        for (int i = 0; i < 5; ++i) {
            // Each country takes three characters, so "250276" fills the first two and leaves the
            // other three unticked.
            const bool stored_ = !empty && after.size() >= 3 * (i + 1);
            selectCountry(cbISO[i], stored_ ? after.mid(3 * i, 3) : QString());
            if (i == 0)
                continue;
            chbIso[i]->setChecked(stored_);
            // Set directly as well, because toggled does not fire when the tick stays as it was.
            cbISO[i]->setEnabled(stored_);
        }
        break;
    case Variable: {
        // The handler of this box writes FEntry.VariableName without looking at FLoading.
        // Unblocked, clearing the list could wipe the name before findText uses it.
        cbVar->blockSignals(true);
        cbVar->clear();
        if (FVariables.Names)
            cbVar->addItems(FVariables.Names());
        const int i = cbVar->findText(FEntry.VariableName);
        // A name that is gone from the list falls back to the first variable, and an empty list to
        // no selection.
        cbVar->setCurrentIndex(i >= 0 ? i : (cbVar->count() > 0 ? 0 : -1));
        cbVar->blockSignals(false);
        // The blocked signal did not store the name, so the entry takes over here what the box
        // really shows.
        FEntry.VariableName = cbVar->currentText();
        const bool digit = ai.contains(QLatin1Char('n'));
        for (QWidget* w :
             {static_cast<QWidget*>(lblVarAI), static_cast<QWidget*>(spVarAI), panVarExample})
            w->setVisible(digit);
        // "'(3102)',..." gives back its digit.
        const QString code = stored.section(QLatin1Char(')'), 0, 0);
        // Only text that opens as a formula gives a digit; an element left by another panel starts
        // at 0.
        spVarAI->setValue(stored.startsWith(QLatin1String("'(")) && digit && !code.isEmpty() &&
                                  code.back().isDigit()
                              ? code.back().digitValue()
                              : 0);
        break;
    }
    }
    FLoading = false;
}

void TWizFrame::rebuild() {
    if (FLoading)
        return;
    const QString& ai = FEntry.AI;
    const bool check = FCheckDigit && FCheckDigit->isChecked();
    QString element;
    bool translated = false;
    switch (FShown) {
    case Fix:
        element = BuildPlainElement(ai, FEntry.MaxLength, FEntry.IsFixed, edData->text(), check);
        break;
    case Digit:
        element = BuildDigitCountElement(ai, spDigits->value(), FEntry.IsFixed, edDigits->text());
        break;
    case Date:
        element = BuildDateElement(ai, spYear->value(), spMounth->value(), spDay->value());
        break;
    case Measure:
        element = BuildMeasureElement(ai, spComma->value(),
                                      carriesCurrency(ai) ? countryKey(cbAmountCountry) : QString(),
                                      FEntry.MaxLength, FEntry.IsFixed, edMeasure->text());
        // The example uses the amount as typed, without the zeros that the element gets.
        lblExemple->setText(MeasureExample(edMeasure->text(), spComma->value()));
        break;
    case Country:
        // The identifier goes in with its "x" still in place, because the builder recognises
        // "703x" by it and fills in the processor digit itself.
        element = BuildCountryElement(ai, countryKey(cbCountry), spProc->value(), FEntry.MaxLength,
                                      FEntry.IsFixed, edCountry->text());
        translated = true;
        break;
    case Time:
        element =
            BuildDateTimeElement(ai, spYearTime->value(), spMounthTime->value(), spDayTime->value(),
                                 spHour->value(), spMinute->value(), spSecond->value(),
                                 chbUseMinute->isChecked(), chbUseSecond->isChecked());
        break;
    case FiveCountries: {
        // The first country goes in unconditionally, further ones only when their box is ticked
        // and not greyed out. The codes are joined in the order of the boxes.
        QStringList keys{countryKey(cbISO[0])};
        for (int i = 1; i < 5; ++i)
            if (chbIso[i]->isChecked() && chbIso[i]->isEnabled())
                keys << countryKey(cbISO[i]);
        element = BuildCountriesElement(ai, keys);
        translated = true;
        break;
    }
    case Variable: {
        const QString name = cbVar->currentText();
        // Without a name or a ValueType function the type is 0, which leaves the variable outside
        // Text().
        const int32_t type =
            FVariables.ValueType && !name.isEmpty() ? FVariables.ValueType(name) : 0;
        element = BuildVariableElement(ai, spVarAI->value(), name, type, check);
        break;
    }
    }
    // An empty element is stored too; in the variable panel, that is how Validate learns that the
    // name was refused.
    FEntry.ElementText = element;
    showExample(element, translated);
}

void TWizFrame::showExample(const QString& Element, bool TranslatedHint) {
    if (!FExample)
        return;
    const QString kind = FEntry.IsNumeric ? QStringLiteral(" numerical characters")
                                          : QStringLiteral(" alphanumerical characters");
    // The second line is the maximum length and the kind of characters, such as "20 alphanumerical
    // characters"; the kind brings its own leading space.
    FExample->setPlainText(Element + QLatin1Char('\n') + QString::number(FEntry.MaxLength) +
                           (TranslatedHint ? TranslateText(kind) : kind));
}

TCodePart TWizFrame::Current() const {
    TCodePart c = FEntry;
    c.IsVariable = FShown == Variable;
    c.AutoCheckDigit = FCheckDigit && FCheckDigit->isChecked();
    // Turns "310n" back into "310", the form without "n" that Init accepts. Only the copy changes,
    // so the frame can go on building from its own entry, and a variable entry keeps its "n".
    if ((FShown == Digit || FShown == Measure) && c.AI.endsWith(QLatin1Char('n')))
        c.AI.chop(1);
    return c;
}

bool TWizFrame::Validate(QString& Message) const {
    Message.clear();
    // A formula has no data to check yet, so an accepted variable name is enough.
    if (FShown == Variable) {
        if (!FEntry.ElementText.isEmpty())
            return true;
        Message = TranslateText(QStringLiteral("Incorrect Value"));
        return false;
    }
    // The check runs on the string from the last rebuild, not on the inputs themselves.
    return document::CheckAIData(FEntry.ElementText, Message);
}

void TWizFrame::CheckDigitChanged() {
    const bool on = FCheckDigit && FCheckDigit->isChecked();
    FEntry.AutoCheckDigit = on;
    if (FShown == Fix) {
        const int full = std::max(1, FEntry.MaxLength);
        if (on) {
            // Text that fills the limit gives up its last character to the check digit: with a
            // full length of 14, 14 characters become 13. Shorter text stays as it is.
            if (edData->text().size() >= edData->maxLength())
                edData->setText(edData->text().left(edData->text().size() - 1));
            edData->setMaxLength(std::max(1, full - 1));
        } else {
            // Switching the check digit off frees its place again, but a character that was cut
            // does not come back.
            edData->setMaxLength(full);
        }
    }
    // Runs for the other panels too, though only the plain and variable builders take the check
    // digit.
    rebuild();
}

} // namespace vantu::dialogs
