// A label drawn without a printer, whose EAN-13 was changed and then took printers of other
// dots one after the other: each undo and redo of the change puts the symbol back in the dots
// of the printer of the moment, so that it prints as wide as its frame, which ZXingReader reads
// from the printed page.
#include "PrintViewFixtures.h"

#include "common/zConvert.h"
#include "platform/testing/BarcodeReaders.h"
#include "platform/testing/Peer.h"
#include "vantu/designer/gChildMediator.h"
#include "vantu/designer/gChildwin.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gScreenView.h"
#include "vantu/document/gBarcode2DData.h"
#include "vantu/document/gCalque.h"
#include "vantu/document/gDocumentNtt.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

using namespace vantu;
using namespace vantu::designer;
using namespace vantu::designer::testing;
using namespace vantu::document;

namespace {

class PrinterChange : public PrintViewTest {
protected:
    void SetUp() override {
        PrintViewTest::SetUp();
        RegisterDocumentClasses();
        Area = std::make_unique<QMdiArea>();
        Area->resize(800, 600);
        Area->show();
        Child = new TMDIChild(0);
        Area->addSubWindow(Child)->show();
        // A fresh machine: no printer, the screen's dots.
        programState().PrinterResolution = QPoint();
        Child->View->ApplyPrinterResolution();
        Child->View->SetFormat(1000, 500, QString(), 0, 1, 0, 0);
        Child->ReloadView();
    }
    void TearDown() override {
        Area.reset();
        PrintViewTest::TearDown();
    }

    TBarCodeData* ean() const {
        return dynamic_cast<TBarCodeData*>(Child->Document->GetLastGlyphData());
    }
    // The window takes a printer of Dpi dots per inch, as the printer list gives it.
    void takePrinter(int Dpi) {
        programState().PrinterResolution = QPoint(Dpi, Dpi);
        Child->Mediator->ChangePrinter(QStringLiteral("Printer %1").arg(Dpi));
    }
    // The label printed at the printer's dots, 5 x 5 inches of it: the symbol of Format
    // ZXingReader finds on the page, its text and its width in millimetres.
    std::optional<std::pair<std::string, double>> printed(const QString& Name, int Dpi,
                                                          const std::string& Format) {
        TGlyphDataGroups Faces;
        Child->Document->GetGlyphDataOfAllLayers(Faces);
        const QImage Sheet = printPage(Name, Faces, {}, {{60, 60}}, {{1, {}}}, Dpi);
        const QString File = Home.filePath(Name + QStringLiteral("-label.png"));
        Sheet.copy(0, 0, Dpi * 5, Dpi * 5).save(File);
        const auto Symbol = vantu::testing::findWithZXing(File.toStdString(), Format);
        if (!Symbol)
            return std::nullopt;
        return std::make_pair(Symbol->Text, Symbol->Width * 25.4 / Dpi);
    }
    std::optional<std::pair<std::string, double>> printedEan(const QString& Name, int Dpi) {
        return printed(Name, Dpi, "EAN-13");
    }
    // An EAN-13 drawn with the barcode tool by a click at (X, Y), its size the tool's own.
    void drawEan(double X, double Y) {
        Child->Mediator->SetTool("BtnCB1d");
        const QPoint At = Child->View->DocToWindow({X, Y});
        QTest::mousePress(Child, Qt::LeftButton, {}, At);
        QTest::mouseRelease(Child, Qt::LeftButton, {}, At);
        Child->Mediator->SetTool("BtnSelector");
    }
    TBarcode2DData* matrix() const {
        return dynamic_cast<TBarcode2DData*>(Child->Document->GetLastGlyphData());
    }
    // The width in millimetres of the Data Matrix read "Vantu" from on the printed label.
    std::optional<double> printedMatrix(const QString& Name, int Dpi) {
        const auto Symbol = printed(Name, Dpi, "DataMatrix");
        if (!Symbol || Symbol->first != "Vantu")
            return std::nullopt;
        return Symbol->second;
    }
    // One module of the EAN-13 as the data hold it now, in millimetres.
    double moduleMm(int Dpi) const { return ean()->Ratio.NarrowBar * 25.4 / Dpi; }

    std::unique_ptr<QMdiArea> Area;
    TMDIChild* Child = nullptr;
};

} // namespace

// Rows of undo and redo after 96 -> 300, 300 -> 203 and 203 -> 96 dpi, for a change of colour
// (its records keep the whole barcode) and a deletion (its record keeps a copy): the printer
// change keeps the symbol's frame (its modules become whole dots, half a dot each at most off),
// and every undo and redo after it prints the symbol within one module of that frame.
TEST_F(PrinterChange, UndoAndRedoKeepTheFrameInThePrintersDots) {
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("ZXingReader");
    struct TStep {
        bool Undo;
        bool Prints;
    };
    struct TChange {
        const char* Name;
        std::function<void()> Make;
        std::vector<TStep> Steps;
    };
    const TChange Changes[] = {
        {"colour",
         [this] {
             ASSERT_TRUE(Child->Mediator->ChangeAttribute());
             ean()->BarColor = 0x400000;
             ean()->Notify();
             Child->ReloadView();
         },
         {{true, true}, {false, true}}},
        // Undone at once: the object stands while the printer changes, its copy is recorded.
        {"deletion",
         [this] {
             ASSERT_TRUE(Child->Mediator->DeleteSelection());
             Child->Mediator->Undo();
         },
         {{false, false}, {true, true}}},
    };
    for (const TChange& Change : Changes) {
        SCOPED_TRACE(Change.Name);
        TearDown();
        SetUp();
        Child->Mediator->InsertGlyph(*TBarCodeData::CreateAt(0, 0));
        ASSERT_TRUE(ean());
        const auto Designed = printedEan(QStringLiteral("ean-designed"), 96);
        ASSERT_TRUE(Designed);
        Change.Make();
        for (const int Dpi : {300, 203, 96}) {
            SCOPED_TRACE(Dpi);
            takePrinter(Dpi);
            const QString Row =
                QStringLiteral("ean-%1-%2").arg(QLatin1String(Change.Name)).arg(Dpi);
            const auto Frame = printedEan(Row, Dpi);
            ASSERT_TRUE(Frame);
            EXPECT_NEAR(Frame->second, Designed->second, 95 * 0.5 * 25.4 / Dpi);
            for (const TStep& Step : Change.Steps) {
                Step.Undo ? Child->Mediator->Undo() : Child->Mediator->Redo();
                if (!Step.Prints)
                    continue;
                const QString Name =
                    Row + (Step.Undo ? QStringLiteral("-undone") : QStringLiteral("-redone"));
                ASSERT_TRUE(ean()) << Name.toStdString();
                const auto Printed = printedEan(Name, Dpi);
                ASSERT_TRUE(Printed) << Name.toStdString();
                EXPECT_EQ(Printed->first, Designed->first);
                EXPECT_NEAR(Printed->second, Frame->second, moduleMm(Dpi))
                    << Name.toStdString() << ": " << ean()->Ratio.NarrowBar << " dots a module";
            }
        }
    }
}

// A drawing undone while the printer changes comes back, by redo, in the new printer's dots:
// its symbol prints as wide as the frame it was drawn with.
TEST_F(PrinterChange, ADrawingUndoneComesBackInThePrintersDots) {
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("ZXingReader");
    drawEan(40, 40);
    ASSERT_TRUE(ean());
    ASSERT_EQ(ean()->BarcodeType, bc_EAN13);
    const auto Designed = printedEan(QStringLiteral("drawn-designed"), 96);
    ASSERT_TRUE(Designed);
    for (const int Dpi : {300, 203, 96}) {
        SCOPED_TRACE(Dpi);
        Child->Mediator->Undo();
        ASSERT_FALSE(ean());
        takePrinter(Dpi);
        Child->Mediator->Redo();
        ASSERT_TRUE(ean());
        const auto Printed = printedEan(QStringLiteral("drawn-%1-redone").arg(Dpi), Dpi);
        ASSERT_TRUE(Printed);
        EXPECT_EQ(Printed->first, Designed->first);
        EXPECT_NEAR(Printed->second, Designed->second, 95 * 0.5 * 25.4 / Dpi)
            << ean()->Ratio.NarrowBar << " dots a module";
    }
}

// A Data Matrix keeps its frame when the printer changes, its modules taking the new dots, and
// every undo and redo after it (each of which builds the view again) puts it back so: changed,
// undone, redone, at 96 -> 300, 300 -> 203 and 203 -> 96 dpi.
TEST_F(PrinterChange, AMatrixKeepsItsFrameThroughUndoAndRedo) {
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("ZXingReader");
    auto M = TBarcode2DData::CreateAt(0, 0);
    M->SetBarcodeType(bc2d_DATAMATRIX);
    M->SetECCLevel(200);
    M->SetData(QStringLiteral("Vantu"));
    M->LoadFromParams();
    Child->Mediator->InsertGlyph(*M);
    ASSERT_TRUE(matrix());
    const auto Designed = printedMatrix(QStringLiteral("matrix-designed"), 96);
    ASSERT_TRUE(Designed);
    // A move recorded as the toolbar records a change: the whole object is kept.
    ASSERT_TRUE(Child->Mediator->ChangeAttribute());
    matrix()->SetXOrigin(matrix()->XOrigin + 10);
    matrix()->Notify();
    Child->ReloadView();
    for (const int Dpi : {300, 203, 96}) {
        SCOPED_TRACE(Dpi);
        takePrinter(Dpi);
        const auto Frame = printedMatrix(QStringLiteral("matrix-%1").arg(Dpi), Dpi);
        ASSERT_TRUE(Frame);
        // The frame is kept within a dot of each of its twelve modules.
        EXPECT_NEAR(*Frame, *Designed, 12 * 25.4 / Dpi);
        for (const bool Undo : {true, false}) {
            Undo ? Child->Mediator->Undo() : Child->Mediator->Redo();
            const QString Name =
                QStringLiteral("matrix-%1-%2").arg(Dpi).arg(Undo ? "undone" : "redone");
            ASSERT_TRUE(matrix());
            const auto Printed = printedMatrix(Name, Dpi);
            ASSERT_TRUE(Printed) << Name.toStdString();
            EXPECT_NEAR(*Printed, *Frame, matrix()->XModule * 25.4 / Dpi)
                << Name.toStdString() << ": " << matrix()->XModule << " dots a module";
        }
    }
}
