/*
 * Holds the user name and the granted actions that rights questions are answered from, and
 * replaces the two together.
 */
#include "accesscontrol/ARCurrentProfil.h"

#include "accesscontrol/ARProfil.h"

namespace vantu::accesscontrol {

void TCurrentProfil::SetProfil(const QString& Name, const TActionRightSet& Granted) {
    UserName = Name;
    Actions = Granted;
}

void TCurrentProfil::SetDefault() {
    Actions = DefaultActions;
    UserName = QStringLiteral("Default");
}

// Active stays as it was: with security on, the process goes on with the guest's three actions.
void TCurrentProfil::Disconnect(bool& Cancel) {
    SetDefault();
    Cancel = false;
}

void TCurrentProfil::SetPrintOnly() {
    Active = true;
    Actions = {arModPrint,      arDocPrinter, arPrintSetup, arPrintStd,
               arUseCustomForm, arUseBatch,   arToolsOption};
    UserName = QStringLiteral("PrintOnly");
}

TCurrentProfil& CurrentProfil() {
    static TCurrentProfil profil;
    return profil;
}

} // namespace vantu::accesscontrol
