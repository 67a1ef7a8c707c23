/*
 * Loads and saves the users, the profiles and the activation switch, each in its own stream of one
 * compound file. Both ways of opening go through whenFree, which waits out a file in use, and
 * onStorage, which wraps the storage and notes the name asked for. Values pass through shared
 * members (ReadComponent, ComponentListValue, IntegerValue), so each is set or picked up right
 * beside its ReadValue or WriteValue call. The switch is kept in the registry too, and GetActivate
 * weighs both.
 */
#include "accesscontrol/ARStorageStruct.h"

#include "accesscontrol/ARProfil.h"
#include "accesscontrol/ARUser.h"
#include "common/zVntRegistry.h"
#include "common/zWaitCursor.h"
#include "platform/path/Path.h"
#include "platform/storage/Storage.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

#include <optional>

namespace vantu::accesscontrol {

using document::vkComponent;
using document::vkComponentList;
using document::vkInteger;
using document::vkReadListBegin;
using document::vkReadListEnd;

namespace {

const QString UsersStream = QStringLiteral("Users");
const QString ProfilsStream = QStringLiteral("Profils");
const QString ActivateStream = QStringLiteral("Activate");

} // namespace

QString RightsFileName() {
    return QDir(dataRoot()).filePath(QStringLiteral("VntAdmin.bin"));
}

namespace {

using storage::EStorageError;

// Open, tried again while another process holds the file, until the wait is over.
template <class F> std::shared_ptr<storage::Storage> whenFree(F&& Open) {
    // Set once, before the first try, so that all tries share the 5000 ms; with pauses of 20 ms
    // that makes about 250 at most.
    const QDeadlineTimer deadline(TStorageStruct::BusyWaitMs);
    // The person sees that the program waits, from the first refusal to the end of the wait.
    std::optional<TWaitCursor> waiting;
    for (;;) {
        try {
            return Open();
        } catch (const EStorageError& E) {
            // Only a file in use is worth another try: other failures leave at once, as does a
            // refusal after the deadline.
            if (E.kind() != EStorageError::Kind::InUse || deadline.hasExpired())
                throw;
        }
        if (!waiting)
            waiting.emplace();
        QThread::msleep(20);
    }
}

std::unique_ptr<TStorageStruct> onStorage(std::shared_ptr<storage::Storage> Opened,
                                          const QString& FileName) {
    auto file = std::make_unique<TStorageStruct>(std::move(Opened));
    file->FileName = FileName;
    return file;
}

} // namespace

std::unique_ptr<TStorageStruct> TStorageStruct::OpenToRead(const QString& FileName) {
    const QString path = resolveCaseInsensitive(FileName);
    return onStorage(whenFree([&]() -> std::shared_ptr<storage::Storage> {
                         try {
                             return storage::Storage::open(path, storage::Access::ReadOnly);
                         } catch (const EStorageError& E) {
                             // Null stands for a missing file. Other kinds go on to whenFree,
                             // which tries again when the file is in use.
                             if (E.kind() != EStorageError::Kind::NotFound)
                                 throw;
                             return nullptr;
                         }
                     }),
                     FileName);
}

std::unique_ptr<TStorageStruct> TStorageStruct::OpenToWrite(const QString& FileName,
                                                            bool MayReplace) {
    const QString path = resolveCaseInsensitive(FileName);
    return onStorage(whenFree([&] {
                         try {
                             return storage::Storage::open(path, storage::Access::ReadWrite);
                         } catch (const EStorageError& E) {
                             if (E.kind() != EStorageError::Kind::NotFound &&
                                 !(MayReplace && E.kind() == EStorageError::Kind::Invalid))
                                 throw;
                         }
                         // Reached when the file is missing, or is invalid and MayReplace is set.
                         // Should create report the file in use, whenFree starts over from open.
                         return storage::Storage::create(path);
                     }),
                     FileName);
}

namespace {

// The names a save writes only when they are not empty.
const QString& nameOf(const TUser& User) {
    return User.UserName;
}

const QString& nameOf(const TProfil& Profil) {
    return Profil.ProfilName;
}

} // namespace

// Keeps what it can and tells by the result whether something was lost: components named Anna,
// ANNA and Bob leave Anna and Bob in Items and return false.
template <class T, class List> bool TStorageStruct::readList(const QString& Stream, List& Items) {
    Items.Clear();
    OpenRead(Stream);
    if (!ReadValue(Stream, vkReadListBegin)) {
        // Nothing stored, or something that is no list.
        const qsizetype i = StreamNames.indexOf(Stream);
        return i < 0 || !Streams[size_t(i)] || Streams[size_t(i)]->size() == 0;
    }
    // One component at a time, so that a damaged one loses only itself and those after it.
    bool whole = true;
    while (!EndOfList(Stream)) {
        if (!ReadValue(Stream, vkComponent))
            return false;
        // Taken out of the shared member, so that a refused component is freed at the end of this
        // pass.
        std::unique_ptr<filer::TComponent> component = std::move(ReadComponent);
        auto* item = dynamic_cast<T*>(component.get());
        // A name that an earlier item has, in any letter case, would make a lookup match two:
        // the first keeps it.
        const bool refused = !item || nameOf(*item).isEmpty() || Items.Exists(nameOf(*item));
        // A refused item is skipped, while one read incompletely is still added; both make the
        // result false. The order of the test keeps ReadWhole from being called on a null item.
        if (refused || !item->ReadWhole()) {
            whole = false;
            if (refused)
                continue;
        }
        component.release();
        Items.Add(std::unique_ptr<T>(item));
    }
    return ReadValue(Stream, vkReadListEnd) && whole;
}

bool TStorageStruct::ReadUsers(TUsersList& Users) {
    return readList<TUser>(UsersStream, Users);
}

bool TStorageStruct::ReadProfils(TProfilsList& Profils) {
    return readList<TProfil>(ProfilsStream, Profils);
}

void TStorageStruct::WriteUsers(const TUsersList& Users) {
    OpenWrite(UsersStream);
    ComponentListValue.clear();
    for (TUser* user : Users)
        ComponentListValue.append(user);
    WriteValue(UsersStream, vkComponentList);
    // The pointers are only borrowed from the list, which may free its items later.
    ComponentListValue.clear();
}

void TStorageStruct::WriteProfils(const TProfilsList& Profils) {
    OpenWrite(ProfilsStream);
    ComponentListValue.clear();
    for (TProfil* profil : Profils)
        ComponentListValue.append(profil);
    WriteValue(ProfilsStream, vkComponentList);
    ComponentListValue.clear();
}

// The file comes first: an exception while writing it leaves the registry as it was.
void TStorageStruct::SetActivate(int32_t Value) {
    OpenWrite(ActivateStream);
    IntegerValue = Value;
    WriteValue(ActivateStream, vkInteger);
    TZVntRegistry().SetValue2(Value);
}

int32_t TStorageStruct::GetStoredActivate() {
    // From the start of the stream at each call.
    CloseStream(ActivateStream);
    OpenRead(ActivateStream);
    // Only the low byte counts: a stored 257 reads as 1.
    return ReadValue(ActivateStream, vkInteger) ? IntegerValue & 0xFF : 0;
}

// The mask here applies to the registry value alone. File 2 and registry 1 give 1; a 1 in the file
// settles it without asking the registry.
int32_t TStorageStruct::GetActivate() {
    return GetStoredActivate() == 1 ? 1 : TZVntRegistry().GetValue2() & 0xFF;
}

} // namespace vantu::accesscontrol
