#pragma once

#include "accesscontrol/ARProfil.h"
#include "accesscontrol/ARSvrUsers.h"
#include "accesscontrol/ARUser.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// The working object behind every administration operation: it owns the users and profiles,
// loads them from the rights file when made, opens the dialogs, keeps the connected user and the
// built-in accounts intact, and after every change saves the rights file and rewrites the rights
// tables. "Cancel" is false when something changed.
namespace vantu::accesscontrol {

class TStorageStruct;

class TRights_Mg {
public:
    // Loads the rights file.
    TRights_Mg();

    TUsersList Users;
    TProfilsList Profils;

    // Reads users, profiles and the security switch from the rights file, then adds the
    // built-in profiles and users when they are missing. The switch the file holds, on or off,
    // is also kept in this account's registry ("Value2"), which decides when the file holds
    // none or cannot be read. A file another process holds is waited for a few seconds. One
    // that cannot be opened even then (still held, not readable, a folder) leaves the built-ins
    // alone and security as the registry says, and no save of this manager writes the lists
    // over it. One that is damaged (no compound file, a list read in part) keeps what could be
    // read and is copied to a new backup ("VntAdmin.bin.bak", then "VntAdmin.bin.2.bak" …)
    // before it is first written over. Each case is logged.
    void Load();
    // Writes users and profiles into the rights file, held alone meanwhile. Another process may
    // have saved it since this manager read it: the file is read again, and only what this
    // manager changed since it last read or wrote the file goes into the lists as they are
    // there (a property it changed, a user or profile it added or deleted); a wrong password
    // adds to the count the file holds, and no lock is lifted that this manager did not lift.
    // A change to a user or profile that the file holds no more under the name it had here
    // (renamed or deleted by another process), or renamed here to a name another one holds
    // there, is not written: the person is told, naming it, and the lists are read again. A
    // damaged file, or one that holds no lists, gets the lists whole; one damaged since it was
    // read is first copied to a new backup. Over a file that could not be opened it writes
    // nothing, which is logged and told once. False when a change was left out.
    bool Save();
    // Makes Change to User as the rights file holds that account now, and writes it there with
    // this manager's other changes, as Save does but telling nothing; User then holds the
    // account as written. Not recorded (logged) when the file could not be opened at the start
    // or cannot be written now, gone when the file holds the account no more under its name
    // here: User is then as it was.
    TRecordResult RecordInFile(TUser& User, const TSvrUsers::TAccountChange& Change);
    // Reads users and profiles again, as the file holds them now; a file that cannot be read
    // leaves them as they are, which is logged.
    void ReadListsAgain();
    // Rewrites the rights tables.
    void UpdateIAS();

    void CreateUser(bool& Cancel, QString& UserName);
    void ModifyUser(bool& Cancel, QString& UserName);
    void DeleteUser(bool& Cancel, const QString& UserName);
    // 0 done, 1 no such user, a built-in one, or refused.
    uint8_t AddProfils(const QString& UserName, const QStringList& Names);
    void DeleteUserProfil(bool& Cancel, const QString& UserName, const QString& ProfilName);
    void CreateProfil(bool& Cancel, QString& ProfilName);
    void ModifyProfil(bool& Cancel, QString& ProfilName);
    void DeleteProfil(bool& Cancel, const QString& ProfilName);
    void ChangePwd();
    bool CanChangePwd();
    void ConnectNewUser(bool& Cancel);
    void UpdateActivate(bool& Cancel, uint8_t Mode);

    // The password dialog for Name, then a save; true when it did not close with OK.
    bool ChangeUserPwd(const QString& Name);
    // Switching security on (true when it stayed off) and off.
    bool Activate();
    void Deactivate();

    // The connected user is the user of the current profile's name; the print-only profile has
    // none.
    bool IsCurrentUser(const QString& Name);
    bool IsCurrentUserProfil(const QString& Name);
    bool CheckNotCurrentUser(const QString& Name);
    bool CheckNotCurrentProfil(const QString& Name);

private:
    enum TFileState {
        fsWhole,      // read whole, or missing: written as any other
        fsReadInPart, // damaged: the next write keeps a copy first
        fsNotOpened   // held or unreadable: the lists are never written over it
    };
    // While security is on, only a user holding "Edit User Profile" changes users, profiles
    // or the switch; a refusal is logged under Operation.
    bool mayAdminister(const char* Operation);
    TUser* currentUser();
    // Carries the renames and deletions of profiles into every user's list: Before holds each
    // profile's serial and name from before the change.
    using TProfilNames = std::vector<std::pair<uint64_t, QString>>;
    TProfilNames profilNames() const;
    void followProfils(const TProfilNames& Before);
    // Old name (case folded) -> new name, empty for a profile that is gone.
    QHash<QString, QString> profilChanges(const TProfilNames& Before) const;
    // The profile dialog on the list, restored when it is cancelled.
    void runProfilDialog(bool& Cancel, QString& ProfilName, int Mode);
    // Reads the rights file into the lists, freeing what they held, and its switch into
    // Activate, after keeping the switch the file holds in this account's registry; the state
    // the file was read in. Raises EStorageError when it cannot be opened.
    TFileState readFile(TUsersList& FileUsers, TProfilsList& FileProfils, int32_t& Activate);
    // Save, then the tables; false when a change was left out.
    bool saveAndExport();
    // False, once logged and told, when the file could not be opened: the lists hold only the
    // built-in accounts and must not replace what the file holds.
    bool mayWriteLists(const char* Operation);
    // Copies the rights file to a new backup when it was read in part, before a write; raises
    // when it cannot, so that the file is not written over.
    void keepUnreadFile(const char* Operation);
    // The rights file opened to be written, held alone. One that is no compound file any more
    // though it was read whole is damaged since: as any damaged file, it is copied to a new
    // backup once it is held, and the lists are written whole.
    std::unique_ptr<TStorageStruct> openToWrite(const char* Operation);
    // Save and RecordInFile: Change, when given, is made to the account of For as the file
    // holds it; the names of the users and profiles whose changes were left out go to Refused.
    TRecordResult writeLists(TUser* For, const TSvrUsers::TAccountChange& Change,
                             QStringList& RefusedUsers, QStringList& RefusedProfils);
    // Tells the person of each user and profile whose change was left out.
    void tellRefused(const QStringList& RefusedUsers, const QStringList& RefusedProfils);
    // Writes the switch into the file and the registry.
    void writeActivate(int32_t Value);
    // Notes every user and profile as the file now holds them for this manager.
    void keepSaved();
    // Where this manager's changes since keepSaved went in the lists as the file holds them.
    struct TPlacement {
        std::map<uint64_t, TUser*> Users; // this manager's users, by serial: theirs in the file
        QStringList RefusedUsers;         // names, as last saved here, of changes left out
        QStringList RefusedProfils;
    };
    // This manager's changes since keepSaved, applied to the lists as the file holds them.
    TPlacement applyChanges(TUsersList& FileUsers, TProfilsList& FileProfils);
    TUser* userOfSerial(uint64_t Serial) const;
    TProfil* profilOfSerial(uint64_t Serial) const;

    TFileState m_file = fsWhole;
    // The person has been told that this session's changes are not saved.
    bool m_toldNotSaved = false;
    // A write left changes out: the lists are read again after the next save.
    bool m_stale = false;
    // Each user and profile, by serial, as this manager last read it from the file or wrote it.
    std::map<uint64_t, std::unique_ptr<TUser>> m_savedUsers;
    std::map<uint64_t, std::unique_ptr<TProfil>> m_savedProfils;
};

} // namespace vantu::accesscontrol
