// The rights file "VntAdmin.bin". The input is either a whole file (first byte even) or its
// three streams "Activate", "Users" and "Profils", split at the marker "\0VS\0" and packed by
// our writer (first byte odd), so that the component readers are reached past the container.
// Reading never changes the file; what was read writes and reads back whole and the same.

#include "accesscontrol/ARPassword.h"
#include "accesscontrol/ARProfil.h"
#include "accesscontrol/ARStorageStruct.h"
#include "accesscontrol/ARSvrProfils.h"
#include "accesscontrol/ARSvrUsers.h"
#include "accesscontrol/ARUser.h"
#include "fuzz/FuzzSupport.h"
#include "platform/error/EVantuError.h"
#include "platform/storage/Storage.h"

#include <QFile>

#include <cstdlib>
#include <memory>

using namespace vantu;
using namespace vantu::accesscontrol;

namespace {

const char* const kStreams[] = {"Activate", "Users", "Profils"};

QString packStreams(const QByteArray& input) {
    const QString path = fuzz::scratchPath("streams.bin");
    QFile::remove(path);
    auto root = storage::Storage::create(path);
    const QByteArray marker("\0VS\0", 4);
    qsizetype from = 0;
    for (int i = 0; i < 3; ++i) {
        const qsizetype at = input.indexOf(marker, from);
        const QByteArray part = input.mid(from, at < 0 ? -1 : at - from);
        root->createStream(kStreams[i])->write(part.constData(), size_t(part.size()));
        if (at < 0)
            break;
        from = at + marker.size();
    }
    root->commit();
    return path;
}

// What a reader keeps of users and profiles, to compare two reads.
QStringList describe(TUsersList& Users, const TProfilsList& Profils) {
    QStringList lines;
    for (TUser* u : Users)
        lines << QStringList{u->ClassName(),
                             u->UserName,
                             u->DetailName,
                             u->Description,
                             u->GetPassword(),
                             u->Olds.join(','),
                             u->Profils.join(','),
                             QString::number(u->MustChgPwd),
                             QString::number(u->GetCanNotChgPwd()),
                             QString::number(u->UnexpiredPwd),
                             QString::number(u->NbDayUsesPwd),
                             QString::number(u->DayOfLastModif),
                             QString::number(u->GetActiveUser()),
                             QString::number(u->GetLockUser()),
                             QString::number(u->NbErrorPwd),
                             QString::number(u->GetFixed())}
                     .join('|');
    for (const TProfil* p : Profils)
        lines << p->ProfilName + '|' + QString::number(p->GetActionsSave()) + '|' +
                     p->Description.join(',') + '|' + QString::number(p->Fixed);
    return lines;
}

// As the rights manager loads the file; true when it was read whole.
bool read(const QString& Path, TUsersList& Users, TProfilsList& Profils) {
    const std::unique_ptr<TStorageStruct> file = TStorageStruct::OpenToRead(Path);
    const bool users = file->ReadUsers(Users);
    const bool profils = file->ReadProfils(Profils);
    file->GetActivate();
    return users && profils;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUpProcess(false);
    RegisterRightsClasses();
    // Former passwords read in the clear are digested: at the smallest cost here.
    setPasswordCost({1, 8192});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const QByteArray input = fuzz::inputBytes(data + 1, size - 1);
    const QString path =
        (data[0] & 1) ? packStreams(input) : fuzz::writeScratch("input.bin", input);
    const QByteArray before = fuzz::readFile(path);
    TUsersList users;
    TProfilsList profils;
    try {
        read(path, users, profils);
    } catch (const EVantuError&) {
        // A file that cannot be opened is refused as a whole.
    }
    if (fuzz::readFile(path) != before)
        std::abort(); // reading changed the file
    TSvrProfils::AddFixedProfils(profils);
    TSvrUsers::AddFixedUsers(users);

    const QString copy = fuzz::scratchPath("saved.bin");
    QFile::remove(copy);
    {
        TStorageStruct file(copy);
        file.WriteUsers(users);
        file.WriteProfils(profils);
        file.Commit();
    }
    TUsersList again;
    TProfilsList againProfils;
    if (!read(copy, again, againProfils))
        std::abort(); // what we wrote is not read whole
    if (describe(again, againProfils) != describe(users, profils))
        std::abort(); // what we wrote reads back otherwise
    return 0;
}
