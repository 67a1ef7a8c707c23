/*
 * Stands in for a native printer and turns each text, barcode, line, box and bitmap call into one
 * record. A print method passes its name, element and header to record, which queries the two
 * objects for their interfaces, formats a line and adds it to both Calls and Records. The test
 * sets the public fields that drive the answers before running its caller, then reads the lists or
 * filters them with of. Nothing clears the lists, so an object used for two runs holds the calls
 * of both. Round boxes, ellipses and graphics keep the stub's answer and leave no record.
 */
#pragma once

#include "testing/PrinterStubs.h"
#include "vantu/automation/IPrintElements.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <set>
#include <vector>

// A printer-native object for tests that writes down every print element it is handed, as the
// driver would read it: the header, then the element's values, one line per call
// ("PrintBarCode 2 @(10,20) [10,20,110,60] name=N angle=0 marker=2 | type=7 data=Code128 ...").
// Resolution, supported symbologies, strategy and check-character wishes are the test's.
namespace vantu::testing {

class TRecordingNativePrinter : public TPrinterNativeStub<> {
public:
    // One call in a form a test can check value by value. Members that do not apply to the element
    // keep their defaults; a line or box, for example, has its own values only in Line.
    struct TCall {
        QString Kind; // PrintText, PrintBarCode, PrintLine, PrintBox, PrintBitmap
        QString Line; // the whole line of Calls
        uint16_t Code = 0;
        QString Name;
        QPoint Origin;
        QRect Bounds;
        uint16_t Marker = 0;
        QString Data; // text or barcode data
        uint16_t Counter1 = 0;
        int32_t Counter2 = 0, Counter3 = 0;
        QImage Picture;
    };

    // One value serves both axes, so horizontal and vertical resolution cannot differ.
    int32_t Resolution = 203;
    // Returned by GetModelOption whatever its arguments are.
    int32_t Strategy = 2;
    // Empty at the start, so every symbology is refused until the test inserts its code. The set
    // also decides IsBarCodeTypeSupported74, which forwards to the overridden query.
    std::set<uint16_t> Supported;
    std::set<uint16_t> WantsCheck;
    int32_t FontOffsetX = 0, FontOffsetY = 0;
    QStringList FontNames; // the printer's own fonts
    // The last pointer given to SetJobInfo, stored without taking a reference. It can be compared
    // at any time, but may be dereferenced only while someone else keeps the object alive.
    IInterface* JobInfo = nullptr;

    // Calls and Records grow together, so entry i of Calls is the Line of entry i of Records.
    QStringList Calls;
    std::vector<TCall> Records;

    int32_t GetLogPixelsX() override { return Resolution; }
    int32_t GetLogPixelsY() override { return Resolution; }
    bool CanPrint() override { return false; }
    QString GetPrinterName() override { return QStringLiteral("Native recorder"); }
    QString GetPortName() override { return QStringLiteral("LPT1:"); }
    void SetJobInfo(IInterface* Info) override { JobInfo = Info; }
    bool IsBarCodeTypeSupported(uint16_t Kind) override { return Supported.count(Kind) != 0; }
    bool IsBarCodeTypeNative(uint16_t Kind) override { return WantsCheck.count(Kind) != 0; }
    int32_t GetModelOption(int32_t, uint8_t) override { return Strategy; }
    int32_t GetTextOffsetX(int32_t, const QString&) override { return FontOffsetX; }
    int32_t GetTextOffsetY(int32_t, const QString&) override { return FontOffsetY; }
    // Appends to the caller's list rather than replacing it, so entries already there stay in
    // front.
    void GetFontNames(QStringList& Names) override { Names += FontNames; }

    int32_t PrintText(IInterface* E, IInterface* H) override { return record("PrintText", E, H); }
    int32_t PrintBarCode(IInterface* E, IInterface* H) override {
        return record("PrintBarCode", E, H);
    }
    int32_t PrintLine(IInterface* E, IInterface* H) override { return record("PrintLine", E, H); }
    int32_t PrintBox(IInterface* E, IInterface* H) override { return record("PrintBox", E, H); }
    int32_t PrintBitmap(IInterface* E, IInterface* H) override {
        return record("PrintBitmap", E, H);
    }

    // The records of one kind of call.
    std::vector<TCall> of(const QString& Kind) const {
        // Returns copies in call order; calls recorded later do not appear in a list already
        // fetched.
        std::vector<TCall> R;
        for (const TCall& C : Records)
            if (C.Kind == Kind)
                R.push_back(C);
        return R;
    }

private:
    // Null gives an empty pointer, so record can test header and element alike with a plain if.
    // The else-if chain there relies on an empty result for an object without the requested
    // interface.
    template <ComInterface I> static ComPtr<I> as(IInterface* Object) {
        return Object ? ComPtr<IInterface>(Object).query<I>() : nullptr;
    }

    // Kind comes from the print method called, while the values come from the first interface the
    // element answers to. A barcode element passed to PrintText is therefore recorded as PrintText
    // with barcode values.
    int32_t record(const char* Kind, IInterface* Element, IInterface* Header) {
        TCall C;
        C.Kind = QString::fromLatin1(Kind);
        QString Line = C.Kind;
        // Without a usable header the line goes straight on to the bar, as in "PrintText |", and
        // the header members keep their defaults.
        if (auto Hd = as<IFieldHeader_It>(Header)) {
            C.Code = Hd->GetObjectCode();
            C.Name = Hd->GetName();
            C.Origin = Hd->GetOrigin();
            C.Bounds = Hd->GetBounds();
            C.Marker = Hd->GetMarker();
            Line += QStringLiteral(" %1 @(%2,%3) [%4,%5,%6,%7] name=%8 angle=%9 marker=%10")
                        .arg(C.Code)
                        .arg(C.Origin.x())
                        .arg(C.Origin.y())
                        .arg(C.Bounds.left())
                        .arg(C.Bounds.top())
                        .arg(C.Bounds.left() + C.Bounds.width())
                        .arg(C.Bounds.top() + C.Bounds.height())
                        .arg(C.Name)
                        .arg(Hd->GetAngle())
                        .arg(C.Marker);
        }
        Line += QStringLiteral(" |");
        if (auto T = as<IPrintText_It>(Element)) {
            int32_t A = 0, B = 0;
            T->GetFontSize(A, B);
            // As the driver engine reads it: one leading character taken from every line,
            // the last line's CR LF left out.
            C.Data = T->GetText().mid(1).replace(QStringLiteral("\r\n\r"), QStringLiteral("\r\n"));
            // Only one final CR LF goes. For example, CR "AB" CR LF CR "CD" CR LF loses its first
            // character, then the CR that opens the second line, then the ending, and is stored as
            // "AB" CR LF "CD".
            if (C.Data.endsWith(QStringLiteral("\r\n")))
                C.Data.chop(2);
            C.Counter1 = T->GetCounter1(), C.Counter2 = T->GetCounter2();
            C.Counter3 = T->GetCounter3();
            Line += QStringLiteral(" text=%1 font=%2 size=%3,%4 spacing=%5 counters=%6,%7,%8")
                        .arg(C.Data, T->GetFontName())
                        .arg(A)
                        .arg(B)
                        .arg(T->GetCharSpacing())
                        .arg(C.Counter1)
                        .arg(C.Counter2)
                        .arg(C.Counter3);
        } else if (auto B = as<IPrintBarCode_It>(Element)) {
            // Barcode data is kept exactly as the element gives it, without the trimming done for
            // text.
            C.Data = B->GetData();
            C.Counter1 = B->GetCounter1(), C.Counter2 = B->GetCounter2();
            C.Counter3 = B->GetCounter3();
            Line += QStringLiteral(" type=%1 option=%2 ratio=%3 narrow=%4 wide=%5 height=%6 "
                                   "guard=%7 readable=%8 data=%9 counters=%10,%11,%12")
                        .arg(B->GetBarcodeType())
                        .arg(B->GetOption())
                        .arg(B->GetWideRatio())
                        .arg(B->GetNarrowBar())
                        .arg(B->GetWideBar())
                        .arg(B->GetBarHeight())
                        .arg(B->GetGuardHeight())
                        .arg(B->GetShowReadable() ? 1 : 0)
                        .arg(C.Data)
                        .arg(C.Counter1)
                        .arg(C.Counter2)
                        .arg(C.Counter3);
        } else if (auto L = as<IPrintLine_It>(Element)) {
            Line += QStringLiteral(" end=(%1,%2) direction=%3 width=%4")
                        .arg(L->GetEndPoint().x())
                        .arg(L->GetEndPoint().y())
                        .arg(L->GetDirection())
                        .arg(L->GetLineWidth());
        } else if (auto X = as<IPrintBox_It>(Element)) {
            Line += QStringLiteral(" corner=(%1,%2) second=(%3,%4) flag=%5 filled=%6 width=%7")
                        .arg(X->GetCorner().x())
                        .arg(X->GetCorner().y())
                        .arg(X->GetRadii().x())
                        .arg(X->GetRadii().y())
                        .arg(X->GetFlag1() ? 1 : 0)
                        .arg(X->GetFilled() ? 1 : 0)
                        .arg(X->GetLineWidth());
        } else if (auto P = as<IPrintBitmap_It>(Element)) {
            // copy() detaches the pixels from the element's image, so the record stays valid after
            // the element is changed or released. A null bitmap leaves Picture empty.
            if (const QImage* I = P->GetBitmap())
                C.Picture = I->copy();
            // Writes the element's stated size beside the real size of the image, so a difference
            // shows. An element of 100 by 40 without a bitmap gives "size=100x40 picture=0x0".
            Line += QStringLiteral(" size=%1x%2 picture=%3x%4")
                        .arg(P->GetWidth())
                        .arg(P->GetHeight())
                        .arg(C.Picture.width())
                        .arg(C.Picture.height());
        }
        // Must be set before the push_back below, which stores a copy of C.
        C.Line = Line;
        Calls << Line;
        Records.push_back(C);
        return 0;
    }
};

} // namespace vantu::testing
