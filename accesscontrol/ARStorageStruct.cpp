#include "accesscontrol/ARStorageStruct.h"

#include "accesscontrol/ARProfil.h"
#include "accesscontrol/ARUser.h"
#include "common/zVntRegistry.h"
#include "platform/path/Path.h"

#include <QDir>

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

template <class T, class List> void TStorageStruct::readList(const QString& Stream, List& Items) {
    Items.Clear();
    OpenRead(Stream);
    // One component at a time, so that a damaged one loses only itself and those after it.
    if (!ReadValue(Stream, vkReadListBegin))
        return;
    while (!EndOfList(Stream) && ReadValue(Stream, vkComponent)) {
        std::unique_ptr<filer::TComponent> component = std::move(ReadComponent);
        if (auto* item = dynamic_cast<T*>(component.get())) {
            component.release();
            Items.Add(std::unique_ptr<T>(item));
        }
    }
    ReadValue(Stream, vkReadListEnd);
}

void TStorageStruct::ReadUsers(TUsersList& Users) {
    readList<TUser>(UsersStream, Users);
}

void TStorageStruct::ReadProfils(TProfilsList& Profils) {
    readList<TProfil>(ProfilsStream, Profils);
}

void TStorageStruct::WriteUsers(const TUsersList& Users) {
    OpenWrite(UsersStream);
    ComponentListValue.clear();
    for (TUser* user : Users)
        ComponentListValue.append(user);
    WriteValue(UsersStream, vkComponentList);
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

void TStorageStruct::SetActivate(int32_t Value) {
    OpenWrite(ActivateStream);
    IntegerValue = Value;
    WriteValue(ActivateStream, vkInteger);
    TZVntRegistry().SetValue2(Value);
}

int32_t TStorageStruct::GetActivate() {
    int32_t value = 2;
    OpenRead(ActivateStream);
    if (ReadValue(ActivateStream, vkInteger))
        value = IntegerValue & 0xFF;
    if (value != 1)
        value = TZVntRegistry().GetValue2() & 0xFF;
    return value;
}

} // namespace vantu::accesscontrol
