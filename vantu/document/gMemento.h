#pragma once

#include <QString>

#include <cstdint>
#include <memory>

// Undo records: just enough of one glyph data object to put it back after a move, a resize,
// an attribute change, a reorder, a deletion or a lock change. A record never refers to the
// object, only to where it lives (layer and item index), so the object may be replaced in
// between.
namespace vantu::document {

class TGlyphData_Ge;

// The change an undo record is made for; the other codes (3, 7, 8, ...) make no record.
enum TMementoKind : uint8_t {
    mkCreate = 0,
    mkMove = 1,
    mkResize = 2,
    mkDelete = 4,
    mkOrder = 5,
    mkAttributes = 6,
    mkLock = 9
};

class TMemento {
public:
    virtual ~TMemento();
    // Records the object; called once, when the record is made.
    virtual void SaveState(const TGlyphData_Ge& Data);
    // Puts the recorded state back into the object.
    virtual void RestoreState(TGlyphData_Ge& Data);
    // The copy of the object the record keeps, in the dots of the printer it was taken for;
    // null for a record of a few values.
    virtual TGlyphData_Ge* HeldCopy() const { return nullptr; }
    void SetLocked(bool Value) { Locked = Value; }

    QString DataName;
    int32_t ItemIndex = 0;
    int32_t LayerIndex = 0;
    bool Locked = false;
};

class TCreateMemento : public TMemento {};
class TOrderMemento : public TMemento {};
class TLockMemento : public TMemento {};

// Keeps a copy of the deleted object, which the designer puts back on undo.
class TDeleteMemento : public TMemento {
public:
    explicit TDeleteMemento(std::unique_ptr<TGlyphData_Ge> Copy);
    ~TDeleteMemento() override;
    TGlyphData_Ge* HeldCopy() const override { return SavedCopy.get(); }
    std::unique_ptr<TGlyphData_Ge> SavedCopy;
};

class TMoveMemento : public TMemento {
public:
    void SaveState(const TGlyphData_Ge& Data) override;
    void RestoreState(TGlyphData_Ge& Data) override;
    double XEnd = 0, YEnd = 0, XOrigin = 0, YOrigin = 0;
};

class TResizeMemento : public TMemento {
public:
    void SaveState(const TGlyphData_Ge& Data) override;
    void RestoreState(TGlyphData_Ge& Data) override;
    double XEnd = 0, YEnd = 0, XOrigin = 0, YOrigin = 0, Width = 0, Height = 0;
};

// A full copy of the object's attributes.
class TAttributMemento : public TMemento {
public:
    ~TAttributMemento() override;
    void SaveState(const TGlyphData_Ge& Data) override;
    void RestoreState(TGlyphData_Ge& Data) override;
    TGlyphData_Ge* HeldCopy() const override { return SavedCopy.get(); }
    std::unique_ptr<TGlyphData_Ge> SavedCopy;
};

// The geometry and cropping of a picture, for a resize of a picture.
class TTruncateMemento : public TMemento {
public:
    // Both raise EVantuError for an object that is not a picture.
    void SaveState(const TGlyphData_Ge& Data) override;
    void RestoreState(TGlyphData_Ge& Data) override;
    double XOrigin = 0, YOrigin = 0, Width = 0, Height = 0;
    double OriginTruncX = 0, OriginTruncY = 0, OffsetTruncX = 0, OffsetTruncY = 0;
    double StretchCoeffX = 0, StretchCoeffY = 0;
    int32_t TruncRectLeft = 0, TruncRectTop = 0, TruncRectRight = 0, TruncRectBottom = 0;
};

} // namespace vantu::document
