#pragma once

#include "accesscontrol/ARUser.h"

#include <QFuture>
#include <QString>

#include <cstdint>
#include <functional>

// The rules of user accounts: unique names, the built-in accounts, the login check, the
// password change and the password rule.
namespace vantu::accesscontrol {

// Login results.
enum TLoginResult : uint8_t {
    lrMustChange = 0, // accepted, but a new password must be set now
    lrAccepted = 1,
    lrRefused = 2,
    lrNotChecked = 3 // the attempt could not be recorded, so nothing was compared
};

// What became of a change of an account handed to the rights file.
enum TRecordResult : uint8_t {
    rrRecorded,
    rrNotRecorded, // the file cannot take it now (held, not writable): the account is as it was
    rrGone         // the file holds the account no more under the name it had here: as it was
};

class TSvrUsers {
public:
    // Names User after its own name ("User" when empty), followed by the first number from 1
    // that no user of the list has, when that name is taken.
    static void MakeUniqueName(TUser& User, const TUsersList& Users);
    // Adds "Administrator" and the guest "Default" when the list lacks them. The Administrator
    // added must change his password at his first login unless the registry keeps one: a new
    // one would not outlast the rights file's, which takes its place once the file is read.
    static void AddFixedUsers(TUsersList& Users);
    using TAccountChange = std::function<void(TUser&)>;
    // Makes Change to the account as the rights file holds it at that moment and saves it there
    // at once, before the login check goes on; User then holds the account as saved.
    using TRecord = std::function<TRecordResult(TUser& User, const TAccountChange& Change)>;
    // The login check; refusals are shown to the person. Each attempt on an account is recorded
    // through Record as a wrong password (the third locks the account) before the password is
    // compared, and against the account as the file then holds it: ending the program, or a
    // file that cannot take the count, gives no guess for free, and a lock or count another
    // program saved meanwhile holds here too. A right password then clears the count. When an
    // ordinary user's attempt cannot be recorded, nothing is compared or shown: lrNotChecked,
    // for the caller to say why. The built-in users, whom no count locks, are checked all the
    // same. An account without a password cannot be entered: only the guest, with both fields
    // empty, logs in without one. Without Record the changes are made in the list only.
    static TLoginResult CheckLogin(const QString& UserName, const QString& Password,
                                   TUsersList& Users, const TRecord& Record = {});
    // Runs while the new password is checked against the current and former ones, until the
    // check has ended: a dialog keeps drawing and its timers firing meanwhile.
    using TWaitFor = std::function<void(const QFuture<bool>& Check)>;
    // Sets a new password that is none of the user's former ones and passes the rule; the
    // person is told when it does not. True when it was changed. The former passwords are
    // never dropped and each check takes a fraction of a second: they run off this thread
    // while WaitFor runs (without one, this thread just waits).
    static bool ChangePassword(const QString& UserName, const QString& NewPassword,
                               TUsersList& Users, const TWaitFor& WaitFor = {});
    // At least three characters, among them a digit, an upper-case and a lower-case letter.
    static bool IsValidPassword(const QString& Text);
    static bool IsValidUserName(const QString& Text) { return !Text.isEmpty(); }
    // The Administrator's stored password in the registry; a value that is no digest of ours
    // reads as none.
    static QString GetAdminPassword();
    static void SetAdminPassword(const QString& Stored);
};

} // namespace vantu::accesscontrol
