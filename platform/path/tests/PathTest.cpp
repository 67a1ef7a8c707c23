/*
 * Checks the conversion of stored backslash paths, lookups that ignore case, the places of the
 * program and data folders, and copies, backups, renames and whole writes that must leave the old
 * content when they fail. The tests work on real files, mostly in temporary folders, and two
 * fixtures lay out what their tests share. VANTU_HOME and the working folder belong to the whole
 * process; tests that change them put them back, so these tests cannot run side by side in threads
 * of one process. Failures are provoked by a limit on file size, a missing source or a folder
 * without write permission, and then what is left on disk is examined.
 */
#include "platform/path/Path.h"

#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/Files.h"
#include "platform/testing/PermissionOverride.h"
#include "platform/testing/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using vantu::copyFileSafely;
using vantu::copyToNewBackup;
using vantu::dataPath;
using vantu::dataRoot;
using vantu::ensureShippedFile;
using vantu::fromStoredPath;
using vantu::makeFolder;
using vantu::programDir;
using vantu::renameNoReplace;
using vantu::resolveCaseInsensitive;
using vantu::toStoredPath;
using vantu::writeFileWhole;
using vantu::testing::fileBytes;
using vantu::testing::writeFile;

// Sets VANTU_HOME for the length of one test and puts the previous value back.
class HomeGuard {
public:
    // A null string unsets the variable, while an empty string that is not null sets it to an
    // empty value. Whether it was set is kept apart from its value, because qgetenv returns an
    // empty array in both cases.
    explicit HomeGuard(const QString& home) : m_had(qEnvironmentVariableIsSet("VANTU_HOME")) {
        m_old = qgetenv("VANTU_HOME");
        if (home.isNull())
            qunsetenv("VANTU_HOME");
        else
            qputenv("VANTU_HOME", QFile::encodeName(home));
    }
    // Runs also when a failed ASSERT leaves the test early, so the next test does not inherit this
    // home.
    ~HomeGuard() {
        if (m_had)
            qputenv("VANTU_HOME", m_old);
        else
            qunsetenv("VANTU_HOME");
    }

private:
    bool m_had;
    QByteArray m_old;
};

// A drive letter goes, but what follows it decides the rest: "C:\Apps" keeps its root slash, while
// "C:file.txt" becomes the relative "file.txt". Repeated separators shrink to one except a leading
// pair, which marks a server. The "\\?\" prefix is dropped, and its UNC form becomes such a
// leading pair. A digit before the colon is no drive, so "1:" stays.
TEST(StoredPath, ConvertsStoredFormsToSlashPaths) {
    struct Case {
        const char* stored;
        const char* expected;
    };
    const Case cases[] = {
        {"", ""},
        {"Printers.ini", "Printers.ini"},
        {"Samples\\Document\\Label.dct", "Samples/Document/Label.dct"},
        {"C:\\Apps\\Prog\\Bin\\", "/Apps/Prog/Bin/"},
        {"d:\\Data\\x.db", "/Data/x.db"},
        {"C:/Mixed\\seps/x", "/Mixed/seps/x"},
        {"C:file.txt", "file.txt"},
        {"C:", ""},
        {"\\\\server\\share\\dir\\f.dct", "//server/share/dir/f.dct"},
        {"\\\\?\\C:\\long\\path.txt", "/long/path.txt"},
        {"\\\\?\\UNC\\server\\share\\f", "//server/share/f"},
        {"dir\\\\double\\\\\\sep", "dir/double/sep"},
        {"\\rooted\\x", "/rooted/x"},
        {"/already/posix/path", "/already/posix/path"},
        {"1:\\not-a-drive", "1:/not-a-drive"},
        {"caf\xc3\xa9\\\xc3\xa9t\xc3\xa9.ini", "caf\xc3\xa9/\xc3\xa9t\xc3\xa9.ini"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fromStoredPath(QString::fromUtf8(c.stored)), QString::fromUtf8(c.expected))
            << "stored: " << c.stored;
}

// The table holds just paths that survive the round trip. A stored path with a drive letter could
// not be here, as fromStoredPath drops the letter and nothing brings it back.
TEST(StoredPath, ToStoredPathAndBack) {
    struct Case {
        const char* path;
        const char* stored;
    };
    const Case cases[] = {
        {"Samples/Document/Label.dct", "Samples\\Document\\Label.dct"},
        {"/Apps/Bin/", "\\Apps\\Bin\\"},
        {"//server/share/f", "\\\\server\\share\\f"},
        {"plain", "plain"},
    };
    for (const Case& c : cases) {
        const QString stored = toStoredPath(QString::fromUtf8(c.path));
        EXPECT_EQ(stored, QString::fromUtf8(c.stored)) << c.path;
        EXPECT_EQ(fromStoredPath(stored), QString::fromUtf8(c.path)) << c.path;
    }
}

class CaseInsensitive : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running. The files' folders are not made
    // beforehand, so writeFile has to make them; the folder without files needs its own mkpath.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        writeFile(m_dir.filePath("Samples/Document/Label One.dct"), "x");
        writeFile(m_dir.filePath("Samples/Data/Table.DB"), "x");
        writeFile(m_dir.filePath("Printers.ini"), "x");
        QDir(m_dir.path()).mkpath("Samples/Empty Folder");
    }
    QString root() const { return m_dir.path(); }
    QTemporaryDir m_dir;
};

// Each part of the path is matched by itself, and "..", a trailing slash and parts that already
// match are kept. If one part has no match, the whole path comes back as asked:
// "/samples/document/missing.dct" keeps its lower-case folders although those could be matched. A
// file is not descended into, and a name is not searched for in subfolders.
TEST_F(CaseInsensitive, MatchesEachMissingComponent) {
    struct Case {
        const char* asked;
        const char* expected; // nullptr: the asked path comes back unchanged
    };
    const Case cases[] = {
        {"/Printers.ini", "/Printers.ini"},
        {"/PRINTERS.INI", "/Printers.ini"},
        {"/samples/document/label one.dct", "/Samples/Document/Label One.dct"},
        {"/Samples/DATA/table.db", "/Samples/Data/Table.DB"},
        {"/samples/empty folder/", "/Samples/Empty Folder/"},
        {"/samples/../PRINTERS.ini", "/Samples/../Printers.ini"},
        {"/samples/document/missing.dct", nullptr},
        {"/nowhere/document/label one.dct", nullptr},
        {"/Printers.ini/child", nullptr},
        {"/Label One.dct", nullptr},
    };
    for (const Case& c : cases) {
        const QString asked = root() + QString::fromUtf8(c.asked);
        const QString expected = c.expected ? root() + QString::fromUtf8(c.expected) : asked;
        EXPECT_EQ(resolveCaseInsensitive(asked), expected) << c.asked;
    }
}

// Needs a file system that tells "Twin" from "twin"; elsewhere the second write would replace the
// first. For "TWIN" neither is exact, and "Twin" wins because 'T' (0x54) sorts before 't' (0x74).
TEST_F(CaseInsensitive, CaseDistinctNamesPreferExactMatchThenFirstByName) {
    writeFile(root() + "/Twin", "upper");
    writeFile(root() + "/twin", "lower");
    EXPECT_EQ(resolveCaseInsensitive(root() + "/twin"), root() + "/twin");
    EXPECT_EQ(resolveCaseInsensitive(root() + "/Twin"), root() + "/Twin");
    EXPECT_EQ(resolveCaseInsensitive(root() + "/TWIN"), root() + "/Twin");
}

// The answer to a relative path stays relative, and a leading "./" is kept, so callers do not
// suddenly get an absolute path.
TEST_F(CaseInsensitive, RelativePathsResolveAgainstWorkingFolder) {
    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root()));
    EXPECT_EQ(resolveCaseInsensitive("samples/data/TABLE.db"), "Samples/Data/Table.DB");
    EXPECT_EQ(resolveCaseInsensitive("./printers.INI"), "./Printers.ini");
    EXPECT_EQ(resolveCaseInsensitive("nothing.ini"), "nothing.ini");
    // The checks above are EXPECTs, which do not leave the test, so a mismatch still reaches this
    // line and the later tests keep their working folder.
    QDir::setCurrent(old);
}

// Ties the test to the name of its own executable: if the build names it other than
// platform_path_test, this fails. Callers append "/name" to programDir, hence no slash at its end.
TEST(Folders, ProgramDirHoldsThisTestProgram) {
    EXPECT_TRUE(QFileInfo(programDir() + "/platform_path_test").isFile())
        << programDir().toStdString();
    EXPECT_FALSE(programDir().endsWith('/'));
}

// Two homes in one process show that the root is not remembered from the first call. A leading
// backslash in a stored path still lands below the root, and an empty stored path gives the root
// itself, without a slash at its end.
TEST(Folders, DataRootFollowsVantuHomeOnEveryCall) {
    QTemporaryDir a, b;
    {
        HomeGuard home(a.path());
        EXPECT_EQ(dataRoot(), QDir(a.path()).absolutePath());
        EXPECT_EQ(dataPath("Printers.ini"), a.path() + "/Printers.ini");
        EXPECT_EQ(dataPath("Samples\\Document\\x.dct"), a.path() + "/Samples/Document/x.dct");
        EXPECT_EQ(dataPath("\\Printers.ini"), a.path() + "/Printers.ini");
        EXPECT_EQ(dataPath(""), a.path());
    }
    {
        // A home that does not exist yet is created.
        HomeGuard home(b.path() + "/not/yet");
        EXPECT_EQ(dataRoot(), b.path() + "/not/yet");
        EXPECT_TRUE(QFileInfo(b.path() + "/not/yet").isDir());
    }
}

TEST(Folders, WithoutVantuHomeTheWritableProgramFolderIsTheDataRoot) {
    // The braces matter: with round brackets, HomeGuard home(QString()) would declare a function
    // and leave VANTU_HOME as it was.
    HomeGuard home{QString()};
    // An installed program may lie in a folder this user cannot write, and the rule under test
    // covers the writable case alone.
    if (::access(QFile::encodeName(programDir()).constData(), W_OK) != 0)
        GTEST_SKIP() << "program folder not writable here";
    EXPECT_EQ(dataRoot(), programDir());
}

// Shipped files for these tests go into a folder of their own under <program>/resources, removed
// afterwards, so real shipped files are never touched.
class Shipped : public ::testing::Test {
protected:
    // The process id in the folder name keeps two runs of the same program apart. What an earlier
    // run with the same id may have left is cleared first, since a stale file would count as
    // shipped.
    void SetUp() override {
        ASSERT_TRUE(m_home.isValid());
        m_sub = QStringLiteral("test-shipped-%1").arg(::getpid());
        m_resources = programDir() + "/resources/" + m_sub;
        QDir(m_resources).removeRecursively();
        m_guard = std::make_unique<HomeGuard>(m_home.path());
    }
    void TearDown() override {
        QDir(m_resources).removeRecursively();
        QDir().rmdir(programDir() + "/resources"); // only when it is empty
    }
    QTemporaryDir m_home;
    QString m_sub;
    QString m_resources;
    // Declared after m_home, so it is destroyed before it: the variable is put back before the
    // temporary folder it names is deleted.
    std::unique_ptr<HomeGuard> m_guard;
};

// The request has a backslash and a lower-case name, yet the copy carries the case of the shipped
// file. The "\r\n" shows that line ends are copied byte for byte.
TEST_F(Shipped, MissingFileIsCopiedUnderItsShippedName) {
    writeFile(m_resources + "/Printers.ini", "[Models]\r\n");
    EXPECT_TRUE(ensureShippedFile(m_sub + "\\printers.ini"));
    EXPECT_EQ(fileBytes(m_home.path() + "/" + m_sub + "/Printers.ini"), "[Models]\r\n");
    EXPECT_TRUE(QFileInfo(m_home.path() + "/" + m_sub + "/Printers.ini").isWritable());
}

// The lookup in the data root ignores case too, so "PRINTERS.INI" counts as present and no second
// file appears beside it. True therefore means that the file is there, not that it was copied.
TEST_F(Shipped, FileAlreadyInDataRootIsLeftAlone) {
    writeFile(m_resources + "/Printers.ini", "shipped");
    writeFile(m_home.path() + "/" + m_sub + "/PRINTERS.INI", "user's own");
    EXPECT_TRUE(ensureShippedFile(m_sub + "/Printers.ini"));
    EXPECT_EQ(fileBytes(m_home.path() + "/" + m_sub + "/PRINTERS.INI"), "user's own");
    EXPECT_FALSE(QFileInfo::exists(m_home.path() + "/" + m_sub + "/Printers.ini"));
}

// A failed request must leave no empty file behind, as that would pass for the user's own file at
// the next call.
TEST_F(Shipped, NothingShippedUnderThatName) {
    EXPECT_FALSE(ensureShippedFile(m_sub + "/Absent.ini"));
    EXPECT_FALSE(QFileInfo::exists(m_home.path() + "/" + m_sub + "/Absent.ini"));
    EXPECT_FALSE(ensureShippedFile(""));
}

// A folder is merged file by file at each depth: A.dct exists and keeps its edit, while B.db is
// added along with the folder it needs.
TEST_F(Shipped, ShippedFolderAddsOnlyMissingFiles) {
    writeFile(m_resources + "/Samples/Document/A.dct", "A");
    writeFile(m_resources + "/Samples/Data/B.db", "B");
    writeFile(m_home.path() + "/" + m_sub + "/Samples/Document/A.dct", "edited");
    EXPECT_TRUE(ensureShippedFile(m_sub + "/Samples"));
    EXPECT_EQ(fileBytes(m_home.path() + "/" + m_sub + "/Samples/Document/A.dct"), "edited");
    EXPECT_EQ(fileBytes(m_home.path() + "/" + m_sub + "/Samples/Data/B.db"), "B");
}

// A copy over a file is whole or not at all: when the disk runs out of room half-way, the file
// keeps its old content and no temporary file is left beside it.
TEST(SafeCopy, AFailedCopyLeavesTheTargetAsItWas) {
    QTemporaryDir dir;
    const QString source = dir.filePath("new.prn");
    const QString target = dir.filePath("labels.prn");
    // 65636 bytes in all. The limits below leave room for 4096 of them, or for 65586, which is 50
    // bytes short of the end.
    const QByteArray copied(64 * 1024 + 100, 'N');
    writeFile(source, copied);
    writeFile(target, "old labels");
    // Room for a part of the copy, or for all but its last bytes, which wait in the file's
    // buffer and reach the disk only when the copy ends.
    for (const rlim_t room : {rlim_t(4096), rlim_t(64 * 1024 + 50)}) {
        {
            // The limit is confined to its own block, so it is gone before the checks that follow
            // and before the copy that has to succeed.
            vantu::testing::TFileSizeLimit limit(room);
            ASSERT_TRUE(limit.ok());
            EXPECT_FALSE(copyFileSafely(source, target)) << room;
        }
        EXPECT_EQ(fileBytes(target), "old labels") << room;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"labels.prn", "new.prn"}));
    }

    EXPECT_TRUE(copyFileSafely(source, target));
    // Compared inside EXPECT_TRUE, as EXPECT_EQ would print both arrays of 64 KiB when they
    // differ.
    EXPECT_TRUE(fileBytes(target) == copied);
    // A missing source changes nothing either; a missing folder is made.
    EXPECT_FALSE(copyFileSafely(dir.filePath("absent"), target));
    EXPECT_EQ(fileBytes(target).size(), copied.size());
    EXPECT_TRUE(copyFileSafely(source, dir.filePath("sub/labels.prn")));
}

// A whole write that does not fit leaves the old file: the bytes below the buffer's size wait
// in it and fail only as the write ends.
TEST(SafeCopy, AWholeWriteThatDoesNotFitLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString target = dir.filePath("Printers.lst");
    writeFile(target, "old list");
    // Both sizes exceed the limit of 4096 bytes. The larger one, 204800 bytes, is well above the
    // limit and fails on a different path from the small one, whose fault may show only at the
    // end.
    for (const qsizetype size : {qsizetype(5000), qsizetype(200 * 1024)}) {
        const QByteArray bytes(size, 'N');
        {
            vantu::testing::TFileSizeLimit limit(4096);
            ASSERT_TRUE(limit.ok());
            // The reason is optional, as the later call without it shows, but when asked for it
            // must not be empty after a failure.
            QString why;
            EXPECT_FALSE(writeFileWhole(target, bytes, &why)) << size;
            EXPECT_FALSE(why.isEmpty()) << size;
        }
        EXPECT_EQ(fileBytes(target), "old list") << size;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Printers.lst"});
        EXPECT_TRUE(writeFileWhole(target, bytes)) << size;
        EXPECT_TRUE(fileBytes(target) == bytes) << size;
        // Puts the short content back, so that the next size again starts from a file that a
        // failed write could damage.
        writeFile(target, "old list");
    }
}

// Each backup takes the first name no earlier one holds, so none is ever written over; a copy
// that cannot be made leaves no file behind.
TEST(SafeCopy, EachBackupTakesANameOfItsOwn) {
    QTemporaryDir dir;
    const QString file = dir.filePath("VntAdmin.bin");
    // Each with the file's permissions of its day: one shared with a group keeps them.
    struct Copy {
        QByteArray Content;
        mode_t Mode;
    };
    // The second content is longer than its neighbours, so a backup that reused another's file
    // would show in the length as well as in the bytes.
    const Copy copies[] = {{"first", 0664}, {"second, shorter or not", 0640}, {"third", 0600}};
    QStringList names;
    for (const Copy& c : copies) {
        writeFile(file, c.Content);
        // Set after the file is written, because chmod, unlike the creation of a file, is not
        // narrowed by the umask.
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), c.Mode), 0);
        names << copyToNewBackup(file);
    }
    // The first backup has no number and counting starts at 2, which gives ".bak", ".2.bak" and
    // ".3.bak".
    EXPECT_EQ(names, (QStringList{file + ".bak", file + ".2.bak", file + ".3.bak"}));
    for (int i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        EXPECT_EQ(fileBytes(names[i]), copies[i].Content);
        struct stat backup {};
        ASSERT_EQ(::stat(QFile::encodeName(names[i]).constData(), &backup), 0);
        // The mask keeps the permission bits with setuid, setgid and sticky, and drops the file
        // type that st_mode also holds.
        EXPECT_EQ(backup.st_mode & 07777, copies[i].Mode);
    }
    // The first free name, wherever it is.
    ASSERT_TRUE(QFile::remove(file + ".2.bak"));
    // The gap at 2 is filled although ".3.bak" exists, so the numbers do not tell the age of a
    // backup.
    EXPECT_EQ(copyToNewBackup(file), file + ".2.bak");
    EXPECT_EQ(fileBytes(file + ".bak"), "first");

    EXPECT_EQ(copyToNewBackup(dir.filePath("absent")), QString());
    {
        // The file holds "third", five bytes, so a limit of two makes the copy fail after its
        // start.
        vantu::testing::TFileSizeLimit limit(2);
        ASSERT_TRUE(limit.ok());
        EXPECT_EQ(copyToNewBackup(file), QString());
    }
    // The four are the file itself and its three backups. Hidden files are listed too, so a
    // leftover whose name begins with a dot would be counted.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4)
        << QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString();
}

// A rename that must not replace leaves whatever holds the name, a link that leads nowhere
// included, and the file to rename with it; with the name free the file moves.
TEST(SafeCopy, ARenameWithoutReplacingKeepsWhatHoldsTheName) {
    QTemporaryDir dir;
    const QString source = dir.filePath("new");
    const QString target = dir.filePath("target");
    const QString nowhere = dir.filePath("nowhere");
    // Each Make puts one kind of holder at the target name and tells whether that worked. The
    // first makes nothing, so it is the one case where the rename must succeed.
    const struct {
        const char* Holder;
        std::function<bool()> Make;
    } cases[] = {
        {"nothing", [] { return true; }},
        {"a file",
         [&] {
             writeFile(target, "theirs");
             return true;
         }},
        {"a link that leads nowhere", [&] { return QFile::link(nowhere, target); }},
        {"a folder", [&] { return QDir().mkdir(target); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Holder);
        // Clears what the previous round left: remove takes a file or a link, rmdir an empty
        // folder. The call that does not fit the holder fails without effect.
        QFile::remove(target);
        QDir().rmdir(target);
        writeFile(source, "ours");
        ASSERT_TRUE(c.Make());
        const bool free = std::string(c.Holder) == "nothing";
        // Cleared first and saved right after the call, since the checks below make system calls
        // that may overwrite errno.
        errno = 0;
        const bool renamed = renameNoReplace(source, target);
        const int error = errno;
        EXPECT_EQ(renamed, free);
        if (free) {
            EXPECT_EQ(fileBytes(target), "ours");
            EXPECT_FALSE(QFileInfo::exists(source));
            continue;
        }
        EXPECT_EQ(error, EEXIST);
        EXPECT_EQ(fileBytes(source), "ours");
        // Had the rename followed the link, the file would have turned up under this name.
        EXPECT_FALSE(QFileInfo::exists(nowhere));
        const QFileInfo held(target);
        // The link has to be asked about first: isFile and isDir look through a link, and for one
        // that leads nowhere both are false.
        if (held.isSymLink()) {
            EXPECT_EQ(held.symLinkTarget(), nowhere);
        } else if (held.isFile()) {
            EXPECT_EQ(fileBytes(target), "theirs");
        } else {
            EXPECT_TRUE(held.isDir());
        }
    }
    // Without a source the rename fails, and the free target name is not created on the way.
    QFile::remove(source);
    EXPECT_FALSE(renameNoReplace(source, dir.filePath("other")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("other")));
}

} // namespace

// A folder is made with every missing level; one that cannot be made is named with why: a file
// in the way, or a parent that cannot be written (root too, without its right to write
// anywhere). A folder that is there already is no failure.
TEST(MakeFolder, MakesEveryLevelOrSaysWhichOneAndWhy) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeFile(dir.filePath("File"), "x");
    const QString locked = dir.filePath("Locked");
    ASSERT_TRUE(QDir().mkdir(locked));
    // Mode 0555 lets the folder be entered and listed but nothing be made in it.
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0555), 0);
    // The same path comes twice: the first round makes both levels, the second finds them there.
    // For "Locked/Data/Deeper" the message names "Data", the first level that fails, rather than
    // the path asked for.
    struct {
        QString Path;
        bool Made;
        QString Told;
    } const cases[] = {
        {dir.filePath("Samples/Data"), true, QString()},
        {dir.filePath("Samples/Data"), true, QString()},
        {dir.filePath("File/Data"), false,
         "Cannot create the folder \"" + dir.filePath("File/Data") + "\": \"" +
             dir.filePath("File") + "\" is a file"},
        {locked + "/Data/Deeper", false,
         "Cannot create the folder \"" + locked + "/Data\": Permission denied"},
    };
    const vantu::testing::TNoPermissionOverride asAnyone;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path.toStdString());
        // A marker that no message equals, which shows that success leaves the caller's string
        // alone.
        QString told = "untouched";
        EXPECT_EQ(makeFolder(c.Path, &told), c.Made);
        EXPECT_EQ(QFileInfo(c.Path).isDir(), c.Made);
        EXPECT_EQ(told, c.Made ? "untouched" : c.Told);
    }
    ::chmod(QFile::encodeName(locked).constData(), 0755);
}
