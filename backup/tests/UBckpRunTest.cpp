// Backup and restore runs on temporary trees: what the archive holds, what a restore writes and
// what it refuses to touch, and the configuration restore staged for the next start.

#include "backup/UBckpRun.h"
#include "backup/UAbCompoundFile.h"
#include "backup/tests/BackupTestSupport.h"
#include "common/IniFileInterface.h"
#include "common/ProgramState.h"

#include "platform/path/Path.h"
#include "platform/testing/Peer.h"
#include "platform/testing/Program.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/RecordingMessageService.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vantu;
using namespace vantu::backup;
using namespace vantu::backup::testing;

namespace {

mode_t umaskOf() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

class RunTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterBackupClasses();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.filePath("config"));
        src = home.filePath("src/Labels");
        put(src + "/A.dct", "label a");
        put(src + "/B.dct", "label b");
        put(src + "/Notes.txt", "not a document");
        put(src + "/Sub/C.dct", "label c");
        put(src + "/Sub/Deeper/D.dct", "label d");
        archive = home.filePath("out/Save.bkp");
        QDir().mkpath(home.filePath("out"));
    }
    static void put(const QString& Path, const QByteArray& Bytes) {
        QDir().mkpath(QFileInfo(Path).path());
        writeAll(Path, Bytes);
    }
    // A selection of one Documents folder, expanded.
    TDataNodeList documents() {
        TDataNodeList list;
        auto top = std::make_unique<TDataNode>();
        top->DisplayName = "Documents";
        top->Category = ncDocuments;
        TDataNode* folder = top->AddChild(NewFolderNode(src, ncDocuments, csChecked));
        ExpandFolder(*folder);
        list.push_back(std::move(top));
        return list;
    }
    // The archive as Python lists it, the paths below the root.
    QStringList listing() {
        const ProgramRunText run = runPeer({"list", archive});
        EXPECT_TRUE(run.ok) << run.err.toStdString();
        QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
        lines.removeFirst();
        for (QString& line : lines)
            line = line.section(' ', 1, 1);
        return lines;
    }
    QString under(const QString& Relative) const {
        return "Documents" + QFileInfo(src).path() + "/" + Relative;
    }

    vantu::testing::TempHome home;
    QString src;
    QString archive;
};

// Opening a folder node lists the subfolders of its children, once, in the children's states;
// the top-level "Configuration" node lists nothing.
TEST_F(RunTest, OpeningANodeListsItsChildrensSubfolders) {
    TDataNodeList selection = documents();
    TDataNode& sub = *selection[0]->Children[0]->Children[0];
    ASSERT_EQ(sub.DisplayName, "Sub");
    sub.StateIndex = csUnchecked;
    TCheckTree tree;
    ShowSelection(tree, selection);
    TCheckNode& labels = *tree.Nodes[0]->Children[0];
    ASSERT_EQ(labels.Children.size(), 1u);
    EXPECT_TRUE(labels.Children[0]->Children.empty()) << "Deeper is not listed before";

    const std::vector<TCheckNode*> added = Expanding(labels);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]->Caption, "Deeper");
    EXPECT_EQ(added[0]->Parent, labels.Children[0].get());
    EXPECT_EQ(added[0]->State, csUnchecked) << "a new folder takes its parent's state";
    EXPECT_EQ(added[0]->Data->Path, src + "/Sub/Deeper");
    EXPECT_TRUE(Expanding(labels).empty()) << "a listed folder is not listed again";

    TDataNodeList config;
    auto top = std::make_unique<TDataNode>();
    top->DisplayName = "Configuration";
    top->Category = ncConfiguration;
    top->AddChild(NewFolderNode(src, ncConfiguration, csChecked));
    config.push_back(std::move(top));
    TCheckTree configTree;
    ShowSelection(configTree, config);
    EXPECT_TRUE(Expanding(*configTree.Nodes[0]).empty());
    EXPECT_EQ(config[0]->Children[0]->Children.size(), 0u);
}

TEST_F(RunTest, BackupLaysOutCategoryPathAndFolder) {
    REQUIRE_PEER("/usr/bin/python3");
    TDataNodeList selection = documents();
    const TBackupResult result = Backup(selection, archive);
    EXPECT_EQ(result.FilesAdded, 4);
    const QStringList paths = listing();
    for (const char* file :
         {"Labels/A.dct", "Labels/B.dct", "Labels/Sub/C.dct", "Labels/Sub/Deeper/D.dct"})
        EXPECT_TRUE(paths.contains(under(file))) << file << "\n" << paths.join('\n').toStdString();
    EXPECT_FALSE(paths.join('\n').contains("Notes.txt"));
    EXPECT_TRUE(runPeer({"check", archive}).ok);
}

TEST_F(RunTest, ExceptionsDecideTheFilesOfAFolder) {
    REQUIRE_PEER("/usr/bin/python3");
    TDataNodeList selection = documents();
    TDataNode& labels = *selection[0]->Children[0];
    labels.StateIndex = csPartly; // checked, with an exception
    labels.CheckedFiles << src + "/A.dct";
    TDataNode& sub = *labels.Children[0];
    sub.StateIndex = csPartly; // unchecked, with an exception
    sub.Checked = false;
    sub.CheckedFiles << src + "/Sub/C.dct";
    sub.Children.clear();
    sub.DeletedFolders << src + "/Sub/Deeper"; // removed by the user
    const TBackupResult result = Backup(selection, archive);
    const QStringList paths = listing();
    EXPECT_FALSE(paths.contains(under("Labels/A.dct")));
    EXPECT_TRUE(paths.contains(under("Labels/B.dct")));
    EXPECT_TRUE(paths.contains(under("Labels/Sub/C.dct")));
    EXPECT_FALSE(paths.join('\n').contains("D.dct"));
    EXPECT_EQ(result.FilesAdded, 2);
}

TEST_F(RunTest, ConfigurationLeavesPrintersIniOutAndCollisionsAreListed) {
    REQUIRE_PEER("/usr/bin/python3");
    put(home.filePath("Vantu.ini"), "[Directories]\n");
    put(home.filePath("Printers.ini"), "[Printers]\n");
    put(home.filePath("Security/Job1.bkf"), "job");
    put(home.filePath("Backup.so"), "a library");
    put(src + "/A_name_long_enough_to_be_cut_1.dct", "one");
    put(src + "/A_name_long_enough_to_be_cut_2.dct", "two");
    TDataNodeList selection = DefaultSelection();
    ASSERT_EQ(selection.size(), 8u);
    QStringList captions;
    for (const auto& k : selection)
        captions << k->DisplayName;
    EXPECT_EQ(captions, QStringList({"Configuration", "Documents", "Images", "Data Bases",
                                     "Variables", "Text Library", "Document Audit", "Formulary"}));
    TDataNodeList docs = documents();
    selection[1] = std::move(docs[0]);
    const TBackupResult result = Backup(selection, archive);
    const QStringList paths = listing();
    const QString config =
        "Configuration" + QFileInfo(home.path()).path() + "/" + QFileInfo(home.path()).fileName();
    EXPECT_TRUE(paths.contains(config + "/Vantu.ini")) << paths.join('\n').toStdString();
    EXPECT_TRUE(paths.contains(config + "/Security/Job1.bkf"));
    EXPECT_FALSE(paths.join('\n').contains("Printers.ini"));
    EXPECT_FALSE(paths.join('\n').contains("Backup.so"));
    EXPECT_EQ(result.Collisions, QStringList{src + "/A_name_long_enough_to_be_cut_2.dct"});
    EXPECT_EQ(result.FilesAdded, 4 + 1 + 2);
}

// The archive names its entries in Windows-1252: a file or folder whose name holds another
// character is left out and listed, never stored under a name with "?" in it; the rest goes in.
TEST_F(RunTest, NamesTheArchiveCannotHoldAreLeftOutAndListed) {
    REQUIRE_PEER("/usr/bin/python3");
    const QString file = src + QString::fromUtf8("/\u0141\u00f3d\u017a.dct");
    const QString folder = src + QString::fromUtf8("/\u8ca9\u58f2");
    put(file, "lodz");
    put(folder + "/E.dct", "label e");
    put(src + QString::fromUtf8("/Caf\u00e9.dct"), "cafe");
    TDataNodeList selection = documents();
    const TBackupResult result = Backup(selection, archive);
    EXPECT_EQ(result.Unstorable, (QStringList{folder, file}));
    const QStringList paths = listing();
    EXPECT_TRUE(paths.contains(under(QString::fromUtf8("Labels/Caf\u00e9.dct"))))
        << paths.join('\n').toStdString();
    EXPECT_FALSE(paths.join('\n').contains("E.dct"));
    EXPECT_FALSE(paths.join('\n').contains('?'));
    EXPECT_EQ(result.FilesAdded, 5);
}

TEST_F(RunTest, AFailedBackupKeepsTheOldArchive) {
    TDataNodeList selection = documents();
    Backup(selection, archive);
    const QByteArray before = readAll(archive);
    // A source beyond the archive's limit, sparse so it costs no disk.
    QFile huge(src + "/Huge.dct");
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(int64_t(3) << 30));
    huge.close();
    try {
        Backup(selection, archive);
        ADD_FAILURE() << "the backup went through";
    } catch (const ECompoundFileError& E) {
        EXPECT_STREQ(E.what(), "File size exceeds maximum allowable");
    }
    EXPECT_EQ(readAll(archive), before);
    EXPECT_EQ(QDir(home.filePath("out")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"Save.bkp"});
}

// The restore tree of an archive, every category checked.
struct TOpened {
    explicit TOpened(const QString& Path) : Archive(Path) { LoadArchiveTree(Tree, Archive, Owned); }
    TCheckNode* find(const QString& Caption, TCheckNode* From = nullptr) {
        if (From == nullptr)
            From = Tree.Nodes.front().get();
        for (auto& c : From->Children) {
            if (c->Caption == Caption)
                return c.get();
            if (TCheckNode* found = find(Caption, c.get()))
                return found;
        }
        return nullptr;
    }
    TAbArchiveReader Archive;
    TCheckTree Tree;
    TDataNodeList Owned;
};

TEST_F(RunTest, RestoreMethodsAndLocations) {
    TDataNodeList selection = documents();
    Backup(selection, archive);
    put(src + "/A.dct", "changed a");
    QFile::remove(src + "/B.dct");
    {
        TOpened opened(archive);
        TCheckNode* docs = opened.find("Documents");
        ASSERT_TRUE(docs);
        EXPECT_EQ(opened.Tree.Nodes.front()->State, csNone);
        opened.Tree.ToggleNode(docs, false);
        // Method 1 writes nothing.
        EXPECT_EQ(Restore(opened.Tree, opened.Archive, 1, {}).FilesRestored, 0);
        EXPECT_FALSE(QFileInfo::exists(src + "/B.dct"));
        // Method 0 restores what is missing and keeps the rest.
        EXPECT_EQ(Restore(opened.Tree, opened.Archive, 0, {}).FilesRestored, 1);
        EXPECT_EQ(readAll(src + "/A.dct"), "changed a");
        EXPECT_EQ(readAll(src + "/B.dct"), "label b");
        // Method 2 replaces.
        const TRestoreResult all = Restore(opened.Tree, opened.Archive, 2, {});
        EXPECT_EQ(all.FilesRestored, 4);
        EXPECT_TRUE(all.Failures.isEmpty()) << all.Failures.join('\n').toStdString();
        EXPECT_EQ(readAll(src + "/A.dct"), "label a");
        // Another location takes the same folders below it.
        const QString other = home.filePath("restored");
        EXPECT_EQ(Restore(opened.Tree, opened.Archive, 0, other).FilesRestored, 4);
        EXPECT_EQ(readAll(other + QFileInfo(src).path() + "/Labels/Sub/Deeper/D.dct"), "label d");
    }
    // Partly: a file unchecked in the list of a checked folder stays out.
    TOpened opened(archive);
    TCheckNode* labels = opened.find("Labels");
    ASSERT_TRUE(labels);
    opened.Tree.ToggleNode(labels, false);
    TCheckList list;
    opened.Tree.ListView = &list;
    QStringList captions = CollectNodeCaptions(labels);
    captions.removeLast(); // the root
    opened.Archive.SetCurrentPath(captions);
    QStringList names = opened.Archive.ListFiles(), paths;
    for (const QString& n : names)
        paths << SourcePath(*labels) + n;
    list.ShowFolder(opened.Tree, labels, names, paths);
    list.ToggleItem(opened.Tree, int(list.Rows.size()) - 2); // A.dct, the first file row
    ASSERT_EQ(list.Rows[list.Rows.size() - 2].Caption, "A.dct");
    EXPECT_EQ(opened.find("Documents")->State, csPartly);
    const QString other = home.filePath("partly");
    Restore(opened.Tree, opened.Archive, 0, other);
    const QString base = other + QFileInfo(src).path() + "/Labels/";
    EXPECT_FALSE(QFileInfo::exists(base + "A.dct"));
    EXPECT_TRUE(QFileInfo::exists(base + "B.dct"));
    EXPECT_TRUE(QFileInfo::exists(base + "Sub/C.dct"));
}

TEST_F(RunTest, AFailedWriteKeepsTheOldFileAndIsListed) {
    TDataNodeList selection = documents();
    Backup(selection, archive);
    // A folder where the file would go: the write cannot take its place.
    QFile::remove(src + "/A.dct");
    QDir().mkpath(src + "/A.dct/inside");
    const bool user = geteuid() != 0;
    if (user)
        QFile::setPermissions(src + "/Sub", QFile::ReadOwner | QFile::ExeOwner);
    TOpened opened(archive);
    opened.Tree.ToggleNode(opened.find("Documents"), false);
    const TRestoreResult result = Restore(opened.Tree, opened.Archive, 2, {});
    EXPECT_TRUE(QFileInfo(src + "/A.dct/inside").isDir());
    EXPECT_TRUE(result.Failures.join('\n').contains(src + "/A.dct"))
        << result.Failures.join('\n').toStdString();
    if (user) {
        EXPECT_EQ(readAll(src + "/Sub/C.dct"), "label c");
        EXPECT_TRUE(result.Failures.join('\n').contains(src + "/Sub/C.dct"));
        QFile::setPermissions(src + "/Sub", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    EXPECT_EQ(readAll(src + "/B.dct"), "label b");
}

// What stat says of a path, links not followed: its type and its mode, "regular file 644".
QString statOf(const QString& Path) {
    const auto run = vantu::testing::runProgram("stat", {"-c", "%F %a", Path});
    return QString::fromUtf8(run.out).trimmed();
}

// Links at the files' places, one to a file outside and one that leads nowhere: a restore that
// replaces puts the archive's files there in their place and writes nothing through them; one
// that keeps existing files leaves the links. The restore to the original place used to write
// through both, making the file the dangling link named.
TEST_F(RunTest, ALinkAtTheTargetIsReplacedNeverWrittenThrough) {
    REQUIRE_PEER("stat");
    TDataNodeList selection = documents();
    Backup(selection, archive);
    QTemporaryDir outside;
    const QString aim = outside.filePath("aim.txt");
    put(aim, "outside");
    for (const bool other : {false, true}) {
        SCOPED_TRACE(other ? "other location" : "original location");
        const QString base = other ? home.filePath("other") + src : src;
        QDir().mkpath(base);
        for (const char* name : {"A.dct", "B.dct"})
            QFile::remove(base + "/" + name);
        ASSERT_EQ(0, ::symlink(QFile::encodeName(aim).constData(),
                               QFile::encodeName(base + "/A.dct").constData()));
        ASSERT_EQ(0, ::symlink(QFile::encodeName(outside.filePath("made.dct")).constData(),
                               QFile::encodeName(base + "/B.dct").constData()));
        TOpened opened(archive);
        opened.Tree.ToggleNode(opened.find("Documents"), false);
        const QString location = other ? home.filePath("other") : QString();

        Restore(opened.Tree, opened.Archive, 0, location);
        EXPECT_EQ(statOf(base + "/A.dct"), "symbolic link 777");
        EXPECT_EQ(statOf(base + "/B.dct"), "symbolic link 777");
        EXPECT_FALSE(QFileInfo::exists(outside.filePath("made.dct")));

        const TRestoreResult result = Restore(opened.Tree, opened.Archive, 2, location);
        EXPECT_TRUE(result.Failures.isEmpty()) << result.Failures.join('\n').toStdString();
        const QString mode = QString::number(0666 & ~umaskOf(), 8);
        EXPECT_EQ(statOf(base + "/A.dct"), "regular file " + mode);
        EXPECT_EQ(statOf(base + "/B.dct"), "regular file " + mode);
        EXPECT_EQ(readAll(base + "/A.dct"), "label a");
        EXPECT_EQ(readAll(base + "/B.dct"), "label b");
        EXPECT_EQ(readAll(aim), "outside");
        EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"aim.txt"});
        QStringList files{"A.dct", "B.dct"};
        if (!other)
            files << "Notes.txt";
        EXPECT_EQ(QDir(base).entryList(QDir::Files | QDir::Hidden), files)
            << "no temporary file left";
    }
}

// A new archive has the mode a new file of the user gets; a replaced one keeps its own. New
// archives used to be readable by their owner alone.
TEST_F(RunTest, TheArchiveHasTheModeOfAUsersNewFile) {
    REQUIRE_PEER("stat");
    TDataNodeList selection = documents();
    for (const mode_t mask : {mode_t(022), mode_t(027)}) {
        const mode_t before = ::umask(mask);
        QFile::remove(archive);
        Backup(selection, archive);
        ::umask(before);
        EXPECT_EQ(statOf(archive), "regular file " + QString::number(0666 & ~mask, 8));
    }
    ASSERT_TRUE(QFile::setPermissions(archive, QFile::ReadOwner | QFile::WriteOwner));
    Backup(selection, archive);
    EXPECT_EQ(statOf(archive), "regular file 600");
}

// An archive laid out by hand with names that try to leave the target folder, a Windows drive,
// and a library among the configuration files.
TEST_F(RunTest, ACraftedArchiveWritesNothingOutside) {
    REQUIRE_PEER("/usr/bin/python3");
    const QString raw = home.filePath("x.raw");
    writeAll(raw, QByteArray::fromHex("cb48cdc9c90700")); // "hello"
    const QString root = QFileInfo(home.path()).fileName();
    const QString layout =
        QString("D Documents\nD Documents/..\nF Documents/../evil.dct 5 %1\n"
                "D Documents/E:\nD Documents/E:/Data\nF Documents/E:/Data/ok.dct 5 %1\n"
                "F Documents/E:/Data/..\\up.dct 5 %1\n"
                "D Configuration\nD Configuration/%2\n"
                "F Configuration/%2/Vantu.ini 5 %1\nF Configuration/%2/Backup.so 5 %1\n")
            .arg(raw, root);
    writeAll(home.filePath("layout"), layout.toUtf8());
    const QString crafted = home.filePath("crafted.bkp");
    ASSERT_TRUE(runPeer({"build", crafted, home.filePath("layout")}).ok);

    QTemporaryDir outsideParent;
    const QString target = outsideParent.filePath("target");
    TOpened opened(crafted);
    for (const char* category : {"Documents", "Configuration"})
        opened.Tree.ToggleNode(opened.find(category), false);
    const TRestoreResult other = Restore(opened.Tree, opened.Archive, 2, target);
    EXPECT_EQ(readAll(target + "/Data/ok.dct"), "hello");
    EXPECT_FALSE(QFileInfo::exists(outsideParent.filePath("evil.dct")));
    EXPECT_FALSE(QFileInfo::exists(target + "/evil.dct"));
    EXPECT_EQ(QDir(target + "/Data").entryList(QDir::Files), QStringList{"ok.dct"});
    EXPECT_GE(other.Failures.size(), 2);

    // The original place: the drive has none here, the library is not staged.
    const TRestoreResult original = Restore(opened.Tree, opened.Archive, 2, {});
    EXPECT_EQ(original.Staged, QStringList{StagingFolder() + "/Vantu.ini"});
    EXPECT_FALSE(QFileInfo::exists(StagingFolder() + "/Backup.so"));
    EXPECT_TRUE(original.Failures.join('\n').contains("E:"));
    EXPECT_FALSE(QFileInfo::exists("/Data/ok.dct"));
}

TEST_F(RunTest, StagedConfigurationWaitsForTheNextStart) {
    put(home.filePath("Vantu.ini"), "old settings");
    put(home.filePath("Other.ini"), "other");
    put(home.filePath("IniFiles/Model.ini"), "model");
    TDataNodeList selection = DefaultSelection();
    Backup(selection, archive);
    put(home.filePath("Vantu.ini"), "new settings");
    QFile::remove(home.filePath("Other.ini"));

    const auto stage = [&](int Answer, int32_t Method) {
        TOpened opened(archive);
        opened.Tree.ToggleNode(opened.find("Configuration"), false);
        const TRestoreResult result = Restore(opened.Tree, opened.Archive, Method, {});
        vantu::RecordingMessageService recorder;
        vantu::MessageService* previous = vantu::setMessageService(&recorder);
        recorder.queueAnswer(Answer);
        ConfirmConfiguration(result.Staged, Method);
        vantu::setMessageService(previous);
        EXPECT_TRUE(recorder.records().at(0).text.startsWith(
            "Configuration changes will be set the next time you will run Vantu. Do you really "
            "want to change parameters ? "));
        EXPECT_TRUE(recorder.records().at(0).text.contains("inifiles/Model.ini"));
        return result;
    };
    // No: nothing waits, nothing is left behind.
    const TRestoreResult first = stage(mrNo, 2);
    EXPECT_EQ(first.Staged.size(), 3);
    EXPECT_FALSE(QFileInfo::exists(StagingFolder()));
    EXPECT_FALSE(GetConfRes());
    EXPECT_EQ(readAll(home.filePath("Vantu.ini")), "new settings"); // never written at once

    // Yes with "do not replace": only the missing file comes back at the next start.
    stage(mrYes, 0);
    EXPECT_TRUE(GetConfRes());
    EXPECT_EQ(GetResMode(), 0);
    ApplyPendingConfiguration();
    EXPECT_EQ(readAll(home.filePath("Vantu.ini")), "new settings");
    EXPECT_EQ(readAll(home.filePath("Other.ini")), "other");
    EXPECT_FALSE(GetConfRes());
    EXPECT_FALSE(QFileInfo::exists(StagingFolder()));

    // Mode 1 copies nothing but clears the staging; mode 2 replaces.
    stage(mrYes, 1);
    ApplyPendingConfiguration();
    EXPECT_EQ(readAll(home.filePath("Vantu.ini")), "new settings");
    EXPECT_FALSE(QFileInfo::exists(StagingFolder()));
    stage(mrYes, 2);
    ApplyPendingConfiguration();
    EXPECT_EQ(readAll(home.filePath("Vantu.ini")), "old settings");
    EXPECT_EQ(GetResMode(), 0);

    // Nothing waits: staging folders are left alone.
    put(StagingFolder() + "/Vantu.ini", "stray");
    ApplyPendingConfiguration();
    EXPECT_EQ(readAll(StagingFolder() + "/Vantu.ini"), "stray");
}

// The format library the settings name is taken by a configuration backup wherever it lies,
// that one file of its folder, and a restore to the original location puts it back at once,
// where its formats read back.
TEST_F(RunTest, TheFormatLibraryComesBackWithTheConfiguration) {
    REQUIRE_PEER("/usr/bin/python3");
    // The settings server of the program, as the plug-in finds it.
    void* data = dlopen(QFile::encodeName(programDir() + "/Data.so").constData(), RTLD_NOW);
    ASSERT_NE(data, nullptr) << dlerror();
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    int n = 0;
    for (const QString& library :
         {home.filePath("Samples/Format/Labels.fmt"), elsewhere.filePath("Mine/Shop.FMT")}) {
        SCOPED_TRACE(library.toStdString());
        TScopedProgramState state;
        const QString settings = home.filePath(QString("Vantu%1.ini").arg(++n));
        state.state().ApplicationIniFile = settings;
        put(settings, "[Labels Library]\r\nLabels Library Name=" + library.toUtf8() + "\r\n");
        put(library, "[FORMAT0]\r\nType=1\r\nName=Zeta\r\nLab Width=800\r\nLab Height=600\r\n"
                     "\r\n[FORMAT1]\r\nType=3\r\nName=alpha\r\nLab Width=950\r\n"
                     "Lab Height=600\r\n\r\n");
        const QString neighbour = QFileInfo(library).path() + "/Other.ini";
        put(neighbour, "[Other]\r\n");

        TDataNodeList selection = DefaultSelection();
        Backup(selection, archive);
        const QStringList paths = listing();
        EXPECT_TRUE(paths.contains("Configuration" + library)) << paths.join('\n').toStdString();
        EXPECT_FALSE(paths.contains("Configuration" + neighbour));

        QFile::remove(library);
        QFile::remove(neighbour);
        TOpened opened(archive);
        opened.Tree.ToggleNode(opened.find("Configuration"), false);
        const TRestoreResult result = Restore(opened.Tree, opened.Archive, 2, {});
        EXPECT_TRUE(result.Failures.isEmpty()) << result.Failures.join('\n').toStdString();
        EXPECT_FALSE(result.Staged.contains(library));
        DiscardStagedConfiguration();

        // The names of its formats, as Python's reader of such files reads them.
        QProcess reader;
        reader.start("python3", {"-c",
                                 "import configparser, sys\n"
                                 "c = configparser.ConfigParser(interpolation=None)\n"
                                 "c.read(sys.argv[1], encoding='cp1252')\n"
                                 "print('\\n'.join(c[s]['Name'] for s in c.sections()))",
                                 library});
        ASSERT_TRUE(reader.waitForFinished());
        EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
        const QStringList names =
            QString::fromUtf8(reader.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(names, QStringList({"Zeta", "alpha"}));
        EXPECT_FALSE(QFileInfo::exists(neighbour));
    }
    FinalizeIniFileInterface();
    dlclose(data);
}

// A job saved before the settings named a library takes it when it is opened, once, that file
// alone of its folder; a library folder the user unchecked, or a configuration left out, stays
// as the job keeps it.
TEST_F(RunTest, ASavedSelectionTakesTheFormatLibraryNamedSince) {
    REQUIRE_PEER("/usr/bin/python3");
    void* data = dlopen(QFile::encodeName(programDir() + "/Data.so").constData(), RTLD_NOW);
    ASSERT_NE(data, nullptr) << dlerror();
    {
        TScopedProgramState state;
        state.state().ApplicationIniFile = home.filePath("Before.ini");
        put(state.state().ApplicationIniFile, "[Labels Library]\r\n");
        TDataNodeList before = DefaultSelection();
        ASSERT_EQ(before.front()->Children.size(), 1u);
        TBckpTreeNtt(home.filePath("Job1.bkf")).WriteDataNodes("Tree", before);
        before.front()->StateIndex = csUnchecked;
        TBckpTreeNtt(home.filePath("Job2.bkf")).WriteDataNodes("Tree", before);

        const QString library = home.filePath("Shared/Formats/Labels.fmt");
        put(library, "[FORMAT0]\r\nType=1\r\nName=Zeta\r\n");
        const QString neighbour = home.filePath("Shared/Formats/Other.ini");
        put(neighbour, "[Other]\r\n");
        state.state().ApplicationIniFile = home.filePath("Since.ini");
        put(state.state().ApplicationIniFile,
            "[Labels Library]\r\nLabels Library Name=" + library.toUtf8() + "\r\n");
        const auto stored = [&](const QString& Job) {
            TDataNodeList list;
            bool opened = false;
            TBckpTreeNtt file(home.filePath(Job), opened);
            EXPECT_TRUE(opened && file.ReadDataNodes("Tree", list));
            return list;
        };

        TDataNodeList selection = stored("Job1.bkf");
        ASSERT_FALSE(selection.empty());
        TakeFormatLibrary(selection);
        TakeFormatLibrary(selection);
        ASSERT_EQ(selection.front()->Children.size(), 2u);
        Backup(selection, archive);
        QStringList paths = listing();
        EXPECT_TRUE(paths.contains("Configuration" + library)) << paths.join('\n').toStdString();
        EXPECT_FALSE(paths.contains("Configuration" + neighbour));

        // Restored once the settings name another library: the backup's is listed, not written.
        QFile::remove(library);
        state.state().ApplicationIniFile = home.filePath("Moved.ini");
        put(state.state().ApplicationIniFile, "[Labels Library]\r\nLabels Library Name=" +
                                                  home.filePath("Moved/Labels.fmt").toUtf8() +
                                                  "\r\n");
        {
            TOpened opened(archive);
            opened.Tree.ToggleNode(opened.find("Configuration"), false);
            const TRestoreResult result = Restore(opened.Tree, opened.Archive, 2, {});
            DiscardStagedConfiguration();
            EXPECT_TRUE(result.Failures.join('\n').contains(
                home.filePath("Shared/Formats/") + ": not the folder of the format library"))
                << result.Failures.join('\n').toStdString();
            EXPECT_FALSE(QFileInfo::exists(library));
        }
        state.state().ApplicationIniFile = home.filePath("Since.ini");

        // Unchecked by the user and saved: the library stays out.
        TDataNode& formats = *selection.front()->Children.back();
        formats.StateIndex = csUnchecked;
        formats.Checked = false;
        formats.CheckedFiles.clear();
        TBckpTreeNtt(home.filePath("Job1.bkf")).WriteDataNodes("Tree", selection);
        selection = stored("Job1.bkf");
        TakeFormatLibrary(selection);
        EXPECT_EQ(selection.front()->Children.size(), 2u);
        Backup(selection, archive);
        paths = listing();
        EXPECT_FALSE(paths.contains("Configuration" + library)) << paths.join('\n').toStdString();

        selection = stored("Job2.bkf");
        TakeFormatLibrary(selection);
        EXPECT_EQ(selection.front()->Children.size(), 1u);
    }
    FinalizeIniFileInterface();
    dlclose(data);
}

// Archives laid out by Python: the folders of each path are made first.
class CraftedTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        raw = home.filePath("hello.raw");
        writeAll(raw, QByteArray::fromHex("cb48cdc9c90700")); // "hello"
    }
    // The data root's path without its leading "/", as an archive names it.
    QString rootPath() const { return home.path().mid(1); }
    // "D" lines for each folder of Folder (category first), then the files in it.
    static QStringList folder(const QString& Folder, const QStringList& Files = {}, int Size = 5,
                              const QString& Raw = {}) {
        QStringList lines;
        QString path;
        for (const QString& name : Folder.split('/', Qt::SkipEmptyParts)) {
            path += (path.isEmpty() ? "" : "/") + name;
            lines << "D " + path;
        }
        for (const QString& file : Files)
            lines << QString("F %1/%2 %3 %4").arg(path, file).arg(Size).arg(Raw);
        return lines;
    }
    QString built(const QString& Name, QStringList Lines) {
        Lines.removeDuplicates();
        const QString layout = home.filePath(Name + ".layout");
        writeAll(layout, Lines.join('\n').toUtf8() + '\n');
        const QString path = home.filePath(Name + ".bkp");
        const ProgramRunText run = runPeer({"build", path, layout});
        EXPECT_TRUE(run.ok) << run.err.toStdString();
        return path;
    }
    // Every entry below Folder, links not followed, with the bytes of each file.
    static std::map<QString, QByteArray> snapshot(const QString& Folder) {
        std::map<QString, QByteArray> entries;
        QDirIterator it(Folder,
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QFileInfo info(path);
            entries[path] = info.isSymLink() ? "link " + info.symLinkTarget().toUtf8()
                            : info.isDir()   ? QByteArray("folder")
                                             : readAll(path);
        }
        return entries;
    }
    static QStringList changed(const std::map<QString, QByteArray>& Before,
                               const std::map<QString, QByteArray>& After) {
        QStringList paths;
        for (const auto& [path, bytes] : After)
            if (const auto it = Before.find(path); it == Before.end() || it->second != bytes)
                paths << path;
        for (const auto& [path, bytes] : Before)
            if (!After.count(path))
                paths << path;
        return paths;
    }
    QString records(const QString& Name, const QStringList& Lines) {
        const QString path = home.filePath(Name + ".bkp");
        const ProgramRunText run = writeRecords(path, Lines);
        EXPECT_TRUE(run.ok) << run.err.toStdString();
        return path;
    }
    QString raw;
};

// A backup stores only the files of their category: whatever the archive says, a file goes
// back only as a file of the category it lies in, and a category no backup makes restores
// nothing. Everything refused is listed.
TEST_F(CraftedTest, OnlyFilesOfTheirCategoryAreRestored) {
    REQUIRE_PEER("/usr/bin/python3");
    put(home.filePath("Vantu.ini"), "live settings");
    struct Case {
        const char* category;
        const char* below; // the folder below the data root
        const char* file;
        int32_t method;
        bool other;
        bool restored;
    };
    const Case cases[] = {
        {"Documents", ".config/autostart", "x.desktop", 0, false, false},
        {"Documents", ".config/autostart", "x.desktop", 2, true, false},
        {"Documents", "", "Vantu.ini", 2, false, false},
        {"Documents", "", "Vantu.ini", 0, true, false},
        {"configuration", "", "Vantu.ini", 2, false, false},
        {"configuration", "", "Vantu.ini", 2, true, false},
        {"Documents", "docs", "a.dct", 0, false, true},
        {"Documents", "docs", "a.dct", 2, true, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString what = QString("%1 %2/%3 method %4 %5")
                                 .arg(c.category, c.below, c.file)
                                 .arg(c.method)
                                 .arg(c.other ? "other location" : "original location");
        const QString below = QString(c.below).isEmpty() ? rootPath() : rootPath() + "/" + c.below;
        const QString crafted =
            built(QString("case%1").arg(n), folder(c.category + ("/" + below), {c.file}, 5, raw));
        const QString target = home.filePath(QString("other%1").arg(n++));
        QDir().mkpath(target);
        TOpened opened(crafted);
        opened.Tree.ToggleNode(opened.find(c.category), false);
        const auto before = snapshot(home.path());
        const TRestoreResult result =
            Restore(opened.Tree, opened.Archive, c.method, c.other ? target : QString());
        const QStringList written = changed(before, snapshot(home.path()));
        const QString source = "/" + below + "/" + c.file;
        if (c.restored) {
            const QString file = (c.other ? target : QString()) + source;
            EXPECT_EQ(readAll(file), "hello") << what.toStdString();
            for (const QString& path : written)
                EXPECT_TRUE(file.startsWith(path))
                    << what.toStdString() << ": " << path.toStdString();
            EXPECT_TRUE(result.Failures.isEmpty()) << what.toStdString();
        } else {
            EXPECT_TRUE(written.isEmpty())
                << what.toStdString() << ": " << written.join(' ').toStdString();
            EXPECT_TRUE(result.Failures.join('\n').contains(
                QString(c.category) == "configuration" ? "configuration" : source))
                << what.toStdString() << ": " << result.Failures.join('\n').toStdString();
        }
        EXPECT_EQ(readAll(home.filePath("Vantu.ini")), "live settings") << what.toStdString();
        EXPECT_FALSE(QFileInfo::exists(StagingFolder())) << what.toStdString();
    }
}

// A link inside the other location, to a folder outside it: the folders the archive names are
// neither made nor written through it.
TEST_F(CraftedTest, ALinkInsideTheOtherLocationLeadsNothingOutside) {
    REQUIRE_PEER("/usr/bin/python3");
    const QString crafted = built("linked", folder("Documents/out/deep", {"a.dct"}, 5, raw) +
                                                folder("Documents/in", {"b.dct"}, 5, raw));
    QTemporaryDir outside;
    const QString target = home.filePath("target");
    QDir().mkpath(target);
    ASSERT_EQ(0, ::symlink(QFile::encodeName(outside.path()).constData(),
                           QFile::encodeName(target + "/out").constData()));
    TOpened opened(crafted);
    opened.Tree.ToggleNode(opened.find("Documents"), false);
    const TRestoreResult result = Restore(opened.Tree, opened.Archive, 2, target);
    EXPECT_TRUE(QDir(outside.path())
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
    EXPECT_TRUE(result.Failures.join('\n').contains(target + "/out"))
        << result.Failures.join('\n').toStdString();
    EXPECT_EQ(readAll(target + "/in/b.dct"), "hello");
}

// A damaged entry ends the restore with its path in the archive, so that it can be left out.
TEST_F(CraftedTest, ADamagedEntryIsNamed) {
    REQUIRE_PEER("/usr/bin/python3");
    // The record says 3 bytes where the data holds 5.
    const QString crafted = built("damaged", folder("Documents/docs", {"a.dct"}, 5, raw) +
                                                 folder("Documents/docs", {"bad.dct"}, 3, raw));
    TOpened opened(crafted);
    opened.Tree.ToggleNode(opened.find("Documents"), false);
    try {
        Restore(opened.Tree, opened.Archive, 2, home.filePath("target"));
        ADD_FAILURE() << "the damaged entry was restored";
    } catch (const ECompoundFileError& E) {
        EXPECT_STREQ(E.what(), "/docs/bad.dct: The backup file is damaged");
    }
}

// The configuration question: Enter, an unattended run, or a recorder with no answer queued
// all take No. Nothing waits for the next start and nothing stays staged.
TEST_F(CraftedTest, TheConfigurationQuestionDefaultsToNo) {
    put(home.filePath("Vantu.ini"), "old settings");
    TDataNodeList selection = DefaultSelection();
    Backup(selection, archive);
    for (const bool recorded : {true, false}) {
        TOpened opened(archive);
        opened.Tree.ToggleNode(opened.find("Configuration"), false);
        const TRestoreResult result = Restore(opened.Tree, opened.Archive, 2, {});
        ASSERT_EQ(result.Staged.size(), 1);
        vantu::RecordingMessageService recorder;
        // Without a service of its own, this program without widgets runs unattended.
        vantu::MessageService* previous = vantu::setMessageService(recorded ? &recorder : nullptr);
        ConfirmConfiguration(result.Staged, 2);
        vantu::setMessageService(previous);
        if (recorded) {
            EXPECT_EQ(recorder.records().at(0).defaultButton, mrNo);
        }
        EXPECT_FALSE(GetConfRes()) << recorded;
        EXPECT_FALSE(QFileInfo::exists(StagingFolder())) << recorded;
    }
    ApplyPendingConfiguration();
    EXPECT_EQ(readAll(home.filePath("Vantu.ini")), "old settings");
}

// What waits in the staging folders is only what the question listed: they are emptied before
// a restore stages, and when a restore fails after staging.
TEST_F(CraftedTest, OnlyWhatTheQuestionListedIsStaged) {
    REQUIRE_PEER("/usr/bin/python3");
    put(home.filePath("Vantu.ini"), "old settings");
    put(home.filePath("blocked"), "a file where a folder of the archive goes");
    const QString crafted =
        built("config", folder("Configuration/" + rootPath(), {"Vantu.ini"}, 5, raw) +
                            folder("Documents/" + rootPath() + "/blocked", {"x.dct"}, 5, raw));
    // A restore that fails after staging leaves nothing for a later Yes.
    put(StagingFolder() + "/Stray.ini", "left by an earlier run");
    {
        TOpened opened(crafted);
        for (const char* category : {"Configuration", "Documents"})
            opened.Tree.ToggleNode(opened.find(category), false);
        EXPECT_THROW(Restore(opened.Tree, opened.Archive, 2, {}), ECompoundFileError);
        EXPECT_FALSE(QFileInfo::exists(StagingFolder()));
        EXPECT_FALSE(GetConfRes());
    }
    // A restore that stages starts from empty staging folders.
    put(StagingFolder() + "/Stray.ini", "left by an earlier run");
    TOpened opened(crafted);
    opened.Tree.ToggleNode(opened.find("Configuration"), false);
    const TRestoreResult result = Restore(opened.Tree, opened.Archive, 2, {});
    EXPECT_EQ(result.Staged, QStringList{StagingFolder() + "/Vantu.ini"});
    EXPECT_EQ(QDir(StagingFolder()).entryList(QDir::Files), QStringList{"Vantu.ini"});
    vantu::RecordingMessageService recorder;
    vantu::MessageService* previous = vantu::setMessageService(&recorder);
    recorder.queueAnswer(mrYes);
    ConfirmConfiguration(result.Staged, 2);
    vantu::setMessageService(previous);
    ApplyPendingConfiguration();
    EXPECT_EQ(readAll(home.filePath("Vantu.ini")), "hello");
    EXPECT_FALSE(QFileInfo::exists(home.filePath("Stray.ini")));
}

// A folder of 200,000 folders, given from the last name to the first: each record finds its
// place by name, the restore tree takes them all.
TEST_F(CraftedTest, AWideArchiveOpens) {
    REQUIRE_PEER("/usr/bin/python3");
    TOpened opened(records("wide", wideRecords(200000)));
    const TCheckNode& documents = *opened.Tree.Nodes.front()->Children.at(0);
    ASSERT_EQ(documents.Children.size(), 200000u);
    EXPECT_EQ(documents.Children.front()->Caption, "F000000");
    EXPECT_EQ(documents.Children.back()->Caption, "F199999");
    EXPECT_EQ(SourcePath(*documents.Children.back()), "/F199999/");
}

// Folders nested one in the other: as deep as a restore can make ("/d" 2048 times is 4096
// bytes) the tree is built and freed; 100,000 levels are a damaged archive.
TEST_F(CraftedTest, ADeepArchiveOpensAsFarAsARestoreCanGo) {
    REQUIRE_PEER("/usr/bin/python3");
    for (const int depth : {2048, 2049, 100000}) {
        const QString path = records(QString("deep%1").arg(depth), deepRecords(depth));
        if (depth > 2048) {
            try {
                TOpened opened(path);
                ADD_FAILURE() << depth << " levels were opened";
            } catch (const ECompoundFileError& E) {
                EXPECT_STREQ(E.what(), DamagedCompoundFile) << depth;
            }
            continue;
        }
        TOpened opened(path);
        const TCheckNode* node = opened.Tree.Nodes.front()->Children.at(0).get();
        int levels = 0;
        for (; !node->Children.empty(); ++levels)
            node = node->Children.front().get();
        EXPECT_EQ(levels, depth);
        EXPECT_EQ(SourcePath(*node).count('d'), depth);
    }
}

// A file another program appends to while the backup reads it: the archive holds it as far as
// it was read, so it restores, and the peers read it at its recorded length.
TEST_F(CraftedTest, AFileGrowingDuringTheBackupRestores) {
    REQUIRE_PEER("/usr/bin/python3");
    if (fpcPeer().isEmpty()) {
        REQUIRE_PEER(false, "fpc");
    }
    const QString growing = src + "/Growing.dct";
    {
        QFile file(growing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(16 << 20)); // long enough to be read while it grows
    }
    // The writer watches how far this program has read the file and appends 64 KB each time
    // it has read one more megabyte, eight times: the file grows while it is read.
    QProcess writer;
    writer.start("/usr/bin/python3",
                 {"-c",
                  "import os, sys\n"
                  "path, reader = os.path.realpath(sys.argv[1]), sys.argv[2]\n"
                  "f = open(path, 'ab')\n"
                  "print('watching', flush=True)\n"
                  "appended = 0\n"
                  "while appended < 8:\n"
                  "    for fd in os.listdir('/proc/%s/fd' % reader):\n"
                  "        try:\n"
                  "            if os.readlink('/proc/%s/fd/%s' % (reader, fd)) != path:\n"
                  "                continue\n"
                  "            with open('/proc/%s/fdinfo/%s' % (reader, fd)) as info:\n"
                  "                at = int(info.readline().split()[1])\n"
                  "        except (OSError, ValueError, IndexError):\n"
                  "            continue\n"
                  "        if at > (appended + 1) << 20:\n"
                  "            f.write(bytes([appended + 1]) * 65536)\n"
                  "            f.flush()\n"
                  "            appended += 1\n",
                  growing, QString::number(QCoreApplication::applicationPid())});
    ASSERT_TRUE(writer.waitForReadyRead(60000));
    TDataNodeList selection = documents();
    Backup(selection, archive);
    writer.kill();
    writer.waitForFinished();

    TAbArchiveReader reader(archive);
    QStringList names = QFileInfo(src).absoluteFilePath().split('/', Qt::SkipEmptyParts);
    std::reverse(names.begin(), names.end());
    reader.SetCurrentPath(names << "Documents");
    const TMultiNode* entry = reader.Current->child("Growing.dct");
    ASSERT_TRUE(entry);
    const int32_t recorded = entry->Entry.Size;
    const QByteArray expected = readAll(growing).left(recorded);
    ASSERT_GE(recorded, 16 << 20);
    EXPECT_GT(QFileInfo(growing).size(), recorded) << "the file did not grow while it was read";

    TOpened opened(archive);
    opened.Tree.ToggleNode(opened.find("Documents"), false);
    const QString target = home.filePath("restored");
    Restore(opened.Tree, opened.Archive, 2, target);
    EXPECT_TRUE(readAll(target + src + "/Growing.dct") == expected);

    const QString inArchive = "Documents" + src + "/Growing.dct";
    const ProgramRunText list = runPeer({"list", archive});
    EXPECT_TRUE(
        list.out.contains(QString("F %1 %2 %3\n").arg(inArchive).arg(recorded).arg(sha1(expected))))
        << list.err.toStdString();
    ASSERT_TRUE(runPeer({"stored", archive, inArchive, home.filePath("stored.raw")}).ok);
    ASSERT_TRUE(runFpcPeer({"inflate", home.filePath("stored.raw"), home.filePath("inflated")}));
    EXPECT_TRUE(readAll(home.filePath("inflated")) == expected);
}

} // namespace
