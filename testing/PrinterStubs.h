/*
 * Gives test fakes a complete printer object to derive from, so a test need not write out the
 * whole interface. A base template serves the operations shared by both printer families with
 * empty bodies or fixed answers. Two templates derive from it: one adds the print-element calls of
 * a native printer, the other the brush, pen and drawing calls of a Windows printer. None of the
 * three adds data, so calls may come in any order and no setter changes a later answer. Some
 * native queries forward to base queries by virtual call, so one override in a fake serves both.
 */
#pragma once

#include "platform/com/InterfacedObject.h"
#include "printengine/IPrinter_It.h"

// Printer objects for tests of the printer's callers: every operation answers a neutral value
// (false, 0, nothing), so a fake overrides only what its test looks at.
namespace vantu::testing {

// The operations every printer object serves, for I = IPrinter_ItGe or one derived from it.
template <ComInterface I> class TPrinterGeStub : public TInterfacedObject<I> {
public:
    bool SendFileToPrinter(const QString&) override { return false; }
    void PrinterSetupDialog(WId) override {}
    void PrinterPropertiesDialog(WId) override {}
    // The document calls answer true where the yes/no queries below answer false, so a caller that
    // checks each step gets from BeginDoc through NewPage to EndDoc. Nothing ties them together:
    // EndDoc answers true without a BeginDoc as well.
    bool BeginDoc(const QString&) override { return true; }
    // Native stubs inherit this false; TPrinterStub turns it into true for Windows printers.
    bool CanPrint() override { return false; }
    bool EndDoc() override { return true; }
    bool NewPage() override { return true; }
    bool Abort() override { return true; }
    // Resolution and sizes are all 0. Code under test that divides by one of them needs a fake
    // that overrides the getter, because integer division by zero is undefined; the recording
    // printers answer their own Resolution here.
    int32_t GetLogPixelsX() override { return 0; }
    int32_t GetLogPixelsY() override { return 0; }
    int32_t GetHorzSize() override { return 0; }
    int32_t GetVertSize() override { return 0; }
    int32_t GetHorzRes() override { return 0; }
    int32_t GetVertRes() override { return 0; }
    int32_t GetPhysicalOffsetX() override { return 0; }
    int32_t GetPhysicalOffsetY() override { return 0; }
    int32_t GetPhysicalWidth() override { return 0; }
    int32_t GetPhysicalHeight() override { return 0; }
    int32_t GetNumColors() override { return 0; }
    bool IsNativePrinter(const QString&) override { return false; }
    bool IsNativePrinterIndex(int32_t) override { return false; }
    QString GetPrinterName() override { return {}; }
    QString GetPortName() override { return {}; }
    QStringList GetPrinters() override { return {}; }
    // Index 0 goes with an empty GetPrinters list, so it must not be used to look up an entry
    // there.
    int32_t GetPrinterIndex() override { return 0; }
    void SetPrinterName(const QString&) override {}
    void SetPrinterIndex(int32_t) override {}
    void SetCopies(int32_t) override {}
    void SetTitle(const QString&) override {}
    void SetPaperSize(int32_t, int32_t) override {}
    // The font queries leave their output arguments as the caller passed them: a list keeps its
    // entries and a number its old value. A caller that reads them afterwards must have
    // initialised them.
    void GetFontNames(QStringList&) override {}
    void GetFontSizes(const QString&, QStringList&, bool) override {}
    void GetFontStyles(const QString&, QStringList&) override {}
    void GetFontMetrics(const QString&, double&, int32_t&, int32_t&, double&, int32_t&) override {}
    void GetFontPitch(const QString&, uint8_t&) override {}
    int32_t TextHeight(const QString&) override { return 0; }
    int32_t TextWidth(const QString&) override { return 0; }
    void SetFontName(const QString&) override {}
    void SetFontStyle(uint8_t) override {}
    void SetFontColor(uint32_t) override {}
    void SetFontSize(int32_t) override {}
    void SetFontAngle(int32_t) override {}
    void SetFontCharset(uint8_t) override {}
    void SetFontWidthScale(double) override {}
    void RefreshPrinter(const QString&) override {}
    bool IsDuplex() override { return false; }
    void SetLanguage(int32_t) override {}
    void SetJobInfo(IInterface*) override {}
    int32_t GetCounterMode() override { return 0; }
    int32_t GetMaxQuantity() override { return 0; }
    int32_t GetCounterLimit() override { return 0; }
    bool IsBarCodeTypeSupported(uint16_t) override { return false; }
    bool IsBarCodeTypeAllowed(uint16_t) override { return false; }
    void StartBufferFile(const QString&) override {}
    void StopBufferFile() override {}
    bool QueryOption(int32_t) override { return false; }
};

// A printer-native object.
template <ComInterface I = IPrinterNative_It> class TPrinterNativeStub : public TPrinterGeStub<I> {
public:
    int32_t GetPrinterNumber() override { return 0; }
    QString GetDriverModelName() override { return {}; }
    // The print calls take the element first and its header second, the order in which
    // TRecordingNativePrinter reads them. Both pointers go unused here, so null is accepted.
    int32_t PrintText(IInterface*, IInterface*) override { return 0; }
    int32_t PrintBarCode(IInterface*, IInterface*) override { return 0; }
    int32_t PrintLine(IInterface*, IInterface*) override { return 0; }
    int32_t PrintBox(IInterface*, IInterface*) override { return 0; }
    int32_t PrintRoundBox(IInterface*, IInterface*) override { return 0; }
    int32_t PrintEllipse(IInterface*, IInterface*) override { return 0; }
    int32_t PrintBitmap(IInterface*, IInterface*) override { return 0; }
    int32_t PrintGraphic(IInterface*, IInterface*) override { return 0; }
    void Reserved70(const QString&) override {}
    int32_t GetModelOption(int32_t, uint8_t) override { return 0; }
    int32_t GetTextOffsetX(int32_t, const QString&) override { return 0; }
    int32_t GetTextOffsetY(int32_t, const QString&) override { return 0; }
    // Forwards by virtual call, so a fake that overrides only IsBarCodeTypeSupported answers the
    // same through both. With 7 in the Supported set of TRecordingNativePrinter, both calls answer
    // true for 7.
    bool IsBarCodeTypeSupported74(uint16_t Kind) override {
        // The base class depends on I, so an unqualified name would not be looked up in it; this->
        // makes the call compile.
        return this->IsBarCodeTypeSupported(Kind);
    }
    int32_t GetCounterMode75() override { return this->GetCounterMode(); }
    int32_t GetCounterLimit76() override { return this->GetCounterLimit(); }
    // A fake that answers 500 from GetMaxQuantity answers 500 here too, with no second override.
    int32_t GetMaxQuantity77() override { return this->GetMaxQuantity(); }
    // Unlike its neighbours this does not forward, so a fake has to override it separately.
    bool IsBarCodeTypeNative(uint16_t) override { return false; }
    bool IsBarCodeTypeAllowed79(uint16_t Kind) override { return this->IsBarCodeTypeAllowed(Kind); }
};

// A Windows printer object (I = IPrinter_It or one derived from it).
template <ComInterface I = IPrinter_It> class TPrinterStub : public TPrinterGeStub<I> {
public:
    bool CanPrint() override { return true; }
    void SetBrushColor(uint32_t) override {}
    void SetBrushStyle(uint8_t) override {}
    void SetPenStyle(uint8_t) override {}
    void SetPenColor(uint32_t) override {}
    void SetPenMode(uint8_t) override {}
    void SetPenWidth(int32_t) override {}
    void SetPenPattern(uint32_t, uint32_t, const TLogBrush&, uint32_t, const uint32_t*) override {}
    void SetClipRect(int32_t, int32_t, int32_t, int32_t) override {}
    void SetCopyMode(int32_t) override {}
    void SetLabelRegion(double, double, double, double, double, double) override {}
    void PaintLabel() override {}
    void Polygon(const QPolygon&) override {}
    void Polyline(const QPolygon&) override {}
    void Draw(int32_t, int32_t, const QImage&) override {}
    void StretchDraw(int32_t, int32_t, int32_t, int32_t, const QImage&) override {}
    // The recording printer answers 1 here instead, so a caller that tests the result may take a
    // different path with each.
    int32_t PlayMetafile(int32_t, int32_t, int32_t, int32_t, const QPicture&) override { return 0; }
    void TextOut(int32_t, int32_t, const QString&) override {}
    void CopyRect(const QRect&, const QRect&) override {}
    void FillRect(const QRect&) override {}
    void ExtTextOut(int32_t, int32_t, const QString&) override {}
    void TextOutW(int32_t, int32_t, const QString&) override {}
    int32_t GetTextOffset(const QString&) override { return 0; }
    int32_t GetTextDescent(const QString&) override { return 0; }
};

} // namespace vantu::testing
