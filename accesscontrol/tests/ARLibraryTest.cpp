// The two classes of the AccessControl library, created by class identifier as the program and
// the other libraries create them. The connected user belongs to the loaded library for the
// whole process, so these run in the order a process meets them: read-only objects alone
// first, then the program's object.
#include "accesscontrol/ARStorageStruct.h"
#include "accesscontrol/ARSvrUsers.h"
#include "accesscontrol/ARUser.h"
#include "accesscontrol/IRights_IT.h"
#include "common/testing/DataLibraryEnvironment.h"
#include "common/testing/SettingsTestEnv.h"
#include "common/testing/SettingsTestLog.h"
#include "common/zVntRegistry.h"
#include "platform/com/ComObj.h"
#include "platform/ui/RecordingMessageService.h"
#include "vantu/shell/workdb/MAdmiInitIAS.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <sys/file.h>

using namespace vantu;
using namespace vantu::accesscontrol;

namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(
    new vantu::testing::DataLibraryEnvironment("accesscontrol_library_tests"));

class RightsLibrary : public ::testing::Test {
protected:
    RightsLibrary() {
        CreateIASDatabase();
        EXPECT_EQ(RegisterComServer(vantu::testing::rightsLibraryPath()), S_OK);
        // A dialog that opened by mistake must not hold the test.
        QTimer::singleShot(0, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "a dialog opened: " << modal->objectName().toStdString();
                modal->close();
            }
        });
    }
    template <ComInterface I> ComPtr<I> create(const TGUID& ClassId) {
        void* object = nullptr;
        EXPECT_EQ(CoCreateInstance(ClassId, nullptr, I::IID, &object), S_OK);
        return ComPtr<I>::attach(static_cast<I*>(object));
    }
    QStringList logged(const QString& Unit) {
        QStringList found;
        for (const auto& entry : vantu::testing::errorLogEntries())
            if (entry.value("Unit") == Unit)
                found << entry.value("ClassName") + " " + entry.value("MethodName") + " " +
                             entry.value("Info");
        return found;
    }

    vantu::testing::TIsolatedUser user;
    RecordingMessageService recorder;
    ScopedMessageService scoped{recorder};
};

TEST_F(RightsLibrary, ReadOnlyObjectsAloneGrantEverything) {
    // Security is on in the registry, but only the program's object reads it.
    TZVntRegistry().SetValue2(1);
    const ComPtr<IRightsReadOnly_IT> rights = create<IRightsReadOnly_IT>(CLASS_RightsReadOnly);
    ASSERT_TRUE(rights);
    EXPECT_FALSE(rights->IsActivate());
    for (int32_t code = -1; code <= 64; ++code)
        EXPECT_TRUE(rights->IsAuthorize(code)) << code;
    EXPECT_TRUE(rights->IsSetAuthorize(TActionRightSet::All()));
    QString name;
    rights->GetConnectUser(name);
    EXPECT_EQ(name, "Administrator");
    ComPtr<IRights_IT> full;
    EXPECT_FALSE(Supports(rights, full)) << "the read-only class answers questions only";
}

TEST_F(RightsLibrary, AFailureInsideAnOperationIsLoggedAndAnswered) {
    {
        // A user of the users' own, written beforehand.
        TUsersList users;
        TSvrUsers::AddFixedUsers(users);
        users.Add(std::make_unique<TUser>());
        users.Last()->UserName = "Anna";
        users.Last()->SetPassword("Abc1");
        TStorageStruct file(RightsFileName());
        file.WriteUsers(users);
    }
    const ComPtr<IRights_IT> rights = create<IRights_IT>(CLASS_Rights);
    ASSERT_TRUE(rights);
    EXPECT_FALSE(rights->IsActivate());
    EXPECT_EQ(rights->AddProfils("Anna", {"Sales"}), 0);
    // The rights file cannot be written any more.
    ASSERT_TRUE(QFile::remove(RightsFileName()));
    ASSERT_TRUE(QDir().mkpath(RightsFileName()));
    EXPECT_EQ(rights->AddProfils("Anna", {"Stock"}), 9);
    EXPECT_EQ(logged("ARRights_IMP"), QStringList{"TRights_IMP AddProfils TRights_IN Error"});
    bool cancel = true;
    rights->DeconnectCurrentUser(cancel);
    EXPECT_FALSE(cancel);
    QString name;
    rights->GetConnectUser(name);
    EXPECT_EQ(name, "Default");
    EXPECT_TRUE(rights->IsAuthorize(arModDesign)) << "security is still off";
    ASSERT_TRUE(QDir(RightsFileName()).removeRecursively());
}

// The library warns through its own message service, not the one of the program that loaded
// it: while no one sees a window the warning reaches the error log.
TEST_F(RightsLibrary, TheLibrarysOwnWarningsReachTheErrorLog) {
    {
        TUsersList users;
        TSvrUsers::AddFixedUsers(users);
        TStorageStruct file(RightsFileName());
        file.WriteUsers(users);
    }
    const ComPtr<IRights_IT> rights = create<IRights_IT>(CLASS_Rights);
    ASSERT_TRUE(rights);
    bool cancel = false;
    rights->DeleteUserProfil(cancel, "Default", "Default");
    EXPECT_TRUE(cancel);
    EXPECT_TRUE(recorder.records().empty()) << "the test's recorder is not the library's";
    EXPECT_EQ(logged("MessageService"),
              QStringList{" Unattended Warning: Can not delete fixed User Account."});
}

TEST_F(RightsLibrary, TheProgramsObjectReadsTheSwitchAndTheGuestHoldsThreeActions) {
    TZVntRegistry().SetValue2(1);
    const ComPtr<IRights_IT> rights = create<IRights_IT>(CLASS_Rights);
    ASSERT_TRUE(rights);
    EXPECT_TRUE(rights->IsActivate());
    bool cancel = true;
    rights->DeconnectCurrentUser(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_TRUE(rights->IsActivate()) << "a disconnection leaves security on";

    // Every object of the process answers for the same user.
    const ComPtr<IRightsReadOnly_IT> asked = create<IRightsReadOnly_IT>(CLASS_RightsReadOnly);
    for (IRightsReadOnly_IT* object :
         {static_cast<IRightsReadOnly_IT*>(rights.get()), asked.get()}) {
        for (int32_t code = -1; code <= 64; ++code)
            EXPECT_EQ(object->IsAuthorize(code), code == 1 || code == 3 || code == 21) << code;
        EXPECT_TRUE(object->IsSetAuthorize({}));
        EXPECT_TRUE(object->IsSetAuthorize({arNone, arPrintStd}));
        EXPECT_FALSE(object->IsSetAuthorize({arNone, arModDesign}));
        QString name;
        object->GetConnectUser(name);
        EXPECT_EQ(name, "Default");
    }

    // The guest may change no user, profile or switch; nothing is asked, each refusal is logged.
    QString name = "Anna";
    rights->CreateUser(cancel = false, name, 0);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(rights->AddProfils("Anna", {"Sales"}), 1);
    rights->DeleteProfil(cancel = false, "Default");
    EXPECT_TRUE(cancel);
    rights->UpdateActivate(cancel = false, 2);
    EXPECT_TRUE(cancel);
    EXPECT_TRUE(rights->IsActivate());
    rights->UpdateActivate(cancel = false, 7);
    EXPECT_TRUE(cancel);
    EXPECT_TRUE(recorder.records().empty());
    QStringList refusals;
    for (const QString& entry : logged("ARRights_Mg"))
        refusals << entry.section(' ', 0, 1);
    EXPECT_EQ(refusals, (QStringList{"TRights_Mg CreateUser", "TRights_Mg AddProfils",
                                     "TRights_Mg DeleteProfil", "TRights_Mg UpdateActivate"}));
    EXPECT_FALSE(rights->CanChangePwd()) << "the guest may not change his password";

    rights->SetIdLanguage(1);
    rights->ActivePrintOnly();
    rights->GetConnectUser(name);
    EXPECT_EQ(name, "PrintOnly");
    EXPECT_TRUE(asked->IsAuthorize(arDocPrinter));
    EXPECT_FALSE(asked->IsAuthorize(arFileFormat));
}

// A rights file that cannot be opened switches nothing off: security is on as the registry keeps
// it, the object is made, and once the program disconnects only the guest's rights are granted.
TEST_F(RightsLibrary, ARightsFileThatCannotBeOpenedLeavesSecurityOn) {
    const QString file = RightsFileName();
    const auto writeUsers = [&] {
        TUsersList users;
        TSvrUsers::AddFixedUsers(users);
        TStorageStruct write(file);
        write.WriteUsers(users);
    };
    struct Case {
        const char* Name;
        // Makes the file unopenable until what it gives back is released.
        std::function<std::shared_ptr<void>()> Break;
    };
    const Case cases[] = {
        {"a folder",
         [&] {
             QDir().mkpath(file);
             return std::shared_ptr<void>(nullptr,
                                          [file](void*) { QDir(file).removeRecursively(); });
         }},
        {"held by another opener",
         [&] {
             writeUsers();
             auto held = std::make_shared<QFile>(file);
             EXPECT_TRUE(held->open(QIODevice::ReadOnly));
             EXPECT_EQ(::flock(held->handle(), LOCK_EX | LOCK_NB), 0);
             return std::shared_ptr<void>(held);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Security off first, from a file that reads.
        writeUsers();
        TZVntRegistry().SetValue2(2);
        ASSERT_FALSE(create<IRights_IT>(CLASS_Rights)->IsActivate());
        ASSERT_TRUE(QFile::remove(file));

        TZVntRegistry().SetValue2(1);
        const std::shared_ptr<void> broken = c.Break();
        const int before = logged("ARRights_Mg").size();
        const ComPtr<IRights_IT> rights = create<IRights_IT>(CLASS_Rights);
        ASSERT_TRUE(rights);
        EXPECT_TRUE(rights->IsActivate());
        bool cancel = true;
        rights->DeconnectCurrentUser(cancel);
        EXPECT_FALSE(cancel);
        for (int32_t code = -1; code <= 64; ++code)
            EXPECT_EQ(rights->IsAuthorize(code), code == 1 || code == 3 || code == 21) << code;
        QString name;
        rights->GetConnectUser(name);
        EXPECT_EQ(name, "Default");
        EXPECT_TRUE(logged("ARRights_IMP").isEmpty()) << "the object was made";
        EXPECT_EQ(logged("ARRights_Mg").mid(before),
                  QStringList{"TRights_Mg Load The rights file cannot be read"});
    }
}

} // namespace
