// Actions, profiles, users and the login and password rules, without the rights file.
#include "RightsTestEnv.h"

#include "accesscontrol/ARActions.h"
#include "accesscontrol/ARPassword.h"
#include "accesscontrol/ARProfil.h"
#include "accesscontrol/ARSvrProfils.h"
#include "accesscontrol/ARSvrUsers.h"
#include "common/zVntRegistry.h"
#include "platform/datetime/DateTime.h"
#include "platform/filer/Filer.h"

#include <functional>

using namespace vantu;
using namespace vantu::accesscontrol;
using namespace vantu::accesscontrol::testing;

namespace {

// Shown when an account is refused without its password being tried, while LocksText belongs to
// the one attempt that causes the lock. Both are compared character for character, so a change of
// wording in the login code has to be made here as well.
const QString LockedText =
    "Locked Login. This account is locked: only an administrator can unlock it.";
const QString LocksText = "Invalid Pasword. Three wrong passwords in a row have locked this "
                          "account: only an administrator can unlock it.";

// Walks every code from 0 up to ActionRightCount, so a name added, moved or forgotten in the table
// shows up as a wrong entry at a known index.
TEST(Actions, NamesByCodeWithTheReservedThirtyOneLeftOut) {
    QStringList names;
    for (int32_t code = 0; code < ActionRightCount; ++code)
        names << ActionRightName(code);
    EXPECT_EQ(names.first(), "arFirst");
    EXPECT_EQ(names[arModPrint], "arModPrint");
    EXPECT_EQ(names[arFileFormat], "arFileFormat");
    EXPECT_EQ(names[arAdminBacRes], "arAdminBacRes");
    EXPECT_EQ(names[31], "");
    EXPECT_EQ(names[arToolsOption], "arToolsOption");
    EXPECT_EQ(names[arDSPhrasebookView], "arDSPhrasebookView");
    EXPECT_EQ(names.last(), "arLast");
    // Qt treats a null and an empty string as equal, so this counts the codes without a name:
    // exactly one, which is 31.
    EXPECT_EQ(names.count(QString()), 1);
    // removeDuplicates returns how many entries it dropped; 0 means that no two codes share a
    // name.
    EXPECT_EQ(names.removeDuplicates(), 0);
    for (int32_t outside : {-1, 40, 63})
        EXPECT_EQ(ActionRightName(outside), "") << outside;
}

// A set is a 64-bit mask with one bit per action code, of which only codes 0 to 39 are in use.
TEST(Actions, SetsHoldFortyActionsAndNoMore) {
    TActionRightSet set{arNone, arPrintStd};
    EXPECT_TRUE(set.Contains(1));
    EXPECT_FALSE(set.Contains(2));
    // 40 and 63 would still fit in the mask but are no actions, while -1 and 64 cannot even be
    // used as shift counts. Contains must answer false to all four.
    for (int32_t outside : {-1, 40, 63, 64})
        EXPECT_FALSE(TActionRightSet::All().Contains(outside)) << outside;
    // Including a code out of range is ignored, not reported: the mask below still has only bit 1
    // for arNone and bit 21 for arPrintStd.
    set.Include(40);
    set.Include(-3);
    EXPECT_EQ(set.Mask(), (uint64_t(1) << 1) | (uint64_t(1) << 21));
    EXPECT_TRUE(TActionRightSet().IsSubsetOf(set));
    EXPECT_TRUE(set.IsSubsetOf(TActionRightSet::All()));
    EXPECT_FALSE(TActionRightSet::All().IsSubsetOf(set));
}

TEST(Profiles, ActionsSaveIsTheBitMaskOfTheActions) {
    TProfilsList profils;
    TSvrProfils::AddFixedProfils(profils);
    ASSERT_EQ(profils.Count(), 2);
    EXPECT_EQ(profils[0]->ProfilName, "Administrator");
    EXPECT_EQ(profils[0]->Fixed, fpAdmin);
    // The forty low bits all set, 2^40 - 1: the Administrator profile holds every code, the
    // nameless 31 included.
    EXPECT_EQ(profils[0]->GetActionsSave(), 1099511627775);
    EXPECT_EQ(profils[1]->ProfilName, "Default");
    EXPECT_EQ(profils[1]->Fixed, fpInvite);
    // 2097152 + 8 + 2, that is bits 21, 3 and 1: arPrintStd, arModPrint and arNone.
    EXPECT_EQ(profils[1]->GetActionsSave(), 2097162);

    TProfil profil;
    EXPECT_EQ(profil.ProfilName, "Default");
    EXPECT_EQ(profil.Actions, (TActionRightSet{arNone, arModPrint, arPrintStd}));
    // Bit 63 is the sign bit of the saved number and stands for no action, so it is dropped and
    // the set ends up empty.
    profil.SetActionsSave(int64_t(uint64_t(1) << 63));
    EXPECT_TRUE(profil.Actions.IsEmpty());
    // -1 has all 64 bits set; only the forty that stand for actions are kept, which makes the set
    // equal to All().
    profil.SetActionsSave(-1);
    EXPECT_EQ(profil.Actions, TActionRightSet::All());
}

// CopyFrom turns the order round, so one copy reads C, B, A and a copy of that copy reads A, B, C
// again. Code that copies a list out and back relies on both turns; keeping the order in just one
// of them would reverse the profiles.
TEST(Profiles, CopyingTheListTwiceRestoresItsOrder) {
    TProfilsList first;
    for (const char* name : {"A", "B", "C"})
        first.Add(std::make_unique<TProfil>(nullptr, name));
    TProfilsList copy, again;
    copy.CopyFrom(first);
    again.CopyFrom(copy);
    QStringList copied, restored;
    TSvrProfils::GetNames(copied, copy);
    TSvrProfils::GetNames(restored, again);
    EXPECT_EQ(copied, (QStringList{"C", "B", "A"}));
    EXPECT_EQ(restored, (QStringList{"A", "B", "C"}));
    // A copied profile keeps the serial of its source, even through two copies, so it can still be
    // recognised as the same profile.
    EXPECT_EQ(again[0]->Serial(), first[0]->Serial());
}

TEST(Profiles, UniqueNamesAndTheUnionOfActions) {
    TProfilsList profils;
    for (const char* name : {"Profile", "Profile1", "profile2"})
        profils.Add(std::make_unique<TProfil>(nullptr, name));
    QString name;
    // The name is taken, so a number is appended and raised until it is free: Profile1 is taken,
    // Profile2 clashes with profile2 because case is ignored, and Profile3 remains.
    TSvrProfils::MakeUniqueName(name, profils);
    EXPECT_EQ(name, "Profile3");
    name = "Sales";
    // A name that is not in the list comes back unchanged, without a number.
    TSvrProfils::MakeUniqueName(name, profils);
    EXPECT_EQ(name, "Sales");

    TSvrProfils::AddFixedProfils(profils);
    // Names are looked up without regard to case, and a name with no profile, such as Nobody, adds
    // nothing instead of failing.
    EXPECT_EQ(TSvrProfils::UnionOfActions({"default", "Nobody"}, profils),
              (TActionRightSet{arNone, arModPrint, arPrintStd}));
    EXPECT_TRUE(TSvrProfils::UnionOfActions({}, profils).IsEmpty());
    // The fixed profiles were added behind the three existing ones, so index 0 is still Profile.
    // Its arModDesign joins the three actions of Default, and the shared arModPrint counts once.
    profils[0]->Actions = {arModDesign, arModPrint};
    EXPECT_EQ(TSvrProfils::UnionOfActions({"Profile", "Default"}, profils),
              (TActionRightSet{arNone, arModDesign, arModPrint, arPrintStd}));
}

// Gives each test a fresh list in a fixed order that the tests index directly: 0 is the
// Administrator, 1 the guest named Default, 2 Anna with the password Abc1.
class Users : public RightsTest {
protected:
    Users() {
        TSvrUsers::AddFixedUsers(users);
        auto anna = std::make_unique<TUser>();
        anna->UserName = "Anna";
        anna->SetPassword("Abc1");
        // A new user has to change the password at first login; with the flag left on, a correct
        // login would return lrMustChange instead of lrAccepted.
        anna->MustChgPwd = false;
        users.Add(std::move(anna));
    }
    // Looks Anna up on each call, ignoring case. The reference points into the list, so it must
    // not be used after she has been deleted.
    TUser& anna() { return *users.Find("anna"); }

    TUsersList users;
};

TEST_F(Users, BuiltInsAndUniqueNames) {
    ASSERT_EQ(users.Count(), 3);
    TUser& admin = *users[0];
    EXPECT_EQ(admin.ClassName(), "TAdminUser");
    EXPECT_EQ(admin.UserName, "Administrator");
    EXPECT_EQ(admin.Profils, QStringList{"Administrator"});
    EXPECT_TRUE(admin.MustChgPwd);
    TUser& guest = *users[1];
    EXPECT_EQ(guest.ClassName(), "TUser");
    EXPECT_EQ(guest.GetFixed(), fuInvite);
    EXPECT_TRUE(guest.GetCanNotChgPwd());
    EXPECT_FALSE(guest.MustChgPwd);
    EXPECT_FALSE(guest.HasPassword());

    // The administrator cannot be disabled, locked or refused a password change.
    admin.SetActiveUser(false);
    admin.SetLockUser(true);
    admin.SetCanNotChgPwd(true);
    admin.SetFixed(fuNone);
    EXPECT_TRUE(admin.GetActiveUser());
    EXPECT_FALSE(admin.GetLockUser());
    EXPECT_FALSE(admin.GetCanNotChgPwd());
    EXPECT_EQ(admin.GetFixed(), fuAdmin);

    // A new user is called Default, the same as the guest, so the first free name is Default1.
    TUser fresh;
    TSvrUsers::MakeUniqueName(fresh, users);
    EXPECT_EQ(fresh.UserName, "Default1");
    // An empty name is replaced by User, and as nobody has that name yet no number follows.
    fresh.UserName.clear();
    TSvrUsers::MakeUniqueName(fresh, users);
    EXPECT_EQ(fresh.UserName, "User");

    // With a password of his in the registry the Administrator has one already: he is not made
    // to choose one that the rights file's would replace once it is read.
    const struct {
        QString Value1;
        bool MustChange;
    } registry[] = {{PasswordDigest("Root9x"), false}, {"Root9x", true}, {"", true}};
    for (const auto& r : registry) {
        SCOPED_TRACE(r.Value1.toStdString());
        // Must come before AddFixedUsers, which decides on MustChgPwd from what the registry holds
        // at that moment. Only a real digest counts: plain text and an empty value both leave the
        // change required.
        TZVntRegistry().SetValue1(r.Value1);
        TUsersList fixed;
        TSvrUsers::AddFixedUsers(fixed);
        EXPECT_EQ(fixed.Find("Administrator")->MustChgPwd, r.MustChange);
    }
}

TEST_F(Users, BuiltInsAreNotDeletedAndOthersOnlyWhenConfirmed) {
    TProfilsList profils;
    TSvrProfils::AddFixedProfils(profils);
    // Built-in accounts and profiles are refused before any question is put, so no answer is
    // queued here and only the two refusals are recorded.
    EXPECT_FALSE(users.DeleteUser("default"));
    EXPECT_FALSE(profils.DeleteProfil("default"));
    EXPECT_EQ(recorder.texts(),
              (QStringList{"Can not delete fixed User Account.", "Can not delete fixed Profile."}));
    recorder.clear();
    // The answer has to be waiting before DeleteUser asks. After No the account stays, which is
    // why the second call can still find and delete it.
    recorder.queueAnswer(mrNo);
    EXPECT_FALSE(users.DeleteUser("ANNA"));
    recorder.queueAnswer(mrYes);
    EXPECT_TRUE(users.DeleteUser("ANNA"));
    EXPECT_EQ(recorder.texts(),
              (QStringList{"Confirm to delete User Account?", "Confirm to delete User Account?"}));
    EXPECT_FALSE(users.Exists("Anna"));
}

TEST_F(Users, PasswordsAreStoredAsDigestsOnly) {
    const QString stored = anna().GetPassword();
    EXPECT_TRUE(stored.startsWith("$argon2id$")) << stored.toStdString();
    EXPECT_FALSE(stored.contains("Abc1"));
    // Because of the salt, digests cannot be compared as strings; a password is checked through
    // PasswordMatches, which does distinguish upper and lower case.
    EXPECT_TRUE(PasswordMatches("Abc1", stored));
    EXPECT_FALSE(PasswordMatches("abc1", stored));
    // A second digest of the same password has a salt of its own.
    EXPECT_NE(PasswordDigest("Abc1"), stored);
    // No password is stored as an empty string, and an empty string matches nothing, not even an
    // empty entry. An account without a password therefore cannot be opened by leaving the field
    // blank.
    EXPECT_EQ(PasswordDigest(""), "");
    EXPECT_FALSE(PasswordMatches("", ""));
    EXPECT_FALSE(PasswordMatches("hunter2", "hunter2")) << "a value that is no digest";

    // The administrator's password also goes into the registry, and comes back from it.
    users[0]->SetPassword("Root9x");
    EXPECT_TRUE(PasswordMatches("Root9x", TZVntRegistry().GetValue1()));
    // The constructor itself takes the password from the registry, so a newly made administrator
    // accepts Root9x without SetPassword being called.
    TAdminUser restored;
    EXPECT_TRUE(PasswordMatches("Root9x", restored.GetPassword()));
    TZVntRegistry().SetValue1("Root9x");
    TAdminUser foreign;
    EXPECT_FALSE(foreign.HasPassword()) << "a value that is no digest is no password";
}

TEST_F(Users, PasswordRule) {
    // A password needs three characters or more, with at least one digit, one uppercase and one
    // lowercase letter. Zz9 is just long enough, 1a2b3c lacks the uppercase letter, and the É of
    // Élan7 shows that letters outside ASCII count as well.
    const struct {
        const char* text;
        bool valid;
    } cases[] = {{"abc", false},    {"AB1", false}, {"Ab1", true},   {"aB", false}, {"Abc", false},
                 {"1a2b3c", false}, {"Zz9", true},  {"Élan7", true}, {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(TSvrUsers::IsValidPassword(QString::fromUtf8(c.text)), c.valid) << c.text;
    EXPECT_FALSE(TSvrUsers::IsValidUserName(""));
    // Only an empty user name is refused; a single space passes, since the name is not trimmed
    // first.
    EXPECT_TRUE(TSvrUsers::IsValidUserName(" "));
}

TEST_F(Users, LoginChecks) {
    // The clock is a day number with the time as its fraction, so this is 18:00 on day 40002.
    const ScopedClock clock(40002.75);
    TUser& a = anna();
    a.UnexpiredPwd = false;
    a.DayOfLastModif = 40000;
    // The day of the change counts as the first of the three: 40000, 40001 and 40002 are valid,
    // and on 40003 the difference reaches 3 and the password has expired.
    a.NbDayUsesPwd = 3;
    // Clears the recorder before each attempt, so the texts checked afterwards come from that
    // attempt alone.
    auto login = [&](const QString& name, const QString& password) {
        recorder.clear();
        return TSvrUsers::CheckLogin(name, password, users);
    };

    EXPECT_EQ(login("", ""), lrAccepted) << "the guest";
    EXPECT_EQ(login("Nobody", "x"), lrRefused);
    EXPECT_EQ(recorder.texts(), QStringList{"Unknown user name."});
    EXPECT_EQ(recorder.records().front().type, mtError);
    // The guest has no password, and naming him explicitly leads to the ordinary check, which
    // refuses such an account with the locked text.
    EXPECT_EQ(login("Default", ""), lrRefused) << "the guest only with both fields empty";
    EXPECT_EQ(recorder.texts(), QStringList{LockedText});
    EXPECT_EQ(login("anna", "Abc1"), lrAccepted) << "valid on day 40002";
    {
        // Moves the time on for this block only; the outer clock applies again afterwards.
        const ScopedClock later(40003.1);
        EXPECT_EQ(login("anna", "Abc1"), lrMustChange) << "expired on day 40003";
        // An expired password that may not be changed leaves no way in, so the correct password
        // disables the account. That attempt is silent; the next one finds the account disabled
        // and says so.
        a.SetCanNotChgPwd(true);
        EXPECT_EQ(login("anna", "Abc1"), lrRefused);
        EXPECT_TRUE(recorder.texts().isEmpty()) << "disabled without a message";
        EXPECT_FALSE(a.GetActiveUser());
        EXPECT_EQ(login("anna", "Abc1"), lrRefused);
        EXPECT_EQ(recorder.texts(), QStringList{"Inactivate login."});
        // Undoes what the silent refusal did, otherwise the remaining logins of Anna would all
        // stop at the disabled account.
        a.SetActiveUser(true);
        a.SetCanNotChgPwd(false);
    }
    a.MustChgPwd = true;
    EXPECT_EQ(login("anna", "Abc1"), lrMustChange);
    a.MustChgPwd = false;

    // Three wrong passwords lock an ordinary user, and he is told so at the third; the right one
    // then no longer opens, and he is told why and who can help.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        EXPECT_EQ(login("anna", "wrong"), lrRefused);
        EXPECT_EQ(recorder.texts(), QStringList{attempt < 3 ? "Invalid Pasword." : LocksText});
    }
    EXPECT_TRUE(a.GetLockUser());
    // The count starts again from 0 when the lock is set, so an administrator who unlocks the
    // account gives back all three attempts.
    EXPECT_EQ(a.NbErrorPwd, 0);
    EXPECT_EQ(login("anna", "Abc1"), lrRefused);
    EXPECT_EQ(recorder.texts(), QStringList{LockedText});

    // The built-ins are never locked.
    users[0]->SetPassword("Root9x");
    // One attempt more than the three that lock an ordinary user.
    for (int attempt = 1; attempt <= 4; ++attempt)
        EXPECT_EQ(login("Administrator", "wrong"), lrRefused);
    EXPECT_FALSE(users[0]->GetLockUser());
    // The right password is recognised after four wrong ones and clears the count. The result is
    // lrMustChange because setting a password does not by itself clear MustChgPwd.
    EXPECT_EQ(login("administrator", "Root9x"), lrMustChange);
    EXPECT_EQ(users[0]->NbErrorPwd, 0);

    // An account without a password is not entered at all.
    TUser& b = *users[users.Add(std::make_unique<TUser>())];
    b.UserName = "Ben";
    // Even a pending password change does not open the account: the missing password is refused
    // first.
    b.MustChgPwd = true;
    EXPECT_EQ(login("Ben", ""), lrRefused);
    EXPECT_EQ(recorder.texts(), QStringList{LockedText});
}

// Each attempt is handed over to be recorded as a wrong password before the password is
// compared and before anything is shown, on the account as the rights file then holds it; the
// right password then has the count cleared. An ordinary user's attempt that cannot be recorded
// is not checked at all, and nothing is shown; a built-in user, whom no count locks, is checked
// all the same. What cannot be recorded after a right password stays in the list.
TEST_F(Users, EachAttemptIsRecordedBeforeThePasswordIsCompared) {
    const ScopedClock clock(40010.5);
    // Day 40010 is ten days after the change and only three are allowed. Cases that do not use
    // this helper run with UnexpiredPwd set, so the date plays no part in them.
    const auto expired = [](TUser& a) {
        a.UnexpiredPwd = false;
        a.DayOfLastModif = 40000;
        a.NbDayUsesPwd = 3;
    };
    // One login attempt with two sets of expectations, one for when every change is recorded and
    // one for when none can be.
    struct Case {
        const char* Name;
        const char* UserName;
        // Prepares the account in the list before the login starts, unlike Meanwhile, which
        // changes it only once the login asks for its first change to be recorded.
        std::function<void(TUser&)> Before;
        // What another program saved meanwhile, as the file holds the account at the attempt.
        std::function<void(TUser&)> Meanwhile;
        QString Password;
        TLoginResult Result;
        QStringList Recorded; // the account after each change, with what had been shown then
        QStringList Shown;
        // When nothing can be recorded:
        TLoginResult ResultNotRecorded;
        QStringList ShownNotRecorded;
        QString After; // the account in the list after such an attempt
    };
    const auto none = [](TUser&) {};
    // Recorded reads as error count, lock, activity and messages shown so far. With two errors
    // already counted, the attempt is first recorded as the third: "0 locked active". If the
    // password then proves right, a second change gives "0 unlocked active"; if it is wrong, the
    // lock stays and LocksText is shown. An account already locked or disabled in the list is
    // refused without recording anything, so both runs agree.
    const Case cases[] = {
        {"a wrong password",
         "anna",
         none,
         none,
         "wrong",
         lrRefused,
         {"1 unlocked active, 0 shown"},
         {"Invalid Pasword."},
         lrNotChecked,
         {},
         "0 unlocked active"},
        {"the third, which locks",
         "anna",
         [](TUser& a) { a.NbErrorPwd = 2; },
         none,
         "wrong",
         lrRefused,
         {"0 locked active, 0 shown"},
         {LocksText},
         lrNotChecked,
         {},
         "2 unlocked active"},
        {"the right password at the third",
         "anna",
         [](TUser& a) { a.NbErrorPwd = 2; },
         none,
         "Abc1",
         lrAccepted,
         {"0 locked active, 0 shown", "0 unlocked active, 0 shown"},
         {},
         lrNotChecked,
         {},
         "2 unlocked active"},
        {"the right password",
         "anna",
         none,
         none,
         "Abc1",
         lrAccepted,
         {"1 unlocked active, 0 shown", "0 unlocked active, 0 shown"},
         {},
         lrNotChecked,
         {},
         "0 unlocked active"},
        {"an expired password that may not change",
         "anna",
         [&](TUser& a) {
             // The right password leads to a second change that clears the count and disables the
             // account together, again without a message.
             expired(a);
             a.SetCanNotChgPwd(true);
         },
         none,
         "Abc1",
         lrRefused,
         {"1 unlocked active, 0 shown", "0 unlocked disabled, 0 shown"},
         {},
         lrNotChecked,
         {},
         "0 unlocked active"},
        {"an expired password",
         "anna",
         expired,
         none,
         "Abc1",
         lrMustChange,
         {"1 unlocked active, 0 shown", "0 unlocked active, 0 shown"},
         {},
         lrNotChecked,
         {},
         "0 unlocked active"},
        {"locked by another program meanwhile",
         "anna",
         none,
         [](TUser& a) { a.SetLockUser(true); },
         "Abc1",
         lrRefused,
         {"0 locked active, 0 shown"},
         {LockedText},
         lrNotChecked,
         {},
         "0 unlocked active"},
        {"disabled by another program meanwhile",
         "anna",
         none,
         [](TUser& a) { a.SetActiveUser(false); },
         "Abc1",
         lrRefused,
         {"0 unlocked disabled, 0 shown"},
         {"Inactivate login."},
         lrNotChecked,
         {},
         "0 unlocked active"},
        {"a wrong password counted elsewhere too",
         "anna",
         none,
         [](TUser& a) { a.NbErrorPwd = 2; },
         "wrong",
         lrRefused,
         {"0 locked active, 0 shown"},
         {LocksText},
         lrNotChecked,
         {},
         "0 unlocked active"},
        {"a locked account",
         "anna",
         [](TUser& a) { a.SetLockUser(true); },
         none,
         "Abc1",
         lrRefused,
         {},
         {LockedText},
         lrRefused,
         {LockedText},
         "0 locked active"},
        {"a disabled account",
         "anna",
         [](TUser& a) { a.SetActiveUser(false); },
         none,
         "Abc1",
         lrRefused,
         {},
         {"Inactivate login."},
         lrRefused,
         {"Inactivate login."},
         "0 unlocked disabled"},
        {"the Administrator's wrong password",
         "administrator",
         none,
         none,
         "wrong",
         lrRefused,
         {"1 unlocked active, 0 shown"},
         {"Invalid Pasword."},
         lrRefused,
         {"Invalid Pasword."},
         "0 unlocked active"},
        {"the Administrator's right one",
         "administrator",
         none,
         none,
         "Root9x",
         lrAccepted,
         {"1 unlocked active, 0 shown", "0 unlocked active, 0 shown"},
         {},
         lrAccepted,
         {},
         "0 unlocked active"},
    };
    users[0]->SetPassword("Root9x");
    // Without this the Administrator's right password would give lrMustChange, not the lrAccepted
    // expected in the table.
    users[0]->MustChgPwd = false;
    for (const Case& c : cases) {
        for (const bool recorded : {true, false}) {
            SCOPED_TRACE(std::string(c.Name) + (recorded ? "" : ", not recorded"));
            TUser& a = *users.Find(c.UserName);
            // All cases share one list, and an earlier one may have left the account locked,
            // disabled, expired or with errors counted. Everything is reset before Before sets up
            // the case.
            a.UnexpiredPwd = true;
            a.SetCanNotChgPwd(false);
            a.SetActiveUser(true);
            a.SetLockUser(false);
            a.NbErrorPwd = 0;
            c.Before(a);
            recorder.clear();
            // Reads the account at the moment of the call, so the same helper serves inside the
            // callback and after the login.
            const auto state = [&] {
                return QStringLiteral("%1 %2 %3")
                    .arg(a.NbErrorPwd)
                    .arg(a.GetLockUser() ? "locked" : "unlocked",
                         a.GetActiveUser() ? "active" : "disabled");
            };
            QStringList seen;
            bool first = true;
            const TLoginResult result = TSvrUsers::CheckLogin(
                c.UserName, c.Password, users,
                [&](TUser& User, const TSvrUsers::TAccountChange& Change) {
                    // The callback is given the account in the list itself, not a copy, so
                    // whatever it applies is what the login goes on to judge.
                    EXPECT_EQ(&User, &a);
                    // Returns without applying Change, so the account keeps the state it had
                    // before the attempt, as After expects.
                    if (!recorded)
                        return rrNotRecorded;
                    // Only the first call brings in the other program's changes; repeating them at
                    // the second would overwrite what the login has done since.
                    if (first)
                        c.Meanwhile(User);
                    first = false;
                    // Change is applied on top of the newer state. If two errors were saved
                    // elsewhere, a wrong password makes three and locks, although the list held 0
                    // when the login began.
                    Change(User);
                    // Counting the messages here proves the order: each change is recorded while
                    // nothing has been shown yet.
                    seen << state() + QStringLiteral(", %1 shown").arg(recorder.texts().size());
                    return rrRecorded;
                });
            if (recorded) {
                EXPECT_EQ(result, c.Result);
                EXPECT_EQ(seen, c.Recorded);
                EXPECT_EQ(recorder.texts(), c.Shown);
            } else {
                EXPECT_EQ(result, c.ResultNotRecorded);
                EXPECT_EQ(recorder.texts(), c.ShownNotRecorded);
                EXPECT_EQ(state(), c.After);
            }
        }
    }
    recorder.clear();
    int records = 0;
    // An unknown name has no account to count against, so the callback is not called at all.
    TSvrUsers::CheckLogin("Nobody", "x", users, [&](TUser&, const TSvrUsers::TAccountChange&) {
        ++records;
        return rrRecorded;
    });
    EXPECT_EQ(records, 0);
    EXPECT_EQ(recorder.texts(), QStringList{"Unknown user name."});
}

TEST_F(Users, ChangingPasswordsNeverReusesOne) {
    const ScopedClock clock(41000.5);
    TUser& a = anna();
    a.MustChgPwd = true;
    // The current password counts as used, so it is refused although it meets the rule for
    // passwords.
    EXPECT_FALSE(TSvrUsers::ChangePassword("Anna", "Abc1", users));
    EXPECT_EQ(recorder.texts(),
              QStringList{"Password already exists. Please enter a new password."});
    recorder.clear();
    EXPECT_FALSE(TSvrUsers::ChangePassword("Anna", "abcd", users));
    EXPECT_EQ(
        recorder.texts(),
        QStringList{"Password must be contain integer, uppercase, lowercase and 3 char minimum"});
    // Kept because a successful change moves the old digest into Olds, where later attempts are
    // compared with it.
    const QString before = a.GetPassword();
    EXPECT_TRUE(TSvrUsers::ChangePassword("anna", "Xyz2", users));
    EXPECT_EQ(a.Olds, QStringList{before});
    EXPECT_TRUE(PasswordMatches("Xyz2", a.GetPassword()));
    // Only the whole day is stored; the half day of the clock is dropped.
    EXPECT_EQ(a.DayOfLastModif, 41000);
    EXPECT_FALSE(a.MustChgPwd);
    recorder.clear();
    // Abc1 is no longer current but its digest is in Olds, and it is matched against that.
    EXPECT_FALSE(TSvrUsers::ChangePassword("Anna", "Abc1", users)) << "a former one";
    EXPECT_EQ(recorder.texts(),
              QStringList{"Password already exists. Please enter a new password."});
    EXPECT_TRUE(TSvrUsers::ChangePassword("Anna", "Qrs3", users));
    EXPECT_EQ(a.Olds.size(), 2);
    // Qrs4 is new and meets the rule, so the unknown user is the only reason for refusing it.
    EXPECT_FALSE(TSvrUsers::ChangePassword("Nobody", "Qrs4", users));
}

TEST_F(Users, AFreshUserStreamsWithoutAPassword) {
    TUser fresh;
    filer::TWriter writer;
    writer.WriteRootComponent(fresh);
    // An account without a password writes no password property, so the reader has to work out its
    // state from the absence.
    EXPECT_FALSE(writer.Data().contains("CryptPassWord"));
    EXPECT_TRUE(writer.Data().contains("NbDayUsesPwd"));
    filer::TByteArraySource source(writer.Data());
    filer::TReader reader(source);
    auto read = reader.ReadRootComponent();
    // The reader builds the class named in the stream and read owns the object; user is only a
    // view of it and is valid as long as read is.
    auto* user = dynamic_cast<TUser*>(read.get());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->UserName, "Default");
    EXPECT_TRUE(user->MustChgPwd);
    EXPECT_EQ(user->NbDayUsesPwd, 3);
    EXPECT_FALSE(user->HasPassword());
    // An ordinary account read without a password waits for a temporary one.
    EXPECT_TRUE(user->GetLockUser());
}

TEST(CurrentProfile, AnswersFromItsActionsOnlyWhileActive) {
    TCurrentProfil profil;
    EXPECT_EQ(profil.UserName, "Administrator");
    EXPECT_FALSE(profil.IsActivate());
    // With the actions emptied, the two answers that follow can only come from the profile being
    // inactive: everything is then allowed, even 77, which is no action at all.
    profil.Actions = TActionRightSet();
    EXPECT_TRUE(profil.IsAuthorize(arModDesign)) << "security off";
    EXPECT_TRUE(profil.IsAuthorize(77));
    profil.SetDefault();
    profil.Active = true;
    EXPECT_EQ(profil.UserName, "Default");
    // Runs past both ends of the valid codes, so an out-of-range code must be refused while
    // active. Only 1, 3 and 21 are granted, the actions of the Default profile.
    for (int32_t code = -1; code <= 64; ++code)
        EXPECT_EQ(profil.IsAuthorize(code), code == 1 || code == 3 || code == 21) << code;
    // Every action asked for must be held: an empty request is granted, and one missing action, as
    // with arModDesign below, refuses the whole set.
    EXPECT_TRUE(profil.IsSetAuthorize({}));
    EXPECT_TRUE(profil.IsSetAuthorize({arNone, arPrintStd}));
    EXPECT_FALSE(profil.IsSetAuthorize({arNone, arModDesign}));
    // Starts as true so that the false written by Disconnect through the reference can be seen.
    bool cancel = true;
    profil.Disconnect(cancel);
    EXPECT_FALSE(cancel);
    profil.SetPrintOnly();
    EXPECT_EQ(profil.UserName, "PrintOnly");
    EXPECT_TRUE(profil.Active);
    EXPECT_EQ(profil.Actions, (TActionRightSet{arModPrint, arDocPrinter, arPrintSetup, arPrintStd,
                                               arUseCustomForm, arUseBatch, arToolsOption}));
}

} // namespace
