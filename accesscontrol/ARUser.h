#pragma once

#include "common/zClasses.h"
#include "platform/filer/Persistent.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// The user accounts: an ordinary user, the built-in administrator, and their list. Users are
// components so that the rights file can stream them.
namespace vantu::accesscontrol {

enum TFixedUser : uint8_t {
    fuNone,  // an ordinary user
    fuAdmin, // the built-in "Administrator"
    fuInvite // the built-in guest "Default"
};

// Today as a whole day number (days since 30 December 1899), from the process clock.
int32_t TodayNumber();

class TUser : public filer::TComponent {
    VANTU_PERSISTENT(TUser)
public:
    explicit TUser(filer::TComponent* Owner = nullptr);

    // The login name; names compare without regard to case.
    QString UserName;
    // The user must change his password at the next login.
    bool MustChgPwd = true;
    // The password never expires.
    bool UnexpiredPwd = true;
    // Days a password stays valid, and the day of its last change.
    int32_t NbDayUsesPwd = 3;
    int32_t DayOfLastModif = 0;
    QString DetailName;
    QString Description;
    // The names of his profiles, in the order given.
    QStringList Profils;
    // His former passwords, stored (an empty entry stands for "no password").
    QStringList Olds;
    // Wrong passwords typed since the last right one.
    int32_t NbErrorPwd = 0;

    // The four properties every caller reads and writes through these.
    virtual bool GetActiveUser() const { return m_activeUser; }
    virtual bool GetCanNotChgPwd() const { return m_canNotChgPwd; }
    virtual TFixedUser GetFixed() const { return m_fixed; }
    virtual bool GetLockUser() const { return m_lockUser; }
    // The stored password; empty when none is set.
    virtual QString GetPassword();
    virtual void SetActiveUser(bool Value) { m_activeUser = Value; }
    virtual void SetCanNotChgPwd(bool Value) { m_canNotChgPwd = Value; }
    virtual void SetFixed(TFixedUser Value) { m_fixed = Value; }
    // Locking or unlocking starts the count of wrong passwords again.
    virtual void SetLockUser(bool Value);
    // Stores the digest of a typed password (nothing for an empty text).
    virtual void SetPassword(const QString& Typed);

    // Copies every setting, name, password and list of Source, through the accessors of both.
    void CopyFrom(TUser& Source);
    // Identifies the object for the life of the process, whatever its name becomes (a copy has
    // a serial of its own): a save of the rights manager finds by it what it changed.
    uint64_t Serial() const { return m_serial; }
    // True when a password is set.
    bool HasPassword() { return !GetPassword().isEmpty(); }

    // The streamed stored password. A value that is no digest of ours is no password the
    // account can be entered with: the account opens locked until an administrator sets a
    // temporary password (the built-ins, which cannot be locked, open without one).
    QString GetCryptPassWord() const { return m_password; }
    void SetCryptPassWord(const QString& Stored);

    void DefineProperties(filer::TFiler& Filer) override;
    void Loaded() override;
    // False when reading stepped over values of his lists that were no strings: a save would
    // not write them again.
    bool ReadWhole() const { return m_readWhole; }

protected:
    QString m_password;

private:
    bool m_canNotChgPwd = false;
    bool m_activeUser = true;
    bool m_lockUser = false;
    TFixedUser m_fixed = fuNone;
    bool m_foreignPassword = false;
    bool m_readWhole = true;
    uint64_t m_serial;
};

// The built-in "Administrator": never disabled, locked out or refused a password change; his
// password is also kept in the registry ("Value1"), so it survives the loss of the rights file.
class TAdminUser : public TUser {
    VANTU_PERSISTENT(TAdminUser)
public:
    explicit TAdminUser(filer::TComponent* Owner = nullptr);

    bool GetActiveUser() const override { return true; }
    bool GetCanNotChgPwd() const override { return false; }
    TFixedUser GetFixed() const override { return fuAdmin; }
    bool GetLockUser() const override { return false; }
    QString GetPassword() override;
    void SetActiveUser(bool) override;
    void SetCanNotChgPwd(bool) override;
    void SetFixed(TFixedUser) override;
    void SetLockUser(bool) override;
    void SetPassword(const QString& Typed) override;
};

class TUsersList : public TZOwnedList<TUser> {
public:
    bool Exists(const QString& Name) const { return Find(Name) != nullptr; }
    // The first user of that name, without regard to case; null when none.
    TUser* Find(const QString& Name) const;
    // Deletes the first user of that name the person confirms; a built-in user is refused with
    // a warning. True when one was deleted.
    bool DeleteUser(const QString& Name);
};

// Registers the streamable classes of users and profiles with the filer (and takes them out).
void RegisterRightsClasses();
void UnRegisterRightsClasses();

} // namespace vantu::accesscontrol
