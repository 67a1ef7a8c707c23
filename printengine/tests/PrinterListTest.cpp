// The printer list: CUPS destinations through the program's filter, then the native printers
// of "Printers.nat"; the remembered default; selection in a printer holder.
#include "PrintTestEnv.h"

#include "common/VantuInterface.h"
#include "common/VntInterfaceFactory.h"
#include "common/zGenericTextPrinter.h"
#include "printengine/EPrinterW.h"
#include "printengine/PrinterDialogs.h"
#include "printengine/PrinterList_Mg.h"
#include "printengine/PrinterW.h"
#include "printengine/Printer_In.h"

#include <QFile>

using namespace vantu;
using namespace vantu::printengine;
using vantu::testing::fileBytes;

namespace {

TEST(AllowedDrivers, SplitAtSemicolonsAndTrimmed) {
    struct Case {
        QString value;
        QStringList names;
    };
    const Case cases[] = {
        {"", {}},
        {"Unknown", {}},
        {"Vantu PDF File; Local Raw Printer; ", {"Vantu PDF File", "Local Raw Printer"}},
        {"A;B", {"A", "B"}}, // no character after ";" is lost
        {"A; B", {"A", "B"}},
        {"Only", {"Only"}}, // a last name without ";" counts
        {" ; ;", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.names, TPrinterList_Mg::splitAllowedDrivers(c.value)) << c.value.toStdString();
}

TEST(PrintersNat, FieldsOfALine) {
    const QString line = "Zebra 1;usb://Zebra/ZD420;ZD420 203 dpi;ZPL.drv;Zebra;2;3";
    const QStringList expected = {
        "Zebra 1", "usb://Zebra/ZD420", "ZD420 203 dpi", "ZPL.drv", "Zebra", "2", "3"};
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ(expected[n - 1], TPrinterList_Mg::field(line, n)) << n;
    EXPECT_EQ(QString("7;extra"), TPrinterList_Mg::field("a;b;c;d;e;f;7;extra", 7));
    EXPECT_EQ(QString(), TPrinterList_Mg::field("a;b", 5));
}

class PrinterList : public vantu::testing::CupsTest {};

TEST_F(PrinterList, NativeFieldsAnswerFromTheFirstLineThatHasThem) {
    ASSERT_TRUE(m_cups.addRawQueue("Office", "socket://127.0.0.1:9"));
    writeDataFile("Printers.nat",
                  {"Label;;;lib;;1;0", "Label;socket://10.0.0.7:9100;ZT410;lib;ZEBRA;1;4",
                   "Other;LPT1:;X;lib;TEC;1;1"});
    TPrinterW printers;
    TPrinterList_Mg list(printers);
    EXPECT_EQ(QStringList({"Office", "Label", "Label", "Other"}), list.Names());
    EXPECT_TRUE(list.IsNative("Label"));
    EXPECT_FALSE(list.IsNative("label")); // exact comparison
    EXPECT_FALSE(list.IsNativeIndex(0));
    EXPECT_TRUE(list.IsNativeIndex(3));
    EXPECT_EQ(QString("socket://10.0.0.7:9100"), list.GetPort("Label"));
    EXPECT_EQ(QString("ZT410"), list.GetModel("Label"));
    EXPECT_EQ(QString("ZEBRA"), list.GetFamily("Label"));
    EXPECT_EQ(4, list.GetInstanceNumber("Label"));
    EXPECT_EQ(0, list.GetInstanceNumber("Nobody"));
    EXPECT_EQ(QString("socket://127.0.0.1:9"), list.GetWindowsPort("Office"));
    list.SetPrinterName("Other");
    EXPECT_EQ(QString("LPT1:"), list.GetCurrentPort());
    list.SetPrinterName("Office");
    EXPECT_EQ(QString("socket://127.0.0.1:9"), list.GetCurrentPort());
}

TEST_F(PrinterList, MissingFilesAreEmptyAndPrintersNatIsCreated) {
    ASSERT_TRUE(m_cups.addRawQueue("Office", "socket://127.0.0.1:9"));
    TPrinterW printers;
    TPrinterList_Mg list(printers);
    EXPECT_EQ(QStringList({"Office"}), list.Names());
    EXPECT_TRUE(QFile::exists(m_home.filePath("Printers.nat")));
    EXPECT_TRUE(list.IsPortUnlisted("anything")); // no "Ports.Lst"
    writeDataFile("Ports.Lst", {"NetZebra"});
    EXPECT_FALSE(list.IsPortUnlisted("netzebra"));
}

TEST_F(PrinterList, StaleDefaultGivesWayToTheFirstNameWhichIsRemembered) {
    ASSERT_TRUE(m_cups.addRawQueue("First", "socket://127.0.0.1:9"));
    ASSERT_TRUE(m_cups.addRawQueue("Second", "socket://127.0.0.1:9"));
    {
        vantu::testing::TempHome home;
        writeSettings(home, {"Default Printer=Gone"});
        {
            TPrinterW printers;
            TPrinterList_Mg list(printers);
            EXPECT_EQ(0, list.GetPrinterIndex());
            EXPECT_EQ(QString("First"), list.GetPrinterName());
        }
        EXPECT_TRUE(fileBytes(home.filePath("Vantu.ini")).contains("Default Printer=First"));
    }
    vantu::testing::TempHome home;
    writeSettings(home, {"Default Printer=Second"});
    TPrinterW printers;
    TPrinterList_Mg list(printers);
    EXPECT_EQ(QString("Second"), list.GetPrinterName());
}

// The names and allowed drivers of a list read with these settings.
std::pair<QStringList, QStringList> listWith(const QStringList& GeneralTips) {
    vantu::testing::TempHome home;
    vantu::testing::CupsTest::writeSettings(home, GeneralTips);
    TPrinterW printers;
    TPrinterList_Mg list(printers);
    return {list.Names(), list.AllowedDrivers()};
}

TEST_F(PrinterList, HidesPassThroughQueuesAndKeepsToAllowedDrivers) {
    ASSERT_TRUE(m_cups.addRawQueue("Office", "socket://127.0.0.1:9"));
    addPageQueue("Page");
    ASSERT_TRUE(TGenericTextPrinter().Install("socket://127.0.0.1:9101"));
    {
        TPrinterW printers;
        TPrinterList_Mg list(printers);
        EXPECT_EQ(3, printers.GetPrinters().size());
        EXPECT_EQ(QStringList({"Office", "Page"}), list.Names());
        EXPECT_TRUE(list.IsGenericTextPrinter("VntNatDrv_socket___127_0_0_1_9101"));
        EXPECT_FALSE(list.IsGenericTextPrinter("Office"));
    }
    // "Allowed Drivers" counts only while "Use Printer" is on.
    EXPECT_EQ(QStringList({"Office", "Page"}),
              listWith({"Use Printer=0", "Allowed Drivers=Vantu PDF File;"}).first);
    const auto both =
        listWith({"Use Printer=1", "Allowed Drivers=Vantu PDF File; Local Raw Printer"});
    EXPECT_EQ(QStringList({"Vantu PDF File", "Local Raw Printer"}), both.second);
    // The pass-through queue has an allowed driver too: the drivers are the filter then.
    EXPECT_EQ(3, both.first.size());
    EXPECT_EQ(QStringList({"Page"}),
              listWith({"Use Printer=1", "Allowed Drivers=Vantu PDF File"}).first);
}

TEST_F(PrinterList, NoPrinterAtAllRefusesPrintingWithAMessage) {
    TPrinter_In printer;
    EXPECT_TRUE(printer.PrinterList().Names().isEmpty());
    EXPECT_EQ(-1, printer.PrinterList().GetPrinterIndex());
    EXPECT_EQ(QString(), printer.PrinterList().GetPrinterName());
    EXPECT_THROW(printer.BeginDoc(), EPrinterW);
    EXPECT_EQ(QStringList({SNoDefaultPrinter}), m_messages.texts());
}

TEST_F(PrinterList, SelectPrinterIndexKeepsTheWindowsObjectAndStopsOutOfRange) {
    ASSERT_TRUE(m_cups.addRawQueue("First", "socket://127.0.0.1:9"));
    ASSERT_TRUE(m_cups.addRawQueue("Second", "socket://127.0.0.1:9"));
    TPrinterVar holder;
    SelectPrinterIndex(1, holder, false);
    ASSERT_TRUE(holder.PrinterIntf);
    EXPECT_EQ(QString("Second"), holder.PrinterIntf->GetPrinterName());
    IPrinter_ItGe* windows = holder.PrinterIntf.get();
    SelectPrinterIndex(0, holder, true);
    EXPECT_EQ(windows, holder.PrinterIntf.get()); // a Windows printer stays one
    EXPECT_EQ(0, holder.PrinterIntf->GetPrinterIndex());
    try {
        SelectPrinterIndex(5, holder, false);
        FAIL() << "no error";
    } catch (const EPrinterW& e) {
        EXPECT_STREQ(SPrinterIndexError, e.what());
    }
    EXPECT_EQ(0, holder.PrinterIntf->GetPrinterIndex());
}

// A printer chosen by its place in the list a printer object showed is the same printer on the
// object that replaces it, though that one reads the system's printers afresh: a queue added
// since moves the others, and a queue removed since is refused by its name.
TEST_F(PrinterList, SelectPrinterIndexCarriesThePrinterOverByItsName) {
    ASSERT_TRUE(m_cups.addRawQueue("Office", "socket://127.0.0.1:9"));
    ASSERT_TRUE(m_cups.addRawQueue("Shipping", "socket://127.0.0.1:9"));
    writeDataFile("Printers.nat", {"Zebra-A;FILE:;ZT410;lib;;1;0", "Zebra-B;FILE:;ZT410;lib;;1;0"});
    const QStringList shown = {"Office", "Shipping", "Zebra-A", "Zebra-B"};
    const std::pair<const char*, void (*)(TPrinterVar&)> objects[] = {
        {"Windows printer", CreatePrinterIntf}, {"native printer", CreatePrinterNativeIntf}};
    TPrinterVar holders[2][4];
    for (int kind = 0; kind < 2; ++kind)
        for (int32_t i = 0; i < 4; ++i) {
            objects[kind].second(holders[kind][i]);
            ASSERT_EQ(shown, holders[kind][i].PrinterIntf->GetPrinters());
        }
    ASSERT_TRUE(m_cups.addRawQueue("Annex", "socket://127.0.0.1:9"));
    for (int kind = 0; kind < 2; ++kind)
        for (int32_t i = 0; i < 4; ++i) {
            TPrinterVar& holder = holders[kind][i];
            SelectPrinterIndex(i, holder, true);
            EXPECT_EQ(shown[i], holder.PrinterIntf->GetPrinterName()) << objects[kind].first << i;
        }

    TPrinterVar native;
    CreatePrinterNativeIntf(native);
    native.PrinterIntf->SetPrinterName("Zebra-B");
    const ComPtr<IPrinter_ItGe> before = native.PrinterIntf;
    ASSERT_EQ(1, native.PrinterIntf->GetPrinters().indexOf("Office"));
    m_cups.removeQueue("Office");
    try {
        SelectPrinterIndex(1, native, true);
        FAIL() << "no error";
    } catch (const EPrinterW& e) {
        EXPECT_STREQ("The printer \"Office\" is not installed", e.what());
    }
    // The holder keeps its object and its printer: no other printer takes the job.
    EXPECT_EQ(before.get(), native.PrinterIntf.get());
    EXPECT_EQ(QString("Zebra-B"), native.PrinterIntf->GetPrinterName());
}

// Printers installed while the program runs, on a machine without any at first, through each
// kind of printer object: the list an object read stays as read (a list walked name by name is
// one list) until it is read again, as the program reads it where it rebuilds the list for the
// user; the queues added since are then listed, and the printer chosen before stays chosen.
TEST_F(PrinterList, PrintersInstalledSinceAreListedOnceTheListIsReadAgain) {
    const std::pair<const char*, void (*)(TPrinterVar&)> objects[] = {
        {"Windows printer", CreatePrinterIntf}, {"native printer", CreatePrinterNativeIntf}};
    for (const auto& [kind, create] : objects) {
        m_cups.removeQueue("Page");
        m_cups.removeQueue("Another");
        TPrinterVar holder;
        create(holder);
        ASSERT_TRUE(holder.PrinterIntf) << kind;
        IPrinter_ItGe& printer = *holder.PrinterIntf;
        EXPECT_EQ(QStringList(), printer.GetPrinters()) << kind;
        addPageQueue("Page");
        EXPECT_EQ(QStringList(), printer.GetPrinters()) << kind;
        RefreshPrinterList(holder);
        EXPECT_EQ(QStringList({"Page"}), printer.GetPrinters()) << kind;
        printer.SetPrinterName("Page");
        ASSERT_TRUE(m_cups.addRawQueue("Another", "socket://127.0.0.1:9"));
        EXPECT_EQ(QStringList({"Page"}), printer.GetPrinters()) << kind;
        RefreshPrinterList(holder);
        EXPECT_EQ(QStringList({"Another", "Page"}), printer.GetPrinters()) << kind;
        EXPECT_EQ(QString("Page"), printer.GetPrinterName()) << kind;
        EXPECT_EQ(1, printer.GetPrinterIndex()) << kind;
    }
}

// The print setup offers the printers installed since the list was read.
TEST_F(PrinterList, ThePrintSetupOffersThePrintersInstalledSince) {
    struct TOfferedDialogs : IPrinterDialogs {
        void PropertiesDialog(const TPrinterDevice&, TDeviceMode&, WId) override {}
        bool SetupDialog(const QStringList& Printers, TPrinterDevice&, TDeviceMode&, WId) override {
            Offered = Printers;
            return false;
        }
        QStringList Offered;
    } dialogs;
    addPageQueue("Page");
    TPrinter_In printer(&dialogs);
    printer.SetPrinterName("Page");
    ASSERT_TRUE(m_cups.addRawQueue("Another", "socket://127.0.0.1:9"));
    EXPECT_EQ(QStringList({"Page"}), printer.GetPrinters());
    printer.PrinterSetupDialog(0);
    EXPECT_EQ(QStringList({"Another", "Page"}), dialogs.Offered);
    EXPECT_EQ(QStringList({"Another", "Page"}), printer.GetPrinters());
    EXPECT_EQ(QString("Page"), printer.PrinterList().GetPrinterName());
}

} // namespace
