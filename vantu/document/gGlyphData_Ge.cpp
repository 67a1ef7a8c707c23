/*
 * Holds the state shared by the kinds of label object: position, size, angle, pen and brush,
 * together with the property lists that describe them. Changes reach the attached observers
 * through Notify or NotifyOthers. For undo, CreateMemento saves the state that one kind of change
 * touches, and RestoreMemento writes it back and then notifies. XOrigin and YOrigin give the
 * unrotated corner, VisualXOrigin and VisualYOrigin the place where that corner appears after
 * rotation, so code that moves or turns an object has to keep the two pairs in step.
 */
#include "vantu/document/gGlyphData_Ge.h"

#include "vantu/document/gBitmapData.h"
#include "vantu/document/gGeometry.h"
#include "vantu/document/gMemento.h"

#include <exception>

namespace vantu::document {

const QStringList& PenModeNames() {
    static const QStringList names{"pmBlack",       "pmWhite",      "pmNop",         "pmNot",
                                   "pmCopy",        "pmNotCopy",    "pmMergePenNot", "pmMaskPenNot",
                                   "pmMergeNotPen", "pmMaskNotPen", "pmMerge",       "pmNotMerge",
                                   "pmMask",        "pmNotMask",    "pmXor",         "pmNotXor"};
    return names;
}

const QStringList& PenStyleNames() {
    static const QStringList names{"psSolid",      "psDash",  "psDot",        "psDashDot",
                                   "psDashDotDot", "psClear", "psInsideFrame"};
    return names;
}

const QStringList& BrushStyleNames() {
    static const QStringList names{"bsSolid",     "bsClear",     "bsHorizontal", "bsVertical",
                                   "bsFDiagonal", "bsBDiagonal", "bsCross",      "bsDiagCross"};
    return names;
}

namespace {

// Keys for the shared properties, so that each layout can list them in its own order. bfPenColor
// and bfLinePenColor lead to the same member and differ in the published spelling, "PenColor"
// against "Pencolor".
enum TBaseField {
    bfDisabled,
    bfXOrigin,
    bfYOrigin,
    bfAngle,
    bfPenColor,
    bfLinePenColor,
    bfPenMode,
    bfPenStyle,
    bfPenWidth,
    bfBrushColor,
    bfTransparent,
    bfBrushStyle,
    bfHeight,
    bfWidth,
    bfLocked
};

// Entries with a setter run its side effects when written: SetAngle recomputes the visual origin
// and SetBrushColor also sets Transparent. Entries without one name the member alone.
filer::TPropInfo baseProperty(TBaseField Field) {
    using namespace filer::published;
    using G = TGlyphData_Ge;
    switch (Field) {
    case bfDisabled:
        return Boolean("Disabled", &G::Disabled, &G::SetDisabled);
    case bfXOrigin:
        return Float("XOrigin", &G::XOrigin, &G::SetXOrigin);
    case bfYOrigin:
        return Float("YOrigin", &G::YOrigin, &G::SetYOrigin);
    case bfAngle:
        return Integer("Angle", &G::Angle, &G::SetAngle);
    case bfPenColor:
        return Color("PenColor", &G::PenColor);
    case bfLinePenColor:
        return Color("Pencolor", &G::PenColor);
    case bfPenMode:
        return Enumeration("PenMode", &G::PenMode, PenModeNames());
    case bfPenStyle:
        return Enumeration("PenStyle", &G::PenStyle, PenStyleNames());
    case bfPenWidth:
        return Integer("PenWidth", &G::PenWidth);
    case bfBrushColor:
        return Color("BrushColor", &G::BrushColor, &G::SetBrushColor);
    case bfTransparent:
        return Boolean("Transparent", &G::Transparent, &G::SetTransparent);
    case bfBrushStyle:
        return Enumeration("BrushStyle", &G::BrushStyle, BrushStyleNames());
    case bfHeight:
        return Float("Height", &G::Height, &G::SetHeight);
    case bfWidth:
        return Float("Width", &G::Width, &G::SetWidth);
    case bfLocked:
        return Boolean("Locked", &G::Locked, &G::SetLocked).Default(0);
    }
    return {};
}

// Shape, picture and text publish the same fields and differ in order, above all in where Angle
// stands. Line leaves out PenMode and Transparent and uses the other pen colour spelling; stripe
// keeps just origin, brush and size. A new shared field must be added to each list that should
// publish it.
const std::vector<TBaseField>& baseFields(TBaseLayout Layout) {
    static const std::vector<TBaseField> shape{
        bfDisabled,   bfXOrigin,     bfYOrigin,    bfPenColor, bfPenMode, bfPenStyle, bfPenWidth,
        bfBrushColor, bfTransparent, bfBrushStyle, bfAngle,    bfHeight,  bfWidth,    bfLocked};
    static const std::vector<TBaseField> picture{
        bfDisabled,   bfXOrigin,     bfYOrigin,    bfPenColor, bfPenMode, bfPenStyle, bfPenWidth,
        bfBrushColor, bfTransparent, bfBrushStyle, bfHeight,   bfWidth,   bfAngle,    bfLocked};
    static const std::vector<TBaseField> text{
        bfDisabled, bfXOrigin,    bfYOrigin,     bfAngle,      bfPenColor, bfPenMode, bfPenStyle,
        bfPenWidth, bfBrushColor, bfTransparent, bfBrushStyle, bfHeight,   bfWidth,   bfLocked};
    static const std::vector<TBaseField> line{
        bfDisabled,   bfXOrigin,    bfYOrigin,      bfAngle,    bfHeight,   bfWidth,
        bfBrushColor, bfBrushStyle, bfLinePenColor, bfPenWidth, bfPenStyle, bfLocked};
    static const std::vector<TBaseField> stripe{bfXOrigin,    bfYOrigin, bfBrushColor,
                                                bfBrushStyle, bfHeight,  bfWidth};
    switch (Layout) {
    case TBaseLayout::Picture:
        return picture;
    case TBaseLayout::Text:
        return text;
    case TBaseLayout::Line:
        return line;
    case TBaseLayout::Stripe:
        return stripe;
    case TBaseLayout::Shape:
        break;
    }
    return shape;
}

} // namespace

// The result keeps the order Before, shared fields, After. Both lists are taken by value and their
// entries moved, so callers can pass temporaries cheaply.
std::vector<filer::TPropInfo> withBaseProperties(std::vector<filer::TPropInfo> Before,
                                                 TBaseLayout Layout,
                                                 std::vector<filer::TPropInfo> After) {
    std::vector<filer::TPropInfo> all = std::move(Before);
    for (TBaseField f : baseFields(Layout))
        all.push_back(baseProperty(f));
    for (filer::TPropInfo& p : After)
        all.push_back(std::move(p));
    return all;
}

TDoublePoint RotatePointAbout(const TDoublePoint& P, const TDoublePoint& Centre, double Angle) {
    return TransformPoint(P, RotationAboutPoint(Centre, Angle));
}

const filer::TClassInfo& TGlyphData_Ge::StaticClassInfo() {
    // The base publishes nothing: every kind publishes its own selection in its own order.
    static const filer::TClassInfo info =
        filer::TClassInfo::Of<TGlyphData_Ge, filer::TComponent>("TGlyphData_Ge", {});
    return info;
}

TGlyphData_Ge::TGlyphData_Ge(filer::TComponent* Owner) : filer::TComponent(Owner) {}

TGlyphData_Ge::~TGlyphData_Ge() {
    // Copied first: an observer may detach itself while it lets go.
    const std::vector<TObserver_Ge*> observers(m_observers.begin(), m_observers.end());
    // Emptied before the calls, so a Detach made from within dataDestroyed finds nothing left to
    // remove.
    m_observers.Clear();
    for (TObserver_Ge* o : observers)
        if (auto* glyph = dynamic_cast<TGlyphDataObserver*>(o))
            glyph->dataDestroyed(*this);
}

void TGlyphData_Ge::InitAt(double X, double Y) {
    XOrigin = X;
    YOrigin = Y;
    Angle = 0;
    SetDefaultPen();
    SetDefaultBrush();
}

void TGlyphData_Ge::SetDefaultPen() {
    PenColor = clBlack;
    PenMode = pmCopy;
    PenStyle = psSolid;
    PenWidth = 1;
}

// Writes the members directly, so unlike SetBrushColor it leaves ChangedProperties alone.
void TGlyphData_Ge::SetDefaultBrush() {
    BrushColor = TransparentColor;
    Transparent = true;
    BrushStyle = bsClear;
}

// Example: origin (10, 20), size 40 x 20 and 90 degrees about the centre (30, 30) put the visual
// origin at (20, 50), the lower left corner of the turned box where Y grows downward.
void TGlyphData_Ge::SetVisualOriginAbout(const TDoublePoint& Centre, int32_t AAngle) {
    const TDoublePoint v = RotatePointAbout({XOrigin, YOrigin}, Centre, AAngle);
    VisualXOrigin = v.X;
    VisualYOrigin = v.Y;
}

void TGlyphData_Ge::SetAngle(int32_t Value) {
    Angle = Value;
    SetVisualOriginAbout({XOrigin + Width / 2, YOrigin + Height / 2}, Angle);
}

// Answers where the visual origin would be for a trial angle and size, shifted by the distance
// from Old to New; the object itself is not changed. With origin (10, 20), size 40 x 20, 90
// degrees and a shift of (5, 3), Point becomes (25, 53).
void TGlyphData_Ge::ComputeRotatedPoint(int32_t AAngle, TDoublePoint& Point, double NewX,
                                        double NewY, double OldX, double OldY, double AWidth,
                                        double AHeight) const {
    const TDoublePoint centre{XOrigin + AWidth / 2, YOrigin + AHeight / 2};
    Point = RotatePointAbout({XOrigin, YOrigin}, centre, AAngle);
    Point.X += NewX - OldX;
    Point.Y += NewY - OldY;
}

void TGlyphData_Ge::AssignProperties(const TGlyphData_Ge& Source) {
    Disabled = Source.Disabled;
    Selected = Source.Selected;
    XOrigin = Source.XOrigin;
    YOrigin = Source.YOrigin;
    PenColor = Source.PenColor;
    PenMode = Source.PenMode;
    PenStyle = Source.PenStyle;
    PenWidth = Source.PenWidth;
    SetBrushColor(Source.BrushColor);
    BrushStyle = Source.BrushStyle;
    SetAngle(Source.Angle);
    SetWidth(Source.Width);
    Height = Source.Height;
    DataName = Source.DataName;
    Modified = Source.Modified;
    // Must come after SetBrushColor, which derives Transparent from the colour; copied here, the
    // source's own flag wins.
    Transparent = Source.Transparent;
    Locked = Source.Locked;
}

void TGlyphData_Ge::SetBrushColor(TColor Value) {
    if (Value != BrushColor) {
        BrushColor = Value;
        // Bit 3 records a real change of brush colour; setting the same colour again leaves it as
        // it was.
        ChangedProperties |= 1u << 3;
    }
    // Runs even when the colour is unchanged, so a Transparent flag set separately is brought back
    // in line with the colour.
    Transparent = Value == TransparentColor;
}

// Direction 0 adds a quarter turn, 1 takes one away and 2 makes a half turn; a locked object
// refuses and stays unchanged. Angle is written directly, so the visual origin keeps its old value
// until SetAngle or SetVisualOriginAbout runs.
bool TGlyphData_Ge::Rotate(uint8_t Direction) {
    if (Locked)
        return false;
    switch (Direction) {
    case 0:
        // Steps 0, 90, 180, 270 and back to 0. The test suits quarter turns: any other angle above
        // 180, such as 200, also goes to 0.
        Angle = Angle > 180 ? 0 : Angle + 90;
        break;
    case 1:
        // 0 wraps to 270, which keeps the angle from going negative.
        Angle = Angle < 90 ? 270 : Angle - 90;
        break;
    case 2:
        if (Angle < 180)
            Angle += 180;
        else if (Angle == 270)
            Angle = 90;
        else
            Angle = 0;
        break;
    default:
        break;
    }
    // Reached for any Direction, so a value other than 0, 1 or 2 keeps the angle but still marks
    // the object as modified.
    ChangeKind = 3;
    ChangeDetail = 0;
    ChangeCode = 26;
    Modified = true;
    return true;
}

void TGlyphData_Ge::MoveVisualXOrigin(double X) {
    // Moves the real origin by the same distance, which holds because shifting a turned box shifts
    // its corners equally. With XOrigin 10 and VisualXOrigin 20, a move to 25 gives XOrigin 15.
    // The difference has to be taken before VisualXOrigin is overwritten.
    XOrigin += X - VisualXOrigin;
    VisualXOrigin = X;
}

void TGlyphData_Ge::MoveVisualYOrigin(double Y) {
    YOrigin += Y - VisualYOrigin;
    VisualYOrigin = Y;
}

void TGlyphData_Ge::Accept(TGlyphDataVisitor& Visitor) {
    // Here *this has the static type TGlyphData_Ge whatever the object's real kind, so the call
    // picks the Visit that accepts the base type.
    Visitor.Visit(*this);
}

void TGlyphData_Ge::Attach(TObserver_Ge* Observer) {
    // A second Attach of the same observer is ignored; otherwise each Notify would update it
    // twice.
    if (m_observers.IndexOf(Observer) < 0)
        m_observers.Add(Observer);
}

void TGlyphData_Ge::Detach(TObserver_Ge* Observer) {
    m_observers.Remove(Observer);
}

// Works from a copy of raw pointers, so an observer detached during the round still gets its call,
// and an update must not delete another observer of this data.
int32_t TGlyphData_Ge::Notify() {
    // Copied first: an observer may detach itself while it updates.
    std::vector<TObserver_Ge*> observers(m_observers.begin(), m_observers.end());
    for (TObserver_Ge* o : observers) {
        if (auto* glyph = dynamic_cast<TGlyphDataObserver*>(o)) {
            try {
                glyph->UpdateFromData(*this);
            } catch (const std::exception&) {
                // One faulty glyph must not keep the others from following the data.
            }
        } else if (o) {
            // Outside the try block: an exception from Refresh ends the round and goes to the
            // caller.
            o->Refresh();
        }
    }
    // Counts the entries copied at the start, including null ones and those whose update threw.
    return static_cast<int32_t>(observers.size());
}

// Unlike Notify it catches nothing: the first update that throws ends the round, and the observers
// after it are not reached.
void TGlyphData_Ge::NotifyOthers(TObserver_Ge* Except) {
    std::vector<TObserver_Ge*> observers(m_observers.begin(), m_observers.end());
    for (TObserver_Ge* o : observers) {
        if (!o || o == Except)
            continue;
        if (auto* glyph = dynamic_cast<TGlyphDataObserver*>(o))
            glyph->UpdateFromData(*this);
        else
            o->Refresh();
    }
}

void TGlyphData_Ge::RestoreMemento(TMemento& Memento) {
    // The state goes back first, because observers read the data while Notify runs.
    Memento.RestoreState(*this);
    Notify();
}

// Picks the class of memento for a change and leaves it unfilled, apart from mkDelete, which gets
// a clone so the object's content outlives it. An unknown kind gives null.
std::unique_ptr<TMemento> TGlyphData_Ge::NewMemento(uint8_t MementoKind) const {
    switch (MementoKind) {
    case mkCreate:
        return std::make_unique<TCreateMemento>();
    case mkMove:
        return std::make_unique<TMoveMemento>();
    case mkResize:
        // A picture keeps its cropping with its size.
        if (dynamic_cast<const TBitmapData*>(this))
            return std::make_unique<TTruncateMemento>();
        return std::make_unique<TResizeMemento>();
    case mkDelete:
        return std::make_unique<TDeleteMemento>(Clone());
    case mkOrder:
        return std::make_unique<TOrderMemento>();
    case mkAttributes:
        return std::make_unique<TAttributMemento>();
    case mkLock:
        return std::make_unique<TLockMemento>();
    default:
        return nullptr;
    }
}

std::unique_ptr<TMemento> TGlyphData_Ge::CreateMemento(uint8_t MementoKind) const {
    std::unique_ptr<TMemento> m = NewMemento(MementoKind);
    // A null from NewMemento is passed on, so callers must test the result.
    if (m) {
        m->DataName = DataName;
        m->SaveState(*this);
    }
    return m;
}

} // namespace vantu::document
