/*
 * Answers the questions from CurrentProfil(), which the process shares, so separate service
 * objects see the same connected user.
 */
#include "accesscontrol/ARRights_IN.h"

#include "accesscontrol/ARCurrentProfil.h"
#include "accesscontrol/ARRights_Mg.h"
#include "common/zDictionary.h"
#include "common/zInit.h"

namespace vantu::accesscontrol {

bool TRightsReadOnly_IN::IsSetAuthorize(const TActionRightSet& Actions) {
    return CurrentProfil().IsSetAuthorize(Actions);
}

bool TRightsReadOnly_IN::IsAuthorize(int32_t Action) {
    return CurrentProfil().IsAuthorize(Action);
}

void TRightsReadOnly_IN::GetConnectUser(QString& UserName) {
    UserName = CurrentProfil().UserName;
}

bool TRightsReadOnly_IN::IsActivate() {
    return CurrentProfil().IsActivate();
}

TRights_IN::TRights_IN() {
    // Initialisation and dictionary come before the manager, whose constructor already reads the
    // rights file.
    GeneralInit();
    Dictionary = InitLanguage(QStringLiteral("AllVantu.mld"), QStringLiteral("RightsDico"));
    Mg = std::make_unique<TRights_Mg>();
}

// Defaulted here, where TRights_Mg and TDictionary are complete types, as unique_ptr needs to
// delete them.
TRights_IN::~TRights_IN() = default;

bool TRights_IN::IsActivate() {
    return CurrentProfil().IsActivate();
}

void TRights_IN::SetIdLanguage(int32_t LanguageId) {
    // Without a dictionary the language change is skipped silently.
    if (Dictionary)
        Dictionary->setLanguage(LanguageId);
}

} // namespace vantu::accesscontrol
