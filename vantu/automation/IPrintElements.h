#pragma once

#include "platform/com/Interface.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>

class QImage;

// The print elements: small holders that carry one label object from the main program to a
// printer-language driver, a header common to every kind plus one element of the object's
// kind. The main program's printer-native objects fill them per label and hand the pair to the
// native printer (IPrinterNative_It), which passes them to the driver. Every setter stores its
// value unchanged and every getter answers it; nothing is validated or converted, texts
// included: the driver turns them into its printer's code page. Coordinates are printer dots, bar
// and guard heights tenths of a millimetre, picture sizes printer pixels. Operations in slot order.
namespace vantu {

class IFieldHeader_It : public IInterface {
public:
    VANTU_INTERFACE(IFieldHeader_It, IInterface, "{869CD82E-9DDC-4F3D-B3F2-F8D0B808E055}");

    // 1 text in a printer font, 2 barcode drawn by the printer, 3 line, 4 box, 7 filled box,
    // 6 picture (anything the printer cannot draw itself).
    virtual void SetObjectCode(int32_t Value) = 0;
    // The object's variable name; empty for a fixed object.
    virtual void SetName(const QString& Value) = 0;
    virtual void SetOrigin(int32_t X, int32_t Y) = 0;
    // Right and bottom lie outside the object, as the rectangle's QRect gives them.
    virtual void SetBounds(const QRect& Value) = 0;
    virtual void SetColor(int32_t Value) = 0;
    virtual void SetAngle(int32_t Degrees) = 0; // 0, 90, 180 or 270
    virtual void SetDataPointer(int32_t Value) = 0;
    virtual void SetDataLength(int32_t Value) = 0;
    virtual void SetFieldNumber(int32_t Value) = 0;
    // 2 for the objects collected on the first sheet of a job, else 0; kept as 16 bits.
    virtual void SetMarker(int32_t Value) = 0;
    virtual uint16_t GetObjectCode() = 0; // the low 16 bits
    virtual QString GetName() = 0;
    virtual QPoint GetOrigin() = 0;
    virtual QRect GetBounds() = 0;
    virtual int32_t GetColor() = 0;
    virtual int32_t GetAngle() = 0;
    virtual int32_t GetDataPointer() = 0;
    virtual int32_t GetDataLength() = 0;
    virtual int32_t GetFieldNumber() = 0;
    virtual uint16_t GetMarker() = 0;
};

class IPrintText_It : public IInterface {
public:
    VANTU_INTERFACE(IPrintText_It, IInterface, "{F238589E-C7F9-410D-9552-65262ECE118C}");

    // The object's lines, each followed by CR LF.
    virtual void SetText(const QString& Value) = 0;
    // The fillers put 0 in A and the size in points in B.
    virtual void SetFontSize(int32_t A, int32_t B) = 0;
    virtual void SetFontName(const QString& Value) = 0;
    virtual void SetCharSpacing(int32_t Value) = 0;
    virtual QString GetText() = 0;
    virtual void GetFontSize(int32_t& A, int32_t& B) = 0;
    virtual QString GetFontName() = 0;
    virtual int32_t GetCharSpacing() = 0;
    // The printer-counter values of the object, 0 when it has none; the first keeps 16 bits.
    virtual void SetCounter1(int32_t Value) = 0;
    virtual void SetCounter2(int32_t Value) = 0;
    virtual void SetCounter3(int32_t Value) = 0;
    virtual uint16_t GetCounter1() = 0;
    virtual int32_t GetCounter2() = 0;
    virtual int32_t GetCounter3() = 0;
};

class IPrintBarCode_It : public IInterface {
public:
    VANTU_INTERFACE(IPrintBarCode_It, IInterface, "{55EE5A28-5DB0-4D5C-A1D8-4D3B08E58919}");

    // The symbology number of the linear barcode library.
    virtual void SetBarcodeType(int32_t Value) = 0;
    virtual void SetOption(int32_t Value) = 0; // -1 from every filler
    virtual void SetWideRatio(double Value) = 0;
    virtual void SetNarrowBar(int32_t Value) = 0;
    virtual void SetWideBar(int32_t Value) = 0;
    virtual void SetBarHeight(int32_t Value) = 0;
    virtual void SetGuardHeight(int32_t Value) = 0;
    virtual void SetShowReadable(bool Value) = 0;
    virtual void SetData(const QString& Value) = 0;
    virtual int32_t GetBarcodeType() = 0;
    virtual int32_t GetOption() = 0;
    virtual double GetWideRatio() = 0;
    virtual int32_t GetNarrowBar() = 0;
    virtual int32_t GetWideBar() = 0;
    virtual int32_t GetBarHeight() = 0;
    virtual int32_t GetGuardHeight() = 0;
    virtual bool GetShowReadable() = 0;
    virtual QString GetData() = 0;
    virtual void SetCounter1(int32_t Value) = 0;
    virtual void SetCounter2(int32_t Value) = 0;
    virtual void SetCounter3(int32_t Value) = 0;
    virtual uint16_t GetCounter1() = 0;
    virtual int32_t GetCounter2() = 0;
    virtual int32_t GetCounter3() = 0;
};

class IPrintLine_It : public IInterface {
public:
    VANTU_INTERFACE(IPrintLine_It, IInterface, "{01627A13-C0BA-4887-A1A6-96FEA68DD264}");

    virtual void SetEndPoint(int32_t X, int32_t Y) = 0;
    // 0 horizontal, 2 vertical, 4 top left to bottom right, 5 bottom left to top right.
    virtual void SetDirection(int32_t Value) = 0;
    virtual void SetLineWidth(int32_t Value) = 0;
    virtual QPoint GetEndPoint() = 0;
    virtual int32_t GetDirection() = 0;
    virtual int32_t GetLineWidth() = 0;
};

class IPrintBox_It : public IInterface {
public:
    VANTU_INTERFACE(IPrintBox_It, IInterface, "{E8488CDB-CE6C-4E01-A228-6F440B1EC3FC}");

    // The far corner; the origin is the header's.
    virtual void SetCorner(int32_t X, int32_t Y) = 0;
    virtual void SetRadii(int32_t X, int32_t Y) = 0;
    virtual void SetFlag1(bool Value) = 0;
    virtual void SetFilled(bool Value) = 0;
    virtual void SetLineWidth(int32_t Value) = 0;
    virtual QPoint GetCorner() = 0;
    virtual QPoint GetRadii() = 0;
    virtual bool GetFlag1() = 0;
    virtual bool GetFilled() = 0;
    virtual int32_t GetLineWidth() = 0;
};

class IPrintBitmap_It : public IInterface {
public:
    VANTU_INTERFACE(IPrintBitmap_It, IInterface, "{60801FAD-6010-44D8-9D6F-A3F63886DBBC}");

    virtual void SetWidth(int32_t Value) = 0;
    virtual void SetHeight(int32_t Value) = 0;
    virtual void SetFlag(bool Value) = 0;
    // The main program's picture; it must live until the print call returns.
    virtual void SetBitmap(const QImage* Value) = 0;
    virtual int32_t GetWidth() = 0;
    virtual int32_t GetHeight() = 0;
    virtual bool GetFlag() = 0;
    virtual const QImage* GetBitmap() = 0;
};

inline constexpr TGUID CLASS_FieldHeader = TGUID::literal("{2AF541B2-5DE4-4586-B0EF-B44F5046C3DB}");
inline constexpr TGUID CLASS_PrintText = TGUID::literal("{3DEBB11F-F49D-48C5-9EF4-0F969A11069A}");
inline constexpr TGUID CLASS_PrintBarCode =
    TGUID::literal("{E651B4B5-395E-4073-BDB0-81C2317196CC}");
inline constexpr TGUID CLASS_PrintLine = TGUID::literal("{CC4F0147-EFF3-41EB-A300-5DB4F6A55464}");
inline constexpr TGUID CLASS_PrintBox = TGUID::literal("{CE19CE55-662C-4B37-A9A9-8E8460FFE03E}");
inline constexpr TGUID CLASS_PrintBitmap = TGUID::literal("{8EB64677-9A39-4E84-A963-B525DFD9F400}");

} // namespace vantu
