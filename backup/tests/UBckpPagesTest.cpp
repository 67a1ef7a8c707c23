// The backup and restore pages offscreen: their trees, their questions, and their texts whole
// with a font 25% larger.
#include "backup/UBckpPages.h"
#include "backup/UBckpJobPages.h"
#include "backup/tests/BackupTestSupport.h"

#include "common/VantuInterface.h"
#include "common/zDictionary.h"
#include "common/zVntIniFile.h"
#include "common/zWorkDatabase.h"
#include "platform/testing/Dictionaries.h"
#include "platform/testing/FormFit.h"
#include "platform/testing/Peer.h"
#include "platform/testing/PrivateDisplay.h"
#include "platform/testing/Program.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/RecordingMessageService.h"
#include "vantu/shell/workdb/MAdmiInitIAS.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMap>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSqlTableModel>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::backup;
using namespace vantu::backup::testing;

namespace {

class Pages : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterBackupClasses();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.filePath("config"));
        previous = setMessageService(&recorder);
    }
    void TearDown() override { setMessageService(previous); }
    QStringList topCaptions(QTreeWidget* Tree) {
        QStringList captions;
        for (int i = 0; i < Tree->topLevelItemCount(); ++i)
            captions << Tree->topLevelItem(i)->text(0);
        return captions;
    }
    // A backup at Archive of the Documents category: the folder src, holding A.dct.
    void backUpOneDocument(const QString& Archive) {
        QDir().mkpath(home.filePath("src"));
        writeAll(home.filePath("src/A.dct"), "a");
        TDataNodeList selection;
        auto top = std::make_unique<TDataNode>();
        top->DisplayName = "Documents";
        top->Category = ncDocuments;
        top->AddChild(NewFolderNode(home.filePath("src"), ncDocuments, csChecked));
        selection.push_back(std::move(top));
        Backup(selection, Archive);
    }
    // Job1's archive becomes Path, a file with the compound file's signature and nothing whole
    // after it.
    static void useDamagedArchive(const QString& Path) {
        writeAll(Path, QByteArray("AbCompoundFile").leftJustified(200, '\0'));
        TBckpTreeNtt(JobsFolder() + "Job1.bkf").SetBackupFileName(Path);
    }
    // Where a test leaves pictures of its forms to look at: VANTU_FORM_SHOTS, else nowhere.
    static void shoot(QWidget& Form, const QString& Name) {
        const QString folder = qEnvironmentVariable("VANTU_FORM_SHOTS");
        if (!folder.isEmpty())
            Form.grab().save(QDir(folder).filePath(Name + ".png"));
    }
    vantu::testing::TempHome home;
    RecordingMessageService recorder;
    MessageService* previous = nullptr;
};

TEST_F(Pages, BackupPageOrdersItsCategoriesAndAsksToSave) {
    TBackUpDlg page;
    page.SetJob("Job1");
    EXPECT_EQ(topCaptions(page.BckpTree),
              QStringList({"Configuration", "Documents", "Images", "Data Bases", "Variables",
                           "Text Library", "Document Audit", "Formulary"}));
    EXPECT_FALSE(page.BtBckpNow->isEnabled()); // the job names no archive
    page.ApplyFolderDialogOrder();
    EXPECT_EQ(topCaptions(page.BckpTree),
              QStringList({"Configuration", "Documents", "Images", "Data Bases", "Document Audit",
                           "Formulary", "Variables", "Text Library"}));

    // Unchecking a category through its box changes the selection: closing asks.
    QTreeWidgetItem* images = page.BckpTree->topLevelItem(2);
    images->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(page.Selection[2]->StateIndex, csUnchecked);
    EXPECT_EQ(page.Modified, 1);
    recorder.queueAnswer(mrYes);
    page.AskSaveOnClose();
    ASSERT_EQ(recorder.records().size(), 1u);
    EXPECT_EQ(recorder.records()[0].text, "Save back up selection before close ?");
    EXPECT_EQ(page.Modified, 2);
    // Saved: no question, and the job shows the saved selection.
    page.AskSaveOnClose();
    EXPECT_EQ(recorder.records().size(), 1u);
    TBackUpDlg again;
    again.SetJob("Job1");
    EXPECT_EQ(again.BckpTree->topLevelItem(2)->checkState(0), Qt::Unchecked);
}

TEST_F(Pages, RestorePageFollowsTheJobAndTheArchive) {
    // A job without archive: nothing to restore.
    {
        TBckpResDlg page;
        page.SetJob("Job1");
        EXPECT_EQ(page.RestoreTree->topLevelItemCount(), 0);
        EXPECT_FALSE(page.BtRestoreNow->isEnabled());
        EXPECT_TRUE(page.rbOtherLocation->isChecked()); // the default location
        EXPECT_TRUE(page.rbNoReplace->isChecked());
    }
    // A damaged archive is said so, and nothing is offered.
    const QString archive = home.filePath("Save.bkp");
    useDamagedArchive(archive);
    {
        TBckpResDlg page;
        page.SetJob("Job1");
        ASSERT_EQ(recorder.records().size(), 1u);
        EXPECT_TRUE(recorder.records()[0].text.contains("The backup file is damaged"));
        EXPECT_FALSE(page.BtRestoreNow->isEnabled());
    }
    // A sound one: the root without check box, restored with the original location chosen.
    backUpOneDocument(archive);
    QFile::remove(home.filePath("src/A.dct"));
    {
        TBckpResDlg page;
        page.SetJob("Job1");
        ASSERT_EQ(page.RestoreTree->topLevelItemCount(), 1);
        QTreeWidgetItem* root = page.RestoreTree->topLevelItem(0);
        EXPECT_FALSE(root->flags() & Qt::ItemIsUserCheckable);
        root->child(0)->setCheckState(0, Qt::Checked);
        EXPECT_EQ(page.Views->Tree.Nodes.front()->State, csNone);
        page.rbOriginalLocation->click();
        EXPECT_TRUE(page.BtRestoreNow->isEnabled());
        page.rbReplaceAlways->click();
        page.BtRestoreNow->click();
        EXPECT_EQ(readAll(home.filePath("src/A.dct")), "a");
        EXPECT_EQ(recorder.records().size(), 1u); // nothing said but the damage above
    }
    // The page remembers the method and the location in the job.
    TBckpTreeNtt job(JobsFolder() + "Job1.bkf");
    int32_t method = -1, location = -1;
    job.GetRestoreMethod(method);
    job.GetRestoreLocation(location);
    EXPECT_EQ(method, 2);
    EXPECT_EQ(location, 0);
}

// Archives no backup makes, 200,000 folders side by side or 100,000 nested: the page shows the
// first and says the second is damaged, without hanging or ending.
TEST_F(Pages, TheRestorePageTakesWideArchivesAndRefusesDeepOnes) {
    REQUIRE_PEER("/usr/bin/python3");
    const QString wide = home.filePath("Wide.bkp");
    ASSERT_TRUE(writeRecords(wide, wideRecords(200000)).ok);
    const QString deep = home.filePath("Deep.bkp");
    ASSERT_TRUE(writeRecords(deep, deepRecords(100000)).ok);
    TBckpTreeNtt(JobsFolder() + "Job1.bkf").SetBackupFileName(wide);
    {
        TBckpResDlg page;
        page.SetJob("Job1");
        ASSERT_EQ(page.RestoreTree->topLevelItemCount(), 1);
        QTreeWidgetItem* documents = page.RestoreTree->topLevelItem(0)->child(0);
        ASSERT_TRUE(documents);
        EXPECT_EQ(documents->childCount(), 200000);
        page.RestoreTree->setCurrentItem(documents->child(199999));
        EXPECT_EQ(page.edPath->text(), "/F199999/");
        EXPECT_TRUE(recorder.records().empty());
    }
    TBckpTreeNtt(JobsFolder() + "Job1.bkf").SetBackupFileName(deep);
    TBckpResDlg page;
    page.SetJob("Job1");
    ASSERT_EQ(recorder.records().size(), 1u);
    EXPECT_TRUE(recorder.records()[0].text.contains("The backup file is damaged"));
    EXPECT_EQ(page.RestoreTree->topLevelItemCount(), 0);
    EXPECT_FALSE(page.BtRestoreNow->isEnabled());
}

// The other location: "Restore Now" waits for a folder, "Browse..." gives one, the original
// location and back brings it again, and the job keeps what the page showed when it went.
TEST_F(Pages, TheRestorePageTakesItsOtherLocationFromTheFolderBrowser) {
    const QString archive = home.filePath("Save.bkp");
    backUpOneDocument(archive);
    const QString job = JobsFolder() + "Job1.bkf";
    TBckpTreeNtt(job).SetBackupFileName(archive);
    const QString folder = home.filePath("restored");
    auto filesLocation = [&] {
        QString value = "(none)";
        TBckpTreeNtt(job).GetFilesLocation(value);
        return value;
    };
    {
        TBckpResDlg page;
        page.SetJob("Job1");
        ASSERT_TRUE(page.rbOtherLocation->isChecked());
        EXPECT_TRUE(page.btBrowse->isEnabled());
        EXPECT_FALSE(page.BtRestoreNow->isEnabled()); // no folder yet
        recorder.queueText(QString());                // cancelled
        page.btBrowse->click();
        EXPECT_TRUE(page.edRestoreLocation->text().isEmpty());
        EXPECT_FALSE(page.BtRestoreNow->isEnabled());
        recorder.queueText(folder);
        page.btBrowse->click();
        ASSERT_EQ(recorder.records().size(), 2u);
        EXPECT_EQ(recorder.records()[1].call, RecordingMessageService::Call::SelectDirectory);
        EXPECT_EQ(recorder.records()[1].caption, "Files Location");
        EXPECT_EQ(page.edRestoreLocation->text(), folder);
        EXPECT_TRUE(page.BtRestoreNow->isEnabled());

        page.rbOriginalLocation->click();
        EXPECT_TRUE(page.edRestoreLocation->text().isEmpty());
        EXPECT_FALSE(page.btBrowse->isEnabled());
        EXPECT_TRUE(page.BtRestoreNow->isEnabled());
        page.rbOtherLocation->click();
        EXPECT_EQ(page.edRestoreLocation->text(), folder);
        EXPECT_TRUE(page.btBrowse->isEnabled());
        EXPECT_TRUE(page.BtRestoreNow->isEnabled());
        // The browser starts from the folder shown.
        recorder.queueText(QString());
        page.btBrowse->click();
        EXPECT_EQ(recorder.records().back().path, folder);
    }
    EXPECT_EQ(filesLocation(), folder);
    {
        TBckpResDlg page;
        page.SetJob("Job1");
        EXPECT_TRUE(page.rbOtherLocation->isChecked());
        EXPECT_EQ(page.edRestoreLocation->text(), folder);
        EXPECT_TRUE(page.BtRestoreNow->isEnabled());
        // Restored below the folder shown.
        page.RestoreTree->topLevelItem(0)->child(0)->setCheckState(0, Qt::Checked);
        page.BtRestoreNow->click();
        EXPECT_EQ(readAll(folder + QDir::cleanPath(home.filePath("src")) + "/A.dct"), "a");
        page.rbOriginalLocation->click();
    }
    // Closed with the original location chosen: the folder is not kept.
    EXPECT_EQ(filesLocation(), QString());
    int32_t location = -1;
    TBckpTreeNtt(job).GetRestoreLocation(location);
    EXPECT_EQ(location, 0);
    TBckpResDlg page;
    page.SetJob("Job1");
    EXPECT_TRUE(page.rbOriginalLocation->isChecked());
    page.rbOtherLocation->click();
    EXPECT_TRUE(page.edRestoreLocation->text().isEmpty());
    EXPECT_FALSE(page.BtRestoreNow->isEnabled());
}

// The restore tree and list show the pictures of the page's picture list: the categories by
// their caption, a drive by its own, other folders closed (open while selected) and files.
// They used to show one folder icon for every node and row.
TEST_F(Pages, TheRestorePageShowsTheCategoryDriveFolderAndFilePictures) {
    REQUIRE_PEER("/usr/bin/python3");
    const QString raw = home.filePath("x.raw");
    writeAll(raw, QByteArray::fromHex("cb48cdc9c90700")); // "hello"
    const QStringList categories{"Configuration", "Documents",    "Images",         "Data Bases",
                                 "Variables",     "Text Library", "Document Audit", "Formulary"};
    QString layout;
    for (const QString& category : categories)
        layout += "D " + category + "\n";
    layout += QString("D Stray\nD Documents/E:\nD Documents/E:/Data\n"
                      "F Documents/E:/Data/ok.dct 5 %1\n")
                  .arg(raw);
    writeAll(home.filePath("layout"), layout.toUtf8());
    const QString archive = home.filePath("Pictures.bkp");
    ASSERT_TRUE(runPeer({"build", archive, home.filePath("layout")}).ok);
    TBckpTreeNtt(JobsFolder() + "Job1.bkf").SetBackupFileName(archive);
    TBckpResDlg page;
    page.SetJob("Job1");
    ASSERT_EQ(page.Views->Pictures.size(), 12);
    const int side = page.style()->pixelMetric(QStyle::PM_SmallIconSize);
    // The picture an item carries, checked against the page's own picture of that index.
    auto pictureOf = [&](QTreeWidgetItem* Item, QIcon::Mode Mode = QIcon::Normal) {
        const int index =
            Item->data(0, PictureRole).isValid() ? Item->data(0, PictureRole).toInt() : -1;
        if (index < 0 || index >= page.Views->Pictures.size())
            return -1;
        const QIcon& expected =
            page.Views->Pictures[Mode == QIcon::Selected && index == 0 ? 1 : index];
        const bool drawn = Item->icon(0).pixmap(QSize(side, side), Mode).toImage() ==
                           expected.pixmap(QSize(side, side)).toImage();
        return drawn ? index : -2;
    };
    // Captions with the pictures of their index: the categories from 3 in their order.
    QMap<QString, int> expected{{"Stray", 0}};
    for (int i = 0; i < categories.size(); ++i)
        expected[categories[i]] = 3 + i;
    auto child = [](QTreeWidgetItem* Item, const QString& Caption) -> QTreeWidgetItem* {
        for (int i = 0; i < Item->childCount(); ++i)
            if (Item->child(i)->text(0) == Caption)
                return Item->child(i);
        return nullptr;
    };
    ASSERT_EQ(page.RestoreTree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = page.RestoreTree->topLevelItem(0);
    EXPECT_EQ(pictureOf(root), 0);
    EXPECT_EQ(pictureOf(root, QIcon::Selected), 0) << "open while selected";
    ASSERT_EQ(root->childCount(), 9);
    QMap<QString, int> shown;
    for (int i = 0; i < root->childCount(); ++i)
        shown[root->child(i)->text(0)] = pictureOf(root->child(i));
    EXPECT_EQ(shown, expected);
    QTreeWidgetItem* documents = child(root, "Documents");
    ASSERT_TRUE(documents);
    QTreeWidgetItem* drive = child(documents, "E:");
    ASSERT_TRUE(drive);
    EXPECT_EQ(pictureOf(drive), 11);
    QTreeWidgetItem* data = child(drive, "Data");
    ASSERT_TRUE(data);
    EXPECT_EQ(pictureOf(data), 0);

    // The list: the root's folders by their caption, a drive, a folder and a file.
    page.RestoreTree->setCurrentItem(root);
    shown.clear();
    for (int i = 0; i < page.RestoreList->topLevelItemCount(); ++i)
        shown[page.RestoreList->topLevelItem(i)->text(0)] =
            pictureOf(page.RestoreList->topLevelItem(i));
    EXPECT_EQ(shown, expected);
    const struct {
        QTreeWidgetItem* Shown;
        const char* Row;
        int Picture;
    } rows[] = {{documents, "E:", 11}, {drive, "Data", 0}, {data, "ok.dct", 2}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.Row);
        page.RestoreTree->setCurrentItem(r.Shown);
        ASSERT_EQ(page.RestoreList->topLevelItemCount(), 1);
        EXPECT_EQ(page.RestoreList->topLevelItem(0)->text(0), r.Row);
        EXPECT_EQ(pictureOf(page.RestoreList->topLevelItem(0)), r.Picture);
    }
}

// Folders to drop: two beside each other and a file.
class FolderDialog : public Pages {
protected:
    void SetUp() override {
        Pages::SetUp();
        for (const char* folder : {"drop/A/Inner", "drop/B"})
            QDir().mkpath(home.filePath(folder));
        writeAll(home.filePath("drop/A/Doc.dct"), "d");
        page.SetJob("Job1");
    }
    QString path(const char* Name) { return QDir::cleanPath(home.filePath(Name)); }
    TDataNode* category(const TDataNodeList& List, const QString& Caption) {
        for (const auto& k : List)
            if (k->DisplayName == Caption)
                return k.get();
        return nullptr;
    }
    static QTreeWidgetItem* top(QTreeWidget* Tree, const QString& Caption) {
        for (int i = 0; i < Tree->topLevelItemCount(); ++i)
            if (Tree->topLevelItem(i)->text(0) == Caption)
                return Tree->topLevelItem(i);
        return nullptr;
    }
    // A drop as the file browser or a file manager makes it: text/uri-list on the tree.
    static void drop(QTreeWidget* Tree, QTreeWidgetItem* On, const QStringList& Paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& p : Paths)
            urls << QUrl::fromLocalFile(p);
        data.setUrls(urls);
        const QPointF at = Tree->visualItemRect(On).center();
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Tree->viewport(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Tree->viewport(), &event);
    }
    TBackUpDlg page;
};

TEST_F(FolderDialog, DropsAddFoldersOnceAndDeleteFolderRemembersTheRemoval) {
    TAddFoldersDlg dialog(page.Selection);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Add Folder - ");
    // Only the five categories of folders of the user's choice, in the page's order.
    QStringList captions;
    for (int i = 0; i < dialog.DirTree->topLevelItemCount(); ++i)
        captions << dialog.DirTree->topLevelItem(i)->text(0);
    EXPECT_EQ(captions,
              QStringList({"Documents", "Images", "Data Bases", "Document Audit", "Formulary"}));
    EXPECT_TRUE(dialog.ShellFilter.contains("*.dbf"));

    // A file among the dropped paths is not a folder: only A comes, with its subfolder.
    drop(dialog.DirTree, top(dialog.DirTree, "Documents"),
         {path("drop/A"), path("drop/A/Doc.dct")});
    TDataNode* documents = category(dialog.Categories, "Documents");
    ASSERT_EQ(documents->Children.size(), 1u);
    TDataNode* a = documents->Children[0].get();
    EXPECT_EQ(a->Path, path("drop/A"));
    EXPECT_EQ(a->DisplayName, "A");
    EXPECT_EQ(a->Category, ncDocuments);
    EXPECT_EQ(a->StateIndex, csChecked);
    ASSERT_EQ(a->Children.size(), 1u);
    EXPECT_EQ(a->Children[0]->DisplayName, "Inner");
    EXPECT_TRUE(recorder.records().empty());
    EXPECT_TRUE(dialog.Changed);

    // The same folder again is refused and changes nothing.
    drop(dialog.DirTree, top(dialog.DirTree, "Documents"), {path("drop/A")});
    ASSERT_EQ(recorder.records().size(), 1u);
    EXPECT_EQ(recorder.records()[0].text, "Directory Already exists in the same location");
    EXPECT_EQ(documents->Children.size(), 1u);

    // B dropped on A lies outside it: A remembers it as attached.
    QTreeWidgetItem* aItem = top(dialog.DirTree, "Documents")->child(0);
    ASSERT_EQ(aItem->text(0), "A");
    drop(dialog.DirTree, aItem, {path("drop/B")});
    a = category(dialog.Categories, "Documents")->Children[0].get();
    EXPECT_EQ(a->AttachedFolders, QStringList{path("drop/B")});
    EXPECT_EQ(a->IndexOfChildPath(path("drop/B")), 1);

    // "Delete Folder" is for folders only; the parent keeps the removal.
    EXPECT_FALSE(dialog.DeleteFolder(top(dialog.DirTree, "Images")));
    aItem = top(dialog.DirTree, "Documents")->child(0);
    ASSERT_EQ(aItem->childCount(), 2);
    EXPECT_TRUE(dialog.DeleteFolder(aItem->child(0)));
    EXPECT_EQ(a->DeletedFolders, QStringList{path("drop/A/Inner")});
    EXPECT_EQ(a->IndexOfChildPath(path("drop/A/Inner")), -1);
    // The page's own selection is untouched until Ok.
    EXPECT_TRUE(category(page.Selection, "Documents")->Children.empty() ||
                category(page.Selection, "Documents")->IndexOfChildPath(path("drop/A")) < 0);
    shoot(dialog, "TAddFoldersDlg");
}

TEST_F(FolderDialog, OkTakesTheFoldersInTheDialogOrderAndCancelLeavesThePage) {
    const auto answer = [this](bool Ok) {
        QTimer::singleShot(0, [this, Ok] {
            auto* dialog = dynamic_cast<TAddFoldersDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            drop(dialog->DirTree, top(dialog->DirTree, "Images"), {path("drop/B")});
            (Ok ? dialog->BtnOk : dialog->BtnCancel)->click();
        });
    };
    const QStringList before = topCaptions(page.BckpTree);
    page.show();
    ASSERT_TRUE(page.sbtAddFolder->isEnabled());
    ASSERT_TRUE(page.sbtRemoveFolder->isEnabled());
    answer(false);
    page.sbtAddFolder->click();
    EXPECT_EQ(topCaptions(page.BckpTree), before);
    EXPECT_EQ(category(page.Selection, "Images")->IndexOfChildPath(path("drop/B")), -1);
    EXPECT_EQ(page.Modified, 0);

    answer(true);
    page.sbtRemoveFolder->click();
    EXPECT_EQ(topCaptions(page.BckpTree),
              QStringList({"Configuration", "Documents", "Images", "Data Bases", "Document Audit",
                           "Formulary", "Variables", "Text Library"}));
    EXPECT_GE(category(page.Selection, "Images")->IndexOfChildPath(path("drop/B")), 0);
    EXPECT_EQ(page.Modified, 1);
    EXPECT_EQ(page.BckpList->topLevelItemCount(), 0);
    // Saved and read back, the job keeps the folder.
    page.SaveSelection();
    TBackUpDlg again;
    again.SetJob("Job1");
    EXPECT_GE(category(again.Selection, "Images")->IndexOfChildPath(path("drop/B")), 0);
}

class JobPages : public Pages {
protected:
    void SetUp() override {
        Pages::SetUp();
        CreateIASDatabase();
    }
    void TearDown() override {
        CloseWorkDatabase(WorkAliasIAS);
        Pages::TearDown();
    }
};

TEST_F(JobPages, TheJobListFillsTheWorkTable) {
    const QString folder = JobsFolder();
    // Alpha has an archive of 1999 bytes; Beta names one that is not there; Gamma is damaged;
    // a job without a recorded name shows its file's.
    const QString archive = home.filePath("Alpha.bkp");
    writeAll(archive, QByteArray(1999, 'x'));
    TBckpTreeNtt(folder + "Alpha.bkf").SetJobFileName("Alpha.bkf");
    TBckpTreeNtt(folder + "Alpha.bkf").SetBackupFileName(archive);
    TBckpTreeNtt(folder + "Beta.bkf").SetJobFileName("Beta.bkf");
    TBckpTreeNtt(folder + "Beta.bkf").SetBackupFileName(home.filePath("gone/Beta.bkp"));
    writeAll(folder + "Gamma.bkf", "not a job");
    TBckpTreeNtt(folder + "Job7.bkf").SetFilesNumber(3);
    {
        TRoot_Dg page;
        page.Fill();
        page.resize(600, 400);
        page.show();
        EXPECT_EQ(page.tbBackup->rowCount(), 4);
        shoot(page, "TRoot_Dg");
    }
    REQUIRE_PEER("sqlite3");
    const auto run = vantu::testing::runProgram(
        "sqlite3", {"-batch", WorkDatabaseFile(WorkAliasIAS),
                    "SELECT JobName, BackupFile, Modified IS NOT NULL, Size FROM BacRes "
                    "ORDER BY JobName;"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts),
              QStringList({"Alpha|Alpha.bkp|1|1 ko", "Beta|Beta.bkp|0|", "Gamma||0|", "Job7||0|"}));
}

TEST_F(JobPages, TheJobPageShowsTheArchiveOnceItExists) {
    TJobDlg page;
    page.SetJob("Job1");
    page.resize(560, 420);
    page.show();
    EXPECT_EQ(page.edJobName->text(), "Job1");
    EXPECT_FALSE(page.edBckpFileName->isEnabled());
    EXPECT_FALSE(page.DetailShown());

    // A picked name takes ".bkp"; the archive is not there yet.
    recorder.queueText(home.filePath("Save.zip"));
    page.BtnBrowseForBckFile->click();
    ASSERT_EQ(recorder.records().size(), 1u);
    EXPECT_EQ(recorder.records()[0].filter, "Fichiers de Sauvegarde (*.bkp)");
    EXPECT_EQ(page.edBckpFileName->text(), home.filePath("Save.bkp"));
    EXPECT_FALSE(page.DetailShown());
    QString stored;
    TBckpTreeNtt(JobsFolder() + "Job1.bkf").GetBackupFileName(stored);
    EXPECT_EQ(stored, home.filePath("Save.bkp"));

    // After a backup the page shows when, how large and how many files.
    writeAll(home.filePath("Save.bkp"), QByteArray(4321, 'x'));
    TBckpTreeNtt(JobsFolder() + "Job1.bkf").SetFilesNumber(12);
    TBckpTreeNtt(JobsFolder() + "Job1.bkf").SetJobCreation(45000.0);
    page.SetJob("Job1");
    EXPECT_TRUE(page.DetailShown());
    EXPECT_EQ(page.edBackUpFileSize->text(), "4321 bytes");
    EXPECT_EQ(page.edFilesNumber->text(), "12 files");
    EXPECT_FALSE(page.edLastBackUp->text().isEmpty());
    EXPECT_NE(page.edLastBackUp->text(), "No backup file");
    EXPECT_FALSE(page.edJobCreation->text().isEmpty());
    shoot(page, "TJobDlg");
    // Cancelled: nothing changes.
    page.BtnBrowseForBckFile->click();
    EXPECT_EQ(page.edBckpFileName->text(), home.filePath("Save.bkp"));
}

// "Browse..." of a fresh job takes the name of an archive that is not there yet, which its first
// backup makes: the job stores it and its backup page offers "Back Up Now". Through the
// recording service, and through the interactive one on a display of the test's own, where a
// person types "Daily.bkp" into the real dialog, which once took only an existing file ("File
// not found").
TEST_F(JobPages, TheJobPageTakesANewArchiveName) {
    const TScopedProgramState paths;
    InitApplicationPaths();
    const QString folder = GetBackupDirectory();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString archive = QDir(folder).filePath("Daily.bkp");
    const struct {
        const char* Job;
        bool Interactive;
    } cases[] = {{"Job1", false}, {"Job2", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Job);
        const QString job = QString::fromLatin1(c.Job);
        TBckpTreeNtt(JobsFolder() + job + ".bkf").SetJobFileName(job + ".bkf");
        ASSERT_FALSE(QFileInfo::exists(archive));
        QString stored;
        bool backUpNow = false;
        if (!c.Interactive) {
            recorder.clear();
            recorder.queueText(archive);
            TJobDlg page;
            page.SetJob(job);
            page.BtnBrowseForBckFile->click();
            ASSERT_EQ(recorder.records().size(), 1u);
            const RecordingMessageService::Record& asked = recorder.records()[0];
            EXPECT_EQ(asked.call, RecordingMessageService::Call::ChooseFileName);
            EXPECT_EQ(asked.path, folder);
            EXPECT_EQ(asked.filter, "Fichiers de Sauvegarde (*.bkp)");
            EXPECT_EQ(page.edBckpFileName->text(), archive);
            TBckpTreeNtt(JobsFolder() + job + ".bkf").GetBackupFileName(stored);
            TBackUpDlg backup;
            backup.SetJob(job);
            backUpNow = backup.BtBckpNow->isEnabled();
        } else {
            REQUIRE_PEER("Xvfb");
            const vantu::testing::PrivateDisplay display;
            ASSERT_TRUE(display.ok()) << display.error().toStdString();
            QProcess child;
            child.setProcessEnvironment(display.environment());
            child.start(QStringLiteral(VANTU_JOB_PAGE_CHILD),
                        {home.filePath("config"), job, "Daily.bkp"});
            ASSERT_TRUE(child.waitForFinished(120000));
            const QStringList said =
                QString::fromUtf8(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
            ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
            ASSERT_EQ(said.size(), 2) << said.join('|').toStdString();
            EXPECT_TRUE(said[0].startsWith("stored "));
            stored = said[0].mid(7);
            backUpNow = said[1] == "backup now enabled";
            QString read;
            TBckpTreeNtt(JobsFolder() + job + ".bkf").GetBackupFileName(read);
            EXPECT_EQ(read, stored);
        }
        EXPECT_EQ(stored, archive);
        EXPECT_TRUE(backUpNow);
    }
}

// The restore page and its configuration question speak the interface language of the
// dictionary "BackupDico"; they used to show only their English texts.
TEST_F(Pages, TheRestorePageSpeaksTheInterfaceLanguage) {
    REQUIRE_PEER(vantu::testing::dictionaryCompilerPresent(), "lrelease");
    const QString question = "Configuration changes will be set the next time you will run "
                             "Vantu. Do you really want to change parameters ? ";
    const QString compiled = vantu::testing::compileDictionary(
        home.path(), QStringLiteral("fr"),
        {{QStringLiteral("BackupDico"),
          {{QStringLiteral("Restore Now"), QStringLiteral("Restaurer maintenant")},
           {QStringLiteral("Original Location"), QStringLiteral("Emplacement d'origine")},
           {QStringLiteral("Error"), QStringLiteral("Erreur")},
           {question,
            QStringLiteral("Appliquer la configuration au prochain d\u00e9marrage ?")}}}});
    ASSERT_FALSE(compiled.isEmpty());
    TDictionary dictionary(home.filePath("AllVantu.mld"), QStringLiteral("BackupDico"));
    dictionary.setLanguage(1);
    dictionary.open();
    {
        TBckpResDlg page;
        page.SetJob("Job1");
        EXPECT_EQ(page.BtRestoreNow->text(), "Restaurer maintenant");
        EXPECT_EQ(page.rbOriginalLocation->text(), "Emplacement d'origine");
        EXPECT_EQ(page.rbOtherLocation->text(), "Other Location");
    }
    ConfirmConfiguration({StagingFolder() + "/Vantu.ini"}, 2);
    ASSERT_EQ(recorder.records().size(), 1u);
    EXPECT_EQ(
        recorder.records()[0].text,
        QStringLiteral("Appliquer la configuration au prochain d\u00e9marrage ?\n\nVantu.ini"));
    // An archive that cannot be opened is told under the translated caption.
    useDamagedArchive(home.filePath("Damaged.bkp"));
    {
        TBckpResDlg page;
        page.SetJob("Job1");
        ASSERT_EQ(recorder.records().size(), 2u);
        EXPECT_EQ(recorder.records()[1].caption, "Erreur");
    }
    dictionary.setLanguage(2);
    TBckpResDlg page;
    EXPECT_EQ(page.BtRestoreNow->text(), "Restore Now");
    QFile::remove(compiled);
}

TEST_F(Pages, PagesStayWholeWithALargerFont) {
    vantu::testing::ScopedFontScale larger(1.25);
    TBackUpDlg backup;
    backup.SetJob("Job1");
    backup.resize(700, 500);
    EXPECT_TRUE(vantu::testing::cutTexts(backup).isEmpty())
        << vantu::testing::cutTexts(backup).join('\n').toStdString();
    TBckpResDlg restore;
    restore.SetJob("Job1");
    restore.resize(700, 600);
    EXPECT_TRUE(vantu::testing::cutTexts(restore).isEmpty())
        << vantu::testing::cutTexts(restore).join('\n').toStdString();
    TJobDlg job;
    writeAll(home.filePath("Save.bkp"), "x");
    TBckpTreeNtt(JobsFolder() + "Job1.bkf").SetBackupFileName(home.filePath("Save.bkp"));
    job.SetJob("Job1");
    job.resize(560, 420);
    EXPECT_TRUE(vantu::testing::cutTexts(job).isEmpty())
        << vantu::testing::cutTexts(job).join('\n').toStdString();
    EXPECT_TRUE(job.DetailShown());
    TRoot_Dg list;
    list.resize(600, 400);
    EXPECT_TRUE(vantu::testing::cutTexts(list).isEmpty())
        << vantu::testing::cutTexts(list).join('\n').toStdString();
    TAddFoldersDlg folders(backup.Selection);
    EXPECT_TRUE(vantu::testing::cutTexts(folders).isEmpty())
        << vantu::testing::cutTexts(folders).join('\n').toStdString();
}

} // namespace
