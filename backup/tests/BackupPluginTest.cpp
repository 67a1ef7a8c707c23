// The plug-in as the program reaches it: Backup.so loaded by GetBackupIntf from this program
// folder. A configuration restore left pending waits for the program's start.
#include "backup/IBackupRestore_it.h"
#include "backup/UBckpJob.h"
#include "backup/UBckpRun.h"
#include "backup/tests/BackupTestSupport.h"
#include "common/DynamicIntFactory.h"
#include "common/IniFileInterface.h"
#include "common/VantuInterface.h"
#include "common/testing/DataLibraryEnvironment.h"
#include "common/zErrorMg.h"
#include "platform/path/Path.h"
#include "platform/testing/Peer.h"
#include "platform/testing/TempHome.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QWidget>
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
    // The first job of an empty jobs folder, made through the interface: "Job1.bkf".
    static QString firstJob(IBackupRestore_it& Backup) {
        const QString folder = JobsFolder();
        for (const QString& f : QDir(folder).entryList({"*.bkf"}))
            QFile::remove(folder + f);
        QString name;
        Backup.AddJob(name);
        return name;
    }
    vantu::testing::TempHome home;
};

TEST_F(BackupPlugin, JobsThroughTheInterface) {
    ComPtr<IBackupRestore_it> backup;
    GetBackupIntf(backup);
    ASSERT_TRUE(backup);
    const QString folder = JobsFolder();
    QString name = firstJob(*backup);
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

// A configuration a restore staged waits for the program's next start: the plug-in made, let
// go and made again while the program runs (as the Administration module comes and goes)
// leaves the live files alone; the start's own call puts in place what is missing.
TEST_F(BackupPlugin, APendingConfigurationWaitsForTheStart) {
    const QString root = dataRoot();
    writeAll(QDir(root).filePath("Kept.ini"), "live");
    QDir().mkpath(StagingFolder() + "/Security");
    QDir().mkpath(QDir(root).filePath("Security"));
    writeAll(StagingFolder() + "/Kept.ini", "staged");
    writeAll(StagingFolder() + "/New.ini", "[S]\r\nK=new\r\n");
    writeAll(StagingFolder() + "/Evil.so", "library");
    writeAll(StagingFolder() + "/Security/Job9.bkf", "job");
    SetConfRes(true);
    SetResMode(-5); // any other value: only missing files
    for (int use = 0; use < 2; ++use) {
        ComPtr<IBackupRestore_it> backup;
        GetBackupIntf(backup);
        ASSERT_TRUE(backup);
        ReleaseBackupIntf(backup);
    }
    EXPECT_FALSE(QFileInfo::exists(QDir(root).filePath("New.ini")));
    EXPECT_FALSE(QFileInfo::exists(QDir(root).filePath("Security/Job9.bkf")));
    EXPECT_TRUE(QFileInfo::exists(StagingFolder() + "/New.ini"));
    EXPECT_TRUE(GetConfRes());

    // The process's shared copy of a settings file, read before the start puts the file in
    // place, reads what was put there: saved as it was, it would write the old file back.
    const ComPtr<IIniFile_It> shared = GetIniFile(QDir(root).filePath("New.ini"));
    ASSERT_TRUE(shared);
    CreateCoreIntfs({}, 0);
    ReleaseCoreIntfs();
    EXPECT_EQ(shared->ReadString("S", "K", "old"), "new");
    EXPECT_EQ(readAll(QDir(root).filePath("Kept.ini")), "live");
    EXPECT_EQ(readAll(QDir(root).filePath("New.ini")), "[S]\r\nK=new\r\n");
    EXPECT_EQ(readAll(QDir(root).filePath("Security/Job9.bkf")), "job");
    EXPECT_FALSE(QFileInfo::exists(QDir(root).filePath("Evil.so")));
    EXPECT_FALSE(QFileInfo::exists(StagingFolder()));
    EXPECT_FALSE(GetConfRes());
    EXPECT_EQ(GetResMode(), 0);
}

// The page of a job whose file another process holds (flock takes the lock the job file's
// layer takes): the reason is said once, however often the page is asked for, and nothing half
// made stays in the panel; once the file is free, the same call shows the page.
TEST_F(BackupPlugin, AJobHeldElsewhereIsSaidThenShownOnceFree) {
    REQUIRE_PEER("flock");
    ComPtr<IBackupRestore_it> backup;
    GetBackupIntf(backup);
    ASSERT_TRUE(backup);
    const QString folder = JobsFolder();
    const QString name = firstJob(*backup);
    ASSERT_EQ(name, "Job1.bkf");
    QWidget panel;
    panel.resize(500, 400);
    const struct {
        int32_t Kind;
        const char* Page;
    } cases[] = {{48, "TJobDlg"}, {50, "TBckpResDlg"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Page);
        QProcess holder;
        holder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        holder.start("flock", {folder + name, "sh", "-c", "echo held; exec cat"});
        ASSERT_TRUE(holder.waitForReadyRead(60000));
        ASSERT_EQ(holder.readLine().trimmed(), "held");
        QFile::remove(ErrorLogFileName());
        // Asked again as the host's panel changes size: tried again, not said again.
        for (int call = 0; call < 2; ++call)
            backup->ShowView("Job1", c.Kind, panel.winId(), 400, 300);
        EXPECT_EQ(readAll(ErrorLogFileName())
                      .count("Info=Error: The file \"" + (folder + name).toUtf8() + "\" is in use"),
                  1)
            << readAll(ErrorLogFileName()).toStdString();
        EXPECT_TRUE(panel.findChildren<QWidget*>(QLatin1String(c.Page)).isEmpty());
        holder.closeWriteChannel();
        ASSERT_TRUE(holder.waitForFinished(60000));
        backup->ShowView("Job1", c.Kind, panel.winId(), 400, 300);
        const QList<QWidget*> shown = panel.findChildren<QWidget*>(QLatin1String(c.Page));
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0]->isVisibleTo(&panel));
    }
    ReleaseBackupIntf(backup);
    EXPECT_TRUE(panel.findChildren<QWidget*>().isEmpty()) << "the last page goes with the plug-in";
}

} // namespace
