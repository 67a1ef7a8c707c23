// The pictures of the README: the program's own start-up on the offscreen platform, the sample
// label on its command line. Once the label shows in its designer window the main window is
// grabbed; then the Design module's Print opens the program's data-entry form, where ten labels
// are asked for and previewed, and the preview is grabbed too. Everything on the road, the form
// and the database layer included, is the program's own: its start-up registers it over the
// test's.
//
// VANTU_SCREENSHOTS names the folder the pictures go to (scripts/screenshots.sh gives docs/);
// without it they stay in the test's data root.
#include "printengine/testing/PrintJobFixture.h"

#include "data/DFieldInputStandard.h"
#include "data/DFolioField.h"
#include "data/DListField.h"
#include "data/DStorageStructured.h"
#include "data/IData_IT.h"
#include "platform/com/ComServer.h"
#include "vantu/VantuProgram.h"
#include "vantu/designer/MGdiFacade.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designmodule/MGDIMediator.h"
#include "vantu/document/gBarCodeData.h"
#include "vantu/document/gBarcode2DData.h"
#include "vantu/document/gCalque.h"
#include "vantu/document/gLineData.h"
#include "vantu/document/gRectData.h"
#include "vantu/document/gTextData.h"
#include "vantu/document/gTextEngine.h"
#include "vantu/shell/Main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <set>

using namespace vantu;
using namespace vantu::testing;

namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(new PrintJobEnvironment);

// The identifiers the Design module's items send.
constexpr uint16_t CmdFullPage = 45;
constexpr uint16_t CmdPrint = 22;
constexpr int WaitMs = 120000;
// The size of the main window in the pictures, whatever the offscreen screen is.
const QSize WindowSize(1280, 800);
const QSize PreviewSize(640, 820);

// A label of the sheet "A4 2 x 5": ten labels of 99 × 57 mm on an A4 page.
TFormatData sampleFormat() {
    TFormatData f;
    f.FormatType = 3;
    f.FormatName = QStringLiteral("A4 2 x 5");
    f.SupWidth = 2100;
    f.SupHeight = 2970;
    f.LeftMargin = 45;
    f.TopMargin = 60;
    f.LabAccross = 2;
    f.LabDown = 5;
    f.LabWidth = 990;
    f.LabHeight = 570;
    f.HGap = 30;
    f.VGap = 0;
    return f;
}

std::unique_ptr<document::TTextData> text(double X, double Y, const QString& Text, int Size,
                                          const QString& Field = {}) {
    auto t = document::TTextData::CreateAt(X, Y);
    t->SetFontName(QStringLiteral("Arial"));
    t->SetFontSize(Size);
    t->Lines = {QChar(document::StartCharCode) + Text};
    t->DynamicsFieldName = Field;
    return t;
}

// The sample label: a frame, a title, the product typed in at print time, and a serial number
// counted from label to label, as text, as a Code 128 and as a Data Matrix. Saved by the
// document model with its variable fields, as the designer saves it.
void saveSampleLabel(const QString& Path, const QString& Printer) {
    designer::TDocument doc;
    doc.SetFormatData(sampleFormat());
    doc.SetPrinterName(Printer);
    document::TCalque& layer = *doc.GetLayer(0);
    auto frame = document::TRectData::CreateAt(6, 6);
    frame->Width = 362;
    frame->Height = 203;
    frame->PenWidth = 2;
    frame->SetBrushColor(document::TransparentColor);
    frame->Transparent = true;
    layer.AddGlyphData(std::move(frame));
    layer.AddGlyphData(text(18, 14, QStringLiteral("VANTU TEA COMPANY"), 14));
    auto rule = document::TLineData::CreateAt(18, 44);
    rule->XEnd = 356;
    rule->YEnd = 44;
    rule->Width = 338;
    rule->PenWidth = 2;
    layer.AddGlyphData(std::move(rule));
    layer.AddGlyphData(text(18, 52, QStringLiteral("Green tea"), 12, QStringLiteral("Product")));
    layer.AddGlyphData(text(18, 78, QStringLiteral("000101"), 10, QStringLiteral("Serial")));
    auto code128 = document::TBarCodeData::CreateAt(18, 104);
    code128->SetBarcodeType(bc_CODE128_Auto);
    code128->SetBCText(QStringLiteral("000101"));
    code128->Ratio.SetNarrowBar(2);
    code128->BarHeight = 60;
    code128->UseDefault = false;
    code128->DynamicsFieldName = QStringLiteral("Serial");
    layer.AddGlyphData(std::move(code128));
    auto matrix = document::TBarcode2DData::CreateAt(270, 96);
    matrix->SetBarcodeType(bc2d_DATAMATRIX);
    matrix->SetECCLevel(200);
    matrix->SetXModule(6);
    matrix->SetYModule(6);
    matrix->SetData(QStringLiteral("000101"));
    matrix->LoadFromParams();
    matrix->DynamicsFieldName = QStringLiteral("Serial");
    layer.AddGlyphData(std::move(matrix));
    doc.SaveToFile(Path);

    // The document's own variables, as the variable data engine keeps them.
    data::TFieldInputStandard product;
    product.Name = QStringLiteral("Product");
    product.Value = QStringLiteral("Green tea 250 g");
    product.Range = data::rPrivate;
    auto serialInput = std::make_unique<data::TFieldInputStandard>();
    serialInput->Name = QStringLiteral("Serial");
    serialInput->Value = QStringLiteral("000101");
    serialInput->Range = data::rPrivate;
    data::TFolioField serial;
    serial.Decorate(std::move(serialInput));
    serial.Folio->BaseType = data::btNumeric;
    serial.Folio->Base = QStringLiteral("0123456789");
    serial.Folio->NbDigit = 6;
    serial.FolioMode = data::mfAutomatic;
    serial.CurrentValue = QStringLiteral("000101");
    data::TListField fields;
    fields.Add(&product);
    fields.Add(&serial);
    data::TStorageStructured file(Path);
    file.WriteFieldList(fields);
    file.Commit();
}

// A picture of Widget as it shows now, kept as Name in Folder; false when it is blank.
bool shoot(QWidget& Widget, const QString& Folder, const QString& Name) {
    const QImage image = Widget.grab().toImage();
    if (image.isNull() || !image.save(QDir(Folder).filePath(Name)))
        return false;
    std::set<QRgb> colours;
    for (int y = 0; y < image.height() && colours.size() < 16; y += 7)
        for (int x = 0; x < image.width() && colours.size() < 16; x += 7)
            colours.insert(image.pixel(x, y));
    return colours.size() >= 16;
}

class Screenshots : public CupsTest {
protected:
    void SetUp() override {
        CupsTest::SetUp();
        ASSERT_TRUE(m_runtime.isValid());
        // The program's single-instance socket goes to a runtime folder of this test's own.
        m_previousRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        m_folder = qEnvironmentVariable("VANTU_SCREENSHOTS", m_home.path());
        ASSERT_TRUE(QDir().mkpath(m_folder));
        addPageQueue(QStringLiteral("Office"));
        const QString library = m_home.filePath(QStringLiteral("Samples/Format/Labels.fmt"));
        QDir().mkpath(QFileInfo(library).path());
        writeJobSettings(m_home.path(), library);
        writeFormatLibrary(library, sampleFormat());
        m_sample = m_home.filePath(QStringLiteral("Samples/Document/Sample.dct"));
        QDir().mkpath(QFileInfo(m_sample).path());
        saveSampleLabel(m_sample, QStringLiteral("Office"));
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", m_previousRuntime); }

    // The main window once it shows the sample label in the Design module's active window.
    shell::TVantuMainForm* windowWithTheSample(designer::TGDIMediator*& Mediator) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = dynamic_cast<shell::TVantuMainForm*>(widget);
            if (!window || !window->isVisible())
                continue;
            Mediator =
                dynamic_cast<designer::TGDIMediator*>(window->model().mediator(shell::modDesign));
            if (Mediator && Mediator->GdiFacade().HasActiveChild() &&
                QFileInfo(Mediator->GdiFacade().GetActiveDocumentFileName()) == QFileInfo(m_sample))
                return window;
        }
        return nullptr;
    }

    // The operator at the program's standard form: ten labels, Preview; the preview of the
    // whole sheet grabbed and closed, then the form cancelled.
    void previewFromTheForm() {
        m_poll.setInterval(50);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            if (auto* quantity = dialog->findChild<QSpinBox*>(QStringLiteral("spQuantity"))) {
                auto* preview = dialog->findChild<QAbstractButton*>(QStringLiteral("btnPreview"));
                auto* cancel = dialog->findChild<QAbstractButton*>(QStringLiteral("btnCancel"));
                if (!preview || !cancel)
                    return;
                if (m_previewed) {
                    m_poll.stop();
                    cancel->click();
                    return;
                }
                if (!m_asked) {
                    // The preview runs a loop of its own: clicked from outside this timer's
                    // call, so that the timer goes on inside it.
                    m_asked = true;
                    quantity->setValue(10);
                    QTimer::singleShot(0, preview, &QAbstractButton::click);
                }
                return;
            }
            if (!m_zoomed) {
                // Larger, and the zoom's down arrow pressed to half size, so that the sheet
                // shows whole.
                m_zoomed = true;
                dialog->resize(PreviewSize);
                if (auto* zoom = dialog->findChild<QWidget*>(QStringLiteral("SpinPub1")))
                    for (QToolButton* button : zoom->findChildren<QToolButton*>())
                        if (button->arrowType() == Qt::DownArrow)
                            for (int step = 0; step < 5; ++step)
                                button->click();
                return;
            }
            m_previewShot = shoot(*dialog, m_folder, QStringLiteral("print-preview.png"));
            m_previewed = true;
            dialog->reject();
        });
        m_poll.start();
    }

    // Runs the program with the sample label; Drive is called on a timer while it runs, with
    // the main window once the label shows there, until it answers true.
    int
    runProgram(const std::function<bool(shell::TVantuMainForm&, designer::TGDIMediator&)>& Drive) {
        QTimer driver;
        driver.setInterval(50);
        const QDeadlineTimer deadline(WaitMs);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            designer::TGDIMediator* mediator = nullptr;
            shell::TVantuMainForm* window = windowWithTheSample(mediator);
            if (deadline.hasExpired()) {
                driver.stop();
                for (QWidget* widget : QApplication::topLevelWidgets())
                    widget->close();
                QCoreApplication::quit();
            } else if (window) {
                // A step may run a nested event loop (the preview): no step starts inside it.
                driver.stop();
                if (!Drive(*window, *mediator))
                    driver.start();
            }
        });
        driver.start();
        return RunVantu({m_sample});
    }

    std::string programLog() {
        QFile file(m_home.filePath(QStringLiteral("Error.Log")));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

    QTemporaryDir m_runtime;
    QByteArray m_previousRuntime;
    QString m_folder;
    QString m_sample;
    QTimer m_poll;
    bool m_asked = false;
    bool m_zoomed = false;
    bool m_previewed = false;
    bool m_previewShot = false;
};

TEST_F(Screenshots, TheProgramOpensTheSampleLabelAndPreviewsItsPrint) {
    previewFromTheForm();
    bool labelShot = false;
    int step = 0;
    const int result =
        runProgram([&](shell::TVantuMainForm& Window, designer::TGDIMediator& Mediator) {
            // One step per turn of the timer, so that each change is laid out and painted before
            // the next.
            switch (step++) {
            case 0:
                Window.setWindowState(Qt::WindowNoState);
                Window.resize(WindowSize);
                return false;
            case 1:
                Mediator.ExecuteCommand(QString(), CmdFullPage);
                return false;
            default:
                labelShot = shoot(Window, m_folder, QStringLiteral("main-window.png"));
                Mediator.ExecuteCommand(QString(), CmdPrint);
                Window.close();
                return true;
            }
        });
    EXPECT_EQ(0, result) << programLog();
    EXPECT_TRUE(labelShot) << "the main window with the sample label\n" << programLog();
    EXPECT_TRUE(m_previewed) << programLog();
    EXPECT_TRUE(m_previewShot) << "the print preview\n" << programLog();
}

} // namespace

VANTU_PROGRAM_CLASS_TABLE_EXPORT()
