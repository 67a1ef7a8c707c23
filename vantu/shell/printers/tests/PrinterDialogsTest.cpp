/*
 * Drives the printer dialogs as a user would, with clicks, keys and replaced sub-dialogs, against
 * a fake spooler and a fake host. The fixture fills the spooler and the native printers' file
 * first, then a test builds a dialog, shows it and acts on its widgets. Results are read from
 * three sides: the widgets, the list files on disk, and the calls and messages the fakes wrote
 * down. Questions that a dialog asks take their answers from the recorder, so an answer is queued
 * before the action that raises the question.
 */
#include "FakeSpooler.h"

#include "platform/testing/Files.h"
#include "platform/testing/FormFit.h"
#include "platform/testing/QtPrinters.h"
#include "vantu/shell/printers/MAddPrinter_Dg.h"
#include "vantu/shell/printers/MEnumPrinter_Dg.h"
#include "vantu/shell/printers/MPrinterFiles.h"
#include "vantu/shell/printers/MPrinterMg_Dg.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

using namespace vantu;
using namespace vantu::testing;

namespace {

class PrinterDialogTest : public PrinterTest {
protected:
    // Two spooler printers and two native lines make three visible rows, because the second
    // spooler printer is the pass-through one of "LPT1:" and stays hidden. A test that needs other
    // contents replaces them before it builds its dialog.
    void SetUp() override {
        spooler.printers = {{"Office", "ipp://office/ipp/print", true},
                            {genericTextPrinterName("LPT1:"), "LPT1:", false}};
        spooler.network = {{"ipp://a.example.com/printers/one", "One"},
                           {"socket://10.0.0.5:9100", "Raw"}};
        writeFile(PrintersNatFile(),
                  "Native label printer;LPT1:;Z-4000 (200 dpi);ZebraDriver.dll;"
                  "Zebra;200 dpi;1\r\nSecond;FILE:;TEC 203 dpi;ToshibaDriver.dll;"
                  "TEC;203 dpi;1\r\n");
    }
    // Mouse positions are taken from the laid-out view and keys go to the active window, so the
    // window is activated and its exposure awaited before a test acts on it.
    static void show(QWidget& w) {
        w.show();
        QApplication::setActiveWindow(&w);
        (void)QTest::qWaitForWindowExposed(&w);
    }
    // The point is in the viewport's coordinates, so the mouse events go to the grid's viewport
    // and not to the grid.
    static QPoint cellCentre(QTableView* view, int row, int column) {
        return view->visualRect(view->model()->index(row, column)).center();
    }
    FakeHost host;
};

// Searches the whole depth of the tree for the exact text and answers the first match, or null
// when there is none.
QTreeWidgetItem* findItem(QTreeWidget* tree, const QString& text) {
    const auto items = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return items.isEmpty() ? nullptr : items.first();
}

} // namespace

TEST_F(PrinterDialogTest, DialogsStayWholeWithALargerFont) {
    // The scale is set before the dialogs are built and lasts until the test ends, so their
    // layouts are made with the larger font. An empty list from cutTexts is a pass.
    const ScopedFontScale larger(1.25);
    TPrinterMg_Dg manager(spooler, host);
    EXPECT_EQ(cutTexts(manager), QStringList());
    TAddPrinter_dg add(spooler);
    EXPECT_EQ(cutTexts(add), QStringList());
    TEnumPrinter_Dg browser(spooler);
    EXPECT_EQ(cutTexts(browser), QStringList());
}

TEST_F(PrinterDialogTest, ManagerButtonsAndKeys) {
    TPrinterMg_Dg dialog(spooler, host);
    show(dialog);
    QTableView* grid = dialog.dxDBPrinters;
    // Pass-through printers are not shown.
    EXPECT_EQ(dialog.model().Grid.rowCount(), 3);
    EXPECT_EQ(dialog.model().Grid.headerData(1, Qt::Horizontal).toString(), "Names");
    EXPECT_EQ(grid->columnWidth(0), 25);

    // A click on a system printer: "Remove" stays off; on a native one it comes on.
    const int office = dialog.model().RowOfName("Office");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, office, 1));
    EXPECT_EQ(dialog.SelectedName(), "Office");
    EXPECT_FALSE(dialog.btnRemove->isEnabled());
    EXPECT_TRUE(dialog.btnProperties->isEnabled());
    // The double click goes to column 0, not to the name, and must lead to exactly one request for
    // the properties, whatever other calls the host has noted.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, office, 0));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, office, 0));
    EXPECT_EQ(host.calls.filter("properties"), QStringList{"properties Office"});

    const int second = dialog.model().RowOfName("Second");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, second, 0));
    EXPECT_TRUE(dialog.btnRemove->isEnabled());
    // The question is asked while the key is being handled, so its answer has to be waiting
    // beforehand.
    recorder.queueAnswer(mrOk);
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(recorder.texts(), QStringList{"Do you want to delete this printer?"});
    // Two native lines less the removed one leave one; the row has to be gone from the model as
    // well as from the file.
    EXPECT_EQ(ReadListFile(PrintersNatFile()).size(), 1);
    EXPECT_EQ(dialog.model().RowOfName("Second"), -1);

    // Both commands end in OpenPrinterTool, which the fake notes as "tool", hence two equal
    // entries.
    dialog.miWindows->trigger();
    dialog.btnTcpIp->click();
    EXPECT_EQ(spooler.calls, (QStringList{"tool", "tool"}));

    // "Native...": the new printer is selected and the printer object lists it.
    dialog.runAddPrinter = [] {
        // The replacement writes the printer's line itself, as an add would, and just answers the
        // name; the dialog has to read the file again to find the row.
        WriteListFile(PrintersNatFile(), ReadListFile(PrintersNatFile())
                                             << "Added;LPT2:;M;L;F;T;1");
        return QString("Added");
    };
    // Calls from the earlier steps are dropped, so the list then shows what the add alone causes:
    // a single rebuild.
    host.calls.clear();
    dialog.miNative->trigger();
    EXPECT_EQ(dialog.SelectedName(), "Added");
    EXPECT_EQ(host.calls, QStringList{"rebuild"});

    dialog.btnDefault->click();
    EXPECT_EQ(dialog.model().DefaultPrinterName, "Added");
    // The row is looked up again by name instead of being kept from before, since its place may
    // differ once the grid is filled anew.
    EXPECT_EQ(dialog.model().RowImage(dialog.model().RowOfName("Added")), riNativeDefault);
}

// The first printer of a machine without any, added with the dialog open: the grid's view
// shows its row at once, as the model holds it, and it is the row chosen.
TEST_F(PrinterDialogTest, APrinterAddedIsShownByTheGridAtOnce) {
    // Both sources are emptied before the dialog is built, which undoes the fixture's setup and
    // gives a grid without rows.
    spooler.printers.clear();
    writeFile(PrintersNatFile(), QByteArray());
    TPrinterMg_Dg dialog(spooler, host);
    show(dialog);
    QTableView* grid = dialog.dxDBPrinters;
    ASSERT_EQ(dialog.model().Grid.rowCount(), 0);
    EXPECT_EQ(grid->verticalHeader()->count(), 0);
    dialog.runAddPrinter = [] {
        WriteListFile(PrintersNatFile(), {"Zebra;FILE:;ZT410;ZebraDriver.dll;Zebra;203 dpi;1"});
        return QString("Zebra");
    };
    dialog.miNative->trigger();
    ASSERT_EQ(dialog.model().Grid.rowCount(), 1);
    // The vertical header counts the rows the view itself knows. Comparing it with the model's
    // count shows that the view has taken up the new row without waiting for a later event.
    EXPECT_EQ(grid->verticalHeader()->count(), 1);
    EXPECT_TRUE(grid->visualRect(dialog.model().Grid.index(0, 1)).isValid());
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(dialog.SelectedName(), "Zebra");
}

TEST_F(PrinterDialogTest, AnEditInTheGridIsStoredOnceTheViewIsDone) {
    TPrinterMg_Dg dialog(spooler, host);
    show(dialog);
    const int row = dialog.model().RowOfName("Second");
    // The value is set through the model, as an editor's commit does, and the name is already held
    // by the first native printer.
    dialog.model().Grid.setData(dialog.model().Grid.index(row, TPrinterMgModel::NameColumn),
                                "Native label printer");
    // Storing happens after control has returned to the event loop, so the test polls. "Native
    // label printer" is taken, so the name becomes "Native label printer#2".
    QTRY_COMPARE(dialog.model().RowName(dialog.model().RowOfName("Native label printer#2")),
                 QString("Native label printer#2"));
    // Index 1 is the line "Second" had: a rename changes the line in place and keeps the order of
    // the file.
    EXPECT_EQ(NativeField(ReadListFile(PrintersNatFile()).at(1), 1), "Native label printer#2");
}

TEST_F(PrinterDialogTest, AddPrinterDialog) {
    TAddPrinter_dg dialog(spooler);
    show(dialog);
    QTreeWidget* tree = dialog.tvModel;
    // One top-level item per manufacturer of the catalogue, with the models below it.
    EXPECT_EQ(tree->topLevelItemCount(), 4);
    // The first port is selected at first.
    EXPECT_EQ(dialog.lbPort->currentRow(), 0);

    QTreeWidgetItem* model = findItem(tree, "B-372 (300 dpi)");
    ASSERT_NE(model, nullptr);
    tree->setCurrentItem(model);
    EXPECT_EQ(dialog.lbName->text(), "B-372 (300 dpi)");
    EXPECT_EQ(dialog.lbFactory->text(), "TEC");
    EXPECT_EQ(dialog.lbLibrary->text(), "ToshibaDriver.dll");
    // A manufacturer's item is no model and has no type, which the label shows as "-".
    tree->setCurrentItem(findItem(tree, "TEC"));
    EXPECT_EQ(dialog.lbType->text(), "-");
    // A model is selected again, so that the port is the one thing missing when OK is clicked.
    tree->setCurrentItem(model);

    // The browser cancelled with no earlier choice: no port is selected, and OK adds nothing.
    dialog.runBrowser = [] { return QString(); };
    dialog.btnNetwork->click();
    EXPECT_TRUE(dialog.lbPort->selectedItems().isEmpty());
    dialog.btnOk->click();
    EXPECT_EQ(dialog.AddedName(), "");
    EXPECT_EQ(ReadListFile(PrintersNatFile()).size(), 2);
}

TEST_F(PrinterDialogTest, AddPrinterOnANetworkPrinter) {
    TAddPrinter_dg dialog(spooler);
    show(dialog);
    dialog.tvModel->setCurrentItem(findItem(dialog.tvModel, "Z-4000 (200 dpi)"));
    dialog.runBrowser = [] { return QString("ipp://a.example.com/printers/one"); };
    dialog.btnNetwork->click();
    ASSERT_NE(dialog.lbPort->currentItem(), nullptr);
    EXPECT_EQ(dialog.lbPort->currentItem()->text(), "ipp://a.example.com/printers/one");
    dialog.btnOk->click();
    // An extra port gets no pass-through printer.
    EXPECT_EQ(dialog.AddedName(), "Z-4000 (200 dpi)");
    EXPECT_TRUE(spooler.calls.isEmpty());
    // The name is free, because the fixture's printer of this model is called "Native label
    // printer". The instance number goes by the model and not by the name: 1 is taken, so this
    // line gets 2.
    EXPECT_EQ(ReadListFile(PrintersNatFile()).last(),
              "Z-4000 (200 dpi);ipp://a.example.com/printers/one;Z-4000 (200 dpi);"
              "ZebraDriver.dll;Zebra;200 dpi;2");
}

TEST_F(PrinterDialogTest, NetworkBrowserDialog) {
    TEnumPrinter_Dg dialog(spooler);
    show(dialog);
    QTreeWidgetItem* one = findItem(dialog.tvNetwork, "one");
    ASSERT_NE(one, nullptr);
    // An item under a collapsed parent has no rectangle to click, so the tree is opened before the
    // position is asked for.
    dialog.tvNetwork->expandAll();
    const QRect place = dialog.tvNetwork->visualItemRect(one);
    QTest::mouseClick(dialog.tvNetwork->viewport(), Qt::LeftButton, {}, place.center());
    EXPECT_EQ(dialog.edPath->text(), "ipp://a.example.com/printers/one");
    dialog.btnOk->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Result(), "ipp://a.example.com/printers/one");

    TEnumPrinter_Dg other(spooler);
    show(other);
    // The path typed is one that OK would accept, so the empty result comes from Escape and not
    // from a refused address.
    other.edPath->setText("ipp://a.example.com/printers/one");
    QTest::keyClick(&other, Qt::Key_Escape);
    EXPECT_EQ(other.Result(), "");
}
