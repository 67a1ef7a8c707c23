/*
 * Stands in for the print elements with classes that store each value in a public field, so a test
 * can read what was set without going through the interface. The code under test gets its elements
 * by class identifier, which works only while a TFakePrintElementClasses object is alive; make it
 * before running that code. Values are not checked or derived from one another, and some are cut
 * to 16 bits on the way in or out.
 */
#pragma once

#include "platform/com/InterfacedObject.h"
#include "vantu/automation/IPrintElements.h"

#include <QImage>

// Print elements for tests of the objects that fill them: each keeps what it is given and
// answers it back, as the program's own elements do, but the picture is copied so that a test
// can look at it after the print call. Served by class identifier from the process-local class
// table while a TFakePrintElementClasses object lives.
namespace vantu::testing {

// Origin and Bounds are independent: setting one does not move the other.
class TFakeFieldHeader : public TInterfacedObject<IFieldHeader_It> {
public:
    // Stored in full and cut only by GetObjectCode: after 65537 the field holds 65537 and the
    // getter answers 1, so a test can tell the two apart.
    void SetObjectCode(int32_t V) override { ObjectCode = V; }
    void SetName(const QString& V) override { Name = V; }
    void SetOrigin(int32_t X, int32_t Y) override { Origin = QPoint(X, Y); }
    void SetBounds(const QRect& V) override { Bounds = V; }
    void SetColor(int32_t V) override { Color = V; }
    void SetAngle(int32_t V) override { Angle = V; }
    void SetDataPointer(int32_t V) override { DataPointer = V; }
    void SetDataLength(int32_t V) override { DataLength = V; }
    void SetFieldNumber(int32_t V) override { FieldNumber = V; }
    // Cut to 16 bits already when stored, unlike the object code: -1 is kept as 65535, and the
    // original value is gone.
    void SetMarker(int32_t V) override { Marker = static_cast<uint16_t>(V); }
    uint16_t GetObjectCode() override { return static_cast<uint16_t>(ObjectCode); }
    QString GetName() override { return Name; }
    QPoint GetOrigin() override { return Origin; }
    QRect GetBounds() override { return Bounds; }
    int32_t GetColor() override { return Color; }
    int32_t GetAngle() override { return Angle; }
    int32_t GetDataPointer() override { return DataPointer; }
    int32_t GetDataLength() override { return DataLength; }
    int32_t GetFieldNumber() override { return FieldNumber; }
    uint16_t GetMarker() override { return Marker; }

    int32_t ObjectCode = 0;
    QString Name;
    QPoint Origin;
    QRect Bounds;
    int32_t Color = 0, Angle = 0, DataPointer = 0, DataLength = 0, FieldNumber = 0;
    uint16_t Marker = 0;
};

// The counters every text and barcode element carries.
template <class I> class TFakeCounters : public TInterfacedObject<I> {
public:
    // The first counter is 16 bits wide, so 65536 is stored as 0; the other two keep the full 32
    // bits.
    void SetCounter1(int32_t V) override { Counter1 = static_cast<uint16_t>(V); }
    void SetCounter2(int32_t V) override { Counter2 = V; }
    void SetCounter3(int32_t V) override { Counter3 = V; }
    uint16_t GetCounter1() override { return Counter1; }
    int32_t GetCounter2() override { return Counter2; }
    int32_t GetCounter3() override { return Counter3; }

    uint16_t Counter1 = 0;
    int32_t Counter2 = 0, Counter3 = 0;
};

// Adds the text values to the counters it takes from TFakeCounters. Nothing is measured: any size
// and spacing are accepted.
class TFakePrintText : public TFakeCounters<IPrintText_It> {
public:
    void SetText(const QString& V) override { Text = V; }
    // The two numbers are kept in the order given, and GetFontSize hands them back in the same
    // order through its reference arguments.
    void SetFontSize(int32_t A, int32_t B) override { SizeA = A, SizeB = B; }
    void SetFontName(const QString& V) override { FontName = V; }
    void SetCharSpacing(int32_t V) override { CharSpacing = V; }
    QString GetText() override { return Text; }
    void GetFontSize(int32_t& A, int32_t& B) override { A = SizeA, B = SizeB; }
    QString GetFontName() override { return FontName; }
    int32_t GetCharSpacing() override { return CharSpacing; }

    QString Text, FontName;
    int32_t SizeA = 0, SizeB = 0, CharSpacing = 0;
};

// No bar size is worked out from another: SetNarrowBar(2) and SetWideRatio(3.0) leave WideBar at
// 0, so a test sees exactly which values the caller set itself.
class TFakePrintBarCode : public TFakeCounters<IPrintBarCode_It> {
public:
    void SetBarcodeType(int32_t V) override { BarcodeType = V; }
    void SetOption(int32_t V) override { Option = V; }
    void SetWideRatio(double V) override { WideRatio = V; }
    void SetNarrowBar(int32_t V) override { NarrowBar = V; }
    void SetWideBar(int32_t V) override { WideBar = V; }
    void SetBarHeight(int32_t V) override { BarHeight = V; }
    void SetGuardHeight(int32_t V) override { GuardHeight = V; }
    void SetShowReadable(bool V) override { ShowReadable = V; }
    void SetData(const QString& V) override { Data = V; }
    int32_t GetBarcodeType() override { return BarcodeType; }
    int32_t GetOption() override { return Option; }
    double GetWideRatio() override { return WideRatio; }
    int32_t GetNarrowBar() override { return NarrowBar; }
    int32_t GetWideBar() override { return WideBar; }
    int32_t GetBarHeight() override { return BarHeight; }
    int32_t GetGuardHeight() override { return GuardHeight; }
    bool GetShowReadable() override { return ShowReadable; }
    QString GetData() override { return Data; }

    int32_t BarcodeType = 0, Option = 0, NarrowBar = 0, WideBar = 0, BarHeight = 0;
    int32_t GuardHeight = 0;
    double WideRatio = 0;
    bool ShowReadable = false;
    QString Data;
};

// The end point and the direction are stored side by side without a check that they agree.
class TFakePrintLine : public TInterfacedObject<IPrintLine_It> {
public:
    void SetEndPoint(int32_t X, int32_t Y) override { EndPoint = QPoint(X, Y); }
    void SetDirection(int32_t V) override { Direction = V; }
    void SetLineWidth(int32_t V) override { LineWidth = V; }
    QPoint GetEndPoint() override { return EndPoint; }
    int32_t GetDirection() override { return Direction; }
    int32_t GetLineWidth() override { return LineWidth; }

    QPoint EndPoint;
    int32_t Direction = 0, LineWidth = 0;
};

class TFakePrintBox : public TInterfacedObject<IPrintBox_It> {
public:
    void SetCorner(int32_t X, int32_t Y) override { Corner = QPoint(X, Y); }
    // A QPoint serves as a pair here: x is the horizontal value given and y the vertical one, not
    // a position.
    void SetRadii(int32_t X, int32_t Y) override { Radii = QPoint(X, Y); }
    void SetFlag1(bool V) override { Flag1 = V; }
    void SetFilled(bool V) override { Filled = V; }
    void SetLineWidth(int32_t V) override { LineWidth = V; }
    QPoint GetCorner() override { return Corner; }
    QPoint GetRadii() override { return Radii; }
    bool GetFlag1() override { return Flag1; }
    bool GetFilled() override { return Filled; }
    int32_t GetLineWidth() override { return LineWidth; }

    QPoint Corner, Radii;
    bool Flag1 = false, Filled = false;
    int32_t LineWidth = 0;
};

// Width and Height come only from their setters; giving a picture does not change them, so a test
// can compare them with the size of Copy.
class TFakePrintBitmap : public TInterfacedObject<IPrintBitmap_It> {
public:
    void SetWidth(int32_t V) override { Width = V; }
    void SetHeight(int32_t V) override { Height = V; }
    void SetFlag(bool V) override { Flag = V; }
    // Keeps the caller's pointer as well as a copy of the image. Null is allowed and empties the
    // copy, so a picture from an earlier call does not linger.
    void SetBitmap(const QImage* V) override {
        Bitmap = V;
        Copy = V ? *V : QImage();
    }
    int32_t GetWidth() override { return Width; }
    int32_t GetHeight() override { return Height; }
    bool GetFlag() override { return Flag; }
    // Answers the caller's own pointer, good only while that image lives; after the print call a
    // test should read Copy instead.
    const QImage* GetBitmap() override { return Bitmap; }

    int32_t Width = 0, Height = 0;
    bool Flag = false;
    // Not owned. It still shows afterwards whether null was given, but must not be followed once
    // the caller's image is gone.
    const QImage* Bitmap = nullptr;
    QImage Copy;
};

// Registers the six fake classes under the program's class identifiers for its lifetime.
class TFakePrintElementClasses {
public:
    // Registration happens here, so the object has to exist before the code under test creates its
    // first element.
    TFakePrintElementClasses();
    ~TFakePrintElementClasses();
    // A copy would register nothing, yet its destructor would revoke the classes while the first
    // object still needs them.
    TFakePrintElementClasses(const TFakePrintElementClasses&) = delete;
    TFakePrintElementClasses& operator=(const TFakePrintElementClasses&) = delete;
};

} // namespace vantu::testing
