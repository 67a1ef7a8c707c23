#pragma once

#include "accesscontrol/ARProfil.h"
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

class TRights_Mg {
public:
    // Loads the rights file.
    TRights_Mg();

    TUsersList Users;
    TProfilsList Profils;

    // Reads users, profiles and the security switch from the rights file, then adds the
    // built-in profiles and users when they are missing. A file another process holds is
    // waited for a few seconds. One that cannot be opened even then (still held, not
    // readable, a folder) leaves the built-ins alone and security as the registry says, and no
    // save of this manager writes the lists over it. One that is damaged (no compound file, a
    // list read in part) keeps what could be read and is copied to a new backup
    // ("VntAdmin.bin.bak", then "VntAdmin.bin.2.bak" …) before it is first written over. Each
    // case is logged.
    void Load();
    // Writes users and profiles into the rights file, held alone meanwhile. Another process may
    // have saved it since this manager read it: the file is read again, and only what this
    // manager changed since it last read or wrote the file goes into the lists as they are
    // there (a property it changed, a user or profile it added or deleted); a wrong password
    // adds to the count the file holds, and no lock is lifted that this manager did not lift.
    // A damaged file, or one that holds no lists, gets the lists whole. Over a file that could
    // not be opened it writes nothing, which is logged and told once.
    void Save();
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
    void saveAndExport();
    // False, once logged and told, when the file could not be opened: the lists hold only the
    // built-in accounts and must not replace what the file holds.
    bool mayWriteLists(const char* Operation);
    // Copies the rights file to a new backup when it was read in part, before a write; raises
    // when it cannot, so that the file is not written over.
    void keepUnreadFile(const char* Operation);
    // Writes the switch into the file and the registry.
    void writeActivate(int32_t Value);
    // Notes every user and profile as the file now holds them for this manager.
    void keepSaved();
    // This manager's changes since keepSaved, applied to the lists as the file holds them.
    void applyChanges(TUsersList& FileUsers, TProfilsList& FileProfils);
    TUser* userOfSerial(uint64_t Serial) const;
    TProfil* profilOfSerial(uint64_t Serial) const;

    enum TFileState {
        fsWhole,      // read whole, or missing: written as any other
        fsReadInPart, // damaged: the next write keeps a copy first
        fsNotOpened   // held or unreadable: the lists are never written over it
    };
    TFileState m_file = fsWhole;
    // The person has been told that this session's changes are not saved.
    bool m_toldNotSaved = false;
    // Each user and profile, by serial, as this manager last read it from the file or wrote it.
    std::map<uint64_t, std::unique_ptr<TUser>> m_savedUsers;
    std::map<uint64_t, std::unique_ptr<TProfil>> m_savedProfils;
};

} // namespace vantu::accesscontrol
