/*
 * Moves values between the objects being edited and the controls of their property dialog, for
 * single objects and for several at once. CreateControls of a kind wraps its controls by id, fills
 * the wrappers from the observer and shows them. MarkChanged then records the wrappers the user
 * touched, and ApplyAll or Apply has WriteControl copy those back into the observer before Commit.
 * The composite runs one manager per object, merges their wrappers into its own list and passes
 * writes, commits and restores on to them. The numeric ids of the name table tie wrapping, filling
 * and writing together, so an id must mean the same control in all three.
 */
#include "vantu/dialogs/gControls_Mg.h"

#include "common/zConvert.h"
#include "common/zVntIniFile.h"
#include "platform/numeric/Rounding.h"
#include "platform/text/DelphiFormat.h"

#include <algorithm>
#include <iterator>

namespace vantu::dialogs {

using namespace vantu::document;

namespace {

// Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The rounded value must fit in 32
// bits, as the cast does not check it.
int32_t rounded(double V) {
    return static_cast<int32_t>(RoundHalfEven(V));
}

// The ids start at 1, which leaves 0 free as the answer for an unknown name.
struct TNameId {
    uint8_t Id;
    const char* Name;
};

// The component names of the common dialog, by id.
constexpr TNameId kCommonNames[] = {
    {1, "PcFormatObject"},
    {2, "TabColor"},
    {3, "TabSize"},
    {4, "TabPosition"},
    {5, "TabTextZone"},
    {6, "TabOption"},
    {7, "TabDataSource"},
    {8, "BtnOk"},
    {9, "BtnCancel"},
    {10, "BtnApply"},
    {11, "BtnReload"},
    {12, "lpFill"},
    {13, "lpLine"},
    {14, "lpSizeAndRot"},
    {15, "lpScale"},
    {16, "lpInitialSize"},
    {17, "lpPosition"},
    {18, "lpVariableData"},
    {19, "lpOptions"},
    {20, "lpAlignment"},
    {21, "lpPrinting"},
    {22, "lpBoundary"},
    {23, "AcFillingColor"},
    {24, "AcDashColor"},
    {25, "ChbProportional"},
    {26, "ChbDataDefault"},
    {27, "ChbAutosize"},
    {28, "ChbFitInWindow"},
    {29, "ChbWordBreak"},
    {30, "ChbDisabled"},
    {31, "ChbRectangleBounds"},
    {32, "SpHeight"},
    {33, "SpRotation"},
    {34, "SpScaleHeight"},
    {35, "SpWidth"},
    {36, "SpScaleWidth"},
    {37, "SpThickness"},
    {38, "SpHorzPos"},
    {39, "SpVertPos"},
    {40, "SpCharSpacing"},
    {41, "CbDataName"},
    {42, "SBtnLeftAlign"},
    {43, "SBtnCenterAlign"},
    {44, "SBtnRightAlign"},
    {45, "SBtnJustifiedAlign"},
    {46, "SBtnTopAlign"},
    {47, "SBtnMiddleAlign"},
    {48, "SBtnBottomAlign"},
    {49, "MrvDashSize"},
    {50, "MrvDotStyle"},
    {51, "LblFillingColor"},
    {52, "LblDashColor"},
    {53, "LbllDashSize"},
    {54, "LblDotStyle"},
    {55, "LblVertAdj"},
    {56, "LblHeight"},
    {57, "LblWidth"},
    {58, "LblRot"},
    {59, "LblScaleH"},
    {60, "LblScaleW"},
    {61, "LblFixedH"},
    {62, "LblFixedW"},
    {63, "LblHoriz"},
    {64, "LblVert"},
    {65, "LblThickness"},
    {66, "LblDataName"},
    {67, "LblDataDefault"},
    {68, "LblHorizAdj"},
    {69, "LblCharSpacing"},
    {70, "LblDisabled"},
    {71, "LblInitHeight"},
    {72, "LblInitWidth"},
};

// The alignment buttons and the value each stands for.
constexpr std::pair<uint8_t, uint8_t> kHorizontal[] = {{42, 1}, {44, 2}, {43, 3}, {45, 4}};
// Vertical values start at 0, horizontal ones at 1. A horizontal alignment of 0 therefore matches
// no button, while a vertical 0 selects button 46.
constexpr std::pair<uint8_t, uint8_t> kVertical[] = {{46, 0}, {47, 1}, {48, 2}};

// The fill colour and the data source (variable name, fixed value as default) that texts,
// pictures and both barcodes share.
template <typename O> void fillSource(TZCompList& Controls, const O& o) {
    Controls.SetIntegerOf(23, o.BrushColor);
    Controls.SetStringOf(41, o.DynamicsFieldName);
    Controls.SetBooleanOf(26, o.UseDefault);
}

// The size spins: false for another id (and for the width where the kind writes none).
bool writeSize(const TComp_Ge& c, TDlgObserver_Ge& o, bool Width = true) {
    // Sizes go into the observer unrounded, unlike the angle and the pen width. The true result
    // tells the caller that the id is dealt with.
    if (c.Id == 32)
        o.Height = c.GetFloat();
    else if (c.Id == 35 && Width)
        o.Width = c.GetFloat();
    else
        return false;
    return true;
}

// False for an id that is none of them.
template <typename O> bool writeSource(const TComp_Ge& c, O& o) {
    // Works for any observer type with these three fields. Callers try it first and go on to their
    // own ids when it returns false.
    switch (c.Id) {
    case 23:
        o.BrushColor = c.GetInteger();
        return true;
    case 26:
        o.UseDefault = c.GetBoolean();
        return true;
    case 41:
        o.DynamicsFieldName = c.GetString();
        return true;
    default:
        return false;
    }
}

} // namespace

// ---- base ----

TControls_Mg_Ge::TControls_Mg_Ge(IDlgForm* Form, std::unique_ptr<TDlgObserver_Ge> Observer)
    : Observer(std::move(Observer)), Form(Form) {}

TControls_Mg_Ge::~TControls_Mg_Ge() = default;

// A manager without an observer has nothing to commit and reports false. The composite is built
// that way and overrides this to ask its members.
bool TControls_Mg_Ge::Commit() {
    return Observer && Observer->Commit();
}

void TControls_Mg_Ge::Restore() {
    if (Observer)
        Observer->Restore();
}

// Kinds call this last, after wrapping their controls: a wrapper added later would miss the
// filling and the showing. Wrappers that FillValues leaves without a value stay unset, and Show
// does nothing for them.
void TControls_Mg_Ge::CreateControls() {
    FillValues();
    ShowValues();
}

void TControls_Mg_Ge::EnableControls() {
    Controls.EnableAll();
    EndLoad();
}

// Compares ids, not pointers. Changed holds plain pointers to wrappers owned by Controls, so those
// must outlive the entries.
bool TControls_Mg_Ge::IsChanged(uint8_t Id) const {
    return std::any_of(Changed.begin(), Changed.end(), [Id](TComp_Ge* c) { return c->Id == Id; });
}

// True is returned for the first change of a known, wrapped control and false for repeats.
// "SpWidth", for example, maps to id 35 and is recorded once, however often the user edits it.
// Entries keep the order of first change, which is also the order of writing.
bool TControls_Mg_Ge::MarkChanged(const QString& ControlName) {
    const uint8_t id = GetControlId(ControlName);
    TComp_Ge* comp = id == 0 ? nullptr : Controls.Find(id);
    if (!comp || IsChanged(id))
        return false;
    Changed.push_back(comp);
    return true;
}

void TControls_Mg_Ge::writeChanged() {
    // A write may record more changes (a state manager hands on to the main one).
    const std::vector<TComp_Ge*> changed = Changed;
    // Changed keeps its entries after the loop, so a further apply writes these controls again
    // with their current values.
    for (TComp_Ge* c : changed)
        WriteControl(c->Id);
}

// Both calls are made before the results are combined, since a short-circuiting "or" would skip
// Main once the first returned true. The qualified call bypasses virtual dispatch, so an override
// of MarkChanged can use this helper without calling itself.
bool TControls_Mg_Ge::markChangedWith(TControls_Mg_Ge& Main, const QString& ControlName) {
    const bool own = TControls_Mg_Ge::MarkChanged(ControlName);
    const bool main = Main.MarkChanged(ControlName);
    return own || main;
}

// This manager's values are written before those of Main, and Commit runs once, on Main. A change
// in either list is enough to go ahead.
bool TControls_Mg_Ge::applyAllWith(TControls_Mg_Ge& Main) {
    if (Changed.empty() && Main.Changed.empty())
        return false;
    writeChanged();
    Main.writeChanged();
    return Main.Commit();
}

// False means either that no change was recorded or that Commit reported false.
bool TControls_Mg_Ge::ApplyAll() {
    if (Changed.empty())
        return false;
    writeChanged();
    return Commit();
}

// Same steps as ApplyAll, for callers that do not need the result of Commit.
void TControls_Mg_Ge::Apply() {
    if (Changed.empty())
        return;
    writeChanged();
    Commit();
}

// ---- common dialog ----

uint8_t TCommonControls_Mg::CommonControlId(const QString& Name) {
    // Case does not matter, so "spwidth" finds 35 as "SpWidth" does.
    for (const TNameId& n : kCommonNames)
        if (Name.compare(QLatin1String(n.Name), Qt::CaseInsensitive) == 0)
            return n.Id;
    return 0;
}

// The reverse lookup; an id outside the table gives an empty string.
QString TCommonControls_Mg::CommonControlName(uint8_t Id) {
    for (const TNameId& n : kCommonNames)
        if (n.Id == Id)
            return QString::fromLatin1(n.Name);
    return {};
}

uint8_t TCommonControls_Mg::GetControlId(const QString& Name) const {
    return CommonControlId(Name);
}

// Goes from id to component name to the form's control, and the factory picks the wrapper class.
// The factory yields null for a control the form lacks or an id it does not wrap.
TComp_Ge* TCommonControls_Mg::wrap(uint8_t Id) {
    return Controls.Add(CreateCommonComp(Ctl(CommonControlName(Id)), Id, Rights));
}

// The wrapper is filed under the id of the size spin, so reading 32 or 35 takes the percentage
// into account when the size is blank. Find returns the first wrapper with an id, so a plain wrap
// of the same id must not come before it.
TComp_Ge* TCommonControls_Mg::wrapScaled(uint8_t Id, uint8_t ScaleId) {
    return Controls.Add(
        CreateScaledSpinComp(Ctl(CommonControlName(Id)), Ctl(CommonControlName(ScaleId)), Id));
}

// Goes through the form's pages rather than the wrappers, so controls that this kind does not wrap
// are disabled too. Enabling later goes through the wrappers, which leaves the unwrapped ones
// disabled.
void TCommonControls_Mg::DisableControls() {
    for (const char* page :
         {"TabColor", "TabSize", "TabPosition", "TabOption", "TabDataSource", "TabTextZone"}) {
        const QString name = QString::fromLatin1(page);
        if (TDlgControl* tab = Ctl(name))
            tab->SetEnabled(false);
        for (TDlgControl* c : Form->ControlsOn(name))
            c->SetEnabled(false);
    }
}

// Position, rotation and the disabled flag are common to all kinds here. The height (32) is left
// to the kinds, which choose between a plain and a scaled spin and must wrap it before this call,
// because the base call at the end fills and shows.
void TCommonControls_Mg::CreateControls() {
    for (uint8_t id : {2, 3, 4, 6, 30, 31, 70, 56, 58, 33, 63, 38, 64, 39})
        wrap(id);
    TControls_Mg_Ge::CreateControls();
}

// The height is filled here although the kinds wrap it; the width is filled by the kinds
// themselves.
void TCommonControls_Mg::FillValues() {
    const TDlgObserver_Ge& o = *Observer;
    Controls.SetBooleanOf(30, o.Disabled);
    Controls.SetFloatOf(32, o.Height);
    Controls.SetFloatOf(33, o.Angle);
    Controls.SetFloatOf(38, o.VisualX);
    Controls.SetFloatOf(39, o.VisualY);
}

// Ids that are not handled here fall through without effect, so an override can call this first
// and then deal with its own ids.
void TCommonControls_Mg::WriteControl(uint8_t Id) {
    TComp_Ge* c = Controls.Find(Id);
    if (!c)
        return;
    switch (Id) {
    case 30:
        Observer->Disabled = c->GetBoolean();
        break;
    case 33:
        // The angle is a whole number in the observer, so a fraction typed in the spin is rounded
        // away.
        Observer->SetAngle(rounded(c->GetFloat()));
        break;
    case 38:
        Observer->SetVisualX(c->GetFloat());
        break;
    case 39:
        Observer->SetVisualY(c->GetFloat());
        break;
    default:
        break;
    }
}

// Setting a wrapper changes the held value but not the control, so this is what makes a recomputed
// position visible.
void TCommonControls_Mg::ShowPosition() {
    Controls.ShowId(38);
    Controls.ShowId(39);
}

// W and H are left untouched when the result is false. Barcode kinds override this because some of
// their sizes cannot be edited.
bool TCommonControls_Mg::rotationSize(double& W, double& H) const {
    TComp_Ge* w = Controls.Find(35);
    TComp_Ge* h = Controls.Find(32);
    if (!w || !h)
        return false;
    W = w->GetFloat();
    H = h->GetFloat();
    return true;
}

// Works from what the controls read now, not from the observer, so an angle or size not yet
// applied already counts. Nothing happens unless both positions, the angle and the size are
// available.
void TCommonControls_Mg::RecomputeRotatedPosition() {
    TComp_Ge* x = Controls.Find(38);
    TComp_Ge* y = Controls.Find(39);
    TComp_Ge* a = Controls.Find(33);
    double W = 0, H = 0;
    if (!x || !y || !a || !rotationSize(W, H))
        return;
    const TDoublePoint p = Observer->ComputeRotatedPosition(
        Observer->GetData(), rounded(a->GetFloat()), x->GetFloat(), y->GetFloat(), W, H);
    // The new position is only held at this point; ShowPosition, or MergePositions for several
    // objects, brings it to the screen.
    Controls.SetFloatOf(38, p.X);
    Controls.SetFloatOf(39, p.Y);
}

// ---- line, rectangle, ellipse ----

void TLineControls_Mg::createPen() {
    // Shared by lines, rectangles and ellipses: the colour, size, style and thickness controls of
    // the pen with their labels.
    for (uint8_t id : {52, 24, 53, 49, 54, 50, 65, 37})
        wrap(id);
}

void TLineControls_Mg::CreateControls() {
    wrap(32);
    createPen();
    wrap(35);
    wrap(57);
    TCommonControls_Mg::CreateControls();
}

void TLineControls_Mg::FillValues() {
    TCommonControls_Mg::FillValues();
    const TDlgObserver_Ge& o = *Observer;
    Controls.SetIntegerOf(24, o.PenColor);
    Controls.SetStyleOf(50, o.PenStyle);
    // The pen width feeds two controls, the line size combo here and the thickness spin (37)
    // below.
    Controls.SetIntegerOf(49, o.PenWidth);
    Controls.SetFloatOf(35, o.Width);
    Controls.SetFloatOf(37, o.PenWidth);
}

// The common ids are written by the base call; sizes and pen values follow here. The two sets do
// not overlap, so an id is written once.
void TLineControls_Mg::WriteControl(uint8_t Id) {
    TCommonControls_Mg::WriteControl(Id);
    TComp_Ge* c = Controls.Find(Id);
    if (!c)
        return;
    TDlgObserver_Ge& o = *Observer;
    if (writeSize(*c, o))
        return;
    switch (Id) {
    case 24:
        o.PenColor = c->GetInteger();
        break;
    case 37:
        o.PenWidth = rounded(c->GetFloat());
        break;
    case 50:
        o.PenStyle = static_cast<TPenStyle>(c->GetStyle());
        break;
    default:
        break;
    }
}

void TRectControls_Mg::CreateControls() {
    wrap(32);
    createPen();
    wrap(35);
    wrap(57);
    wrap(51);
    wrap(23);
    TCommonControls_Mg::CreateControls();
}

void TRectControls_Mg::FillValues() {
    TLineControls_Mg::FillValues();
    Controls.SetIntegerOf(23, Observer->BrushColor);
}

void TRectControls_Mg::WriteControl(uint8_t Id) {
    TLineControls_Mg::WriteControl(Id);
    // The lookup is made for the fill colour alone, as the other ids were handled by the line
    // manager.
    if (TComp_Ge* c = Id == 23 ? Controls.Find(Id) : nullptr)
        Observer->BrushColor = c->GetInteger();
}

void TCercleControls_Mg::CreateControls() {
    // The two size spins are tied to their percentage spins 34 and 36, which also get wrappers of
    // their own below.
    wrapScaled(32, 34);
    wrapScaled(35, 36);
    for (uint8_t id : {57, 59, 60, 34, 36})
        wrap(id);
    createPen();
    for (uint8_t id : {51, 23, 25})
        wrap(id);
    TCommonControls_Mg::CreateControls();
}

void TCercleControls_Mg::FillValues() {
    TLineControls_Mg::FillValues();
    // The cast is unchecked, so this manager must be built with a TDlgCercleObs.
    Controls.SetBooleanOf(25, static_cast<TDlgCercleObs&>(*Observer).Proportional);
    Controls.SetIntegerOf(23, Observer->BrushColor);
}

void TCercleControls_Mg::WriteControl(uint8_t Id) {
    TLineControls_Mg::WriteControl(Id);
    TComp_Ge* c = Controls.Find(Id);
    if (!c)
        return;
    if (Id == 23)
        Observer->BrushColor = c->GetInteger();
    else if (Id == 25)
        static_cast<TDlgCercleObs&>(*Observer).Proportional = c->GetBoolean();
}

// ---- picture ----

void TImgControls_Mg::CreateControls() {
    wrapScaled(32, 34);
    wrapScaled(35, 36);
    for (uint8_t id : {57, 59, 60, 34, 36, 25, 62, 61, 71, 72, 11, 7, 66, 41, 67, 26})
        wrap(id);
    TCommonControls_Mg::CreateControls();
}

void TImgControls_Mg::FillValues() {
    TCommonControls_Mg::FillValues();
    const TDlgImgObs& o = Img();
    Controls.SetIntegerOf(24, o.PenColor);
    Controls.SetFloatOf(35, o.Width);
    fillSource(Controls, o);
    Controls.SetBooleanOf(25, o.Proportional);
    const TMetricsUnit unit = GetMetricsUnits();
    // The suffix becomes part of the format string: a suffix of "mm" gives "%f mm". The initial
    // sizes are stored in dots and converted to the user's unit for display.
    const QString format = QStringLiteral("%f ") + GetMetricsSuffix(unit);
    Controls.SetStringOf(72, Format(format, ConvertMetrics(muDots, unit, o.InitialWidth)));
    Controls.SetStringOf(71, Format(format, ConvertMetrics(muDots, unit, o.InitialHeight)));
}

void TImgControls_Mg::WriteControl(uint8_t Id) {
    TCommonControls_Mg::WriteControl(Id);
    TComp_Ge* c = Controls.Find(Id);
    if (!c)
        return;
    TDlgImgObs& o = Img();
    // The chain stops at the first helper that accepts the id, so the proportional flag is reached
    // only when the id is neither a source nor a size.
    if (!writeSource(*c, o) && !writeSize(*c, o) && Id == 25)
        o.Proportional = c->GetBoolean();
}

// Puts the picture's initial size into the wrappers and shows it. The observer's own size is not
// touched here; it changes when the size controls are written.
void TImgControls_Mg::ResetSize() {
    Controls.SetFloatOf(35, Img().InitialWidth);
    Controls.SetFloatOf(32, Img().InitialHeight);
    Controls.ShowId(35);
    Controls.ShowId(32);
}

// ---- text ----

void TTextControls_Mg::CreateControls() {
    for (uint8_t id : {32, 35, 57, 51, 23, 7,  66, 41, 67, 26, 5,  69, 40,
                       27, 28, 29, 68, 42, 44, 43, 45, 55, 46, 47, 48})
        wrap(id);
    TCommonControls_Mg::CreateControls();
}

void TTextControls_Mg::FillValues() {
    TCommonControls_Mg::FillValues();
    const TDlgTextObs& o = Text();
    fillSource(Controls, o);
    Controls.SetFloatOf(35, o.Width);
    Controls.SetFloatOf(40, o.CharSpacing);
    Controls.SetBooleanOf(27, o.Autosize);
    Controls.SetBooleanOf(28, o.FitinWindow);
    // Only the matching button gets a value: alignment 3 sets button 43. The others stay unset, so
    // showing the values passes over them.
    for (auto [id, value] : kHorizontal)
        if (value == o.HorizontalAlignment)
            Controls.SetBooleanOf(id, true);
    for (auto [id, value] : kVertical)
        if (value == o.VerticalAlignment)
            Controls.SetBooleanOf(id, true);
}

void TTextControls_Mg::WriteControl(uint8_t Id) {
    TCommonControls_Mg::WriteControl(Id);
    TComp_Ge* c = Controls.Find(Id);
    if (!c)
        return;
    TDlgTextObs& o = Text();
    // Source and size ids end here, which leaves the switch with the text options and the
    // alignment buttons.
    if (writeSource(*c, o) || writeSize(*c, o))
        return;
    switch (Id) {
    case 27:
        o.Autosize = c->GetBoolean();
        break;
    case 28:
        o.FitinWindow = c->GetBoolean();
        break;
    case 40:
        o.CharSpacing = rounded(c->GetFloat());
        break;
    default:
        // A button that reads up writes nothing.
        for (auto [id, value] : kHorizontal)
            if (id == Id && c->GetBoolean())
                o.HorizontalAlignment = value;
        // Tables serve as the filter: an id found in neither writes nothing. With button 47 down,
        // the vertical alignment becomes 1.
        for (auto [id, value] : kVertical)
            if (id == Id && c->GetBoolean())
                o.VerticalAlignment = value;
        break;
    }
}

// ---- barcodes in the common dialog ----

void TBCControls_Mg::CreateControls() {
    for (uint8_t id : {32, 51, 23, 7, 66, 41, 35, 67, 26})
        wrap(id);
    TCommonControls_Mg::CreateControls();
}

void TBCControls_Mg::FillValues() {
    TCommonControls_Mg::FillValues();
    const auto& o = static_cast<const TDlgBarCodeObs&>(*Observer);
    Controls.SetIntegerOf(24, o.PenColor);
    fillSource(Controls, o);
    Controls.SetFloatOf(35, o.Width);
}

void TBCControls_Mg::WriteControl(uint8_t Id) {
    TCommonControls_Mg::WriteControl(Id);
    TComp_Ge* c = Controls.Find(Id);
    if (!c)
        return;
    auto& o = static_cast<TDlgBarCodeObs&>(*Observer);
    // The false argument keeps the width out: a barcode's width is shown in its spin but not taken
    // back from it.
    if (!writeSource(*c, o))
        writeSize(*c, o, false);
}

// The base call enables the wrapped controls, the width spin among them, so it has to be switched
// off afterwards.
void TBCControls_Mg::EnableControls() {
    TCommonControls_Mg::EnableControls();
    if (TDlgControl* w = Ctl(QStringLiteral("SpWidth")))
        w->SetEnabled(false);
    if (TDlgControl* ean = Ctl(QStringLiteral("btShowEan"))) {
        const auto type = static_cast<const TDlgBarCodeObs&>(*Observer).BarcodeType;
        // The comparison relies on the order of the barcode enumeration: all types up to bc_UPCE
        // show the button, and the later ones must be listed. A type inserted before bc_UPCE would
        // show it as well.
        ean->SetVisible(type <= bc_UPCE || type == bc_UPCA || type == bc_EAN128 ||
                        type == bc_ITF14);
    }
}

// The width comes from the observer because its spin is not editable here; the height is what the
// user currently sees in the spin.
bool TBCControls_Mg::rotationSize(double& W, double& H) const {
    TComp_Ge* h = Controls.Find(32);
    if (!h)
        return false;
    W = Observer->Width;
    H = h->GetFloat();
    return true;
}

void TBC2DControls_Mg::CreateControls() {
    for (uint8_t id : {32, 51, 23, 7, 66, 41, 67, 26, 57, 35})
        wrap(id);
    TCommonControls_Mg::CreateControls();
}

void TBC2DControls_Mg::FillValues() {
    TCommonControls_Mg::FillValues();
    const auto& o = static_cast<const TDlgBarCode2DObs&>(*Observer);
    Controls.SetIntegerOf(24, o.PenColor);
    fillSource(Controls, o);
    Controls.SetFloatOf(35, o.Width);
}

void TBC2DControls_Mg::WriteControl(uint8_t Id) {
    TCommonControls_Mg::WriteControl(Id);
    TComp_Ge* c = Controls.Find(Id);
    if (!c)
        return;
    // The result is ignored on purpose of the flow: an id that is not a source value has nothing
    // further to write, sizes included.
    writeSource(*c, static_cast<TDlgBarCode2DObs&>(*Observer));
}

void TBC2DControls_Mg::EnableControls() {
    TCommonControls_Mg::EnableControls();
    // Runs after the base call, which would otherwise enable both size spins again.
    for (const char* name : {"SpWidth", "SpHeight"})
        if (TDlgControl* c = Ctl(QString::fromLatin1(name)))
            c->SetEnabled(false);
}

// Both sizes are fixed by the observer, so no wrapper is needed and the result is always true.
bool TBC2DControls_Mg::rotationSize(double& W, double& H) const {
    W = Observer->Width;
    H = Observer->Height;
    return true;
}

// ---- composite ----

TCompositeControls_Mg::TCompositeControls_Mg(IDlgForm* Form,
                                             std::vector<std::unique_ptr<TControls_Mg_Ge>> Members)
    : TControls_Mg_Ge(Form, nullptr), Members(std::move(Members)) {}

// Changed holds plain pointers into this manager's Controls, so it is emptied before anything is
// destroyed. The members go next, while the base part with its wrapper list still exists.
TCompositeControls_Mg::~TCompositeControls_Mg() {
    Changed.clear();
    Members.clear();
}

// A member must have created and filled its wrappers before Merge can copy or compare them.
void TCompositeControls_Mg::CreateControls() {
    for (auto& m : Members) {
        m->CreateControls();
        Merge(*m);
    }
}

// The first member with a given id supplies a clone, and later members are compared against it.
// With widths 10 and 20, the clone holds 10 and meets 20, so the spin can show the undetermined
// state. Ids found in just some members are added too, making the list the union of all members'
// controls.
void TCompositeControls_Mg::Merge(TControls_Mg_Ge& Member) {
    for (int i = 0; i < Member.Controls.Count(); ++i) {
        TComp_Ge* w = Member.Controls.Item(i);
        if (TComp_Ge* own = Controls.Find(w->Id))
            own->ShowMerged(*w);
        else
            Controls.Add(w->Clone());
    }
}

// The first member answers for all, so Members must not be empty; DisableControls and EndLoad
// depend on this as well.
uint8_t TCompositeControls_Mg::GetControlId(const QString& Name) const {
    return Members.front()->GetControlId(Name);
}

void TCompositeControls_Mg::DisableControls() {
    Members.front()->DisableControls();
}

void TCompositeControls_Mg::EndLoad() {
    Members.front()->EndLoad();
}

// The composite's own list decides whether the change is new. Members record it too, and one that
// does not wrap the control simply returns false, which is ignored.
bool TCompositeControls_Mg::MarkChanged(const QString& ControlName) {
    if (!TControls_Mg_Ge::MarkChanged(ControlName))
        return false;
    for (auto& m : Members)
        m->MarkChanged(ControlName);
    return true;
}

// Each member reads through its own wrapper, and this is what preserves differing values. For
// widths 10 and 20, a spin left blank writes back 10 and 20, while a typed 15 goes to both.
void TCompositeControls_Mg::WriteControl(uint8_t Id) {
    for (auto& m : Members)
        m->WriteControl(Id);
}

bool TCompositeControls_Mg::Commit() {
    bool wrote = false;
    // Commit stands on the left of the "or" so that it runs for every member, even after an
    // earlier one has returned true.
    for (auto& m : Members)
        wrote = m->Commit() || wrote;
    return wrote;
}

void TCompositeControls_Mg::Restore() {
    for (auto& m : Members)
        m->Restore();
}

// Each object is turned using its own held values wherever the controls are blank, so the results
// may differ between members. MergePositions has to follow for them to be shown.
void TCompositeControls_Mg::RecomputeRotatedPositions() {
    for (auto& m : Members)
        m->RecomputeRotatedPosition();
}

// Compares the members' positions with the composite's wrappers again, for the two position spins
// only. An id the composite does not wrap is skipped.
void TCompositeControls_Mg::MergePositions() {
    for (uint8_t id : {38, 39}) {
        TComp_Ge* own = Controls.Find(id);
        if (!own)
            continue;
        for (auto& m : Members)
            if (TComp_Ge* w = m->Controls.Find(id))
                own->ShowMerged(*w);
    }
}

// Repeats the base steps instead of calling them, so that the reset button (11) is disabled after
// EnableAll has switched it on, yet before EndLoad runs.
void TCommonCompositeControls_Mg::EnableControls() {
    Controls.EnableAll();
    if (TComp_Ge* reset = Controls.Find(11))
        reset->Control->SetEnabled(false);
    EndLoad();
}

} // namespace vantu::dialogs
