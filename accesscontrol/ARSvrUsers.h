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
    lrRefused = 2
};

class TSvrUsers {
public:
    // Names User after its own name ("User" when empty), followed by the first number from 1
    // that no user of the list has, when that name is taken.
    static void MakeUniqueName(TUser& User, const TUsersList& Users);
    // Adds "Administrator" and the guest "Default" when the list lacks them.
    static void AddFixedUsers(TUsersList& Users);
    // Runs as soon as the login check has changed the account (a refusal counted, the account
    // locked or disabled, the count cleared), before anything is shown; true when the change
    // is saved.
    using TKeep = std::function<bool()>;
    // The login check; refusals are shown to the person (and counted, and may lock or disable
    // the account). Keep saves each change first, so that ending the program while a message
    // shows gives no guess back; a wrong password it could not save is refused without a
    // message, for the caller to say why. An account without a password cannot be entered:
    // only the guest, with both fields empty, logs in without one.
    static TLoginResult CheckLogin(const QString& UserName, const QString& Password,
                                   TUsersList& Users, const TKeep& Keep = {});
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
