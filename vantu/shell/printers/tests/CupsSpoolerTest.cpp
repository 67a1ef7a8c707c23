// The printer administration on a private CUPS scheduler: the system's printers, the ports,
// and a pass-through queue made by adding a native printer.
#include "FakeSpooler.h"

#include "common/VantuInterface.h"
#include "common/VntInterfaceFactory.h"
#include "common/testing/SettingsTestEnv.h"
#include "common/zPrinterFonts.h"
#include "common/zUtils.h"
#include "platform/path/Path.h"
#include "platform/testing/Files.h"
#include "platform/testing/PrivateCups.h"
#include "platform/testing/QtPrinters.h"
#include "vantu/shell/printers/MAddPrinterModel.h"
#include "vantu/shell/printers/MPrinterAdminHost.h"
#include "vantu/shell/printers/MPrinterFiles.h"
#include "vantu/shell/printers/MPrinterList_Mg.h"
#include "vantu/shell/printers/MPrinterMgModel.h"
#include "vantu/shell/printers/MPrinterMg_Dg.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cups/cups.h>

#include <functional>

using namespace vantu;
using namespace vantu::testing;

namespace {

class CupsSpoolerTest : public PrinterTest {
protected:
    void SetUp() override { ASSERT_TRUE(cups.ok()) << cups.error().toStdString(); }
    PrivateCups cups;
};

} // namespace

// A queue added while the Printers dialog is open (through the system's tool, the dialog
// coming back to the front): the grid lists it, and "Properties..." opens that queue's
// settings (that printer is made current for them), not the current printer's. A printer the
// printer object does not list is refused.
TEST_F(CupsSpoolerTest, PropertiesOpensTheSettingsOfAQueueAddedWhileTheDialogIsOpen) {
    ASSERT_TRUE(cups.addRawQueue("Zulu", "socket://127.0.0.1:9"));
    vantu::testing::TIsolatedUser user;
    const QString engine = programLibraryPath("PrintEngine.so");
    ASSERT_FALSE(engine.isEmpty());
    ASSERT_FALSE(Failed(RegisterComServer(engine)));
    TPrinterVar var;
    CreatePrinterIntf(var);
    ASSERT_TRUE(var.PrinterIntf);
    const auto host = PrinterVarHost(var);
    TPrinterMg_Dg dialog(SystemSpooler(), *host);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ASSERT_EQ(var.PrinterIntf->GetPrinterName(), "Zulu");

    ASSERT_TRUE(cups.addRawQueue("Office", "socket://127.0.0.1:9"));
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&dialog, &activate);
    const int office = dialog.model().RowOfName("Office");
    ASSERT_GE(office, 0);
    dialog.dxDBPrinters->setCurrentIndex(
        dialog.model().Grid.index(office, TPrinterMgModel::NameColumn));
    dialog.btnProperties->click();
    EXPECT_EQ(var.PrinterIntf->GetPrinterName(), "Office");
    EXPECT_TRUE(recorder.texts().isEmpty()) << recorder.texts().join("|").toStdString();

    host->ShowProperties("Nowhere", &dialog);
    EXPECT_EQ(var.PrinterIntf->GetPrinterName(), "Office");
    EXPECT_EQ(recorder.texts(), QStringList{"The printer \"Nowhere\" is not installed"});

    // A native printer called as the queue but for its letter case is current: the queue's
    // row opens the queue's settings, on a Windows printer object. The native printer's used to
    // open, and a name known only in another letter case is refused.
    recorder.clear();
    writeFile(dataPath("Printers.nat"), "OFFICE;FILE:;Test 203;NoDriver;;1;1\r\n");
    host->RebuildPrinterList();
    SelectPrinter("OFFICE", var, true);
    ASSERT_EQ(var.PrinterIntf->GetPrinterName(), "OFFICE");
    ASSERT_FALSE(var.PrinterIntf->CanPrint());
    host->ShowProperties("Office", &dialog);
    EXPECT_EQ(var.PrinterIntf->GetPrinterName(), "Office");
    EXPECT_TRUE(var.PrinterIntf->CanPrint());
    host->ShowProperties("office", &dialog);
    EXPECT_EQ(var.PrinterIntf->GetPrinterName(), "Office");
    EXPECT_EQ(recorder.texts(), QStringList{"The printer \"office\" is not installed"});
    dialog.close();
    var.PrinterIntf = nullptr;
}

TEST_F(CupsSpoolerTest, AddingANativePrinterMakesThePassThroughQueueHiddenFromTheLists) {
    ASSERT_TRUE(cups.addRawQueue("Office", "socket://127.0.0.1:9"));
    ASSERT_TRUE(cups.setDefault("Office"));
    ISpooler& spooler = SystemSpooler();
    const QList<TSpoolPrinter> printers = spooler.Printers();
    ASSERT_EQ(printers.size(), 1);
    EXPECT_EQ(printers[0].Name, "Office");
    EXPECT_EQ(printers[0].Port, "socket://127.0.0.1:9");
    EXPECT_TRUE(printers[0].IsDefault);
    const QStringList ports = spooler.Ports();
    EXPECT_TRUE(ports.contains("socket://127.0.0.1:9"));
    EXPECT_EQ(ports.last(), "FILE:");

    const QString port = "socket://127.0.0.1:9301";
    const TPrinterObj model{"Zebra ZPL 203 dpi", "203 dpi", "Zebra", "ZebraDriver.dll"};
    TAddPrinterModel add(spooler);
    EXPECT_EQ(add.AddPrinter(&model, port), "Zebra ZPL 203 dpi");
    EXPECT_TRUE(recorder.texts().isEmpty()) << recorder.texts().join("|").toStdString();
    EXPECT_TRUE(spooler.PassThroughExists(port));
    const QString devices = cups.runTool("lpstat", {"-v"});
    EXPECT_TRUE(devices.contains("device for VntNatDrv_socket___127_0_0_1_9301: " + port))
        << devices.toStdString();

    TPrinterList_Mg list(spooler);
    EXPECT_EQ(list.PrinterNames(), (QStringList{"Office", "Zebra ZPL 203 dpi"}));
    EXPECT_TRUE(list.IsNativeDriverPrinter("VntNatDrv_socket___127_0_0_1_9301"));
    EXPECT_FALSE(list.IsNativeDriverPrinter("Office"));
    TPrinterMgModel manager(spooler);
    EXPECT_EQ(manager.Grid.rowCount(), 2);
    // The list made the first printer the default.
    EXPECT_EQ(manager.RowImage(manager.RowOfName("Office")), riSystemDefault);

    // A second printer on the same port adds no queue.
    EXPECT_EQ(add.AddPrinter(&model, port), "Zebra ZPL 203 dpi#2");
    EXPECT_EQ(cups.runTool("lpstat", {"-v"}), devices);
}

// No printer program on the path and a desktop that opens no web page: "Windows..." and
// "Ajouter TCP/IP" each say what could not be opened and why.
TEST_F(CupsSpoolerTest, WithoutAPrinterProgramOrABrowserTheAddCommandsSayWhy) {
    QTemporaryDir emptyPath;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(emptyPath.path()));
    const THelpOpener previous = setHelpOpener([](const QUrl&) { return false; });
    FakeHost host;
    TPrinterMg_Dg dialog(SystemSpooler(), host);
    const QString expected =
        "The printer administration cannot be opened: \"system-config-printer\" is not "
        "installed, and no program of the desktop opens the pages http://localhost:" +
        QString::number(ippPort()) + "/admin.";
    for (const auto& [what, act] :
         std::initializer_list<std::pair<const char*, std::function<void()>>>{
             {"Windows...", [&] { dialog.miWindows->trigger(); }},
             {"Ajouter TCP/IP", [&] { dialog.btnTcpIp->click(); }}}) {
        SCOPED_TRACE(what);
        recorder.clear();
        act();
        EXPECT_EQ(recorder.texts(), QStringList{expected});
    }
    setHelpOpener(previous);
    qputenv("PATH", path);
}
