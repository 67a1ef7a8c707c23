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
        admin->MustChgPwd = true;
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
                                   TUsersList& Users, const TKeep& Keep) {
    const auto keep = [&Keep] { return !Keep || Keep(); };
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
        tell("Locked Login.");
        return lrRefused;
    }
    if (!PasswordMatches(Password, user->GetPassword())) {
        ++user->NbErrorPwd;
        if (user->NbErrorPwd >= 3 && user->GetFixed() == fuNone)
            user->SetLockUser(true);
        // Kept before the message: the program ended while it shows keeps the count.
        if (keep())
            tell("Invalid Pasword.");
        return lrRefused;
    }
    if (user->NbErrorPwd != 0) {
        user->NbErrorPwd = 0;
        keep();
    }
    if (user->MustChgPwd)
        return lrMustChange;
    if (user->UnexpiredPwd || user->DayOfLastModif + user->NbDayUsesPwd > TodayNumber())
        return lrAccepted;
    // Expired: a user who may not choose a new password has no way in any more.
    if (user->GetCanNotChgPwd()) {
        user->SetActiveUser(false);
        keep();
        return lrRefused;
    }
    return lrMustChange;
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
