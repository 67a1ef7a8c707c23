// The plug-in as the program reaches it: Backup.so loaded by GetBackupIntf from this program
// folder. Each creation applies a configuration restore left pending.
#include "backup/IBackupRestore_it.h"
#include "backup/UBckpJob.h"
#include "backup/UBckpRun.h"
#include "backup/tests/BackupTestSupport.h"
#include "common/DynamicIntFactory.h"
#include "common/testing/DataLibraryEnvironment.h"
#include "platform/path/Path.h"
#include "platform/testing/TempHome.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::backup;
using namespace vantu::backup::testing;

namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(
    new vantu::testing::DataLibraryEnvironment("backup_plugin_tests"));

class BackupPlugin : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterBackupClasses();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.filePath("config"));
    }
    vantu::testing::TempHome home;
};

TEST_F(BackupPlugin, JobsThroughTheInterface) {
    ComPtr<IBackupRestore_it> backup;
    GetBackupIntf(backup);
    ASSERT_TRUE(backup);
    const QString folder = JobsFolder();
    for (const QString& f : QDir(folder).entryList({"*.bkf"}))
        QFile::remove(folder + f);
    QString name;
    backup->AddJob(name);
    EXPECT_EQ(name, "Job1.bkf");
    QString recorded;
    TBckpTreeNtt(folder + name).GetJobFileName(recorded);
    EXPECT_EQ(recorded, "Job1.bkf");
    double created = 0;
    EXPECT_TRUE(TBckpTreeNtt(folder + name).GetJobCreation(created));
    EXPECT_GT(created, 40000);
    TBckpTreeNtt(folder + "Job3.bkf").SetJobFileName("Job3.bkf");
    backup->AddJob(name);
    EXPECT_EQ(name, "Job2.bkf");

    EXPECT_FALSE(backup->RenameJob("Job1", "Job2"));
    EXPECT_TRUE(backup->RenameJob("Job1", "Daily"));
    EXPECT_FALSE(backup->DeleteJob(folder + "Job1.bkf"));
    EXPECT_TRUE(backup->DeleteJob(folder + "Daily.bkf"));
    const QStringList before = QDir(folder).entryList(QDir::Files);
    backup->BackupNow("Job2");
    backup->RestoreNow("Job2");
    backup->ShowView("job2", 49, 0, 400, 300);
    backup->ShowView("JOB2", 49, 0, 400, 300);
    backup->ShowView("", 47, 0, 400, 300);
    backup->ShowView("Job2", 48, 0, 400, 300);
    backup->ShowView("Job2", 51, 0, 400, 300);
    backup->SetIdLanguage(2);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), before);
    ReleaseBackupIntf(backup);
}

TEST_F(BackupPlugin, APendingConfigurationIsAppliedAtTheNextCreation) {
    const QString root = dataRoot();
    writeAll(QDir(root).filePath("Kept.ini"), "live");
    QDir().mkpath(StagingFolder() + "/Security");
    QDir().mkpath(QDir(root).filePath("Security"));
    writeAll(StagingFolder() + "/Kept.ini", "staged");
    writeAll(StagingFolder() + "/New.ini", "new");
    writeAll(StagingFolder() + "/Evil.so", "library");
    writeAll(StagingFolder() + "/Security/Job9.bkf", "job");
    SetConfRes(true);
    SetResMode(-5); // any other value: only missing files
    ComPtr<IBackupRestore_it> backup;
    GetBackupIntf(backup);
    ASSERT_TRUE(backup);
    ReleaseBackupIntf(backup);
    EXPECT_EQ(readAll(QDir(root).filePath("Kept.ini")), "live");
    EXPECT_EQ(readAll(QDir(root).filePath("New.ini")), "new");
    EXPECT_EQ(readAll(QDir(root).filePath("Security/Job9.bkf")), "job");
    EXPECT_FALSE(QFileInfo::exists(QDir(root).filePath("Evil.so")));
    EXPECT_FALSE(QFileInfo::exists(StagingFolder()));
    EXPECT_FALSE(GetConfRes());
    EXPECT_EQ(GetResMode(), 0);
}

} // namespace
