/*
 * Lays out the linear barcode dialog on three tabs and connects its controls to a mediator that
 * knows the symbologies and computes the bar widths. A width handler has the mediator compute or
 * synchronise the related boxes and then reports the change, while edits made during a load are
 * ignored. Choosing a symbology refits the data, the check digit list and the widths in a fixed
 * order. Data is checked when its box loses focus, against the text saved on entry, which is put
 * back if the new text is refused.
 */
#include "vantu/dialogs/gbarcode_dg.h"

#include "common/ProgramState.h"
#include "common/controls/FormLayout.h"
#include "common/zConvert.h"
#include "common/zVntIniFile.h"
#include "common/zVntRegistry.h"
#include "vantu/dialogs/gDlgMediator.h"
#include "vantu/dialogs/gDlgParts.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vantu::dialogs {

namespace {

constexpr int32_t kEanHelpTopic = 13010;

// A height in dots, shown in the user's unit, 0 to MaxMM millimetres.
TSpinPub* metricSpin(const char* Name, double MaxMM) {
    auto* spin = dotSpin(Name, 0, MaxMM);
    SpinPubCore& c = spin->core();
    c.setValueType(vtFloat);
    c.setSpinMode(smMetric);
    // The limits are in millimetres whatever unit is displayed: setMetricUnits later changes the
    // edit unit alone. A maximum of 50 is thus about 1.97 when the user works in inches.
    c.setUnitLimit(suMM);
    c.setMinValue(0);
    c.setMaxValue(MaxMM);
    c.setIncrementMode(imUnited);
    c.setPrecisionMode(pmUnited);
    return spin;
}

} // namespace

TBarcodeDlg::TBarcodeDlg(QWidget* Owner, uint8_t Kind) : TZForm(Owner, Kind) {
    setObjectName(QStringLiteral("BarcodeDlg"));
    setWindowTitle(tr_("Bar Code 1D properties"));
    keepPlacement(QStringLiteral("BarcodeDlg"));

    pcBarcode = named(new QTabWidget, "pcBarcode");
    auto* tabSymbology = named(new QWidget, "tabSymbology");
    auto* tabRatio = named(new QWidget, "tabRatio");
    auto* tabDisplay = named(new QWidget, "tabDisplay");
    pcBarcode->addTab(tabSymbology, tr_("Symbology"));
    pcBarcode->addTab(tabRatio, tr_("Manual ratio"));
    pcBarcode->addTab(tabDisplay, tr_("Display"));

    cbSymbology = combo("cbSymbology");
    // These names are more than captions: cbSymbologyChange hands the chosen text to SetSymbology.
    QStringList names;
    FillBarcodeNames(names);
    cbSymbology->addItems(names);
    edData = edit("edData");
    edData->setText(QStringLiteral("300254030013"));
    cbCheckDigit = combo("cbCheckDigit", true);
    spGuardHeight = metricSpin("spGuardHeight", 10);
    spBarHeight = metricSpin("spBarHeight", 50);
    spEncoding = dotSpin("spEncoding");
    spRatioOrWide = dotSpin("spRatioOrWide");
    edRatioWBarOrXfactor = edit("edRatioWBarOrXfactor");
    edRatioWBarOrXfactor->setReadOnly(true);
    edRatioWBarOrXfactor->setFocusPolicy(Qt::NoFocus);
    spSeparatorHeight = dotSpin("spSeparatorHeight", 1, 50);

    TPageGrid symbology(tabSymbology);
    symbology.heading(heading("lpBCFormat", "Bar code format"));
    symbology.row(label("lblSymbology", "Symbology:"), cbSymbology);
    symbology.row(label("lblData", "Data:"), edData);
    symbology.row(label("lblCheckDigit", "Check digit:"), cbCheckDigit);
    symbology.row(label("lblGuardHeight", "Guard bar height:"), spGuardHeight);
    symbology.row(label("lblBarHeight", "Bar height:"), spBarHeight);
    symbology.row(label("lblEncoding", "Module or Narrow Bar:"), spEncoding);
    symbology.row(label("lblRatioOrWide", "Ratio or Wide Bar:"), spRatioOrWide);
    symbology.row(label("lblRatioWBarOrXfactor", "Wide bar:"), edRatioWBarOrXfactor);
    symbology.row(label("lblInfoSymbology", "Char per  inch (cpi):"),
                  label("lblCPISymbology", "0"));
    symbology.row(label("lblSeparatorHeight", "Separator Height"), spSeparatorHeight);
    symbology.end();

    spNarrowBar = dotSpin("spNarrowBar");
    spWideBar = dotSpin("spWideBar");
    spNarrowSpace = dotSpin("spNarrowSpace");
    spWideSpace = dotSpin("spWideSpace");
    chbSpaceBar = check("chbSpaceBar", "Space equals bar");
    chbSpaceBar->setChecked(true);
    chbManualRatio = check("chbManualRatio", "Use manual ratio");
    TPageGrid ratio(tabRatio);
    ratio.row(label("lblManualNB", "Narrow bar:"), spNarrowBar);
    ratio.row(label("lblManualWB", "Wide bar:"), spWideBar);
    auto* narrowSpace = label("lblNarrowSpace", "Narrow Space:");
    auto* wideSpace = label("lblWideSpace", "Wide space:");
    ratio.row(narrowSpace, spNarrowSpace);
    ratio.row(wideSpace, spWideSpace);
    // Matches chbSpaceBar, which starts checked. Its handler hangs on clicked, which setChecked()
    // does not fire, so the starting state has to be set here.
    for (QWidget* w : {static_cast<QWidget*>(narrowSpace), static_cast<QWidget*>(wideSpace),
                       static_cast<QWidget*>(spNarrowSpace), static_cast<QWidget*>(spWideSpace)})
        w->setEnabled(false);
    ratio.row(chbSpaceBar);
    ratio.row(chbManualRatio);
    ratio.row(label("lblInfoManualRatio", "Char per  inch (cpi):"),
              label("lblCPIManualRatio", "0"));
    ratio.end();

    acBarCodeColor = colourPicker("acBarCodeColor", "Default");
    chbReadableText = check("chbReadableText", "Show text");
    chbCustomAlign = check("chbCustomAlign", "Customized Alignment");
    btnFont = button("btnFont", "Font...");
    TPageGrid display(tabDisplay);
    display.row(label("lblBCcolor", "Bar code color:"), acBarCodeColor);
    display.row(label("lblInfoDisplay", "Char per  inch (cpi):"), label("lblCPIDisplay", "0"));
    display.heading(heading("lpShowReadable", "Human readable"));
    display.row(chbReadableText);
    display.row(chbCustomAlign);
    display.row(btnFont);
    display.end();

    btnOk = button("btnOk", "OK");
    btnCancel = button("btnCancel", "Cancel");
    btnApply = button("btnApply", "Preview");
    btShowEan = button("btShowEan", "Ean Standard");
    m_preview = btnApply;
    auto* buttons = dialogButtonRow({btnOk, btnCancel, btnApply});
    buttons->insertWidget(0, btShowEan);
    auto* main = new QVBoxLayout(this);
    main->addWidget(pcBarcode, 1);
    main->addLayout(buttons);

    connect(cbSymbology, &QComboBox::activated, this, [this] { cbSymbologyChange(); });
    for (QWidget* w :
         {static_cast<QWidget*>(edData), static_cast<QWidget*>(cbCheckDigit),
          static_cast<QWidget*>(chbReadableText), static_cast<QWidget*>(chbCustomAlign)})
        watch(w);
    // Keeps the information labels in step with every control the base form reports.
    // cbSymbologyChange reports by name through the mediator and calls UpdateInfo itself.
    connect(this, &TZForm::ControlReported, this, [this] {
        if (TBCDlgMediator* m = BCMediator())
            m->UpdateInfo();
    });
    acBarCodeColor->core().OnChange = [this] { onChange(acBarCodeColor); };
    // Adapts a handler without arguments to the spin box's three-argument callback. The handler is
    // captured by value because it must outlive the constructor.
    auto onSpin = [](TSpinPub* spin, auto handler) {
        spin->core().OnChange = [handler](SpinPubCore&, double&, int32_t&) { handler(); };
    };
    for (TSpinPub* s : {spBarHeight, spGuardHeight, spSeparatorHeight})
        onSpin(s, [this, s] { onChange(s); });
    onSpin(spEncoding, [this] { spEncodingChange(); });
    onSpin(spRatioOrWide, [this] { spRatioOrWideChange(); });
    onSpin(spNarrowBar, [this] { spNarrowBarChange(); });
    onSpin(spWideBar, [this] { spWideBarChange(); });
    connect(chbSpaceBar, &QCheckBox::clicked, this, [this] { chbSpaceBarClick(); });
    connect(chbManualRatio, &QCheckBox::clicked, this, [this] { chbManualRatioClick(); });
    // The widths appear on both the symbology and the ratio tab, so a tab change has the mediator
    // bring the first tab's boxes up to date.
    connect(pcBarcode, &QTabWidget::currentChanged, this, [this] {
        if (TBCDlgMediator* m = BCMediator()) {
            m->SyncControl(QStringLiteral("spEncoding"));
            m->SyncControl(QStringLiteral("spRatioOrWide"));
        }
    });
    edData->installEventFilter(this);
    connect(btnOk, &QPushButton::clicked, this, &TBarcodeDlg::btnOkClick);
    connect(btnApply, &QPushButton::clicked, this, &TBarcodeDlg::btnApplyClick);
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnFont, &QPushButton::clicked, this, &TBarcodeDlg::btnFontClick);
    connect(btShowEan, &QPushButton::clicked, this, &TBarcodeDlg::btShowEanClick);
}

TBCDlgMediator* TBarcodeDlg::BCMediator() const {
    return dynamic_cast<TBCDlgMediator*>(Mediator());
}

// Takes a name rather than the control, which lets a handler report a different control from the
// one the user edited, as spNarrowBarChange does with spEncoding.
void TBarcodeDlg::mark(const char* Name) {
    if (TDlgMediator_Ge* m = Mediator())
        m->ControlChanged(QString::fromLatin1(Name));
}

void TBarcodeDlg::setMetricUnits() {
    const TSpinUnit unit = MetricsToSpinUnit(GetMetricsUnits());
    for (TSpinPub* spin : {spBarHeight, spGuardHeight}) {
        SpinPubCore& c = spin->core();
        if (programState().PrinterResolution.x() > 0)
            c.setScreenPpi(programState().PrinterResolution.x());
        // Read before the unit changes and written back after it, so the height does not depend on
        // what setUnitEdit leaves in the box. Prefixs must have an entry for the unit.
        const double value = c.FloatValue();
        c.setUnitEdit(unit);
        c.setPrefix(c.Prefixs.at(unit));
        c.setFloatValue(value);
    }
}

// Rebuilds the list for the mediator's current symbology, so SetSymbology has to come first. The
// choice is kept by text because its position may differ between lists: a kept name that is now
// third selects index 2, and one that is gone gives -1 and selects index 0.
void TBarcodeDlg::RefillCheckDigits(const QString& Keep) {
    TBCDlgMediator* m = BCMediator();
    if (!m)
        return;
    // Clearing and filling the box moves its current index; the blocker keeps those steps from
    // being reported as user changes.
    const QSignalBlocker quiet(cbCheckDigit);
    cbCheckDigit->clear();
    for (int32_t i = 0; i < m->CheckDigitCount(); ++i)
        cbCheckDigit->addItem(m->CheckDigitName(i));
    // A single entry leaves nothing to choose, so the box is disabled.
    cbCheckDigit->setEnabled(cbCheckDigit->count() != 1);
    const int keep = cbCheckDigit->findText(Keep);
    cbCheckDigit->setCurrentIndex(keep >= 0 ? keep : 0);
}

void TBarcodeDlg::showEvent(QShowEvent* Event) {
    TZForm::showEvent(Event);
    restorePlacement();
    TBCDlgMediator* m = BCMediator();
    // isVisibleTo() asks whether the button would show once the dialog does, so it does not depend
    // on the dialog already being on screen.
    if (m && m->View && btShowEan->isVisibleTo(this))
        m->View->ShowEanStandardPopup(this, btShowEan);
    m_okClose = false;
    // The filling below runs as a load, so that the spin handlers do not take it for user edits.
    // If a load was already running when the dialog was shown, it is left for its owner to end.
    const bool loading = Loading();
    BeginLoad();
    pcBarcode->setCurrentIndex(0);
    RefillCheckDigits(cbCheckDigit->currentText());
    if (m) {
        m->UpdateInfo();
        edData->setMaxLength(m->MaxDataLength());
    }
    setMetricUnits();
    if (!loading)
        EndLoad();
    // Comes after the filling, so that nothing done there leaves Preview enabled.
    btnApply->setEnabled(false);
    btnOk->setFocus();
}

void TBarcodeDlg::FormClose() {
    if (TBCDlgMediator* m = BCMediator(); m && m->View)
        m->View->CloseEanStandardPopup(this);
    savePlacement();
}

void TBarcodeDlg::cbSymbologyChange() {
    TBCDlgMediator* m = BCMediator();
    if (!m || Loading())
        return;
    // Saved first, because RefillCheckDigits clears the box before it looks for the old choice.
    const QString keep = cbCheckDigit->currentText();
    m->SetSymbology(cbSymbology->currentText());
    // The new length first: an edit box cuts a longer text put into it.
    edData->setMaxLength(m->MaxDataLength());
    // The text judged here may already be shortened: with a limit of 8, 300254030013 has become
    // 30025403. If the new symbology refuses it, the mediator's sample takes its place, so the box
    // is not left with data from the old symbology that no longer fits.
    if (!m->IsValidData(edData->text())) {
        edData->setText(m->SampleData());
        mark("edData");
    }
    RefillCheckDigits(keep);
    m->SyncControl(QStringLiteral("spEncoding"));
    m->SyncControl(QStringLiteral("spRatioOrWide"));
    for (const char* name : {"cbSymbology", "spRatioOrWide", "cbCheckDigit"})
        mark(name);
    btnApply->setEnabled(true);
    m->UpdateInfo();
    if (m->View && btShowEan->isVisibleTo(this))
        m->View->ShowEanStandardPopup(this, btShowEan);
}

void TBarcodeDlg::onChange(QObject* Control) {
    Changed(Control);
}

// The wide bar is computed before the change is reported, so that whatever reacts to the report
// finds the new width. The synchronisation follows once the change is known.
void TBarcodeDlg::spEncodingChange() {
    if (Loading())
        return;
    if (TBCDlgMediator* m = BCMediator()) {
        m->ComputeWideBar(QStringLiteral("spEncoding"));
        Changed(spEncoding);
        m->SyncControl(QStringLiteral("spEncoding"));
    }
}

void TBarcodeDlg::spRatioOrWideChange() {
    if (Loading())
        return;
    if (TBCDlgMediator* m = BCMediator()) {
        m->ComputeWideBar(QStringLiteral("spRatioOrWide"));
        Changed(spRatioOrWide);
    }
}

// The narrow bar on the ratio tab is reported as spEncoding, its counterpart on the symbology tab,
// after the mediator has synchronised the two. This path uses mark() instead of Changed(), so it
// enables Preview itself.
void TBarcodeDlg::spNarrowBarChange() {
    if (Loading())
        return;
    if (TBCDlgMediator* m = BCMediator()) {
        m->SyncControl(QStringLiteral("spNarrowBar"));
        mark("spEncoding");
        btnApply->setEnabled(true);
    }
}

// Works like spNarrowBarChange, but the wide bar is reported as the read-only edRatioWBarOrXfactor
// box.
void TBarcodeDlg::spWideBarChange() {
    if (Loading())
        return;
    if (TBCDlgMediator* m = BCMediator()) {
        m->SyncControl(QStringLiteral("spWideBar"));
        mark("edRatioWBarOrXfactor");
        btnApply->setEnabled(true);
    }
}

// clicked arrives after the box has flipped, so isChecked() is the new state: checked means spaces
// equal bars and the space boxes are disabled. The labels are not members, hence the lookup by
// name. Both bars are then synchronised under the new rule.
void TBarcodeDlg::chbSpaceBarClick() {
    const bool spaces = !chbSpaceBar->isChecked();
    for (const char* name : {"lblNarrowSpace", "spNarrowSpace", "lblWideSpace", "spWideSpace"})
        if (QWidget* w = findChild<QWidget*>(QLatin1String(name)))
            w->setEnabled(spaces);
    if (TBCDlgMediator* m = BCMediator()) {
        m->SyncControl(QStringLiteral("spNarrowBar"));
        m->SyncControl(QStringLiteral("spWideBar"));
    }
    Changed(chbSpaceBar);
}

void TBarcodeDlg::chbManualRatioClick() {
    if (TBCDlgMediator* m = BCMediator()) {
        // Takes no state from the check box, so it must run once per click to stay in step with
        // it. It comes before the synchronisation, which depends on the new mode.
        m->ToggleManualRatio();
        m->SyncControl(QStringLiteral("spNarrowBar"));
        m->SyncControl(QStringLiteral("spWideBar"));
    }
    Changed(chbManualRatio);
}

void TBarcodeDlg::edDataEnter() {
    m_dataOnEnter = edData->text();
}

bool TBarcodeDlg::edDataExit() {
    TBCDlgMediator* m = BCMediator();
    if (!m || m->IsValidData(edData->text()))
        return true;
    // The old text is restored and reported before the message opens, so the refused text is
    // already gone while the user reads it. Setting the focus afterwards makes edDataEnter save
    // the restored text as the next fallback.
    edData->setText(m_dataOnEnter);
    mark("edData");
    BeepMessageDlg(
        TranslateText(QStringLiteral("Data doesn't match barcode symbology encodation.")),
        mtWarning);
    edData->setFocus();
    return false;
}

bool TBarcodeDlg::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == edData) {
        if (Event->type() == QEvent::FocusIn)
            edDataEnter();
        else if (Event->type() == QEvent::FocusOut)
            edDataExit();
    }
    // The event is passed on even after a refusal, so the box still completes its own focus
    // handling.
    return TZForm::eventFilter(Watched, Event);
}

void TBarcodeDlg::btnOkClick() {
    confirmByOk();
}

void TBarcodeDlg::btnApplyClick() {
    // Turned off before Apply(), so that a change reported during that call can still turn it on
    // again.
    btnApply->setEnabled(false);
    if (TDlgMediator_Ge* m = Mediator())
        m->Apply();
}

void TBarcodeDlg::btnFontClick() {
    if (TBCDlgMediator* m = BCMediator())
        m->FontChanged = m->EditFont() || m->FontChanged;
}

void TBarcodeDlg::btShowEanClick() {
    ShowHelpTopic(kEanHelpTopic, 0);
}

} // namespace vantu::dialogs
