/*
 * Checks the rules behind the printer dialogs without showing a window: how lines of the native
 * printers' file are read, named and numbered, how the combined list and the manager's rows come
 * about, and how printers and network ports are added. The first tests call plain functions on
 * lists of lines. The later ones use a fixture with a fresh data root, put known bytes in the list
 * files, run a model and compare the files byte for byte. The models share these files and not
 * each other's memory, so a model has to be refreshed once another one has written. The fake
 * spooler's call list shows when a pass-through printer was asked for.
 */
#include "FakeSpooler.h"

#include "common/zVntIniFile.h"
#include "platform/testing/Command.h"
#include "platform/testing/Files.h"
#include "platform/testing/PermissionOverride.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/WriteFailure.h"
#include "vantu/shell/printers/MAddPrinterModel.h"
#include "vantu/shell/printers/MEnumPrinterModel.h"
#include "vantu/shell/printers/MPrinterFiles.h"
#include "vantu/shell/printers/MPrinterList_Mg.h"
#include "vantu/shell/printers/MPrinterMgModel.h"

#include <QFile>
#include <QSignalBlocker>

using namespace vantu;
using namespace vantu::testing;

namespace {

// A line of "Printers.nat" for a printer of model Model.
QString line(const QString& Name, const QString& Port, const QString& Model, int Number) {
    // The seven fields are name, port, model, library, manufacturer, type and instance number. The
    // three in the middle are fixed texts, as the naming and numbering rules do not look at them.
    return Name + ";" + Port + ";" + Model + ";Lib;Fac;Typ;" + QString::number(Number);
}

// Gives the exact bytes expected on disk, with a line end after the last line too. Latin-1 is
// enough for the names used with it; names of other scripts go through WriteListFile.
QByteArray crlf(const QStringList& Lines) {
    QByteArray bytes;
    for (const QString& l : Lines)
        bytes += l.toLatin1() + "\r\n";
    return bytes;
}

// Its members are name, type, manufacturer and library, while a stored line puts the library
// before the manufacturer and the type: "X;port;X;ZebraDriver.dll;Zebra;203 dpi;1".
const TPrinterObj ModelX{"X", "203 dpi", "Zebra", "ZebraDriver.dll"};

} // namespace

// Fields are counted from 1. Fields before the seventh need a separator after them to count, while
// the seventh runs to the end of the line.
TEST(NativePrinterRules, FieldsOfALine) {
    const QString full = "M#2;COM1:;M;L;F;T;2";
    EXPECT_EQ(NativeField(full, 1), "M#2");
    EXPECT_EQ(NativeField(full, 2), "COM1:");
    EXPECT_EQ(NativeField(full, 3), "M");
    EXPECT_EQ(NativeField(full, 7), "2");
    // Too few separators: empty fields.
    EXPECT_EQ(NativeField("M", 1), "");
    // The third field is there but not closed by a separator, so it reads as empty; with one more
    // ";" the same text gives "M".
    EXPECT_EQ(NativeField("M;COM1:;M", 3), "");
    EXPECT_EQ(NativeField("M;COM1:;M;", 3), "M");
    EXPECT_EQ(NativeField("M;COM1:;M;L;F;T", 7), "");
}

// A free model name is used as it is; otherwise the lowest free number from 2 on is added. With
// "X" and "X#2" present the result is "X#3". Only the name field blocks a name, so a printer on a
// port called "X" does not.
TEST(NativePrinterRules, NamesOfNewPrinters) {
    struct Case {
        QStringList lines;
        QString model;
        QString name;
    } cases[] = {
        {{}, "X", "X"},
        {{line("X", "LPT1:", "X", 1)}, "X", "X#2"},
        {{line("X", "LPT1:", "X", 1), line("X#2", "LPT2:", "X", 2)}, "X", "X#3"},
        // A name is taken only by a printer of that very name, letter case ignored.
        {{line("x", "LPT1:", "X", 1)}, "X", "X#2"},
        {{line("AB", "LPT1:", "AB", 1)}, "B", "B"},
        {{line("Y", "X", "Y", 1)}, "X", "X"},
        // A model whose name holds "#" numbers from the part before it.
        {{line("M#5", "LPT1:", "M#5", 1)}, "M#5", "M#2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NewNativePrinterName(c.lines, c.model), c.name)
            << c.lines.join("|").toStdString();
}

// A new instance number is the lowest one from 1 on that no line of the same model holds: 1 and 3
// give 2, and 2 alone gives 1. The model field decides, so a printer named "Z" of model "X" counts
// for "X".
TEST(NativePrinterRules, InstanceNumbersAndRenames) {
    struct Case {
        QStringList lines;
        int number;
    } numbers[] = {
        {{}, 1},
        {{line("X", "LPT1:", "X", 1)}, 2},
        {{line("X", "LPT1:", "X", 1), line("X#3", "LPT2:", "X", 3)}, 2},
        {{line("X#2", "LPT2:", "X", 2)}, 1},
        {{line("Y", "LPT1:", "Y", 1), line("Z", "LPT1:", "X", 3)}, 1},
        {{line("X", "LPT1:", "X", 2), line("X#2", "LPT1:", "X", 1)}, 3},
    };
    for (const auto& c : numbers)
        EXPECT_EQ(NewInstanceNumber(c.lines, "X"), c.number) << c.lines.join("|").toStdString();

    // The lines the renames below start from. Each case is worked out on this same list, so no
    // rename affects the next one.
    const QStringList lines{line("X", "LPT1:", "X", 1), line("Y", "COM1:", "Y", 1),
                            line("Y#2", "COM2:", "Y", 2)};
    struct Rename {
        int line;
        QString to;
        QString stored;
    } renames[] = {
        {0, "Y", "Y#3"},       // "#2" is taken as well
        {0, "LPT1:", "LPT1:"}, // a port blocks no name
        {0, "x", "x"},         // the printer's own name in another case
        {1, "y#2", "y#2#2"},   // another printer's name, case ignored
        {2, "Z", "Z"},
    };
    // The index of the printer's own line is passed so that its present name does not block it. A
    // taken name gets its number added to the whole text, so "y#2" becomes "y#2#2", whereas a new
    // printer's name is numbered from the part before "#".
    for (const Rename& r : renames)
        EXPECT_EQ(RenamedNativePrinterName(lines, r.to, r.line), r.stored) << r.to.toStdString();
}

TEST(NativePrinterRules, TextsThatCannotStandInALine) {
    // An empty text passes here, as this check is about characters alone; a missing port is turned
    // down by AddPrinter itself.
    for (const QString& ok :
         QStringList{"Zebra 1", "usb://Maker/Model?serial=1", "\\\\server\\printer", ""})
        EXPECT_TRUE(IsValidNativeText(ok)) << ok.toStdString();
    // The delete character 0x7f counts as a control character, like the tab and the line end, and
    // ";" would shift the fields of the line.
    for (const QString& bad : QStringList{"a;b", "a\tb", QString("a") + QChar(0x7f), "x\r\n"})
        EXPECT_FALSE(IsValidNativeText(bad)) << bad.toStdString();
}

TEST_F(PrinterTest, CombinedListHidesPassThroughPrintersAndChoosesTheDefault) {
    spooler.printers = {{"Office", "ipp://office/ipp/print", false},
                        {"VntNatDrv_COM1_", "COM1:", false}, // pass-through of COM1:
                        {"VntNatDrv_COM1_", "COM2:", false}, // the same name on another port
                        {"Laser", "usb://Laser", true}};
    writeFile(PrintersNatFile(), crlf({line("A", "COM1:", "MA", 1), line("B", "LPT1:", "", 1),
                                       line("B", "LPT2:", "MB", 2)}));
    // Set before the list is built, because building it already chooses the current printer and
    // may write the setting.
    SetDefaultPrinter("nobody");
    TPrinterList_Mg list(spooler);
    EXPECT_EQ(list.PrinterNames(),
              (QStringList{"Office", "VntNatDrv_COM1_", "Laser", "A", "B", "B"}));
    // This question goes by the name alone, so it says yes even for the queue on COM2:, which the
    // list above does show because its name belongs to another port.
    EXPECT_TRUE(list.IsNativeDriverPrinter("VntNatDrv_COM1_"));
    EXPECT_FALSE(list.IsNativeDriverPrinter("Office"));
    // The default names no printer: the first one becomes current and the new default.
    EXPECT_EQ(list.CurrentIndex(), 0);
    // "Laser" is the system's own default, yet the fallback is the first name of the list.
    EXPECT_EQ(GetDefaultPrinter(), "Office");
    // The setting is matched without regard to case and finds "Laser" at index 2, after "Office"
    // and the queue on COM2:. The setting keeps the spelling it was given.
    SetDefaultPrinter("laser");
    list.SelectDefaultPrinter();
    EXPECT_EQ(list.CurrentIndex(), 2);
    EXPECT_EQ(GetDefaultPrinter(), "laser");
    // The model of the first line of that name only.
    EXPECT_EQ(list.GetModelName("A"), "MA");
    // Two lines are named "B". The first has an empty model, and the "MB" of the second is not
    // used in its place.
    EXPECT_EQ(list.GetModelName("B"), "");
    // Unlike the default printer, the model is looked up with the exact letter case.
    EXPECT_EQ(list.GetModelName("a"), "");
}

// A printer's name of any script stays in the list files, which are UTF-8 behind the byte-order
// mark once they hold one, and the printer list reads it back.
TEST_F(PrinterTest, NamesOfAnyScriptStayInTheListFiles) {
    // One name is Cyrillic, which Latin-1 cannot hold; the other would fit Latin-1 but shares the
    // file, so both have to come back from the same encoding.
    const QString store = QString::fromUtf8("\u0421\u043a\u043b\u0430\u0434 ZPL");
    const QStringList lines{line(store, "COM1:", "MA", 1),
                            line(QString::fromUtf8("Caf\u00e9"), "LPT1:", "", 1)};
    ASSERT_TRUE(WriteListFile(PrintersNatFile(), lines));
    // The three bytes are the UTF-8 byte-order mark. ReadListFile takes it off again, as the next
    // check finds the first line unchanged.
    EXPECT_TRUE(fileBytes(PrintersNatFile()).startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(ReadListFile(PrintersNatFile()), lines);
    TPrinterList_Mg list(spooler);
    EXPECT_EQ(list.PrinterNames(), (QStringList{store, QString::fromUtf8("Caf\u00e9")}));
    EXPECT_EQ(list.GetModelName(store), "MA");
}

TEST_F(PrinterTest, WithNoPrinterAtAllNothingIsCurrentAndNoDefaultIsWritten) {
    TPrinterList_Mg list(spooler);
    EXPECT_TRUE(list.PrinterNames().isEmpty());
    // With no names there is no index to give, and the fallback that writes the first printer as
    // the default has nothing to write.
    EXPECT_EQ(list.CurrentIndex(), -1);
    EXPECT_EQ(GetDefaultPrinter(), "");
    // "Printers.nat" came into being, empty.
    EXPECT_EQ(fileBytes(PrintersNatFile()), "");
}

TEST_F(PrinterTest, ExtraPortsAreComparedWithoutCaseAndAMissingListHasNone) {
    TPrinterList_Mg list(spooler);
    // True means that the port is not among the extra ports. With no list file that holds for the
    // port asked about, and asking does not create the file.
    EXPECT_TRUE(list.IsPortUnlisted("ipp://host/printers/a"));
    EXPECT_FALSE(QFile::exists(PortsLstFile()));
    writeFile(PortsLstFile(), "ipp://host/printers/A\r\n");
    EXPECT_FALSE(list.IsPortUnlisted("IPP://HOST/printers/a"));
    EXPECT_TRUE(list.IsPortUnlisted("ipp://host/printers/b"));
}

TEST_F(PrinterTest, AddingPrintersWritesTheirLinesAndPassThroughPrinters) {
    TAddPrinterModel add(spooler);
    // The ports come from the fake's own list: a USB device, a parallel one and "FILE:".
    const QString usb = spooler.ports.at(0);
    const QString lpt = spooler.ports.at(1);
    EXPECT_EQ(add.AddPrinter(&ModelX, usb), "X");
    EXPECT_EQ(add.AddPrinter(&ModelX, lpt), "X#2");
    // The port has its pass-through printer now.
    EXPECT_EQ(add.AddPrinter(&ModelX, usb), "X#3");
    EXPECT_EQ(add.AddPrinter(&ModelX, "FILE:"), "X#4");
    writeFile(PortsLstFile(), "ipp://host/printers/a\r\n");
    // The extra port is recognised although its scheme is in capitals, and the line keeps the
    // spelling that was passed in.
    EXPECT_EQ(add.AddPrinter(&ModelX, "IPP://host/printers/a"), "X#5");
    // Five printers lead to two installations. The third finds the queue the first one made, since
    // the fake adds it to its printers, and neither "FILE:" nor an extra port gets one.
    EXPECT_EQ(spooler.calls, (QStringList{"install " + usb, "install " + lpt}));
    // Names and numbers rise together here, because the printers share one model and none was
    // removed in between.
    EXPECT_EQ(fileBytes(PrintersNatFile()),
              crlf({"X;" + usb + ";X;ZebraDriver.dll;Zebra;203 dpi;1",
                    "X#2;" + lpt + ";X;ZebraDriver.dll;Zebra;203 dpi;2",
                    "X#3;" + usb + ";X;ZebraDriver.dll;Zebra;203 dpi;3",
                    "X#4;FILE:;X;ZebraDriver.dll;Zebra;203 dpi;4",
                    "X#5;IPP://host/printers/a;X;ZebraDriver.dll;Zebra;203 dpi;5"}));
    // Nothing without a model or a port.
    EXPECT_EQ(add.AddPrinter(nullptr, usb), "");
    EXPECT_EQ(add.AddPrinter(&ModelX, ""), "");
    // The two refused calls left the file at its five lines.
    EXPECT_EQ(ReadListFile(PrintersNatFile()).size(), 5);
    EXPECT_TRUE(recorder.records().empty());
}

TEST_F(PrinterTest, ARefusedPassThroughPrinterIsShownAndThePrinterStillAdded) {
    // The fake shows this text itself and answers false, as the real spooler is expected to; the
    // model adds no message of its own, so one text is recorded.
    spooler.refusal = "Forbidden";
    TAddPrinterModel add(spooler);
    EXPECT_EQ(add.AddPrinter(&ModelX, "serial:/dev/ttyS0?baud=9600"), "X");
    ASSERT_EQ(recorder.texts(), QStringList{"Forbidden"});
    // The line is written in full despite the refusal, so the printer exists without its
    // pass-through queue.
    EXPECT_EQ(fileBytes(PrintersNatFile()),
              "X;serial:/dev/ttyS0?baud=9600;X;ZebraDriver.dll;Zebra;203 dpi;1\r\n");

    // A port that cannot stand in the line is refused before anything happens.
    recorder.clear();
    // The ";" in the port would split the line into too many fields. The empty name tells the
    // caller that nothing was added.
    EXPECT_EQ(add.AddPrinter(&ModelX, "socket://a;b"), "");
    ASSERT_EQ(recorder.records().size(), 1u);
    EXPECT_EQ(recorder.records()[0].text,
              "\"socket://a;b\" cannot be used: a printer name or port holds neither \";\" nor "
              "control characters.");
    EXPECT_EQ(ReadListFile(PrintersNatFile()).size(), 1);
}

TEST_F(PrinterTest, AfterRemovingTheFirstPrinterOfAModelANewOneTakesItsNameAndNumber) {
    // The instance numbers 1 and 2 belong to the same model, so taking out the first line leaves a
    // gap that the next add can fill.
    writeFile(PrintersNatFile(), crlf({line("X", "LPT1:", "X", 1), line("X#2", "LPT2:", "X", 2)}));
    TPrinterMgModel manager(spooler);
    recorder.queueAnswer(mrOk);
    // Remove takes a row of the grid, not a line of the file, so the row is looked up by name. It
    // answers true once the printer is gone.
    ASSERT_TRUE(manager.Remove(manager.RowOfName("X")));
    EXPECT_EQ(recorder.records().at(0).text, "Do you want to delete this printer?");
    EXPECT_EQ(recorder.records().at(0).caption, "Printers");
    EXPECT_EQ(recorder.records().at(0).buttons, mbOKCancel);
    // The second keeps its number; nothing was asked of the spooler.
    EXPECT_EQ(fileBytes(PrintersNatFile()), crlf({line("X#2", "LPT2:", "X", 2)}));
    EXPECT_TRUE(spooler.calls.isEmpty());

    TAddPrinterModel add(spooler);
    EXPECT_EQ(add.AddPrinter(&ModelX, "LPT1:"), "X");
    // "X#2" still holds number 2, so 1 is the lowest free number, and the name "X" is free again
    // too.
    EXPECT_EQ(NativeField(ReadListFile(PrintersNatFile()).last(), 7), "1");

    // Cancel keeps everything.
    recorder.queueAnswer(mrCancel);
    // The other model has added a line since the manager last read the file, so its rows are
    // brought up to date before one is chosen.
    manager.Refresh();
    EXPECT_FALSE(manager.Remove(manager.RowOfName("X#2")));
    EXPECT_EQ(ReadListFile(PrintersNatFile()).size(), 2);
}

TEST_F(PrinterTest, ManagerRowsPicturesAndPorts) {
    // Three spooler printers and four native ones give six rows, since the last spooler printer is
    // the pass-through one of "LPT1:".
    spooler.printers = {{"Office", "ipp://office/ipp/print", false},
                        {"Laser", "usb://Laser", true},
                        {genericTextPrinterName("LPT1:"), "LPT1:", false}};
    writeFile(PrintersNatFile(),
              crlf({line("Net", "ipp://host/printers/z", "Z", 1), line("File", "FILE:", "Z", 2),
                    line("Local", "LPT1:", "Z", 3), line("Def", "LPT1:", "Z", 4)}));
    writeFile(PortsLstFile(), "ipp://host/printers/z\r\n");

    // No default in the settings: the system's default printer shows as such.
    TPrinterMgModel manager(spooler);
    QStringList rows;
    for (int r = 0; r < manager.Grid.rowCount(); ++r)
        rows.append(manager.RowName(r) + "=" + QString::number(manager.RowImage(r)));
    // Rows are sorted by name across both sources, so "Laser" stands between two native printers.
    // The picture depends on the port as well as on the source: "Local" and "Net" are both native
    // and differ.
    EXPECT_EQ(rows, (QStringList{"Def=0", "File=3", "Laser=5", "Local=0", "Net=2", "Office=4"}));
    // The ports on offer are the spooler's, in its order, followed by the extra ports of the list
    // file.
    EXPECT_EQ(manager.PortPickList, spooler.ports + QStringList{"ipp://host/printers/z"});

    // SetAsDefault answers the row where the printer stands afterwards, which is used from here on
    // in place of the old one.
    const int row = manager.SetAsDefault(manager.RowOfName("Def"));
    EXPECT_EQ(manager.RowName(row), "Def");
    EXPECT_EQ(manager.RowImage(row), riNativeDefault);
    // Once the settings name a default of their own, the system's default printer loses its mark,
    // so one row at most is shown as the default.
    EXPECT_EQ(manager.RowImage(manager.RowOfName("Laser")), riSystem);
    EXPECT_TRUE(fileBytes(programState().ApplicationIniFile).contains("Default Printer=Def\r\n"));
    EXPECT_TRUE(manager.RemoveEnabled(manager.RowOfName("Net")));
    EXPECT_FALSE(manager.RemoveEnabled(manager.RowOfName("Office")));
}

TEST_F(PrinterTest, EditsInTheManagerGrid) {
    spooler.printers = {{"Office", "ipp://office/ipp/print", true}};
    const QStringList start{line("X", "LPT1:", "X", 1), line("Y", "COM1:", "Y", 1)};
    writeFile(PrintersNatFile(), crlf(start));
    TPrinterMgModel manager(spooler);
    // Finds the row by its present name, fills in both cells and ends the edit. The row it answers
    // stays good for the checks, because storing an edit does not move the row.
    const auto edit = [&](const QString& name, const QString& newName, const QString& newPort) {
        const int row = manager.RowOfName(name);
        // Name and port are to be judged together, so the grid's signals are held back while the
        // cells change and EditEnded is called once by hand.
        const QSignalBlocker blocker(&manager.Grid);
        manager.Grid.item(row, TPrinterMgModel::NameColumn)->setText(newName);
        manager.Grid.item(row, TPrinterMgModel::PortColumn)->setText(newPort);
        manager.EditEnded(row);
        return row;
    };
    // Reads the cells, which is what the user sees; RowName and RowPort further down give the
    // values the model holds.
    const auto shown = [&](int row) {
        return manager.Grid.item(row, TPrinterMgModel::NameColumn)->text() + "|" +
               manager.Grid.item(row, TPrinterMgModel::PortColumn)->text();
    };

    // Blanks, and any edit of a system printer, put the stored values back.
    int row = edit("X", "   ", "LPT1:");
    EXPECT_EQ(shown(row), "X|LPT1:");
    row = edit("Office", "Renamed", "FILE:");
    EXPECT_EQ(shown(row), "Office|ipp://office/ipp/print");
    EXPECT_EQ(fileBytes(PrintersNatFile()), crlf(start));
    // The refused port must not have reached the extra ports either. The list file may be missing
    // or empty, and both count as no entry.
    EXPECT_FALSE(QFile::exists(PortsLstFile()) && !fileBytes(PortsLstFile()).isEmpty());

    // A name or port with ";" is refused with a message.
    row = edit("X", "X;1", "LPT1:");
    EXPECT_EQ(shown(row), "X|LPT1:");
    // The one message belongs to the ";". The blank name and the edit of a system printer before
    // it were put back without a word.
    ASSERT_EQ(recorder.records().size(), 1u);
    EXPECT_EQ(fileBytes(PrintersNatFile()), crlf(start));

    // A name another printer has takes the next free number; a port's text blocks nothing.
    row = edit("X", "Y", "LPT1:");
    // "Y" belongs to the other printer and "Y#2" is free, so the first number tried fits.
    EXPECT_EQ(shown(row), "Y#2|LPT1:");
    row = edit("Y#2", "COM1:", "LPT1:");
    // "COM1:" is the port of printer "Y" and no printer's name, so it is stored without a number.
    EXPECT_EQ(shown(row), "COM1:|LPT1:");
    EXPECT_EQ(fileBytes(PrintersNatFile()),
              crlf({line("COM1:", "LPT1:", "X", 1), line("Y", "COM1:", "Y", 1)}));
    // Renames alone leave the port as it was, so no pass-through printer is asked for.
    EXPECT_TRUE(spooler.calls.isEmpty());

    // Name and port changed together: both are stored, and the new port gets its
    // pass-through printer.
    row = edit("Y", "Label", "usb://New");
    EXPECT_EQ(shown(row), "Label|usb://New");
    EXPECT_EQ(manager.RowName(row), "Label");
    EXPECT_EQ(manager.RowPort(row), "usb://New");
    // Exactly one installation, for the new port; the port given up is not mentioned to the
    // spooler.
    EXPECT_EQ(spooler.calls, QStringList{"install usb://New"});
    EXPECT_EQ(fileBytes(PrintersNatFile()),
              crlf({line("COM1:", "LPT1:", "X", 1), line("Label", "usb://New", "Y", 1)}));
    // A network port changes the row's picture.
    row = edit("Label", "Label", "ipp://host/printers/q");
    EXPECT_EQ(manager.RowImage(row), riNativeNetwork);
}

// The printer lists are written whole over what they held: a list that cannot be written
// refuses the change, says so and shows the stored values; one that exists but cannot be read
// is never taken for an empty one, which the change would write over its lines.
TEST_F(PrinterTest, ListFilesThatCannotBeWrittenOrReadRefuseTheChange) {
    const QStringList natives{line("X", "LPT1:", "X", 1), line("Y", "COM1:", "Y", 1)};
    writeFile(PrintersNatFile(), crlf(natives));
    writeFile(PortsLstFile(), "ipp://host/printers/a\r\n");
    // cmp, an outside reader, tells whether a list is byte for byte what it was.
    const auto unchanged = [](const QString& File) {
        const QString copy = File + ".before";
        // "same" is printed only if cmp finds no difference, so a missing or changed file gives
        // another output and the comparison fails.
        return runCommand("cmp " + shellQuoted(File.toStdString()) + " " +
                          shellQuoted(copy.toStdString()) + " && echo same") == "same\n";
    };
    // QFile::copy does not write over an existing file, so an earlier copy is removed first.
    const auto keep = [](const QString& File) {
        QFile::remove(File + ".before");
        ASSERT_TRUE(QFile::copy(File, File + ".before"));
    };
    keep(PrintersNatFile());
    keep(PortsLstFile());
    // Builds the fixed start of a message. What follows the colon is left unchecked, so the tests
    // look at the beginning alone.
    const auto cannot = [](const char* What, const QString& File) {
        return QString::fromLatin1(What) + " \"" + File + "\": ";
    };
    // The models are built and loaded while the files can still be used, so the failures below
    // meet the change itself and not the first reading.
    TPrinterMgModel manager(spooler);
    TAddPrinterModel add(spooler);
    add.Load();
    {
        // The lists cannot be written (their folder is read-only): a rename and a removal are
        // refused.
        const TScopedWriteFailure readOnly(TWriteFailure::ReadOnlyRoot, home.path());
        // Without this check a folder that stayed writable would make the refusals below fail for
        // the wrong reason.
        ASSERT_TRUE(readOnly.ok());
        const int row = manager.RowOfName("X");
        {
            // The signals are held back so that the edit is stored by the direct call below, and
            // its message is recorded just once.
            const QSignalBlocker blocker(&manager.Grid);
            manager.Grid.item(row, TPrinterMgModel::NameColumn)->setText("Renamed");
        }
        manager.EditEnded(row);
        ASSERT_EQ(recorder.records().size(), 1u);
        EXPECT_TRUE(
            recorder.records()[0].text.startsWith(cannot("Cannot write", PrintersNatFile())))
            << recorder.records()[0].text.toStdString();
        EXPECT_EQ(recorder.records()[0].caption, "Printers");
        // Both the cell and the model's own value have to show the stored name again, so that the
        // grid does not claim a rename the file lacks.
        EXPECT_EQ(manager.Grid.item(row, TPrinterMgModel::NameColumn)->text(), "X");
        EXPECT_EQ(manager.Grid.item(row, TPrinterMgModel::PortColumn)->text(), "LPT1:");
        EXPECT_EQ(manager.RowName(row), "X");

        recorder.clear();
        recorder.queueAnswer(mrOk);
        EXPECT_FALSE(manager.Remove(manager.RowOfName("Y")));
        // The first text is the question whether to delete, which was answered with OK; the second
        // is the failure. The row stays in the grid.
        ASSERT_EQ(recorder.texts().size(), 2);
        EXPECT_TRUE(recorder.texts()[1].startsWith(cannot("Cannot write", PrintersNatFile())));
        EXPECT_GE(manager.RowOfName("Y"), 0);

        // A network printer chosen is said not to be kept.
        recorder.clear();
        // -1 means that no port is to be selected. The address is also kept out of the ports on
        // offer, since the list file could not take it.
        EXPECT_EQ(add.NetworkPrinterChosen("ipp://host/printers/b"), -1);
        ASSERT_EQ(recorder.records().size(), 1u);
        EXPECT_TRUE(recorder.records()[0].text.startsWith(cannot("Cannot write", PortsLstFile())));
        EXPECT_EQ(recorder.records()[0].caption, "Add a Printer");
        EXPECT_FALSE(add.Ports.contains("ipp://host/printers/b"));
    }
    EXPECT_TRUE(unchanged(PrintersNatFile()));
    EXPECT_TRUE(unchanged(PortsLstFile()));
    {
        // Lists nobody may read: adding a printer or a port would leave only the new line.
        ASSERT_TRUE(QFile::setPermissions(PrintersNatFile(), {}));
        ASSERT_TRUE(QFile::setPermissions(PortsLstFile(), {}));
        // Permission bits do not hold back a process with root's rights, so the rest of the block
        // runs under this guard.
        const TNoPermissionOverride asAnyone;
        recorder.clear();
        EXPECT_EQ(add.AddPrinter(&ModelX, "LPT1:"), "");
        ASSERT_EQ(recorder.records().size(), 1u);
        EXPECT_TRUE(recorder.records()[0].text.startsWith(cannot("Cannot read", PrintersNatFile())))
            << recorder.records()[0].text.toStdString();
        EXPECT_EQ(recorder.records()[0].caption, "Add a Printer");
        // The list is read before the spooler is asked for anything, so a refused add leaves no
        // queue behind.
        EXPECT_TRUE(spooler.calls.isEmpty()) << "no pass-through printer for a refused printer";

        recorder.clear();
        EXPECT_EQ(add.NetworkPrinterChosen("ipp://host/printers/c"), -1);
        ASSERT_EQ(recorder.records().size(), 1u);
        EXPECT_TRUE(recorder.records()[0].text.startsWith(cannot("Cannot read", PortsLstFile())));
    }
    // The rights are given back first, because cmp has to read both files for the comparison that
    // follows.
    ASSERT_TRUE(
        QFile::setPermissions(PrintersNatFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(
        QFile::setPermissions(PortsLstFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_TRUE(unchanged(PrintersNatFile()));
    EXPECT_TRUE(unchanged(PortsLstFile()));
    // Readable again, the same add goes through beside the other printers.
    recorder.clear();
    // "X" is still in the file, so the name gets "#2"; together with the two kept lines that makes
    // three.
    EXPECT_EQ(add.AddPrinter(&ModelX, "LPT1:"), "X#2");
    EXPECT_EQ(ReadListFile(PrintersNatFile()).size(), 3);
    EXPECT_TRUE(recorder.records().empty());
}

TEST(NetworkBrowser, WhereAnAddressPlacesAPrinter) {
    struct Case {
        QString uri;
        QString place;
    } cases[] = {
        {"ipp://printhost.example.com:631/printers/Labels", "ipp|example.com|printhost|Labels"},
        {"socket://10.0.0.5:9100", "socket|-|10.0.0.5|10.0.0.5:9100"},
        {"lpd://server/queue1", "lpd|-|server|queue1"},
        {"smb://WORKGROUP/server/Zebra", "smb|WORKGROUP|server|Zebra"},
        {"dnssd://Label%20Printer._ipp._tcp.local/?uuid=1234",
         "dnssd|local|Label Printer|Label Printer"},
    };
    for (const Case& c : cases) {
        const TNetworkPlace p = NetworkPlaceOf(c.uri);
        EXPECT_EQ(QStringList({p.Network, p.Domain, p.Host, p.Printer}).join("|"), c.place)
            << c.uri.toStdString();
    }
}

TEST_F(PrinterTest, NetworkBrowserTreeAndChoice) {
    // Four addresses on two networks: three share the scheme and the domain and lie on two hosts,
    // so equal parts have to be merged into one node at every level.
    spooler.network = {{"ipp://a.example.com/printers/one", "One"},
                       {"ipp://a.example.com/printers/two", "Two"},
                       {"ipp://b.example.com/printers/three", "Three"},
                       {"socket://10.0.0.5:9100", "Raw"}};
    TEnumPrinterModel browser(spooler);
    ASSERT_EQ(browser.Tree.size(), 2);
    // References into the browser's tree are used from here on, so they hold as long as the tree
    // is not rebuilt.
    const TNetworkNode& ipp = browser.Tree.at(0);
    EXPECT_EQ(ipp.Text, "ipp");
    ASSERT_EQ(ipp.Children.size(), 1);
    EXPECT_EQ(ipp.Children.at(0).Text, "example.com");
    ASSERT_EQ(ipp.Children.at(0).Children.size(), 2);
    const TNetworkNode& hostA = ipp.Children.at(0).Children.at(0);
    EXPECT_EQ(hostA.Text, "a");
    ASSERT_EQ(hostA.Children.size(), 2);
    EXPECT_EQ(hostA.Children.at(1).Text, "two");

    browser.NodeClicked(hostA.Children.at(1));
    EXPECT_EQ(browser.Path, "ipp://a.example.com/printers/two");
    // A host is no printer, so clicking it empties the path that the printer before it had set,
    // and Accept then has nothing to take.
    browser.NodeClicked(hostA);
    EXPECT_EQ(browser.Path, "");
    EXPECT_FALSE(browser.Accept());
    browser.Path = "ipp://elsewhere/printers/x";
    // A typed address is accepted only if it is among the printers found; a well-formed one that
    // was not found is refused.
    EXPECT_FALSE(browser.Accept());
    browser.Path = "IPP://B.EXAMPLE.COM/printers/three";
    // Letter case does not matter for the match, and the result takes the spelling the network
    // gave instead of the typed one.
    EXPECT_TRUE(browser.Accept());
    EXPECT_EQ(browser.Result, "ipp://b.example.com/printers/three");
    // Cancel clears even a result that was already accepted.
    browser.Cancel();
    EXPECT_EQ(browser.Result, "");
}

TEST_F(PrinterTest, NetworkPrintersJoinTheExtraPortsOnce) {
    TAddPrinterModel add(spooler);
    add.Load();
    // Cancelled with no earlier choice: nothing selected.
    EXPECT_EQ(add.NetworkPrinterChosen(""), -1);
    // The answer is an index into the ports on offer. The first one depends on how many ports the
    // spooler has, so the later checks are made relative to it.
    const int first = add.NetworkPrinterChosen("ipp://a/printers/one");
    EXPECT_EQ(add.Ports.at(first), "ipp://a/printers/one");
    // An address chosen before gives its old index again and adds no second line, as the file at
    // the end confirms.
    EXPECT_EQ(add.NetworkPrinterChosen("ipp://a/printers/one"), first);
    EXPECT_EQ(add.NetworkPrinterChosen("ipp://a/printers/two"), first + 1);
    // Cancelled now: the last one chosen stays selected.
    EXPECT_EQ(add.NetworkPrinterChosen(""), first + 1);
    EXPECT_EQ(fileBytes(PortsLstFile()), "ipp://a/printers/one\r\nipp://a/printers/two\r\n");
}

TEST_F(PrinterTest, CatalogueByManufacturerFromTheShippedFile) {
    const QList<TPrinterObj> models = LoadPrinterCatalogue();
    ASSERT_FALSE(models.isEmpty());
    EXPECT_EQ(models.at(0).Name, "105 S (150 dpi)");
    EXPECT_EQ(models.at(0).Library, "ZebraDriver.dll");
    // Models are grouped under their manufacturer's name, and the check below compares the order
    // of the groups as well as their names.
    const QList<TPrinterFactory> factories = GroupByFactory(models);
    QStringList names;
    for (const TPrinterFactory& f : factories)
        names.append(f.Name);
    EXPECT_EQ(names, (QStringList{"Zebra", "DATAMAX", "TEC", "ELTRON"}));

    // A missing key reads "-Read Error-"; the sections read are DEVICE1 to DEVICE<n>, n the
    // number of sections. (Another data root: the server keeps the first file it read.)
    TempHome other;
    // The paths are worked out again for the new data root; otherwise the file written next would
    // go to the earlier one.
    InitApplicationPaths();
    writeFile(PrintersIniFile(), "[DEVICE1]\r\nName=A\r\nFactory=F\r\n[DEVICE2]\r\nName=B\r\n"
                                 "Factory=G\r\nType=T\r\nLibrary=L\r\n[Other]\r\nx=1\r\n");
    const QList<TPrinterObj> read = LoadPrinterCatalogue();
    // The file has three sections, so DEVICE1 to DEVICE3 are read. "[Other]" is counted but not
    // read, and DEVICE3 does not exist, so the third model has the error text for its name.
    ASSERT_EQ(read.size(), 3);
    // DEVICE1 has a name and a manufacturer but no type, and the entry is kept with the error text
    // in that one field.
    EXPECT_EQ(read.at(0).Type, "-Read Error-");
    EXPECT_EQ(read.at(1).Library, "L");
    EXPECT_EQ(read.at(2).Name, "-Read Error-");
}
