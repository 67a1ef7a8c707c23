// The Administration module on a recording backup plug-in: the job tree of the "Security"
// folder, the plug-in's pages for each node, adding, deleting and renaming jobs, and what
// the missing plug-in and the missing right take away.
#include "ShellTestEnv.h"

#include "common/zEnumDefs.h"
#include "platform/com/InterfacedObject.h"
#include "platform/testing/Files.h"
#include "testing/BackupStub.h"
#include "vantu/modules/MAdmiModule.h"
#include "vantu/modules/MModuleExplorer.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::modules;
using namespace vantu::shell::testing;

namespace {

QStringList Calls;

class TRecordingBackup : public vantu::testing::TBackupStub<TInterfacedObject<IBackupRestore_it>> {
public:
    void ShowView(const QString& Name, int32_t Kind, WId Parent, int32_t W, int32_t H) override {
        Calls << QStringLiteral("ShowView %1 %2 %3 %4x%5")
                     .arg(Name, QString::fromLatin1(EnumIdentifier(TCtxtType(Kind))))
                     .arg(Parent)
                     .arg(W)
                     .arg(H);
    }
    void AddJob(QString& Name) override {
        Name = QStringLiteral("Job3.bkf");
        vantu::testing::writeFile(SecurityDirectory() + "/Job3.bkf", "x");
    }
    bool DeleteJob(const QString& File) override {
        Calls << "DeleteJob " + QFileInfo(File).fileName();
        return QFile::remove(File);
    }
    bool RenameJob(const QString& Old, const QString& New) override {
        Calls << QStringLiteral("RenameJob %1 %2").arg(Old, New);
        return QFile::rename(SecurityDirectory() + "/" + Old + ".bkf",
                             SecurityDirectory() + "/" + New + ".bkf");
    }
};

struct TFixture {
    TFakeView view;
    TRecordingHooks hooks;
    TRightsGuard rights;
    std::unique_ptr<shell::TMainFormModel> form;
    std::unique_ptr<TModuleExplorer> explorer;
    std::unique_ptr<TAdmiMediator> module;

    explicit TFixture(bool WithPlugin = true, std::set<int32_t> Denied = {}) {
        freshSettings();
        FreeModifMg();
        Calls.clear();
        rights->Denied = std::move(Denied);
        QDir(SecurityDirectory()).removeRecursively();
        for (const char* job : {"Job1", "Job2"})
            vantu::testing::writeFile(SecurityDirectory() + "/" + job + ".bkf", "x");
        form = std::make_unique<shell::TMainFormModel>(view, hooks, QStringList());
        explorer = std::make_unique<TModuleExplorer>(*form);
        TAdmiServices services;
        if (WithPlugin)
            services.GetBackup = [](ComPtr<IBackupRestore_it>& B) {
                B = ComPtr<IBackupRestore_it>(new TRecordingBackup);
            };
        services.ReleaseBackup = [](ComPtr<IBackupRestore_it>& B) { B = nullptr; };
        services.PageHandle = [] { return WId(7); };
        services.PageSize = [] { return QSize(300, 200); };
        module = std::make_unique<TAdmiMediator>(*form, *explorer, services);
        module->Activate();
    }
    ~TFixture() {
        module.reset();
        FreeModifMg();
    }
    TViewNode* node(const QString& caption, TViewNode* under = nullptr) const {
        TViewNode* found = nullptr;
        explorer->ForEach([&](TViewNode& n) {
            bool inside = under == nullptr;
            for (TViewNode* p = n.Parent; p && !inside; p = p->Parent)
                inside = p == under;
            if (found == nullptr && inside && n.Caption == caption)
                found = &n;
        });
        return found;
    }
    void focus(TViewNode* n) {
        ASSERT_NE(n, nullptr);
        explorer->SetSelection({n});
    }
    QStringList tree() const {
        QStringList lines;
        explorer->ForEach([&](TViewNode& n) {
            int depth = 0;
            for (TViewNode* p = n.Parent; p; p = p->Parent)
                ++depth;
            lines << QString(depth * 2, u' ') + n.Caption + QStringLiteral(" #%1").arg(n.Data->Id);
        });
        return lines;
    }
};

} // namespace

TEST(AdmiModule, JobsAreNumberedInFolderOrderWithTheirBackupAndRestore) {
    TFixture f;
    EXPECT_EQ(f.tree(), (QStringList{"Administration and Security #-1", "  Backup Restore #-1",
                                     "    Job1 #0", "      Backup #0", "      Restore #0",
                                     "    Job2 #1", "      Backup #1", "      Restore #1"}));
}

TEST(AdmiModule, EachNodeShowsThePluginsPageOfItsJobAndKind) {
    TFixture f;
    f.focus(f.node("Backup Restore"));
    f.focus(f.node("Backup", f.node("Job1")));
    f.focus(f.node("Job2"));
    EXPECT_EQ(Calls,
              (QStringList{"ShowView  ctBacRes 7 300x200", "ShowView Job1 ctBacResBackup 7 300x200",
                           "ShowView Job2 ctBacResJob 7 300x200"}));
    // The page area changed size: the plug-in draws the page again.
    Calls.clear();
    f.module->RefreshBackupPage();
    EXPECT_EQ(Calls, QStringList{"ShowView Job2 ctBacResJob 7 300x200"});
    // Backup Now and Restore Now are not offered: the plug-in does nothing for them.
    f.focus(f.node("Restore", f.node("Job2")));
    EXPECT_TRUE(f.explorer->Popup.empty());
}

TEST(AdmiModule, AddDeleteAndRenameFocusTheJobTheyLeave) {
    TFixture f;
    f.module->ExecuteCommand(QString(), 238);
    EXPECT_EQ(f.explorer->FocusedNode->Caption, QStringLiteral("Job3"));

    f.focus(f.node("Job2"));
    recorder().queueAnswer(mrYes);
    f.module->ExecuteCommand(QString(), 239);
    EXPECT_TRUE(Calls.contains(QStringLiteral("DeleteJob Job2.bkf")));
    EXPECT_EQ(f.node("Job2"), nullptr);
    // The node above the deleted job.
    EXPECT_EQ(f.explorer->FocusedNode->Caption, QStringLiteral("Job1"));
    EXPECT_EQ(recorder().texts(), QStringList{"Confirm Job deletion ?"});

    f.focus(f.node("Job1"));
    for (const QString& bad : {QString(), QStringLiteral("a/b")}) {
        QString error;
        EXPECT_FALSE(f.explorer->EditValidate(bad, error));
        EXPECT_EQ(error, QStringLiteral("Ivalid file name !"));
    }
    QString error;
    EXPECT_TRUE(f.explorer->EditValidate(QStringLiteral("Weekly"), error));
    EXPECT_TRUE(Calls.contains(QStringLiteral("RenameJob Job1 Weekly")));
    EXPECT_EQ(f.explorer->FocusedNode->Caption, QStringLiteral("Weekly"));
}

TEST(AdmiModule, WithoutThePluginTheJobCommandsAreDisabled) {
    TFixture f(false);
    f.focus(f.node("Backup Restore"));
    ASSERT_EQ(f.explorer->Popup.size(), 1u);
    EXPECT_FALSE(f.explorer->Popup[0].Enabled);
    f.focus(f.node("Job1"));
    ASSERT_EQ(f.explorer->Popup.size(), 2u);
    EXPECT_FALSE(f.explorer->Popup[0].Enabled);
    EXPECT_FALSE(f.explorer->Popup[1].Enabled);
}

TEST(AdmiModule, WithoutTheBackupRightThereIsNoBackupBranch) {
    TFixture f(true, {30});
    EXPECT_EQ(f.tree(), QStringList{"Administration and Security #-1"});
    f.module->ExecuteCommand(QString(), 238);
    EXPECT_FALSE(QFile::exists(SecurityDirectory() + "/Job3.bkf"));
}
