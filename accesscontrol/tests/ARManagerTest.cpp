// The rights manager with its dialogs, driven offscreen as a person would: the login and the
// password change, switching security on and off, users and profiles, the protections of the
// connected user and the built-in accounts.
#include "RightsTestEnv.h"

#include "accesscontrol/ARConnectUser_Dg.h"
#include "accesscontrol/ARPassword.h"
#include "accesscontrol/ARProfils_Dg.h"
#include "accesscontrol/ARRights_Mg.h"
#include "accesscontrol/ARStorageStruct.h"
#include "accesscontrol/ARSvrProfils.h"
#include "accesscontrol/ARSvrUsers.h"
#include "accesscontrol/ARUser_Dg.h"
#include "common/controls/LineStyleComboBox.h"
#include "common/testing/SettingsTestLog.h"
#include "common/zVntRegistry.h"
#include "platform/testing/CompoundFilePeers.h"
#include "platform/testing/Peer.h"
#include "platform/testing/PrivateDisplay.h"
#include "vantu/modules/FrameActionGrp.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace vantu;
using namespace vantu::accesscontrol;
using namespace vantu::accesscontrol::testing;

namespace {

template <class W> W& child(QWidget& Form, const char* Name) {
    W* found = Form.findChild<W*>(QLatin1String(Name));
    if (!found)
        throw std::runtime_error(std::string("no control ") + Name);
    return *found;
}

void type(QWidget& Form, const char* Name, const QString& Text) {
    child<QLineEdit>(Form, Name).setText(Text);
}

void press(QWidget& Form, const char* Name) {
    child<QPushButton>(Form, Name).click();
}

QStringList names(const TProfilsList& Profils) {
    QStringList list;
    TSvrProfils::GetNames(list, Profils);
    return list;
}

QStringList names(const TUsersList& Users) {
    QStringList list;
    for (const TUser* user : Users)
        list << user->UserName;
    return list;
}

// The next line a child process prints, waited for up to a minute; empty when none came.
QByteArray lineFrom(QProcess& Child) {
    const QDeadlineTimer deadline(60000);
    while (!Child.canReadLine() && Child.state() != QProcess::NotRunning && !deadline.hasExpired())
        Child.waitForReadyRead(int(deadline.remainingTime()));
    return Child.readLine().trimmed();
}

// Another process holding a file as Vantu does while it loads (read) or saves (write) it, for
// Ms milliseconds at most.
class OtherProcess {
public:
    OtherProcess(const QString& File, const char* Access, int Ms) {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(VANTU_FILE_HOLDER), {File, Access, QString::number(Ms)});
        holds = lineFrom(m_process) == "held";
    }
    ~OtherProcess() { letGo(); }
    // Lets go of the file now, and waits until it has.
    void letGo() {
        m_process.closeWriteChannel();
        m_process.waitForFinished(60000);
    }
    bool running() const { return m_process.state() == QProcess::Running; }

    bool holds = false;

private:
    QProcess m_process;
};

class Manager : public RightsTest {
protected:
    Manager() {
        mg = std::make_unique<TRights_Mg>();
        auto anna = std::make_unique<TUser>();
        anna->UserName = "Anna";
        anna->SetPassword("Abc1");
        anna->MustChgPwd = false;
        anna->Profils = {"Sales"};
        mg->Users.Add(std::move(anna));
        auto ben = std::make_unique<TUser>();
        ben->UserName = "Ben";
        ben->SetPassword("Ben1x");
        ben->MustChgPwd = false;
        ben->Profils = {"Sales", "Stock"};
        mg->Users.Add(std::move(ben));
        auto sales = std::make_unique<TProfil>(nullptr, "Sales");
        sales->Actions = {arModDesign, arFileOpen};
        mg->Profils.Add(std::move(sales));
        mg->Profils.Add(std::make_unique<TProfil>(nullptr, "Stock"));
        mg->Save();
    }
    TUser& user(const char* Name) { return *mg->Users.Find(Name); }
    // Logs in through the dialog.
    bool login(const QString& Name, const QString& Password) {
        onModal("ConnectUser_Dg", [=](QWidget& d) {
            type(d, "edUserName", Name);
            type(d, "edtPwd", Password);
            press(d, "btnOk");
            if (d.isVisible())
                press(d, "btnCancel");
        });
        bool cancel = true;
        mg->ConnectNewUser(cancel);
        return !cancel;
    }
    // The users Free Pascal reads in a rights file, in their order.
    QStringList peerUserNames(const QString& File) {
        QStringList found;
        static const QRegularExpression userName(QStringLiteral("^\\d+ T\\w+\\.UserName="));
        for (const QString& line : PeerReadsStream(File, "Users", home.filePath("peer")))
            if (line.contains(userName))
                found << line.section('=', 1);
        return found;
    }
    // A property of the user Name as Free Pascal reads the rights file now.
    QString peerProperty(const QString& Name, const char* Property) {
        const QStringList users = PeerReadsStream(RightsFileName(), "Users", home.filePath("peer"));
        const QString index = users.filter(QRegularExpression(" T\\w+\\.UserName=" + Name + "$"))
                                  .value(0)
                                  .section(' ', 0, 0);
        if (index.isEmpty())
            return "(none)";
        return users.filter(QRegularExpression("^" + index + " T\\w+\\." + Property + "="))
            .value(0)
            .section('=', 1);
    }
    QStringList logEntries(const QString& Method) {
        QStringList found;
        for (const auto& entry : vantu::testing::errorLogEntries())
            if (entry.value("MethodName") == Method)
                found << entry.value("Info");
        return found;
    }

    std::unique_ptr<TRights_Mg> mg;
};

TEST_F(Manager, TheGuestLogsInWithBothFieldsEmpty) {
    TZVntRegistry().SetLastUser("Anna");
    onModal("ConnectUser_Dg", [](QWidget& d) {
        auto& dialog = dynamic_cast<TConnectUser_Dg&>(d);
        EXPECT_EQ(dialog.edUserName->text(), "Anna") << "the last login is proposed";
        EXPECT_FALSE(dialog.pnlChangePwd->isVisible());
        type(d, "edUserName", "");
        press(d, "btnOk");
    });
    bool cancel = true;
    mg->ConnectNewUser(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(CurrentProfil().UserName, "Default");
    EXPECT_EQ(CurrentProfil().Actions, (TActionRightSet{arNone, arModPrint, arPrintStd}));
    EXPECT_EQ(TZVntRegistry().GetLastUser(), "");
}

TEST_F(Manager, AUserWhoMustChangeChoosesANewPasswordBeforeEnteringSecurity) {
    user("Anna").MustChgPwd = true;
    onModal("ConnectUser_Dg", [](QWidget& d) {
        auto& dialog = dynamic_cast<TConnectUser_Dg&>(d);
        type(d, "edUserName", "anna");
        type(d, "edtPwd", "Abc1");
        press(d, "btnOk");
        ASSERT_TRUE(dialog.pnlChangePwd->isVisible());
        EXPECT_EQ(
            dialog.lblDescription->text(),
            "Your password is expired. You must change now. Enter a NewPassword and Confirm.");
        EXPECT_TRUE(dialog.edUserName->isReadOnly());
        // A mismatch only clears both fields.
        type(d, "edtNewPwd", "Xyz2");
        type(d, "edtConfirmNewPwd", "Xyz3");
        press(d, "btnOk");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(dialog.edtNewPwd->text(), "");
        EXPECT_EQ(dialog.edtConfirmNewPwd->text(), "");
        // The former password is refused.
        type(d, "edtNewPwd", "Abc1");
        type(d, "edtConfirmNewPwd", "Abc1");
        press(d, "btnOk");
        EXPECT_TRUE(d.isVisible());
        type(d, "edtNewPwd", "Xyz2");
        type(d, "edtConfirmNewPwd", "Xyz2");
        press(d, "btnOk");
    });
    bool cancel = true;
    mg->ConnectNewUser(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(recorder.texts(),
              QStringList{"Password already exists. Please enter a new password."});
    EXPECT_EQ(CurrentProfil().UserName, "Anna") << "the stored name, not the typed one";
    EXPECT_EQ(CurrentProfil().Actions, (TActionRightSet{arModDesign, arFileOpen}));
    EXPECT_EQ(TZVntRegistry().GetLastUser(), "anna");
    TRights_Mg reloaded;
    EXPECT_TRUE(PasswordMatches("Xyz2", reloaded.Users.Find("Anna")->GetPassword()));
    EXPECT_FALSE(reloaded.Users.Find("Anna")->MustChgPwd);
}

TEST_F(Manager, AFailedLoginThenCancelledStillSavesTheLock) {
    onModal("ConnectUser_Dg", [](QWidget& d) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            type(d, "edUserName", "Anna");
            type(d, "edtPwd", "wrong");
            press(d, "btnOk");
        }
        press(d, "btnCancel");
    });
    const QString before = CurrentProfil().UserName;
    bool cancel = false;
    mg->ConnectNewUser(cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(CurrentProfil().UserName, before);
    TRights_Mg reloaded;
    EXPECT_TRUE(reloaded.Users.Find("Anna")->GetLockUser());
}

// Each refusal is in the file while the dialog is still open, as another reader sees it.
TEST_F(Manager, ARefusedPasswordIsSavedBeforeTheDialogCloses) {
    if (!RightsPeersReady())
        return;
    const auto anna = [this](const char* Property) { return peerProperty("Anna", Property); };
    QStringList seen;
    onModal("ConnectUser_Dg", [&](QWidget& d) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            type(d, "edUserName", "Anna");
            type(d, "edtPwd", "wrong");
            press(d, "btnOk");
            seen << anna("NbErrorPwd") + " " + anna("LockUser");
        }
        press(d, "btnCancel");
    });
    bool cancel = false;
    mg->ConnectNewUser(cancel);
    EXPECT_EQ(seen, (QStringList{"1 False", "2 False", "0 True"}));
}

// The login dialog in a process of its own, killed after three wrong passwords: the lock is in
// the file.
TEST_F(Manager, AKillAtTheLoginDialogKeepsTheLock) {
    QProcess child;
    child.setProgram(QStringLiteral(VANTU_LOGIN_CHILD));
    child.setArguments({home.filePath("config"), "Anna", "wrong"});
    child.start();
    ASSERT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(child.readAllStandardOutput(), "refused 3\n") << child.readAllStandardError().data();
    TRights_Mg after;
    EXPECT_TRUE(after.Users.Find("Anna")->GetLockUser());
}

// The program killed while its real message box says "Invalid Pasword.", on a display of the
// test's own, as a person ends it at that moment: the refusal is in the file already, and so
// is the lock of the third one.
TEST_F(Manager, AKillWhileAWrongPasswordIsShownKeepsTheCount) {
    REQUIRE_PEER("Xvfb");
    const vantu::testing::PrivateDisplay display;
    ASSERT_TRUE(display.ok()) << display.error().toStdString();
    struct Case {
        const char* Name;
        int Before;
        int After;
        bool Locked;
    };
    const Case cases[] = {
        {"a wrong password", 0, 1, false},
        {"the third, which locks the account", 2, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        {
            // Read again: the child of the case before has changed the file since.
            TRights_Mg now;
            now.Users.Find("Anna")->NbErrorPwd = c.Before;
            now.Save();
        }
        QProcess child;
        child.setProcessEnvironment(display.environment());
        child.setProgram(QStringLiteral(VANTU_LOGIN_CHILD));
        child.setArguments({"--at-message", home.filePath("config"), "Anna", "wrong"});
        child.start();
        EXPECT_EQ(lineFrom(child), "shown Invalid Pasword.")
            << child.readAllStandardError().toStdString();
        child.kill();
        ASSERT_TRUE(child.waitForFinished(60000));
        // The next start.
        TRights_Mg after;
        EXPECT_EQ(after.Users.Find("Anna")->NbErrorPwd, c.After);
        EXPECT_EQ(after.Users.Find("Anna")->GetLockUser(), c.Locked);
    }
}

// A start that meets another process saving the rights file waits for it and reads every
// account; one that meets another reader reads beside it at once. The login cancelled then
// saves every account.
TEST_F(Manager, AFileHeldForAMomentIsReadWhole) {
    const bool peers = RightsPeersReady();
    struct Case {
        const char* Name;
        const char* Access;
        int Ms;
    };
    const Case cases[] = {
        {"saved by another process for 2 s", "write", 2000},
        {"read by another process for 30 s", "read", 30000},
    };
    const QStringList every{"Administrator", "Default", "Anna", "Ben"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OtherProcess other(RightsFileName(), c.Access, c.Ms);
        ASSERT_TRUE(other.holds);
        TRights_Mg started;
        EXPECT_EQ(names(started.Users), every);
        if (QByteArray(c.Access) == "read") {
            EXPECT_TRUE(other.running()) << "read beside the other reader";
        }
        other.letGo();
        onModal("ConnectUser_Dg", [](QWidget& d) { press(d, "btnCancel"); });
        bool cancel = false;
        started.ConnectNewUser(cancel);
        EXPECT_TRUE(cancel);
        if (peers) {
            EXPECT_EQ(peerUserNames(RightsFileName()), every);
        }
    }
}

// A start that meets another process holding the rights file past the wait cannot read it:
// security follows the registry, only the built-in accounts can log in, and no save of that
// session writes them over the file or its backup, though the file is free again by then.
// The person is told once a save is left out.
TEST_F(Manager, AFileHeldPastTheWaitIsNeverWrittenOver) {
    const bool peers = RightsPeersReady();
    const QString file = RightsFileName();
    const QString bak = file + ".bak";
    ASSERT_TRUE(QFile::copy(file, bak)); // the backup of an earlier day
    TZVntRegistry().SetValue2(1);
    TZVntRegistry().SetValue1(PasswordDigest("Root9x"));
    const QString told =
        "The rights file \"" + file +
        "\" could not be opened when Vantu started: another program held it, or it cannot be "
        "read. Until Vantu is started again only the built-in accounts are known, and no user "
        "or profile of this session is saved into the file: no login, no wrong password, no "
        "change of a user or a profile. Only two things are still kept: switching security on "
        "or off, in this file, and a new password of the Administrator, in the program's "
        "settings.";
    const QStringList every{"Administrator", "Default", "Anna", "Ben"};
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        recorder.clear();
        const qsizetype logged = logEntries("Save").size();
        CurrentProfil() = TCurrentProfil();
        OtherProcess other(file, "write", 30000);
        ASSERT_TRUE(other.holds);
        TRights_Mg started;
        EXPECT_TRUE(other.running()) << "given up before the other process let go";
        EXPECT_TRUE(CurrentProfil().Active) << "as the registry keeps it";
        EXPECT_EQ(names(started.Users), (QStringList{"Administrator", "Default"}));

        // The other process lets go: from now on a save could write over the file.
        other.letGo();
        onModal("ConnectUser_Dg", [](QWidget& d) {
            type(d, "edUserName", "Anna");
            type(d, "edtPwd", "Abc1");
            press(d, "btnOk");
            type(d, "edUserName", "Administrator");
            type(d, "edtPwd", "wrong");
            press(d, "btnOk");
            press(d, "btnCancel");
        });
        bool cancel = false;
        started.ConnectNewUser(cancel);
        EXPECT_TRUE(cancel);
        // Told as the count of the wrong password is left out, before the refusal shows.
        EXPECT_EQ(recorder.texts(), (QStringList{"Unknown user name.", told, "Invalid Pasword."}));
        EXPECT_EQ(logEntries("Save").size(), logged + 1);
        if (peers) {
            EXPECT_EQ(peerUserNames(file), every);
            EXPECT_EQ(peerUserNames(bak), every);
        }
        EXPECT_FALSE(QFile::exists(file + ".2.bak"));
    }
    // Free at the next start: every account is there.
    TRights_Mg free;
    EXPECT_EQ(names(free.Users), every);
}

// Another process keeps reading the rights file for longer than a save waits, on the real
// message service: the wrong password cannot be counted, so the person is told that, not
// "Invalid Pasword.", and the dialog takes no further password, not even the right one.
TEST_F(Manager, ARefusalThatCannotBeSavedIsSaidAndNoGuessFollows) {
    REQUIRE_PEER("Xvfb");
    const vantu::testing::PrivateDisplay display;
    ASSERT_TRUE(display.ok()) << display.error().toStdString();
    OtherProcess reader(RightsFileName(), "read", 120000);
    ASSERT_TRUE(reader.holds);
    QProcess child;
    child.setProcessEnvironment(display.environment());
    child.setProgram(QStringLiteral(VANTU_LOGIN_CHILD));
    child.setArguments({"--at-message", home.filePath("config"), "Anna", "wrong", "Abc1"});
    child.start();
    const QString told =
        "The login was refused, and the attempt could not be recorded in the rights file \"" +
        RightsFileName() +
        "\": another program holds it, or it cannot be written. No further attempt is taken "
        "here: close this window and try again later.";
    EXPECT_EQ(QString::fromUtf8(lineFrom(child)), "shown " + told)
        << child.readAllStandardError().toStdString();
    EXPECT_EQ(lineFrom(child), "then open, OK disabled");
    child.kill();
    ASSERT_TRUE(child.waitForFinished(60000));
    reader.letGo();
    TRights_Mg after;
    EXPECT_EQ(after.Users.Find("Anna")->NbErrorPwd, 0) << "as the person was told";
}

// A save that meets another process reading or saving the file waits, with the wait cursor,
// until it lets go, then writes.
TEST_F(Manager, ASaveMeetingAFileHeldForAMomentWaitsThenWrites) {
    const bool peers = RightsPeersReady();
    for (const char* access : {"read", "write"}) {
        SCOPED_TRACE(access);
        OtherProcess other(RightsFileName(), access, 2000);
        ASSERT_TRUE(other.holds);
        recorder.clear();
        user("Ben").Description = access;
        mg->Save();
        EXPECT_EQ(recorder.busyCalls(), (std::vector<bool>{true, false}));
        TRights_Mg reloaded;
        EXPECT_EQ(reloaded.Users.Find("Ben")->Description, access);
        if (peers) {
            EXPECT_EQ(peerProperty("Ben", "Description"), access);
        }
    }
}

// Switching security off over a file that could not be opened at the start writes the switch
// into the file as it is: its accounts stay.
TEST_F(Manager, TheSwitchOverAFileThatCouldNotBeOpenedLeavesItsAccounts) {
    {
        const auto file = TStorageStruct::OpenToWrite(RightsFileName(), false);
        file->SetActivate(1);
        file->Commit();
    }
    OtherProcess other(RightsFileName(), "write", 30000);
    ASSERT_TRUE(other.holds);
    TRights_Mg started;
    EXPECT_EQ(names(started.Users), (QStringList{"Administrator", "Default"}));
    other.letGo();
    started.Deactivate();
    EXPECT_EQ(TZVntRegistry().GetValue2(), 2);
    EXPECT_EQ(recorder.texts(), QStringList{}) << "no list was left out";
    // The registry set aside: the file alone says off now, where it said on.
    TZVntRegistry().SetValue2(0);
    TRights_Mg free;
    EXPECT_FALSE(CurrentProfil().Active);
    EXPECT_EQ(names(free.Users), (QStringList{"Administrator", "Default", "Anna", "Ben"}));
    EXPECT_FALSE(QFile::exists(RightsFileName() + ".bak"));
    REQUIRE_PEER(vantu::testing::olefileAvailable(), "python3-olefile");
    const auto activate = vantu::testing::runOlefile(
        "import olefile,sys\n"
        "print(olefile.OleFileIO(sys.argv[1]).openstream('Activate').read().hex())",
        {RightsFileName()});
    EXPECT_EQ(activate.out.trimmed(), "0202") << "an 8-bit integer, 2";
    if (RightsPeersReady()) {
        EXPECT_EQ(peerUserNames(RightsFileName()),
                  (QStringList{"Administrator", "Default", "Anna", "Ben"}));
    }
}

// Another process locks Anna (three wrong passwords, then killed), a second session counts a
// wrong password of Ben's and adds Carl, all after this session read the file: its login,
// with one more wrong password of Ben's, then cancelled, keeps all of it.
TEST_F(Manager, AnOlderSessionsLoginKeepsWhatOthersSavedSince) {
    const bool peers = RightsPeersReady();
    TRights_Mg older;
    QProcess locker;
    locker.setProgram(QStringLiteral(VANTU_LOGIN_CHILD));
    locker.setArguments({home.filePath("config"), "Anna", "wrong"});
    locker.start();
    ASSERT_TRUE(locker.waitForFinished(120000));
    ASSERT_EQ(locker.readAllStandardOutput(), "refused 3\n");
    {
        TRights_Mg newer;
        ASSERT_EQ(TSvrUsers::CheckLogin("Ben", "wrong", newer.Users), lrRefused);
        auto carl = std::make_unique<TUser>();
        carl->UserName = "Carl";
        carl->SetPassword("Carl1x");
        newer.Users.Add(std::move(carl));
        newer.Save();
    }
    const auto wrongForBen = [](QWidget& d) {
        type(d, "edUserName", "Ben");
        type(d, "edtPwd", "wrong");
        press(d, "btnOk");
        press(d, "btnCancel");
    };
    onModal("ConnectUser_Dg", wrongForBen);
    bool cancel = false;
    older.ConnectNewUser(cancel);
    EXPECT_TRUE(cancel);

    TRights_Mg next;
    EXPECT_EQ(names(next.Users), (QStringList{"Administrator", "Default", "Anna", "Ben", "Carl"}));
    EXPECT_TRUE(next.Users.Find("Anna")->GetLockUser());
    EXPECT_EQ(next.Users.Find("Ben")->NbErrorPwd, 2) << "one of each session";
    if (peers) {
        EXPECT_EQ(peerProperty("Anna", "LockUser"), "True");
        EXPECT_EQ(peerProperty("Ben", "NbErrorPwd"), "2");
        EXPECT_EQ(peerProperty("Carl", "UserName"), "Carl");
    }
}

// The administration of a session that read the file before another one saved it changes
// what it edits in the file as it is now: Anna stays locked and Ben's count stays, another
// session's user and profile stay, and the profiles renamed and deleted here follow into
// that user too.
TEST_F(Manager, AnOlderSessionsEditsGoIntoTheFileAsItIsNow) {
    TRights_Mg older;
    {
        TRights_Mg newer;
        newer.Users.Find("Anna")->SetLockUser(true);
        newer.Users.Find("Ben")->NbErrorPwd = 2;
        auto carl = std::make_unique<TUser>();
        carl->UserName = "Carl";
        carl->SetPassword("Carl1x");
        carl->Profils = {"Sales", "Stock"};
        newer.Users.Add(std::move(carl));
        newer.Profils.Add(std::make_unique<TProfil>(nullptr, "Night"));
        newer.Save();
    }
    bool cancel = true;
    for (const char* name : {"Anna", "Ben"}) {
        onModal("User_Dg", [name](QWidget& d) {
            type(d, "edtDesc", QStringLiteral("Edited: ") + name);
            press(d, "btnOk");
        });
        QString edited = name;
        older.ModifyUser(cancel, edited);
        EXPECT_FALSE(cancel);
    }
    onModal("Profils_Dg", [](QWidget& d) {
        auto& dialog = dynamic_cast<TProfils_Dg&>(d);
        dialog.edtCurrentProfil->selectAll();
        QTest::keyClicks(dialog.edtCurrentProfil, "Retail");
        press(d, "btOk");
    });
    QString profil = "Sales";
    older.ModifyProfil(cancel, profil);
    EXPECT_FALSE(cancel);
    recorder.queueAnswer(mrYes);
    older.DeleteProfil(cancel, "Stock");
    EXPECT_FALSE(cancel);

    TRights_Mg next;
    EXPECT_EQ(names(next.Users), (QStringList{"Administrator", "Default", "Anna", "Ben", "Carl"}));
    EXPECT_EQ(names(next.Profils), (QStringList{"Administrator", "Default", "Retail", "Night"}));
    const TUser& anna = *next.Users.Find("Anna");
    EXPECT_TRUE(anna.GetLockUser());
    EXPECT_EQ(anna.Description, "Edited: Anna");
    EXPECT_EQ(anna.Profils, QStringList{"Retail"});
    const TUser& ben = *next.Users.Find("Ben");
    EXPECT_EQ(ben.NbErrorPwd, 2);
    EXPECT_EQ(ben.Description, "Edited: Ben");
    EXPECT_EQ(ben.Profils, QStringList{"Retail"});
    EXPECT_EQ(next.Users.Find("Carl")->Profils, QStringList{"Retail"});
    if (RightsPeersReady()) {
        EXPECT_EQ(peerProperty("Anna", "LockUser"), "True");
        EXPECT_EQ(peerProperty("Carl", "Profils"), "Retail");
    }
}

// The new password is checked against the current and every former one off the dialog's
// thread: the dialog's timers fire meanwhile, and the rule still holds.
TEST_F(Manager, AChangeAmongManyFormerPasswordsLeavesTheDialogRunning) {
    for (int i = 0; i < 200; ++i)
        user("Anna").Olds << PasswordDigest(QStringLiteral("Old%1x").arg(i));
    struct Case {
        const char* NewPassword;
        bool Changed;
        QStringList Told;
    };
    const Case cases[] = {
        {"Old150x", false, {"Password already exists. Please enter a new password."}},
        {"Abc1", false, {"Password already exists. Please enter a new password."}},
        {"New1x", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.NewPassword);
        recorder.clear();
        int firedDuring = 0;
        onModal("ConnectUser_Dg", [&](QWidget& d) {
            type(d, "edtPwd", "Abc1");
            press(d, "btnOk");
            type(d, "edtNewPwd", c.NewPassword);
            type(d, "edtConfirmNewPwd", c.NewPassword);
            QWidget* dialog = &d;
            const QString stored = user("Anna").GetPassword();
            QTimer::singleShot(0, dialog, [&, dialog, stored] {
                if (!dialog->isEnabled() && user("Anna").GetPassword() == stored)
                    ++firedDuring;
            });
            press(d, "btnOk");
            if (d.isVisible())
                press(d, "btnCancel");
        });
        const QString before = user("Anna").GetPassword();
        mg->ChangeUserPwd("Anna");
        EXPECT_EQ(firedDuring, 1);
        EXPECT_EQ(user("Anna").GetPassword() != before, c.Changed);
        EXPECT_TRUE(PasswordMatches(c.NewPassword, user("Anna").GetPassword()) || !c.Changed);
        EXPECT_EQ(recorder.texts(), c.Told);
    }
    EXPECT_EQ(user("Anna").Olds.size(), 201);
}

TEST_F(Manager, SwitchingSecurityOnAsksForTheAdministratorsPasswordFirst) {
    // The password dialog cancelled: nothing changes.
    onModal("ConnectUser_Dg", [](QWidget& d) {
        auto& dialog = dynamic_cast<TConnectUser_Dg&>(d);
        EXPECT_TRUE(dialog.pnlChangePwd->isVisible());
        EXPECT_EQ(dialog.edUserName->text(), "Administrator");
        EXPECT_EQ(dialog.lblDescription->text(),
                  "You can change now your password. Enter a new password and confirm.");
        press(d, "btnCancel");
    });
    bool cancel = false;
    mg->UpdateActivate(cancel, 1);
    EXPECT_TRUE(cancel);
    EXPECT_FALSE(CurrentProfil().Active);
    EXPECT_EQ(CurrentProfil().UserName, "Administrator");
    EXPECT_EQ(TZVntRegistry().GetValue2(), 0);

    // The password set, the login cancelled: security stays off, the guest is connected.
    onModal("ConnectUser_Dg", [](QWidget& d) {
        type(d, "edtNewPwd", "Root9x");
        type(d, "edtConfirmNewPwd", "Root9x");
        press(d, "btnOk");
        onModal("ConnectUser_Dg", [](QWidget& login) { press(login, "btnCancel"); });
    });
    mg->UpdateActivate(cancel, 1);
    EXPECT_TRUE(cancel);
    EXPECT_FALSE(CurrentProfil().Active);
    EXPECT_EQ(CurrentProfil().UserName, "Default");
    EXPECT_TRUE(PasswordMatches("Root9x", TZVntRegistry().GetValue1()));

    // With a password, only the login is asked.
    onModal("ConnectUser_Dg", [](QWidget& d) {
        type(d, "edUserName", "Administrator");
        type(d, "edtPwd", "Root9x");
        press(d, "btnOk");
    });
    mg->UpdateActivate(cancel, 1);
    EXPECT_FALSE(cancel);
    EXPECT_TRUE(CurrentProfil().Active);
    EXPECT_EQ(CurrentProfil().UserName, "Administrator");
    EXPECT_EQ(TZVntRegistry().GetValue2(), 1);
    TStorageStruct file(RightsFileName());
    EXPECT_EQ(file.GetActivate(), 1);
}

TEST_F(Manager, TheConnectedUserAndTheBuiltInsAreProtected) {
    CurrentProfil().Active = true;
    user("Anna").Profils << "Administrator";
    ASSERT_TRUE(login("Anna", "Abc1"));
    bool cancel = false;
    mg->DeleteUser(cancel, "Anna");
    EXPECT_TRUE(cancel);
    mg->DeleteUser(cancel, "Administrator");
    EXPECT_TRUE(cancel);
    EXPECT_EQ(recorder.texts(), (QStringList{"Can not delete current User Account.",
                                             "Can not delete fixed User Account."}));
    recorder.clear();
    mg->DeleteProfil(cancel, "sales");
    EXPECT_TRUE(cancel);
    mg->DeleteUserProfil(cancel, "Ben", "Sales");
    EXPECT_TRUE(cancel);
    mg->DeleteUserProfil(cancel, "Default", "Default");
    EXPECT_TRUE(cancel);
    EXPECT_EQ(recorder.texts(),
              (QStringList{"Can not delete current Profile.", "Can not delete current Profile.",
                           "Can not delete fixed User Account."}));
    EXPECT_EQ(user("Ben").Profils, (QStringList{"Sales", "Stock"}));
    EXPECT_FALSE(mg->IsCurrentUser("anna")) << "letter case counts here";
}

// The connected account is protected whatever letter case its name is given in, and keeps
// being the connected one when it is renamed.
TEST_F(Manager, TheConnectedAccountStaysProtectedUnderAnyCaseAndAfterARename) {
    CurrentProfil().Active = true;
    user("Anna").Profils << "Administrator";
    ASSERT_TRUE(login("Anna", "Abc1"));
    bool cancel = false;
    mg->DeleteUser(cancel, "ANNA");
    EXPECT_TRUE(cancel);
    EXPECT_TRUE(mg->Users.Exists("Anna"));
    EXPECT_EQ(recorder.texts(), QStringList{"Can not delete current User Account."});
    recorder.clear();

    onModal("User_Dg", [](QWidget& d) {
        type(d, "edtUserName", "Annie");
        press(d, "btnOk");
    });
    QString name = "Anna";
    mg->ModifyUser(cancel, name);
    ASSERT_FALSE(cancel);
    EXPECT_EQ(CurrentProfil().UserName, "Annie");
    EXPECT_TRUE(mg->CanChangePwd()) << "still the connected user";
    mg->DeleteUser(cancel, "annie");
    EXPECT_TRUE(cancel);
    EXPECT_TRUE(mg->Users.Exists("Annie"));
    EXPECT_EQ(recorder.texts(), QStringList{"Can not delete current User Account."});

    // Renaming another user leaves the connected one alone.
    onModal("User_Dg", [](QWidget& d) {
        type(d, "edtUserName", "Benjamin");
        press(d, "btnOk");
    });
    name = "Ben";
    mg->ModifyUser(cancel, name);
    ASSERT_FALSE(cancel);
    EXPECT_EQ(CurrentProfil().UserName, "Annie");
}

TEST_F(Manager, ProfilesAddedToAUserAndTakenFromHim) {
    EXPECT_EQ(mg->AddProfils("Default", {"Sales"}), 1);
    EXPECT_EQ(mg->AddProfils("Nobody", {"Sales"}), 1);
    EXPECT_EQ(mg->AddProfils("anna", {"SALES", "Stock", "Unknown"}), 0);
    EXPECT_EQ(user("Anna").Profils, (QStringList{"Sales", "Stock", "Unknown"}));
    bool cancel = true;
    mg->DeleteUserProfil(cancel, "Anna", "unknown");
    EXPECT_FALSE(cancel);
    EXPECT_EQ(user("Anna").Profils, (QStringList{"Sales", "Stock"}));
    TRights_Mg reloaded;
    EXPECT_EQ(reloaded.Users.Find("Anna")->Profils, (QStringList{"Sales", "Stock"}));
}

TEST_F(Manager, WithoutTheRightToEditUsersNothingChanges) {
    CurrentProfil().Active = true;
    CurrentProfil().SetDefault();
    bool cancel = false;
    QString name = "X";
    mg->CreateUser(cancel, name);
    EXPECT_TRUE(cancel);
    mg->ModifyUser(cancel, name = "Anna");
    EXPECT_TRUE(cancel);
    mg->DeleteUser(cancel, "Ben");
    EXPECT_TRUE(cancel);
    EXPECT_EQ(mg->AddProfils("Anna", {"Stock"}), 1);
    mg->DeleteUserProfil(cancel, "Ben", "Stock");
    EXPECT_TRUE(cancel);
    mg->CreateProfil(cancel, name);
    EXPECT_TRUE(cancel);
    mg->ModifyProfil(cancel, name = "Sales");
    EXPECT_TRUE(cancel);
    mg->DeleteProfil(cancel, "Stock");
    EXPECT_TRUE(cancel);
    mg->UpdateActivate(cancel, 2);
    EXPECT_TRUE(cancel);
    EXPECT_TRUE(CurrentProfil().Active);
    EXPECT_TRUE(recorder.records().empty()) << "no dialog, no question";
    EXPECT_EQ(mg->Users.Count(), 4);
    EXPECT_EQ(user("Ben").Profils, (QStringList{"Sales", "Stock"}));
    for (const char* method :
         {"CreateUser", "ModifyUser", "DeleteUser", "AddProfils", "DeleteUserProfil",
          "CreateProfil", "ModifyProfil", "DeleteProfil", "UpdateActivate"})
        EXPECT_EQ(logEntries(method).size(), 1) << method;
    // With the right it works again.
    CurrentProfil().SetProfil("Anna", {arAdminRightsUse});
    EXPECT_EQ(mg->AddProfils("Anna", {"Stock"}), 0);
}

TEST_F(Manager, ANewUserNeedsAConfirmedPasswordAndANameOfHisOwn) {
    onModal("User_Dg", [](QWidget& d) {
        auto& dialog = dynamic_cast<TUser_Dg&>(d);
        EXPECT_EQ(d.windowTitle(), "New User");
        EXPECT_EQ(dialog.edtUserName->text(), "Default1");
        EXPECT_FALSE(dialog.cbLock->isVisibleTo(&d));
        QStringList held;
        for (int i = 0; i < dialog.lbxUserProfil->count(); ++i)
            held << dialog.lbxUserProfil->item(i)->text();
        EXPECT_EQ(held, QStringList{"Default"});
        // Another user's name in other letter case.
        type(d, "edtUserName", "ANNA");
        type(d, "edtPwd", "Car1x");
        type(d, "edtConfirmPwd", "Car1x");
        dialog.PageControl1->setCurrentIndex(1);
        press(d, "btnOk");
        EXPECT_EQ(dialog.PageControl1->currentWidget(), dialog.tsGeneral);
        EXPECT_EQ(dialog.edtUserName->selectedText(), "ANNA");
        // A mismatch, then a password the rule refuses, even with "must change" checked.
        type(d, "edtUserName", "Carl");
        type(d, "edtConfirmPwd", "Car1y");
        press(d, "btnOk");
        EXPECT_EQ(dialog.edtPwd->text(), "");
        EXPECT_EQ(dialog.edtConfirmPwd->text(), "");
        EXPECT_TRUE(dialog.cbMustChangePwd->isChecked());
        press(d, "btnOk");
        type(d, "edtPwd", "car");
        type(d, "edtConfirmPwd", "car");
        press(d, "btnOk");
        EXPECT_TRUE(d.isVisible());
        type(d, "edtPwd", "Car1x");
        type(d, "edtConfirmPwd", "Car1x");
        type(d, "edtDetailName", "Carl Dahl");
        press(d, "btnOk");
    });
    bool cancel = true;
    QString name;
    mg->CreateUser(cancel, name);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(name, "Carl");
    const QString mismatch = "The password was not correctly confirmed. Please ensure that the "
                             "password and confirmation match exactly.";
    EXPECT_EQ(recorder.texts(),
              (QStringList{"User Name already exists. Please enter a new User Name.", mismatch,
                           mismatch, mismatch}));
    TRights_Mg reloaded;
    TUser* carl = reloaded.Users.Find("Carl");
    ASSERT_NE(carl, nullptr);
    EXPECT_EQ(carl->DetailName, "Carl Dahl");
    EXPECT_TRUE(PasswordMatches("Car1x", carl->GetPassword()));
    EXPECT_TRUE(carl->MustChgPwd);
    EXPECT_EQ(carl->Profils, QStringList{"Default"});
}

TEST_F(Manager, RenamingAUserChecksOtherUsersOnly) {
    onModal("User_Dg", [](QWidget& d) {
        EXPECT_EQ(d.windowTitle(), "Modify User");
        type(d, "edtUserName", "anna");
        press(d, "btnOk");
        EXPECT_TRUE(d.isVisible());
        type(d, "edtUserName", "Ben");
        type(d, "edtDesc", "Stock keeper");
        press(d, "btnOk");
    });
    bool cancel = true;
    QString name = "ben";
    mg->ModifyUser(cancel, name);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(name, "Ben");
    EXPECT_EQ(recorder.texts(),
              QStringList{"User Name already exists. Please enter a new User Name."});
    EXPECT_EQ(user("Ben").Description, "Stock keeper");
    name = "Nobody";
    mg->ModifyUser(cancel, name);
    EXPECT_TRUE(cancel);
}

TEST_F(Manager, TheBuiltInUsersKeepTheirLockedParts) {
    onModal("User_Dg", [](QWidget& d) {
        auto& dialog = dynamic_cast<TUser_Dg&>(d);
        EXPECT_TRUE(dialog.edtUserName->isReadOnly());
        EXPECT_FALSE(dialog.pnlOption->isVisibleTo(&d));
        EXPECT_FALSE(dialog.lbpPwd->isVisibleTo(&d));
        EXPECT_FALSE(dialog.pnlPwd->isVisibleTo(&d));
        for (QPushButton* b : {dialog.btnAddProfil, dialog.btnRemoveProfil, dialog.btnNewProfil})
            EXPECT_FALSE(b->isEnabled());
        press(d, "btnCancel");
    });
    bool cancel = false;
    QString name = "Default";
    mg->ModifyUser(cancel, name);
    EXPECT_TRUE(cancel);
    onModal("User_Dg", [](QWidget& d) {
        auto& dialog = dynamic_cast<TUser_Dg&>(d);
        EXPECT_TRUE(dialog.pnlOption->isVisibleTo(&d));
        EXPECT_FALSE(dialog.cbCanNotChangePwd->isVisibleTo(&d));
        EXPECT_FALSE(dialog.cbLock->isVisibleTo(&d));
        EXPECT_FALSE(dialog.cbUnactivate->isVisibleTo(&d));
        EXPECT_FALSE(dialog.cbMustChangePwd->isEnabled()) << "he has no password yet";
        press(d, "btnCancel");
    });
    mg->ModifyUser(cancel, name = "Administrator");
    EXPECT_TRUE(cancel);
}

TEST_F(Manager, UnlockingGivesATemporaryPasswordToChangeAtTheNextLogin) {
    user("Anna").SetLockUser(true);
    onModal("User_Dg", [](QWidget& d) {
        auto& dialog = dynamic_cast<TUser_Dg&>(d);
        EXPECT_TRUE(dialog.cbLock->isChecked());
        EXPECT_FALSE(dialog.pnlPwd->isVisibleTo(&d));
        dialog.cbLock->setChecked(false);
        EXPECT_TRUE(dialog.pnlPwd->isVisibleTo(&d));
        EXPECT_TRUE(dialog.cbMustChangePwd->isChecked());
        press(d, "btnOk");
        EXPECT_TRUE(d.isVisible()) << "no temporary password";
        type(d, "edtPwd", "Tmp1x");
        type(d, "edtConfirmPwd", "Tmp1x");
        press(d, "btnOk");
    });
    bool cancel = true;
    QString name = "Anna";
    mg->ModifyUser(cancel, name);
    EXPECT_FALSE(cancel);
    TUser& anna = user("Anna");
    EXPECT_FALSE(anna.GetLockUser());
    EXPECT_TRUE(anna.MustChgPwd);
    EXPECT_TRUE(PasswordMatches("Tmp1x", anna.GetPassword()));
    recorder.clear();
    EXPECT_EQ(TSvrUsers::CheckLogin("Anna", "Tmp1x", mg->Users), lrMustChange);
}

TEST_F(Manager, ACancelledProfileDialogPutsTheProfilesBack) {
    const QStringList before = names(mg->Profils);
    const TActionRightSet sales = mg->Profils.Find("Sales")->Actions;
    onModal("Profils_Dg", [](QWidget& d) {
        auto& dialog = dynamic_cast<TProfils_Dg&>(d);
        dialog.NewProfil("");
        dialog.NewProfil("");
        dialog.SelectProfil("Sales");
        dialog.Selected->Actions.Include(arUseBatch);
        dialog.edtCurrentProfil->setText("Renamed");
        press(d, "btCancel");
    });
    bool cancel = false;
    QString name = "Sales";
    mg->ModifyProfil(cancel, name);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(name, "Sales");
    EXPECT_EQ(names(mg->Profils), before);
    EXPECT_EQ(mg->Profils.Find("Sales")->Actions, sales);
}

TEST_F(Manager, RenamedAndDeletedProfilesFollowIntoTheUsers) {
    recorder.queueAnswer(mrYes);
    onModal("Profils_Dg", [](QWidget& d) {
        auto& dialog = dynamic_cast<TProfils_Dg&>(d);
        EXPECT_EQ(dialog.edtCurrentProfil->text(), "Sales");
        // Typing the name of another profile makes it unique.
        QTest::keyClicks(dialog.edtCurrentProfil, "X");
        EXPECT_EQ(dialog.edtCurrentProfil->text(), "SalesX");
        dialog.edtCurrentProfil->selectAll();
        QTest::keyClicks(dialog.edtCurrentProfil, "Stock");
        EXPECT_EQ(dialog.edtCurrentProfil->text(), "Stock1");
        EXPECT_EQ(dialog.lbxProfils->currentItem()->text(), "Stock1");
        dialog.edtCurrentProfil->selectAll();
        QTest::keyClicks(dialog.edtCurrentProfil, "Counter");
        dialog.SelectProfil("Stock");
        dialog.DeleteProfil();
        EXPECT_EQ(dialog.GetSelectedName(), "Counter") << "the one before the deleted one";
        dialog.SelectProfil("Counter");
        press(d, "btOk");
    });
    bool cancel = true;
    QString name = "Sales";
    mg->ModifyProfil(cancel, name);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(name, "Counter");
    EXPECT_EQ(user("Anna").Profils, QStringList{"Counter"});
    EXPECT_EQ(user("Ben").Profils, QStringList{"Counter"});
    TRights_Mg reloaded;
    EXPECT_EQ(reloaded.Users.Find("Ben")->Profils, QStringList{"Counter"});

    recorder.queueAnswer(mrYes);
    mg->DeleteProfil(cancel, "counter");
    EXPECT_FALSE(cancel);
    EXPECT_TRUE(user("Anna").Profils.isEmpty());
}

TEST_F(Manager, TheActionTreeChangesOnlyProfilesOfTheUsers) {
    onModal("Profils_Dg", [](QWidget& d) {
        auto& dialog = dynamic_cast<TProfils_Dg&>(d);
        QTreeWidget* tree = dialog.FrameAG->tvGrpAct;
        auto pressAction = [&](int32_t Action) {
            QTreeWidgetItem* item = dialog.FrameAG->ItemOf(dialog.FrameAG->NodeOf(Action));
            tree->scrollToItem(item);
            QTest::mousePress(tree->viewport(), Qt::RightButton, {},
                              tree->visualItemRect(item).center());
        };
        dialog.SelectProfil("Administrator");
        EXPECT_TRUE(dialog.edtCurrentProfil->isReadOnly());
        EXPECT_FALSE(dialog.miDeleteProfil->isVisible());
        pressAction(arModDesign);
        EXPECT_TRUE(dialog.Selected->Actions.Contains(arModDesign));
        dialog.SelectProfil("Stock");
        EXPECT_FALSE(dialog.edtCurrentProfil->isReadOnly());
        EXPECT_TRUE(dialog.miDeleteProfil->isVisible());
        pressAction(arModDesign);
        pressAction(arPrintStd);
        EXPECT_EQ(dialog.Selected->Actions, (TActionRightSet{arNone, arModPrint, arModDesign}));
        EXPECT_EQ(dialog.FrameAG->NodeOf(arModDesign)->State, TNodeCtxt::nsGranted);
        EXPECT_EQ(dialog.FrameAG->NodeOf(arPrintStd)->State, TNodeCtxt::nsRefused);
        // A group does nothing.
        QTest::mousePress(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(tree->topLevelItem(0)).center());
        dialog.mmDescription->setPlainText("Warehouse\nNight shift");
        press(d, "btOk");
    });
    bool cancel = true;
    QString name = "Stock";
    mg->ModifyProfil(cancel, name);
    EXPECT_FALSE(cancel);
    TRights_Mg reloaded;
    const TProfil& stock = *reloaded.Profils.Find("Stock");
    EXPECT_EQ(stock.Actions, (TActionRightSet{arNone, arModPrint, arModDesign}));
    EXPECT_EQ(stock.Description, (QStringList{"Warehouse", "Night shift"}));
    EXPECT_EQ(reloaded.Profils.Find("Administrator")->Actions, TActionRightSet::All());
}

TEST_F(Manager, ANewProfileFromTheUserDialogIsSavedEvenWhenTheUserIsNot) {
    onModal("User_Dg", [](QWidget& d) {
        auto& dialog = dynamic_cast<TUser_Dg&>(d);
        dialog.PageControl1->setCurrentWidget(dialog.tsMember);
        onModal("Profils_Dg", [](QWidget& p) {
            auto& profiles = dynamic_cast<TProfils_Dg&>(p);
            EXPECT_EQ(profiles.edtCurrentProfil->text(), "Profile");
            press(p, "btOk");
        });
        press(d, "btnNewProfil");
        QStringList held;
        for (int i = 0; i < dialog.lbxUserProfil->count(); ++i)
            held << dialog.lbxUserProfil->item(i)->text();
        EXPECT_EQ(held, (QStringList{"Sales", "Profile"}));
        press(d, "btnCancel");
    });
    bool cancel = false;
    QString name = "Anna";
    mg->ModifyUser(cancel, name);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(user("Anna").Profils, QStringList{"Sales"});
    TRights_Mg reloaded;
    EXPECT_TRUE(reloaded.Profils.Exists("Profile"));
}

TEST_F(Manager, TheConnectedUserChangesHisOwnPassword) {
    CurrentProfil().SetPrintOnly();
    EXPECT_FALSE(mg->CanChangePwd()) << "nobody of that name";
    ASSERT_TRUE(login("Ben", "Ben1x"));
    EXPECT_TRUE(mg->CanChangePwd());
    onModal("ConnectUser_Dg", [](QWidget& d) {
        auto& dialog = dynamic_cast<TConnectUser_Dg&>(d);
        EXPECT_TRUE(dialog.edUserName->isReadOnly());
        EXPECT_FALSE(dialog.pnlChangePwd->isVisible()) << "the current password first";
        type(d, "edtPwd", "Ben1x");
        press(d, "btnOk");
        EXPECT_TRUE(dialog.pnlChangePwd->isVisible());
        type(d, "edtNewPwd", "Ben2y");
        type(d, "edtConfirmNewPwd", "Ben2y");
        press(d, "btnOk");
    });
    mg->ChangePwd();
    TRights_Mg reloaded;
    EXPECT_TRUE(PasswordMatches("Ben2y", reloaded.Users.Find("Ben")->GetPassword()));
    user("Ben").SetCanNotChgPwd(true);
    EXPECT_FALSE(mg->CanChangePwd());
    mg->ChangePwd(); // no dialog
}

} // namespace
