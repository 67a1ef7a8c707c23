// The backup and restore pages offscreen: their trees, their questions, and their texts whole
// with a font 25% larger.
#include "backup/UBckpPages.h"
#include "backup/tests/BackupTestSupport.h"

#include "platform/testing/FormFit.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/RecordingMessageService.h"

#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QTreeWidget>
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
    writeAll(archive, QByteArray("AbCompoundFile").leftJustified(200, '\0'));
    TBckpTreeNtt(JobsFolder() + "Job1.bkf").SetBackupFileName(archive);
    {
        TBckpResDlg page;
        page.SetJob("Job1");
        ASSERT_EQ(recorder.records().size(), 1u);
        EXPECT_TRUE(recorder.records()[0].text.contains("The backup file is damaged"));
        EXPECT_FALSE(page.BtRestoreNow->isEnabled());
    }
    // A sound one: the root without check box, restored with the original location chosen.
    QDir().mkpath(home.filePath("src"));
    writeAll(home.filePath("src/A.dct"), "a");
    TDataNodeList selection;
    auto top = std::make_unique<TDataNode>();
    top->DisplayName = "Documents";
    top->Category = ncDocuments;
    top->AddChild(NewFolderNode(home.filePath("src"), ncDocuments, csChecked));
    selection.push_back(std::move(top));
    Backup(selection, archive);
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
}

} // namespace
