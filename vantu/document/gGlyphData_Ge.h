#pragma once

#include "common/zClasses.h"
#include "common/zConvert.h"
#include "platform/filer/Persistent.h"
#include "vantu/document/zObserver_Ge.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

// The persisted description of one label object, shared by every object kind: geometry, pen
// and brush, the observers (the glyphs drawing it) and the change record they read, and the
// undo-record hooks.
namespace vantu::document {

class TGlyphData_Ge;
class TGlyphDataVisitor;
class TMemento;

// Kind codes of the label objects; readers mask them to their low seven bits.
enum TGlyphKind : uint8_t {
    gkLine = 3,
    gkRectangle = 4,
    gkBitmap = 5,
    gkMetafile = 6,
    gkBarcode = 7,
    gkText = 8,
    gkVariableText = 9,
    gkTextOther = 10,
    gkBarcode2D = 11,
    gkEllipse = 12,
    gkStripe = 16
};

// Colours are 0x00BBGGRR; system colours have the top bit set.
using TColor = int32_t;
inline constexpr TColor clBlack = 0;
// The brush colour of an object without fill.
inline constexpr TColor TransparentColor = 0xFFCCFF;
// Selections and disabled objects are painted with it.
inline constexpr TColor SelectionColor = 0xC0C0C0;

enum TPenMode : uint8_t {
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMaskNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor
};
enum TPenStyle : uint8_t {
    psSolid,
    psDash,
    psDot,
    psDashDot,
    psDashDotDot,
    psClear,
    psInsideFrame
};
enum TBrushStyle : uint8_t {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};

// Value names as the document stores them, by ordinal.
const QStringList& PenModeNames();
const QStringList& PenStyleNames();
const QStringList& BrushStyleNames();

// The orders in which the data classes store the base fields. Each class keeps its own order
// (documents hold the values in it); a line and a stripe store only some of the fields.
enum class TBaseLayout {
    Shape,   // rectangle, ellipse, both barcodes
    Picture, // the angle after the size
    Text,    // the angle after the origin
    Line,    // no pen mode nor transparency, the pen colour as "Pencolor"
    Stripe   // origin, brush and size only
};

// A class's stored properties: its own Before, the base fields in Layout's order, its own After.
std::vector<filer::TPropInfo> withBaseProperties(std::vector<filer::TPropInfo> Before,
                                                 TBaseLayout Layout,
                                                 std::vector<filer::TPropInfo> After = {});

// An observer that follows a glyph data object: the drawn glyphs. Notify hands them the data;
// other observers only get Refresh.
class TGlyphDataObserver : public TObserver_Ge {
public:
    virtual void UpdateFromData(TGlyphData_Ge& Data) = 0;
    // Data is being destroyed while this observer is still attached: every link to it must go
    // (the data forgets the observer itself).
    virtual void dataDestroyed(const TGlyphData_Ge& Data) {}
};

using TzGlyphObsList = TZList<TObserver_Ge>;

class TGlyphData_Ge : public filer::TComponent {
    VANTU_PERSISTENT(TGlyphData_Ge)
public:
    // The stream constructor: pen and brush keep their zero values until a class's defaults
    // or the stream set them.
    explicit TGlyphData_Ge(filer::TComponent* Owner = nullptr);
    // Observers still attached are told (dataDestroyed), so none keeps a link to freed data.
    ~TGlyphData_Ge() override;

    // What a drawing tool or an importer uses: the position, angle 0, default pen and brush.
    void InitAt(double X, double Y);

    virtual void SetDefaultPen();
    virtual void SetDefaultBrush();
    virtual uint8_t GetKind() const { return Kind; }
    virtual void SetAngle(int32_t Value);
    virtual void SetWidth(double Value) { Width = Value; }
    // A new object equal to this one; the caller owns it.
    virtual std::unique_ptr<TGlyphData_Ge> Clone() const = 0;
    virtual void AssignProperties(const TGlyphData_Ge& Source);
    virtual void Attach(TObserver_Ge* Observer);
    virtual void Detach(TObserver_Ge* Observer);
    // Tells every observer; answers how many there were. A glyph that fails while it updates
    // does not keep the others from theirs.
    virtual int32_t Notify();
    virtual void NotifyOthers(TObserver_Ge* Except);
    virtual void RestoreMemento(TMemento& Memento);
    // The undo record of a change kind (TMementoKind); null for the codes that keep none.
    std::unique_ptr<TMemento> CreateMemento(uint8_t MementoKind) const;
    virtual void ComputeRotatedPoint(int32_t AAngle, TDoublePoint& Point, double NewX, double NewY,
                                     double OldX, double OldY, double AWidth, double AHeight) const;
    virtual QString GetVariableNames() const { return QString(); }
    virtual void ClearVariableName() {}
    virtual QString GetLinkedFileName() const { return QString(); }
    virtual bool IsSelectable() const { return true; }

    void SetDisabled(bool Value) { Disabled = Value; }
    void SetXOrigin(double Value) { XOrigin = Value; }
    void SetYOrigin(double Value) { YOrigin = Value; }
    double GetWidth() const { return Width; }
    double GetHeight() const { return Height; }
    void SetHeight(double Value) { Height = Value; }
    void SetBrushColor(TColor Value);
    void SetTransparent(bool Value) { Transparent = Value; }
    void SetLocked(bool Value) { Locked = Value; }
    // False for a locked object, which keeps its angle.
    bool Rotate(uint8_t Direction);
    void Lock() { Locked = true; }
    void Unlock() { Locked = false; }
    void SetVisualXOrigin(double X) { VisualXOrigin = X; }
    void SetVisualYOrigin(double Y) { VisualYOrigin = Y; }
    void MoveVisualXOrigin(double X);
    void MoveVisualYOrigin(double Y);
    void Accept(TGlyphDataVisitor& Visitor);

    const TzGlyphObsList& Observers() const { return m_observers; }

    uint8_t Kind = 0;
    bool Selected = false;
    bool Disabled = false;
    double XOrigin = 0;
    double YOrigin = 0;
    double VisualYOrigin = 0;
    double VisualXOrigin = 0;
    TColor PenColor = 0;
    TPenMode PenMode = pmBlack;
    TPenStyle PenStyle = psSolid;
    int32_t PenWidth = 0;
    TColor BrushColor = 0;
    TBrushStyle BrushStyle = bsSolid;
    int32_t Angle = 0;
    double Width = 0;
    double Height = 0;
    QString DataName;
    bool Modified = false;
    bool Transparent = false;
    bool Locked = false;
    uint8_t ChangeKind = 0;
    uint8_t ChangeDetail = 0;
    uint8_t ChangeCode = 0;
    uint32_t ChangedProperties = 0;

protected:
    // Which undo record a change kind takes; classes with records of their own override it.
    virtual std::unique_ptr<TMemento> NewMemento(uint8_t MementoKind) const;
    // The visual corner of the origin turned by AAngle about Centre.
    void SetVisualOriginAbout(const TDoublePoint& Centre, int32_t AAngle);

private:
    TzGlyphObsList m_observers;
};

// The point P turned by Angle degrees about Centre, as the view transform turns it (the cosine
// is exactly 0 at 90 degrees).
TDoublePoint RotatePointAbout(const TDoublePoint& P, const TDoublePoint& Centre, double Angle);

// References to glyph data held elsewhere: a selection, the objects a paste added.
class TZGlyphDataList : public TZList<TGlyphData_Ge> {
public:
    TGlyphData_Ge* GetItem(int32_t Index) const { return Items(Index); }
};

// Glyph data the list owns: a layer's objects, the clipboard's copies, the copies of removed
// objects handed to a caller.
class TZOwnedGlyphDataList : public TZOwnedList<TGlyphData_Ge> {
public:
    TGlyphData_Ge* GetItem(int32_t Index) const { return Items(Index); }
};

// The visitor that the object defaults use (read or write the attributes of one kind).
class TGlyphDataVisitor {
public:
    virtual ~TGlyphDataVisitor() = default;
    virtual void Visit(TGlyphData_Ge& G) = 0;
};

} // namespace vantu::document
