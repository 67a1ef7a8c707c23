/*
 * Holds the user accounts: how they are streamed, copied, found and deleted, and where the
 * Administrator differs from the others. The published properties carry the plain values,
 * DefineProperties adds the lists Olds and Profils, and Loaded then locks an ordinary account left
 * without a usable password. A typed password is kept only as a digest in m_password; TAdminUser
 * also puts his into the registry, and takes it from there when he holds none. Setting the lock
 * zeroes the count of wrong passwords, so the lock has to be set before the count.
 */
#include "accesscontrol/ARUser.h"

#include "accesscontrol/ARPassword.h"
#include "accesscontrol/ARProfil.h"
#include "accesscontrol/ARStringLists.h"
#include "accesscontrol/ARSvrUsers.h"
#include "common/zUtils.h"
#include "platform/datetime/DateTime.h"
#include "platform/filer/Filer.h"
#include "platform/ui/MessageService.h"

#include <cmath>

namespace vantu::accesscontrol {

// Whole days, so that the login check can compare plain integers: a password set on day 45000 and
// good for 30 days has expired from day 45030 on.
int32_t TodayNumber() {
    return int32_t(std::floor(Date()));
}

// ---- TUser ----

TUser::TUser(filer::TComponent* Owner) : filer::TComponent(Owner), m_serial(NewRightsSerial()) {
    // The name an account keeps when its stored form gives none.
    UserName = QStringLiteral("Default");
    DayOfLastModif = TodayNumber();
}

// LockUser stands before NbErrorPwd because its setter zeroes the count: a count read earlier
// would be lost.
const filer::TClassInfo& TUser::StaticClassInfo() {
    using namespace filer::published;
    static const QStringList fixedNames{"fuNone", "fuAdmin", "fuInvite"};
    static const filer::TClassInfo info = filer::TClassInfo::Of<TUser, filer::TComponent>(
        "TUser", {
                     String("UserName", &TUser::UserName),
                     String("DetailName", &TUser::DetailName),
                     String("Description", &TUser::Description),
                     String("CryptPassWord", &TUser::GetCryptPassWord, &TUser::SetCryptPassWord),
                     Boolean("MustChgPwd", &TUser::MustChgPwd),
                     Boolean("CanNotChgPwd", &TUser::GetCanNotChgPwd, &TUser::SetCanNotChgPwd),
                     Boolean("UnexpiredPwd", &TUser::UnexpiredPwd),
                     Integer("NbDayUsesPwd", &TUser::NbDayUsesPwd),
                     Integer("DayOfLastModif", &TUser::DayOfLastModif),
                     Boolean("ActiveUser", &TUser::GetActiveUser, &TUser::SetActiveUser),
                     Boolean("LockUser", &TUser::GetLockUser, &TUser::SetLockUser),
                     Integer("NbErrorPwd", &TUser::NbErrorPwd),
                     Enumeration("Fixed", &TUser::GetFixed, &TUser::SetFixed, fixedNames),
                 });
    return info;
}

QString TUser::GetPassword() {
    return m_password;
}

// Locking and unlocking both start the count again, so an unlocked account has its full number of
// tries.
void TUser::SetLockUser(bool Value) {
    m_lockUser = Value;
    NbErrorPwd = 0;
}

void TUser::SetPassword(const QString& Typed) {
    m_password = PasswordDigest(Typed);
}

void TUser::CopyFrom(TUser& Source) {
    UserName = Source.UserName;
    DetailName = Source.DetailName;
    Description = Source.Description;
    // The stored value is taken over directly, since SetPassword would digest the digest once
    // more.
    m_password = Source.GetPassword();
    Olds = Source.Olds;
    MustChgPwd = Source.MustChgPwd;
    SetCanNotChgPwd(Source.GetCanNotChgPwd());
    UnexpiredPwd = Source.UnexpiredPwd;
    NbDayUsesPwd = Source.NbDayUsesPwd;
    DayOfLastModif = Source.DayOfLastModif;
    SetActiveUser(Source.GetActiveUser());
    SetLockUser(Source.GetLockUser());
    // Must follow SetLockUser, which has just zeroed the count: a source with 2 wrong passwords
    // gives 2 here. The serial is not copied, so this object keeps its own.
    NbErrorPwd = Source.NbErrorPwd;
    SetFixed(Source.GetFixed());
    Profils = Source.Profils;
}

// A value that is no digest is dropped, and only the flag remembers that there was one. An empty
// value is not foreign, merely no password.
void TUser::SetCryptPassWord(const QString& Stored) {
    m_foreignPassword = !Stored.isEmpty() && !IsPasswordDigest(Stored);
    m_password = m_foreignPassword ? QString() : Stored;
}

void TUser::DefineProperties(filer::TFiler& Filer) {
    const QString unit = QStringLiteral("ARUser");
    // Both lists share m_readWhole, which ReadStringList only ever turns false: damage in one
    // still shows after the other has been read well.
    Filer.DefineProperty(
        QStringLiteral("Olds"),
        [this, unit](filer::TReader& Reader) {
            // Former passwords not yet kept as digests are the passwords as typed: digested
            // as soon as they are read, so the next save writes digests only.
            for (const QString& old : ReadStringList(Reader, unit, ClassName(),
                                                     QStringLiteral("ReadOldPwds"), m_readWhole))
                Olds.append(old.isEmpty() || IsPasswordDigest(old) ? old : PasswordDigest(old));
        },
        [this](filer::TWriter& Writer) { WriteStringList(Writer, Olds); }, true);
    Filer.DefineProperty(
        QStringLiteral("Profils"),
        [this, unit](filer::TReader& Reader) {
            Profils.append(ReadStringList(Reader, unit, ClassName(), QStringLiteral("ReadProfils"),
                                          m_readWhole));
        },
        [this](filer::TWriter& Writer) { WriteStringList(Writer, Profils); }, true);
}

// Decided here and not in SetCryptPassWord, because Fixed and LockUser follow the password in the
// property table: the kind of account would not be known yet, and a stored LockUser of false would
// undo the lock.
void TUser::Loaded() {
    // An ordinary account that cannot be entered with any password (none is set, or the value
    // is no digest of ours) stays locked until an administrator gives it a temporary one.
    if (GetFixed() == fuNone && (m_foreignPassword || m_password.isEmpty()))
        SetLockUser(true);
    m_foreignPassword = false;
}

// ---- TAdminUser ----

TAdminUser::TAdminUser(filer::TComponent* Owner) : TUser(Owner) {
    UserName = QStringLiteral("Administrator");
}

const filer::TClassInfo& TAdminUser::StaticClassInfo() {
    static const filer::TClassInfo info =
        filer::TClassInfo::Of<TAdminUser, TUser>("TAdminUser", {});
    return info;
}

// The registry is asked only while no password is held here, and its answer is then kept. As long
// as both are empty, each call asks again.
QString TAdminUser::GetPassword() {
    if (m_password.isEmpty())
        m_password = TSvrUsers::GetAdminPassword();
    return m_password;
}

// The argument is ignored: whatever a caller or a stored value says, the account ends up active.
void TAdminUser::SetActiveUser(bool) {
    TUser::SetActiveUser(true);
}

void TAdminUser::SetCanNotChgPwd(bool) {
    TUser::SetCanNotChgPwd(false);
}

// With fuAdmin, Loaded does not lock the account and DeleteUser refuses to remove it.
void TAdminUser::SetFixed(TFixedUser) {
    TUser::SetFixed(fuAdmin);
}

void TAdminUser::SetLockUser(bool) {
    // Never locked, and his count of wrong passwords is left alone.
}

// The base class runs first, since it makes the digest that then goes to the registry; the typed
// text never gets there.
void TAdminUser::SetPassword(const QString& Typed) {
    TUser::SetPassword(Typed);
    TSvrUsers::SetAdminPassword(m_password);
}

// ---- TUsersList ----

TUser* TUsersList::Find(const QString& Name) const {
    // Letter case is ignored, as in DeleteUser: "anna" finds "Anna".
    for (TUser* user : *this)
        if (user->UserName.compare(Name, Qt::CaseInsensitive) == 0)
            return user;
    return nullptr;
}

// True only after a confirmed deletion; an unknown name, a built-in account or a declined question
// gives false.
bool TUsersList::DeleteUser(const QString& Name) {
    for (int32_t i = 0; i < Count(); ++i) {
        TUser* user = Items(i);
        if (user->UserName.compare(Name, Qt::CaseInsensitive) != 0)
            continue;
        if (user->GetFixed() != fuNone) {
            messages().messageBox(
                TranslateText(QStringLiteral("Can not delete fixed User Account.")),
                TranslateText(QStringLiteral("Warning")), mtWarning, mbOK);
            continue;
        }
        if (messages().messageBox(TranslateText(QStringLiteral("Confirm to delete User Account?")),
                                  TranslateText(QStringLiteral("Confirm")), mtConfirmation,
                                  mbYesNo) == mrYes) {
            // The method ends with the deletion, because user and i no longer match the list
            // afterwards.
            Delete(i);
            return true;
        }
    }
    return false;
}

// ---- registration ----

void RegisterRightsClasses() {
    filer::RegisterClass<TUser>();
    filer::RegisterClass<TAdminUser>();
    filer::RegisterClass<TProfil>();
}

// Goes in the reverse order of RegisterRightsClasses, so TAdminUser leaves before its base class
// TUser.
void UnRegisterRightsClasses() {
    filer::UnRegisterClass(TProfil::StaticClassInfo());
    filer::UnRegisterClass(TAdminUser::StaticClassInfo());
    filer::UnRegisterClass(TUser::StaticClassInfo());
}

} // namespace vantu::accesscontrol
