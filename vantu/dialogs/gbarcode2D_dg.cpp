/*
 * Lays out the two-dimensional barcode dialog and leaves the encoding rules to a mediator. A
 * choice is typically judged with the mediator's IsValid(), then either reported as changed or
 * answered with an error and a fallback. Text boxes are judged when they lose focus, through an
 * event filter that also remembers the column and row choices on entry. OK and Preview share a
 * last check, which relies on the EncodingError flag left by the data and symbology handlers.
 */
#include "vantu/dialogs/gbarcode2D_dg.h"

#include "common/controls/FormLayout.h"
#include "vantu/dialogs/gBarcode2dControls_Mg.h"
#include "vantu/dialogs/gDlgMediator.h"
#include "vantu/dialogs/gDlgParts.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vantu::dialogs {

namespace {
constexpr int kMaxData = 256;
const char* const kTooMuch = "Encoding Error : Data message has too much characters.";

// Recognises the automatic choice by its translated caption, ignoring case, so the entries in the
// column and row boxes must carry the same translation. constructionChange also relies on that
// entry being at index 0.
bool isAuto(const QString& Text) {
    return Text.compare(TranslateText(QStringLiteral("<Auto>")), Qt::CaseInsensitive) == 0;
}
} // namespace

TBarcode2DDlg::TBarcode2DDlg(QWidget* Owner, uint8_t Kind) : TZForm(Owner, Kind) {
    setObjectName(QStringLiteral("Barcode2DDlg"));
    setWindowTitle(tr_("Bar Code 2D properties"));
    keepPlacement(QStringLiteral("Barcode2DDlg"));

    pcBarcode2D = named(new QTabWidget, "pcBarcode2D");
    auto* tabSymbology = named(new QWidget, "tabSymbology");
    auto* tabOptions = named(new QWidget, "tabOptions");
    pcBarcode2D->addTab(tabSymbology, tr_("Symbology"));
    pcBarcode2D->addTab(tabOptions, tr_("Options"));

    // The translated caption is also the value cbSymbologyChange gives to SetSymbology, so
    // rewording an entry changes what the mediator receives.
    cbSymbology = combo("cbSymbology");
    for (const char* name : {"DATAMATRIX", "PDF 417", "TRUNCATED PDF417", "MAXICODE", "CODE 16K"})
        cbSymbology->addItem(tr_(name));
    memoData = named(new QPlainTextEdit, "memoData");
    memoData->setLineWrapMode(QPlainTextEdit::NoWrap);
    memoData->setMaximumHeight(80);
    spXmodule = dotSpin("spXmodule");
    spYmodule = dotSpin("spYmodule");
    for (TSpinPub* s : {spXmodule, spYmodule})
        s->core().setValueType(vtFloat);
    acBarCodeColor = colourPicker("acBarCodeColor", "Default");
    TPageGrid symbology(tabSymbology);
    symbology.row(label("lblSymbology", "Symbology:"), cbSymbology);
    symbology.row(label("lblData", "Data:"), memoData);
    symbology.heading(heading("lpDimension", "Dimension"));
    symbology.row(label("lbldefineWidth", "Define Element Width :"));
    symbology.row(label("lblXModule", "X Module"), spXmodule);
    symbology.row(label("lbldefineHeight", "Define Element Height :"));
    symbology.row(label("lblYmodule", "Y Module"), spYmodule);
    symbology.heading(heading("lpDisplay", "Display"));
    symbology.row(label("lblBCcolor", "Bar code color:"), acBarCodeColor);
    symbology.end();

    cbColumns = combo("cbColumns");
    cbRows = combo("cbRows");
    cbSecuErrorRatio = combo("cbSecuErrorRatio");
    cbCharSecu = combo("cbCharSecu");
    edClass = edit("edClass");
    edClass->setMaxLength(3);
    edClass->setText(QStringLiteral("999"));
    edCountryCode = edit("edCountryCode");
    edCountryCode->setMaxLength(3);
    edCountryCode->setText(QStringLiteral("000"));
    edZipCode = edit("edZipCode");
    edZipCode->setText(QStringLiteral("999999"));
    TPageGrid options(tabOptions);
    options.heading(heading("lpConstruction", "Construction"));
    options.row(label("lblColumns", "Columns :"), cbColumns);
    options.row(label("lblRows", "Rows :"), cbRows);
    options.row(label("lblSecuErrorRatio", "Security Level :"), cbSecuErrorRatio);
    options.row(label("lblCharSecu", "Security Level :"), cbCharSecu);
    options.row(label("lblClass", "Class :"), edClass);
    options.row(label("lblCountryCode", "Country Code :"), edCountryCode);
    options.row(label("lblZipCode", "Zip Code :"), edZipCode);
    options.end();
    for (QComboBox* c : {cbSecuErrorRatio, cbCharSecu})
        c->setToolTipDuration(-1);

    btnOk = button("btnOk", "OK");
    btnCancel = button("btnCancel", "Cancel");
    btnApply = button("btnApply", "Preview");
    m_preview = btnApply;
    auto* main = new QVBoxLayout(this);
    main->addWidget(pcBarcode2D, 1);
    main->addLayout(dialogButtonRow({btnOk, btnCancel, btnApply}));

    // QComboBox::activated fires for a user's choice but not for setCurrentIndex(), so the
    // handlers can move a selection back without calling themselves again.
    connect(cbSymbology, &QComboBox::activated, this, [this] { cbSymbologyChange(); });
    connect(memoData, &QPlainTextEdit::textChanged, this, [this] {
        // Pasting 300 characters into an empty box leaves the first 256. setPlainText() fires
        // textChanged again, and that nested call, finding 256, does the marking, so this one
        // returns without it.
        if (memoData->toPlainText().size() > kMaxData) {
            memoData->setPlainText(memoData->toPlainText().left(kMaxData));
            return;
        }
        mark(memoData);
    });
    for (QLineEdit* e : {edClass, edCountryCode, edZipCode}) {
        connect(e, &QLineEdit::textChanged, this, [this, e] { mark(e); });
        e->installEventFilter(this);
    }
    acBarCodeColor->core().OnChange = [this] { mark(acBarCodeColor); };
    for (TSpinPub* s : {spXmodule, spYmodule})
        s->core().OnChange = [this, s](SpinPubCore&, double&, int32_t&) {
            // Values written while the dialog is loading are not user edits and must not be
            // reported.
            if (Loading())
                return;
            mark(s);
            if (TBC2DDlgMediator* m = BC2DMediator())
                m->ModuleChanged(s->objectName());
        };
    connect(cbSecuErrorRatio, &QComboBox::activated, this, [this] { cbSecuErrorRatioChange(); });
    connect(cbCharSecu, &QComboBox::activated, this, [this] { cbCharSecuChange(); });
    connect(cbColumns, &QComboBox::activated, this, [this] { cbColumnsChange(); });
    connect(cbRows, &QComboBox::activated, this, [this] { cbRowsChange(); });
    for (QWidget* w : {static_cast<QWidget*>(cbColumns), static_cast<QWidget*>(cbRows),
                       static_cast<QWidget*>(memoData)})
        w->installEventFilter(this);
    connect(btnOk, &QPushButton::clicked, this, &TBarcode2DDlg::btnOkClick);
    connect(btnApply, &QPushButton::clicked, this, &TBarcode2DDlg::btnApplyClick);
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
}

// Null when there is no mediator or it is of another kind, so callers must test the result.
TBC2DDlgMediator* TBarcode2DDlg::BC2DMediator() const {
    return dynamic_cast<TBC2DDlgMediator*>(Mediator());
}

void TBarcode2DDlg::mark(QObject* Control) {
    Changed(Control);
}

void TBarcode2DDlg::refuse(const char* Message, const QString& Text) {
    BeepMessageDlg(TranslateText(QString::fromLatin1(Message)) + QStringLiteral(" ") + Text +
                       QStringLiteral("."),
                   mtError);
}

// Each showing starts afresh: first tab, Preview off, and no EncodingError left from an earlier
// showing that would block OK.
void TBarcode2DDlg::showEvent(QShowEvent* Event) {
    TZForm::showEvent(Event);
    restorePlacement();
    m_okClose = false;
    btnApply->setEnabled(false);
    btnOk->setFocus();
    pcBarcode2D->setCurrentIndex(0);
    EncodingError = false;
}

void TBarcode2DDlg::FormClose() {
    savePlacement();
}

void TBarcode2DDlg::cbSymbologyChange() {
    TBC2DDlgMediator* m = BC2DMediator();
    if (!m)
        return;
    // The mediator must have the new symbology before IsValid() is asked below, or the data would
    // be judged by the old one.
    m->SetSymbology(cbSymbology->currentText());
    if (TDlgMediator_Ge* med = Mediator())
        med->ControlChanged(cbSymbology->objectName());
    btnApply->setEnabled(true);
    // Set both ways, so a symbology that accepts the data clears an earlier error. A failing
    // choice stays selected, and the flag holds back OK and Preview until the data or the
    // symbology passes.
    EncodingError = !m->IsValid();
    if (EncodingError) {
        BeepMessageDlg(TranslateText(QString::fromLatin1(kTooMuch)), mtError);
        memoData->setFocus();
    }
}

void TBarcode2DDlg::cbSecuErrorRatioChange() {
    TBC2DDlgMediator* m = BC2DMediator();
    if (!m)
        return;
    // A mode the postal code cannot take is refused by SecurityChanged, which puts the
    // previous mode back.
    if (!m->SecurityChanged())
        return;
    if (m->IsValid()) {
        mark(cbSecuErrorRatio);
    } else {
        refuse("Encoding Error : Incorrect Ratio ", cbSecuErrorRatio->currentText());
        cbSecuErrorRatio->setCurrentIndex(0);
    }
    // Resetting the box above does not fire activated, so the mediator is told of the final choice
    // here; after an accepted choice this repeats the first call.
    m->SecurityChanged();
}

void TBarcode2DDlg::cbCharSecuChange() {
    TBC2DDlgMediator* m = BC2DMediator();
    if (!m)
        return;
    if (m->IsValid()) {
        mark(cbCharSecu);
    } else {
        refuse("Encoding Error : Incorrect Security Level ", cbCharSecu->currentText());
        cbCharSecu->setCurrentIndex(0);
    }
}

// Runs on focus entry, before the user can choose, so that a refused choice can be undone.
void TBarcode2DDlg::cbColumnsEnter() {
    m_columnsText = cbColumns->currentText();
}

void TBarcode2DDlg::cbRowsEnter() {
    m_rowsText = cbRows->currentText();
}

// Moves the column and row boxes in and out of the automatic choice together, then has the
// mediator judge the pair. Remembered is the text Box had on focus entry, updated below when Box
// leaves the automatic choice.
void TBarcode2DDlg::constructionChange(QComboBox* Box, QComboBox* Other, QString& Remembered,
                                       const char* Message) {
    TBC2DDlgMediator* m = BC2DMediator();
    if (!m)
        return;
    if (isAuto(Remembered)) {
        // Going from automatic to 12 in one box selects the entry reading 12 in the other.
        // Updating Remembered keeps a second number, chosen without leaving the box, from
        // overwriting Other again.
        Other->setCurrentIndex(Other->findText(Box->currentText()));
        mark(Other);
        Remembered = Box->currentText();
    }
    if (isAuto(Box->currentText())) {
        Other->setCurrentIndex(0);
        mark(Other);
    }
    if (m->IsValid()) {
        mark(Box);
        return;
    }
    refuse(Message, Box->currentText());
    Box->setCurrentIndex(Box->findText(Remembered));
    // With 12 remembered and the automatic choice refused, Box is back on 12 but Other was made
    // automatic above. It follows Box to the same index, so that it is not left automatic alone.
    if (isAuto(Other->currentText()) && Box->currentIndex() != 0)
        Other->setCurrentIndex(Box->currentIndex());
}

void TBarcode2DDlg::cbColumnsChange() {
    constructionChange(cbColumns, cbRows, m_columnsText,
                       "Encoding Error : Incorrect Column value ");
}

void TBarcode2DDlg::cbRowsChange() {
    constructionChange(cbRows, cbColumns, m_rowsText, "Encoding Error : Incorrect Row value ");
}

bool TBarcode2DDlg::memoDataExit() {
    TBC2DDlgMediator* m = BC2DMediator();
    if (!m)
        return true;
    // Tested before IsValid() so that empty data gets its own message, not the one about too many
    // characters.
    if (memoData->toPlainText().isEmpty()) {
        BeepMessageDlg(TranslateText(QStringLiteral(
                           "Encoding Error : The message to encode must be defined.")),
                       mtError);
        memoData->setFocus();
        return false;
    }
    EncodingError = !m->IsValid();
    if (EncodingError) {
        BeepMessageDlg(TranslateText(QString::fromLatin1(kTooMuch)), mtError);
        memoData->setFocus();
        return false;
    }
    return true;
}

namespace {
// IsValid() takes no field name: Box and Message decide only what is reported and where the focus
// returns. EncodingError is left alone, since checkBeforeWrite asks IsValid() again on OK and
// Preview. Without a mediator the box passes.
bool checkBox(TBC2DDlgMediator* m, QLineEdit* Box, const char* Message) {
    if (!m || m->IsValid())
        return true;
    BeepMessageDlg(TranslateText(QString::fromLatin1(Message)) + QStringLiteral(" ") + Box->text() +
                       QStringLiteral("."),
                   mtError);
    Box->setFocus();
    return false;
}
} // namespace

bool TBarcode2DDlg::edZipCodeExit() {
    return checkBox(BC2DMediator(), edZipCode, "Encoding Error : Incorrect Zip Code value ");
}

bool TBarcode2DDlg::edClassExit() {
    return checkBox(BC2DMediator(), edClass, "Encoding Error : Class value must be numeric ");
}

bool TBarcode2DDlg::edCountryCodeExit() {
    return checkBox(BC2DMediator(), edCountryCode,
                    "Encoding Error : Country Code value must be numeric ");
}

// The exit checks are skipped while the dialog is loading or hidden, so filling it raises no
// messages. Their results are dropped because a failing check has already shown its message and
// asked for the focus back. The event goes on to the base form in every case.
bool TBarcode2DDlg::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::FocusIn) {
        if (Watched == cbColumns)
            cbColumnsEnter();
        else if (Watched == cbRows)
            cbRowsEnter();
    } else if (Event->type() == QEvent::FocusOut && !Loading() && isVisible()) {
        if (Watched == memoData)
            memoDataExit();
        else if (Watched == edZipCode)
            edZipCodeExit();
        else if (Watched == edClass)
            edClassExit();
        else if (Watched == edCountryCode)
            edCountryCodeExit();
    }
    return TZForm::eventFilter(Watched, Event);
}

// EncodingError comes first, so that oversized data is reported as such and the focus goes to the
// data box. The mediator is then asked afresh, and whatever still fails is reported as a module
// size problem, the options having had their own checks when changed or left.
bool TBarcode2DDlg::checkBeforeWrite() {
    if (EncodingError) {
        BeepMessageDlg(TranslateText(QString::fromLatin1(kTooMuch)), mtError);
        memoData->setFocus();
        return false;
    }
    TBC2DDlgMediator* m = BC2DMediator();
    if (m && !m->IsValid()) {
        BeepMessageDlg(TranslateText(QStringLiteral("Incorrect X Module / Y Module")), mtError);
        spXmodule->SetFocus();
        return false;
    }
    return true;
}

void TBarcode2DDlg::btnOkClick() {
    if (!checkBeforeWrite())
        return;
    savePlacement();
    confirmByOk();
}

void TBarcode2DDlg::btnApplyClick() {
    if (!checkBeforeWrite())
        return;
    // Turned off before Apply(), so that a change reported during that call can still turn it on
    // again.
    btnApply->setEnabled(false);
    if (TDlgMediator_Ge* m = Mediator())
        m->Apply();
}

} // namespace vantu::dialogs
