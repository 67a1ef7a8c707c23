// The printer administration on a private CUPS scheduler: the system's printers, the ports,
// and a pass-through queue made by adding a native printer.
#include "FakeSpooler.h"

#include "common/zUtils.h"
#include "platform/testing/Files.h"
#include "platform/testing/PrivateCups.h"
#include "platform/testing/QtPrinters.h"
#include "vantu/shell/printers/MAddPrinterModel.h"
#include "vantu/shell/printers/MPrinterFiles.h"
#include "vantu/shell/printers/MPrinterList_Mg.h"
#include "vantu/shell/printers/MPrinterMgModel.h"
#include "vantu/shell/printers/MPrinterMg_Dg.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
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
