/*
 * Implements the profile, its stored form and the list that owns profiles. The published
 * properties carry the action mask, the name and the kind, while the description lines go through
 * DefineProperties. Names are compared without regard to case, and a serial that does not depend
 * on the name tells objects apart when they are renamed or copied with their list.
 */
#include "accesscontrol/ARProfil.h"

#include "accesscontrol/ARStringLists.h"
#include "common/zUtils.h"
#include "platform/filer/Filer.h"
#include "platform/ui/MessageService.h"

#include <atomic>

namespace vantu::accesscontrol {

uint64_t NewRightsSerial() {
    static std::atomic<uint64_t> serial{0};
    // The first serial is 1, so 0 belongs to no object. The atomic counter keeps numbers distinct
    // across threads.
    return ++serial;
}

TProfil::TProfil(filer::TComponent* Owner)
    : filer::TComponent(Owner), ProfilName(QStringLiteral("Default")), m_serial(NewRightsSerial()) {
}

TProfil::TProfil(filer::TComponent* Owner, const QString& Name) : TProfil(Owner) {
    ProfilName = Name;
}

const filer::TClassInfo& TProfil::StaticClassInfo() {
    using namespace filer::published;
    static const QStringList fixedNames{"fpNone", "fpAdmin", "fpInvite"};
    static const filer::TClassInfo info = filer::TClassInfo::Of<TProfil, filer::TComponent>(
        "TProfil", {
                       Int64("ActionsSave", &TProfil::GetActionsSave, &TProfil::SetActionsSave),
                       String("ProfilName", &TProfil::ProfilName),
                       Enumeration("Fixed", &TProfil::Fixed, fixedNames),
                   });
    return info;
}

// The serial is left out: the target remains the object it was. TProfilsList::CopyFrom carries it
// over itself.
void TProfil::CopyFrom(const TProfil& Source) {
    Fixed = Source.Fixed;
    Description = Source.Description;
    ProfilName = Source.ProfilName;
    Actions = Source.Actions;
}

void TProfil::DefineProperties(filer::TFiler& Filer) {
    Filer.DefineProperty(
        QStringLiteral("ProfilDescription"),
        [this](filer::TReader& Reader) {
            // Lines are appended, so those already in Description stay ahead of the ones read.
            Description.append(ReadStringList(Reader, QStringLiteral("ARProfil"), ClassName(),
                                              QStringLiteral("ReadDesc"), m_readWhole));
        },
        [this](filer::TWriter& Writer) { WriteStringList(Writer, Description); }, true);
}

TProfil* TProfilsList::Find(const QString& Name) const {
    for (TProfil* profil : *this)
        if (profil->ProfilName.compare(Name, Qt::CaseInsensitive) == 0)
            return profil;
    return nullptr;
}

bool TProfilsList::DeleteProfil(const QString& Name) {
    for (int32_t i = 0; i < Count(); ++i) {
        TProfil* profil = Items(i);
        if (profil->ProfilName.compare(Name, Qt::CaseInsensitive) != 0)
            continue;
        if (profil->Fixed != fpNone) {
            messages().messageBox(TranslateText(QStringLiteral("Can not delete fixed Profile.")),
                                  TranslateText(QStringLiteral("Warning")), mtWarning, mbOK);
            // The search goes on after a refusal or a No: if two profiles have names that differ
            // only in case, the second is asked about as well.
            continue;
        }
        if (messages().messageBox(TranslateText(QStringLiteral("Confirm profile deletion ?")),
                                  TranslateText(QStringLiteral("Confirm")), mtConfirmation,
                                  mbYesNo) == mrYes) {
            // The loop must end here, since deleting shifts the later items down by one.
            Delete(i);
            return true;
        }
    }
    return false;
}

void TProfilsList::CopyFrom(const TProfilsList& Source) {
    // Source must be another list; given itself, the list would be emptied before anything was
    // copied.
    Clear();
    for (int32_t i = Source.Count() - 1; i >= 0; --i) {
        auto copy = std::make_unique<TProfil>();
        copy->CopyFrom(*Source.Items(i));
        copy->m_serial = Source.Items(i)->m_serial;
        Add(std::move(copy));
    }
}

} // namespace vantu::accesscontrol
