/*
 * Keeps the barcode dialog's widgets and its observer in step. FillValues copies the observer into
 * wrapped controls addressed by numeric id, and WriteControl copies a control back. One main
 * manager holds the observer and the form part common to both states. The two state managers reach
 * that observer through Obs() and add their own controls. CreateControls has to come first,
 * because the other steps look wrappers up by id. After that SetSymbology picks the active state,
 * and UpdateInfo derives the printed figure from the widths on show.
 */
#include "vantu/dialogs/gBarcodeControls_Mg.h"

#include "common/ProgramState.h"
#include "common/zConvert.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "platform/numeric/Rounding.h"
#include "platform/text/DelphiFormat.h"

#include <algorithm>

namespace vantu::dialogs {

using namespace vantu::document;

namespace {

constexpr int32_t clBtnFace = int32_t(0x8000000F);
// The lowest byte is red, as in Delphi and Windows colour values, so 0x0000FF is red and not blue.
constexpr int32_t clGreen = 0x008000;
constexpr int32_t clRed = 0x0000FF;
const char* const kCpiCaption = "Char per  inch (cpi):";
const char* const kMagnification = "Magnification Factor :";

// Dot counts are whole numbers. A tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t rounded(double V) {
    return static_cast<int32_t>(RoundHalfEven(V));
}

struct TNameId {
    uint8_t Id;
    const char* Name;
};

// These ids are the keys of the wrapper lists. The switch statements and the Set...Of calls below
// use the bare numbers, so an id changed here must be changed there too.
constexpr TNameId kBarcodeNames[] = {
    {91, "tabRatio"},
    {92, "btnFont"},
    {93, "gbDisplay"},
    {94, "gbSymb"},
    {95, "gbManual"},
    {96, "imgDisplay"},
    {97, "imgSymbology"},
    {98, "imgManualRatio"},
    {99, "lblBarHeight"},
    {100, "lblCheckDigit"},
    {101, "lblInfoSymbology"},
    {102, "lblBCcolor"},
    {103, "lblInfoManualRatio"},
    {104, "lblCPIManualRatio"},
    {105, "lblInfoDisplay"},
    {106, "lblCPIDisplay"},
    {107, "chbReadableText"},
    {108, "chbDockedText"},
    {109, "chbQuietZone"},
    {110, "lpBCFormat"},
    {111, "lblSymbology"},
    {112, "lblData"},
    {113, "lblGuardHeight"},
    {114, "lblEncoding"},
    {115, "lblRatioOrWide"},
    {116, "lblRatioWBarOrXfactor"},
    {117, "lblSpaceBetween"},
    {118, "lblManualNB"},
    {119, "lblManualWB"},
    {120, "lblNarrowSpace"},
    {121, "lblWideSpace"},
    {122, "lblCPISymbology"},
    {123, "lpShowReadable"},
    {124, "spEncoding"},
    {125, "spGuardHeight"},
    {126, "spBarHeight"},
    {127, "spSeparatorHeight"},
    {128, "lblSeparatorHeight"},
    {129, "spRatioOrWide"},
    {130, "spNarrowBar"},
    {131, "spWideBar"},
    {132, "spNarrowSpace"},
    {133, "spWideSpace"},
    {134, "spSpace"},
    {135, "cbSymbology"},
    {136, "cbCheckDigit"},
    {137, "edData"},
    {138, "edRatioWBarOrXfactor"},
    {139, "acBarCodeColor"},
    {140, "chbCustomAlign"},
    {141, "chbSpaceBar"},
    {142, "chbSpaceChar"},
    {143, "chbManualRatio"},
};

QString nameOf(uint8_t Id) {
    for (const TNameId& n : kBarcodeNames)
        if (n.Id == Id)
            return QString::fromLatin1(n.Name);
    return {};
}

// For this group UpdateInfo shows a magnification and colours it by the range 0.8 to 2.0.
bool eanGroup(TBarcodeEnum T) {
    return T == bc_EAN13 || T == bc_EAN8 || T == bc_UPCE || T == bc_UPCA;
}
// For this group UpdateInfo shows the module width in millimetres, with a range of its own.
bool code128Group(TBarcodeEnum T) {
    return T == bc_CODE128_Man || T == bc_CODE128_Auto || T == bc_EAN128;
}

} // namespace

// ---- main manager ----

TBarcodeControls_Mg::TBarcodeControls_Mg(IDlgForm* Form, std::unique_ptr<TDlgObserver_Ge> Observer)
    : TControls_Mg_Ge(Form, std::move(Observer)) {
    // Both state managers copy the form pointer from this object, which the base constructor has
    // already stored. Active merely points at one of the two; CreateControls replaces this first
    // choice once the symbology is known.
    ModuleManager = std::make_unique<TBCModuleControls_Mg>(*this);
    RatioManager = std::make_unique<TBCRatioControls_Mg>(*this);
    Active = ModuleManager.get();
}

// A state manager gets no observer, and its own ModuleManager, RatioManager and Active stay null.
// Code that may run in a state manager must therefore go through Main() or Obs() to reach them.
TBarcodeControls_Mg::TBarcodeControls_Mg(TBarcodeControls_Mg* Main)
    : TControls_Mg_Ge(Main->Form, nullptr), Main_(Main) {}

TBarcodeControls_Mg::~TBarcodeControls_Mg() = default;

// The cast is unchecked: the observer handed to the main manager must be a TDlgBarCodeObs and must
// not be null.
TDlgBarCodeObs& TBarcodeControls_Mg::Obs() const {
    const TBarcodeControls_Mg& m = Main_ ? *Main_ : *this;
    return static_cast<TDlgBarCodeObs&>(*m.Observer);
}

// The wrapper goes into the list of the manager that calls this. A widget wrapped by both states,
// such as spEncoding, thus has two wrappers with the same id, each with its own value.
void TBarcodeControls_Mg::wrap(const char* Name, uint8_t Id) {
    Controls.Add(CreateBarcodeComp(Ctl(QString::fromLatin1(Name)), Id));
}
// A name the form does not have is passed over, here and in the helpers below.
void TBarcodeControls_Mg::show(const char* Name, bool Visible) {
    if (TDlgControl* c = Ctl(QString::fromLatin1(Name)))
        c->SetVisible(Visible);
}
void TBarcodeControls_Mg::enable(const char* Name, bool Enabled) {
    if (TDlgControl* c = Ctl(QString::fromLatin1(Name)))
        c->SetEnabled(Enabled);
}
// A missing control reads as 0, so a caller that divides by the result has to test it first, as
// the GetRatio methods do.
double TBarcodeControls_Mg::spin(const char* Name) const {
    TDlgControl* c = Ctl(QString::fromLatin1(Name));
    return c ? c->FloatValue() : 0;
}
// Ends the no-display mode before setting the value. ToggleManualRatio uses that mode on
// spRatioOrWide.
void TBarcodeControls_Mg::setSpin(const char* Name, double Value) {
    if (TDlgControl* c = Ctl(QString::fromLatin1(Name))) {
        c->SetNoDisplay(false);
        c->SetFloatValue(Value);
    }
}
void TBarcodeControls_Mg::setText(const char* Name, const QString& Text) {
    if (TDlgControl* c = Ctl(QString::fromLatin1(Name)))
        c->SetText(Text);
}
QString TBarcodeControls_Mg::text(const char* Name) const {
    TDlgControl* c = Ctl(QString::fromLatin1(Name));
    return c ? c->Text() : QString();
}
bool TBarcodeControls_Mg::checked(const char* Name) const {
    TDlgControl* c = Ctl(QString::fromLatin1(Name));
    return c && c->Checked();
}

// Cuts the text at " dt" and parses the rest: "12 dt" gives 12. The module state puts a bare "3"
// in the box, which has no suffix and is read whole.
double TBarcodeControls_Mg::WideBarNumber() const {
    QString t = text("edRatioWBarOrXfactor");
    const qsizetype dt = t.indexOf(QLatin1String(" dt"));
    if (dt >= 0)
        t.truncate(dt);
    double v = 0;
    TryIniStrToFloat(t.trimmed(), v);
    return v;
}

// Compares pointers held by the main manager, so the answer is the same whichever manager is
// asked.
bool TBarcodeControls_Mg::IsModuleState() const {
    const TBarcodeControls_Mg& m = Main_ ? *Main_ : *this;
    return m.Active == m.ModuleManager.get();
}

// Appends the observer's own pointer, so what is done through the list is done to the data this
// dialog edits.
void TBarcodeControls_Mg::AddBarcodeData(std::vector<TGlyphData_Ge*>& List) const {
    List.push_back(Obs().Data);
}

// Turns off everything on the three pages, whichever state owns it. The caller then enables the
// main part and the new state's controls again.
void TBarcodeControls_Mg::DisableControls() {
    for (const char* page : {"tabSymbology", "tabRatio", "tabDisplay"})
        for (TDlgControl* c : Form->ControlsOn(QString::fromLatin1(page)))
            c->SetEnabled(false);
    // Has to follow the loop, which would otherwise switch the font button off again.
    enable("btnFont", true);
    enable("tabRatio", false);
}

// Wrapping comes before filling, since FillValues finds its targets by id, and filling comes
// before ShowValues, which puts the stored values on the form.
void TBarcodeControls_Mg::CreateControls() {
    for (const char* name :
         {"spBarHeight", "spSeparatorHeight", "lblSeparatorHeight", "cbSymbology", "cbCheckDigit",
          "edData", "acBarCodeColor", "chbReadableText", "chbCustomAlign", "lblInfoSymbology",
          "lblBCcolor", "lblInfoDisplay", "lblCPIDisplay", "lblSymbology", "lblData",
          "lblCPISymbology", "lblCheckDigit", "lblBarHeight"})
        wrap(name, GetControlId(QString::fromLatin1(name)));
    // These calls wrap and fill the states' own controls but show nothing yet.
    ModuleManager->CreateControls();
    RatioManager->CreateControls();
    FillValues();
    ShowValues();
    // The state shown last wins on the controls both share.
    if (UsesModule()) {
        // The order matters for spRatioOrWide, for example: the module state holds the wide bar in
        // dots there, the ratio state the ratio.
        RatioManager->ShowValues();
        ModuleManager->ShowValues();
        Active = ModuleManager.get();
    } else {
        ModuleManager->ShowValues();
        RatioManager->ShowValues();
        Active = RatioManager.get();
    }
}

// Ignores case. An unknown name gives 0, an id the table does not use.
uint8_t TBarcodeControls_Mg::GetControlId(const QString& Name) const {
    for (const TNameId& n : kBarcodeNames)
        if (Name.compare(QLatin1String(n.Name), Qt::CaseInsensitive) == 0)
            return n.Id;
    return 0;
}

// Goes from the observer to the wrappers; CreateControls calls ShowValues afterwards to bring the
// values to the widgets.
void TBarcodeControls_Mg::FillValues() {
    const TDlgBarCodeObs& o = Obs();
    Controls.SetFloatOf(126, o.BarHeight);
    Controls.SetIntegerOf(127, o.SeparatorHeight);
    Controls.SetStringOf(135, o.GetSymbologyName());
    Controls.SetStringOf(136, o.GetCheckDigitName());
    Controls.SetStringOf(137, o.BCText);
    Controls.SetIntegerOf(139, o.BarColor);
    Controls.SetBooleanOf(107, o.ShowReadableText);
    Controls.SetBooleanOf(140, o.LayedText);
    const QString cpi = TranslateText(QString::fromLatin1(kCpiCaption));
    // The cpi caption is a starting value. The module state's display() replaces it with the
    // magnification caption for the EAN and Code 128 groups.
    for (uint8_t id : {101, 105})
        Controls.SetStringOf(id, cpi);
    for (const auto& [id, caption] : {std::pair<uint8_t, const char*>{102, "Bar code color:"},
                                      {111, "Symbology:"},
                                      {112, "Data:"},
                                      {100, "Check digit:"},
                                      {99, "Bar height:"},
                                      {128, "Separator Height"}})
        Controls.SetStringOf(id, TranslateText(QString::fromLatin1(caption)));
}

// The state managers pass on the ids they are given, including those of their own controls. Such
// an id has no wrapper in this list, so the early return makes the call harmless.
void TBarcodeControls_Mg::WriteControl(uint8_t Id) {
    TComp_Ge* c = Controls.Find(Id);
    if (!c)
        return;
    TDlgBarCodeObs& o = Obs();
    switch (Id) {
    case 126:
        o.SetBarHeight(c->GetFloat());
        break;
    case 127:
        o.SeparatorHeight = c->GetInteger();
        break;
    case 135:
        o.SetSymbologyByName(c->GetString());
        break;
    case 136:
        o.SetCheckDigitByName(c->GetString());
        break;
    case 137:
        o.BCText = c->GetString();
        break;
    case 139:
        o.BarColor = c->GetInteger();
        break;
    case 107:
        o.ShowReadableText = c->GetBoolean();
        break;
    case 140:
        o.LayedText = c->GetBoolean();
        break;
    default:
        break;
    }
}

// Goes through Main(), so a state manager may call it as well.
void TBarcodeControls_Mg::enableMainPart() {
    Main().Controls.EnableAll();
    Main().EndLoad();
}

// Works on the main manager's controls even when a state manager calls it. The separator height is
// offered for the stacked RSS14 symbology alone.
void TBarcodeControls_Mg::EnableControls() {
    TBarcodeControls_Mg& m = Main();
    m.Controls.EnableAll();
    m.EndLoad();
    const TBarcodeEnum type = Obs().BarcodeType;
    const bool stacked = type == bc_RSS14_Stacked;
    for (const char* name : {"spSeparatorHeight", "lblSeparatorHeight"}) {
        show(name, stacked);
        enable(name, stacked);
    }
    // The module state's display() runs after this and sets the button again by its own groups.
    // The choice made here, with ITF14 included, therefore lasts when the ratio state is active.
    show("btShowEan", eanGroup(type) || type == bc_EAN128 || type == bc_ITF14);
}

TControls_Mg_Ge* TBarcodeControls_Mg::GetActive() {
    return Main().Active;
}

// The observer must have the new symbology first, because UsesModule() asks it which state is
// wanted.
void TBarcodeControls_Mg::SetSymbology(const QString& Name) {
    TBarcodeControls_Mg& m = Main();
    Obs().SetSymbologyByName(Name);
    TBarcodeControls_Mg* wanted = UsesModule() ? m.ModuleManager.get() : m.RatioManager.get();
    // On a change of state the old one switches off the three pages, and only then are the main
    // part and the new state enabled. The reverse order would leave the new controls disabled.
    if (wanted != m.Active) {
        m.Active->DisableControls();
        m.Active = wanted;
        enableMainPart();
    }
    // Runs even when the state stays the same, since captions, guard bar fields and separator
    // fields depend on the symbology and not just on the state.
    m.Active->EnableControls();
}

// Writes the figure to three labels. They are set to 0 first, and that is what remains when the
// printer resolution is not known.
void TBarcodeControls_Mg::UpdateInfo() {
    for (const char* name : {"lblCPIManualRatio", "lblCPIDisplay", "lblCPISymbology"})
        setText(name, QStringLiteral("0"));
    const int32_t resolution = programState().PrinterResolution.x();
    if (resolution <= 0)
        return;
    // At least 1, so that the divisions by w below cannot meet a zero module.
    const double m = std::max(1.0, spin("spEncoding"));
    // Module width in inches: 3 dots at 300 dots per inch give 0.01.
    const double w = m / resolution;
    // Asks the active state, because each derives the wide to narrow ratio from different
    // controls.
    const double r = Main().Active->GetRatio();
    TDlgControl* encoding = Ctl(QStringLiteral("spEncoding"));
    // The whole dot count as entered; unlike m it is not raised to 1.
    const double n = encoding ? encoding->IntValue() : 0;
    const TBarcodeEnum type = Obs().BarcodeType;
    double v = -1;
    switch (type) {
    case bc_EAN13:
    case bc_EAN8:
    case bc_UPCE:
    case bc_UPCA:
        // Magnification against the nominal EAN module of 0.33 mm. At 300 dots per inch 3 dots
        // give 76.2 / 99, about 0.77, and 4 dots give about 1.03.
        v = n * 25.4 / (resolution * 0.33);
        break;
    case bc_CODE128_Man:
    case bc_CODE128_Auto:
    case bc_EAN128:
        // Module width in millimetres: 3 dots at 300 dots per inch give 0.254.
        v = n * 25.4 / resolution;
        break;
    case bc_CODE93:
        // A Code 93 character is 9 modules wide, so a module of 0.01 inch gives about 11.1
        // characters per inch.
        v = 1 / (9 * w);
        break;
    case bc_MSI:
        v = 1 / ((2 * r + 1) * w * 4);
        break;
    case bc_ITF:
    case bc_ITF14:
        // An ITF digit has two wide and three narrow elements. With a ratio of 2.5 that is 8
        // narrow widths, and 0.01 inch each gives 12.5 characters per inch.
        v = 1 / ((2 * r + 3) * w);
        break;
    case bc_CODE39:
        // Three wide and six narrow elements make a character. A ratio of 3 gives 15 narrow
        // widths, so 0.01 inch each gives about 6.67 characters per inch.
        v = 1 / ((3 * r + 6) * w);
        break;
    case bc_NW7:
    case bc_Codabar:
        // Two wide and five narrow elements: with a ratio of 3 and 0.01 inch this is 1 / 0.11,
        // about 9.09.
        v = 1 / ((2 * r + 5) * w);
        break;
    default:
        break;
    }
    const QString figure = Format(QStringLiteral(" %f"), v);
    for (const char* name : {"lblCPIManualRatio", "lblCPIDisplay", "lblCPISymbology"})
        setText(name, figure);
    if (!GetEanWarning())
        return;
    bool good = true;
    // The limits themselves do not pass. In the examples above, 0.77 is shown in red and 1.03 in
    // green.
    if (eanGroup(type))
        good = v > 0.8 && v < 2.0;
    else if (code128Group(type))
        good = v > 0.25 && v < 1.016;
    else
        return;
    for (const char* name : {"lblCPIDisplay", "lblCPISymbology"})
        if (TDlgControl* c = Ctl(QString::fromLatin1(name)))
            c->SetFontColor(good ? clGreen : clRed, !good);
}

// ---- state managers ----

void TBCStateControls_Mg::CreateControls() {
    // The wrappers must exist before FillValues addresses them by id. Showing the values is left
    // to the main manager, which decides which state is shown last.
    createOwn();
    FillValues();
}

bool TBCStateControls_Mg::MarkChanged(const QString& ControlName) {
    return markChangedWith(Main(), ControlName);
}

// Both calls are made for every id. Each looks the id up in its own list and does nothing if it is
// not there, so no separate record of who owns an id is needed.
void TBCStateControls_Mg::WriteControl(uint8_t Id) {
    writeOwn(Id);
    Main().WriteControl(Id);
}

bool TBCStateControls_Mg::ApplyAll() {
    return applyAllWith(Main());
}

// Drops the success flag; a caller that needs it uses ApplyAll.
void TBCStateControls_Mg::Apply() {
    ApplyAll();
}

// display() comes last because it hides or disables some of what the two steps before it have
// enabled. The qualified name picks the main manager's version; without it the method would call
// itself without end.
void TBCStateControls_Mg::EnableControls() {
    Controls.EnableAll();
    TBarcodeControls_Mg::EnableControls();
    display();
}

// Module state.

void TBCModuleControls_Mg::createOwn() {
    // Except for the two guard height controls, the ratio state wraps these as well, with other
    // captions or values.
    for (const char* name :
         {"spEncoding", "spGuardHeight", "spRatioOrWide", "edRatioWBarOrXfactor", "lblGuardHeight",
          "lblEncoding", "lblRatioOrWide", "lblRatioWBarOrXfactor"})
        wrap(name, GetControlId(QString::fromLatin1(name)));
}

void TBCModuleControls_Mg::FillValues() {
    const TDlgBarCodeObs& o = Obs();
    Controls.SetFloatOf(124, o.NarrowBar);
    Controls.SetFloatOf(125, o.GuardHeight);
    Controls.SetFloatOf(129, o.WideBar);
    // Up to four decimals, without trailing zeros.
    QString ratio = QString::number(o.WideRatio, 'f', 4);
    // The test for a point protects whole numbers. "2.5000" becomes "2.5"; "3.0000" loses its
    // zeros, then the point, and stops at "3"; a "10" left without a point would keep its zero.
    while (ratio.contains(QLatin1Char('.')) &&
           (ratio.endsWith(QLatin1Char('0')) || ratio.endsWith(QLatin1Char('.'))))
        ratio.chop(1);
    Controls.SetStringOf(138, ratio);
    Controls.SetStringOf(114, TranslateText(QStringLiteral("Module :")));
    Controls.SetStringOf(115, TranslateText(QStringLiteral("Wide bar :")));
    Controls.SetStringOf(116, TranslateText(QStringLiteral("X factor :")));
    Controls.SetStringOf(113, TranslateText(QStringLiteral("Guard bar height:")));
}

// The X factor box, id 138, is not written from here: the wide bar reaches the observer through id
// 129, in whole dots.
void TBCModuleControls_Mg::writeOwn(uint8_t Id) {
    TComp_Ge* c = Controls.Find(Id);
    if (!c)
        return;
    TDlgBarCodeObs& o = Obs();
    if (Id == 124)
        o.SetNarrowBar(rounded(c->GetFloat()));
    else if (Id == 125)
        o.GuardHeight = rounded(c->GetFloat());
    else if (Id == 129)
        o.SetWideBar(rounded(c->GetFloat()));
}

// Sets the shared controls up for this state. The wide bar spin and the X factor box are hidden
// but still used: GetRatio and ComputeWideBar read them.
void TBCModuleControls_Mg::display() {
    if (TDlgControl* wide = Ctl(QStringLiteral("spRatioOrWide"))) {
        wide->SetFloatKind(false);
        wide->SetPrefix(QStringLiteral(" dt"));
        wide->SetStep(1, 0);
        // The ratio state leaves bounds of 2 to 3.5 on this spin. They are widened before setSpin
        // below puts a dot count in.
        wide->SetBounds(1, 500);
        wide->SetNoDisplay(false);
        wide->SetVisible(false);
    }
    if (TDlgControl* x = Ctl(QStringLiteral("edRatioWBarOrXfactor"))) {
        x->SetText(QStringLiteral("3"));
        x->SetColor(clBtnFace);
        x->SetVisible(false);
    }
    // Matches the factor 3 just put in the box: a module of 4 dots gives a wide bar of 12, and
    // GetRatio then returns 3.
    setSpin("spRatioOrWide", spin("spEncoding") * 3);
    // Brings back this state's captions, since the ratio state uses the same three labels. Two of
    // them are hidden right after.
    for (uint8_t id : {114, 115, 116})
        Controls.ShowId(id);
    show("lblRatioOrWide", false);
    show("lblRatioWBarOrXfactor", false);
    const TBarcodeEnum type = Obs().BarcodeType;
    const bool group = eanGroup(type) || code128Group(type);
    show("btShowEan", group);
    const QString info = TranslateText(QString::fromLatin1(group ? kMagnification : kCpiCaption));
    setText("lblInfoSymbology", info);
    setText("lblInfoDisplay", info);
    const bool guard = Obs().IsUpcEanType();
    show("lblGuardHeight", guard);
    show("spGuardHeight", guard);
    show("chbCustomAlign", !guard);
    // Hiding the box would leave its tick in place, so it is cleared and marked as changed too.
    if (guard) {
        if (TDlgControl* align = Ctl(QStringLiteral("chbCustomAlign")))
            align->SetChecked(false);
        MarkChanged(QStringLiteral("chbCustomAlign"));
    }
}

// Multiplies the module by the X factor: 4 dots and "3" give 12.
void TBCModuleControls_Mg::ComputeWideBar(const QString&) {
    setSpin("spRatioOrWide", spin("spEncoding") * WideBarNumber());
}

// The reverse of ComputeWideBar: 12 / 4 gives 3. A zero or missing module gives 0 instead of a
// division by zero.
double TBCModuleControls_Mg::GetRatio() const {
    const double m = spin("spEncoding");
    return m != 0 ? spin("spRatioOrWide") / m : 0;
}

// Ratio state.

void TBCRatioControls_Mg::createOwn() {
    wrap("spEncoding", 124);
    // The ratio page is wrapped by this state alone, so it comes back with this state's controls
    // after DisableControls has switched it off.
    wrap("tabRatio", 91);
    for (const char* name :
         {"spRatioOrWide", "spNarrowBar", "spWideBar", "spNarrowSpace", "spWideSpace",
          "edRatioWBarOrXfactor", "chbSpaceBar", "chbManualRatio", "lblEncoding", "lblRatioOrWide",
          "lblRatioWBarOrXfactor", "lblInfoManualRatio", "lblCPIManualRatio", "lblManualNB",
          "lblManualWB", "lblNarrowSpace", "lblWideSpace"})
        wrap(name, GetControlId(QString::fromLatin1(name)));
}

// The narrow bar fills two spins, 124 and 130, which SyncControl later keeps equal. Id 129 takes
// the ratio here, not the wide bar as in the module state.
void TBCRatioControls_Mg::FillValues() {
    const TDlgBarCodeObs& o = Obs();
    Controls.SetFloatOf(124, o.NarrowBar);
    Controls.SetFloatOf(130, o.NarrowBar);
    Controls.SetFloatOf(129, o.WideRatio);
    Controls.SetFloatOf(132, o.NarrowSpace);
    Controls.SetFloatOf(133, o.WideSpace);
    Controls.SetFloatOf(131, o.WideBar);
    Controls.SetBooleanOf(141, o.SpaceEqualsBar);
    // The check box means the opposite of the observer's flag: ticked stands for widths set by
    // hand.
    Controls.SetBooleanOf(143, !o.UseWideRatio);
    // The " dt" ending is the form WideBarNumber expects.
    Controls.SetStringOf(138, QString::number(o.WideBar) + QStringLiteral(" dt"));
    Controls.SetStringOf(114, TranslateText(QStringLiteral("Narrow bar :")));
    Controls.SetStringOf(115, TranslateText(QStringLiteral("Ratio :")));
    Controls.SetStringOf(116, TranslateText(QStringLiteral("Wide bar :")));
}

// Ids 130 and 131 are wrapped but fall through to the default. Their values arrive through 124 and
// 138, to which SyncControl copies them.
void TBCRatioControls_Mg::writeOwn(uint8_t Id) {
    TComp_Ge* c = Controls.Find(Id);
    if (!c)
        return;
    TDlgBarCodeObs& o = Obs();
    switch (Id) {
    case 124:
        o.SetNarrowBar(rounded(c->GetFloat()));
        break;
    case 129:
        // Not rounded, since a ratio such as 2.5 is a normal value.
        o.WideRatio = c->GetFloat();
        break;
    case 138:
        // Reads the box through WideBarNumber and not through the wrapper, because its text
        // carries the " dt" ending.
        o.SetWideBar(rounded(WideBarNumber()));
        break;
    case 132:
        o.NarrowSpace = rounded(c->GetFloat());
        break;
    case 133:
        o.WideSpace = rounded(c->GetFloat());
        break;
    case 141:
        o.SpaceEqualsBar = c->GetBoolean();
        break;
    case 143:
        o.SetManualRatio(c->GetBoolean());
        break;
    default:
        break;
    }
}

// Undoes what the module state's display() did to the shared controls: hidden ones are shown,
// captions changed back, and the spin turned from whole dots to a ratio.
void TBCRatioControls_Mg::display() {
    if (TDlgControl* x = Ctl(QStringLiteral("edRatioWBarOrXfactor"))) {
        x->SetEnabled(false);
        x->SetColor(clBtnFace);
        x->SetVisible(true);
    }
    for (uint8_t id : {114, 115, 116})
        Controls.ShowId(id);
    for (const char* name :
         {"lblEncoding", "lblRatioOrWide", "lblRatioWBarOrXfactor", "spRatioOrWide"})
        show(name, true);
    show("lblGuardHeight", false);
    show("spGuardHeight", false);
    show("chbCustomAlign", true);
    const QString cpi = TranslateText(QString::fromLatin1(kCpiCaption));
    setText("lblInfoSymbology", cpi);
    setText("lblInfoDisplay", cpi);
    ToggleManualRatio();
    if (TDlgControl* ratio = Ctl(QStringLiteral("spRatioOrWide"))) {
        // A plain ratio now: the value the module state's integer spin rounded is shown
        // again.
        ratio->SetFloatKind(true);
        ratio->SetPrefix(QString());
        ratio->SetStep(0.1, 1);
        ratio->SetBounds(2, 3.5);
        // In manual mode ToggleManualRatio has just set no-display, and the held ratio is then not
        // put back. The cast below is unchecked, so id 129 must remain wrapped as a spin.
        if (!ratio->NoDisplay()) {
            if (TComp_Ge* w = Controls.Find(129); w && !w->Unset)
                ratio->SetFloatValue(std::min(static_cast<TSpinPubComp*>(w)->Held, 3.5));
        }
    }
    // Worked out again because the ratio may have changed since ToggleManualRatio wrote the box: 4
    // dots at 2.5 give "10 dt".
    setText("edRatioWBarOrXfactor",
            QString::number(rounded(spin("spEncoding") * spin("spRatioOrWide"))) +
                QStringLiteral(" dt"));
}

// Switches between widths typed by hand and widths derived from narrow bar and ratio. Both bar
// spins are first loaded from the current values, so switching to manual starts from the widths in
// use.
void TBCRatioControls_Mg::ToggleManualRatio() {
    setSpin("spNarrowBar", spin("spEncoding"));
    setSpin("spWideBar", WideBarNumber());
    const bool manual = checked("chbManualRatio");
    for (const char* name : {"lblNarrowSpace", "lblWideSpace", "lblManualNB", "lblManualWB"})
        enable(name, manual);
    TDlgControl* ratio = Ctl(QStringLiteral("spRatioOrWide"));
    if (manual) {
        if (ratio) {
            // With widths set by hand the ratio is a result and not an input; GetRatio then works
            // it out from the widths.
            ratio->SetNoDisplay(true);
            ratio->SetEnabled(false);
        }
        enable("spEncoding", false);
        for (const char* name : {"spNarrowBar", "spWideBar", "chbSpaceBar"})
            enable(name, true);
        // While spaces equal bars, SyncControl copies the bar widths into the space spins, so they
        // are not open for typing.
        const bool spaces = !checked("chbSpaceBar");
        enable("spNarrowSpace", spaces);
        enable("spWideSpace", spaces);
    } else {
        enable("spEncoding", true);
        if (ratio) {
            ratio->SetEnabled(true);
            ratio->SetNoDisplay(false);
        }
        for (const char* name :
             {"spNarrowBar", "spWideBar", "chbSpaceBar", "spNarrowSpace", "spWideSpace"})
            enable(name, false);
        setText("edRatioWBarOrXfactor",
                QString::number(rounded(spin("spEncoding") * spin("spRatioOrWide"))) +
                    QStringLiteral(" dt"));
        setSpin("spWideBar", spin("spRatioOrWide") * spin("spEncoding"));
    }
}

// Narrow bar times ratio, rounded to dots: 3 at 2.5 is 7.5 and gives "8 dt". The box is disabled
// for typing, so it is marked as changed here; its id, 138, is the one writeOwn takes the wide bar
// from.
void TBCRatioControls_Mg::ComputeWideBar(const QString&) {
    setText("edRatioWBarOrXfactor",
            QString::number(rounded(spin("spEncoding") * spin("spRatioOrWide"))) +
                QStringLiteral(" dt"));
    MarkChanged(QStringLiteral("edRatioWBarOrXfactor"));
}

// Copies an edited value to its partner: 124 with 130 for the narrow bar, 129 or 131 for the wide
// one. The control that was edited is left alone, and other names do nothing.
void TBCRatioControls_Mg::SyncControl(const QString& Control) {
    const bool spaces = checked("chbSpaceBar");
    const uint8_t id = GetControlId(Control);
    if (id == 124 || id == 130) {
        if (id == 124)
            setSpin("spNarrowBar", spin("spEncoding"));
        else
            setSpin("spEncoding", spin("spNarrowBar"));
        // Reads spNarrowBar, which holds the new width in both cases by now.
        if (spaces)
            setSpin("spNarrowSpace", spin("spNarrowBar"));
    } else if (id == 129 || id == 131) {
        // Takes the wide bar from the box text, so after a change of ratio ComputeWideBar must
        // have run before this.
        if (id == 129)
            setSpin("spWideBar", WideBarNumber());
        else
            setText("edRatioWBarOrXfactor",
                    QString::number(rounded(spin("spWideBar"))) + QStringLiteral(" dt"));
        if (spaces)
            setSpin("spWideSpace", spin("spWideBar"));
    }
}

// In manual mode the ratio follows from the widths, 12 / 4 giving 3, with 0 for a zero narrow bar.
// Otherwise it is the spin's own value.
double TBCRatioControls_Mg::GetRatio() const {
    if (checked("chbManualRatio")) {
        const double m = spin("spEncoding");
        return m != 0 ? WideBarNumber() / m : 0;
    }
    return spin("spRatioOrWide");
}

} // namespace vantu::dialogs
