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
#include "platform/testing/Files.h"
#include "platform/testing/Peer.h"
#include "platform/testing/PrivateDisplay.h"
#include "platform/testing/Program.h"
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
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vantu;
using namespace vantu::accesscontrol;
using namespace vantu::accesscontrol::testing;

namespace {

const QString LockedText =
    "Locked Login. This account is locked: only an administrator can unlock it.";
const QString LocksText = "Invalid Pasword. Three wrong passwords in a row have locked this "
                          "account: only an administrator can unlock it.";

// What the login dialog says to each attempt it could not record.
QString notChecked() {
    return "The login cannot be checked now: the rights file \"" + RightsFileName() +
           "\" is held by another program, or cannot be written. Try again in a moment.";
}

// What the rights manager says of a change it could not place in the file.
QString refused(const char* What, const QString& Name) {
    return QStringLiteral("The change to the %1 \"%2\" is not saved: another Vantu has renamed "
                          "or deleted this %1, or given the new name to another one, since this "
                          "Vantu read the rights file. The users and profiles are read again: "
                          "make the change again if it is still needed.")
        .arg(QLatin1String(What), Name);
}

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

// A file nobody may write while this lives, not even the superuser (who is kept out by the
// immutable flag); ok is false when it cannot be made so here.
class Unwritable {
public:
    explicit Unwritable(const QString& File) : m_file(QFile::encodeName(File)) {
        if (::geteuid() != 0) {
            ok = ::chmod(m_file.constData(), 0444) == 0;
            return;
        }
        const int fd = ::open(m_file.constData(), O_RDONLY | O_CLOEXEC);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            ok = m_immutable = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (fd >= 0)
            ::close(fd);
    }
    ~Unwritable() {
        if (!m_immutable) {
            ::chmod(m_file.constData(), 0644);
            return;
        }
        const int fd = ::open(m_file.constData(), O_RDONLY | O_CLOEXEC);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        if (fd >= 0)
            ::close(fd);
    }
    Unwritable(const Unwritable&) = delete;
    Unwritable& operator=(const Unwritable&) = delete;

    bool ok = false;

private:
    QByteArray m_file;
    bool m_immutable = false;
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
    // The login dialog in a process of its own, the passwords typed in turn: what it told of
    // each, then "accepted" or "open".
    QStringList attemptsInChild(const QString& Name, const QStringList& Passwords) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.setProgram(QStringLiteral(VANTU_LOGIN_CHILD));
        child.setArguments(QStringList{"--attempts", home.filePath("config"), Name} + Passwords);
        child.start();
        EXPECT_TRUE(child.waitForFinished(300000));
        return QString::fromUtf8(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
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

// The third wrong password says that it locked the account, and who can unlock it.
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
    EXPECT_EQ(recorder.texts(), (QStringList{"Invalid Pasword.", "Invalid Pasword.", LocksText}));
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

// The program killed while its real message box tells of a wrong password, on a display of the
// test's own, as a person ends it at that moment: the refusal is in the file already, and so
// is the lock of the third one.
TEST_F(Manager, AKillWhileAWrongPasswordIsShownKeepsTheCount) {
    REQUIRE_PEER("Xvfb");
    const vantu::testing::PrivateDisplay display;
    ASSERT_TRUE(display.ok()) << display.error().toStdString();
    struct Case {
        const char* Name;
        int Before;
        QString Shown;
        int After;
        bool Locked;
    };
    const Case cases[] = {
        {"a wrong password", 0, "Invalid Pasword.", 1, false},
        {"the third, which locks the account", 2, LocksText, 0, true},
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
        EXPECT_EQ(QString::fromUtf8(lineFrom(child)), "shown " + c.Shown)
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
        // The Administrator, whom no count locks, is checked though his count cannot be kept;
        // the person is told at the save after the login.
        EXPECT_EQ(recorder.texts(), (QStringList{"Unknown user name.", "Invalid Pasword.", told}));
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

// Two accounts of the system share one data root, each with settings of its own. A switches
// security on, and later off; after each, B starts once while the file can be read, then again
// while another process holds it past the wait: security stays as B last read it from the file,
// on or off, as his own settings now keep it (crudini reads them).
TEST_F(Manager, TheSwitchEachAccountSawHoldsWhenTheFileIsHeld) {
    user("Administrator").SetPassword("Root9x");
    user("Administrator").MustChgPwd = false;
    mg->Save();
    const QString settingsA = home.filePath("config");
    const QString settingsB = home.filePath("configB");
    const auto as = [](const QString& Settings) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Settings);
        CurrentProfil() = TCurrentProfil();
    };
    struct Step {
        const char* Name;
        uint8_t Mode; // what A switches: 1 on, 2 off
        bool Active;
    };
    const Step steps[] = {{"switched on", 1, true}, {"switched off", 2, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Name);
        as(settingsA);
        {
            TRights_Mg a;
            CurrentProfil().SetProfil("Administrator", TActionRightSet::All());
            if (step.Mode == 1) // switching on asks for a login
                onModal("ConnectUser_Dg", [](QWidget& d) {
                    type(d, "edUserName", "Administrator");
                    type(d, "edtPwd", "Root9x");
                    press(d, "btnOk");
                    if (d.isVisible())
                        press(d, "btnCancel");
                });
            bool cancel = true;
            a.UpdateActivate(cancel, step.Mode);
            ASSERT_FALSE(cancel);
            ASSERT_EQ(TZVntRegistry().GetValue2(), step.Mode);
        }

        as(settingsB);
        {
            TRights_Mg once;
            EXPECT_EQ(CurrentProfil().Active, step.Active);
        }
        EXPECT_EQ(TZVntRegistry().GetValue2(), step.Mode);
        as(settingsB);
        OtherProcess other(RightsFileName(), "write", 30000);
        ASSERT_TRUE(other.holds);
        TRights_Mg held;
        EXPECT_TRUE(other.running()) << "given up before the other process let go";
        EXPECT_EQ(CurrentProfil().Active, step.Active);
        other.letGo();
        if (vantu::testing::peerReady("crudini")) {
            const auto read = vantu::testing::runProgram(
                "crudini", {"--get", settingsB + "/Morvi Systems/Vantu.conf", "Params", "Value2"});
            EXPECT_EQ(read.out.trimmed(), QString::number(step.Mode)) << read.err.toStdString();
        }
    }
}

// The Administrator whose password the registry keeps logs in with it over a rights file that
// could not be opened at the start, and is not made to choose another that would not outlast
// the file's.
TEST_F(Manager, TheAdministratorLogsInWithTheRegistrysPasswordOverAHeldFile) {
    TZVntRegistry().SetValue1(PasswordDigest("Root9x"));
    TZVntRegistry().SetValue2(1);
    CurrentProfil() = TCurrentProfil();
    OtherProcess other(RightsFileName(), "write", 30000);
    ASSERT_TRUE(other.holds);
    TRights_Mg started;
    EXPECT_EQ(names(started.Users), (QStringList{"Administrator", "Default"}));
    bool panel = true;
    onModal("ConnectUser_Dg", [&panel](QWidget& d) {
        type(d, "edUserName", "Administrator");
        type(d, "edtPwd", "Root9x");
        press(d, "btnOk");
        panel = dynamic_cast<TConnectUser_Dg&>(d).pnlChangePwd->isVisible();
        if (d.isVisible())
            press(d, "btnCancel");
    });
    bool cancel = true;
    started.ConnectNewUser(cancel);
    EXPECT_FALSE(panel) << "no new password asked";
    EXPECT_FALSE(cancel);
    EXPECT_EQ(CurrentProfil().UserName, "Administrator");
    EXPECT_TRUE(CurrentProfil().Active);
    other.letGo();
}

// Another process keeps reading the rights file for longer than a save waits, on the real
// message service: the wrong password is not compared, so the person is told only that the
// login cannot be checked now, and so is the right one typed next.
TEST_F(Manager, AnAttemptThatCannotBeRecordedIsSaidOnTheScreen) {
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
    EXPECT_EQ(QString::fromUtf8(lineFrom(child)), "shown " + notChecked())
        << child.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(lineFrom(child)), "shown " + notChecked()) << "the right one";
    child.kill();
    ASSERT_TRUE(child.waitForFinished(60000));
    reader.letGo();
    TRights_Mg after;
    EXPECT_EQ(after.Users.Find("Anna")->NbErrorPwd, 0) << "as the person was told";
}

// While another process reads the rights file past the wait, or while the file cannot be
// written, no password is compared, the right one no more than four wrong ones: each is told
// only that the login cannot be checked now, and nothing is counted. With the file free, each
// attempt is in the file as Free Pascal reads it, and the third wrong password locks the
// account, saying so; the right one then says it is locked.
TEST_F(Manager, AnAttemptThatCannotBeRecordedIsNotChecked) {
    const bool peers = RightsPeersReady();
    const auto anna = [this] {
        return peerProperty("Anna", "NbErrorPwd") + " " + peerProperty("Anna", "LockUser");
    };
    struct Step {
        QStringList Passwords;
        QStringList Told;
        QString Anna;
    };
    const Step free[] = {
        {{"wrong1", "wrong2"}, {"Invalid Pasword.", "Invalid Pasword.", "open"}, "2 False"},
        {{"wrong3", "Abc1"}, {LocksText, LockedText, "open"}, "0 True"},
    };
    for (const Step& step : free) {
        EXPECT_EQ(attemptsInChild("Anna", step.Passwords), step.Told);
        if (peers) {
            EXPECT_EQ(anna(), step.Anna);
        }
    }
    {
        TRights_Mg unlock;
        unlock.Users.Find("Anna")->SetLockUser(false);
        unlock.Save();
    }

    const QStringList guesses{"wrong1", "wrong2", "wrong3", "wrong4", "Abc1"};
    QStringList told;
    for (qsizetype i = 0; i < guesses.size(); ++i)
        told << notChecked();
    told << "open";
    {
        SCOPED_TRACE("read by another process");
        OtherProcess reader(RightsFileName(), "read", 300000);
        ASSERT_TRUE(reader.holds);
        EXPECT_EQ(attemptsInChild("Anna", guesses), told);
    }
    if (peers) {
        EXPECT_EQ(anna(), "0 False");
    }
    SCOPED_TRACE("not writable");
    const Unwritable unwritable(RightsFileName());
    if (!unwritable.ok) {
        GTEST_SKIP() << "the rights file cannot be made read-only here";
    }
    EXPECT_EQ(attemptsInChild("Anna", guesses), told);
    TRights_Mg after;
    EXPECT_EQ(after.Users.Find("Anna")->NbErrorPwd, 0);
    EXPECT_FALSE(after.Users.Find("Anna")->GetLockUser());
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

// Another administrator renames Anna to "Anne" after this session read the file. A login under
// her old name finds no account of that name there: the lists are read again, the name is
// unknown, and nothing is counted. Under her new name, which the lists read again know, her wrong
// password is counted on her account, as Free Pascal reads it, and the right one logs her in.
TEST_F(Manager, ALoginToAnAccountRenamedElsewhereReadsTheListsAgain) {
    const bool peers = RightsPeersReady();
    {
        TRights_Mg other;
        other.Users.Find("Anna")->UserName = "Anne";
        ASSERT_TRUE(other.Save());
    }
    recorder.clear();
    EXPECT_FALSE(login("Anna", "Abc1"));
    EXPECT_EQ(recorder.texts(), QStringList{"Unknown user name."});
    EXPECT_EQ(names(mg->Users), (QStringList{"Administrator", "Default", "Anne", "Ben"}));
    if (peers) {
        EXPECT_EQ(peerProperty("Anne", "NbErrorPwd"), "0");
    }
    recorder.clear();
    EXPECT_FALSE(login("Anne", "wrong"));
    EXPECT_EQ(recorder.texts(), QStringList{"Invalid Pasword."});
    if (peers) {
        EXPECT_EQ(peerProperty("Anne", "NbErrorPwd"), "1");
    }
    EXPECT_TRUE(login("Anne", "Abc1"));
    EXPECT_EQ(CurrentProfil().UserName, "Anne");
}

// Another process locks Anna (three wrong passwords, then killed), a second session counts a
// wrong password of Ben's and adds Carl, all after this session read the file. Its login checks
// each account as the file holds it then: Anna's right password meets her lock, and two wrong
// ones of Ben's make the third of both sessions, which locks him. Cancelled, it keeps it all.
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
    recorder.clear();
    onModal("ConnectUser_Dg", [](QWidget& d) {
        type(d, "edUserName", "Anna");
        type(d, "edtPwd", "Abc1");
        press(d, "btnOk");
        for (int attempt = 0; attempt < 2; ++attempt) {
            type(d, "edUserName", "Ben");
            type(d, "edtPwd", "wrong");
            press(d, "btnOk");
        }
        press(d, "btnCancel");
    });
    bool cancel = false;
    older.ConnectNewUser(cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(recorder.texts(), (QStringList{LockedText, "Invalid Pasword.", LocksText}));

    TRights_Mg next;
    EXPECT_EQ(names(next.Users), (QStringList{"Administrator", "Default", "Anna", "Ben", "Carl"}));
    EXPECT_TRUE(next.Users.Find("Anna")->GetLockUser());
    EXPECT_TRUE(next.Users.Find("Ben")->GetLockUser()) << "the third of both sessions";
    if (peers) {
        EXPECT_EQ(peerProperty("Anna", "LockUser"), "True");
        EXPECT_EQ(peerProperty("Ben", "LockUser"), "True");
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

// Another administrator renames Anna to "Anne" (or "Sales" to "Retail", or makes a "Carl")
// after this one read the file. Each change this one then makes to the account under its old
// name (or renaming Ben to "Carl") is refused with a message naming it, and the lists are read
// again; the file keeps the account as the other left it, as Free Pascal reads it.
TEST_F(Manager, AChangeToAnAccountAnotherVantuRenamedIsRefused) {
    const bool peers = RightsPeersReady();
    const QByteArray baseline = vantu::testing::fileBytes(RightsFileName());
    const auto onUserDialog = [](std::function<void(TUser_Dg&)> Edit) {
        return [Edit](TRights_Mg& Mg, bool& Cancel) {
            onModal("User_Dg", [Edit](QWidget& d) {
                Edit(dynamic_cast<TUser_Dg&>(d));
                press(d, "btnOk");
                if (d.isVisible())
                    press(d, "btnCancel");
            });
            QString name = "Anna";
            Mg.ModifyUser(Cancel, name);
            EXPECT_EQ(name, "Anna");
        };
    };
    const auto renameAnna = [](TRights_Mg& Other) { Other.Users.Find("Anna")->UserName = "Anne"; };
    struct Case {
        const char* Name;
        std::function<void(TRights_Mg&)> Before; // saved before either reads the file
        std::function<void(TRights_Mg&)> Other;  // what the other administrator saves
        std::function<void(TRights_Mg&, bool&)> Change;
        QString Refused;
        // As Free Pascal reads the file afterwards: property, value.
        const char* Account;
        const char* Property;
        const char* Value;
    };
    const Case cases[] = {
        {"disabled",
         {},
         renameAnna,
         onUserDialog([](TUser_Dg& d) { d.cbUnactivate->setChecked(true); }),
         refused("user", "Anna"),
         "Anne",
         "ActiveUser",
         "True"},
        {"locked",
         {},
         renameAnna,
         onUserDialog([](TUser_Dg& d) { d.cbLock->setChecked(true); }),
         refused("user", "Anna"),
         "Anne",
         "LockUser",
         "False"},
        {"unlocked with a temporary password",
         [](TRights_Mg& m) { m.Users.Find("Anna")->SetLockUser(true); }, renameAnna,
         onUserDialog([](TUser_Dg& d) {
             d.cbLock->setChecked(false);
             d.edtPwd->setText("Tmp1x");
             d.edtConfirmPwd->setText("Tmp1x");
         }),
         refused("user", "Anna"), "Anne", "LockUser", "True"},
        {"deleted",
         {},
         renameAnna,
         [this](TRights_Mg& Mg, bool& Cancel) {
             recorder.queueAnswer(mrYes);
             Mg.DeleteUser(Cancel, "Anna");
         },
         refused("user", "Anna"),
         "Anne",
         "UserName",
         "Anne"},
        {"a right taken from a profile",
         {},
         [](TRights_Mg& Other) { Other.Profils.Find("Sales")->ProfilName = "Retail"; },
         [](TRights_Mg& Mg, bool& Cancel) {
             onModal("Profils_Dg", [](QWidget& d) {
                 auto& dialog = dynamic_cast<TProfils_Dg&>(d);
                 dialog.SelectProfil("Sales");
                 dialog.Selected->Actions.Exclude(arFileOpen);
                 press(d, "btOk");
             });
             QString name = "Sales";
             Mg.ModifyProfil(Cancel, name);
         },
         refused("profile", "Sales"),
         nullptr,
         nullptr,
         nullptr},
        {"renamed to a name the other gave to a new user",
         {},
         [](TRights_Mg& Other) {
             auto carl = std::make_unique<TUser>();
             carl->UserName = "Carl";
             carl->SetPassword("Carl1x");
             Other.Users.Add(std::move(carl));
         },
         [](TRights_Mg& Mg, bool& Cancel) {
             onModal("User_Dg", [](QWidget& d) {
                 type(d, "edtUserName", "Carl");
                 press(d, "btnOk");
             });
             QString name = "Ben";
             Mg.ModifyUser(Cancel, name);
         },
         refused("user", "Ben"),
         "Ben",
         "UserName",
         "Ben"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        vantu::testing::writeFile(RightsFileName(), baseline);
        if (c.Before) {
            TRights_Mg before;
            c.Before(before);
            before.Save();
        }
        TRights_Mg mine;
        {
            TRights_Mg other;
            c.Other(other);
            ASSERT_TRUE(other.Save());
        }
        recorder.clear();
        bool cancel = false;
        c.Change(mine, cancel);
        EXPECT_TRUE(cancel) << "nothing changed";
        EXPECT_EQ(recorder.texts().filter("is not saved"), QStringList{c.Refused});
        // Read again: the lists are the file's.
        TRights_Mg file;
        EXPECT_EQ(names(mine.Users), names(file.Users));
        EXPECT_EQ(names(mine.Profils), names(file.Profils));
        if (c.Account) {
            const TUser* here = mine.Users.Find(c.Account);
            ASSERT_NE(here, nullptr);
            EXPECT_EQ(here->GetActiveUser(), file.Users.Find(c.Account)->GetActiveUser());
            EXPECT_EQ(here->GetLockUser(), file.Users.Find(c.Account)->GetLockUser());
            if (peers) {
                EXPECT_EQ(peerProperty(c.Account, c.Property), c.Value);
            }
        } else {
            ASSERT_TRUE(file.Profils.Exists("Retail"));
            EXPECT_EQ(file.Profils.Find("Retail")->Actions,
                      (TActionRightSet{arModDesign, arFileOpen}));
            if (peers) {
                const QStringList profils =
                    PeerReadsStream(RightsFileName(), "Profils", home.filePath("peer"));
                EXPECT_TRUE(profils.contains("2 TProfil.ProfilName=Retail"))
                    << profils.join('\n').toStdString();
                EXPECT_TRUE(profils.contains(
                    "2 TProfil.ActionsSave=" +
                    QString::number(TActionRightSet{arModDesign, arFileOpen}.Mask())));
            }
        }
    }
    // A change to an account nobody renamed goes in as before.
    vantu::testing::writeFile(RightsFileName(), baseline);
    TRights_Mg mine;
    recorder.clear();
    bool cancel = true;
    onUserDialog([](TUser_Dg& d) { d.cbUnactivate->setChecked(true); })(mine, cancel);
    EXPECT_FALSE(cancel);
    EXPECT_TRUE(recorder.texts().isEmpty());
    TRights_Mg file;
    EXPECT_FALSE(file.Users.Find("Anna")->GetActiveUser());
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
