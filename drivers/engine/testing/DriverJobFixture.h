#pragma once

#include "common/zFormatData.h"
#include "drivers/engine/DriverRecords.h"
#include "drivers/engine/IDrv_ItGe.h"
#include "drivers/engine/testing/TestInfoP.h"
#include "platform/com/ComPtr.h"
#include "printengine/IPrinter_It.h"
#include "vantu/automation/IPrintElements.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <vector>

// Print jobs for the tests of the driver engine, the printer-language drivers and the native
// printer: a job is its labels, each a list of label objects; a test drawing object turns each
// object into print elements the way the main program's printer-native objects do, and hands
// them to a driver or to a native printer. runDriverJob drives a driver directly (BeginJob ...
// EndJob) and answers the command file; runNativeDocument drives a native printer object
// (BeginDoc, NewPage, EndDoc) as the page loop does, calling TTestDrawing::PrintLabel for
// each label, which is what the page loop's drawing object will do once print jobs run.
//
// The print-element classes must be served by the test program's class table
// (vantu::automation::RegisterPrintElementClasses).
namespace vantu::drvengine::testing {

// One label object, in printer dots.
struct TTestObject {
    enum TKind { Text, BarCode, Line, Box, Picture, Graphic };
    TKind Kind = Text;
    QString Name; // variable name; empty for a fixed object
    // 2 for an object whose value changes from label to label, as the print view marks them.
    int32_t Marker = 0;
    QPoint Origin;
    QRect Bounds;
    int32_t Angle = 0; // degrees
    // Text: its lines; barcode: its data.
    QStringList Lines;
    QString FontName = QStringLiteral("Font A");
    int32_t FontSize = 10; // points
    // Text and barcode: the printer counts the value (0 none, 1 up, 2 down).
    int32_t SerialMode = 0;
    QString Data;
    int32_t BarcodeType = 7; // Code 128, code sets chosen automatically
    int32_t NarrowBar = 2;
    int32_t WideBar = 4;
    int32_t BarHeight = 100; // tenths of a millimetre
    int32_t Option = -1;
    double WideRatio = 0; // 0: wide bar / narrow bar
    bool ShowReadable = true;
    QPoint End; // line end or box corner
    int32_t Direction = 0;
    int32_t LineWidth = 1;
    bool Filled = false;
    QImage Image;

    static TTestObject text(const QString& Name, QPoint Origin, const QStringList& Lines);
    static TTestObject barcode(const QString& Name, QPoint Origin, const QString& Data);
};

using TTestLabel = std::vector<TTestObject>;

// The four digits of the counter N ("0001").
QString counterText(int32_t N);
// The label of one counter value, placed At: the value as a text ("Counter") and as a Code 128
// ("Code"), both marked as changing from label to label.
TTestLabel counterLabel(const QString& Value, QPoint At = QPoint());
// Count labels of a counter from First.
std::vector<TTestLabel> counterLabels(int32_t Count, int32_t First = 1);
// What the test family writes for those labels: a text and a Code 128 line and the label's end
// for each; the Code 128 check characters (set B) from Linearcode, which the engine's tests
// check.
QByteArray counterLines(int32_t First, int32_t Count);

// The print elements of one drawing object, created by class identifier and reused for every
// object and label, as the main program's native objects keep theirs.
class TTestDrawing {
public:
    TTestDrawing();

    // Fills the elements of the object and calls the native printer's operation of its kind;
    // the printer's answer.
    int32_t PrintObject(IPrinterNative_It& Printer, const TTestObject& Object);
    // Every object of the label; false when one was refused.
    bool PrintLabel(IPrinterNative_It& Printer, const TTestLabel& Label);
    // The same straight to a driver.
    int32_t AddObject(IDrv_ItGe& Driver, const TTestObject& Object, IInfoP_It* Info);

private:
    void fillHeader(const TTestObject& Object);
    void fillKind(const TTestObject& Object);

    ComPtr<IFieldHeader_It> m_header;
    ComPtr<IPrintText_It> m_text;
    ComPtr<IPrintBarCode_It> m_barcode;
    ComPtr<IPrintLine_It> m_line;
    ComPtr<IPrintBox_It> m_box;
    ComPtr<IPrintBitmap_It> m_bitmap;
};

// A format of one row of Across labels; lengths in tenths of a millimetre, rows 3 mm apart.
TFormatData rowFormat(const QString& Name, int32_t Width, int32_t Height, int32_t Across = 1,
                      int32_t AcrossGap = 0);

// A job's information record with a work folder of its own and a format library of its own,
// which holds the job's format "Test format" (a single label 100 mm wide and 50 mm high, 3 mm
// apart) when the format plug-in is in the program folder.
class TTestJob {
public:
    TTestJob();
    TTestInfoP& Info() { return *m_info; }
    IInfoP_It* InfoIntf() { return m_info.get(); }
    QString WorkFolder() const { return m_folder.path(); }
    // The command file the driver builds in the work folder.
    QString CommandFile() const;
    // Adds a format to the job's library through the format plug-in; lengths in tenths of a
    // millimetre. False without the plug-in.
    bool AddFormat(const QString& Name, int32_t Width, int32_t Height, int32_t Across = 1,
                   int32_t AcrossGap = 0);

private:
    QTemporaryDir m_folder;
    QTemporaryDir m_formats;
    ComPtr<TTestInfoP> m_info;
};

struct TDriverJobResult {
    QByteArray Commands; // the command file after the job
    QList<int32_t> BeginLabelAnswers;
    QList<int32_t> FieldAnswers;
    QList<int32_t> EndLabelAnswers;
};

// SelectModel, BeginJob, the labels (BeginLabel, their objects, EndLabel), EndJob.
TDriverJobResult runDriverJob(IDrv_ItGe& Driver, TTestJob& Job, const QString& Model,
                              int32_t PrinterNumber, const std::vector<TTestLabel>& Labels);

// One document on a native printer whose printer is already chosen: SetJobInfo, SetCopies,
// SetTitle, BeginDoc, the labels separated by NewPage, EndDoc. False as soon as one of the
// printer's operations refuses.
bool runNativeDocument(IPrinterNative_It& Printer, TTestJob& Job,
                       const std::vector<TTestLabel>& Labels, const QString& Title = "Labels");

// A field record of the kind at (X, Y) with the data; Data must outlive the record.
TDriverFieldRecord fieldRecord(uint16_t Kind, int32_t X, int32_t Y, const QByteArray& Data = {});

// A one-bit picture of Width x Height with a pattern that shows rows, columns and the picture's
// edges.
QImage testPicture(int32_t Width, int32_t Height);

// A picture record of the picture's rows (16-bit padded, as the element hands them over) at
// (X, Y); Rows must outlive the record.
TDriverFieldRecord pictureRecord(const QByteArray& Name, int32_t X, int32_t Y, const QImage& Image,
                                 QByteArray& Rows);

// A family's picture field that finds no memory for its working copy, as when the engine's
// allocation fails.
template <class F> class TNoMemoryPicture : public F {
public:
    using F::F;
    bool AllocateWork() override {
        this->Work.clear();
        return false;
    }
};

} // namespace vantu::drvengine::testing
