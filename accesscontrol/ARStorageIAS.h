#pragma once

#include <QSqlDatabase>
#include <QString>

// The rights tables of the IAS work database, rewritten from the users and profiles after every
// change, for the grids and the tree of the program's administration module. Nothing reads them
// back here. Passwords, password rules and full names never reach them.
namespace vantu::accesscontrol {

class TUsersList;
class TProfilsList;
class TUser;
class TProfil;

class TStorageIAS {
public:
    // Connects to the IAS database; a failure is logged, and the export then fails table by
    // table as it would.
    TStorageIAS();
    ~TStorageIAS();
    TStorageIAS(const TStorageIAS&) = delete;
    TStorageIAS& operator=(const TStorageIAS&) = delete;

    // Empties the five tables, then writes the profiles with their actions, the users with
    // their profiles and the table of actions. A failure with the users reaches the caller.
    void Export(const TUsersList& Users, const TProfilsList& Profils);

private:
    void InitStorage();
    void CloseStorage();
    void ClearTable();
    void SaveProfils(const TProfilsList& Profils);
    void SaveProfilActions(const TProfil& Profil);
    void SaveUsers(const TUsersList& Users);
    void SaveUserProfils(const TUser& User);
    void SaveActions();

    QSqlDatabase m_db;
};

} // namespace vantu::accesscontrol
