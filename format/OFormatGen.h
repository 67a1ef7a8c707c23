#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>

// The label formats in memory: the shape of one label and the four kinds of format (a roll
// with one column of labels, a roll with several, a sheet of rows and columns, a plastic
// card). Every length is in tenths of a millimetre (1000 is 100 mm).
namespace vantu::format {

enum TFormatKind : uint8_t { fkSimple = 1, fkMultiple = 2, fkPage = 3, fkCard = 4 };

// The corner of the first label: 0 top left, 1 top right, 2 bottom left, 3 bottom right.
using TStartCorner = uint8_t;
// The primary print direction: 0 along a row, then the next row; 1 down a column.
using TSensImp = uint8_t;

// The shape of one label, owned by its format.
class TLabelFormat {
public:
    int32_t LabHeight = 0;
    int32_t LabWidth = 0;
    int32_t XRadius = 0;
    int32_t YRadius = 0;
    // The loaded background picture; null when none is loaded.
    QImage Picture;
    bool PrintBackground = false;
    // May name a file that does not exist.
    QString Background;
    bool Circular = false;

    // Takes the name and (re)loads the picture from it; an empty name, a missing file or one
    // that is not a picture leaves no picture.
    void SetBackground(const QString& FileName);
    bool HasPicture() const { return !Picture.isNull(); }
};

// The abstract format. Callers use the virtual getters and setters only, never the fields of
// the kinds, so that each kind answers its own defaults; a setter the kind does not store
// does nothing.
class TFormatGen {
public:
    virtual ~TFormatGen() = default;
    TFormatGen(const TFormatGen&) = delete;
    TFormatGen& operator=(const TFormatGen&) = delete;

    QString Name;
    QString Description;
    TLabelFormat LabelShape;
    uint8_t Kind() const { return m_kind; }

    virtual int32_t GetLastEnd() const { return 0; }
    virtual bool GetQStart() const { return false; }
    virtual TSensImp GetSensImp() const { return 0; }
    virtual TStartCorner GetStartCorner() const { return 0; }
    virtual bool GetStartLast() const { return false; }
    virtual void SetLastEnd(int32_t) {}
    virtual void SetQStart(bool) {}
    virtual void SetSensImp(TSensImp) {}
    virtual void SetStartCorner(TStartCorner) {}
    virtual void SetStartLast(bool) {}
    virtual int32_t GetSupWidth() const { return 0; }
    virtual int32_t GetSupHeight() const { return 0; }
    virtual int32_t GetXOffset() const { return 0; }
    virtual int32_t GetYOffset() const { return 0; }
    virtual int32_t GetLeftMargin() const { return 0; }
    virtual int32_t GetTopMargin() const { return 0; }
    virtual int32_t GetVGap() const { return 0; }
    virtual int32_t GetHGap() const { return 0; }
    virtual int32_t GetLabAccross() const { return 1; }
    virtual int32_t GetLabDown() const { return 1; }
    virtual void SetSupWidth(int32_t) {}
    virtual void SetSupHeight(int32_t) {}
    virtual void SetXOffset(int32_t) {}
    virtual void SetYOffset(int32_t) {}
    virtual void SetLeftMargin(int32_t) {}
    virtual void SetTopMargin(int32_t) {}
    virtual void SetVGap(int32_t) {}
    virtual void SetHGap(int32_t) {}
    virtual void SetLabAccross(int32_t) {}
    virtual void SetLabDown(int32_t) {}

    // True when the two formats differ in anything a library stores.
    bool Differs(const TFormatGen& Other) const;

protected:
    explicit TFormatGen(uint8_t Kind) : m_kind(Kind) {}

private:
    uint8_t m_kind;
};

class TSimpleFormat : public TFormatGen {
public:
    TSimpleFormat() : TFormatGen(fkSimple) {}

    int32_t GetSupWidth() const override { return SupWidth; }
    int32_t GetXOffset() const override { return XOffset; }
    int32_t GetYOffset() const override { return YOffset; }
    int32_t GetVGap() const override { return VGap; }
    void SetSupWidth(int32_t Value) override { SupWidth = Value; }
    void SetXOffset(int32_t Value) override { XOffset = Value; }
    void SetYOffset(int32_t Value) override { YOffset = Value; }
    void SetVGap(int32_t Value) override { VGap = Value; }

protected:
    explicit TSimpleFormat(uint8_t Kind) : TFormatGen(Kind) {}

private:
    int32_t SupWidth = 0;
    int32_t XOffset = 0;
    int32_t YOffset = 0;
    int32_t VGap = 0;
};

class TMultipleFormat : public TSimpleFormat {
public:
    TMultipleFormat() : TSimpleFormat(fkMultiple) {}

    int32_t GetLastEnd() const override { return LastEnd; }
    bool GetQStart() const override { return QStart; }
    TSensImp GetSensImp() const override { return SensImp; }
    TStartCorner GetStartCorner() const override { return StartCorner; }
    bool GetStartLast() const override { return StartLast; }
    void SetLastEnd(int32_t Value) override { LastEnd = Value; }
    void SetQStart(bool Value) override { QStart = Value; }
    void SetSensImp(TSensImp Value) override { SensImp = Value; }
    void SetStartCorner(TStartCorner Value) override { StartCorner = Value; }
    void SetStartLast(bool Value) override { StartLast = Value; }
    int32_t GetHGap() const override { return HGap; }
    int32_t GetLabAccross() const override { return LabAccross; }
    void SetHGap(int32_t Value) override { HGap = Value; }
    void SetLabAccross(int32_t Value) override { LabAccross = Value; }

protected:
    explicit TMultipleFormat(uint8_t Kind) : TSimpleFormat(Kind) {}

private:
    int32_t HGap = 0;
    int32_t LabAccross = 0;
    int32_t LastEnd = 0;
    bool StartLast = false;
    bool QStart = false;
    TStartCorner StartCorner = 0;
    TSensImp SensImp = 0;
};

// A page keeps the offsets of its base, but neither the library nor the dialogs use them.
class TPageFormat : public TMultipleFormat {
public:
    TPageFormat() : TMultipleFormat(fkPage) {}

    int32_t GetSupHeight() const override { return SupHeight; }
    int32_t GetLeftMargin() const override { return LeftMargin; }
    int32_t GetTopMargin() const override { return TopMargin; }
    int32_t GetLabDown() const override { return LabDown; }
    void SetSupHeight(int32_t Value) override { SupHeight = Value; }
    void SetLeftMargin(int32_t Value) override { LeftMargin = Value; }
    void SetTopMargin(int32_t Value) override { TopMargin = Value; }
    void SetLabDown(int32_t Value) override { LabDown = Value; }

private:
    int32_t SupHeight = 0;
    int32_t LeftMargin = 0;
    int32_t TopMargin = 0;
    int32_t LabDown = 0;
};

// A card is its own support: its support width is the label width.
class TCardFormat : public TFormatGen {
public:
    TCardFormat() : TFormatGen(fkCard) {}

    int32_t GetSupWidth() const override { return LabelShape.LabWidth; }
};

// A new empty format of the kind; null for a kind outside 1 to 4.
std::unique_ptr<TFormatGen> CreateFormat(uint8_t Kind);

// The kind's name in the grids and the settings ("Simple", "Multiple", "Page", "Card");
// empty for an unknown kind.
QString FormatKindName(uint8_t Kind);

} // namespace vantu::format
