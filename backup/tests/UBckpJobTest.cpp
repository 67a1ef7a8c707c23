// Jobs, their file and the file classes; the rules of the three-state tree and list.

#include "backup/UBckpJob.h"
#include "backup/UBckpTree.h"

#include "platform/testing/CompoundFilePeers.h"
#include "platform/testing/Files.h"
#include "platform/testing/Peer.h"
#include "platform/testing/Program.h"
#include "platform/testing/TempHome.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::backup;

namespace {

// Gives each job test a temporary home of its own. The jobs folder lies below it, as
// JobNamesRenamesAndDeletes checks, so jobs written by one test are not found by the next.
class JobTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterBackupClasses();
        // QSettings::setPath does not reach QSettings objects that already exist, so it runs here,
        // before a test body can create one.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.filePath("config"));
    }
    vantu::testing::TempHome home;
};

// Builds a detached node whose caption is the last part of Path: "/data/Documents/Sub" gives
// "Sub". The caller owns it until AddChild or a list takes the pointer.
std::unique_ptr<TDataNode> node(const QString& Path, int32_t State = csChecked) {
    auto n = std::make_unique<TDataNode>();
    n->Path = Path;
    n->DisplayName = QFileInfo(Path).fileName();
    // Nodes made here report IsFolder true in the tests below, while nodes built without this line
    // report neither file nor folder.
    n->Kind = 2;
    n->Category = ncDocuments;
    n->StateIndex = State;
    // Comes after StateIndex is set, because Checked has to agree with it: a csUnchecked node is
    // read back below with Checked false.
    n->SyncChecked();
    return n;
}

TEST_F(JobTest, TheJobFileKeepsItsStreamsAndDefaults) {
    const QString path = JobsFolder() + "Job1.bkf";
    {
        TBckpTreeNtt job(path);
        // The starting values differ from the expected results wherever a getter should write.
        // With no stream to read, each getter returns false, but only this one leaves its argument
        // alone: location goes from 0 to 1, files from 9 to 0, and folder from "x" to empty.
        int32_t method = 7;
        EXPECT_FALSE(job.GetRestoreMethod(method));
        EXPECT_EQ(method, 7); // the caller's value stays
        int32_t location = 0;
        EXPECT_FALSE(job.GetRestoreLocation(location));
        EXPECT_EQ(location, 1); // other location
        int32_t files = 9;
        EXPECT_FALSE(job.GetFilesNumber(files));
        EXPECT_EQ(files, 0);
        QString folder = "x";
        EXPECT_FALSE(job.GetFilesLocation(folder));
        EXPECT_TRUE(folder.isEmpty());
    }
    // Checked after the block, so the destructor has run as well and has not created the file
    // either.
    EXPECT_FALSE(QFileInfo::exists(path)); // reading made no file

    TDataNodeList selection;
    auto top = node("/data/Documents");
    top->DisplayName = "Documents";
    // AddChild takes the node over and returns a plain pointer to it. The pointer stays good after
    // top is moved into selection, since only the owning pointer moves and not the node.
    TDataNode* sub = top->AddChild(node("/data/Documents/Sub", csUnchecked));
    sub->CheckedFiles << "/data/Documents/Sub/A.dct";
    sub->DeletedFolders << "/data/Documents/Sub/Old";
    // The checked Deep sits under an unchecked Sub on purpose: reading must return both states as
    // written and not work one out from the other. Its file "/x.dct" lies outside its folder and
    // must also come back unchanged.
    sub->AddChild(node("/data/Documents/Sub/Deep"))->CheckedFiles << "/x.dct";
    selection.push_back(std::move(top));
    {
        // The writer goes out of scope before a second object opens the same path, so the values
        // checked below come from the file and not from memory.
        TBckpTreeNtt job(path);
        job.SetJobFileName("Job1.bkf");
        job.SetBackupFileName("/backups/Save.bkp");
        job.SetRestoreMethod(2);
        job.SetRestoreLocation(0);
        job.SetFilesLocation("/restore");
        job.SetFilesNumber(12);
        // A half is exact in binary, so the date can be compared with plain equality after the
        // round trip.
        job.SetJobCreation(46000.5);
        job.WriteDataNodes("Tree", selection);
    }
    TBckpTreeNtt job(path);
    QString text;
    // One variable serves three getters. The expected values run 2, 0, 12 from a start of -1, so a
    // getter that left it untouched would show.
    int32_t n = -1;
    double date = 0;
    EXPECT_TRUE(job.GetBackupFileName(text));
    EXPECT_EQ(text, "/backups/Save.bkp");
    EXPECT_TRUE(job.GetRestoreMethod(n));
    EXPECT_EQ(n, 2);
    EXPECT_TRUE(job.GetRestoreLocation(n));
    // The stored 0 must win over the 1 that a job without this stream reports.
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(job.GetFilesNumber(n));
    EXPECT_EQ(n, 12);
    EXPECT_TRUE(job.GetJobCreation(date));
    EXPECT_EQ(date, 46000.5);
    TDataNodeList read;
    ASSERT_TRUE(job.ReadDataNodes("Tree", read));
    ASSERT_EQ(read.size(), 1u);
    // The streamed properties, listed in full in the next test, include no parent link, so this
    // call comes before Parent is compared.
    read[0]->FixParents();
    const TDataNode& s = *read[0]->Children.at(0);
    EXPECT_EQ(s.Parent, read[0].get());
    EXPECT_FALSE(s.Checked);
    EXPECT_EQ(s.StateIndex, csUnchecked);
    EXPECT_EQ(s.Category, ncDocuments);
    EXPECT_TRUE(s.IsFolder());
    EXPECT_EQ(s.CheckedFiles, QStringList{"/data/Documents/Sub/A.dct"});
    EXPECT_EQ(s.DeletedFolders, QStringList{"/data/Documents/Sub/Old"});
    EXPECT_EQ(s.Children.at(0)->CheckedFiles, QStringList{"/x.dct"});

    // An independent reader of compound files finds each value in its stream.
    if (!vantu::testing::peerReady(vantu::testing::olefileAvailable(), "python3-olefile"))
        return;
    // The script prints the stream names sorted, so their order in the file does not matter, then
    // counts the class name in "Tree": 3, once each for Documents, Sub and Deep.
    const auto run =
        vantu::testing::runOlefile("import olefile,sys\n"
                                   "o=olefile.OleFileIO(sys.argv[1])\n"
                                   "print(sorted('/'.join(e) for e in o.listdir()))\n"
                                   "print(o.openstream('Tree').read().count(b'TDataNode'))\n",
                                   {path});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(QString::fromUtf8(run.out),
              "['BackupFileName', 'FilesLocation', 'FilesNumber', 'JobCreation', 'JobFileName', "
              "'RestoreLocation', 'RestoreMethod', 'Tree']\n3\n");
}

// Free Pascal's reader of component streams finds the whole selection in "Tree": every node
// with its properties, its children at every depth and its two lists.
TEST_F(JobTest, FreePascalReadsTheSelection) {
    REQUIRE_PEER(QFileInfo(QStringLiteral(VANTU_BKPTREE)).isExecutable(), "fpc");
    REQUIRE_PEER(vantu::testing::olefileAvailable(), "python3-olefile");
    TDataNodeList selection;
    // Made without node(), so Path stays empty and the node is neither file nor folder. Its
    // untouched state is expected as StateIndex=2 with Checked=True.
    auto top = std::make_unique<TDataNode>();
    top->DisplayName = "Documents";
    top->Category = ncDocuments;
    top->ImageIndex = top->SelectedIndex = 1;
    TDataNode* sub = top->AddChild(node(QString::fromUtf8("/data/Caf\u00e9"), csPartly));
    // Set after node() has synchronised the flag, so Checked is false here whatever csPartly
    // gives.
    sub->Checked = false;
    sub->CheckedFiles << "/data/Caf\u00e9/A.dct"
                      << "/data/Caf\u00e9/B.dct";
    sub->DeletedFolders << "/data/Caf\u00e9/Old";
    sub->AddChild(node(QString::fromUtf8("/data/Caf\u00e9/Deep"), csUnchecked));
    selection.push_back(std::move(top));
    auto images = std::make_unique<TDataNode>();
    images->DisplayName = "Images";
    images->Category = ncImages;
    images->StateIndex = csUnchecked;
    images->SyncChecked();
    selection.push_back(std::move(images));
    const QString path = JobsFolder() + "Job1.bkf";
    // The temporary job object is gone at the end of this statement, before another process opens
    // the file.
    TBckpTreeNtt(path).WriteDataNodes("Tree", selection);

    // The Free Pascal program takes the bare stream as a file, so "Tree" is first copied out of
    // the compound file.
    const QString stream = home.filePath("Tree.bin");
    const auto copy = vantu::testing::runOlefile(
        "import olefile,sys\n"
        "open(sys.argv[2],'wb').write(olefile.OleFileIO(sys.argv[1]).openstream('Tree').read())\n",
        {path, stream});
    ASSERT_EQ(copy.exitCode, 0) << copy.err.constData();
    const auto run = vantu::testing::runProgram(QStringLiteral(VANTU_BKPTREE), {stream});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData() << run.out.constData();
    // Dropping empty parts removes the piece after the last newline. A property without a value
    // still prints its name and "=", so its line is kept.
    const QStringList lines = QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts);
    // Fourteen lines for each of four nodes: twelve properties, then the two lists. The prefix is
    // the path of child indexes, so "0.0.0" is Deep, and a parent comes before its children. The
    // character U+00E9 appears as #233, its decimal code, and list entries are joined by "|".
    const QStringList expected = {
        "0 TDataNode.Name=",
        "0 TDataNode.Tag=0",
        "0 TDataNode.Checked=True",
        "0 TDataNode.Path=",
        "0 TDataNode.StateIndex=2",
        "0 TDataNode.ImageIndex=1",
        "0 TDataNode.SelectedIndex=1",
        "0 TDataNode.Category=ncDocuments",
        "0 TDataNode.TypeName=",
        "0 TDataNode.DisplayName=Documents",
        "0 TDataNode.IsFile=False",
        "0 TDataNode.IsFolder=False",
        "0 CheckedFiles=",
        "0 DeletedFolders=",
        "0.0 TDataNode.Name=",
        "0.0 TDataNode.Tag=0",
        "0.0 TDataNode.Checked=False",
        "0.0 TDataNode.Path=/data/Caf#233",
        "0.0 TDataNode.StateIndex=3",
        "0.0 TDataNode.ImageIndex=0",
        "0.0 TDataNode.SelectedIndex=0",
        "0.0 TDataNode.Category=ncDocuments",
        "0.0 TDataNode.TypeName=",
        "0.0 TDataNode.DisplayName=Caf#233",
        "0.0 TDataNode.IsFile=False",
        "0.0 TDataNode.IsFolder=True",
        "0.0 CheckedFiles=/data/Caf#233/A.dct|/data/Caf#233/B.dct",
        "0.0 DeletedFolders=/data/Caf#233/Old",
        "0.0.0 TDataNode.Name=",
        "0.0.0 TDataNode.Tag=0",
        "0.0.0 TDataNode.Checked=False",
        "0.0.0 TDataNode.Path=/data/Caf#233/Deep",
        "0.0.0 TDataNode.StateIndex=1",
        "0.0.0 TDataNode.ImageIndex=0",
        "0.0.0 TDataNode.SelectedIndex=0",
        "0.0.0 TDataNode.Category=ncDocuments",
        "0.0.0 TDataNode.TypeName=",
        "0.0.0 TDataNode.DisplayName=Deep",
        "0.0.0 TDataNode.IsFile=False",
        "0.0.0 TDataNode.IsFolder=True",
        "0.0.0 CheckedFiles=",
        "0.0.0 DeletedFolders=",
        "1 TDataNode.Name=",
        "1 TDataNode.Tag=0",
        "1 TDataNode.Checked=False",
        "1 TDataNode.Path=",
        "1 TDataNode.StateIndex=1",
        "1 TDataNode.ImageIndex=0",
        "1 TDataNode.SelectedIndex=0",
        "1 TDataNode.Category=ncImages",
        "1 TDataNode.TypeName=",
        "1 TDataNode.DisplayName=Images",
        "1 TDataNode.IsFile=False",
        "1 TDataNode.IsFolder=False",
        "1 CheckedFiles=",
        "1 DeletedFolders=",
    };
    EXPECT_EQ(lines, expected) << run.out.constData();
}

TEST_F(JobTest, JobNamesRenamesAndDeletes) {
    const QString folder = JobsFolder();
    EXPECT_EQ(folder, home.path() + "/Security/");
    EXPECT_EQ(NextJobFileName(), "Job1.bkf");
    // Leaves a gap at 2. The next name must fill it: the lowest free number, not one past the
    // highest.
    for (const char* name : {"Job1.bkf", "Job3.bkf"})
        TBckpTreeNtt(folder + name).SetJobFileName(name);
    EXPECT_EQ(NextJobFileName(), "Job2.bkf");

    TBckpJobMediator jobs;
    EXPECT_FALSE(jobs.RenameJob("Job1", "Job3")); // taken: both stay
    // A new name that leads out of the jobs folder is refused, even though no job has it.
    EXPECT_FALSE(jobs.RenameJob("Job1", "../Outside"));
    EXPECT_FALSE(jobs.RenameJob("Missing", "New"));
    EXPECT_TRUE(QFileInfo::exists(folder + "Job1.bkf"));
    EXPECT_TRUE(QFileInfo::exists(folder + "Job3.bkf"));
    EXPECT_TRUE(jobs.RenameJob("Job1", "Weekly"));
    QString recorded;
    // The job also records its own file name, extension included, so a rename has to change the
    // stream as well as the file on disk.
    TBckpTreeNtt(folder + "Weekly.bkf").GetJobFileName(recorded);
    EXPECT_EQ(recorded, "Weekly.bkf");
    EXPECT_FALSE(QFileInfo::exists(folder + "Job1.bkf"));

    // DeleteJob takes a full path, unlike RenameJob, which takes bare job names. A file that is
    // not there gives false.
    EXPECT_FALSE(jobs.DeleteJob(folder + "Nothing.bkf"));
    EXPECT_TRUE(jobs.DeleteJob(folder + "Weekly.bkf"));

    // The size is cut, not rounded: 1999 bytes show as 1, and anything under one unit as 0.
    EXPECT_EQ(SizeInKo(1999), "1 ko");
    EXPECT_EQ(SizeInKo(999), "0 ko");
    // The extension becomes ".bkp"; an archive named so in another letter case (made where
    // names are compared without it) is the file picked, not a new one beside it.
    const QString archives = home.filePath("Archives");
    ASSERT_TRUE(QDir().mkpath(archives));
    vantu::testing::writeFile(archives + "/Weekly.BKP", "archive");
    const struct {
        QString Picked;
        QString Stored;
    } names[] = {
        {"/backups/Save.zip", "/backups/Save.bkp"},
        {archives + "/Daily", archives + "/Daily.bkp"},
        {archives + "/Weekly.BKP", archives + "/Weekly.BKP"},
        {archives + "/weekly.bkp", archives + "/Weekly.BKP"},
        {archives + "/WEEKLY.zip", archives + "/Weekly.BKP"},
    };
    // In the last row "WEEKLY.zip" first becomes "WEEKLY.bkp", which matches the existing
    // "Weekly.BKP" when letter case is ignored, so the name on disk is returned.
    for (const auto& n : names)
        EXPECT_EQ(BackupNameOf(n.Picked).toStdString(), n.Stored.toStdString());

    // Job3 is left from the steps above and records only its own name, so each text takes its form
    // for a job without an archive.
    jobs.SetJob("Job3");
    EXPECT_EQ(jobs.GetBackupFileName(), "");
    EXPECT_EQ(jobs.GetLastBackupText(), "No backup file");
    EXPECT_EQ(jobs.GetBackupFileSizeText(), "");
}

// Tries each name against the whole range from ncNone to ncAudit, so a category that wrongly
// accepts a file fails just like one that wrongly refuses it. A name with an empty list must be
// refused throughout, as "Printers.ini" is in either letter case although "Vantu.ini" is
// configuration.
TEST(FileClasses, EachCategoryTakesItsExtensions) {
    struct Case {
        const char* name;
        std::vector<int32_t> categories;
    };
    const std::vector<Case> cases = {
        {"Printers.ini", {}},
        {"PRINTERS.INI", {}},
        {"Vantu.ini", {ncConfiguration}},
        {"Labels.FMT", {ncConfiguration}},
        {"Job1.bkf", {ncConfiguration}},
        {"Label.dct", {ncDocuments}},
        {"Logo.TGA", {ncImages}},
        {"logo.jpeg", {ncImages}},
        {"Table.db", {ncDataBases, ncPhrasebook}},
        {"Table.dbf", {ncDataBases}},
        {"Table.X01", {ncDataBases, ncPhrasebook}},
        {"Table.y02", {ncDataBases, ncPhrasebook}},
        {"Public.dat", {ncVariables}},
        {"Form.frp", {ncFormulary}},
        {"Report.adt", {ncAudit}},
        {"Backup.so", {}},
        {"noextension", {}},
    };
    for (const Case& c : cases)
        for (int32_t category = ncNone; category <= ncAudit; ++category)
            EXPECT_EQ(IsFileOfCategory(c.name, category),
                      std::find(c.categories.begin(), c.categories.end(), category) !=
                          c.categories.end())
                << c.name << " in " << category;
}

// A folder of two subfolders with a list of three files, over data nodes.
class TreeTest : public ::testing::Test {
protected:
    // The data nodes come first because the check nodes keep pointers to them. Everything starts
    // checked, with a and b as children 0 and 1.
    void SetUp() override {
        data = node("/d");
        for (const char* sub : {"/d/a", "/d/b"})
            data->AddChild(node(sub));
        root = tree.AddTop("d", data.get(), csChecked);
        a = root->AddChild("a", data->Children[0].get(), csChecked);
        b = root->AddChild("b", data->Children[1].get(), csChecked);
        // Connects the list to the tree, so that toggling a node also updates the rows on show.
        tree.ListView = &list;
    }
    // The files need not exist on disk. The full paths given here are the ones that end up in
    // CheckedFiles. Subfolders take the first rows: for b, row 1 is "2.dct", but for root, row 0
    // is the folder a.
    void showFiles(TCheckNode* Folder) {
        const QString base = Folder->Data->Path + "/";
        list.ShowFolder(tree, Folder, {"1.dct", "2.dct", "3.dct"},
                        {base + "1.dct", base + "2.dct", base + "3.dct"});
    }
    // Declared before tree, so it is destroyed after it and the check nodes' Data pointers do not
    // outlive their nodes.
    std::unique_ptr<TDataNode> data;
    TCheckTree tree;
    TCheckList list;
    TCheckNode *root, *a, *b;
};

TEST_F(TreeTest, CheckingTheLastUncheckedChildChecksTheFolder) {
    // The flag tells whether the node counts as checked now: true unchecks it, false checks it.
    // The parent's state is then worked out from its children.
    tree.ToggleNode(a, true);
    EXPECT_EQ(root->State, csPartly);
    tree.ToggleNode(a, false);
    EXPECT_EQ(root->State, csChecked);
    EXPECT_TRUE(root->Data->Checked);
}

TEST_F(TreeTest, AFileUncheckedInTheListIsAnExceptionUntilCheckedAgain) {
    showFiles(b);
    // CheckedFiles holds the files that differ from their folder. Here b is checked, so the list
    // names the unchecked file, and the second toggle takes it out again.
    list.ToggleItem(tree, 1);
    EXPECT_EQ(b->State, csPartly);
    EXPECT_EQ(b->Data->CheckedFiles, QStringList{"/d/b/2.dct"});
    EXPECT_EQ(root->State, csPartly);
    list.ToggleItem(tree, 1);
    EXPECT_EQ(b->State, csChecked);
    EXPECT_TRUE(b->Data->CheckedFiles.isEmpty());
    EXPECT_EQ(root->State, csChecked);
}

TEST_F(TreeTest, AnUncheckedFolderWithEveryFileCheckedStaysPartly) {
    tree.ToggleNode(b, true);
    showFiles(b);
    // With b unchecked, each toggle adds a checked file as an exception. Three exceptions out of
    // three files still do not turn into a checked folder: Checked stays false and the state
    // partly.
    for (int row = 0; row < 3; ++row)
        list.ToggleItem(tree, row);
    EXPECT_EQ(b->State, csPartly);
    EXPECT_EQ(b->Data->CheckedFiles.size(), 3);
    EXPECT_FALSE(b->Data->Checked);
}

TEST_F(TreeTest, AClickOnAPartlyCheckedNodeUnchecksItAndEverythingBelow) {
    tree.ToggleNode(a, true);
    ASSERT_EQ(root->State, csPartly);
    // csPartly differs from csUnchecked, so the flag is true and the click clears the whole
    // branch, including b, which was still fully checked.
    tree.ToggleNode(root, root->State != csUnchecked);
    for (TCheckNode* n : {root, a, b}) {
        EXPECT_EQ(n->State, csUnchecked);
        EXPECT_FALSE(n->Data->Checked);
    }
}

TEST_F(TreeTest, AMissingFolderMakesItsParentPartly) {
    a->AddChild("gone", nullptr, csNone);
    TCheckNode* deep = a->AddChild("c", nullptr, csChecked);
    // Switching c off and on leaves it as it was but makes the state of a be worked out again.
    // With c checked and "gone" at csNone, the children do not all agree, so a becomes partly.
    // Neither child has a data node, which ToggleNode has to accept.
    tree.ToggleNode(deep, true);
    tree.ToggleNode(deep, false);
    EXPECT_EQ(a->Children[0]->State, csNone); // still without check box
    EXPECT_EQ(a->State, csPartly);
}

TEST_F(TreeTest, TogglingAFolderWithoutSubfoldersClearsItsExceptions) {
    showFiles(b);
    list.ToggleItem(tree, 0);
    ASSERT_FALSE(b->Data->CheckedFiles.isEmpty());
    tree.ToggleNode(b, true);
    EXPECT_TRUE(b->Data->CheckedFiles.isEmpty());
    // The folder row of the list follows the tree.
    showFiles(root);
    // Row 0 is the folder a, so unchecking a in the tree must show in the list without another
    // ShowFolder.
    tree.ToggleNode(a, true);
    EXPECT_EQ(list.Rows[0].State, csUnchecked);
}

// Fills different lists on the top node, its children and a grandchild, so a copy that stops at
// one level or misses a list fails.
TEST_F(TreeTest, AssignCopiesEveryListAtEveryDepth) {
    data->CheckedFiles << "/d/1.dct";
    data->Children[0]->DeletedFolders << "/d/a/x";
    data->Children[1]->AttachedFolders << "/elsewhere";
    data->Children[1]->AddChild(node("/d/b/deep"))->CheckedFiles << "/d/b/deep/f.dct";
    TDataNode copy;
    copy.Assign(*data);
    EXPECT_EQ(copy.CheckedFiles, data->CheckedFiles);
    EXPECT_EQ(copy.Children[0]->DeletedFolders, QStringList{"/d/a/x"});
    EXPECT_EQ(copy.Children[1]->AttachedFolders, QStringList{"/elsewhere"});
    EXPECT_EQ(copy.Children[1]->Children[0]->CheckedFiles, QStringList{"/d/b/deep/f.dct"});
    // The parent link must lead into the copy. One taken over from the source would still point at
    // data's nodes.
    EXPECT_EQ(copy.Children[1]->Children[0]->Parent, copy.Children[1].get());
}

} // namespace
