// Component classes standing in for the Data, Tablestore and PrintEngine libraries, under
// their real class identifiers. The rights, import-job and form designer classes are the real
// AccessControl, ImportSetup and Design libraries' (registered beside these by
// registerFakeComponents).
#include "common/testing/FakeComponents.h"

#include "common/VntInterfaceFactory.h"
#include "data/IData_IT.h"
#include "platform/com/ComServer.h"
#include "printengine/IPrinter_It.h"
#include "printengine/IVexo_It.h"
#include "tablestore/ITablestore_It.h"
#include "testing/DataStub.h"
#include "testing/PrinterStubs.h"
#include "testing/TablestoreStub.h"

using namespace vantu;

namespace {

// Lets a test steer the fake COM objects and see how they were used, through one shared record.
// The test fills in printers, fonts and resolutions; the fakes look these up at each call and
// write back class names, live counts and call logs. A printer's starting name is the exception:
// it is read once, in the constructor, so the printers must be set before the object is created.
// reset() also zeroes LiveObjects, so it belongs at a moment when no fake is alive: one released
// afterwards would take the count to -1.
TFakeComponentState State;
// Kept outside State, so reset() does not restart it and an id is not reused while the library
// stays loaded.
int NextPrinterId = 0;

// Counts creation and destruction for fakes built directly on TInterfacedObject; those that derive
// from a stub class repeat the same bookkeeping themselves.
template <ComInterface I, class... More> class TFake : public TInterfacedObject<I, More...> {
public:
    explicit TFake(const char* name) {
        State.Created << QString::fromLatin1(name);
        ++State.LiveObjects;
    }
    ~TFake() override { --State.LiveObjects; }
};

class TFakeData : public vantu::testing::TDataStub {
public:
    TFakeData() {
        State.Created << QStringLiteral("Data");
        ++State.LiveObjects;
    }
    ~TFakeData() override { --State.LiveObjects; }
    // Keeps a bare pointer without taking a reference, so it shows which object was passed but
    // does not keep that object alive.
    void SetTablestore(ITablestore_It* Tablestore) override { State.DataTablestore = Tablestore; }
};

class TFakeTablestore : public vantu::testing::TTablestoreStub {
public:
    TFakeTablestore() {
        State.Created << QStringLiteral("Tablestore");
        ++State.LiveObjects;
    }
    ~TFakeTablestore() override { --State.LiveObjects; }
};

class TFakeVexoNof : public TFake<IVexoNof_It> {
public:
    TFakeVexoNof() : TFake("VexoNof") {}
    int32_t PrintWithForm(const QString&, TPrinterVar*, const QString&, WId) override { return 0; }
    int32_t PrintDocument(const QString&, TPrinterVar*, const QString&, WId) override { return 0; }
    bool IsPrinting() override { return false; }
};

// Served under the document-printing class, but without its interface.
class TFakeWrongVexoOle : public TFake<IInterface> {
public:
    TFakeWrongVexoOle() : TFake("WrongVexoOle") {}
};

// What both printer objects share: a current name taken from the printers they know.
template <class Base> class TFakePrinterBase : public Base {
public:
    // The id is incremented before use, so the first printer object is "1". With no printers set,
    // the name stays empty.
    TFakePrinterBase(const char* name, bool windows)
        : m_windows(windows), m_id(QString::number(++NextPrinterId)) {
        State.Created << QString::fromLatin1(name);
        ++State.LiveObjects;
        if (!State.Printers.isEmpty())
            m_name = State.Printers.first();
    }
    ~TFakePrinterBase() override { --State.LiveObjects; }
    bool CanPrint() override { return m_windows; }
    int32_t GetLogPixelsX() override { return resolution().x(); }
    int32_t GetLogPixelsY() override { return resolution().y(); }
    // As the printer objects do, a native printer is known by its exact name: a page printer
    // may be called as a native one but for its letter case.
    bool IsNativePrinter(const QString& Name) override {
        return State.NativePrinters.contains(Name);
    }
    QString GetPrinterName() override { return m_name; }
    QStringList GetPrinters() override {
        ++State.PrinterListCalls;
        return State.Printers;
    }
    void SetPrinterName(const QString& Name) override {
        // Logged before the name is looked up, so unknown names are recorded too, for example "1
        // SetPrinterName Laser".
        State.PrinterCalls << m_id + " SetPrinterName " + Name;
        // An exact match must win before letter case is ignored: with "Laser" and "LASER" both
        // known, "Laser" selects itself, while the loop below would end on "LASER".
        if (State.Printers.contains(Name)) {
            m_name = Name;
            return;
        }
        // There is no break, so the last match counts; a name that matches nothing leaves the
        // current one in place.
        for (const QString& known : State.Printers)
            if (known.compare(Name, Qt::CaseInsensitive) == 0)
                m_name = known;
    }
    void GetFontNames(QStringList& Strings) override {
        ++State.FontNamesCalls;
        // Appends to the caller's list, as the sizes and styles below do; entries already there
        // stay.
        Strings << State.PrinterFonts;
    }
    void GetFontSizes(const QString&, QStringList& Strings, bool IsTrueType) override {
        State.LastSizesTrueType = IsTrueType;
        Strings << State.PrinterFontSizes;
    }
    void GetFontStyles(const QString&, QStringList& Strings) override {
        Strings << State.PrinterFontStyles;
    }
    void GetFontMetrics(const QString& FontName, double& Value1, int32_t& Value2, int32_t&,
                        double& Value4, int32_t& Value5) override {
        // For a font the printer lacks, the caller's values stay untouched, which is how it can
        // tell. The unnamed third output is not written in either case.
        if (!State.PrinterFonts.contains(FontName))
            return;
        Value1 = 12.5;
        Value2 = 10;
        Value4 = 0.8;
        Value5 = 700;
    }
    void GetFontPitch(const QString& FontName, uint8_t& PitchAndFamily) override {
        // Other font names leave the caller's value as it was.
        if (FontName == QStringLiteral("Caf\u00e9"))
            PitchAndFamily = 0x31;
    }

private:
    // Read from State at each call, so a test can change the resolution of a printer that already
    // exists.
    QPoint resolution() const {
        return m_windows ? State.WindowsResolution : State.NativeResolution;
    }
    bool m_windows;
    QString m_id;
    QString m_name;
};

class TFakeWindowsPrinter : public TFakePrinterBase<vantu::testing::TPrinterStub<IPrinter_It>> {
public:
    TFakeWindowsPrinter() : TFakePrinterBase("WindowsPrinter", true) {}
};

class TFakeNativePrinter : public TFakePrinterBase<vantu::testing::TPrinterNativeStub<>> {
public:
    TFakeNativePrinter() : TFakePrinterBase("NativePrinter", false) {}
};

TComObjectFactory<TFakeData> dataFactory(CLASS_Data, "TFakeData", "Data");
TComObjectFactory<TFakeTablestore> tablestoreFactory(CLASS_Tablestore, "TFakeTablestore",
                                                     "Tablestore");
TComObjectFactory<TFakeWindowsPrinter> printerFactory(CLASS_Printer, "TFakeWindowsPrinter",
                                                      "Printer_It");
TComObjectFactory<TFakeNativePrinter> nativeFactory(CLASS_PrinterNative, "TFakeNativePrinter",
                                                    "PrinterNative_It");
TComObjectFactory<TFakeVexoNof> vexoNofFactory(CLASS_VexoNof, "TFakeVexoNof", "VexoNof");
TComObjectFactory<TFakeWrongVexoOle> vexoOleFactory(CLASS_VexoOle, "TFakeWrongVexoOle", "VexoOle");

} // namespace

// C linkage keeps the exported symbol equal to the FakeComponentStateExport string, so it can be
// looked up by name. The pointer refers to a static object and is valid only while this library is
// loaded.
extern "C" __attribute__((visibility("default"))) TFakeComponentState* FakeComponentState() {
    return &State;
}

VANTU_COM_SERVER_EXPORTS()
