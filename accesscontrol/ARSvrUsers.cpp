#include "accesscontrol/ARSvrUsers.h"

#include "accesscontrol/ARPassword.h"
#include "common/zUtils.h"
#include "common/zVntRegistry.h"
#include "platform/ui/MessageService.h"

namespace vantu::accesscontrol {

namespace {

void tell(const char* Text) {
    BeepMessageDlg(TranslateText(QLatin1String(Text)), mtError);
}

// The person learns why the right password no longer opens the account, and who can help.
const char* const LockedText = "Locked Login. This account is locked: only an administrator can "
                               "unlock it.";
const char* const LocksText = "Invalid Pasword. Three wrong passwords in a row have locked this "
                              "account: only an administrator can unlock it.";

} // namespace

void TSvrUsers::MakeUniqueName(TUser& User, const TUsersList& Users) {
    if (User.UserName.isEmpty())
        User.UserName = TranslateText(QStringLiteral("User"));
    const QString base = User.UserName;
    for (int counter = 1; Users.Exists(User.UserName); ++counter)
        User.UserName = base + QString::number(counter);
}

void TSvrUsers::AddFixedUsers(TUsersList& Users) {
    if (!Users.Exists(QStringLiteral("Administrator"))) {
        auto admin = std::make_unique<TAdminUser>();
        admin->UserName = QStringLiteral("Administrator");
        admin->MustChgPwd = GetAdminPassword().isEmpty();
        admin->Profils = QStringList{QStringLiteral("Administrator")};
        admin->SetActiveUser(true);
        admin->SetLockUser(false);
        admin->SetCanNotChgPwd(false);
        Users.Add(std::move(admin));
    }
    if (!Users.Exists(QStringLiteral("Default"))) {
        auto guest = std::make_unique<TUser>();
        guest->UserName = QStringLiteral("Default");
        guest->MustChgPwd = false;
        guest->Profils = QStringList{QStringLiteral("Default")};
        guest->SetActiveUser(true);
        guest->SetLockUser(false);
        guest->SetCanNotChgPwd(true);
        guest->SetFixed(fuInvite);
        Users.Add(std::move(guest));
    }
}

TLoginResult TSvrUsers::CheckLogin(const QString& UserName, const QString& Password,
                                   TUsersList& Users, const TRecord& Record) {
    const auto record = [&Record](TUser& User, const TAccountChange& Change) {
        if (Record)
            return Record(User, Change);
        Change(User);
        return rrRecorded;
    };
    if (UserName.isEmpty() && Password.isEmpty())
        return lrAccepted; // the guest
    TUser* user = Users.Find(UserName);
    if (!user) {
        tell("Unknown user name.");
        return lrRefused;
    }
    if (!user->GetActiveUser()) {
        tell("Inactivate login.");
        return lrRefused;
    }
    // Without a password there is nothing to prove who is at the keyboard: such an account
    // waits for an administrator to give it a temporary password.
    if (user->GetLockUser() || !user->HasPassword()) {
        tell(LockedText);
        return lrRefused;
    }

    // Counted as a wrong password until it proves right, on the account as the file holds it.
    bool disabled = false, locked = false, locks = false;
    const TRecordResult counted = record(*user, [&](TUser& Account) {
        disabled = !Account.GetActiveUser();
        locked = Account.GetLockUser() || !Account.HasPassword();
        if (disabled || locked)
            return; // by another program meanwhile
        ++Account.NbErrorPwd;
        if (Account.NbErrorPwd >= 3 && Account.GetFixed() == fuNone) {
            Account.SetLockUser(true);
            locks = true;
        }
    });
    if (counted != rrRecorded) {
        if (user->GetFixed() == fuNone)
            return lrNotChecked;
        // No count locks a built-in user: he is checked as the list holds him.
        disabled = locked = locks = false;
    }
    if (disabled) {
        tell("Inactivate login.");
        return lrRefused;
    }
    if (locked) {
        tell(LockedText);
        return lrRefused;
    }
    if (!PasswordMatches(Password, user->GetPassword())) {
        tell(locks ? LocksText : "Invalid Pasword.");
        return lrRefused;
    }

    // The right password: the count goes, and with it a lock this attempt made. An expired
    // password that may not be changed leaves no way in any more. When the file cannot take
    // this, the list keeps it for the next save.
    const bool expired =
        !user->UnexpiredPwd && user->DayOfLastModif + user->NbDayUsesPwd <= TodayNumber();
    const bool disables = !user->MustChgPwd && expired && user->GetCanNotChgPwd();
    const TAccountChange settle = [&](TUser& Account) {
        if (locks && Account.GetLockUser())
            Account.SetLockUser(false);
        Account.NbErrorPwd = 0;
        if (disables)
            Account.SetActiveUser(false);
    };
    if (record(*user, settle) != rrRecorded)
        settle(*user);
    if (user->MustChgPwd)
        return lrMustChange;
    if (!expired)
        return lrAccepted;
    return disables ? lrRefused : lrMustChange;
}

bool TSvrUsers::ChangePassword(const QString& UserName, const QString& NewPassword,
                               TUsersList& Users, const TWaitFor& WaitFor) {
    TUser* user = Users.Find(UserName);
    if (!user)
        return false;
    QFuture<bool> used = MatchesAny(NewPassword, QStringList{user->GetPassword()} + user->Olds);
    if (WaitFor)
        WaitFor(used);
    used.waitForFinished();
    // The list is the caller's: it may have changed while he waited.
    user = Users.Find(UserName);
    if (!user)
        return false;
    const QString current = user->GetPassword();
    if (used.result()) {
        tell("Password already exists. Please enter a new password.");
        return false;
    }
    if (!IsValidPassword(NewPassword)) {
        tell("Password must be contain integer, uppercase, lowercase and 3 char minimum");
        return false;
    }
    user->Olds.append(current);
    user->SetPassword(NewPassword);
    user->DayOfLastModif = TodayNumber();
    user->MustChgPwd = false;
    return true;
}

bool TSvrUsers::IsValidPassword(const QString& Text) {
    bool digit = false, upper = false, lower = false;
    for (const QChar c : Text) {
        digit = digit || c.isDigit();
        upper = upper || c.isUpper();
        lower = lower || c.isLower();
    }
    return Text.size() >= 3 && digit && upper && lower;
}

QString TSvrUsers::GetAdminPassword() {
    const QString stored = TZVntRegistry().GetValue1();
    return IsPasswordDigest(stored) ? stored : QString();
}

void TSvrUsers::SetAdminPassword(const QString& Stored) {
    TZVntRegistry().SetValue1(Stored);
}

} // namespace vantu::accesscontrol
