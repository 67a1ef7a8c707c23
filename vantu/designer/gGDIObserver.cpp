/*
 * Keeps the formatting toolbar and the selected objects in step, in both directions. ObserveGlyphs
 * makes one observer per supported object; each notification from an object merges its properties
 * into the shared TToolbarState, and when as many reports as observers have come in, the state is
 * written to the toolbar. The other way, ToolbarChanged stores a control's value in that state and
 * broadcasts a change code, which each observer applies to its own object. ReportCount drives the
 * merging: at 0 a report sets the values, later ones compare with them, so it must be advanced
 * only after the merge. In the merged state an empty text, a size or height of 0, or tsMixed
 * stands for values that differ.
 */
#include "vantu/designer/gGDIObserver.h"

#include "common/zUtils.h"
#include "vantu/document/DesignerValues.h"
#include "vantu/document/gBarCodeData.h"
#include "vantu/document/gBarcode2DData.h"
#include "vantu/document/gBitmapData.h"
#include "vantu/document/gCercleData.h"
#include "vantu/document/gFont.h"
#include "vantu/document/gLineData.h"
#include "vantu/document/gRectData.h"
#include "vantu/document/gTextData.h"

#include <array>
#include <cmath>

namespace vantu::designer {

using namespace document;

namespace {

// The toolbar's list shows it in the program's language.
QString noneName() {
    return TranslateText(QStringLiteral("<None>"));
}

QString name2D(int32_t Type) {
    return Type >= 0 && Type <= bc2d_MAXICODE
               ? Barcode2DDisplayName(static_cast<TBarcode2DEnum>(Type))
               : QString();
}

// Mixed wins over On, because the style bits of an object with mixed runs do not speak for all of
// its text.
uint8_t styleState(bool Mixed, bool On) {
    return Mixed ? tsMixed : On ? tsOn : tsOff;
}

// Merges shared by several kinds.
void mergeHeight(TToolbarState& S, double Value) {
    // Heights are compared after rounding, so 2.4 and 2.0 both count as 2 and agree, while 3 and 5
    // give 0. Once 0, the value stays 0 for the rest of the cycle, as a later height either
    // differs from it or is 0 itself.
    const int32_t h = static_cast<int32_t>(std::lround(Value));
    if (S.ReportCount == 0)
        S.Height = h;
    else if (S.Height != h)
        S.Height = 0;
}

void mergeVariable(TToolbarState& S, const QString& Name) {
    // An object without a variable reports the "<None>" entry instead of an empty text, which
    // leaves the empty text free to mean that the objects differ.
    const QString name = Name.isEmpty() ? noneName() : Name;
    if (S.ReportCount == 0)
        S.VariableName = name;
    else if (S.VariableName != name)
        S.VariableName.clear();
}

void mergeFont(TToolbarState& S, const TTextData& T) {
    // One object can already hold several fonts or sizes; it then reports the same empty name or 0
    // that a disagreement between objects produces.
    const QString font = T.MixedName ? QString() : T.FontName;
    const int32_t size = T.MixedSize ? 0 : T.FontSize;
    if (S.ReportCount == 0) {
        S.FontName = font;
        S.FontSize = size;
        return;
    }
    if (S.FontName != font)
        S.FontName.clear();
    if (S.FontSize != size)
        S.FontSize = 0;
}

// The reverse of mergeVariable: "<None>" empties the field, a name is stored, and an empty text,
// the sign of differing objects, leaves the field as it is.
void applyVariable(const TToolbarState& S, QString& Field) {
    if (S.VariableName == noneName())
        Field.clear();
    else if (!S.VariableName.isEmpty())
        Field = S.VariableName;
}

// Lines, rectangles and ellipses: pen, brush (not lines) and thickness.
class TShapeObserver : public TGlyphIHMObserver_Ge {
public:
    // HasBrush is false for lines. A brush change is then ignored, yet Apply still notifies, so
    // the line reports like the other objects.
    TShapeObserver(TGDIObserver& Owner, TGlyphData_Ge& Data, bool HasBrush)
        : TGlyphIHMObserver_Ge(Owner, Data), FHasBrush(HasBrush) {}

protected:
    void Merge(TToolbarState& S) override { mergeHeight(S, FData->PenWidth); }
    void ApplyCode(const TToolbarState& S, int32_t Code) override {
        // The codes are those sent by ToolbarChanged. The height box doubles as the pen width for
        // shapes, and a height of 0 is not applied because it stands for differing widths.
        if (Code == 1)
            FData->PenColor = S.PenColor;
        else if (Code == 3 && FHasBrush)
            FData->SetBrushColor(S.BrushColor);
        else if (Code == 19 && S.Height != 0)
            FData->PenWidth = S.Height;
    }

private:
    bool FHasBrush;
};

class TBitmapIHMObserver : public TGlyphIHMObserver_Ge {
public:
    using TGlyphIHMObserver_Ge::TGlyphIHMObserver_Ge;

protected:
    // The cast is unchecked; it relies on CreateObserver pairing this class with TBitmapData only.
    // The other data() accessors rest on the same pairing.
    TBitmapData& data() const { return static_cast<TBitmapData&>(*FData); }
    void Merge(TToolbarState& S) override { mergeVariable(S, data().DynamicsFieldName); }
    void ApplyCode(const TToolbarState& S, int32_t Code) override {
        if (Code == 1)
            FData->PenColor = S.PenColor;
        else if (Code == 3)
            FData->SetBrushColor(S.BrushColor);
        else if (Code == 15)
            applyVariable(S, data().DynamicsFieldName);
    }
};

class TBC2DIHMObserver : public TGlyphIHMObserver_Ge {
public:
    using TGlyphIHMObserver_Ge::TGlyphIHMObserver_Ge;

protected:
    TBarcode2DData& data() const { return static_cast<TBarcode2DData&>(*FData); }
    void Merge(TToolbarState& S) override {
        S.BarColor = data().BarColor;
        mergeVariable(S, data().DynamicsFieldName);
        // The first report sets type and name together; a later object of another type replaces
        // both, so the pair stays consistent. When the cycle began with an object of another kind
        // and the name is empty, the box is left alone.
        if (S.ReportCount == 0 || (!S.Name2D.isEmpty() && data().BarcodeType != S.Type2D)) {
            S.Type2D = data().BarcodeType;
            S.Name2D = name2D(S.Type2D);
        }
    }
    void ApplyCode(const TToolbarState& S, int32_t Code) override {
        switch (Code) {
        case 1:
            FData->PenColor = S.PenColor;
            break;
        case 2:
            data().BarColor = S.BarColor;
            break;
        case 3:
            FData->SetBrushColor(S.BrushColor);
            break;
        case 15:
            applyVariable(S, data().DynamicsFieldName);
            break;
        case 18:
            // An empty name means there is no 2D type to apply, so Type2D is not used on its own.
            if (!S.Name2D.isEmpty())
                data().SetBarcodeType(static_cast<TBarcode2DEnum>(S.Type2D));
            break;
        default:
            break;
        }
    }
};

class TBCIHMObserver : public TGlyphIHMObserver_Ge {
public:
    using TGlyphIHMObserver_Ge::TGlyphIHMObserver_Ge;

protected:
    TBarCodeData& data() const { return static_cast<TBarCodeData&>(*FData); }
    // Height, variable and font are merged by comparison. The bar color, the readable text flag,
    // the styles, the alignment and the font color are plainly assigned, so the last bar code to
    // report supplies them.
    void Merge(TToolbarState& S) override {
        TBarCodeData& b = data();
        S.BarColor = b.BarColor;
        S.ShowReadable = b.ShowReadableText;
        mergeHeight(S, b.BarHeight);
        mergeVariable(S, b.DynamicsFieldName);
        if (S.ReportCount == 0 || (!S.BarcodeName.isEmpty() && b.BarcodeType != S.BarcodeType)) {
            S.BarcodeType = b.BarcodeType;
            S.BarcodeName = ToolbarBarcodeName(b.BarcodeType);
        }
        // Font, styles and font color come from the readable text's own data object, while the
        // alignment is kept in the bar code itself.
        const TTextData& t = b.GetReadableTextData();
        mergeFont(S, t);
        S.Bold = styleState(t.MixedBold, t.FontStyle & fsBold);
        S.Italic = styleState(t.MixedItalic, t.FontStyle & fsItalic);
        S.Underline = styleState(t.MixedUnderline, t.FontStyle & fsUnderline);
        S.StrikeOut = styleState(t.MixedStrikeOut, t.FontStyle & fsStrikeOut);
        S.AlignLeft = b.TextHAlign == 1;
        S.AlignCenter = b.TextHAlign == 3;
        S.AlignRight = b.TextHAlign == 2;
        S.AlignJustified = b.TextHAlign == 4;
        S.FontColor = t.FontColor;
    }
    void ApplyCode(const TToolbarState& S, int32_t Code) override {
        TBarCodeData& b = data();
        switch (Code) {
        case 1:
            b.PenColor = S.PenColor;
            tip(1);
            break;
        case 2:
            b.BarColor = S.BarColor;
            tip(1);
            break;
        case 3:
            b.SetBrushColor(S.BrushColor);
            tip(1);
            break;
        case 4:
            b.SetFontColor(S.FontColor);
            tip(3);
            break;
        case 10:
        case 11:
        case 12:
        case 13:
            // Turns the button order left, center, right, justified into the stored values 1, 3,
            // 2, 4, the same ones Merge reads back. Code 11 gives index 1 and so 3, which is
            // center. The code alone decides here; the Align flags are not consulted.
            b.TextHAlign = static_cast<uint8_t>(std::array{1, 3, 2, 4}[Code - 10]);
            tip(3);
            break;
        case 15:
            applyVariable(S, b.DynamicsFieldName);
            break;
        case 17:
            if (!S.BarcodeName.isEmpty()) {
                b.SetBarcodeType(static_cast<TBarcodeEnum>(S.BarcodeType));
                tip(0);
            }
            break;
        case 19:
            if (S.Height != 0)
                b.SetBarHeight(S.Height);
            tip(2);
            break;
        case 20:
            // Steps are relative to each bar code's own width, so bar codes of different widths
            // keep their differences.
            b.Ratio.SetNarrowBar(b.Ratio.NarrowBar + 1);
            tip(2);
            break;
        case 21:
            // The narrow bar stops at 1: a width of 2 becomes 1, and a width of 1 stays.
            if (b.Ratio.NarrowBar >= 2)
                b.Ratio.SetNarrowBar(b.Ratio.NarrowBar - 1);
            tip(2);
            break;
        case 22:
            b.ShowReadableText = S.ShowReadable;
            tip(3);
            break;
        default:
            break;
        }
    }
};

class TTextIHMObserver : public TGlyphIHMObserver_Ge {
public:
    using TGlyphIHMObserver_Ge::TGlyphIHMObserver_Ge;

protected:
    TTextData& data() const { return static_cast<TTextData&>(*FData); }
    // Apply then goes through NotifyOthers, so a text does not report its own change back into the
    // state that the toolbar has just set.
    bool NotifiesItself() const override { return false; }
    uint8_t styleOf(const TTextData& T, bool Mixed, int32_t Bit, IDesignToolbar* Toolbar) const {
        if (Mixed)
            return tsMixed;
        // Only printer fonts can lack a style, and only the toolbar host can tell. Without a
        // toolbar the question is skipped and the style bit decides.
        if (Toolbar && T.IsPrinterFont() && !Toolbar->FontHasStyle(T.FontName, Bit))
            return tsNotAvailable;
        return (T.FontStyle & Bit) ? tsOn : tsOff;
    }
    void Merge(TToolbarState& S) override;
    void ApplyCode(const TToolbarState& S, int32_t Code) override;
};

void TTextIHMObserver::Merge(TToolbarState& S) {
    TTextData& t = data();
    // A text has no symbology, so the name is rebuilt from the type last held in the state.
    S.BarcodeName = ToolbarBarcodeName(S.BarcodeType);
    mergeFont(S, t);
    IDesignToolbar* toolbar = FOwner.Toolbar ? FOwner.Toolbar->Host() : nullptr;
    // Pairs each state field with this object's own value, so that one loop applies the same merge
    // rule to all four styles.
    const std::array<std::pair<uint8_t*, uint8_t>, 4> styles = {
        std::pair{&S.Bold, styleOf(t, t.MixedBold, fsBold, toolbar)},
        std::pair{&S.Italic, styleOf(t, t.MixedItalic, fsItalic, toolbar)},
        std::pair{&S.Underline, styleOf(t, t.MixedUnderline, fsUnderline, toolbar)},
        std::pair{&S.StrikeOut, styleOf(t, t.MixedStrikeOut, fsStrikeOut, toolbar)}};
    // Any disagreement turns a style mixed, and mixed sticks: on, off, on ends as mixed. A shape
    // that reported first left the styles at tsNotAvailable, so a bold text after it also gives
    // mixed.
    for (const auto& [state, mine] : styles) {
        if (S.ReportCount == 0)
            *state = mine;
        else if (*state != tsMixed && *state != mine)
            *state = tsMixed;
    }
    S.AlignLeft = t.HAlign == 1;
    S.AlignCenter = t.HAlign == 3;
    S.AlignRight = t.HAlign == 2;
    S.AlignJustified = t.HAlign == 4;
    S.FontColor = t.FontColor;
    mergeVariable(S, t.DynamicsFieldName);
}

void TTextIHMObserver::ApplyCode(const TToolbarState& S, int32_t Code) {
    TTextData& t = data();
    // Drops the mixed mark first and restores it only for tsMixed, which leaves the style bits
    // alone. On and off touch just the given bit. An unavailable style clears all style bits when
    // ClearAll is set, as it is for bold and italic but not for underline and strikeout.
    auto style = [&](uint8_t State, int64_t Bit, bool& Mixed, bool ClearAll) {
        Mixed = false;
        if (State == tsOn)
            t.SetFontStyle(t.FontStyle | Bit);
        else if (State == tsOff)
            t.SetFontStyle(t.FontStyle & ~Bit);
        else if (State == tsNotAvailable && ClearAll)
            t.SetFontStyle(0);
        else if (State == tsMixed)
            Mixed = true;
    };
    switch (Code) {
    case 1:
        t.PenColor = S.PenColor;
        break;
    case 3:
        t.SetBrushColor(S.BrushColor);
        break;
    case 4:
        t.SetFontColor(S.FontColor);
        t.MixedColor = false;
        break;
    case 5:
        style(S.Bold, fsBold, t.MixedBold, true);
        break;
    case 6:
        style(S.Italic, fsItalic, t.MixedItalic, true);
        break;
    case 7:
        style(S.Underline, fsUnderline, t.MixedUnderline, false);
        break;
    case 8:
        style(S.StrikeOut, fsStrikeOut, t.MixedStrikeOut, false);
        break;
    case 9:
        t.SetFontSize(S.FontSize);
        t.MixedSize = false;
        break;
    case 10:
    case 11:
    case 12:
    case 13: {
        const std::array<bool, 4> flags = {S.AlignLeft, S.AlignCenter, S.AlignRight,
                                           S.AlignJustified};
        // Only a pressed button sets the alignment; releasing one keeps the current value. The
        // table maps as in the bar code kind, for example code 12 to 2, right.
        if (flags[static_cast<size_t>(Code - 10)])
            t.HAlign = std::array{1, 3, 2, 4}[static_cast<size_t>(Code - 10)];
        break;
    }
    case 15:
        applyVariable(S, t.DynamicsFieldName);
        break;
    case 16:
        // An empty name stands for differing fonts, so the object keeps its own.
        if (!S.FontName.isEmpty()) {
            t.SetFontName(S.FontName);
            t.MixedName = false;
        }
        break;
    default:
        break;
    }
}

} // namespace

// Compares display names, so the text must match exactly what ToolbarBarcodeName yields for the
// same type.
int32_t ToolbarBarcodeType(const QString& Name) {
    for (int32_t i = 0; i <= bc_ITF14; ++i)
        if (Name == BarcodeDisplayName(static_cast<TBarcodeEnum>(i)))
            return i;
    return -1;
}

QString ToolbarBarcodeName(int32_t Type) {
    return Type >= 0 && Type <= bc_ITF14 ? BarcodeDisplayName(static_cast<TBarcodeEnum>(Type))
                                         : QString();
}

int32_t NearestSizeIndex(const QStringList& Sizes, int32_t Size) {
    if (Sizes.isEmpty())
        return -1;
    int32_t largest = 0;
    for (const QString& s : Sizes)
        largest = std::max(largest, s.toInt());
    // Searches outward from Size, trying the larger candidate first at each distance. For 11 in 8,
    // 10, 12 nothing matches at distance 0, then 12 is found before 10 and index 2 is returned.
    // The bound reaches every listed positive size from either side. Entries are matched as whole
    // number text, so a list without such entries gives -1.
    for (int32_t d = 0; d <= std::max(largest, Size) + 1; ++d) {
        for (const int32_t candidate : {Size + d, Size - d}) {
            const qsizetype i = Sizes.indexOf(QString::number(candidate));
            if (i >= 0)
                return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// Does not attach yet; Start does that once the owner holds all observers.
TGlyphIHMObserver_Ge::TGlyphIHMObserver_Ge(TGDIObserver& Owner, TGlyphData_Ge& Data)
    : FOwner(Owner), FData(&Data) {}

// Detaches only while the object still exists; dataDestroyed has cleared the pointer otherwise.
TGlyphIHMObserver_Ge::~TGlyphIHMObserver_Ge() {
    if (FData)
        FData->Detach(this);
}

void TGlyphIHMObserver_Ge::Start() {
    FData->Attach(this);
    FData->Notify();
}

// Forgets the object so that the destructor, Apply and Broadcast no longer touch it.
void TGlyphIHMObserver_Ge::dataDestroyed(const TGlyphData_Ge&) {
    FData = nullptr;
}

void TGlyphIHMObserver_Ge::UpdateFromData(TGlyphData_Ge& Data) {
    TToolbarState& s = FOwner.State;
    // The first report of a cycle clears what only some kinds fill in, so styles from the previous
    // selection do not linger. Pen and brush colors are taken here alone, so the toolbar shows
    // those of the first object to report.
    if (s.ReportCount == 0) {
        s.Bold = s.Italic = s.Underline = s.StrikeOut = tsNotAvailable;
        s.ShowReadable = false;
        s.PenColor = Data.PenColor;
        s.BrushColor = Data.BrushColor;
    }
    const uint8_t lock = Data.Locked ? tsOn : tsOff;
    // The first report of a cycle sets the lock; later ones that differ make it mixed.
    if (FOwner.ObserverCount() < 2 || s.ReportCount == 0)
        s.Lock = lock;
    else if (s.Lock != lock)
        s.Lock = tsMixed;
    // Must come before Reported, which advances ReportCount: the merge functions recognise the
    // first report by a count of 0.
    Merge(s);
    FOwner.Reported();
}

void TGlyphIHMObserver_Ge::Apply(int32_t Code, const TToolbarState& Input) {
    if (!FData)
        return;
    // Kind and code are set before the change and the notification, so they are already in place
    // when the observers are called.
    FData->ChangeKind = 3;
    FData->ChangeCode = static_cast<uint8_t>(Code);
    ApplyCode(Input, Code);
    if (NotifiesItself())
        FData->Notify();
    else
        FData->NotifyOthers(this);
}

// Does nothing when no tip handler is installed. In the bar code kind it runs after the change and
// before Apply notifies.
void TGlyphIHMObserver_Ge::tip(uint8_t Kind) {
    if (const TEanStandardTip& show = designerValues().ShowEanStandardTip)
        show(*FData, Kind);
}

// The toolbar may have moved on to another window's observer, so it is unhooked only if it still
// points here. It is dereferenced for that, so it has to outlive this object.
TGDIObserver::~TGDIObserver() {
    ClearObservers();
    if (Toolbar && Toolbar->Observed() == this)
        Toolbar->Observe(nullptr);
}

void TGDIObserver::ClearObservers() {
    // Destroying the observers detaches them from their objects. Resetting the count drops a half
    // finished cycle, whose reports would otherwise count towards the next selection.
    FObservers.clear();
    State.ReportCount = 0;
}

void TGDIObserver::ObserveGlyphs(const std::vector<TGlyphData_Ge*>& Selection) {
    ClearObservers();
    std::vector<TGlyphIHMObserver_Ge*> created;
    for (TGlyphData_Ge* data : Selection)
        if (data)
            if (auto o = CreateObserver(*this, *data)) {
                created.push_back(o.get());
                FObservers.push_back(std::move(o));
            }
    // Started only after all are stored, because each start reports at once and Reported compares
    // with ObserverCount. With three objects the toolbar is written once, after the third report;
    // starting each one as it was created would complete a cycle of one at the first object.
    for (TGlyphIHMObserver_Ge* o : created)
        o->Start();
}

// Writes the state as it was last merged, without asking the objects again. With nothing selected
// the toolbar is left as it is.
void TGDIObserver::RefreshToolbar() {
    if (Toolbar && !FObservers.empty())
        Toolbar->UpdateToolbar();
}

void TGDIObserver::Reported() {
    ++State.ReportCount;
    // Only the count is reset after a full cycle. The merged values stay in State, where
    // ToolbarChanged replaces one of them and Broadcast passes on the whole.
    if (State.ReportCount < ObserverCount())
        return;
    // A failed toolbar update still starts the next cycle afresh.
    State.ReportCount = 0;
    // A report arrives from within an object's notification, so an exception of the toolbar is
    // stopped here instead of unwinding through it.
    try {
        if (Toolbar)
            Toolbar->UpdateToolbar();
    } catch (const std::exception&) {
    }
}

void TGDIObserver::Broadcast(int32_t Code) {
    // Every object takes the input as it stood: the reports of the objects already changed
    // (or of locked ones) merge into State meanwhile.
    const TToolbarState input = State;
    State.Broadcasting = true;
    for (const auto& o : FObservers) {
        TGlyphData_Ge* data = o->Data();
        if (!data)
            continue;
        // A locked object takes no change but still notifies, so that its report counts towards
        // the cycle. Code 30 is the lock command itself and has to get through to locked objects.
        if (data->Locked && Code != 30)
            data->Notify();
        else
            o->Apply(Code, input);
    }
    State.Broadcasting = false;
}

// The exact kind decides which codes an object reacts to. A null result makes ObserveGlyphs leave
// the object out, so it is not waited for in a cycle.
std::unique_ptr<TGlyphIHMObserver_Ge> CreateObserver(TGDIObserver& Owner, TGlyphData_Ge& Data) {
    if (dynamic_cast<TLineData*>(&Data))
        return std::make_unique<TShapeObserver>(Owner, Data, false);
    if (dynamic_cast<TRectData*>(&Data) || dynamic_cast<TCercleData*>(&Data))
        return std::make_unique<TShapeObserver>(Owner, Data, true);
    if (dynamic_cast<TBitmapData*>(&Data))
        return std::make_unique<TBitmapIHMObserver>(Owner, Data);
    if (dynamic_cast<TBarCodeData*>(&Data))
        return std::make_unique<TBCIHMObserver>(Owner, Data);
    if (dynamic_cast<TBarcode2DData*>(&Data))
        return std::make_unique<TBC2DIHMObserver>(Owner, Data);
    if (dynamic_cast<TTextData*>(&Data))
        return std::make_unique<TTextIHMObserver>(Owner, Data);
    return nullptr; // the magnetic stripe
}

// The previous observer keeps its Toolbar pointer, which is why ~TGDIObserver checks Observed()
// before unhooking. A null Observer makes ToolbarChanged and UpdateToolbar do nothing.
void TIHM_GDIObserver::Observe(TGDIObserver* Observer) {
    FObserver = Observer;
    if (Observer)
        Observer->Toolbar = this;
}

void TIHM_GDIObserver::ToolbarChanged(int32_t CommandId, const TToolbarInput& In) {
    if (!FObserver)
        return;
    // The value has to be in the state before send, because Broadcast copies the state as the
    // input for all objects.
    TToolbarState& s = FObserver->State;
    auto send = [this](int32_t Code) { FObserver->Broadcast(Code); };
    switch (CommandId) {
    case 218:
        s.PenColor = In.Color;
        return send(1);
    case 217:
        s.BarColor = In.Color;
        return send(2);
    case 219:
        s.BrushColor = In.Color;
        return send(3);
    case 206:
        s.FontColor = static_cast<int32_t>(In.Color);
        return send(4);
    case 195:
        s.Bold = In.Down ? tsOn : tsOff;
        return send(5);
    case 196:
        s.Italic = In.Down ? tsOn : tsOff;
        return send(6);
    case 197:
        s.Underline = In.Down ? tsOn : tsOff;
        return send(7);
    case 198:
        s.StrikeOut = In.Down ? tsOn : tsOff;
        return send(8);
    case 194:
        s.FontSize = In.Text.toInt();
        return send(9);
    case 204:
    case 205: {
        // Steps from the size shown in the box. 205 turns 5 into 4 and stops there; an empty box
        // reads as 0, so 205 does nothing then either.
        const int32_t shown = FToolbar.SizeText().toInt();
        if (CommandId == 205 && shown <= 4)
            return;
        s.FontSize = CommandId == 204 ? shown + 1 : shown - 1;
        FToolbar.SetSizeText(QString::number(s.FontSize));
        return send(9);
    }
    case 199:
        s.AlignLeft = In.Down;
        return send(10);
    case 200:
        s.AlignCenter = In.Down;
        return send(11);
    case 201:
        s.AlignRight = In.Down;
        return send(12);
    case 202:
        s.AlignJustified = In.Down;
        return send(13);
    case 203:
        s.FitToWindow = In.Down;
        return send(14);
    case 210:
        s.VariableName = In.Text;
        return send(15);
    case 193: {
        s.FontName = In.Text;
        // The font goes out first, then the size is fitted to the listed sizes: with 11 set and 8,
        // 10, 12 listed, 12 is shown and sent as a second change. A size of 0, meaning differing
        // sizes, finds no entry, so the objects keep theirs.
        send(16);
        const QStringList sizes = FToolbar.SizeItems();
        qsizetype i = sizes.indexOf(QString::number(s.FontSize));
        if (i < 0 && s.FontSize != 0)
            i = NearestSizeIndex(sizes, s.FontSize);
        if (i >= 0) {
            FToolbar.SetSizeText(sizes[i]);
            s.FontSize = sizes[i].toInt();
            send(9);
        }
        return;
    }
    case 215: {
        s.BarcodeName = In.Text;
        // A name that is not a known symbology leaves the stored type unchanged.
        const int32_t type = ToolbarBarcodeType(In.Text);
        if (type >= 0)
            s.BarcodeType = static_cast<uint8_t>(type);
        return send(17);
    }
    case 216: {
        s.Name2D = In.Text;
        for (int32_t t = 0; t < 5; ++t)
            if (name2D(t) == In.Text)
                s.Type2D = static_cast<uint8_t>(t);
        return send(18);
    }
    case 214:
        s.Height = In.Value;
        return send(19);
    case 211:
        return send(20);
    case 212:
        return send(21);
    case 213:
        s.ShowReadable = In.Down;
        return send(22);
    case 116:
        // A menu item passes its check mark from before the command, so checked means unlock; a
        // button passes its new position, so down means lock.
        s.Lock = In.FromMenu ? (In.MenuChecked ? tsOff : tsOn) : (In.Down ? tsOn : tsOff);
        return send(30);
    default:
        return;
    }
}

void TIHM_GDIObserver::UpdateToolbar() {
    if (!FObserver)
        return;
    const TToolbarState& s = FObserver->State;
    IDesignToolbar& t = FToolbar;
    // Without the lock, writing the controls would raise their change events and send the values
    // back to the objects as input.
    t.SetChangeLock(true);
    // Releases the lock on every way out, also when a toolbar call throws, since Reported swallows
    // that exception and the controls would stay deaf.
    struct Unlock {
        IDesignToolbar& T;
        ~Unlock() { T.SetChangeLock(false); }
    } unlock{t};

    // Handled before the size, because a new font replaces the size list that the size step
    // searches. An empty name, for differing fonts, keeps the old list.
    if (t.FontText() != s.FontName) {
        t.SetFontText(s.FontName);
        if (!s.FontName.isEmpty())
            t.SetSizeItems(t.FontSizes(s.FontName));
    }
    if (t.SizeText() != QString::number(s.FontSize)) {
        QStringList items = t.SizeItems();
        const QString size = QString::number(s.FontSize);
        if (s.FontSize == 0) {
            t.SetSizeText(QString());
        } else if (items.contains(size)) {
            // A TrueType font can take any size, so a missing one is added to the list. Sorting is
            // by number because as text "10" would come before "8": adding 11 to 8, 10, 12 gives
            // 8, 10, 11, 12.
            t.SetSizeText(size);
        } else if (t.IsTrueTypeFont(s.FontName)) {
            items << size;
            std::sort(items.begin(), items.end(),
                      [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
            t.SetSizeItems(items);
            t.SetSizeText(size);
        } else {
            // Other fonts show the nearest listed size; the state and the objects keep the real
            // one.
            const int32_t i = NearestSizeIndex(items, s.FontSize);
            if (i >= 0)
                t.SetSizeText(items[i]);
        }
    }
    const std::array<std::tuple<int32_t, uint8_t, int32_t, int32_t>, 4> styles = {
        std::tuple{195, s.Bold, 84, 83}, std::tuple{196, s.Italic, 86, 85},
        std::tuple{197, s.Underline, 90, 89}, std::tuple{198, s.StrikeOut, 88, 87}};
    // A mixed style is shown pressed like an active one and differs only by its image; an
    // unavailable style disables the button.
    for (const auto& [id, state, mixedImage, image] : styles)
        t.SetButton(id, state != tsNotAvailable, state == tsMixed || state == tsOn,
                    state == tsMixed ? mixedImage : image);
    for (const auto& [id, down] : {std::pair{213, s.ShowReadable}, std::pair{201, s.AlignRight},
                                   std::pair{199, s.AlignLeft}, std::pair{200, s.AlignCenter},
                                   std::pair{202, s.AlignJustified}, std::pair{203, s.FitToWindow}})
        t.SetButton(id, true, down, -1);
    t.SetHeight(s.Height);
    t.SetColor(206, static_cast<TColor>(s.FontColor));
    t.SetColor(218, s.PenColor);
    t.SetColor(217, s.BarColor);
    t.SetColor(219, s.BrushColor);
    const QStringList variables = t.VariableItems();
    // A name that is not listed, such as the empty one for differing variables, falls back to the
    // first entry, or to an empty text when the list has none.
    t.SetVariableText(variables.contains(s.VariableName) ? s.VariableName : variables.value(0));
    t.SetBarcodeText(s.BarcodeName);
    // The 2D box keeps its last entry when there is no name, whereas the linear box above is also
    // written when empty.
    if (!s.Name2D.isEmpty())
        t.Set2DText(s.Name2D);
    t.SetButton(116, s.Lock != tsNotAvailable, s.Lock == tsMixed || s.Lock == tsOn,
                s.Lock == tsMixed ? 222 : 221);
}

} // namespace vantu::designer
