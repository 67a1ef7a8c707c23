#include "accesscontrol/ARRights_Mg.h"

#include "accesscontrol/ARAppWindow.h"
#include "accesscontrol/ARConnectUser_Dg.h"
#include "accesscontrol/ARCurrentProfil.h"
#include "accesscontrol/ARProfils_Dg.h"
#include "accesscontrol/ARStorageIAS.h"
#include "accesscontrol/ARStorageStruct.h"
#include "accesscontrol/ARSvrProfils.h"
#include "accesscontrol/ARSvrUsers.h"
#include "accesscontrol/ARUser_Dg.h"
#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "common/zVntRegistry.h"
#include "platform/error/EVantuError.h"
#include "platform/path/Path.h"
#include "platform/storage/EStorageError.h"
#include "platform/ui/MessageService.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace vantu::accesscontrol {

namespace {

const QString Unit = QStringLiteral("ARRights_Mg");
const QString ClassName = QStringLiteral("TRights_Mg");

void warn(const char* Text) {
    messages().messageBox(TranslateText(QLatin1String(Text)),
                          TranslateText(QStringLiteral("Warning")), mtWarning, mbOK);
}

bool sameName(const QString& A, const QString& B) {
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

std::unique_ptr<TUser> copyOf(TUser& User) {
    // Of the same class: the administrator's fixed answers come with him.
    std::unique_ptr<TUser> copy;
    if (dynamic_cast<TAdminUser*>(&User))
        copy = std::make_unique<TAdminUser>();
    else
        copy = std::make_unique<TUser>();
    copy->CopyFrom(User);
    return copy;
}

std::unique_ptr<TProfil> copyOf(const TProfil& Profil) {
    auto copy = std::make_unique<TProfil>();
    copy->CopyFrom(Profil);
    return copy;
}

// A value this manager changed since it last saved goes into the file's; any other stays as the
// file holds it.
template <class T> void take(T& Into, const T& Saved, const T& Mine) {
    if (Mine != Saved)
        Into = Mine;
}

template <class T>
void take(TUser& Into, TUser& Saved, TUser& Mine, T (TUser::*Get)() const, void (TUser::*Set)(T)) {
    if ((Mine.*Get)() != (Saved.*Get)())
        (Into.*Set)((Mine.*Get)());
}

void applyUser(TUser& Into, TUser& Saved, TUser& Mine) {
    take(Into.UserName, Saved.UserName, Mine.UserName);
    take(Into.DetailName, Saved.DetailName, Mine.DetailName);
    take(Into.Description, Saved.Description, Mine.Description);
    take(Into.Profils, Saved.Profils, Mine.Profils);
    take(Into.Olds, Saved.Olds, Mine.Olds);
    take(Into.MustChgPwd, Saved.MustChgPwd, Mine.MustChgPwd);
    take(Into.UnexpiredPwd, Saved.UnexpiredPwd, Mine.UnexpiredPwd);
    take(Into.NbDayUsesPwd, Saved.NbDayUsesPwd, Mine.NbDayUsesPwd);
    take(Into.DayOfLastModif, Saved.DayOfLastModif, Mine.DayOfLastModif);
    if (Mine.GetCryptPassWord() != Saved.GetCryptPassWord())
        Into.SetCryptPassWord(Mine.GetCryptPassWord());
    take(Into, Saved, Mine, &TUser::GetCanNotChgPwd, &TUser::SetCanNotChgPwd);
    take(Into, Saved, Mine, &TUser::GetActiveUser, &TUser::SetActiveUser);
    take(Into, Saved, Mine, &TUser::GetFixed, &TUser::SetFixed);
    // Wrong passwords typed here add to those others counted meanwhile, and lock at the third
    // of them all; a right one clears the count. Only a lock or unlock made here changes the
    // file's: none made elsewhere is lifted.
    if (Mine.GetLockUser() != Saved.GetLockUser()) {
        Into.SetLockUser(Mine.GetLockUser());
    } else if (Mine.NbErrorPwd > Saved.NbErrorPwd) {
        Into.NbErrorPwd += Mine.NbErrorPwd - Saved.NbErrorPwd;
        if (Into.NbErrorPwd >= 3 && Into.GetFixed() == fuNone)
            Into.SetLockUser(true);
    } else if (Mine.NbErrorPwd < Saved.NbErrorPwd) {
        Into.NbErrorPwd = Mine.NbErrorPwd;
    }
}

void applyProfil(TProfil& Into, const TProfil& Saved, const TProfil& Mine) {
    take(Into.Fixed, Saved.Fixed, Mine.Fixed);
    take(Into.Description, Saved.Description, Mine.Description);
    take(Into.ProfilName, Saved.ProfilName, Mine.ProfilName);
    take(Into.Actions, Saved.Actions, Mine.Actions);
}

// User's profile names with the renames and removals of Changes.
QStringList followedProfils(const QStringList& Profils, const QHash<QString, QString>& Changes) {
    QStringList held;
    for (const QString& name : Profils) {
        const auto change = Changes.constFind(name.toCaseFolded());
        const QString kept = change == Changes.constEnd() ? name : *change;
        if (!kept.isEmpty() && !held.contains(kept, Qt::CaseInsensitive))
            held.append(kept);
    }
    return held;
}

void followProfilsIn(TUser& User, const QHash<QString, QString>& Changes) {
    User.Profils = followedProfils(User.Profils, Changes);
}

// Mine holds a change of its own since Saved: more than the profiles this manager renamed or
// deleted (Changes), which every user of the file follows anyway.
bool userChanged(TUser& Saved, TUser& Mine, const QHash<QString, QString>& Changes) {
    return Mine.UserName != Saved.UserName || Mine.DetailName != Saved.DetailName ||
           Mine.Description != Saved.Description ||
           Mine.Profils != followedProfils(Saved.Profils, Changes) || Mine.Olds != Saved.Olds ||
           Mine.MustChgPwd != Saved.MustChgPwd || Mine.UnexpiredPwd != Saved.UnexpiredPwd ||
           Mine.NbDayUsesPwd != Saved.NbDayUsesPwd || Mine.DayOfLastModif != Saved.DayOfLastModif ||
           Mine.GetCryptPassWord() != Saved.GetCryptPassWord() ||
           Mine.GetCanNotChgPwd() != Saved.GetCanNotChgPwd() ||
           Mine.GetActiveUser() != Saved.GetActiveUser() || Mine.GetFixed() != Saved.GetFixed() ||
           Mine.GetLockUser() != Saved.GetLockUser() || Mine.NbErrorPwd != Saved.NbErrorPwd;
}

bool profilChanged(const TProfil& Saved, const TProfil& Mine) {
    return Mine.Fixed != Saved.Fixed || Mine.Description != Saved.Description ||
           Mine.ProfilName != Saved.ProfilName || Mine.Actions != Saved.Actions;
}

// Renamed here to a name that another one than its own holds in the file.
template <class T, class List>
bool takesAnothersName(const QString& Mine, const QString& Saved, const List& InFile,
                       const T* Own) {
    if (sameName(Mine, Saved))
        return false;
    const T* holder = InFile.Find(Mine);
    return holder && holder != Own;
}

} // namespace

TRights_Mg::TRights_Mg() {
    Load();
}

TRights_Mg::TFileState TRights_Mg::readFile(TUsersList& FileUsers, TProfilsList& FileProfils,
                                            int32_t& Activate) {
    const std::unique_ptr<TStorageStruct> file = TStorageStruct::OpenToRead(RightsFileName());
    const bool users = file->ReadUsers(FileUsers);
    const bool profils = file->ReadProfils(FileProfils);
    // Whoever shares this data root keeps the switch as he last read it from the file, on or
    // off: a file that cannot be read at his next start leaves security so for him, and one
    // that another account switched off is off for him too.
    const int32_t stored = file->GetStoredActivate();
    if ((stored == 1 || stored == 2) && (TZVntRegistry().GetValue2() & 0xFF) != stored)
        TZVntRegistry().SetValue2(stored);
    Activate = file->GetActivate();
    if (users && profils)
        return fsWhole;
    LogError(Unit, ClassName, QStringLiteral("Load"),
             QStringLiteral("The rights file was read in part"), nullptr, Continuable);
    return fsReadInPart;
}

void TRights_Mg::Load() {
    m_file = fsWhole;
    try {
        int32_t activate = 2;
        m_file = readFile(Users, Profils, activate);
        CurrentProfil().Active = activate == 1;
    } catch (const storage::EStorageError& E) {
        // Nobody can tell who may do what: security stays as the registry keeps it. A file
        // that is no compound file is damaged; any other is still whole for all we know.
        m_file = E.kind() == storage::EStorageError::Kind::Invalid ? fsReadInPart : fsNotOpened;
        Users.Clear();
        Profils.Clear();
        CurrentProfil().Active = (TZVntRegistry().GetValue2() & 0xFF) == 1;
        LogError(Unit, ClassName, QStringLiteral("Load"),
                 QStringLiteral("The rights file cannot be read"), &E, Continuable);
    }
    TSvrProfils::AddFixedProfils(Profils);
    TSvrUsers::AddFixedUsers(Users);
    keepSaved();
}

void TRights_Mg::ReadListsAgain() {
    TUsersList users;
    TProfilsList profils;
    TFileState state = fsWhole;
    try {
        int32_t activate = 2;
        state = readFile(users, profils, activate);
    } catch (const storage::EStorageError& E) {
        LogError(Unit, ClassName, QStringLiteral("ReadListsAgain"),
                 QStringLiteral("The rights file cannot be read again"), &E, Continuable);
        return;
    }
    TSvrProfils::AddFixedProfils(profils);
    TSvrUsers::AddFixedUsers(users);
    Users.Clear();
    while (users.Count() > 0)
        Users.Add(users.Extract(0));
    Profils.Clear();
    while (profils.Count() > 0)
        Profils.Add(profils.Extract(0));
    m_file = state;
    m_stale = false;
    keepSaved();
}

void TRights_Mg::keepSaved() {
    m_savedUsers.clear();
    for (TUser* user : Users)
        m_savedUsers[user->Serial()] = copyOf(*user);
    m_savedProfils.clear();
    for (const TProfil* profil : Profils)
        m_savedProfils[profil->Serial()] = copyOf(*profil);
}

TUser* TRights_Mg::userOfSerial(uint64_t Serial) const {
    for (TUser* user : Users)
        if (user->Serial() == Serial)
            return user;
    return nullptr;
}

TProfil* TRights_Mg::profilOfSerial(uint64_t Serial) const {
    for (TProfil* profil : Profils)
        if (profil->Serial() == Serial)
            return profil;
    return nullptr;
}

TRights_Mg::TPlacement TRights_Mg::applyChanges(TUsersList& FileUsers, TProfilsList& FileProfils) {
    TSvrProfils::AddFixedProfils(FileProfils);
    TSvrUsers::AddFixedUsers(FileUsers);
    TPlacement placed;
    // Each account is found under the name it had here before anything is renamed, so that a
    // rename never makes another account's old name find it. One the file no longer holds was
    // renamed or deleted by another process: a change made here to it has no place there, and
    // neither has a rename here to a name another account holds there.
    TProfilNames before;
    std::vector<std::pair<TProfil*, TProfil*>> profils; // in the file, here
    std::vector<TProfil*> goneProfils;
    for (const auto& [serial, saved] : m_savedProfils) {
        TProfil* inFile = FileProfils.Find(saved->ProfilName);
        TProfil* mine = profilOfSerial(serial);
        const bool changed = !mine || profilChanged(*saved, *mine);
        if (!inFile ||
            (mine && takesAnothersName(mine->ProfilName, saved->ProfilName, FileProfils, inFile))) {
            if (changed)
                placed.RefusedProfils << saved->ProfilName;
            continue;
        }
        before.emplace_back(serial, saved->ProfilName);
        if (mine)
            profils.emplace_back(inFile, mine);
        else
            goneProfils.push_back(inFile);
    }
    // The renames and deletions of profiles that go into the file.
    const QHash<QString, QString> renamed = profilChanges(before);

    struct TUserChange {
        TUser* InFile;
        TUser* Saved;
        TUser* Mine;
    };
    std::vector<TUserChange> users;
    std::vector<TUser*> goneUsers;
    for (const auto& [serial, saved] : m_savedUsers) {
        TUser* inFile = FileUsers.Find(saved->UserName);
        TUser* mine = userOfSerial(serial);
        const bool changed = !mine || userChanged(*saved, *mine, renamed);
        if (!inFile ||
            (mine && takesAnothersName(mine->UserName, saved->UserName, FileUsers, inFile))) {
            if (changed)
                placed.RefusedUsers << saved->UserName;
            continue;
        }
        if (mine) {
            users.push_back({inFile, saved.get(), mine});
            placed.Users[serial] = inFile;
        } else {
            goneUsers.push_back(inFile);
        }
    }

    for (const auto& [inFile, mine] : profils)
        applyProfil(*inFile, *m_savedProfils.at(mine->Serial()), *mine);
    for (TProfil* gone : goneProfils)
        FileProfils.Delete(FileProfils.IndexOf(gone));
    for (const TProfil* mine : Profils) {
        if (m_savedProfils.count(mine->Serial()))
            continue;
        if (TProfil* inFile = FileProfils.Find(mine->ProfilName))
            inFile->CopyFrom(*mine);
        else
            FileProfils.Add(copyOf(*mine));
    }

    // Users whose profiles this manager left alone, those of other processes among them,
    // follow its renamed and deleted profiles.
    for (TUser* inFile : FileUsers) {
        if (renamed.isEmpty())
            break;
        const auto change = std::find_if(users.begin(), users.end(),
                                         [&](const TUserChange& C) { return C.InFile == inFile; });
        if (change == users.end() || change->Mine->Profils == change->Saved->Profils)
            followProfilsIn(*inFile, renamed);
    }
    for (const TUserChange& change : users)
        applyUser(*change.InFile, *change.Saved, *change.Mine);
    for (TUser* gone : goneUsers)
        FileUsers.Delete(FileUsers.IndexOf(gone));
    for (TUser* mine : Users) {
        if (m_savedUsers.count(mine->Serial()))
            continue;
        // Added here: one another process added under the same name meanwhile gives way.
        TUser* inFile = FileUsers.Find(mine->UserName);
        if (inFile)
            inFile->CopyFrom(*mine);
        else
            inFile = FileUsers[FileUsers.Add(copyOf(*mine))];
        placed.Users[mine->Serial()] = inFile;
    }
    return placed;
}

bool TRights_Mg::mayWriteLists(const char* Operation) {
    if (m_file != fsNotOpened)
        return true;
    if (!m_toldNotSaved) {
        m_toldNotSaved = true;
        const QString file = resolveCaseInsensitive(RightsFileName());
        LogError(Unit, ClassName, QString::fromLatin1(Operation),
                 QStringLiteral("The rights file ") + file +
                     QStringLiteral(" could not be opened at the start: no user or profile of "
                                    "this session is saved into it"),
                 nullptr, Continuable);
        messages().messageBox(
            TranslateText(
                QStringLiteral(
                    "The rights file \"%1\" could not be opened when Vantu started: another "
                    "program held it, or it cannot be read. Until Vantu is started again only "
                    "the built-in accounts are known, and no user or profile of this session is "
                    "saved into the file: no login, no wrong password, no change of a user or a "
                    "profile. Only two things are still kept: switching security on or off, in "
                    "this file, and a new password of the Administrator, in the program's "
                    "settings."))
                .arg(file),
            TranslateText(QStringLiteral("Warning")), mtWarning, mbOK);
    }
    return false;
}

void TRights_Mg::keepUnreadFile(const char* Operation) {
    if (m_file != fsReadInPart)
        return;
    const QString path = resolveCaseInsensitive(RightsFileName());
    if (!QFileInfo::exists(path))
        return;
    // Each damaged file gets a backup of its own: an earlier one may hold more accounts.
    const QString copy = copyToNewBackup(path);
    if (copy.isEmpty())
        throw EVantuError("ERightsError", "The rights file that could not be read cannot be "
                                          "kept beside " +
                                              path.toStdString() + ": it is not written over");
    LogError(Unit, ClassName, QString::fromLatin1(Operation),
             QStringLiteral("The rights file that could not be read is kept as ") + copy, nullptr,
             Continuable);
}

std::unique_ptr<TStorageStruct> TRights_Mg::openToWrite(const char* Operation) {
    std::unique_ptr<TStorageStruct> file;
    try {
        // Only a file known to be damaged is replaced, once its backup is made.
        file = TStorageStruct::OpenToWrite(RightsFileName(), m_file == fsReadInPart);
    } catch (const storage::EStorageError& E) {
        if (E.kind() != storage::EStorageError::Kind::Invalid || m_file != fsWhole)
            throw;
        LogError(Unit, ClassName, QString::fromLatin1(Operation),
                 QStringLiteral("The rights file was damaged since it was read"), nullptr,
                 Continuable);
        m_file = fsReadInPart;
        file = TStorageStruct::OpenToWrite(RightsFileName(), true);
    }
    // Only now that nobody else holds it: a write that cannot take the file leaves no backup
    // behind, however often it is tried, and the backup holds the bytes that are written over.
    keepUnreadFile(Operation);
    return file;
}

TRecordResult TRights_Mg::writeLists(TUser* For, const TSvrUsers::TAccountChange& Change,
                                     QStringList& RefusedUsers, QStringList& RefusedProfils) {
    const std::unique_ptr<TStorageStruct> file = openToWrite("Save");
    // Read again while no one else can write it: what other processes saved since stays.
    TUsersList users;
    TProfilsList profils;
    bool intoFile = m_file == fsWhole;
    if (intoFile) {
        const bool usersWhole = file->ReadUsers(users);
        if (!file->ReadProfils(profils) || !usersWhole) {
            // Damaged since: kept as any damaged file, and the lists written whole.
            LogError(Unit, ClassName, QStringLiteral("Save"),
                     QStringLiteral("The rights file was read in part"), nullptr, Continuable);
            m_file = fsReadInPart;
            keepUnreadFile("Save");
            intoFile = false;
        } else if (users.Count() == 0 && profils.Count() == 0) {
            // New, or holding only the switch: there is nothing of anyone else's to keep.
            intoFile = false;
        }
    }
    // The account the change is made to: the file's, or this one when the lists go whole.
    TUser* account = For;
    std::unique_ptr<TUser> before;
    if (intoFile) {
        const TPlacement placed = applyChanges(users, profils);
        if (For) {
            const auto found = placed.Users.find(For->Serial());
            if (found == placed.Users.end())
                return rrGone; // nothing is written
            account = found->second;
        }
        RefusedUsers = placed.RefusedUsers;
        RefusedProfils = placed.RefusedProfils;
    } else if (For) {
        before = copyOf(*For);
    }
    try {
        if (For)
            Change(*account);
        file->WriteUsers(intoFile ? users : Users);
        file->WriteProfils(intoFile ? profils : Profils);
        file->Commit();
    } catch (...) {
        if (before)
            For->CopyFrom(*before);
        throw;
    }
    if (For && account != For)
        For->CopyFrom(*account);
    m_file = fsWhole;
    keepSaved();
    return rrRecorded;
}

void TRights_Mg::tellRefused(const QStringList& RefusedUsers, const QStringList& RefusedProfils) {
    const auto tell = [](const QString& Text, const QString& Name) {
        messages().messageBox(TranslateText(Text).arg(Name),
                              TranslateText(QStringLiteral("Warning")), mtWarning, mbOK);
    };
    for (const QString& name : RefusedUsers)
        tell(QStringLiteral("The change to the user \"%1\" is not saved: another Vantu has "
                            "renamed or deleted this user, or given the new name to another "
                            "one, since this Vantu read the rights file. The users and profiles "
                            "are read again: make the change again if it is still needed."),
             name);
    for (const QString& name : RefusedProfils)
        tell(QStringLiteral("The change to the profile \"%1\" is not saved: another Vantu has "
                            "renamed or deleted this profile, or given the new name to another "
                            "one, since this Vantu read the rights file. The users and profiles "
                            "are read again: make the change again if it is still needed."),
             name);
    if (!RefusedUsers.isEmpty() || !RefusedProfils.isEmpty()) {
        LogError(Unit, ClassName, QStringLiteral("Save"),
                 QStringLiteral("Changes left out, renamed or deleted in the rights file since "
                                "it was read: ") +
                     (RefusedUsers + RefusedProfils).join(QStringLiteral(", ")),
                 nullptr, Continuable);
        m_stale = true;
    }
}

bool TRights_Mg::Save() {
    if (!mayWriteLists("Save"))
        return true;
    QStringList refusedUsers, refusedProfils;
    writeLists(nullptr, {}, refusedUsers, refusedProfils);
    tellRefused(refusedUsers, refusedProfils);
    if (m_stale)
        ReadListsAgain();
    return refusedUsers.isEmpty() && refusedProfils.isEmpty();
}

TRecordResult TRights_Mg::RecordInFile(TUser& User, const TSvrUsers::TAccountChange& Change) {
    // Nothing is written over a file that could not be opened: there is no count to keep.
    if (m_file == fsNotOpened)
        return rrNotRecorded;
    QStringList refusedUsers, refusedProfils;
    try {
        const TRecordResult result = writeLists(&User, Change, refusedUsers, refusedProfils);
        // The lists are read again at the next save: the account is in use meanwhile.
        tellRefused(refusedUsers, refusedProfils);
        return result;
    } catch (const std::exception& E) {
        LogError(Unit, ClassName, QStringLiteral("RecordInFile"),
                 QStringLiteral("The change of the account ") + User.UserName +
                     QStringLiteral(" cannot be written into the rights file"),
                 &E, Continuable);
        return rrNotRecorded;
    }
}

void TRights_Mg::writeActivate(int32_t Value) {
    // A damaged file gets its backup and the lists whole first, as at any first write.
    if (m_file == fsReadInPart)
        Save();
    // Over a file that could not be opened only the switch is written, into the file as it is.
    const std::unique_ptr<TStorageStruct> file = openToWrite("writeActivate");
    const bool damaged = m_file == fsReadInPart; // since it was read
    if (damaged) {
        file->WriteUsers(Users);
        file->WriteProfils(Profils);
    }
    file->SetActivate(Value);
    file->Commit();
    if (damaged) {
        m_file = fsWhole;
        keepSaved();
    }
}

void TRights_Mg::UpdateIAS() {
    TStorageIAS storage;
    storage.Export(Users, Profils);
}

bool TRights_Mg::saveAndExport() {
    const bool saved = Save();
    UpdateIAS();
    return saved;
}

bool TRights_Mg::mayAdminister(const char* Operation) {
    if (CurrentProfil().IsAuthorize(arAdminRightsUse))
        return true;
    LogError(QStringLiteral("ARRights_Mg"), QStringLiteral("TRights_Mg"),
             QString::fromLatin1(Operation),
             QStringLiteral("Refused: the connected user may not edit users and profiles"), nullptr,
             Continuable);
    return false;
}

TUser* TRights_Mg::currentUser() {
    return Users.Find(CurrentProfil().UserName);
}

void TRights_Mg::CreateUser(bool& Cancel, QString& UserName) {
    Cancel = true;
    if (!mayAdminister("CreateUser"))
        return;
    auto user = std::make_unique<TUser>();
    TSvrUsers::MakeUniqueName(*user, Users);
    TUser_Dg dialog(DialogOwner(), *this, *user, TUser_Dg::dmNew);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = user->UserName;
    Users.Add(std::move(user));
    if (!saveAndExport())
        return;
    UserName = name;
    Cancel = false;
}

void TRights_Mg::ModifyUser(bool& Cancel, QString& UserName) {
    Cancel = true;
    if (!mayAdminister("ModifyUser"))
        return;
    TUser* listed = Users.Find(UserName);
    if (!listed)
        return;
    const bool connected = listed == currentUser();
    const uint64_t serial = listed->Serial();
    const QString before = listed->UserName;
    TUser copy;
    copy.CopyFrom(*listed);
    TUser_Dg dialog(DialogOwner(), *this, copy, TUser_Dg::dmModify);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A profile made from the dialog may have had the lists read again meanwhile.
    listed = userOfSerial(serial);
    if (!listed) {
        tellRefused({before}, {});
        return;
    }
    // The listed object keeps its class: the administrator's fixed answers survive.
    listed->CopyFrom(copy);
    const QString name = listed->UserName;
    // The connected user renamed stays the connected user.
    if (connected)
        CurrentProfil().UserName = name;
    if (!saveAndExport()) {
        if (connected)
            CurrentProfil().UserName = before;
        return;
    }
    UserName = name;
    Cancel = false;
}

void TRights_Mg::DeleteUser(bool& Cancel, const QString& UserName) {
    Cancel = true;
    if (!mayAdminister("DeleteUser"))
        return;
    if (CheckNotCurrentUser(UserName) && Users.DeleteUser(UserName))
        Cancel = !saveAndExport();
}

uint8_t TRights_Mg::AddProfils(const QString& UserName, const QStringList& Names) {
    if (!mayAdminister("AddProfils"))
        return 1;
    TUser* user = Users.Find(UserName);
    if (!user || user->GetFixed() != fuNone)
        return 1;
    for (const QString& name : Names)
        if (!user->Profils.contains(name, Qt::CaseInsensitive))
            user->Profils.append(name);
    return saveAndExport() ? 0 : 1;
}

void TRights_Mg::DeleteUserProfil(bool& Cancel, const QString& UserName,
                                  const QString& ProfilName) {
    Cancel = true;
    if (!mayAdminister("DeleteUserProfil"))
        return;
    TUser* user = Users.Find(UserName);
    if (!user)
        return;
    if (user->GetFixed() != fuNone) {
        warn("Can not delete fixed User Account.");
        return;
    }
    if (!CheckNotCurrentUser(UserName) || !CheckNotCurrentProfil(ProfilName))
        return;
    for (qsizetype i = 0; i < user->Profils.size(); ++i) {
        if (sameName(user->Profils[i], ProfilName)) {
            user->Profils.removeAt(i);
            break;
        }
    }
    Cancel = !saveAndExport();
}

TRights_Mg::TProfilNames TRights_Mg::profilNames() const {
    TProfilNames names;
    for (const TProfil* profil : Profils)
        names.emplace_back(profil->Serial(), profil->ProfilName);
    return names;
}

QHash<QString, QString> TRights_Mg::profilChanges(const TProfilNames& Before) const {
    QHash<QString, QString> changes;
    for (const auto& [serial, name] : Before) {
        const TProfil* now = profilOfSerial(serial);
        if (!now)
            changes.insert(name.toCaseFolded(), QString());
        else if (now->ProfilName != name)
            changes.insert(name.toCaseFolded(), now->ProfilName);
    }
    return changes;
}

void TRights_Mg::followProfils(const TProfilNames& Before) {
    const QHash<QString, QString> changes = profilChanges(Before);
    if (changes.isEmpty())
        return;
    for (TUser* user : Users)
        followProfilsIn(*user, changes);
}

void TRights_Mg::runProfilDialog(bool& Cancel, QString& ProfilName, int Mode) {
    TProfilsList kept;
    kept.CopyFrom(Profils);
    const TProfilNames before = profilNames();
    TProfils_Dg dialog(DialogOwner(), *this, ProfilName, Mode);
    if (dialog.exec() != QDialog::Accepted) {
        Profils.CopyFrom(kept);
        return;
    }
    // Renamed and deleted profiles are renamed and removed in every user, in the same save.
    followProfils(before);
    const QString selected = dialog.GetSelectedName();
    if (!saveAndExport())
        return;
    ProfilName = selected;
    Cancel = false;
}

void TRights_Mg::CreateProfil(bool& Cancel, QString& ProfilName) {
    Cancel = true;
    if (!mayAdminister("CreateProfil"))
        return;
    TSvrProfils::MakeUniqueName(ProfilName, Profils);
    runProfilDialog(Cancel, ProfilName, TProfils_Dg::dmNew);
}

void TRights_Mg::ModifyProfil(bool& Cancel, QString& ProfilName) {
    Cancel = true;
    if (!mayAdminister("ModifyProfil"))
        return;
    runProfilDialog(Cancel, ProfilName, TProfils_Dg::dmModify);
}

void TRights_Mg::DeleteProfil(bool& Cancel, const QString& ProfilName) {
    Cancel = true;
    if (!mayAdminister("DeleteProfil"))
        return;
    const TProfilNames before = profilNames();
    if (CheckNotCurrentProfil(ProfilName) && Profils.DeleteProfil(ProfilName)) {
        followProfils(before);
        Cancel = !saveAndExport();
    }
}

void TRights_Mg::ChangePwd() {
    TUser* user = currentUser();
    if (user && !user->GetCanNotChgPwd())
        ChangeUserPwd(user->UserName);
}

bool TRights_Mg::CanChangePwd() {
    const TUser* user = currentUser();
    return user && !user->GetCanNotChgPwd();
}

bool TRights_Mg::ChangeUserPwd(const QString& Name) {
    TConnectUser_Dg dialog(DialogOwner(), Name, *this);
    const bool cancelled = dialog.exec() != QDialog::Accepted;
    return !saveAndExport() || cancelled;
}

void TRights_Mg::ConnectNewUser(bool& Cancel) {
    TConnectUser_Dg dialog(DialogOwner(), *this);
    Cancel = dialog.exec() != QDialog::Accepted;
    // Error counts, locks and new passwords are kept whatever the outcome.
    saveAndExport();
}

void TRights_Mg::UpdateActivate(bool& Cancel, uint8_t Mode) {
    Cancel = true;
    switch (Mode) {
    case 1:
        Cancel = Activate();
        break;
    case 2:
        if (!mayAdminister("UpdateActivate"))
            return;
        Deactivate();
        Cancel = false;
        break;
    default:
        break;
    }
}

bool TRights_Mg::Activate() {
    TUser* admin = Users.Find(QStringLiteral("Administrator"));
    if (admin && !admin->HasPassword() && ChangeUserPwd(admin->UserName))
        return true;
    bool cancel = true;
    ConnectNewUser(cancel);
    if (cancel) {
        CurrentProfil().SetDefault();
        CurrentProfil().Active = false;
        return true;
    }
    writeActivate(1);
    CurrentProfil().Active = true;
    return false;
}

void TRights_Mg::Deactivate() {
    writeActivate(2);
    CurrentProfil().Active = false;
    CurrentProfil().SetDefault();
}

bool TRights_Mg::IsCurrentUser(const QString& Name) {
    const TUser* user = currentUser();
    return user && user->UserName == Name;
}

bool TRights_Mg::IsCurrentUserProfil(const QString& Name) {
    const TUser* user = currentUser();
    return user && user->Profils.contains(Name, Qt::CaseInsensitive);
}

bool TRights_Mg::CheckNotCurrentUser(const QString& Name) {
    // The account the name finds, as the list deletes it: without regard to letter case.
    const TUser* user = currentUser();
    if (!user || Users.Find(Name) != user)
        return true;
    warn("Can not delete current User Account.");
    return false;
}

bool TRights_Mg::CheckNotCurrentProfil(const QString& Name) {
    if (!IsCurrentUserProfil(Name))
        return true;
    warn("Can not delete current Profile.");
    return false;
}

} // namespace vantu::accesscontrol
