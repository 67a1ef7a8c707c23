// The rights file and the rights tables, read back by independent tools: olefile for the
// compound file, Free Pascal's component reader for its streams, python's argon2 for the
// digests and sqlite3 for the tables.
#include "RightsTestEnv.h"

#include "accesscontrol/ARPassword.h"
#include "accesscontrol/ARRights_Mg.h"
#include "accesscontrol/ARStorageStruct.h"
#include "accesscontrol/ARSvrUsers.h"
#include "common/zVntRegistry.h"
#include "common/zWorkDatabase.h"
#include "platform/filer/Filer.h"
#include "platform/testing/CompoundFilePeers.h"
#include "platform/testing/Files.h"
#include "platform/testing/Peer.h"
#include "platform/testing/Program.h"

#include <QFileInfo>

using namespace vantu;
using namespace vantu::accesscontrol;
using namespace vantu::accesscontrol::testing;
using vantu::testing::fileBytes;
using vantu::testing::runProgram;

namespace {

const char* const Python = "/usr/bin/python3";

bool argon2Available() {
    static const bool available = runProgram(Python, {"-c", "import argon2"}).exitCode == 0;
    return available;
}

// A user as an older program wrote it: the password in a form that is no digest of ours, and
// a former password as it was typed.
class TLegacyUser : public filer::TComponent {
    VANTU_PERSISTENT(TLegacyUser)
public:
    explicit TLegacyUser(filer::TComponent* Owner = nullptr) : filer::TComponent(Owner) {}
    QString UserName;
    QString CryptPassWord;
    bool MustChgPwd = false;
    bool LockUser = false;
    uint8_t Fixed = 0;
    QStringList Olds;
    QStringList Profils;
    void DefineProperties(filer::TFiler& Filer) override {
        Filer.DefineProperty(
            "Olds", nullptr,
            [this](filer::TWriter& W) {
                W.WriteListBegin();
                for (const QString& s : Olds)
                    W.WriteString(s);
                W.WriteListEnd();
            },
            true);
        Filer.DefineProperty(
            "Profils", nullptr,
            [this](filer::TWriter& W) {
                W.WriteListBegin();
                for (const QString& s : Profils)
                    W.WriteString(s);
                W.WriteListEnd();
            },
            true);
    }
};

const filer::TClassInfo& TLegacyUser::StaticClassInfo() {
    using namespace filer::published;
    static const filer::TClassInfo info = filer::TClassInfo::Of<TLegacyUser, filer::TComponent>(
        "TUser", {String("UserName", &TLegacyUser::UserName),
                  String("CryptPassWord", &TLegacyUser::CryptPassWord),
                  Boolean("MustChgPwd", &TLegacyUser::MustChgPwd),
                  Boolean("LockUser", &TLegacyUser::LockUser),
                  Enumeration("Fixed", &TLegacyUser::Fixed, {"fuNone", "fuAdmin", "fuInvite"})});
    return info;
}

class RightsFile : public RightsTest {
protected:
    RightsFile() {
        mg = std::make_unique<TRights_Mg>();
        auto anna = std::make_unique<TUser>();
        anna->UserName = "Anna";
        anna->DetailName = "Anna Berg";
        anna->SetPassword("Secr3tPass");
        anna->Olds = {PasswordDigest("0ldPass")};
        anna->MustChgPwd = false;
        anna->Profils = {"Sales", "Default"};
        mg->Users.Add(std::move(anna));
        auto sales = std::make_unique<TProfil>(nullptr, "Sales");
        sales->Actions = {arModDesign, arFileOpen, arPrintStd};
        sales->Description = {"Counter staff", "Second line"};
        mg->Profils.Add(std::move(sales));
    }

    QString file() const { return RightsFileName(); }
    QStringList olefile(const QString& Code, const QStringList& Args = {}) {
        const auto run = vantu::testing::runOlefile(Code, QStringList{file()} + Args);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts);
    }
    QByteArray stream(const QString& Name) {
        const QString out = home.filePath(Name + ".bin");
        olefile("import olefile,sys\n"
                "open(sys.argv[3],'wb').write(olefile.OleFileIO(sys.argv[1])"
                ".openstream(sys.argv[2]).read())",
                {Name, out});
        return fileBytes(out);
    }
    // What Free Pascal reads in a stream of the file.
    QStringList peer(const QString& Name) {
        const QString in = home.filePath(Name + ".stream");
        vantu::testing::writeFile(in, stream(Name));
        const auto run = runProgram(QStringLiteral(VANTU_RIGHTSPEER), {in});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
        return QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts);
    }
    QString sql(const QString& Query) {
        const auto run =
            runProgram("sqlite3", {WorkDatabaseFile(QString::fromLatin1(WorkAliasIAS)), Query});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return QString::fromUtf8(run.out).trimmed();
    }

    std::unique_ptr<TRights_Mg> mg;
};

TEST_F(RightsFile, ThreeStreamsOfComponentsThatFreePascalReads) {
    mg->Save();
    {
        TStorageStruct activate(file());
        activate.SetActivate(1);
    }
    REQUIRE_PEER(vantu::testing::olefileAvailable(), "python3-olefile");
    QStringList streams = olefile("import olefile,sys\n"
                                  "for e in olefile.OleFileIO(sys.argv[1]).listdir(): "
                                  "print('/'.join(e))");
    streams.sort();
    EXPECT_EQ(streams, (QStringList{"Activate", "Profils", "Users"}));
    EXPECT_EQ(stream("Activate"), QByteArray("\x02\x01", 2)) << "an 8-bit integer, 1";

    REQUIRE_PEER(QFileInfo(QStringLiteral(VANTU_RIGHTSPEER)).isExecutable(), "fpc");
    const QStringList users = peer("Users");
    for (const char* line :
         {"0 TAdminUser.UserName=Administrator", "0 TAdminUser.Fixed=fuAdmin",
          "0 TAdminUser.Profils=Administrator", "0 TAdminUser.MustChgPwd=True",
          "0 TAdminUser.CryptPassWord=", "1 TUser.UserName=Default", "1 TUser.Fixed=fuInvite",
          "1 TUser.CanNotChgPwd=True", "1 TUser.Profils=Default", "2 TUser.UserName=Anna",
          "2 TUser.DetailName=Anna Berg", "2 TUser.MustChgPwd=False", "2 TUser.UnexpiredPwd=True",
          "2 TUser.NbDayUsesPwd=3", "2 TUser.ActiveUser=True", "2 TUser.LockUser=False",
          "2 TUser.Fixed=fuNone", "2 TUser.Profils=Sales|Default"})
        EXPECT_TRUE(users.contains(line)) << line << "\n" << users.join('\n').toStdString();
    const QStringList profils = peer("Profils");
    for (const char* line :
         {"0 TProfil.ProfilName=Administrator", "0 TProfil.ActionsSave=1099511627775",
          "0 TProfil.Fixed=fpAdmin", "0 TProfil.ProfilDescription=", "1 TProfil.ProfilName=Default",
          "1 TProfil.ActionsSave=2097162", "1 TProfil.Fixed=fpInvite", "2 TProfil.ProfilName=Sales",
          "2 TProfil.ActionsSave=2097668", "2 TProfil.Fixed=fpNone",
          "2 TProfil.ProfilDescription=Counter staff|Second line"})
        EXPECT_TRUE(profils.contains(line)) << line << "\n" << profils.join('\n').toStdString();

    // The digests are standard Argon2id ones; no typed password is in the file.
    QString digest, old;
    for (const QString& line : users) {
        if (line.startsWith("2 TUser.CryptPassWord="))
            digest = line.section('=', 1);
        if (line.startsWith("2 TUser.Olds="))
            old = line.section('=', 1);
    }
    EXPECT_TRUE(digest.startsWith("$argon2id$")) << digest.toStdString();
    const QByteArray bytes = fileBytes(file());
    for (const char* typed : {"Secr3tPass", "0ldPass"}) {
        EXPECT_FALSE(bytes.contains(typed)) << typed;
        EXPECT_FALSE(bytes.contains(QByteArray::fromRawData(
            reinterpret_cast<const char*>(QString(typed).utf16()), 2 * int(strlen(typed)))));
    }
    REQUIRE_PEER(argon2Available(), "python3-argon2");
    const char* verify = "import argon2,sys\n"
                         "print(argon2.PasswordHasher().verify(sys.argv[1], sys.argv[2]))";
    EXPECT_EQ(runProgram(Python, {"-c", verify, digest, "Secr3tPass"}).out.trimmed(), "True");
    EXPECT_NE(runProgram(Python, {"-c", verify, digest, "secr3tpass"}).exitCode, 0);
    EXPECT_EQ(runProgram(Python, {"-c", verify, old, "0ldPass"}).out.trimmed(), "True");
}

TEST_F(RightsFile, ReadBackAsWritten) {
    mg->Save();
    TRights_Mg again;
    ASSERT_EQ(again.Users.Count(), 3);
    ASSERT_EQ(again.Profils.Count(), 3);
    TUser& anna = *again.Users.Find("anna");
    EXPECT_EQ(anna.DetailName, "Anna Berg");
    EXPECT_EQ(anna.Profils, (QStringList{"Sales", "Default"}));
    EXPECT_TRUE(PasswordMatches("Secr3tPass", anna.GetPassword()));
    EXPECT_FALSE(anna.GetLockUser());
    EXPECT_EQ(again.Users[0]->ClassName(), "TAdminUser");
    const TProfil& sales = *again.Profils.Find("Sales");
    EXPECT_EQ(sales.Actions, (TActionRightSet{arModDesign, arFileOpen, arPrintStd}));
    EXPECT_EQ(sales.Description, (QStringList{"Counter staff", "Second line"}));
    EXPECT_FALSE(CurrentProfil().Active);
}

TEST_F(RightsFile, ValuesThatAreNoDigestsOfOursLockTheAccount) {
    TLegacyUser legacy, guest;
    legacy.UserName = "Carl";
    legacy.CryptPassWord = "hunter2";
    legacy.Olds = {"Former1", ""};
    legacy.Profils = {"Default"};
    guest.UserName = "Default";
    guest.CryptPassWord = "x";
    guest.Fixed = 2;
    {
        TStorageStruct write(file());
        write.OpenWrite("Users");
        write.ComponentListValue = {&legacy, &guest};
        write.WriteValue("Users", document::vkComponentList);
    }
    ASSERT_TRUE(fileBytes(file()).contains("hunter2"));

    TRights_Mg read;
    TUser& carl = *read.Users.Find("Carl");
    EXPECT_FALSE(carl.HasPassword());
    EXPECT_TRUE(carl.GetLockUser()) << "until an administrator sets a temporary password";
    EXPECT_FALSE(read.Users.Find("Default")->GetLockUser()) << "the guest is never locked";
    ASSERT_EQ(carl.Olds.size(), 2);
    EXPECT_TRUE(PasswordMatches("Former1", carl.Olds[0])) << "a former password is digested";
    EXPECT_EQ(carl.Olds[1], "");
    recorder.clear();
    EXPECT_EQ(TSvrUsers::CheckLogin("Carl", "hunter2", read.Users), lrRefused);
    EXPECT_EQ(recorder.texts(), QStringList{"Locked Login."});

    // The next save writes digests only.
    read.Save();
    const QByteArray bytes = fileBytes(file());
    EXPECT_FALSE(bytes.contains("hunter2"));
    EXPECT_FALSE(bytes.contains("Former1"));
}

TEST_F(RightsFile, TheSwitchLivesInTheFileAndTheRegistry) {
    // No file, but the registry says on: security stays on, the built-ins are there again.
    mg.reset();
    TZVntRegistry().SetValue2(1);
    CurrentProfil().Active = false;
    TRights_Mg fresh;
    EXPECT_TRUE(CurrentProfil().Active);
    EXPECT_TRUE(fresh.Users.Exists("Administrator") && fresh.Users.Exists("Default"));
    EXPECT_TRUE(fresh.Profils.Exists("Administrator") && fresh.Profils.Exists("Default"));
    EXPECT_FALSE(QFileInfo::exists(file())) << "reading creates nothing";

    // Switching off writes 2 into both; no password is asked.
    CurrentProfil().SetProfil("Administrator", TActionRightSet::All());
    bool cancel = true;
    fresh.UpdateActivate(cancel, 2);
    EXPECT_FALSE(cancel);
    EXPECT_FALSE(CurrentProfil().Active);
    EXPECT_EQ(CurrentProfil().UserName, "Default");
    EXPECT_EQ(TZVntRegistry().GetValue2(), 2);
    {
        TStorageStruct read(file());
        read.OpenRead("Activate");
        ASSERT_TRUE(read.ReadValue("Activate", document::vkInteger));
        EXPECT_EQ(read.IntegerValue, 2);
        EXPECT_EQ(read.GetActivate(), 2);
    }
    // The file's 1 wins over the registry.
    TStorageStruct on(file());
    on.SetActivate(1);
    TZVntRegistry().SetValue2(0);
    EXPECT_EQ(on.GetActivate(), 1);
}

TEST_F(RightsFile, TablesHoldUsersProfilesAndActionsWithoutPasswords) {
    REQUIRE_PEER("sqlite3");
    mg->UpdateIAS();
    EXPECT_EQ(sql("SELECT count(*) FROM ActionsTbl"), "39");
    EXPECT_EQ(sql("SELECT ActionName || ' ' || ActionType FROM ActionsTbl ORDER BY ActionType "
                  "LIMIT 1"),
              "arFirst 0");
    EXPECT_EQ(sql("SELECT ActionName || ' ' || ActionType FROM ActionsTbl "
                  "WHERE ActionType BETWEEN 30 AND 32 ORDER BY ActionType"),
              "arAdminBacRes 30\narToolsOption 32");
    EXPECT_EQ(sql("SELECT max(ActionType) FROM ActionsTbl"), "39");
    EXPECT_EQ(sql("SELECT count(*) FROM ProfilsActionsTbl WHERE ProfilName = 'Administrator'"),
              "39");
    EXPECT_EQ(sql("SELECT group_concat(ActionName, ',') FROM (SELECT ActionName FROM "
                  "ProfilsActionsTbl WHERE ProfilName = 'Default' ORDER BY rowid)"),
              "arNone,arModPrint,arPrintStd");
    EXPECT_EQ(sql("SELECT hex(ProfilDesc) FROM ProfilsTbl WHERE ProfilName = 'Sales'"),
              QByteArray("Counter staff\r\nSecond line\r\n").toHex().toUpper());
    EXPECT_EQ(sql("SELECT UserName || ' ' || UserLock || ' ' || UserActiv FROM UsersTbl "
                  "ORDER BY UserName"),
              "Administrator 0 1\nAnna 0 1\nDefault 0 1");
    EXPECT_EQ(sql("SELECT group_concat(ProfilName, ',') FROM (SELECT ProfilName FROM "
                  "UsersProfilsTbl WHERE UserName = 'Anna' ORDER BY rowid)"),
              "Sales,Default");
    const QByteArray tables = fileBytes(WorkDatabaseFile(QString::fromLatin1(WorkAliasIAS)));
    EXPECT_FALSE(tables.contains("argon2")) << "no password reaches the tables";
    EXPECT_FALSE(tables.contains("Anna Berg"));

    // Each export starts from empty tables.
    mg->Users.Delete(mg->Users.Count() - 1);
    mg->UpdateIAS();
    EXPECT_EQ(sql("SELECT count(*) FROM UsersTbl"), "2");
    EXPECT_EQ(sql("SELECT count(*) FROM ActionsTbl"), "39");
}

TEST_F(RightsFile, AUserHoldingAProfileTwiceEndsTheExport) {
    mg->Users.Find("Anna")->Profils = {"Sales", "Sales"};
    EXPECT_THROW(mg->UpdateIAS(), std::exception);
}

} // namespace
