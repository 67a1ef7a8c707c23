/*
 * Stateless helpers over a profile list: they find free names, add the built-in profiles and
 * combine the rights of named ones.
 */
#include "accesscontrol/ARSvrProfils.h"

#include "common/zUtils.h"

namespace vantu::accesscontrol {

void TSvrProfils::MakeUniqueName(QString& Name, const TProfilsList& Profils) {
    if (Name.isEmpty())
        Name = TranslateText(QStringLiteral("Profile"));
    // The number is put after the first name, not after the last try: with Sales and Sales1 taken,
    // Sales becomes Sales2, not Sales12.
    const QString base = Name;
    for (int counter = 1; Profils.Exists(Name); ++counter)
        Name = base + QString::number(counter);
}

void TSvrProfils::AddFixedProfils(TProfilsList& Profils) {
    // A profile that already has this name is left as it is, whatever its actions or its Fixed
    // value.
    if (!Profils.Exists(QStringLiteral("Administrator"))) {
        auto admin = std::make_unique<TProfil>(nullptr, QStringLiteral("Administrator"));
        admin->Actions = TActionRightSet::All();
        admin->Fixed = fpAdmin;
        Profils.Add(std::move(admin));
    }
    if (!Profils.Exists(QStringLiteral("Default"))) {
        auto guest = std::make_unique<TProfil>(nullptr, QStringLiteral("Default"));
        guest->Actions = DefaultActions;
        guest->Fixed = fpInvite;
        Profils.Add(std::move(guest));
    }
}

TActionRightSet TSvrProfils::UnionOfActions(const QStringList& Names, const TProfilsList& Profils) {
    TActionRightSet actions;
    for (const QString& name : Names)
        if (const TProfil* profil = Profils.Find(name))
            actions = actions | profil->Actions;
    return actions;
}

void TSvrProfils::GetNames(QStringList& Strings, const TProfilsList& Profils) {
    Strings.clear();
    for (const TProfil* profil : Profils)
        Strings.append(profil->ProfilName);
}

} // namespace vantu::accesscontrol
