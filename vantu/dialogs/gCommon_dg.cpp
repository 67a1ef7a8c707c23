/*
 * Builds the tabbed property dialog and connects its controls to the mediator and to the sizing
 * model. A change in a size or scale spin is read into a TCommonSizeFields snapshot, run through
 * one TCommonDlgSizing step and written back to the widgets, after which the controls the step
 * named are reported through Changed. Showing the dialog takes the displayed height and width as
 * the base of the scales, and a preview takes them anew. The form also remembers the page last
 * accepted and whether the next line colour change belongs to choosing no colour.
 */
#include "vantu/dialogs/gCommon_dg.h"

#include "common/ProgramState.h"
#include "common/controls/FormLayout.h"
#include "common/zConvert.h"
#include "common/zVntIniFile.h"
#include "common/zVntRegistry.h"
#include "vantu/dialogs/MrvLineCombos.h"
#include "vantu/dialogs/gComp.h"
#include "vantu/dialogs/gDlgMediator.h"
#include "vantu/dialogs/gDlgParts.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantu::dialogs {

namespace {

constexpr int32_t kEanHelpTopic = 13010;

// Sorts the alignment buttons by object name, so a new vertical button needs Top, Middle or Bottom
// in its name to join the right group.
bool isVertical(const QString& Name) {
    return Name.contains(QLatin1String("Top")) || Name.contains(QLatin1String("Middle")) ||
           Name.contains(QLatin1String("Bottom"));
}

} // namespace

// The order matters here: the pages and buttons are built first, the layout then takes them into
// the form, the named widgets are watched, and only then do some controls get handlers of their
// own.
TCommonDlg::TCommonDlg(QWidget* Owner, const QStringList& VariableNames) : TZForm(Owner, dkCommon) {
    setObjectName(QStringLiteral("CommonDlg"));
    setWindowTitle(tr_("Object properties"));
    pcFormatObject = named(new QTabWidget, "PcFormatObject");
    pcFormatObject->setUsesScrollButtons(false);
    auto page = [&](const char* Name, const char* Caption) {
        auto* p = named(new QWidget, Name);
        pcFormatObject->addTab(p, tr_(Caption));
        return TPageGrid(p);
    };
    TPageGrid colour = page("TabColor", "Colors and lines");
    colour.heading(heading("lpFill", "Fill"));
    colour.row(label("LblFillingColor", "Fill color:"), colourPicker("AcFillingColor", "None"));
    colour.heading(heading("lpLine", "Line"));
    auto* lineColour = colourPicker("AcDashColor", "None");
    colour.row(label("LblDashColor", "Line color:"), lineColour);
    colour.row(label("LbllDashSize", "Line size:"), named(new TMrvLineSizeCombo, "MrvDashSize"));
    colour.row(label("LblDotStyle", "Dotted: "), named(new TMrvLineStyleCombo, "MrvDotStyle"));
    spThickness = dotSpin("SpThickness", 0, 500);
    colour.row(label("LblThickness", "Thickness:"), spThickness);
    colour.end();

    TPageGrid size = page("TabSize", "Size");
    size.heading(heading("lpSizeAndRot", "Size and rotation"));
    spHeight = dotSpin("SpHeight", 0, 100000);
    spWidth = dotSpin("SpWidth", 0, 100000);
    spRotation = dotSpin("SpRotation", 0, 359);
    size.row(label("LblHeight", "Height:"), spHeight);
    size.row(label("LblWidth", "Width:"), spWidth);
    size.row(label("LblRot", "Rotation:"), spRotation);
    size.heading(heading("lpScale", "Scale"));
    spScaleHeight = dotSpin("SpScaleHeight", 1, 1000);
    spScaleWidth = dotSpin("SpScaleWidth", 1, 1000);
    for (TSpinPub* scale : {spScaleHeight, spScaleWidth})
        scale->core().setPrefix(QStringLiteral(" %"));
    size.row(label("LblScaleH", "Height %:"), spScaleHeight);
    size.row(label("LblScaleW", "Width %:"), spScaleWidth);
    chbProportional = check("ChbProportional", "Proportional");
    size.row(chbProportional);
    size.heading(heading("lpInitialSize", "Initial size"));
    size.row(label("LblFixedH", "Height:"), label("LblInitHeight", ""));
    size.row(label("LblFixedW", "Width:"), label("LblInitWidth", ""));
    btnReload = button("BtnReload", "Reset");
    size.row(btnReload);
    size.end();

    TPageGrid position = page("TabPosition", "Position");
    position.heading(heading("lpPosition", "Position on document"));
    spHorzPos = dotSpin("SpHorzPos", -100000, 100000);
    spVertPos = dotSpin("SpVertPos", -100000, 100000);
    position.row(label("LblHoriz", "Horizontal:"), spHorzPos);
    position.row(label("LblVert", "Vertical:"), spVertPos);
    position.end();

    TPageGrid text = page("TabTextZone", "Text area");
    text.row(label("LblCharSpacing", "Spacing:"), dotSpin("SpCharSpacing", 0, 100));
    chbAutosize = check("ChbAutosize", "Auto-fit object placeholder to text");
    chbFitInWindow = check("ChbFitInWindow", "Auto-fit text to text placeholder");
    text.row(chbAutosize);
    text.row(chbFitInWindow);
    auto* wrap = check("ChbWordBreak", "Word wrap");
    text.row(wrap);
    wrap->hide();
    text.heading(heading("lpAlignment", "Alignment"));
    // A button group is exclusive by default, so two groups let one horizontal and one vertical
    // alignment be checked at the same time.
    auto* horizontal = new QButtonGroup(this);
    auto* vertical = new QButtonGroup(this);
    auto* buttons = new QWidget;
    auto* row = new QHBoxLayout(buttons);
    for (const char* name :
         {"SBtnLeftAlign", "SBtnCenterAlign", "SBtnRightAlign", "SBtnJustifiedAlign",
          "SBtnTopAlign", "SBtnMiddleAlign", "SBtnBottomAlign"}) {
        auto* b = named(new QToolButton, name);
        b->setCheckable(true);
        // The character after the "SBtn" prefix serves as the caption: "SBtnLeftAlign" gives "L"
        // and "SBtnTopAlign" gives "T".
        b->setText(QString::fromLatin1(name).mid(4, 1));
        (isVertical(b->objectName()) ? vertical : horizontal)->addButton(b);
        row->addWidget(b);
        if (b->objectName() == QLatin1String("SBtnJustifiedAlign"))
            b->hide();
    }
    text.row(label("LblHorizAdj", "Horizontal:"), buttons);
    text.row(label("LblVertAdj", "Vertical:"));
    text.end();

    TPageGrid data = page("TabDataSource", "Data source");
    data.heading(heading("lpVariableData", "Variable data"));
    cbDataName = combo("CbDataName");
    // The first entry must be the very text NoneChoiceText returns, because TCbDynamicComp
    // compares the combo's text with it to read an empty variable name.
    cbDataName->addItems(QStringList{NoneChoiceText()} + VariableNames);
    data.row(label("LblDataName", "Variable:"), cbDataName);
    data.row(label("LblDataDefault", ""), check("ChbDataDefault", "Use fixed value as default"));
    data.end();

    TPageGrid option = page("TabOption", "Options");
    option.heading(heading("lpPrinting", "Printing"));
    option.row(label("LblDisabled", ""), check("ChbDisabled", "Disabled at printing"));
    option.heading(heading("lpBoundary", "Boundary"));
    auto* bounds = check("ChbRectangleBounds", "Show object bounds");
    option.row(bounds);
    bounds->hide();
    option.end();

    btnOk = button("BtnOk", "OK");
    btnCancel = button("BtnCancel", "Cancel");
    btnApply = button("BtnApply", "Preview");
    btShowEan = button("BtShowEan", "Ean Standard");
    btShowEan->hide();
    m_preview = btnApply;
    auto* main = new QVBoxLayout(this);
    main->addWidget(pcFormatObject, 1);
    main->addLayout(dialogButtonRow({btShowEan, btnOk, btnCancel, btnApply}));
    keepPlacement(QStringLiteral("CommonDlg"));

    // findChildren reaches only widgets parented under the form, so this runs after the main
    // layout has taken in the tabs and the button row. Widgets without an object name, such as the
    // container of the alignment buttons, are passed over.
    for (QWidget* w : findChildren<QWidget*>())
        if (!w->objectName().isEmpty())
            watch(w);
    // The handlers of their own replace the plain change report.
    spRotation->core().OnChange = [this](SpinPubCore&, double&, int32_t&) { RotationChanged(); };
    spScaleHeight->core().OnChange = [this](SpinPubCore&, double& V, int32_t&) {
        spScaleHeightChange(V);
    };
    spScaleWidth->core().OnChange = [this](SpinPubCore&, double& V, int32_t&) {
        spScaleWidthChange(V);
    };
    spHeight->core().OnChange = [this](SpinPubCore&, double&, int32_t& V) { spHeightChange(V); };
    spWidth->core().OnChange = [this](SpinPubCore&, double&, int32_t& V) { spWidthChange(V); };
    // Typing is handled apart from a finished change: it reports the spin and turns auto-fit off,
    // but derives no size or scale. The loop variable is captured by value so that each handler
    // keeps its own spin.
    for (TSpinPub* dim : {spHeight, spWidth, spScaleHeight, spScaleWidth})
        dim->core().OnEdChange = [this, dim](SpinPubCore&, double&, int32_t&) {
            spEdDimChange(dim->objectName());
        };
    // Found by the object name given on the colour page, so the two names have to change together.
    auto* sizeCombo = findChild<TMrvLineSizeCombo*>(QStringLiteral("MrvDashSize"));
    // Line size and thickness mirror each other: picking a size fills the spin, and a change in
    // the spin sets the combo. Both directions report the thickness spin, which carries the value.
    connect(sizeCombo, &TMrvLineSizeCombo::OnChange, this, [this](QObject*, int Size) {
        spThickness->setFloatValue(Size);
        Changed(spThickness);
    });
    spThickness->core().OnChange = [this, sizeCombo](SpinPubCore&, double&, int32_t& V) {
        sizeCombo->SetLineSize(V);
        Changed(spThickness);
    };
    lineColour->core().OnDefaultSelect = [this] { acDashColorDefaultSelect(); };
    lineColour->core().OnDropChanged = [this] { acDashColorDropChanged(); };
    // These two use clicked, which Qt emits for the user's click but not for setChecked, so the
    // handlers can set the boxes without calling themselves again.
    connect(chbAutosize, &QCheckBox::clicked, this, [this] { chbAutosizeClick(); });
    connect(chbFitInWindow, &QCheckBox::clicked, this, [this] { chbFitInWindowClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnApply, &QPushButton::clicked, this, [this] { btnApplyClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnReload, &QPushButton::clicked, this, [this] { btnReloadClick(); });
    connect(btShowEan, &QPushButton::clicked, this, [this] { btShowEanClick(); });
    connect(pcFormatObject, &QTabWidget::currentChanged, this,
            [this](int Index) { pageChanged(Index); });
}

void TCommonDlg::showEvent(QShowEvent* Event) {
    TZForm::showEvent(Event);
    restorePlacement();
    // The scales are measured from what the spins hold at this moment, so the object's size has to
    // be in them before the dialog is shown.
    takeInitialSize();
    btnApply->setEnabled(false);
    setMetricUnits();
    m_okClose = false;
    {
        // With the signals blocked, returning to the first page does not run pageChanged, so
        // m_shownPage is set by hand below.
        const QSignalBlocker quiet(pcFormatObject);
        pcFormatObject->setCurrentIndex(0);
    }
    m_shownPage = 0;
    btnOk->setFocus();
    // The button is created hidden, so the popup appears only if the button has been made visible
    // since. isVisibleTo asks about the button relative to the form, whatever the state of the
    // form itself.
    if (Mediator() && Mediator()->View && btShowEan->isVisibleTo(this))
        Mediator()->View->ShowEanStandardPopup(this, btShowEan);
}

// Closes the popup for the ways out that do not pass through btnOkClick, then stores the placement
// that showEvent restores.
void TCommonDlg::FormClose() {
    if (Mediator() && Mediator()->View)
        Mediator()->View->CloseEanStandardPopup(this);
    savePlacement();
}

void TCommonDlg::takeInitialSize() {
    m_sizing.TakeInitial(spHeight->FloatValue(), spWidth->FloatValue());
}

void TCommonDlg::setMetricUnits() {
    const TSpinUnit unit = MetricsToSpinUnit(GetMetricsUnits());
    for (TSpinPub* spin : {spHeight, spWidth, spHorzPos, spVertPos}) {
        SpinPubCore& c = spin->core();
        // Without a known printer resolution the spins keep the one they have.
        if (programState().PrinterResolution.x() > 0)
            c.setScreenPpi(programState().PrinterResolution.x());
        // The value and the blank state are read before the unit changes and put back after it, so
        // switching units neither alters the number nor reveals a spin that is blank for differing
        // sizes. The blank state goes back last, once the value is set.
        const double value = c.FloatValue();
        const bool blank = c.NoDisplay();
        c.setUnitEdit(unit);
        c.setPrefix(c.Prefixs.at(unit));
        c.setFloatValue(value);
        c.setNoDisplay(blank);
    }
}

// A disabled page never shows: the page shown before comes back.
void TCommonDlg::pageChanged(int Index) {
    QWidget* shown = pcFormatObject->widget(Index);
    if (shown && !pcFormatObject->isTabEnabled(Index)) {
        // Going back to the earlier page would emit currentChanged and enter this method again,
        // hence the blocker. m_shownPage keeps its value, since the refused page was never
        // accepted.
        const QSignalBlocker quiet(pcFormatObject);
        pcFormatObject->setCurrentIndex(m_shownPage);
        return;
    }
    m_shownPage = Index;
    btnOk->setFocus();
}

// Takes a snapshot of the whole size page, including which controls are blank or disabled, so that
// the model can decide without access to the widgets.
TCommonSizeFields TCommonDlg::sizeFields() const {
    TCommonSizeFields F;
    F.Height = spHeight->FloatValue();
    F.Width = spWidth->FloatValue();
    F.ScaleHeight = spScaleHeight->FloatValue();
    F.ScaleWidth = spScaleWidth->FloatValue();
    F.HeightShown = !spHeight->core().NoDisplay();
    F.WidthShown = !spWidth->core().NoDisplay();
    F.ScaleHeightEnabled = spScaleHeight->isEnabled();
    F.ScaleWidthEnabled = spScaleWidth->isEnabled();
    F.Proportional = chbProportional->isChecked();
    F.Autosize = chbAutosize->isChecked();
    F.AutosizeEnabled = chbAutosize->isEnabled();
    F.FitInWindow = chbFitInWindow->isChecked();
    F.FitInWindowEnabled = chbFitInWindow->isEnabled();
    return F;
}

void TCommonDlg::showSizeFields(const TCommonSizeFields& F, const QStringList& Reported) {
    const TCommonSizeFields before = sizeFields();
    auto show = [](TSpinPub* Spin, double Was, double Now) {
        if (Was != Now || Spin->core().NoDisplay()) {
            Spin->core().setNoDisplay(false);
            Spin->setFloatValue(Now);
        }
    };
    show(spHeight, before.Height, F.Height);
    show(spWidth, before.Width, F.Width);
    if (before.ScaleHeight != F.ScaleHeight)
        spScaleHeight->setFloatValue(F.ScaleHeight);
    if (before.ScaleWidth != F.ScaleWidth)
        spScaleWidth->setFloatValue(F.ScaleWidth);
    chbAutosize->setChecked(F.Autosize);
    chbFitInWindow->setChecked(F.FitInWindow);
    // While loading, the fields are still shown, but the Preview button keeps its state and
    // nothing is reported.
    if (Loading())
        return;
    btnApply->setEnabled(true);
    // Reports go out only after every field has been written, so whoever reacts to one finds the
    // page in its final state, not half updated. The order is the one the model returned.
    for (const QString& name : Reported)
        Changed(name);
}

void TCommonDlg::RotationChanged() {
    if (Loading())
        return;
    // The mediator gets its turn before the reports. Both position spins are reported along with
    // the rotation, although nothing here writes to them.
    Mediator()->RotationChanged();
    for (const char* name : {"SpRotation", "SpHorzPos", "SpVertPos"})
        Changed(QString::fromLatin1(name));
}

// The path shared by the size handlers: snapshot, step, write back, report. Step receives the
// snapshot by reference, changes it and returns the names to report. As the template is defined in
// this source file, its callers have to stay here too.
template <typename TStep> void TCommonDlg::sizeStep(TStep Step) {
    TCommonSizeFields F = sizeFields();
    const QStringList reported = Step(F);
    showSizeFields(F, reported);
}

// For a base of 200 by 100 with Proportional checked, 150 percent sets the height to 300 and the
// width to 150, and both scale spins end at 150.
void TCommonDlg::spScaleHeightChange(double Percent) {
    sizeStep([&](TCommonSizeFields& F) { return m_sizing.ScaleHeightChanged(F, Percent); });
}

void TCommonDlg::spScaleWidthChange(double Percent) {
    sizeStep([&](TCommonSizeFields& F) { return m_sizing.ScaleWidthChanged(F, Percent); });
}

// The reverse direction: for the same base of 200 by 100, a height of 50 gives a scale of 25 and,
// when proportional, a width of 25.
void TCommonDlg::spHeightChange(int32_t Value) {
    sizeStep([&](TCommonSizeFields& F) { return m_sizing.HeightChanged(F, Value); });
}

void TCommonDlg::spWidthChange(int32_t Value) {
    sizeStep([&](TCommonSizeFields& F) { return m_sizing.WidthChanged(F, Value); });
}

void TCommonDlg::spEdDimChange(const QString& Control) {
    sizeStep([&](TCommonSizeFields& F) { return TCommonDlgSizing::DimensionTyped(F, Control); });
}

void TCommonDlg::chbAutosizeClick() {
    TCommonSizeFields F = sizeFields();
    TCommonDlgSizing::AutosizeClicked(F);
    // Equal values mean the rule had nothing to undo, so no change is reported. Only unchecking
    // auto-fit while the text fit is checked goes on to clear and report the second box.
    if (F.FitInWindow == chbFitInWindow->isChecked())
        return;
    chbFitInWindow->setChecked(F.FitInWindow);
    Changed(chbFitInWindow);
}

void TCommonDlg::chbFitInWindowClick() {
    TCommonSizeFields F = sizeFields();
    TCommonDlgSizing::FitInWindowClicked(F);
    // Takes the user's click back when auto-fit of the placeholder is off; otherwise the box is
    // set to the state it already has.
    chbFitInWindow->setChecked(F.FitInWindow);
}

void TCommonDlg::btnOkClick() {
    if (Mediator() && Mediator()->View)
        Mediator()->View->CloseEanStandardPopup(this);
    confirmByOk();
}

void TCommonDlg::btnApplyClick() {
    // The size being previewed becomes the new base. After 200 was scaled to 100 and previewed, a
    // scale of 50 percent gives 50, not 100.
    takeInitialSize();
    if (Mediator())
        Mediator()->Apply();
    btnApply->setEnabled(false);
}

void TCommonDlg::btnReloadClick() {
    if (!Mediator())
        return;
    // The mediator reloads first, so the height and width reported below are the reloaded ones.
    // Preview is enabled because the reset has not been previewed yet.
    Mediator()->Reload();
    btnApply->setEnabled(true);
    Changed(spHeight);
    Changed(spWidth);
}

void TCommonDlg::btShowEanClick() {
    ShowHelpTopic(kEanHelpTopic, 0);
}

void TCommonDlg::acDashColorDefaultSelect() {
    for (const char* name : {"MrvDotStyle", "MrvDashSize", "SpThickness"})
        if (auto* w = findChild<QWidget*>(QLatin1String(name)))
            w->setEnabled(false);
    // Makes the next acDashColorDropChanged return early; without the mark, that call would enable
    // again the three controls just disabled.
    m_noLineColour = true;
}

void TCommonDlg::acDashColorDropChanged() {
    // The mark is used up by one call, so a later choice of a real colour gets past this test and
    // enables the line controls.
    if (m_noLineColour) {
        m_noLineColour = false;
        return;
    }
    for (const char* name : {"MrvDotStyle", "MrvDashSize", "SpThickness"})
        if (auto* w = findChild<QWidget*>(QLatin1String(name)))
            w->setEnabled(true);
}

} // namespace vantu::dialogs
