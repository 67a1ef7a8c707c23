#pragma once

#include "accesscontrol/ARProfil.h"

#include <QString>
#include <QStringList>

// The rules of profiles: unique names, the built-in profiles, the rights of a user's profiles.
namespace vantu::accesscontrol {

class TSvrProfils {
public:
    // Name itself ("Profile" when empty), or followed by the first number from 1 that no
    // profile of the list has, when that name is taken.
    static void MakeUniqueName(QString& Name, const TProfilsList& Profils);
    // Adds "Administrator" (every action) and "Default" (1, 3, 21) when the list lacks them.
    static void AddFixedProfils(TProfilsList& Profils);
    // The actions of the named profiles together; a name no profile has adds nothing.
    static TActionRightSet UnionOfActions(const QStringList& Names, const TProfilsList& Profils);
    static void GetNames(QStringList& Strings, const TProfilsList& Profils);
};

} // namespace vantu::accesscontrol
