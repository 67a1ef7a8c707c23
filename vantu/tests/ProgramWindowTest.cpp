// What a new user sees in the program's window: the program's own start-up on the offscreen
// platform with a fresh data root, a private CUPS scheduler and no printer at first, driven
// through its menus, bars and dialogs. Each case runs the program once, in a process of its own.
//
// With VANTU_SHOTS naming a folder, the cases leave there the pictures they measure.
#include "printengine/testing/PrintJobTestSupport.h"
#include "printengine/tests/PrintTestEnv.h"
#include "vantu/automation/tests/SavedDocuments.h"
#include "vantu/tests/ProgramLabels.h"
#include "vantu/tests/ZplSerials.h"

#include "common/IniFileInterface.h"
#include "common/VantuInterface.h"
#include "common/zConvert.h"
#include "common/zRegistry.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "drivers/engine/testing/DriverJobFixture.h"
#include "drivers/zebra/tests/ZplReader.h"
#include "drivers/zebra/tests/ZplRenderer.h"
#include "platform/testing/BarcodeReaders.h"
#include "platform/testing/Command.h"
#include "platform/testing/Files.h"
#include "platform/testing/FreedLibraryTrap.h"
#include "platform/testing/IniPeer.h"
#include "platform/testing/Peer.h"
#include "platform/testing/PrinterEmulator.h"
#include "platform/testing/Program.h"
#include "platform/ui/RecordingMessageService.h"
#include "testing/RightsStub.h"
#include "vantu/VantuProgram.h"
#include "vantu/designer/MGdiFacade.h"
#include "vantu/designer/gChildwin.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gScreenListMg.h"
#include "vantu/designer/gScreenView.h"
#include "vantu/designmodule/MGDIMediator.h"
#include "vantu/document/gBarCodeData.h"
#include "vantu/modules/MModuleExplorer.h"
#include "vantu/modules/MModule_Dg.h"
#include "vantu/modules/tests/ExplorerPath.h"
#include "vantu/shell/MBarView.h"
#include "vantu/shell/MStatusBar.h"
#include "vantu/shell/Main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <cmath>
#include <functional>
#include <optional>

using namespace vantu;
using namespace vantu::testing;

namespace {

constexpr int WaitMs = 120000;
constexpr uint16_t CmdPrint = 22;
// The modules of an EAN-13 symbol with its quiet zones.
constexpr int EanSymbolModules = 113;

// One application for every case, its user registry in the folder VANTU_TEST_REGISTRY names
// (a second start of the program finds the first one's there), else in a folder of its own.
class WindowEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QString registry = qEnvironmentVariable("VANTU_TEST_REGISTRY");
        if (registry.isEmpty()) {
            registry = m_registry.path();
            qputenv("VANTU_TEST_REGISTRY", QFile::encodeName(registry));
        }
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, registry);
        static int argc = 1;
        static char name[] = "program_window_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    QTemporaryDir m_registry;
    std::unique_ptr<QApplication> m_app;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new WindowEnvironment);

QString shotsFolder() {
    return qEnvironmentVariable("VANTU_SHOTS");
}

void keepShot(const QImage& Image, const QString& Name) {
    if (!shotsFolder().isEmpty())
        Image.save(QDir(shotsFolder()).filePath(Name));
}

// The span in pixels of the barcode in a picture: along the row that crosses the most bars, the
// widest group of dark pixels no farther apart than MaxGap; 0 when no row holds a symbol.
int barsSpan(const QImage& Picture, int MaxGap) {
    const QImage image = Picture.convertToFormat(QImage::Format_RGB32);
    int bestEdges = 0;
    int bestSpan = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int first = -1, last = -1, edges = 0, prevDark = -MaxGap - 1;
        bool wasDark = false;
        for (int x = 0; x < image.width(); ++x) {
            const bool dark = qGray(row[x]) < 96;
            if (dark) {
                if (x - prevDark > MaxGap) {
                    if (edges > bestEdges) {
                        bestEdges = edges;
                        bestSpan = last - first + 1;
                    }
                    first = x;
                    edges = 0;
                }
                last = prevDark = x;
            }
            if (dark != wasDark)
                ++edges;
            wasDark = dark;
        }
        if (edges > bestEdges) {
            bestEdges = edges;
            bestSpan = last - first + 1;
        }
    }
    // An EAN-13 shows 30 bars, 60 edges.
    return bestEdges >= 50 ? bestSpan : 0;
}

// The width in millimetres of the selection's frame in a designer window: the designer counts
// the screen's pixels.
double selectionWidthMm(designer::TMDIChild& Child) {
    document::TDoubleRect bounds;
    Child.View->ListManager->GetSelectionBounds(bounds);
    return (bounds.Right - bounds.Left) * 25.4 / ScreenPixelsPerInch();
}

using TDrive = std::function<bool(shell::TVantuMainForm&, designer::TGDIMediator&)>;

// Runs the program (Arguments after its name) in this process; Drive is called on a timer with
// the main window and its Design module once a designer window shows, until it answers true.
// OnModal, when set, is called on another timer while a dialog is open (the printer
// administration, the form and the preview of a print among them).
int runProgram(const QStringList& Arguments, const TDrive& Drive,
               const std::function<void(QDialog&)>& OnModal) {
    QTimer driver;
    driver.setInterval(50);
    const QDeadlineTimer deadline(WaitMs);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (deadline.hasExpired()) {
            driver.stop();
            ADD_FAILURE() << "the program did not get there in time";
            for (QWidget* widget : QApplication::topLevelWidgets())
                widget->close();
            QCoreApplication::quit();
            return;
        }
        if (QApplication::activeModalWidget() != nullptr)
            return;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = dynamic_cast<shell::TVantuMainForm*>(widget);
            if (!window || !window->isVisible())
                continue;
            auto* mediator =
                dynamic_cast<designer::TGDIMediator*>(window->model().mediator(shell::modDesign));
            if (!mediator || !mediator->GdiFacade().HasActiveChild())
                continue;
            // A step may run a loop of its own (a dialog): no step starts inside it.
            driver.stop();
            if (!Drive(*window, *mediator))
                driver.start();
            return;
        }
    });
    QTimer modals;
    modals.setInterval(50);
    QObject::connect(&modals, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible() && OnModal)
            OnModal(*dialog);
    });
    driver.start();
    modals.start();
    return RunVantu(Arguments);
}

// The program's single-instance socket goes to a runtime folder of the case's own.
class TOwnRuntime {
public:
    TOwnRuntime() : m_previous(qgetenv("XDG_RUNTIME_DIR")) {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir.path()));
    }
    ~TOwnRuntime() { qputenv("XDG_RUNTIME_DIR", m_previous); }
    bool ok() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
};

std::string errorLogOf(const QString& Home) {
    QFile file(QDir(Home).filePath("Error.Log"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// The last step of a drive: the window closes, its question whether to save answered No.
bool quitWithoutSaving(shell::TVantuMainForm& Window, RecordingMessageService& Messages) {
    Messages.queueAnswer(mrNo);
    Window.close();
    return true;
}

// The case Filter of this test program, in a process of its own on the data root Home with the
// variable Name set to Value: it ends in time and passes, or its output says why not.
::testing::AssertionResult passesInAProcessOfItsOwn(const QString& Home, const char* Name,
                                                    const QString& Value, const char* Filter) {
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VANTU_HOME", Home);
    env.insert(Name, Value);
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=") + Filter});
    if (!run.waitForFinished(WaitMs + 30000))
        return ::testing::AssertionFailure() << Filter << " did not end in time";
    const QByteArray output = run.readAll();
    if (run.exitCode() != 0 || !output.contains("[  PASSED  ] 1 test"))
        return ::testing::AssertionFailure() << Filter << " ended with " << run.exitCode() << ":\n"
                                             << output.toStdString();
    return ::testing::AssertionSuccess();
}

// The print form asks for Count labels and previews them; the click comes once the caller has
// returned, as the preview runs a loop of its own.
void previewFromTheForm(QDialog& Form, QSpinBox& Quantity, int Count) {
    Quantity.setValue(Count);
    QTimer::singleShot(0, Form.findChild<QAbstractButton*>(QStringLiteral("btnPreview")),
                       &QAbstractButton::click);
}

// The print form prints one label the first time it shows (Printed is set), then closes.
void printOneFromTheForm(QDialog& Form, QSpinBox& Quantity, bool& Printed) {
    if (!Printed) {
        Printed = true;
        Quantity.setValue(1);
        Form.findChild<QAbstractButton*>(QStringLiteral("btnPrint"))->click();
    }
    Form.findChild<QAbstractButton*>(QStringLiteral("btnCancel"))->click();
}

class ProgramWindow : public CupsTest {
protected:
    void SetUp() override {
        CupsTest::SetUp();
        ASSERT_TRUE(m_runtime.ok());
    }

    int run(const QStringList& Arguments, const TDrive& Drive) {
        return runProgram(Arguments, Drive, OnModal);
    }
    std::string programLog() { return errorLogOf(m_home.path()); }
    // Runs the program on Doc: File > Print... once (OnModal drives the form), then the quit.
    int printOnceAndQuit(const QString& Doc) {
        int step = 0;
        return run({Doc}, [&](shell::TVantuMainForm& Window, designer::TGDIMediator& M) {
            if (step++ == 0) {
                M.ExecuteCommand(QString(), CmdPrint);
                return false;
            }
            return quit(Window);
        });
    }
    bool quit(shell::TVantuMainForm& Window) { return quitWithoutSaving(Window, m_messages); }
    // The "Info=" lines of the error log, one per record.
    QStringList logInfos() {
        QStringList infos;
        for (const QString& line : QString::fromStdString(programLog()).split(u'\n'))
            if (line.startsWith(QLatin1String("Info=")))
                infos << line.mid(5).trimmed();
        return infos;
    }
    // The value Refused of the field "Serial" (none when empty) logged once and told once: its
    // barcode printed its design data in its place.
    void expectToldOnce(const char* Refused) {
        const QStringList logged = logInfos().filter(QStringLiteral("not valid for its barcode"));
        const QStringList told = m_messages.texts().filter(QStringLiteral("design data"));
        if (*Refused == 0) {
            EXPECT_EQ(QStringList(), logged);
            EXPECT_EQ(QStringList(), told);
            return;
        }
        EXPECT_EQ(QStringList({QStringLiteral("The value \"%1\" of the field Serial is not valid "
                                              "for its barcode; the barcode prints its design data")
                                   .arg(QLatin1String(Refused))}),
                  logged)
            << programLog();
        EXPECT_EQ(QStringList({QStringLiteral("The barcode of the field Serial printed its design "
                                              "data: the value \"%1\" is not valid for it.")
                                   .arg(QLatin1String(Refused))}),
                  told)
            << m_messages.texts().join(" | ").toStdString();
    }
    // The print form previews Count labels; the preview closes (Previewed is set), then the form
    // is cancelled.
    void previewOnceFromTheForm(int Count, bool& Previewed) {
        Previewed = false;
        OnModal = [Count, &Previewed, asked = false](QDialog& Dialog) mutable {
            if (auto* quantity = Dialog.findChild<QSpinBox*>(QStringLiteral("spQuantity"))) {
                if (Previewed) {
                    Dialog.findChild<QAbstractButton*>(QStringLiteral("btnCancel"))->click();
                } else if (!asked) {
                    asked = true;
                    previewFromTheForm(Dialog, *quantity, Count);
                }
            } else if (asked && !Previewed) {
                Previewed = true;
                Dialog.reject();
            }
        };
    }
    // The format library of the data root, holding F.
    void useFormat(const TFormatData& F) {
        const QString library = m_home.filePath("Samples/Format/Labels.fmt");
        QDir().mkpath(QFileInfo(library).path());
        writeJobSettings(m_home.path(), library);
        writeFormatLibrary(library, F);
    }

    std::function<void(QDialog&)> OnModal;
    TOwnRuntime m_runtime;
};

// Entry Index of the bar's printer list, chosen as the user does: the list closes up on it and
// the label takes that printer.
void choosePrinter(shell::TVantuMainForm& Window, int32_t Index) {
    Window.model().item(QStringLiteral("cbPrinter")).SetItemIndex(Index);
    Window.model().cbCloseUp(QStringLiteral("cbPrinter"));
    Window.model().cbChange(QStringLiteral("cbPrinter"));
}

QStringList menuEntries(shell::TVantuMainForm& Window, const char* Menu) {
    QMenu* menu = Window.barView().menu(QLatin1String(Menu));
    emit menu->aboutToShow();
    QStringList texts;
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->isVisible())
            texts << action->text().remove(u'&');
    return texts;
}

// A label document at Path of format F on the printer Printer: a text bound to the counter
// "Serial" of four digits from 0001, counted one per label.
QString counterLabel(const QString& Path, const TFormatData& F, const QString& Printer,
                     const QString& Font) {
    const QString doc = saveLabelDocument(Path, F, [&](designer::TDocument& D) {
        D.SetPrinterName(Printer);
        D.GetLayer(0)->AddGlyphData(boundBarcode(QStringLiteral("Serial"), 60));
        D.GetLayer(0)->AddGlyphData(boundText(QStringLiteral("Serial"), 20, Font));
    });
    writeVariables(doc, {serialCounter().get()});
    return doc;
}

} // namespace

// Tools > Add Printer..., after Options and only with right 20, opens the printer
// administration; its "Native..." adds a ZPL model of the shipped catalogue on the port of a
// queue, which "Printers.nat" then holds and the printer list offers. Chosen for a label, the
// model's driver sends the label's ZPL to the port: its Code 128 reads.
TEST_F(ProgramWindow, TheToolsMenuAddsAZplPrinterThatPrints) {
    using namespace vantu::zebra::testing;
    REQUIRE_PEER("ZXingReader");
    REQUIRE_PEER(zplRendererInstalled(), ZplRendererPeer);
    const QString model = QStringLiteral("Z-4000 (200 dpi)");
    // A queue of the scheduler on a printer that keeps what it receives: its device is the port
    // to choose.
    PrinterEmulator printer;
    ASSERT_TRUE(printer.ok()) << printer.error().toStdString();
    const QString port = printer.deviceUri();
    ASSERT_TRUE(m_cups.addRawQueue("Spool", port)) << m_cups.log().toStdString();
    // A roll of labels of 100 by 50 mm, one across; a Code 128 on the label.
    const TFormatData roll = drvengine::testing::rowFormat(QStringLiteral("Roll"), 1000, 500);
    useFormat(roll);
    const QString doc = saveLabelDocument(m_home.filePath("Roll.dct"), roll, [](auto& D) {
        D.SetPrinterName(QString());
        D.GetLayer(0)->AddGlyphData(boundBarcode(QString(), 20));
    });

    QStringList dialogs;
    bool printed = false;
    OnModal = [&](QDialog& Dialog) {
        if (!dialogs.contains(Dialog.objectName()))
            dialogs << Dialog.objectName();
        if (Dialog.objectName() == QLatin1String("PrinterMg_Dg")) {
            if (dialogs.contains(QStringLiteral("AddPrinter_dg"))) {
                Dialog.accept();
                return;
            }
            auto* native = Dialog.findChild<QAction*>(QStringLiteral("miNative"));
            ASSERT_NE(nullptr, native);
            // "Add a Printer" runs a loop of its own: triggered from outside this call.
            QTimer::singleShot(0, native, &QAction::trigger);
            dialogs << QStringLiteral("AddPrinter_dg");
        } else if (Dialog.objectName() == QLatin1String("AddPrinter_dg")) {
            EXPECT_EQ(TranslateText(QStringLiteral("Add a Printer")), Dialog.windowTitle());
            auto* models = Dialog.findChild<QTreeWidget*>(QStringLiteral("tvModel"));
            auto* ports = Dialog.findChild<QListWidget*>(QStringLiteral("lbPort"));
            ASSERT_TRUE(models && ports);
            const auto chosen = models->findItems(model, Qt::MatchExactly | Qt::MatchRecursive);
            const auto file = ports->findItems(port, Qt::MatchExactly);
            ASSERT_EQ(1, chosen.size());
            ASSERT_EQ(1, file.size()) << "the file queue's port is offered";
            models->setCurrentItem(chosen.first());
            ports->setCurrentItem(file.first());
            Dialog.findChild<QAbstractButton*>(QStringLiteral("btnOk"))->click();
        } else if (auto* quantity = Dialog.findChild<QSpinBox*>(QStringLiteral("spQuantity"))) {
            printOneFromTheForm(Dialog, *quantity, printed);
        }
    };
    QStringList tools;
    QStringList printers;
    QStringList withoutTheRight;
    int step = 0;
    const int result = run({doc}, [&](shell::TVantuMainForm& Window, designer::TGDIMediator& M) {
        switch (step++) {
        case 0: {
            tools = menuEntries(Window, "siTools");
            {
                // A user without the right to set up printers (right 20) does not see it.
                struct TWithoutPrinterSetup : TRightsStub {
                    bool IsAuthorize(int32_t Right) override { return Right != 20; }
                };
                const ComPtr<IRights_IT> rights = programState().RightsIntf;
                programState().RightsIntf = ComPtr<IRights_IT>(new TWithoutPrinterSetup);
                M.State().UpdateItems();
                withoutTheRight = menuEntries(Window, "siTools");
                programState().RightsIntf = rights;
                M.State().ShowModuleBars();
            }
            // The item as the user clicks it in the menu.
            QTimer::singleShot(0, Window.barView().action(QStringLiteral("btnAddPrinter")),
                               &QAction::trigger);
            return false;
        }
        case 1: {
            shell::TBarItem& box = Window.model().item(QStringLiteral("cbPrinter"));
            printers = box.Items();
            const int32_t added = int32_t(printers.indexOf(model));
            // The administration's command fills the list once its dialog has closed.
            if (added < 0) {
                --step;
                return false;
            }
            // The label's printer becomes the new one, and the label prints.
            choosePrinter(Window, added);
            M.ExecuteCommand(QString(), CmdPrint);
            return false;
        }
        default:
            return quit(Window);
        }
    });
    EXPECT_EQ(0, result) << programLog();
    EXPECT_EQ(QStringList({"Options ...", "Add Printer..."}), tools.mid(tools.size() - 2))
        << tools.join(" | ").toStdString();
    EXPECT_FALSE(withoutTheRight.contains(QStringLiteral("Add Printer...")));
    EXPECT_TRUE(dialogs.contains(QStringLiteral("PrinterMg_Dg")))
        << dialogs.join(' ').toStdString();
    EXPECT_TRUE(printers.contains(model)) << printers.join(" | ").toStdString();
    // The administration's file, read line by line: the new printer on the queue's port.
    QStringList natives;
    for (const QString& line :
         QString::fromUtf8(fileBytes(m_home.filePath("Printers.nat"))).split(u'\n'))
        if (line.startsWith(model + ';'))
            natives << line.section(u';', 1, 1).trimmed();
    EXPECT_EQ(QStringList({port}), natives);

    // The file holds one label of ZPL, its Code 128 drawn by zpl-renderer-js and read back.
    EXPECT_TRUE(printed) << "the print form showed\n" << programLog();
    EXPECT_EQ(QStringList(), m_messages.texts().filter(QStringLiteral("Dll")))
        << m_messages.texts().join(" | ").toStdString();
    // The native printer prints through the pass-through queue of its port.
    ASSERT_TRUE(printer.waitForJobs(1))
        << m_cups.log().toStdString() << m_messages.texts().join(" | ").toStdString()
        << programLog();
    const QByteArray zpl = printer.job(1);
    const TZplReader reader(zpl);
    EXPECT_TRUE(reader.Errors.isEmpty()) << reader.Errors.join("; ").toStdString();
    ASSERT_EQ(1, reader.Labels.size()) << zpl.toStdString();
    QByteArrayList barcodes;
    for (const TZplField& field : reader.Labels.first().Fields)
        if (!field.Barcode.isEmpty())
            barcodes << field.Barcode + ' ' + field.Text;
    EXPECT_EQ(QByteArrayList({"BC Design"}), barcodes) << zpl.toStdString();
    QTemporaryDir drawn;
    const TRenderedLabels labels = renderZpl(zpl, drawn.path(), 100, 50, 8);
    ASSERT_TRUE(labels.Error.isEmpty()) << labels.Error.toStdString();
    ASSERT_EQ(1, labels.Files.size());
    EXPECT_EQ(std::optional<std::string>("Design"),
              readWithZXing(labels.Files.first().toStdString(), "Code128"));
}

namespace {

// The roads by which a label drawn on a fresh machine, without any printer, comes to a page
// printer of 300 dpi: the printer installed and the administration closed (the list then offers
// it, and the program makes it current), chosen again in the list or not, or installed from the
// Print module before going back to Design; or the label saved there and opened by a later
// start on a machine that has the printer.
enum class TPrinterRoad { ChosenInTheList, AddPrinterAlone, AddPrinterFromPrint, OpenedWhereOneIs };

struct TPrinterRoadCase {
    const char* Name;
    TPrinterRoad Road;
};

void PrintTo(const TPrinterRoadCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// The barcode tool, a click on the label: an EAN-13 of the tool's own size, selected.
void drawToolEan(designer::TGDIMediator& M) {
    designer::TGdiFacade& F = M.GdiFacade();
    designer::TMDIChild* child = F.GetActiveChild();
    M.ExecuteCommand(QStringLiteral("btnBarcod"), 91);
    QTest::mouseClick(child, Qt::LeftButton, {}, child->View->DocToWindow({20, 20}));
    F.SelectAll();
}

// The file beside a label where its first start notes the width its EAN-13 was drawn at.
QString designedWidthFile(const QString& Doc) {
    return Doc + QStringLiteral(".width");
}

} // namespace

class BarcodeOnAPagePrinter : public ProgramWindow,
                              public ::testing::WithParamInterface<TPrinterRoadCase> {};

// Whatever the road, the barcode keeps its frame (its modules become the printer's dots), the
// label takes the printer without being marked modified by it, and the designer, the preview and
// the printed page all show the symbol at the frame's width.
TEST_P(BarcodeOnAPagePrinter, KeepsItsFrame) {
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("ZXingReader");
    const TPrinterRoad road = GetParam().Road;
    // Labels wide enough for the tool's EAN-13.
    const TFormatData page = eanSheet();
    useFormat(page);
    const QString doc = saveLabelDocument(m_home.filePath("Ean.dct"), page,
                                          [](auto& D) { D.SetPrinterName(QString()); });
    double designed = 0;
    QString pdf;
    if (road == TPrinterRoad::OpenedWhereOneIs) {
        // The first start, in a process of its own on the same data root, while the scheduler
        // has no printer: the tool's EAN-13, saved.
        ASSERT_TRUE(passesInAProcessOfItsOwn(m_home.path(), "VANTU_FIRST_START", doc,
                                             "ProgramWindowFirstStart.SavesAnEanWithoutAPrinter"));
        designed = QString::fromLatin1(fileBytes(designedWidthFile(doc))).toDouble();
        pdf = addPageQueue(QStringLiteral("Page"));
    }
    double chosen = 0;
    int designerBars = 0;
    int previewBars = 0;
    bool previewed = false;
    bool asked = false;
    QString labelPrinter;
    QPoint viewDots;
    bool modified = true;
    OnModal = [&](QDialog& Dialog) {
        if (Dialog.objectName() == QLatin1String("PrinterMg_Dg")) {
            Dialog.accept();
        } else if (auto* quantity = Dialog.findChild<QSpinBox*>(QStringLiteral("spQuantity"))) {
            auto* print = Dialog.findChild<QAbstractButton*>(QStringLiteral("btnPrint"));
            auto* cancel = Dialog.findChild<QAbstractButton*>(QStringLiteral("btnCancel"));
            if (previewed) {
                print->click();
                cancel->click();
            } else if (!asked) {
                asked = true;
                previewFromTheForm(Dialog, *quantity, 1);
            }
        } else if (!previewed) {
            // The preview at 100 %: one screen pixel per document pixel.
            const QImage shot = Dialog.grab().toImage();
            keepShot(shot, QStringLiteral("ean-preview.png"));
            previewBars = barsSpan(shot, 10);
            previewed = true;
            Dialog.reject();
        }
    };
    // The steps of the road, then the measures.
    enum { Zoom, Draw, AddPrinter, Choose, Measure, Quit };
    int step = Zoom;
    const int result = run({doc}, [&](shell::TVantuMainForm& Window, designer::TGDIMediator& M) {
        designer::TGdiFacade& F = M.GdiFacade();
        designer::TMDIChild* child = F.GetActiveChild();
        switch (step++) {
        case Zoom:
            Window.setWindowState(Qt::WindowNoState);
            Window.resize(1600, 1000);
            Window.model().item(QStringLiteral("cbZoom")).SetText(QStringLiteral("100 %"));
            M.ExecuteCommand(QStringLiteral("cbZoom"), 46);
            if (road == TPrinterRoad::OpenedWhereOneIs) {
                F.SelectAll();
                step = Measure;
            }
            return false;
        case Draw:
            drawToolEan(M);
            return false;
        case AddPrinter:
            designed = selectionWidthMm(*child);
            // The printer is installed; the administration closes and the list offers it.
            pdf = addPageQueue(QStringLiteral("Page"));
            if (road == TPrinterRoad::AddPrinterFromPrint)
                Window.model().SwitchModule(shell::modPrint);
            QTimer::singleShot(0, Window.barView().action(QStringLiteral("btnAddPrinter")),
                               &QAction::trigger);
            return false;
        case Choose: {
            shell::TBarItem& box = Window.model().item(QStringLiteral("cbPrinter"));
            const int32_t index = int32_t(box.Items().indexOf(QStringLiteral("Page")));
            // The administration's command fills the list once its dialog has closed.
            if (index < 0) {
                --step;
                return false;
            }
            if (road == TPrinterRoad::ChosenInTheList)
                choosePrinter(Window, index);
            if (road == TPrinterRoad::AddPrinterFromPrint)
                Window.model().SwitchModule(shell::modDesign);
            F.SelectAll();
            return false;
        }
        case Measure: {
            labelPrinter = child->Document->PrinterName();
            viewDots = child->View->GetPrinterResolution();
            modified = (child->Document->GetState() & designer::dsModified) != 0;
            chosen = selectionWidthMm(*child);
            F.DeselectAll();
            child->View->RedrawAll();
            const QImage shot = child->grab().toImage();
            keepShot(shot, QStringLiteral("ean-designer.png"));
            designerBars = barsSpan(shot, 10);
            M.ExecuteCommand(QString(), CmdPrint);
            return false;
        }
        default:
            return quit(Window);
        }
    });
    EXPECT_EQ(0, result) << programLog();
    ASSERT_GT(designed, 50.0) << "the tool's EAN-13 without a printer";
    EXPECT_EQ(QStringLiteral("Page"), labelPrinter);
    EXPECT_EQ(QPoint(300, 300), viewDots) << "the view draws in the printer's dots";
    if (road == TPrinterRoad::OpenedWhereOneIs) {
        EXPECT_FALSE(modified) << "a label's first printer is no edit";
    }
    // The modules become whole dots of the printer: at most half a dot each off the frame.
    const double dotMm = 25.4 / 300;
    EXPECT_NEAR(designed, chosen, EanSymbolModules * dotMm / 2) << "the frame kept its width";
    const double moduleMm = chosen / EanSymbolModules;
    const double barsMm = moduleMm * EanBarModules;
    const double pixelMm = 25.4 / 96;
    EXPECT_NEAR(barsMm, designerBars * pixelMm, moduleMm) << "the designer";
    EXPECT_TRUE(previewed) << programLog();
    EXPECT_NEAR(barsMm, previewBars * pixelMm, moduleMm) << "the preview";

    // The printed page, rasterised at the printer's 300 dpi: the first label's symbol reads and
    // spans the frame's bars.
    ASSERT_TRUE(m_cups.waitForCompletedJobs(QStringLiteral("Page"), 1))
        << m_cups.log().toStdString() << programLog();
    const QString raster = m_home.filePath("page");
    runCommand("pdftoppm -r 300 -png -singlefile " + shellQuoted(pdf.toStdString()) + " " +
               shellQuoted(raster.toStdString()));
    const QImage sheet(raster + ".png");
    ASSERT_FALSE(sheet.isNull());
    const auto dots = [](double Tenths) { return int(std::lround(Tenths * 300 / 254)); };
    const QImage label = sheet.copy(dots(page.LeftMargin), dots(page.TopMargin),
                                    dots(page.LabWidth), dots(page.LabHeight));
    const QString labelFile = raster + "-label.png";
    ASSERT_TRUE(label.save(labelFile));
    keepShot(label, QStringLiteral("ean-printed.png"));
    EXPECT_TRUE(readWithZXing(labelFile.toStdString(), "EAN-13").has_value());
    EXPECT_NEAR(barsMm, barsSpan(label, 30) * dotMm, moduleMm) << "the printed page";
}

INSTANTIATE_TEST_SUITE_P(
    ProgramWindow, BarcodeOnAPagePrinter,
    ::testing::Values(TPrinterRoadCase{"ChosenInTheList", TPrinterRoad::ChosenInTheList},
                      TPrinterRoadCase{"AddPrinterAlone", TPrinterRoad::AddPrinterAlone},
                      TPrinterRoadCase{"AddPrinterFromPrint", TPrinterRoad::AddPrinterFromPrint},
                      TPrinterRoadCase{"OpenedWhereOneIs", TPrinterRoad::OpenedWhereOneIs}),
    [](const ::testing::TestParamInfo<TPrinterRoadCase>& Info) {
        return std::string(Info.param.Name);
    });

namespace {

// The roads by which a start opens a label: given as the start's argument, or as the last
// document with "Open last document on start".
enum class TStartRoad { Argument, OpenLastDocument };

struct TStartRoadCase {
    const char* Name;
    TStartRoad Road;
};

void PrintTo(const TStartRoadCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// The modules, in its label's dots, of the EAN-13 of a label.
int32_t eanModule(const designer::TDocument& Doc) {
    const auto* ean = dynamic_cast<const document::TBarCodeData*>(Doc.GetLastGlyphData());
    return ean ? ean->Ratio.NarrowBar : 0;
}

} // namespace

class APageQueueLabelAtStart : public ProgramWindow,
                               public ::testing::WithParamInterface<TStartRoadCase> {};

// The program's default printer is a native ZPL printer; a label saved with the page queue
// "Office_PDF" (300 dpi), its EAN-13 of 4 dots a module, is opened by the start. The label
// takes its queue's dots once: the view draws 300 dpi, the label is not modified, its frame is
// 4 x 113 dots of the queue wide; it prints on the queue (its symbol reads, its bars within a
// module of 4 x 95 dots), and the file saved after it holds 4 dots a module. The label used to
// be drawn in the ZPL printer's dots, three times too wide, and its print went down the native
// road without a port.
TEST_P(APageQueueLabelAtStart, IsDrawnPrintedAndSavedInTheQueuesDots) {
    using namespace vantu::zebra::testing;
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("ZXingReader");
    const TStartRoad road = GetParam().Road;
    const QString pdf = addPageQueue(QStringLiteral("Office_PDF"));
    PrinterEmulator zebra;
    ASSERT_TRUE(zebra.ok()) << zebra.error().toStdString();
    writeZebraPrinter(m_home.path(), zebra.deviceUri());
    const TFormatData page = eanSheet();
    useFormat(page);
    const QString doc = saveLabelDocument(m_home.filePath("Office.dct"), page, [](auto& D) {
        D.SetPrinterName(QStringLiteral("Office_PDF"));
        D.GetLayer(0)->AddGlyphData(ean13(4));
    });
    const QString settings = m_home.filePath("Vantu.ini");
    QByteArray ini = fileBytes(settings) + "[General Tips]\r\nDefault Printer=Zebra\r\n";
    if (road == TStartRoad::OpenLastDocument)
        ini += "OpenLastDoc=1\r\n[LastOpenedFiles]\r\nLastDocName0=" + doc.toUtf8() + "\r\n";
    writeFile(settings, ini);
    rereadSettings(settings);

    bool printed = false;
    OnModal = [&](QDialog& Dialog) {
        if (auto* quantity = Dialog.findChild<QSpinBox*>(QStringLiteral("spQuantity")))
            printOneFromTheForm(Dialog, *quantity, printed);
    };
    QString opened;
    QString labelPrinter;
    QPoint viewDots;
    bool modified = true;
    int32_t module = 0;
    double frameMm = 0;
    int step = 0;
    const int result =
        run(road == TStartRoad::Argument ? QStringList{doc} : QStringList{},
            [&](shell::TVantuMainForm& Window, designer::TGDIMediator& M) {
                designer::TGdiFacade& F = M.GdiFacade();
                designer::TMDIChild* child = F.GetActiveChild();
                switch (step++) {
                case 0:
                    opened = F.GetActiveDocumentFileName();
                    labelPrinter = child->Document->PrinterName();
                    viewDots = child->View->GetPrinterResolution();
                    modified = (child->Document->GetState() & designer::dsModified) != 0;
                    module = eanModule(*child->Document);
                    F.SelectAll();
                    frameMm = selectionWidthMm(*child);
                    F.DeselectAll();
                    M.ExecuteCommand(QString(), CmdPrint);
                    return false;
                case 1:
                    EXPECT_TRUE(m_cups.waitForCompletedJobs(QStringLiteral("Office_PDF"), 1))
                        << m_cups.log().toStdString() << programLog();
                    M.ExecuteCommand(QString(), 17); // Save
                    return false;
                default:
                    return quit(Window);
                }
            });
    EXPECT_EQ(0, result) << programLog();
    EXPECT_EQ(QDir(doc).absolutePath(), QDir(opened).absolutePath());
    EXPECT_EQ(QStringLiteral("Office_PDF"), labelPrinter);
    EXPECT_EQ(QPoint(300, 300), viewDots) << "the view draws in the queue's dots";
    EXPECT_FALSE(modified) << "opening the label is no edit";
    EXPECT_EQ(4, module);
    const double dotMm = 25.4 / 300;
    EXPECT_NEAR(4 * EanSymbolModules * dotMm, frameMm, 4 * dotMm) << "the frame on screen";
    EXPECT_TRUE(printed) << programLog();
    EXPECT_EQ(0, zebra.jobCount()) << "nothing went to the native printer";

    // The printed page at the queue's 300 dpi: the first label's symbol reads and its bars
    // span 4 x 95 dots.
    const QString raster = m_home.filePath("page");
    runCommand("pdftoppm -r 300 -png -singlefile " + shellQuoted(pdf.toStdString()) + " " +
               shellQuoted(raster.toStdString()));
    const QImage sheet(raster + ".png");
    ASSERT_FALSE(sheet.isNull()) << programLog();
    const auto dots = [](double Tenths) { return int(std::lround(Tenths * 300 / 254)); };
    const QImage label = sheet.copy(dots(page.LeftMargin), dots(page.TopMargin),
                                    dots(page.LabWidth), dots(page.LabHeight));
    const QString labelFile = raster + "-label.png";
    ASSERT_TRUE(label.save(labelFile));
    EXPECT_TRUE(readWithZXing(labelFile.toStdString(), "EAN-13").has_value());
    EXPECT_NEAR(4 * EanBarModules, barsSpan(label, 30), 4) << "the printed page";

    // The file saved after the print, read again.
    designer::TDocument saved(doc);
    ASSERT_TRUE(saved.LoadFromFile());
    EXPECT_EQ(QStringLiteral("Office_PDF"), saved.PrinterName());
    EXPECT_EQ(4, eanModule(saved));
}

INSTANTIATE_TEST_SUITE_P(ProgramWindow, APageQueueLabelAtStart,
                         ::testing::Values(TStartRoadCase{"Argument", TStartRoad::Argument},
                                           TStartRoadCase{"OpenLastDocument",
                                                          TStartRoad::OpenLastDocument}),
                         [](const ::testing::TestParamInfo<TStartRoadCase>& Info) {
                             return std::string(Info.param.Name);
                         });

// The first start of the road above that opens the label where a printer is: skipped unless
// that case runs it. No printer is installed; the label gets the tool's EAN-13 and is saved, and
// the width drawn is noted beside it.
TEST(ProgramWindowFirstStart, SavesAnEanWithoutAPrinter) {
    const QString doc = qEnvironmentVariable("VANTU_FIRST_START");
    if (doc.isEmpty())
        GTEST_SKIP() << "the first start of ProgramWindow/BarcodeOnAPagePrinter.KeepsItsFrame";
    TOwnRuntime runtime;
    RecordingMessageService messages;
    ScopedMessageService scoped{messages};
    double designed = 0;
    QString printer = QStringLiteral("?");
    int step = 0;
    const int result = runProgram({doc},
                                  [&](shell::TVantuMainForm& Window, designer::TGDIMediator& M) {
                                      designer::TMDIChild* child = M.GdiFacade().GetActiveChild();
                                      switch (step++) {
                                      case 0:
                                          drawToolEan(M);
                                          return false;
                                      case 1:
                                          designed = selectionWidthMm(*child);
                                          printer = child->Document->PrinterName();
                                          M.ExecuteCommand(QStringLiteral("btnSave"), 17);
                                          return false;
                                      default:
                                          return quitWithoutSaving(Window, messages);
                                      }
                                  },
                                  {});
    EXPECT_EQ(0, result) << errorLogOf(qEnvironmentVariable("VANTU_HOME"));
    EXPECT_EQ(QString(), printer) << "no printer on this machine";
    EXPECT_GT(designed, 50.0);
    writeFile(designedWidthFile(doc), QByteArray::number(designed, 'f', 4));
}

// The error log's records, each as its unit and its text.
QList<std::pair<QString, QString>> logRecords(const std::string& Log) {
    QList<std::pair<QString, QString>> records;
    QString unit;
    for (const QString& line : QString::fromStdString(Log).split(u'\n')) {
        if (line.startsWith(QLatin1String("Unit=")))
            unit = line.mid(5).trimmed();
        else if (line.startsWith(QLatin1String("Info=")))
            records.append({unit, line.mid(5).trimmed()});
    }
    return records;
}

// A first start on a fresh data root: the log holds one record for each file the start made,
// naming it as it is written, and the format library's own warning about its empty file, and
// nothing else; the window's title names the program once, as the desktop shows it.
TEST_F(ProgramWindow, AFirstStartWritesOneRecordPerFileMade) {
    QString title;
    QString document;
    const int result = run({}, [&](shell::TVantuMainForm& Window, designer::TGDIMediator& M) {
        designer::TGdiFacade& F = M.GdiFacade();
        F.GetActiveChild()->parentWidget()->showMaximized();
        QCoreApplication::processEvents();
        title = Window.windowTitle();
        document = F.GetActiveDocumentFileName();
        return quit(Window);
    });
    EXPECT_EQ(0, result) << programLog();
    const QString folder = QDir(m_home.path()).absolutePath() + "/Samples/Format/";
    // Every record of the log, as its unit and its text.
    QStringList records;
    for (const auto& [unit, info] : logRecords(programLog()))
        records << unit + ": " + info;
    EXPECT_EQ(
        QStringList({"zInit: Vantu.ini not found : Vantu.ini generated with the default values",
                     "zInit: Labels.fmt directory not found : Labels.fmt generated in " + folder +
                         " with default values",
                     "MessageService: Your format file is empty. Vantu must create a "
                     "default labels.fmt file."}),
        records)
        << programLog();
    EXPECT_TRUE(QFileInfo::exists(folder + "Labels.fmt"));
    EXPECT_EQ("Vantu - [" + document + "]", title);
    // No display name of the program's: the desktop would write it after every window's title.
    EXPECT_EQ(QCoreApplication::applicationName(), QGuiApplication::applicationDisplayName());
}

// The Formulary module, back to Design, Quit: the layout saved is the one shown, and the next
// start (a process of its own on the same data root and registry) shows Design's bars again.
TEST_F(ProgramWindow, TheDesignBarsComeBackAtTheNextStart) {
    int step = 0;
    bool shownBack = false;
    const int result = run({}, [&](shell::TVantuMainForm& Window, designer::TGDIMediator&) {
        switch (step++) {
        case 0:
            Window.model().SwitchModule(shell::modFormulary);
            return false;
        case 1:
            Window.model().SwitchModule(shell::modDesign);
            return false;
        default:
            shownBack = Window.barView().toolBar(shell::StandardBar)->isVisible();
            return quit(Window);
        }
    });
    EXPECT_EQ(0, result) << programLog();
    EXPECT_TRUE(shownBack);
    QSettings registry(QStringLiteral("Morvi Systems"), QStringLiteral("Vantu"));
    for (const char* bar : {"Standard", "Formatting", "Tools"})
        EXPECT_EQ(1, registry.value(QStringLiteral("Bars/Design/%1/Visible").arg(bar)).toInt())
            << bar;

    EXPECT_TRUE(passesInAProcessOfItsOwn(m_home.path(), "VANTU_NEXT_START", "1",
                                         "ProgramWindowNextStart.ShowsTheDesignBars"));
}

// The second start of the case above: skipped unless that case runs it.
TEST(ProgramWindowNextStart, ShowsTheDesignBars) {
    if (!qEnvironmentVariableIsSet("VANTU_NEXT_START"))
        GTEST_SKIP() << "the second start of ProgramWindow.TheDesignBarsComeBackAtTheNextStart";
    TOwnRuntime runtime;
    RecordingMessageService messages;
    ScopedMessageService scoped{messages};
    QStringList hidden;
    QStringList unticked;
    const int result = runProgram(
        {},
        [&](shell::TVantuMainForm& Window, designer::TGDIMediator&) {
            const std::pair<int, const char*> bars[] = {{shell::StandardBar, "btnStandardBar"},
                                                        {shell::FormattingBar, "btnFormattingBar"},
                                                        {shell::ToolsBar, "btnToolBar"}};
            for (const auto& [bar, button] : bars) {
                if (!Window.barView().toolBar(bar)->isVisible())
                    hidden << QString::number(bar);
                if (!Window.barView().action(QLatin1String(button))->isChecked())
                    unticked << QLatin1String(button);
            }
            return quitWithoutSaving(Window, messages);
        },
        {});
    EXPECT_EQ(0, result) << errorLogOf(qEnvironmentVariable("VANTU_HOME"));
    EXPECT_EQ(QStringList(), hidden);
    EXPECT_EQ(QStringList(), unticked);
}

namespace {

// crudini's reading of a value of the data root's "Vantu.ini"; empty when it has none.
QString settingOf(const QString& Home, const char* Section, const char* Key) {
    const ProgramRun run = vantu::testing::runProgram(
        QStringLiteral("crudini"),
        {"--get", QDir(Home).filePath("Vantu.ini"), QLatin1String(Section), QLatin1String(Key)});
    return run.exitCode == 0 ? QString::fromUtf8(run.out).trimmed() : QString();
}

// The registry key where a restore says that a configuration waits for the next start.
const QString ParamsKey = QStringLiteral("\\Software\\Morvi Systems\\Vantu\\Params");

bool configurationWaits() {
    TZRegistry registry;
    return registry.OpenKeyReadOnly(ParamsKey) && registry.ValueExists(QStringLiteral("ConfRes")) &&
           registry.ReadBool(QStringLiteral("ConfRes"));
}

// What a restore of the configuration leaves when the person answers Yes to its question: the
// settings file as the archive holds it (the live one with a section of its own) in the staging
// folder "Config", and the registry's word that it waits, to replace the live one.
void stageRestoredSettings(const QString& Home) {
    QByteArray restored = fileBytes(QDir(Home).filePath("Vantu.ini"));
    restored += "\r\n[Restored]\r\nMarker=from the archive\r\n";
    writeFile(QDir(Home).filePath("Config/Vantu.ini"), restored);
    TZRegistry registry;
    registry.OpenKey(ParamsKey, true);
    registry.WriteBool(QStringLiteral("ConfRes"), true);
    registry.WriteInteger(QStringLiteral("ResMode"), 2);
}

} // namespace

// A configuration restored while the program runs waits for its next start: the
// Administration module shown twice (the backup plug-in made anew each time), an option
// changed (Show Grid) and Quit leave "Vantu.ini" the program's own and the restored one
// staged. The next start (a process of its own on the same data root and registry) puts it in
// place, changes the option again and quits: crudini reads the restored value afterwards. The
// plug-in used to put it in place as the module came back, and the program then wrote its old
// settings over it; and a start that had read the old file before putting the new one in
// place wrote the old one back as it ended.
TEST_F(ProgramWindow, ARestoredConfigurationWaitsForTheNextStart) {
    REQUIRE_PEER("crudini");
    int step = 0;
    const int result = run({}, [&](shell::TVantuMainForm& Window, designer::TGDIMediator&) {
        switch (step++) {
        case 0:
            stageRestoredSettings(m_home.path());
            Window.model().SwitchModule(shell::modAdministration);
            return false;
        case 1:
            Window.model().SwitchModule(shell::modDesign);
            return false;
        case 2:
            Window.model().SwitchModule(shell::modAdministration);
            return false;
        case 3:
            Window.model().SwitchModule(shell::modDesign);
            Window.model().BtnClick(QStringLiteral("btnShowGrid"));
            return false;
        default:
            return quit(Window);
        }
    });
    EXPECT_EQ(0, result) << programLog();
    EXPECT_EQ(settingOf(m_home.path(), "Grid", "Grid Show"), "1");
    EXPECT_EQ(settingOf(m_home.path(), "Restored", "Marker"), QString());
    EXPECT_TRUE(QFileInfo::exists(m_home.filePath("Config/Vantu.ini")));
    EXPECT_TRUE(configurationWaits());

    EXPECT_TRUE(passesInAProcessOfItsOwn(m_home.path(), "VANTU_RESTORED_START", "1",
                                         "ProgramWindowNextStart.TakesTheRestoredSettings"));
    EXPECT_EQ(settingOf(m_home.path(), "Restored", "Marker"), "from the archive");
    EXPECT_EQ(settingOf(m_home.path(), "Grid", "Grid Show"), "1");
    EXPECT_FALSE(QFileInfo::exists(m_home.filePath("Config")));
    EXPECT_FALSE(configurationWaits());
}

// The next start of the case above: skipped unless that case runs it. The restored settings
// are the program's from the start on; the option changed makes the end write them.
TEST(ProgramWindowNextStart, TakesTheRestoredSettings) {
    if (!qEnvironmentVariableIsSet("VANTU_RESTORED_START"))
        GTEST_SKIP()
            << "the next start of ProgramWindow.ARestoredConfigurationWaitsForTheNextStart";
    TOwnRuntime runtime;
    RecordingMessageService messages;
    ScopedMessageService scoped{messages};
    QString marker;
    const int result = runProgram(
        {},
        [&](shell::TVantuMainForm& Window, designer::TGDIMediator&) {
            if (const ComPtr<IIniFile_It> ini = GetIniFile(programState().ApplicationIniFile))
                marker = ini->ReadString(QStringLiteral("Restored"), QStringLiteral("Marker"), {});
            Window.model().BtnClick(QStringLiteral("btnShowGrid"));
            return quitWithoutSaving(Window, messages);
        },
        {});
    EXPECT_EQ(0, result) << errorLogOf(qEnvironmentVariable("VANTU_HOME"));
    EXPECT_EQ(marker, "from the archive");
}

// Module after module, each shows the bars, the status line and the banner links its state
// sets: the Print module hides the status line and shows none of Design's links, Design shows
// them again with its status line, the Data source module shows its own links.
TEST_F(ProgramWindow, EachModuleShowsItsOwnStatusLineAndLinks) {
    const auto links = [](shell::TVantuMainForm& Window) {
        QStringList shown;
        for (const char* name : {"pnDatabase", "pnVariable", "pnText"})
            if (Window.findChild<QLabel*>(QLatin1String(name))->isVisible())
                shown << QLatin1String(name);
        return shown;
    };
    QStringList seen;
    int step = 0;
    const int result = run({}, [&](shell::TVantuMainForm& Window, designer::TGDIMediator&) {
        const auto note = [&](const char* Module) {
            seen << QStringLiteral("%1: status %2, links %3")
                        .arg(Module)
                        .arg(Window.statusLineWidget().isVisible() ? "shown" : "hidden")
                        .arg(links(Window).join(' '));
        };
        switch (step++) {
        case 0:
            note("Design");
            Window.model().SwitchModule(shell::modPrint);
            return false;
        case 1:
            note("Print");
            Window.model().SwitchModule(shell::modDesign);
            return false;
        case 2:
            note("Design");
            Window.model().SwitchModule(shell::modDataSource);
            return false;
        case 3:
            note("Data source");
            Window.model().SwitchModule(shell::modDesign);
            return false;
        default:
            note("Design");
            return quit(Window);
        }
    });
    EXPECT_EQ(0, result) << programLog();
    const QString design = "Design: status shown, links pnDatabase pnVariable pnText";
    EXPECT_EQ(QStringList({design, "Print: status hidden, links ", design,
                           "Data source: status hidden, links pnDatabase pnVariable", design}),
              seen);
}

// Each plug-in the program frees after its use opens its window again in the same run: the
// batch wizard (New and Cancel, New and Quit, then the home page's "Open a printing batch
// file"), the audit's report and the phrase library's test of an access key, twice each. After
// each use the trap makes what a freed library leaves behind unreadable, as another mapping
// taking its place would: Qt's font cache still holds the fonts of the wizard's steps.
TEST_F(ProgramWindow, EachPlugInFreedAfterItsUseOpensAgain) {
    addPageQueue(QStringLiteral("Page"));
    TFreedLibraryTrap trap;
    QStringList shown;
    int wizards = 0;
    OnModal = [&](QDialog& Dialog) {
        if (Dialog.property("handledByTheTest").toBool())
            return;
        // A copy of its own: the name's letters are the plug-in's.
        const QString name(Dialog.objectName().constData(), Dialog.objectName().size());
        const std::pair<const char*, const char*> plugIns[] = {{"WizBatchDlg", "Batch.so"},
                                                               {"Report_DG", "Audit.so"},
                                                               {"TestAccessKey", "Phrasebook.so"}};
        for (const auto& [window, library] : plugIns) {
            if (name != QLatin1String(window))
                continue;
            Dialog.setProperty("handledByTheTest", true);
            shown << name;
            EXPECT_TRUE(trap.note(QLatin1String(library))) << library;
            if (name == QLatin1String("WizBatchDlg"))
                Dialog.findChild<QAbstractButton*>(wizards++ == 0 ? "btAbort" : "btQuit")->click();
            else
                Dialog.reject();
        }
    };
    int reserved = 0;
    int step = 0;
    const int result = run({}, [&](shell::TVantuMainForm& Window, designer::TGDIMediator&) {
        // The explorer of the module shown: each module of the side bar has its own.
        const auto explorer = [&]() -> modules::TModuleExplorer& {
            for (auto* shownModule : Window.formPanel().findChildren<modules::TModule_Dg*>())
                if (shownModule->isVisible())
                    return shownModule->explorer();
            throw std::logic_error("no explorer is shown");
        };
        const auto command = [&](uint16_t Id) {
            Window.model().CurrentMediator()->ExecuteCommand(QString(), Id);
        };
        if (step > 0)
            reserved += trap.arm();
        switch (step++) {
        case 0:
        case 1:
            Window.model().SwitchModule(shell::modPrint);
            explorer().SetSelection(
                {modules::testing::nodeAtPath(explorer(), QStringLiteral("Printing Batch"))});
            explorer().PopupItemClick(0); // New
            return false;
        case 2:
            explorer().SetSelection({explorer().Top()});
            m_messages.queueText(m_home.filePath("Samples/Batch/Batch0.bth"));
            command(250);
            return false;
        case 3:
        case 4:
            Window.model().SwitchModule(shell::modAdministration);
            explorer().SetSelection(
                {modules::testing::nodeAtPath(explorer(), QStringLiteral("Document Audit/Audit"))});
            command(286);
            return false;
        case 5:
        case 6:
            Window.model().SwitchModule(shell::modDataSource);
            Window.findChild<QAction*>(QStringLiteral("TestKey"))->trigger();
            return false;
        default:
            Window.model().SwitchModule(shell::modDesign);
            return quit(Window);
        }
    });
    EXPECT_EQ(0, result) << programLog();
    EXPECT_EQ((QStringList{"WizBatchDlg", "WizBatchDlg", "WizBatchDlg", "Report_DG", "Report_DG",
                           "TestAccessKey", "TestAccessKey"}),
              shown);
    EXPECT_EQ(0, reserved) << "a freed plug-in left its place";
    EXPECT_TRUE(QFileInfo(m_home.filePath("Samples/Batch/Batch0.bth")).isFile());
}

namespace {

class FormWithoutADocument : public ProgramWindow,
                             public ::testing::WithParamInterface<const char*> {};

} // namespace

// The standard form of the Print module before any document is chosen: Preview, or Print, says
// so once and the form stays for the choice; nothing is read of a document without a name, and
// nothing prints.
TEST_P(FormWithoutADocument, TellsOnceAndKeepsTheForm) {
    const QString pdf = addPageQueue(QStringLiteral("Page"));
    int ticks = 0;
    bool stayed = false;
    OnModal = [&](QDialog& Dialog) {
        auto* button = Dialog.findChild<QAbstractButton*>(QLatin1String(GetParam()));
        if (!button || !Dialog.findChild<QSpinBox*>(QStringLiteral("spQuantity")))
            return;
        if (ticks++ == 0) {
            QTimer::singleShot(0, button, &QAbstractButton::click);
            return;
        }
        if (ticks < 4)
            return;
        stayed = Dialog.isVisible();
        Dialog.findChild<QAbstractButton*>(QStringLiteral("btnCancel"))->click();
    };
    int step = 0;
    const int result = run({}, [&](shell::TVantuMainForm& Window, designer::TGDIMediator&) {
        switch (step++) {
        case 0:
            Window.model().SwitchModule(shell::modPrint);
            Window.model().CurrentMediator()->ExecuteCommand(QString(), CmdPrint);
            return false;
        default:
            Window.model().SwitchModule(shell::modDesign);
            return quit(Window);
        }
    });
    EXPECT_EQ(0, result) << programLog();
    EXPECT_TRUE(stayed) << "the form stays for a document\n" << programLog();
    QStringList shown = m_messages.texts();
    for (const auto& [unit, info] : logRecords(programLog()))
        if (unit == QLatin1String("MessageService"))
            shown << info;
    // The format library's own warning of a first start, and the question of the quit, aside.
    shown.removeAll(QStringLiteral("Save Document1.dct before close?"));
    shown.removeAll(
        QStringLiteral("Your format file is empty. Vantu must create a default labels.fmt file."));
    // The form is a plug-in's, whose message service here is its own: it logs what it shows.
    ASSERT_EQ(1, shown.size()) << shown.join(" | ").toStdString();
    EXPECT_TRUE(shown.first().endsWith(QStringLiteral("Choose a document to print.")))
        << shown.first().toStdString();
    EXPECT_EQ(0, m_cups.completedJobs(QStringLiteral("Page")));
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

INSTANTIATE_TEST_SUITE_P(ProgramWindow, FormWithoutADocument,
                         ::testing::Values("btnPreview", "btnPrint"),
                         [](const ::testing::TestParamInfo<const char*>& Info) {
                             return std::string(Info.param).substr(3);
                         });

// A label counting its labels, saved on a machine without any printer and opened here, where it
// takes the current one; previewed from the print form and nothing printed: the quit asks
// nothing, the document is the same file and its counter has not moved.
TEST_F(ProgramWindow, APreviewLeavesTheDocumentAsItWas) {
    addPageQueue(QStringLiteral("Page"));
    addPageQueue(QStringLiteral("Other"));
    useFormat(pageOfTen());
    const QString doc = counterLabel(m_home.filePath("CounterLabel.dct"), pageOfTen(), QString(),
                                     QStringLiteral("Arial"));
    const QByteArray saved = fileBytes(doc);
    bool previewed = false;
    previewOnceFromTheForm(3, previewed);
    int step = 0;
    const int result = run({doc}, [&](shell::TVantuMainForm& Window, designer::TGDIMediator& M) {
        switch (step++) {
        case 0:
            // The label's text selected, as it is once bound to its counter.
            M.GdiFacade().SelectAll();
            M.ExecuteCommand(QString(), CmdPrint);
            return false;
        default:
            // Answered only if asked, which it must not be.
            return quit(Window);
        }
    });
    EXPECT_EQ(0, result) << programLog();
    EXPECT_TRUE(previewed) << programLog();
    EXPECT_FALSE(m_messages.texts().contains(QStringLiteral("Save CounterLabel.dct before close?")))
        << m_messages.texts().join(" | ").toStdString();
    EXPECT_EQ(QStringLiteral("0001"), storedCounter(doc));
    EXPECT_TRUE(saved == fileBytes(doc)) << "the document's file is unchanged";
    for (const char* queue : {"Page", "Other"})
        EXPECT_EQ(0, m_cups.completedJobs(QLatin1String(queue))) << queue;
}

// The program's printer last on the native Zebra (the label opened at the start names it), a
// new label on the scheduler's queue the options name as default printer, as the printer box
// shows it: the print form opened from the designer proposes that queue, the label's own.
TEST_F(ProgramWindow, ThePrintFormProposesTheLabelsOwnPrinter) {
    PrinterEmulator emulator;
    ASSERT_TRUE(emulator.ok()) << emulator.error().toStdString();
    writeZebraPrinter(m_home.path(), emulator.deviceUri());
    addPageQueue(QStringLiteral("Page"));
    useFormat(pageOfTen());
    const QString doc = counterLabel(m_home.filePath("Zebra.dct"), pageOfTen(),
                                     QStringLiteral("Zebra"), QStringLiteral("Arial"));
    QString holderBefore;
    QString labelPrinter;
    QString boxPrinter;
    QStringList proposed;
    OnModal = [&](QDialog& Dialog) {
        if (Dialog.findChild<QSpinBox*>(QStringLiteral("spQuantity")) == nullptr)
            return;
        auto* printers = Dialog.findChild<QComboBox*>(QStringLiteral("cbPrinterName"));
        proposed << (printers ? printers->currentText() : QStringLiteral("<no printer box>"));
        Dialog.findChild<QAbstractButton*>(QStringLiteral("btnCancel"))->click();
    };
    int step = 0;
    const int result = run({doc}, [&](shell::TVantuMainForm& Window, designer::TGDIMediator& M) {
        switch (step++) {
        case 0:
            if (TPrinterVar* holder = programState().PrinterVar; holder && holder->PrinterIntf)
                holderBefore = holder->PrinterIntf->GetPrinterName();
            SetDefaultPrinter(QStringLiteral("Page"));
            M.ExecuteCommand(QString(), 11); // New
            return false;
        case 1:
            labelPrinter = M.GdiFacade().GetActiveChild()->Document->PrinterName();
            boxPrinter = Window.model().item(QStringLiteral("cbPrinter")).Text();
            M.ExecuteCommand(QString(), CmdPrint);
            return false;
        default:
            return quit(Window);
        }
    });
    EXPECT_EQ(0, result) << programLog();
    EXPECT_EQ(QStringLiteral("Zebra"), holderBefore);
    EXPECT_EQ(QStringLiteral("Page"), labelPrinter);
    EXPECT_EQ(QStringLiteral("Page"), boxPrinter);
    EXPECT_EQ(QStringList{QStringLiteral("Page")}, proposed) << programLog();
}

// A label with its own automatic counter printed from the designer, five labels: the print is
// a change of the label, which Save keeps. Closed and opened again, the next label printed is
// 0006; the counter it advanced once more is offered for saving at the quit.
TEST_F(ProgramWindow, APrivateCounterPrintedCountsOnAfterTheSave) {
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("ZXingReader");
    const QString pdf = addPageQueue(QStringLiteral("Page"));
    useFormat(pageOfTen());
    const QString doc = counterLabel(m_home.filePath("Serials.dct"), pageOfTen(),
                                     QStringLiteral("Page"), QStringLiteral("Arial"));
    int quantity = 5;
    int forms = 0;
    OnModal = [&](QDialog& Dialog) {
        auto* count = Dialog.findChild<QSpinBox*>(QStringLiteral("spQuantity"));
        if (count == nullptr)
            return;
        ++forms;
        count->setValue(quantity);
        Dialog.findChild<QAbstractButton*>(QStringLiteral("btnPrint"))->click();
        Dialog.findChild<QAbstractButton*>(QStringLiteral("btnCancel"))->click();
    };
    const auto printed = [&](int Jobs) {
        EXPECT_TRUE(m_cups.waitForCompletedJobs(QStringLiteral("Page"), Jobs))
            << m_cups.log().toStdString() << programLog();
        return readSheet(pdf, 1, pageOfTen(), m_home.path());
    };
    QStringList first, second;
    bool modifiedByThePrint = false;
    QString savedCounter;
    QStringList asked;
    int step = 0;
    const int result = run({doc}, [&](shell::TVantuMainForm& Window, designer::TGDIMediator& M) {
        designer::TGdiFacade& F = M.GdiFacade();
        switch (step++) {
        case 0:
            M.ExecuteCommand(QString(), CmdPrint);
            return false;
        case 1:
            first = printed(1);
            modifiedByThePrint =
                (F.GetActiveChild()->Document->GetState() & designer::dsModified) != 0;
            M.ExecuteCommand(QString(), 17); // Save
            savedCounter = storedCounter(doc);
            m_messages.clear();
            M.ExecuteCommand(QString(), 15); // Close: nothing left to save
            asked = m_messages.texts();
            Window.model().setPendingOpen(doc, 1);
            M.ExecuteCommand(QString(), 13); // Open
            return false;
        case 2:
            quantity = 1;
            M.ExecuteCommand(QString(), CmdPrint);
            return false;
        default:
            second = printed(2);
            m_messages.clear();
            return quit(Window);
        }
    });
    EXPECT_EQ(0, result) << programLog();
    EXPECT_EQ(2, forms);
    QStringList five(10, QString());
    for (int n = 1; n <= 5; ++n)
        five[n - 1] = QStringLiteral("%1").arg(n, 4, 10, QChar(u'0'));
    EXPECT_EQ(five, first) << programLog();
    EXPECT_TRUE(modifiedByThePrint);
    EXPECT_EQ(QStringLiteral("0006"), savedCounter);
    EXPECT_EQ(QStringList(), asked);
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(QStringLiteral("0006"), second.first()) << second.join(' ').toStdString();
    EXPECT_EQ(QStringList{QStringLiteral("Save Serials.dct before close?")}, m_messages.texts());
    EXPECT_EQ(QStringLiteral("0006"), storedCounter(doc)) << "the quit answered No";
}

namespace {

// The serial numbers of the labels of a ZPL job: the texts each label's text fields print, in
// order, its "^SN" fields written out as the printer counts them.
QStringList zplSerials(const QByteArray& Job) {
    QStringList serials;
    const vantu::zebra::testing::TZplReader reader(serialsWrittenOut(Job));
    for (const auto& label : reader.Labels)
        for (const auto& field : label.Fields)
            if (field.Barcode.isEmpty() && !field.Data.isEmpty())
                serials << QString::fromLatin1(field.Data);
    return serials;
}

QStringList serialRange(int From, int Count) {
    QStringList serials;
    for (int n = From; n < From + Count; ++n)
        serials << QStringLiteral("%1").arg(n, 4, 10, QChar(u'0'));
    return serials;
}

} // namespace

// A label counting its labels with a counter of its own or a public one, printed from the print
// form on a ZPL printer: three labels, then the same button again, now "RePrint", with nothing
// changed, then two labels. The RePrint sends the same three labels again; the next print goes
// on at 0004. The print after a RePrint of a label of its own counter used to end the program
// (the text's data kept the factory of the first job's print view, freed), and the RePrint of a
// public counter sent nothing and said nothing.
class RePrintFromTheForm : public ProgramWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(RePrintFromTheForm, PrintsTheSameLabelsAgainAndTheNextOnesAfter) {
    const bool publicCounter = GetParam();
    PrinterEmulator printer;
    ASSERT_TRUE(printer.ok()) << printer.error().toStdString();
    writeZebraPrinter(m_home.path(), printer.deviceUri());
    const TFormatData roll = drvengine::testing::rowFormat(QStringLiteral("Roll"), 1000, 500);
    useFormat(roll);
    const QString doc = saveLabelDocument(m_home.filePath("Serials.dct"), roll, [](auto& D) {
        D.SetPrinterName(QStringLiteral("Zebra"));
        D.GetLayer(0)->AddGlyphData(boundText(QStringLiteral("Serial"), 20, "Zebra Font D"));
    });
    const auto counter = serialCounter();
    if (publicCounter)
        ASSERT_TRUE(
            writePublicVariables(m_home.filePath("Samples/Data/Public.dat"), {counter.get()}));
    else
        writeVariables(doc, {counter.get()});
    QStringList captions;
    bool formShown = false;
    OnModal = [&](QDialog& Dialog) {
        auto* quantity = Dialog.findChild<QSpinBox*>(QStringLiteral("spQuantity"));
        if (quantity == nullptr || formShown)
            return;
        formShown = true;
        auto* print = Dialog.findChild<QAbstractButton*>(QStringLiteral("btnPrint"));
        quantity->setValue(3);
        print->click();
        captions << print->text().remove(u'&');
        print->click();
        captions << print->text().remove(u'&');
        quantity->setValue(2);
        captions << print->text().remove(u'&');
        print->click();
        Dialog.findChild<QAbstractButton*>(QStringLiteral("btnCancel"))->click();
    };
    const int result = printOnceAndQuit(doc);
    EXPECT_EQ(0, result) << programLog();
    EXPECT_TRUE(formShown) << programLog();
    EXPECT_EQ(QStringList({"RePrint", "RePrint", "Print"}), captions);
    EXPECT_TRUE(printer.waitForJobs(3)) << m_cups.log().toStdString() << programLog();
    QList<QStringList> jobs;
    for (int job = 1; job <= printer.jobCount(); ++job)
        jobs << zplSerials(printer.job(job));
    EXPECT_EQ(QList<QStringList>({serialRange(1, 3), serialRange(1, 3), serialRange(4, 2)}), jobs)
        << programLog();
}

INSTANTIATE_TEST_SUITE_P(ProgramWindow, RePrintFromTheForm, ::testing::Values(false, true),
                         [](const auto& Info) {
                             return Info.param ? std::string("PublicCounter")
                                               : std::string("ItsOwnCounter");
                         });

// A label counting with a counter of its own or a public one, printed from the print form on a
// native printer whose line lacks its port, twice: the printer refuses each job before it takes
// any label, and the values each job took are given back. The label is no edit, the public
// store keeps its counter (as crudini reads it); the label, put on the page queue from the
// bar's list, prints 0001 and 0002 from the form, and the counter goes on at 0003. A refused
// job used to use its values up.
class ARefusedPrint : public ProgramWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(ARefusedPrint, GivesItsCounterValuesBack) {
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("ZXingReader");
    REQUIRE_PEER("crudini");
    const bool publicCounter = GetParam();
    const QString pdf = addPageQueue(QStringLiteral("Page"));
    writeFile(m_home.filePath("Printers.nat"), "Zebra;;Z-4000 (200 dpi);ZebraDriver;Zebra;1;1\r\n");
    useFormat(pageOfTen());
    const QString store = m_home.filePath("Samples/Data/Public.dat");
    const QString doc = saveLabelDocument(m_home.filePath("Serials.dct"), pageOfTen(), [](auto& D) {
        D.SetPrinterName(QStringLiteral("Zebra"));
        D.GetLayer(0)->AddGlyphData(boundBarcode(QStringLiteral("Serial"), 60));
    });
    const auto counter = serialCounter();
    if (publicCounter)
        ASSERT_TRUE(writePublicVariables(store, {counter.get()}));
    else
        writeVariables(doc, {counter.get()});
    const auto storedValue = [&] {
        return publicCounter ? crudiniGet(store, QStringLiteral("Serial_Folio"),
                                          QStringLiteral("CurrentValue"))
                             : storedCounter(doc);
    };
    const int quantities[] = {3, 3, 2};
    int forms = 0;
    OnModal = [&](QDialog& Dialog) {
        auto* quantity = Dialog.findChild<QSpinBox*>(QStringLiteral("spQuantity"));
        if (quantity == nullptr || forms >= 3)
            return;
        quantity->setValue(quantities[forms++]);
        Dialog.findChild<QAbstractButton*>(QStringLiteral("btnPrint"))->click();
        // A refused job has closed the form.
        if (Dialog.isVisible())
            Dialog.findChild<QAbstractButton*>(QStringLiteral("btnCancel"))->click();
    };
    QString afterTheRefusal;
    bool modified = true;
    QStringList printed;
    QString afterThePrint;
    int step = 0;
    const int result = run({doc}, [&](shell::TVantuMainForm& Window, designer::TGDIMediator& M) {
        switch (step++) {
        case 0:
        case 1:
            M.ExecuteCommand(QString(), CmdPrint);
            return false;
        case 2: {
            modified =
                (M.GdiFacade().GetActiveChild()->Document->GetState() & designer::dsModified) != 0;
            M.ExecuteCommand(QString(), 17); // Save
            afterTheRefusal = storedValue();
            shell::TBarItem& box = Window.model().item(QStringLiteral("cbPrinter"));
            choosePrinter(Window, int32_t(box.Items().indexOf(QStringLiteral("Page"))));
            M.ExecuteCommand(QString(), CmdPrint);
            return false;
        }
        default:
            EXPECT_TRUE(m_cups.waitForCompletedJobs(QStringLiteral("Page"), 1))
                << m_cups.log().toStdString() << programLog();
            printed = readSheet(pdf, 1, pageOfTen(), m_home.path());
            M.ExecuteCommand(QString(), 17); // Save
            afterThePrint = storedValue();
            return quit(Window);
        }
    });
    EXPECT_EQ(0, result) << programLog();
    EXPECT_EQ(3, forms) << programLog();
    EXPECT_FALSE(modified) << "a refused print is no edit";
    // The print engine's box, with no one to answer it here, goes to the error log.
    EXPECT_TRUE(
        logInfos().contains(QStringLiteral("The printer \"Zebra\" has no port: nothing was sent.")))
        << programLog();
    EXPECT_EQ(QStringLiteral("0001"), afterTheRefusal) << programLog();
    QStringList expected(10, QString());
    expected[0] = QStringLiteral("0001");
    expected[1] = QStringLiteral("0002");
    EXPECT_EQ(expected, printed) << programLog();
    EXPECT_EQ(QStringLiteral("0003"), afterThePrint) << programLog();
}

INSTANTIATE_TEST_SUITE_P(ProgramWindow, ARefusedPrint, ::testing::Values(false, true),
                         [](const auto& Info) {
                             return Info.param ? std::string("PublicCounter")
                                               : std::string("ItsOwnCounter");
                         });

namespace {

// A Code 128 bound to the counter "Serial", its design data printed in place of a value it
// refuses, printed from the print form on a page printer or a ZPL printer.
struct TBoundBarcodeCase {
    const char* Name;
    bool Zpl;
    TBarcodeEnum Type;
    const char* DesignData;
    int Digits;
    const char* First;
    // What each of the three labels reads.
    QStringList Read;
    // The value the barcode refused and the window tells; empty when none.
    const char* Refused;
    // The ZPL printer counts the barcode's labels itself ("^SN"), from the first label's value.
    bool PrinterCounts;
};

void PrintTo(const TBoundBarcodeCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// A label document at Path of format F on the printer Printer: a Code 128 of the case's type and
// design data, with use default, bound to the counter "Serial" of the case's digits.
QString code128Label(const QString& Path, const TFormatData& F, const QString& Printer,
                     const TBoundBarcodeCase& Case) {
    const QString doc = saveLabelDocument(Path, F, [&](designer::TDocument& D) {
        D.SetPrinterName(Printer);
        auto barcode = boundBarcode(QStringLiteral("Serial"), 20, Case.Type);
        barcode->SetBCText(QLatin1String(Case.DesignData));
        barcode->UseDefault = true;
        D.GetLayer(0)->AddGlyphData(std::move(barcode));
    });
    const auto counter = serialCounter();
    counter->Folio->NbDigit = Case.Digits;
    counter->CurrentValue = QLatin1String(Case.First);
    writeVariables(doc, {counter.get()});
    return doc;
}

// The texts of the barcodes a ZPL job prints, label after label.
QStringList zplBarcodes(const QByteArray& Job) {
    QStringList texts;
    const vantu::zebra::testing::TZplReader reader(serialsWrittenOut(Job));
    for (const auto& label : reader.Labels)
        for (const auto& field : label.Fields)
            if (!field.Barcode.isEmpty())
                texts << QString::fromLatin1(field.Text);
    return texts;
}

// Whether each barcode field of a ZPL job is counted by the printer ("^SN"); one per field.
QList<bool> zplBarcodesCounted(const QByteArray& Job) {
    QList<bool> counted;
    const vantu::zebra::testing::TZplReader reader(Job);
    for (const auto& label : reader.Labels)
        for (const auto& field : label.Fields)
            if (!field.Barcode.isEmpty())
                counted << field.Serial;
    return counted;
}

} // namespace

// The counter's "0001" has no code set of its own: it takes the design data's, and the labels
// read 0001 to 0003 (they used to read the design data, with nothing said). A value that no
// code set makes valid ("001" under code set C, an odd count of digits) prints the design
// data on every label, logged once and told once by the print form; the ZPL printer, which
// counts on from the first label's data, used to count the design data up. A valid value is
// still counted by the ZPL printer, the manual Code 128's as the automatic one's.
class BoundBarcodeFromTheForm : public ProgramWindow,
                                public ::testing::WithParamInterface<TBoundBarcodeCase> {};

TEST_P(BoundBarcodeFromTheForm, PrintsTheCountersValuesOrTellsWhyNot) {
    using namespace vantu::zebra::testing;
    const TBoundBarcodeCase& c = GetParam();
    REQUIRE_PEER("ZXingReader");
    if (c.Zpl) {
        REQUIRE_PEER(zplRendererInstalled(), ZplRendererPeer);
    } else {
        REQUIRE_PEER("pdftoppm");
    }
    std::optional<PrinterEmulator> zebra;
    QString pdf;
    TFormatData format = pageOfTen();
    if (c.Zpl) {
        zebra.emplace();
        ASSERT_TRUE(zebra->ok()) << zebra->error().toStdString();
        writeZebraPrinter(m_home.path(), zebra->deviceUri());
        format = drvengine::testing::rowFormat(QStringLiteral("Roll"), 1000, 500);
    } else {
        pdf = addPageQueue(QStringLiteral("Page"));
    }
    useFormat(format);
    const QString doc =
        code128Label(m_home.filePath("Coded.dct"), format, c.Zpl ? "Zebra" : "Page", c);
    bool printed = false;
    OnModal = [&](QDialog& Dialog) {
        auto* quantity = Dialog.findChild<QSpinBox*>(QStringLiteral("spQuantity"));
        if (quantity == nullptr || printed)
            return;
        printed = true;
        quantity->setValue(3);
        Dialog.findChild<QAbstractButton*>(QStringLiteral("btnPrint"))->click();
        Dialog.findChild<QAbstractButton*>(QStringLiteral("btnCancel"))->click();
    };
    const int result = printOnceAndQuit(doc);
    EXPECT_EQ(0, result) << programLog();
    ASSERT_TRUE(printed) << programLog();

    if (c.Zpl) {
        ASSERT_TRUE(zebra->waitForJobs(1)) << m_cups.log().toStdString() << programLog();
        const QByteArray zpl = serialsWrittenOut(zebra->job(1));
        EXPECT_EQ(c.Read, zplBarcodes(zebra->job(1))) << zpl.toStdString();
        const QList<bool> counted = zplBarcodesCounted(zebra->job(1));
        EXPECT_FALSE(counted.isEmpty());
        EXPECT_EQ(QList<bool>(counted.size(), c.PrinterCounts), counted)
            << zebra->job(1).toStdString();
        // Drawn by zpl-renderer-js and read back.
        QTemporaryDir drawn;
        const TRenderedLabels labels = renderZpl(zpl, drawn.path(), 100, 50, 8);
        ASSERT_TRUE(labels.Error.isEmpty()) << labels.Error.toStdString();
        QStringList read;
        for (const QString& file : labels.Files)
            read << QString::fromStdString(
                readWithZXing(file.toStdString(), "Code128").value_or("<none>"));
        EXPECT_EQ(c.Read, read) << zpl.toStdString();
    } else {
        ASSERT_TRUE(m_cups.waitForCompletedJobs(QStringLiteral("Page"), 1))
            << m_cups.log().toStdString() << programLog();
        QStringList expected(10, QString());
        for (int i = 0; i < c.Read.size(); ++i)
            expected[i] = c.Read[i];
        EXPECT_EQ(expected, readSheet(pdf, 1, format, m_home.path())) << programLog();
    }

    expectToldOnce(c.Refused);
}

const TBoundBarcodeCase BoundBarcodeCases[] = {
    {"CodeSetOfTheDesign_Page",
     false,
     bc_CODE128_Man,
     "^BCode 128",
     4,
     "0001",
     {"0001", "0002", "0003"},
     "",
     false},
    {"CodeSetOfTheDesign_Zpl",
     true,
     bc_CODE128_Man,
     "^BCode 128",
     4,
     "0001",
     {"0001", "0002", "0003"},
     "",
     true},
    {"Automatic_Zpl",
     true,
     bc_CODE128_Auto,
     "Design",
     4,
     "0001",
     {"0001", "0002", "0003"},
     "",
     true},
    {"RefusedPrintsTheDesign_Page",
     false,
     bc_CODE128_Man,
     "^C12345678",
     3,
     "001",
     {"12345678", "12345678", "12345678"},
     "001",
     false},
    {"RefusedPrintsTheDesign_Zpl",
     true,
     bc_CODE128_Man,
     "^C12345678",
     3,
     "001",
     {"12345678", "12345678", "12345678"},
     "001",
     false},
};

INSTANTIATE_TEST_SUITE_P(ProgramWindow, BoundBarcodeFromTheForm,
                         ::testing::ValuesIn(BoundBarcodeCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The preview of the form says it too, once for the three labels it draws, and logs it once.
TEST_F(ProgramWindow, APreviewTellsWhichBarcodeDrawsItsDesignData) {
    addPageQueue(QStringLiteral("Page"));
    useFormat(pageOfTen());
    const TBoundBarcodeCase& refused = BoundBarcodeCases[3];
    const QString doc = code128Label(m_home.filePath("Coded.dct"), pageOfTen(), "Page", refused);
    bool previewed = false;
    previewOnceFromTheForm(3, previewed);
    const int result = printOnceAndQuit(doc);
    EXPECT_EQ(0, result) << programLog();
    ASSERT_TRUE(previewed) << programLog();
    expectToldOnce(refused.Refused);
    EXPECT_EQ(0, m_cups.completedJobs(QStringLiteral("Page")));
}

VANTU_PROGRAM_CLASS_TABLE_EXPORT()
