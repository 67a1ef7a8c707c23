// The shared settings-file server, reached the way every library reaches it: through the
// export of the Data library loaded in the process.
#include "data/IIniFile_It.h"
#include "platform/com/ComPtr.h"
#include "platform/path/Path.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/Files.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/TempHome.h"
#include "platform/text/FormatSettings.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

using namespace vantu;
using vantu::testing::fileBytes;
using vantu::testing::writeFile;

namespace {

QString dataLibraryPath() {
    return programDir() + QStringLiteral("/Data.so");
}

// Loads the library before each test and unloads it afterwards, so that no settings object lives
// on into the next test. Objects a test holds in local variables are released when its body ends,
// which is before TearDown unloads the code they run.
class IniFileServer : public ::testing::Test {
protected:
    void SetUp() override {
        // RTLD_NOW resolves the library's functions at once, so a missing one fails here with the
        // loader's message and not in the middle of a test.
        m_library = dlopen(QFile::encodeName(dataLibraryPath()).constData(), RTLD_NOW);
        ASSERT_NE(nullptr, m_library) << dlerror();
        m_getIni = reinterpret_cast<TGetIniProc>(dlsym(m_library, GetIniExportName));
        ASSERT_NE(nullptr, m_getIni);
    }
    void TearDown() override {
        // Null when loading failed or when the test has already closed the library itself.
        if (m_library)
            dlclose(m_library);
    }

    // Uses EXPECT because ASSERT returns without a value and fits only void functions. After a
    // failure the test goes on with whatever pointer the export left, so tests check the result
    // where that matters.
    ComPtr<IIniFile_It> getIni(const QString& name) {
        IIniFile_It* raw = nullptr;
        EXPECT_TRUE(m_getIni(name, &raw)) << name.toStdString();
        // The reference that came with the pointer passes to the ComPtr, which releases it.
        return ComPtr<IIniFile_It>::attach(raw);
    }
    QString path(const QString& name) const { return m_home.filePath(name); }

    // Destroyed after TearDown, so the folder still exists when unloading the library writes the
    // changed files into it.
    vantu::testing::TempHome m_home;
    void* m_library = nullptr;
    TGetIniProc m_getIni = nullptr;
};

} // namespace

TEST_F(IniFileServer, OneObjectPerExactFileName) {
    const QString name = path("Shared.ini");
    ComPtr<IIniFile_It> first = getIni(name);
    ComPtr<IIniFile_It> second = getIni(name);
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), second.get());
    first->WriteString("Sec", "Key", "seen at once");
    EXPECT_EQ("seen at once", second->ReadString("Sec", "Key", "default"));
    EXPECT_FALSE(QFile::exists(name)) << "writes stay in memory until UpdateFile";

    // Another spelling of the same file is another object.
    ComPtr<IIniFile_It> other = getIni(path("SHARED.ini"));
    // Names are compared by exact case, unlike sections and keys. Nothing is on disk yet, so the
    // second object starts empty and cannot see the first one's text.
    EXPECT_NE(first.get(), other.get());
    EXPECT_EQ("default", other->ReadString("Sec", "Key", "default"));
    EXPECT_EQ(path("SHARED.ini"), other->GetFileName());
}

TEST_F(IniFileServer, ReadsAFileTheWayItWasWritten) {
    const QString name = path("Read.ini");
    writeFile(name, "orphan=dropped\r\n"
                    "; a comment\r\n"
                    "[First]\r\n"
                    "Alpha=1\r\n"
                    "\r\n"
                    "Hex=0x1F\r\n"
                    "Bad=12abc\r\n"
                    "Empty=\r\n"
                    " Spaced = kept as is \r\n"
                    "no equals sign\r\n"
                    "Flag=7\r\n"
                    "Zero=0\r\n"
                    "[Blank]\r\n"
                    "[Second]\n"
                    "Alpha=2\n");
    ComPtr<IIniFile_It> ini = getIni(name);
    ASSERT_TRUE(ini);

    EXPECT_EQ("1", ini->ReadString("first", "ALPHA", "?")) << "sections and keys ignore case";
    EXPECT_EQ("2", ini->ReadString("Second", "Alpha", "?")) << "LF-only lines are lines too";
    // The 0x prefix marks a hexadecimal number: 1 * 16 + 15 = 31.
    EXPECT_EQ(31, ini->ReadInteger("First", "Hex", -1));
    // A value that is a number only in part counts as no number: the default comes back, not 12.
    EXPECT_EQ(-1, ini->ReadInteger("First", "Bad", -1));
    EXPECT_EQ(-1, ini->ReadInteger("First", "Missing", -1));
    EXPECT_EQ("", ini->ReadString("First", "Empty", "default")) << "present but empty";
    // Blanks around the equals sign belong to the key and the value, so the key has to be asked
    // for with both of its blanks.
    EXPECT_EQ(" kept as is ", ini->ReadString("First", " Spaced ", "?"));
    // Any number other than zero, here 7, reads as true.
    EXPECT_TRUE(ini->ReadBool("First", "Flag", false));
    EXPECT_FALSE(ini->ReadBool("First", "Zero", true));
    EXPECT_TRUE(ini->ReadBool("First", "Missing", true));

    EXPECT_TRUE(ini->SectionExists("First"));
    EXPECT_FALSE(ini->SectionExists("Blank")) << "a section without lines counts as absent";
    EXPECT_FALSE(ini->SectionExists("Nowhere"));

    // The entry put in beforehand shows that the read calls add to the caller's list and do not
    // clear it.
    QStringList sections{"earlier"};
    ini->ReadSections(sections);
    EXPECT_EQ(QStringList({"earlier", "First", "Blank", "Second"}), sections);
    QStringList keys{"earlier"};
    ini->ReadSection("First", keys);
    // The line without an equals sign is not listed as a key, yet it stays in the section and is
    // written back below.
    EXPECT_EQ(QStringList({"earlier", "Alpha", "Hex", "Bad", "Empty", " Spaced ", "Flag", "Zero"}),
              keys);
    QStringList lines;
    ini->ReadSectionValues("Second", lines);
    EXPECT_EQ(QStringList({"Alpha=2"}), lines);

    // The first write drops comments, empty lines and the lines before the first section.
    ASSERT_TRUE(ini->UpdateFile());
    // The LF-only lines come back with CRLF, and an empty line follows each section, the empty one
    // included.
    EXPECT_EQ(QByteArray("[First]\r\n"
                         "Alpha=1\r\n"
                         "Hex=0x1F\r\n"
                         "Bad=12abc\r\n"
                         "Empty=\r\n"
                         " Spaced = kept as is \r\n"
                         "no equals sign\r\n"
                         "Flag=7\r\n"
                         "Zero=0\r\n"
                         "\r\n"
                         "[Blank]\r\n"
                         "\r\n"
                         "[Second]\r\n"
                         "Alpha=2\r\n"
                         "\r\n"),
              fileBytes(name));
}

TEST_F(IniFileServer, WritesKeepTheirPlaceAndRoundTrip) {
    const QString name = path("sub/../Round.ini");
    // The folder has to exist, because the system walks through "sub" before it follows the ".."
    // back to the place where Round.ini lands.
    QDir().mkpath(path("sub"));
    // Puts a decimal comma in force for the whole test, to show that the text in the file does not
    // depend on it.
    ScopedFormatSettings comma([] {
        TFormatSettings s;
        s.DecimalSeparator = u',';
        return s;
    }());
    {
        ComPtr<IIniFile_It> ini = getIni(name);
        ini->WriteString("Main", "Name", "Ünïcode €");
        ini->WriteInteger("Main", "Count", -42);
        ini->WriteBool("Main", "On", true);
        ini->WriteFloat("Main", "Ratio", 0.45);
        ini->WriteString("Other", "A", "x");
        // Finds the first entry in spite of the other case. The line keeps its place at the top
        // and the section header keeps the spelling "Main".
        ini->WriteString("MAIN", "name", "replaced in place");
        EXPECT_EQ("1", ini->ReadString("Main", "On", "?"));
        EXPECT_EQ("0.45", ini->ReadString("Main", "Ratio", "?")) << "reals are written with '.'";
        ASSERT_TRUE(ini->UpdateFile());
    }
    // The key's line takes the spelling of the last write.
    EXPECT_EQ(QByteArray("[Main]\r\nname=replaced in place\r\nCount=-42\r\nOn=1\r\n"
                         "Ratio=0.45\r\n\r\n[Other]\r\nA=x\r\n\r\n"),
              fileBytes(name));

    // Another file object over the same bytes reads everything back.
    QFile::copy(path("Round.ini"), path("Copy.ini"));
    // A name not used before makes the server create a new object, so these values can come only
    // from the bytes on disk and not from the memory of the first one.
    ComPtr<IIniFile_It> copy = getIni(path("Copy.ini"));
    EXPECT_EQ("replaced in place", copy->ReadString("main", "NAME", ""));
    EXPECT_EQ(-42, copy->ReadInteger("Main", "Count", 0));
    EXPECT_TRUE(copy->ReadBool("Main", "On", false));
    EXPECT_DOUBLE_EQ(0.45, copy->ReadFloat("Main", "Ratio", 0));
    copy->WriteString("Main", "Comma", "1,25");
    EXPECT_DOUBLE_EQ(1.25, copy->ReadFloat("Main", "Comma", 0)) << "',' is read as well";
    copy->WriteString("Main", "Word", "abc");
    // Text that is no number gives the default, as it does for integers.
    EXPECT_DOUBLE_EQ(7.5, copy->ReadFloat("Main", "Word", 7.5));
}

TEST_F(IniFileServer, NonAsciiTextIsStoredAsWindows1252) {
    const QString name = path("Cp.ini");
    ComPtr<IIniFile_It> ini = getIni(name);
    // The two characters become the single bytes E9 and 80. The euro sign is the telling one,
    // since Latin-1 has no place for it and UTF-8 would take three bytes.
    ini->WriteString("S", "K", QStringLiteral("\u00e9\u20ac"));
    ASSERT_TRUE(ini->UpdateFile());
    EXPECT_EQ(QByteArray("[S]\r\nK=\xe9\x80\r\n\r\n"), fileBytes(name));
}

TEST_F(IniFileServer, DatesAndTimesRoundTripInTheLocaleOfTheProcess) {
    ComPtr<IIniFile_It> ini = getIni(path("Dates.ini"));
    // The whole part counts days and the fraction is the part of the day gone by: 0.75 * 24 = 18
    // hours. ReadDate therefore gives 45000 and ReadTime 0.75.
    const double stamp = 45000.75; // 15 March 2023, 18:00
    ini->WriteDate("D", "Date", stamp);
    ini->WriteTime("D", "Time", stamp);
    ini->WriteDateTime("D", "Both", stamp);
    EXPECT_DOUBLE_EQ(45000.0, ini->ReadDate("D", "Date", -1));
    EXPECT_DOUBLE_EQ(0.75, ini->ReadTime("D", "Time", -1));
    EXPECT_DOUBLE_EQ(stamp, ini->ReadDateTime("D", "Both", -1));
    ini->WriteString("D", "Bad", "not a date");
    ini->WriteString("D", "Empty", "");
    // Unreadable text, an empty value and a missing key all lead to the default, and -1 cannot be
    // mistaken for one of the stored values.
    for (const char* key : {"Bad", "Empty", "Missing"}) {
        EXPECT_EQ(-1, ini->ReadDate("D", key, -1)) << key;
        EXPECT_EQ(-1, ini->ReadTime("D", key, -1)) << key;
        EXPECT_EQ(-1, ini->ReadDateTime("D", key, -1)) << key;
    }
}

TEST_F(IniFileServer, WhatALibraryWroteOutlivesItsText) {
    // Text that points into a library's constant data, as a string literal does, which goes
    // away when the library is unloaded.
    std::vector<QChar> section = {u'L', u'i', u'b'};
    std::vector<QChar> key = {u'K', u'e', u'y'};
    std::vector<QChar> value = {u'V', u'a', u'l'};
    const QString fileName = path("Outlives.ini");
    std::vector<QChar> name(fileName.begin(), fileName.end());
    {
        // fromRawData makes a string that points at the vector's memory without copying it, so a
        // server that merely shared the string would keep pointing there.
        ComPtr<IIniFile_It> ini = getIni(QString::fromRawData(name.data(), qsizetype(name.size())));
        const QString rawSection = QString::fromRawData(section.data(), 3);
        const QString rawKey = QString::fromRawData(key.data(), 3);
        ini->WriteString(rawSection, rawKey, QString::fromRawData(value.data(), 3));
        ini->WriteInteger(rawSection, QStringLiteral("Count"), 3);
    }
    // The buffers are overwritten and not freed, so a string that still points at them reads as
    // "xxx" and fails the checks below, where freed memory would give no dependable result.
    for (auto* text : {&section, &key, &value, &name})
        std::fill(text->begin(), text->end(), u'x');
    // Nothing was written to disk and the last outside reference is gone, so the values have to
    // come from the object the server kept. Finding it also proves that its copy of the file name
    // survived.
    ComPtr<IIniFile_It> ini = getIni(fileName);
    EXPECT_EQ(fileName, ini->GetFileName());
    EXPECT_EQ("Val", ini->ReadString("Lib", "Key", {}));
    EXPECT_EQ(3, ini->ReadInteger("Lib", "Count", 0));
    QStringList sections;
    ini->ReadSections(sections);
    EXPECT_EQ(QStringList({"Lib"}), sections);
}

TEST_F(IniFileServer, SectionsComeAndGo) {
    ComPtr<IIniFile_It> ini = getIni(path("Sections.ini"));
    EXPECT_FALSE(ini->SectionExists("New"));
    ini->WriteString("New", "K", "v");
    EXPECT_TRUE(ini->SectionExists("New"));
    EXPECT_TRUE(ini->ValueExists("new", "k"));
    ini->DeleteKey("New", "K");
    EXPECT_FALSE(ini->ValueExists("New", "K"));
    ini->WriteString("New", "K", "v");
    // Erasing ignores case too: "NEW" removes the section written as "New", together with its key.
    ini->EraseSection("NEW");
    EXPECT_FALSE(ini->SectionExists("New"));
    ini->WriteString("A", "1", "x");
    ini->WriteString("B", "2", "y");
    // Empties the object in memory, section names included.
    ini->Clear();
    QStringList sections;
    ini->ReadSections(sections);
    EXPECT_TRUE(sections.isEmpty());
}

TEST_F(IniFileServer, ReloadDropsWhatWasNotWritten) {
    const QString name = path("Reload.ini");
    writeFile(name, "[S]\r\nK=disk\r\n");
    ComPtr<IIniFile_It> ini = getIni(name);
    ini->WriteString("S", "K", "memory");
    ini->WriteString("S", "New", "memory");
    // Reads the file even though it has not changed on disk, which is where Reload differs from
    // Refresh. The changed key returns to the disk's value and the added one is gone.
    ASSERT_TRUE(ini->Reload());
    EXPECT_EQ("disk", ini->ReadString("S", "K", "?"));
    EXPECT_FALSE(ini->ValueExists("S", "New"));
}

// What another process wrote is read again; an unchanged file keeps what memory holds, and a
// file that cannot be read leaves the contents as they were.
TEST_F(IniFileServer, RefreshReadsTheFileAgainOnlyWhenAnotherProcessChangedIt) {
    const QString name = path("Refresh.ini");
    writeFile(name, "[S]\r\nK=disk\r\n");
    ComPtr<IIniFile_It> ini = getIni(name);
    ini->WriteString("S", "Mine", "memory");
    // True means that nothing went wrong, not that the file was read: here it is unchanged and the
    // unsaved key stays.
    ASSERT_TRUE(ini->Refresh());
    EXPECT_EQ("memory", ini->ReadString("S", "Mine", "?"));

    writeFile(name, "[S]\r\nK=other process\r\n");
    ASSERT_TRUE(ini->Refresh());
    EXPECT_EQ("other process", ini->ReadString("S", "K", "?"));
    // Once the file is read again, unsaved keys are lost along with the old values; the two are
    // not merged.
    EXPECT_FALSE(ini->ValueExists("S", "Mine"));

    // Written here, the file is what this object last saw.
    ini->WriteString("S", "K", "written");
    // UpdateFile has to note the state of the file it wrote. Otherwise the next Refresh would take
    // the object's own write for a foreign one and drop the key set below.
    ASSERT_TRUE(ini->UpdateFile());
    ini->WriteString("S", "Mine", "again");
    ASSERT_TRUE(ini->Refresh());
    EXPECT_EQ("again", ini->ReadString("S", "Mine", "?"));

    // Removed by another process: read as empty.
    ASSERT_TRUE(QFile::remove(name));
    // A missing file is no error, so the call succeeds and leaves no sections.
    ASSERT_TRUE(ini->Refresh());
    QStringList sections;
    ini->ReadSections(sections);
    EXPECT_TRUE(sections.isEmpty());

    // Replaced by a folder, it cannot be read: the contents stay.
    ini->WriteString("S", "K", "kept");
    ASSERT_TRUE(QDir().mkpath(name));
    EXPECT_FALSE(ini->Refresh());
    EXPECT_EQ("kept", ini->ReadString("S", "K", "?"));
}

TEST_F(IniFileServer, RenameMovesTheObjectToItsNewName) {
    const QString oldName = path("Old.ini");
    const QString newName = path("New.ini");
    writeFile(newName, "[S]\r\nK=from new file\r\n");
    ComPtr<IIniFile_It> ini = getIni(oldName);
    ini->WriteString("S", "K", "kept");
    // With false the object takes the new name and keeps its contents, without looking at the file
    // already there. With true, as further down, it reads that file and its own contents are
    // replaced.
    ASSERT_TRUE(ini->Rename(newName, false));
    EXPECT_EQ(newName, ini->GetFileName());
    EXPECT_EQ(ini.get(), getIni(newName).get()) << "the list finds it under the new name";
    EXPECT_EQ("kept", ini->ReadString("S", "K", "?"));
    ASSERT_TRUE(ini->Rename(newName, true));
    EXPECT_EQ("from new file", ini->ReadString("S", "K", "?"));
    // The old name is free again, so asking for it creates another object.
    EXPECT_NE(ini.get(), getIni(oldName).get());
}

TEST_F(IniFileServer, FileErrorsAreFailuresAndMemoryStays) {
    // A folder where the file should be cannot be read as a settings file.
    QDir().mkpath(path("IsAFolder.ini"));
    // Starts as a pointer that is not null, so the check below proves that the export itself
    // clears it on failure.
    IIniFile_It* raw = reinterpret_cast<IIniFile_It*>(0x1);
    EXPECT_FALSE(m_getIni(path("IsAFolder.ini"), &raw));
    EXPECT_EQ(nullptr, raw);

    // A file whose folder is a plain file cannot be written, not even through a temporary.
    writeFile(path("plain"), "x");
    // Getting the object works although its folder is a plain file, because a file that cannot be
    // found counts as empty. The trouble shows only when it is written.
    ComPtr<IIniFile_It> ini = getIni(path("plain/Settings.ini"));
    ASSERT_TRUE(ini);
    ini->WriteString("S", "K", "still here");
    EXPECT_FALSE(ini->UpdateFile());
    EXPECT_FALSE(ini->LastError().isEmpty());
    EXPECT_EQ("still here", ini->ReadString("S", "K", "?"));
    // The target is a folder and cannot be read, so the rename fails as a whole: neither the name
    // nor the contents change.
    EXPECT_FALSE(ini->Rename(path("IsAFolder.ini"), true));
    EXPECT_EQ(path("plain/Settings.ini"), ini->GetFileName());
    EXPECT_EQ("still here", ini->ReadString("S", "K", "?"));
    // A write that goes through forgets the reason.
    ASSERT_TRUE(ini->Rename(path("Settings.ini"), false));
    EXPECT_TRUE(ini->UpdateFile());
    EXPECT_EQ(ini->LastError(), "");
}

TEST_F(IniFileServer, AFailedWriteLeavesTheOldFileWhole) {
    const QString name = path("locked/Keep.ini");
    QDir().mkpath(path("locked"));
    writeFile(name, "[S]\r\nK=old\r\n");
    ComPtr<IIniFile_It> ini = getIni(name);
    // 64 * 1024 = 65536 characters at one byte each, far beyond the 4096 bytes allowed below, so
    // the write must break off part of the way.
    ini->WriteString("S", "K", QString(64 * 1024, QChar('x')));
    // The disk runs out of room half-way (here: the file-size limit, which also binds root).
    bool written = true;
    {
        // Lives only in this block, so that the limit is gone before the checks read files and the
        // test program writes its output.
        const vantu::testing::TFileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok());
        written = ini->UpdateFile();
    }
    EXPECT_FALSE(written) << "the temporary file cannot be written whole";
    // The reason is the system's, not Qt's "Unknown error" of a buffer that did not go out.
    EXPECT_EQ(ini->LastError(), "File too large");
    EXPECT_EQ(QByteArray("[S]\r\nK=old\r\n"), fileBytes(name));
    // The unfinished temporary file must be gone as well, or failed writes would pile up in the
    // folder.
    EXPECT_EQ(QStringList({"Keep.ini"}), QDir(path("locked")).entryList(QDir::Files));
}

TEST_F(IniFileServer, UpdateFileReplacesTheFileInsteadOfRewritingIt) {
    const QString name = path("Replaced.ini");
    writeFile(name, "[S]\r\nK=old\r\n");
    // A second name of the old file shows whether the old bytes were overwritten in place.
    ASSERT_EQ(0, ::link(QFile::encodeName(name).constData(),
                        QFile::encodeName(path("OldName.ini")).constData()));
    ComPtr<IIniFile_It> ini = getIni(name);
    ini->WriteString("S", "K", "new");
    ASSERT_TRUE(ini->UpdateFile());
    // The settings name now leads to a new file, while the hard link still leads to the old one
    // with its bytes untouched. Overwriting in place would have changed both.
    EXPECT_EQ(QByteArray("[S]\r\nK=new\r\n\r\n"), fileBytes(name));
    EXPECT_EQ(QByteArray("[S]\r\nK=old\r\n"), fileBytes(path("OldName.ini")));
}

// Unloading the library frees the list; every object it held whose contents changed last
// writes its file, and an unchanged one leaves what another process wrote meanwhile. One that
// cannot be written then goes to the error log: nobody else is left to learn of it.
TEST_F(IniFileServer, UnloadingTheLibraryWritesEveryChangedFile) {
    const QString name = path("AtUnload.ini");
    {
        ComPtr<IIniFile_It> ini = getIni(name);
        ini->WriteString("S", "K", "written at unload");
    }
    EXPECT_FALSE(QFile::exists(name)) << "releasing the last caller's reference writes nothing";
    const QString readOnly = path("OnlyRead.ini");
    // Plays the other process: it writes the file directly, past the server, and the file is
    // closed when the lambda returns.
    const auto put = [&](const QByteArray& Bytes) {
        QFile file(readOnly);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(Bytes);
    };
    put("[S]\r\nK=first\r\n");
    // The temporary reference ends with this statement, but the object stays in the server's list
    // with the first contents in memory. Since it was only read, unloading must not write those
    // over the newer file.
    EXPECT_EQ(getIni(readOnly)->ReadString("S", "K", ""), "first");
    put("[S]\r\nK=another process\r\n");
    writeFile(path("plain"), "x");
    getIni(path("plain/Lost.ini"))->WriteString("S", "K", "lost");
    // The pointer to the export is dead from here on, so getIni must not be called again in this
    // test.
    dlclose(m_library);
    // Keeps TearDown from closing the same handle twice.
    m_library = nullptr;
    // RTLD_NOLOAD loads nothing and gives a handle only if the library is still in memory. Such a
    // handle counts as one more use, hence the dlclose before skipping; the files are written at
    // the real unload, so there would be nothing to check yet.
    void* still = dlopen(QFile::encodeName(dataLibraryPath()).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (still != nullptr) {
        dlclose(still);
        GTEST_SKIP() << "the library stays mapped in this process";
    }
    EXPECT_EQ(QByteArray("[S]\r\nK=written at unload\r\n\r\n"), fileBytes(name));
    // A rewrite by the server would have ended in an extra empty line, so the exact bytes show
    // that the file was left alone.
    EXPECT_EQ(QByteArray("[S]\r\nK=another process\r\n"), fileBytes(readOnly));
    EXPECT_TRUE(fileBytes(path("Error.Log"))
                    .contains("Info=The changed settings could not be written to \"" +
                              path("plain/Lost.ini").toUtf8() + "\": "));
}
