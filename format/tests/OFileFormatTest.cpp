// Format library files through the shared settings-file server, and the library manager of
// the formats dialog.
#include "FormatTestEnv.h"

#include "common/IniFileInterface.h"
#include "common/VantuInterface.h"
#include "common/zAppIniFile_Ge.h"
#include "common/zFormatData.h"
#include "format/OFileFormat.h"
#include "format/OLibrary_Mg.h"
#include "platform/testing/Command.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/Files.h"
#include "platform/testing/IniPeer.h"
#include "platform/testing/Peer.h"

#include <QDir>
#include <QFile>

using namespace vantu;
using namespace vantu::format;
using vantu::testing::fileBytes;
using vantu::testing::writeFile;

namespace {

const char* const EmptyWarning =
    "Your format file is empty. Vantu must create a default labels.fmt file.";

// A library of sections written as given, lines joined with CR LF.
QByteArray library(std::initializer_list<const char*> lines) {
    QByteArray text;
    for (const char* line : lines)
        text += QByteArray(line) + "\r\n";
    return text;
}

QStringList sectionsOf(const QString& file) {
    QStringList sections;
    // The sections come from the shared settings-file server, in their order in the file. A test
    // that has to know what is on the disk reads the bytes as well, or reloads the file first.
    GetIniFile(file)->ReadSections(sections);
    return sections;
}

class LibraryFile : public vantu::format::testing::FormatTest {
protected:
    // Three formats of three kinds, the page one with its print-order values.
    QString threeKinds() {
        const QString file = path("Three.fmt");
        writeFile(file, library({"[FORMAT0]",
                                 "Type=1",
                                 "Name=Roll",
                                 "Sup Width=800",
                                 "Lab Width=700",
                                 "Lab Height=500",
                                 "",
                                 "[FORMAT1]",
                                 "Type=3",
                                 "Name=Sheet",
                                 "Sup Width=2100",
                                 "Sup Height=2970",
                                 "Lab Accross=2",
                                 "Lab Down=4",
                                 "Last End=17",
                                 "Start Last=1",
                                 "Q Start=1",
                                 "Start Corner=3",
                                 "Sens Imp=1",
                                 "Print Background=1",
                                 "",
                                 "[FORMAT2]",
                                 "Type=4",
                                 "Name=Badge",
                                 "Lab Width=860",
                                 "Lab Height=540",
                                 ""}));
        return file;
    }
};

} // namespace

TEST_F(LibraryFile, TheDefaultLibraryMadeFromNothingIsWrittenOnceWithItsWarning) {
    const QString file = path("Labels.fmt");
    TFileFormat library(file, true);
    EXPECT_EQ(QStringList{EmptyWarning}, messages());
    // The file must equal the fixture byte for byte, so a change to the default format, to the
    // order of its keys or to the line ends has to be made in the fixture too.
    EXPECT_EQ(fileBytes(vantu::testing::sourceDir() + "/format/tests/fixtures/DefaultLibrary.fmt"),
              fileBytes(file));

    TFormatList formats;
    library.ReadFormats(formats);
    ASSERT_EQ(1u, formats.size());
    EXPECT_EQ("Simple Format", formats[0].Name);
    EXPECT_EQ(fkSimple, formats[0].Format->Kind());
    // The default library has no "Print Background" key, as the list of keys below shows, and a
    // missing key reads as false.
    EXPECT_FALSE(formats[0].Format->LabelShape.PrintBackground);
    EXPECT_EQ(1030, formats[0].Format->GetSupWidth());

    // An outside reader of settings files sees the keys in writing order.
    REQUIRE_PEER("/usr/bin/python3");
    // By default configparser turns key names into lower case and gives the percent sign a
    // meaning. Both are switched off here, so that the keys come out exactly as written.
    const std::string keys = vantu::testing::runCommand(
        "/usr/bin/python3 -c 'import configparser,sys\n"
        "c=configparser.ConfigParser(interpolation=None)\nc.optionxform=str\n"
        "c.read(sys.argv[1],encoding=\"cp1252\")\n"
        "print(\",\".join(s+\":\"+\"|\".join(c[s]) for s in c.sections()))' " +
        vantu::testing::shellQuoted(file.toStdString()));
    EXPECT_EQ("FORMAT0:X Offset|Y Offset|Sup Width|V Gap|Type|Name|Description|Background|"
              "Lab Height|Lab Width|X Radius|Y Radius|Circular\n",
              keys);
}

TEST_F(LibraryFile, WithoutTheWarningTheDefaultStaysInMemory) {
    const QString file = path("Quiet.fmt");
    TFileFormat library(file, false);
    EXPECT_TRUE(messages().isEmpty());
    // Passing false suppresses both the warning and the file, yet the default format can still be
    // listed from memory. Code that just looks into a library can therefore do so without leaving
    // a file behind.
    EXPECT_FALSE(QFile::exists(file));
    QStringList names;
    library.ReadFormatNames(names);
    EXPECT_EQ(QStringList{"Simple Format"}, names);
}

TEST_F(LibraryFile, LookupsTakeTheFirstFormatOfANameInAnyLetterCase) {
    const QString file = path("Twice.fmt");
    writeFile(file, library({"[A]", "Type=1", "Name=Same", "Lab Width=100", "", "[B]", "Type=1",
                             "Name=same", "Lab Width=200", ""}));
    TFileFormat lib(file, true);
    QStringList names;
    lib.ReadFormatNames(names);
    EXPECT_EQ(QStringList({"Same", "same"}), names);
    TSimpleFormat format;
    ASSERT_TRUE(lib.LoadFormat("SAME", format));
    EXPECT_EQ(100, format.LabelShape.LabWidth);
    // The format gets its name as the file spells it, not as the caller did: asked for "SAME", it
    // comes back as "Same".
    EXPECT_EQ("Same", format.Name);
    EXPECT_FALSE(lib.LoadFormat("Other", format));
    // 0 means that no such format is listed; the kinds stored in the library files start at 1.
    EXPECT_EQ(0, lib.GetFormatType("Other"));
}

// A nameless section written by hand lists no format, so a format of its name is added and
// then found, rather than one listed and never found.
TEST_F(LibraryFile, ANamelessSectionIsNoFormat) {
    const QString file = path("Nameless.fmt");
    writeFile(file,
              library({"[]", "Type=1", "Name=Roll", "", "[FORMAT1]", "Type=3", "Name=Sheet", ""}));
    TFileFormat lib(file, false);
    QStringList names;
    lib.ReadFormatNames(names);
    EXPECT_EQ(QStringList({"Sheet"}), names);
    EXPECT_EQ(0, lib.GetFormatType("Roll"));
    // The type tells the two apart: the nameless section has type 1 and the added record 4. Had
    // that section counted as a format called "Roll", the add would have been refused as a name
    // already present.
    TFormatData record;
    record.FormatType = 4;
    record.FormatName = "ROLL";
    lib.AddFormatData(record);
    EXPECT_EQ(4, lib.GetFormatType("Roll"));
}

TEST_F(LibraryFile, APageFormatCarriesItsPrintOrderValues) {
    TFileFormat lib(threeKinds(), true);
    // The kind is settled before loading, because the caller supplies the object that LoadFormat
    // fills and it has to be of the matching class.
    ASSERT_EQ(fkPage, lib.GetFormatType("sheet"));
    TPageFormat page;
    ASSERT_TRUE(lib.LoadFormat("sheet", page));
    EXPECT_EQ(2970, page.GetSupHeight());
    EXPECT_EQ(4, page.GetLabDown());
    EXPECT_EQ(17, page.GetLastEnd());
    EXPECT_TRUE(page.GetStartLast());
    EXPECT_TRUE(page.GetQStart());
    EXPECT_EQ(3, page.GetStartCorner());
    EXPECT_EQ(1, page.GetSensImp());
    EXPECT_TRUE(page.LabelShape.PrintBackground);
}

TEST_F(LibraryFile, ASaveOfThreeFormatsLeavesExactlyThreeSectionsInListOrder) {
    const QString file = path("Five.fmt");
    writeFile(file,
              library({"[FORMAT0]", "Type=1", "Name=a", "", "[FORMAT1]", "Type=1", "Name=b", "",
                       "[FORMAT2]", "Type=1", "Name=c", "", "[FORMAT3]", "Type=1", "Name=d", "",
                       "[Odd]",     "Type=2", "Name=e", ""}));
    TFileFormat lib(file, true);
    TFormatList formats;
    lib.ReadFormats(formats);
    ASSERT_EQ(5u, formats.size());
    formats.erase(formats.begin() + 3, formats.end());
    // Erasing from the fourth entry on leaves a, b, c, and the swap makes that c, b, a. The
    // sections are numbered by list position, so FORMAT0 must now hold c, whatever section c was
    // read from.
    std::swap(formats[0], formats[2]);
    lib.WriteFormats(formats);
    lib.UpdateFile();

    EXPECT_EQ(QStringList({"FORMAT0", "FORMAT1", "FORMAT2"}), sectionsOf(file));
    const QByteArray text = fileBytes(file);
    EXPECT_TRUE(text.startsWith("[FORMAT0]\r\nX Offset=0\r\nY Offset=0\r\nSup Width=0\r\nV Gap="
                                "0\r\nType=1\r\nName=c\r\nDescription=\r\nBackground=\r\nPrint "
                                "Background=0\r\n"))
        << text.constData();
    EXPECT_FALSE(text.contains("Name=d"));
    // The section [Odd] has the known type 2, so it was listed as a format, and leaving it out of
    // the list deletes it. Sections of unknown type are treated differently, as the next test
    // shows.
    EXPECT_FALSE(text.contains("Odd"));
}

TEST_F(LibraryFile, ASectionOfAnUnknownTypeIsListedNowhereAndSurvivesASave) {
    const QString file = path("Unknown.fmt");
    writeFile(file,
              library({"[FORMAT0]", "Type=7", "Name=Future", "Lab Width=5", "Odd Key=x", "",
                       "[FORMAT1]", "Type=1", "Name=Roll", "", "[FORMAT2]", "Name=Typeless", ""}));
    TFileFormat lib(file, true);
    QStringList names;
    lib.ReadFormatNames(names);
    EXPECT_EQ(QStringList{"Roll"}, names);
    TSimpleFormat simple;
    EXPECT_FALSE(lib.LoadFormat("Future", simple));
    EXPECT_EQ(0, lib.GetFormatType("Typeless"));
    TFormatList formats;
    lib.ReadFormats(formats);
    ASSERT_EQ(1u, formats.size());

    // The listed formats take the first numbers and the sections that could not be listed follow
    // in their old order. Roll moves from FORMAT1 to FORMAT0, Future from FORMAT0 to FORMAT1, and
    // Typeless stays FORMAT2.
    lib.WriteFormats(formats);
    lib.UpdateFile();
    EXPECT_EQ(QStringList({"FORMAT0", "FORMAT1", "FORMAT2"}), sectionsOf(file));
    ComPtr<IIniFile_It> ini = GetIniFile(file);
    EXPECT_EQ("Roll", ini->ReadString("FORMAT0", "Name", ""));
    EXPECT_EQ("Future", ini->ReadString("FORMAT1", "Name", ""));
    // A section of unknown type is carried over with its unknown keys and its type unchanged, so
    // saving here does not destroy what the program cannot interpret.
    EXPECT_EQ("x", ini->ReadString("FORMAT1", "Odd Key", ""));
    EXPECT_EQ("7", ini->ReadString("FORMAT1", "Type", ""));
    EXPECT_EQ("Typeless", ini->ReadString("FORMAT2", "Name", ""));
}

TEST_F(LibraryFile, AddingARecordOfAPresentNameLeavesTheFileAsItWas) {
    const QString file = threeKinds();
    TFileFormat lib(file, false);
    // Taken after the library is opened, so that the comparison judges the two adds and nothing
    // else.
    const QByteArray before = fileBytes(file);
    TFormatData data;
    data.FormatType = fkSimple;
    data.FormatName = "ROLL";
    // Names are compared without regard to letter case: "ROLL" meets the present "Roll", and the
    // add does nothing and gives no error.
    lib.AddFormatData(data);
    EXPECT_EQ(before, fileBytes(file));
    // A record without a name is never stored.
    data.FormatName.clear();
    lib.AddFormatData(data);
    EXPECT_EQ(before, fileBytes(file));
    EXPECT_EQ(QStringList({"FORMAT0", "FORMAT1", "FORMAT2"}), sectionsOf(file));
}

TEST_F(LibraryFile, AnAddedRecordIsNumberedAfterTheLastSectionAndFlushedAtOnce) {
    const QString file = threeKinds();
    TFileFormat lib(file, false);
    TFormatData data;
    data.FormatType = fkMultiple;
    data.FormatName = "Two across";
    data.LabWidth = 500;
    data.LabAccross = 2;
    data.StartLast = true;
    data.StartCorner = 1;
    data.Circular = true;
    lib.AddFormatData(data);
    const QByteArray text = fileBytes(file);
    // The bytes are read without a call of UpdateFile, since the add itself has to write the file.
    // The section holds just the keys that fit its kind: a multiple format has neither "Sup
    // Height" nor "Lab Down".
    EXPECT_TRUE(
        text.endsWith("[FORMAT3]\r\nX Offset=0\r\nY Offset=0\r\nH Gap=0\r\nLab Accross=2\r\n"
                      "Sup Width=0\r\nV Gap=0\r\nLast End=0\r\nStart Last=1\r\nQ Start=0"
                      "\r\nStart Corner=1\r\nSens Imp=0\r\nType=2\r\nName=Two across\r\n"
                      "Description=\r\nBackground=\r\nLab Height=0\r\nLab Width=500\r\n"
                      "X Radius=0\r\nY Radius=0\r\nCircular=1\r\n\r\n"))
        << text.constData();

    TFormatData back;
    // A value that differs from the stored 0 shows that a read replaces what the record held, even
    // when the stored value is zero.
    back.LabHeight = 99;
    lib.ReadFormatData("two ACROSS", back);
    EXPECT_EQ("Two across", back.FormatName);
    EXPECT_EQ(fkMultiple, back.FormatType);
    EXPECT_EQ(2, back.LabAccross);
    EXPECT_EQ(0, back.LabHeight);
    EXPECT_TRUE(back.StartLast);
    EXPECT_TRUE(back.Circular);
    EXPECT_EQ(1, back.StartCorner);

    TFormatData missing;
    missing.FormatName = "Nothing";
    missing.LabWidth = 42;
    lib.ReadFormatData("Nothing", missing);
    // A failed lookup is recognised by the emptied name. The other fields keep their old values,
    // so a caller must test the name before using them.
    EXPECT_EQ("", missing.FormatName);
    EXPECT_EQ(42, missing.LabWidth);
}

// A library edited by hand may skip a number: the added format takes a section no other has,
// where "FORMAT" + the count of sections would have written over FORMAT3.
TEST_F(LibraryFile, AnAddedRecordTakesASectionNameNotInUse) {
    const QString file = path("Gap.fmt");
    // Section names count as the same in any letter case, so [format3] occupies FORMAT3. There are
    // three sections, and a number taken from their count would be 3 again; the number after the
    // highest one, 4, is free.
    writeFile(file, library({"[FORMAT0]", "Type=1", "Name=Zero", "Lab Width=100", "", "[FORMAT1]",
                             "Type=1", "Name=One", "Lab Width=110", "", "[format3]", "Type=1",
                             "Name=Three", "Lab Width=130", ""}));
    TFileFormat lib(file, false);
    TFormatData data;
    data.FormatType = fkSimple;
    data.FormatName = "Four";
    data.LabWidth = 140;
    lib.AddFormatData(data);
    EXPECT_EQ(QStringList({"FORMAT0", "FORMAT1", "format3", "FORMAT4"}), sectionsOf(file));
    // Reading the file again makes the following checks look at what was written to the disk and
    // not at the copy in memory.
    GetIniFile(file)->Reload();
    QStringList names;
    lib.ReadFormatNames(names);
    EXPECT_EQ(QStringList({"Zero", "One", "Three", "Four"}), names);
    // Each format has a width of its own, so a section written over by another would show up as a
    // wrong number.
    const std::pair<const char*, int32_t> widths[] = {
        {"Zero", 100}, {"One", 110}, {"Three", 130}, {"Four", 140}};
    for (const auto& [name, width] : widths) {
        TFormatData back;
        lib.ReadFormatData(QString::fromLatin1(name), back);
        EXPECT_EQ(width, back.LabWidth) << name;
    }
}

// Another program adds "Crate" after this process read the library: adding "Shelf" reads the
// file again, numbers its section after Crate's, and Crate stays; a name the other program added
// meanwhile is not added again. The add used to write this process's old copy over the file:
// Crate was lost and Shelf took its section.
TEST_F(LibraryFile, AnAddedRecordKeepsWhatAnotherProgramAddedMeanwhile) {
    REQUIRE_PEER("crudini");
    using vantu::testing::crudiniGet;
    using vantu::testing::crudiniSet;
    const QString file = threeKinds();
    TFileFormat lib(file, false);
    QStringList names;
    // This read gives the process its own copy of three sections. The edits that follow go
    // straight to the file, so that the copy is out of date when the add begins.
    lib.ReadFormatNames(names);
    ASSERT_EQ(3, names.size());
    ASSERT_TRUE(crudiniSet(file, "FORMAT3", "Type", "1"));
    ASSERT_TRUE(crudiniSet(file, "FORMAT3", "Name", "Crate"));
    TFormatData data;
    data.FormatType = fkSimple;
    data.FormatName = "Shelf";
    data.LabWidth = 300;
    lib.AddFormatData(data);
    EXPECT_EQ("Crate", crudiniGet(file, "FORMAT3", "Name"));
    EXPECT_EQ("Shelf", crudiniGet(file, "FORMAT4", "Name"));
    EXPECT_EQ("300", crudiniGet(file, "FORMAT4", "Lab Width"));
    // A value of an old section shows that adding to the end left the rest of the file in place.
    EXPECT_EQ("17", crudiniGet(file, "FORMAT1", "Last End"));

    ASSERT_TRUE(crudiniSet(file, "FORMAT5", "Type", "4"));
    ASSERT_TRUE(crudiniSet(file, "FORMAT5", "Name", "Pallet"));
    data.FormatName = "PALLET";
    // "Pallet" is known from the disk alone and in another letter case. The add must read the file
    // again before it looks for the name: FORMAT5 then keeps type 4, and no FORMAT6 appears.
    lib.AddFormatData(data);
    EXPECT_EQ("4", crudiniGet(file, "FORMAT5", "Type"));
    EXPECT_EQ("", crudiniGet(file, "FORMAT6", "Name"));
}

namespace {

class LibraryManager : public vantu::format::testing::FormatTest {
protected:
    void SetUp() override {
        // The base goes first because it sets the program paths, from which the next line takes
        // the name of the settings file.
        FormatTest::SetUp();
        // WriteIniString is given no file name, so the current settings file has to be chosen
        // before the folder of the libraries is stored.
        programState().CurrentIniFileName = programState().ApplicationIniFile;
        WriteIniString("Directories", "Formats", path("Formats"));
        QDir().mkpath(path("Formats"));
        m_file = path("Formats/Labels.fmt");
        writeFile(m_file, library({"[FORMAT0]", "Type=1", "Name=Kept", ""}));
    }
    QString configured() {
        programState().CurrentIniFileName = programState().ApplicationIniFile;
        return ReadIniString("Labels Library", "Labels Library Name", "<none>");
    }
    static TFormatList oneFormat(const char* name) {
        TFormatList list;
        auto format = CreateFormat(fkCard);
        format->Name = QString::fromLatin1(name);
        // The values in braces are evaluated from left to right, so the name is copied before the
        // format is moved into the list. In the opposite order, format would already be null when
        // its name is read.
        list.push_back({format->Name, std::move(format)});
        return list;
    }
    QString m_file;
};

} // namespace

TEST_F(LibraryManager, NewLibraryNamesSkipFilesOnDiskAndTheCurrentLibrary) {
    writeFile(path("Formats/labels1.fmt"), "");
    TLibrary_Mg manager(m_file);
    QString name;
    manager.NewLibrary(name);
    // The number 1 is taken by "labels1.fmt", although it is spelled with a small letter like the
    // names proposed here, so the first free number is 2.
    EXPECT_EQ(path("Formats/labels2.fmt"), name);

    // labels1 is the library in use, though not on disk yet.
    TLibrary_Mg current(path("Formats/labels1.fmt"));
    QFile::remove(path("Formats/labels1.fmt"));
    EXPECT_EQ(path("Formats/labels2.fmt"), current.NextLibraryName());
}

TEST_F(LibraryManager, AnsweringYesSavesAndConfiguresTheLibrary) {
    TLibrary_Mg manager(m_file);
    TFormatList list = oneFormat("Saved");
    manager.SetModified();
    // The status is a set of flags combined with |, so it has to be tested bit by bit and not
    // compared with a single flag.
    EXPECT_EQ(TLibrary_Mg::stLibrary | TLibrary_Mg::stModified, manager.GetStatus());
    // The answer is queued before the call, because SaveIfNeeded puts its question and uses the
    // reply before it returns.
    m_messages.queueAnswer(mrYes);
    EXPECT_TRUE(manager.SaveIfNeeded(list));
    EXPECT_EQ(QStringList{"Save Labels library " + m_file + "?"}, messages());
    EXPECT_EQ(TLibrary_Mg::laSaved, manager.GetLastAnswer());
    EXPECT_TRUE(fileBytes(m_file).contains("Name=Saved"));
    // Saving replaces the contents of the library with the list; the format that was in the file
    // but not in the list is gone.
    EXPECT_FALSE(fileBytes(m_file).contains("Name=Kept"));
    EXPECT_EQ(m_file, configured());
    EXPECT_FALSE(manager.Modified());
}

TEST_F(LibraryManager, NoAndCancelLeaveTheFile) {
    const QByteArray before = fileBytes(m_file);
    TFormatList list = oneFormat("Dropped");
    TLibrary_Mg asked(m_file);
    asked.SetModified();
    m_messages.queueAnswer(mrCancel);
    // False tells the caller to stop what it was about to do. The library stays modified after a
    // cancel, which is why the same manager asks again below; a No returns true and drops the
    // mark.
    EXPECT_FALSE(asked.SaveIfNeeded(list));
    EXPECT_EQ(TLibrary_Mg::laCancelled, asked.GetLastAnswer());
    EXPECT_TRUE(asked.Modified());
    m_messages.queueAnswer(mrNo);
    EXPECT_TRUE(asked.SaveIfNeeded(list));
    EXPECT_EQ(TLibrary_Mg::laNotSaved, asked.GetLastAnswer());
    EXPECT_FALSE(asked.Modified());
    EXPECT_EQ(before, fileBytes(m_file));
}

TEST_F(LibraryManager, ANewLibraryWhoseNamingIsCancelledWritesNothing) {
    const QByteArray before = fileBytes(m_file);
    TLibrary_Mg manager(m_file);
    TFormatList list = oneFormat("Lost");
    QString name;
    // NewLibrary proposes a name and writes nothing. The new state is reached through the
    // SaveIfNeeded that follows, which would first settle unsaved changes of the old library.
    manager.NewLibrary(name);
    EXPECT_TRUE(manager.SaveIfNeeded(list)); // nothing to settle: the library turns new
    EXPECT_EQ(TLibrary_Mg::lsNew, manager.State());
    // A requested save skips the yes or no question, so the only reply queued is the one for the
    // file dialog. An empty text stands for a cancelled dialog.
    manager.RequestSave();
    m_messages.queueText(QString()); // the file dialog is cancelled
    EXPECT_FALSE(manager.SaveIfNeeded(list));
    EXPECT_EQ(TLibrary_Mg::lsNew, manager.State());
    EXPECT_EQ(before, fileBytes(m_file));

    // Named, it is written under the chosen name and becomes the configured library.
    manager.RequestSave();
    m_messages.queueText(path("Formats/Mine.fmt"));
    EXPECT_TRUE(manager.SaveIfNeeded(list));
    EXPECT_TRUE(fileBytes(path("Formats/Mine.fmt")).contains("Name=Lost"));
    EXPECT_EQ(path("Formats/Mine.fmt"), configured());
    // The library that was open before keeps its bytes through both attempts, since the new one
    // goes to a file of its own.
    EXPECT_EQ(before, fileBytes(m_file));
}

TEST_F(LibraryManager, AFailedWriteLeavesTheOldLibraryWhole) {
    const QByteArray before = fileBytes(m_file);
    TLibrary_Mg manager(m_file);
    TFormatList list = oneFormat("Huge");
    // 64 x 1024 characters are far more than the limit of 4096 bytes set below, so the write is
    // bound to fail partway.
    list[0].Format->Description = QString(64 * 1024, QChar('x'));
    manager.RequestSave();
    // Starts as true, so that the check below passes only if SaveIfNeeded really returned false.
    bool saved_ok = true;
    {
        // The limit belongs to this block and ends with it, before the file and the messages are
        // examined.
        const vantu::testing::TFileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok());
        saved_ok = manager.SaveIfNeeded(list);
    }
    EXPECT_FALSE(saved_ok);
    // After a failed write the changes still count as unsaved, so the user can try again or choose
    // another file.
    EXPECT_TRUE(manager.Modified());
    EXPECT_EQ(before, fileBytes(m_file));
    EXPECT_EQ(QStringList{"The format library \"" + m_file + "\" cannot be written"}, messages());
    // The shared copy drops what could not be written, or the end of the process would write
    // it after all.
    EXPECT_EQ("Kept", GetIniFile(m_file)->ReadString("FORMAT0", "Name", ""));
}

TEST_F(LibraryManager, SaveAsWritesTheChosenFileAndLeavesTheOldOne) {
    const QByteArray before = fileBytes(m_file);
    TLibrary_Mg manager(m_file);
    TFormatList list = oneFormat("Copy");
    // This is the file dialog's reply. The path recorded with the dialog, checked below, shows
    // that it opened on the current library.
    m_messages.queueText(path("Other.fmt"));
    QString name;
    manager.SaveLibraryAs(list, name);
    EXPECT_EQ(path("Other.fmt"), name);
    EXPECT_EQ(path("Formats/Labels.fmt"), m_messages.records().front().path);
    EXPECT_TRUE(fileBytes(path("Other.fmt")).contains("Name=Copy"));
    EXPECT_EQ(before, fileBytes(m_file));
    EXPECT_EQ(path("Other.fmt"), configured());
    EXPECT_FALSE(manager.Modified());
}

TEST_F(LibraryManager, OpeningAnotherLibraryMakesItTheConfiguredOne) {
    writeFile(path("Formats/Second.fmt"), library({"[FORMAT0]", "Type=4", "Name=Card", ""}));
    TLibrary_Mg manager(m_file);
    m_messages.queueText(path("Formats/Second.fmt"));
    QString chosen;
    // The choice comes back in the second argument and is stored as the configured library at
    // once, before its formats have been loaded.
    manager.OpenLibrary(m_file, chosen);
    EXPECT_EQ(path("Formats/Second.fmt"), chosen);
    EXPECT_EQ(chosen, configured());
    EXPECT_EQ(TLibrary_Mg::lsOtherOpened, manager.State());
    TFormatList list;
    // Nothing was modified, so no question is put and no answer needs to be queued; true lets the
    // caller go on to load the chosen library.
    EXPECT_TRUE(manager.SaveIfNeeded(list));
    manager.Load(chosen, list);
    ASSERT_EQ(1u, list.size());
    EXPECT_EQ("Card", list[0].Name);

    // The same file again changes nothing.
    m_messages.queueText(chosen);
    manager.OpenLibrary(chosen, chosen);
    // Choosing the library already in use ends in lsLoaded and not in lsOtherOpened, so the caller
    // has no reason to load it again.
    EXPECT_EQ(TLibrary_Mg::lsLoaded, manager.State());
}
