/*
 * Defines the value holders of the print elements and the interface objects over them. A setter
 * writes its value into m_in and the matching getter reads it back, with no range check and no
 * effect on other fields, so the setters can be called in any order. Values come back as they were
 * put, except where a member is narrowed to 16 bits: the object code on reading, the marker and
 * the first counters on writing.
 */
#pragma once

#include "platform/com/InterfacedObject.h"
#include "vantu/automation/IPrintElements.h"

#include <QString>

// The six print-element classes of the main program. Each object owns one plain holder whose
// fields, in declared order, are the element's values; a new element holds zeros, empty texts
// and false. The running program serves them by class identifier from its process-local
// class table (RegisterPrintElementClasses at start-up).
namespace vantu::automation {

struct TFieldHeader_In {
    // Kept in full width although GetObjectCode returns the low 16 bits.
    int32_t ObjectCode = 0;
    QString Name;
    int32_t OriginX = 0;
    int32_t OriginY = 0;
    // The four edges come from one QRect in SetBounds. Right and Bottom lie just past the
    // rectangle, so the initial zeros mean an empty one.
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    int32_t Color = 0;
    int32_t Angle = 0;
    int32_t DataLength = 0;
    // A plain number to this class, which stores and returns it and never follows it as an
    // address.
    int32_t DataPointer = 0;
    int32_t FieldNumber = 0;
    // Narrower than the int32_t that SetMarker takes; the higher bits are lost when it is stored.
    uint16_t Marker = 0;
};

struct TPrintText_In {
    QString Text;
    QString FontName;
    int32_t CharSpacing = 0;
    // Both sizes are set and read together, through SetFontSize and GetFontSize; neither is
    // derived from the other.
    int32_t FontSizeA = 0;
    int32_t FontSizeB = 0;
    // The only 16-bit counter of the three; the other two keep the whole value given.
    uint16_t Counter1 = 0;
    int32_t Counter2 = 0;
    int32_t Counter3 = 0;
};

struct TPrintBarCode_In {
    QString Data;
    int32_t BarHeight = 0;
    bool ShowReadable = false;
    int32_t WideBar = 0;
    int32_t NarrowBar = 0;
    int32_t BarcodeType = 0;
    int32_t GuardHeight = 0;
    int32_t Option = 0;
    // Independent of WideBar and NarrowBar: setting one of the three does not recompute the
    // others, so a caller has to keep them consistent.
    double WideRatio = 0.0;
    uint16_t Counter1 = 0;
    int32_t Counter2 = 0;
    int32_t Counter3 = 0;
};

struct TPrintLine_In {
    // The holder has the end point alone; where the line starts is not among its values.
    int32_t EndX = 0;
    int32_t EndY = 0;
    int32_t Direction = 0;
    int32_t LineWidth = 0;
};

struct TPrintBox_In {
    int32_t CornerX = 0;
    int32_t CornerY = 0;
    // Horizontal and vertical radius are separate values; both are zero in a new box.
    int32_t RadiusX = 0;
    int32_t RadiusY = 0;
    bool Flag1 = false;
    bool Filled = false;
    int32_t LineWidth = 0;
};

struct TPrintBitmap_In {
    int32_t Width = 0;
    int32_t Height = 0;
    bool Flag = false;
    // Borrowed, not owned: the element neither copies nor deletes the image. Whoever sets it must
    // keep it alive for as long as the element can still be asked for it. Null until SetBitmap is
    // called.
    const QImage* Bitmap = nullptr;
};

class TFieldHeader_Imp : public TInterfacedObject<IFieldHeader_It> {
public:
    void SetObjectCode(int32_t Value) override { m_in.ObjectCode = Value; }
    void SetName(const QString& Value) override;
    void SetOrigin(int32_t X, int32_t Y) override;
    void SetBounds(const QRect& Value) override;
    void SetColor(int32_t Value) override { m_in.Color = Value; }
    void SetAngle(int32_t Degrees) override { m_in.Angle = Degrees; }
    void SetDataPointer(int32_t Value) override { m_in.DataPointer = Value; }
    void SetDataLength(int32_t Value) override { m_in.DataLength = Value; }
    void SetFieldNumber(int32_t Value) override { m_in.FieldNumber = Value; }
    // Keeps the value modulo 65536: 65536 is stored as 0 and -1 as 65535.
    void SetMarker(int32_t Value) override { m_in.Marker = static_cast<uint16_t>(Value); }
    // Narrows on the way out, so a code of 65537 is held whole but read as 1; a caller that
    // compares codes must stay within 0 to 65535.
    uint16_t GetObjectCode() override { return static_cast<uint16_t>(m_in.ObjectCode); }
    QString GetName() override;
    QPoint GetOrigin() override { return {m_in.OriginX, m_in.OriginY}; }
    QRect GetBounds() override;
    int32_t GetColor() override { return m_in.Color; }
    int32_t GetAngle() override { return m_in.Angle; }
    int32_t GetDataPointer() override { return m_in.DataPointer; }
    int32_t GetDataLength() override { return m_in.DataLength; }
    int32_t GetFieldNumber() override { return m_in.FieldNumber; }
    uint16_t GetMarker() override { return m_in.Marker; }

private:
    TFieldHeader_In m_in;
};

class TPrintText_Imp : public TInterfacedObject<IPrintText_It> {
public:
    void SetText(const QString& Value) override;
    void SetFontSize(int32_t A, int32_t B) override;
    void SetFontName(const QString& Value) override;
    void SetCharSpacing(int32_t Value) override { m_in.CharSpacing = Value; }
    QString GetText() override;
    void GetFontSize(int32_t& A, int32_t& B) override;
    QString GetFontName() override;
    int32_t GetCharSpacing() override { return m_in.CharSpacing; }
    // Cut to 16 bits before it is stored: 70000 comes back from GetCounter1 as 4464.
    void SetCounter1(int32_t Value) override { m_in.Counter1 = static_cast<uint16_t>(Value); }
    void SetCounter2(int32_t Value) override { m_in.Counter2 = Value; }
    void SetCounter3(int32_t Value) override { m_in.Counter3 = Value; }
    uint16_t GetCounter1() override { return m_in.Counter1; }
    int32_t GetCounter2() override { return m_in.Counter2; }
    int32_t GetCounter3() override { return m_in.Counter3; }

private:
    TPrintText_In m_in;
};

// Collects the settings of one bar code without judging them. Whether the data suits the type, or
// the bar widths suit the ratio, is not examined here, so a getter can return a combination that
// no bar code allows.
class TPrintBarCode_Imp : public TInterfacedObject<IPrintBarCode_It> {
public:
    void SetBarcodeType(int32_t Value) override { m_in.BarcodeType = Value; }
    void SetOption(int32_t Value) override { m_in.Option = Value; }
    void SetWideRatio(double Value) override { m_in.WideRatio = Value; }
    void SetNarrowBar(int32_t Value) override { m_in.NarrowBar = Value; }
    void SetWideBar(int32_t Value) override { m_in.WideBar = Value; }
    void SetBarHeight(int32_t Value) override { m_in.BarHeight = Value; }
    void SetGuardHeight(int32_t Value) override { m_in.GuardHeight = Value; }
    void SetShowReadable(bool Value) override { m_in.ShowReadable = Value; }
    void SetData(const QString& Value) override;
    int32_t GetBarcodeType() override { return m_in.BarcodeType; }
    int32_t GetOption() override { return m_in.Option; }
    double GetWideRatio() override { return m_in.WideRatio; }
    int32_t GetNarrowBar() override { return m_in.NarrowBar; }
    int32_t GetWideBar() override { return m_in.WideBar; }
    int32_t GetBarHeight() override { return m_in.BarHeight; }
    int32_t GetGuardHeight() override { return m_in.GuardHeight; }
    bool GetShowReadable() override { return m_in.ShowReadable; }
    QString GetData() override;
    // Wraps at 65536 as in the text element, while counters 2 and 3 take any 32-bit value.
    void SetCounter1(int32_t Value) override { m_in.Counter1 = static_cast<uint16_t>(Value); }
    void SetCounter2(int32_t Value) override { m_in.Counter2 = Value; }
    void SetCounter3(int32_t Value) override { m_in.Counter3 = Value; }
    uint16_t GetCounter1() override { return m_in.Counter1; }
    int32_t GetCounter2() override { return m_in.Counter2; }
    int32_t GetCounter3() override { return m_in.Counter3; }

private:
    TPrintBarCode_In m_in;
};

class TPrintLine_Imp : public TInterfacedObject<IPrintLine_It> {
public:
    void SetEndPoint(int32_t X, int32_t Y) override;
    void SetDirection(int32_t Value) override { m_in.Direction = Value; }
    void SetLineWidth(int32_t Value) override { m_in.LineWidth = Value; }
    QPoint GetEndPoint() override { return {m_in.EndX, m_in.EndY}; }
    int32_t GetDirection() override { return m_in.Direction; }
    int32_t GetLineWidth() override { return m_in.LineWidth; }

private:
    TPrintLine_In m_in;
};

class TPrintBox_Imp : public TInterfacedObject<IPrintBox_It> {
public:
    void SetCorner(int32_t X, int32_t Y) override;
    void SetRadii(int32_t X, int32_t Y) override;
    void SetFlag1(bool Value) override { m_in.Flag1 = Value; }
    void SetFilled(bool Value) override { m_in.Filled = Value; }
    void SetLineWidth(int32_t Value) override { m_in.LineWidth = Value; }
    QPoint GetCorner() override { return {m_in.CornerX, m_in.CornerY}; }
    QPoint GetRadii() override { return {m_in.RadiusX, m_in.RadiusY}; }
    bool GetFlag1() override { return m_in.Flag1; }
    bool GetFilled() override { return m_in.Filled; }
    int32_t GetLineWidth() override { return m_in.LineWidth; }

private:
    TPrintBox_In m_in;
};

// Width and Height are values of their own and are not read from the image: after SetBitmap alone
// they are still zero, and a caller has to set all of them.
class TPrintBitmap_Imp : public TInterfacedObject<IPrintBitmap_It> {
public:
    void SetWidth(int32_t Value) override { m_in.Width = Value; }
    void SetHeight(int32_t Value) override { m_in.Height = Value; }
    void SetFlag(bool Value) override { m_in.Flag = Value; }
    // Replaces the pointer only; the image set before is left to its owner, and null takes the
    // image away.
    void SetBitmap(const QImage* Value) override { m_in.Bitmap = Value; }
    int32_t GetWidth() override { return m_in.Width; }
    int32_t GetHeight() override { return m_in.Height; }
    bool GetFlag() override { return m_in.Flag; }
    const QImage* GetBitmap() override { return m_in.Bitmap; }

private:
    TPrintBitmap_In m_in;
};

// Puts the six classes into the process-local class table, under their class names, or takes
// them out again.
void RegisterPrintElementClasses();
void RevokePrintElementClasses();

} // namespace vantu::automation
