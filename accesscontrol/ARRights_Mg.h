#pragma once

#include "accesscontrol/ARProfil.h"
#include "accesscontrol/ARUser.h"

#include <QString>
#include <QStringList>

#include <cstdint>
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
    // built-in profiles and users when they are missing. A file that cannot be opened leaves
    // the built-ins alone and security as the registry says; it, or one read only in part, is
    // logged and kept as "VntAdmin.bin.bak" before it is first written over.
    void Load();
    // Writes users and profiles into the rights file.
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
    // The profile dialog on the list, restored when it is cancelled.
    void runProfilDialog(bool& Cancel, QString& ProfilName, int Mode);
    void saveAndExport();
    // Copies the rights file to its ".bak" when it was not read whole, before a write; raises
    // when it cannot, so that the file is not written over.
    void keepUnreadFile(const char* Operation);
    // Writes the switch into the file and the registry.
    void writeActivate(int32_t Value);

    // The file on disk holds what was not read: the next write keeps a copy first.
    bool m_unreadFile = false;
};

} // namespace vantu::accesscontrol
