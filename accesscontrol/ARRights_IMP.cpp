/*
 * Passes the administration calls to the rights manager held by m_in, through guarded(), which
 * logs a failure instead of letting it out. Calls that open dialogs hold a TScopedAppWindow on the
 * caller's window while the manager works. Most outputs are collected in locals and copied out
 * only after the manager returns, so an exception leaves the caller's values alone. The questions
 * themselves are answered by the base class with its own service object.
 */
#include "accesscontrol/ARRights_IMP.h"

#include "accesscontrol/ARAppWindow.h"
#include "accesscontrol/ARCurrentProfil.h"
#include "accesscontrol/ARRights_Mg.h"
#include "common/zErrorMg.h"
#include "common/zVntRegistry.h"
#include "platform/error/EVantuError.h"

namespace vantu::accesscontrol {

namespace {

const char* const Unit = "ARRights_IMP";
const char* const Info = "TRights_IN Error";

} // namespace

// The parameters hide the constants Unit and Info above, so entries from the template keep the
// unit name it passes.
void LogGuardFailure(const char* Unit, const QString& ClassName, const char* MethodName,
                     const char* Info, const std::exception& E) {
    LogError(QString::fromLatin1(Unit), ClassName, QString::fromLatin1(MethodName),
             QString::fromLatin1(Info), &E, Continuable);
}

TRights_IMP::TRights_IMP() : TRightsQuestions(QStringLiteral("TRights_IMP")) {
    try {
        // Building the service also builds the manager, which loads the rights file. On failure
        // m_in stays null and the object still exists, with its operations failing in the guard.
        m_in = std::make_unique<TRights_IN>();
    } catch (const std::exception& E) {
        LogGuardFailure(Unit, className(), "Initialize", Info, E);
        // Without its service nobody can log in: while the registry keeps security on, only
        // the guest's rights are granted.
        if ((TZVntRegistry().GetValue2() & 0xFF) == 1) {
            CurrentProfil().Active = true;
            CurrentProfil().SetDefault();
        }
    }
}

TRights_IMP::~TRights_IMP() {
    try {
        // Runs before the base class releases its own service object.
        m_in.reset();
    } catch (const std::exception& E) {
        LogGuardFailure(Unit, className(), "Destroy", Info, E);
    }
}

template <class Work> bool TRights_IMP::guarded(const char* MethodName, Work&& Run) {
    try {
        // The first test covers a failed constructor; it must come before m_in is dereferenced.
        if (!m_in || !m_in->Mg)
            throw EVantuError("ERightsError", "The rights object has no service object");
        Run(*m_in->Mg);
        return true;
    } catch (const std::exception& E) {
        LogGuardFailure(Unit, className(), MethodName, Info, E);
        return false;
    }
}

void TRights_IMP::UpdateIAS() {
    guarded("UpdateIAS", [](TRights_Mg& Mg) { Mg.UpdateIAS(); });
}

void TRights_IMP::CreateUser(bool& Cancel, QString& UserName, WId AppHandle) {
    guarded("CreateUser", [&](TRights_Mg& Mg) {
        TScopedAppWindow owner(AppHandle);
        // Starts as cancelled, so only a manager that clears it reports success.
        bool cancel = true;
        QString name = UserName;
        Mg.CreateUser(cancel, name);
        // Not reached when the manager throws: a caller who passed Cancel as false still sees
        // false, so it should be set to true before the call.
        Cancel = cancel;
        UserName = name;
    });
}

void TRights_IMP::ModifyUser(bool& Cancel, QString& UserName, WId AppHandle) {
    guarded("ModifyUser", [&](TRights_Mg& Mg) {
        TScopedAppWindow owner(AppHandle);
        bool cancel = true;
        // The name goes in as the account to find and comes out as the new one after a rename.
        QString name = UserName;
        Mg.ModifyUser(cancel, name);
        Cancel = cancel;
        UserName = name;
    });
}

void TRights_IMP::DeleteUser(bool& Cancel, const QString& UserName) {
    guarded("DeleteUser", [&](TRights_Mg& Mg) {
        bool cancel = true;
        Mg.DeleteUser(cancel, UserName);
        Cancel = cancel;
    });
}

uint8_t TRights_IMP::AddProfils(const QString& UserName, const QStringList& Profils) {
    // Stays 9 only when the guard fails; the manager itself returns 0 when saved and 1 when
    // refused.
    uint8_t result = 9;
    guarded("AddProfils", [&](TRights_Mg& Mg) { result = Mg.AddProfils(UserName, Profils); });
    return result;
}

void TRights_IMP::DeleteUserProfil(bool& Cancel, const QString& UserName,
                                   const QString& ProfilName) {
    guarded("DeleteUserProfil", [&](TRights_Mg& Mg) {
        bool cancel = true;
        Mg.DeleteUserProfil(cancel, UserName, ProfilName);
        Cancel = cancel;
    });
}

void TRights_IMP::CreateProfil(bool& Cancel, QString& ProfilName, WId AppHandle) {
    guarded("CreateProfil", [&](TRights_Mg& Mg) {
        TScopedAppWindow owner(AppHandle);
        bool cancel = true;
        QString name = ProfilName;
        // The manager makes the proposed name unique before its dialog, so the name copied out can
        // differ even when Cancel is true.
        Mg.CreateProfil(cancel, name);
        Cancel = cancel;
        ProfilName = name;
    });
}

void TRights_IMP::ModifyProfil(bool& Cancel, QString& ProfilName, WId AppHandle) {
    guarded("ModifyProfil", [&](TRights_Mg& Mg) {
        TScopedAppWindow owner(AppHandle);
        bool cancel = true;
        QString name = ProfilName;
        Mg.ModifyProfil(cancel, name);
        Cancel = cancel;
        ProfilName = name;
    });
}

void TRights_IMP::DeleteProfil(bool& Cancel, const QString& ProfilName) {
    guarded("DeleteProfil", [&](TRights_Mg& Mg) {
        bool cancel = true;
        Mg.DeleteProfil(cancel, ProfilName);
        Cancel = cancel;
    });
}

void TRights_IMP::ChangePwd(WId AppHandle) {
    guarded("ChangePwd", [&](TRights_Mg& Mg) {
        TScopedAppWindow owner(AppHandle);
        Mg.ChangePwd();
    });
}

bool TRights_IMP::CanChangePwd() {
    // A failure therefore reads as "may not change".
    bool result = false;
    guarded("CanChangePwd", [&](TRights_Mg& Mg) { result = Mg.CanChangePwd(); });
    return result;
}

void TRights_IMP::ConnectNewUser(bool& Cancel, WId AppHandle) {
    guarded("ConnectNewUser", [&](TRights_Mg& Mg) {
        TScopedAppWindow owner(AppHandle);
        bool cancel = true;
        Mg.ConnectNewUser(cancel);
        Cancel = cancel;
    });
}

void TRights_IMP::DeconnectCurrentUser(bool& Cancel) {
    // The manager is not used, but the guard still requires it: without one, nobody is
    // disconnected.
    guarded("DeconnectCurrentUser", [&](TRights_Mg&) { CurrentProfil().Disconnect(Cancel); });
}

void TRights_IMP::SetIdLanguage(int32_t LanguageId) {
    guarded("SetIdLanguage", [&](TRights_Mg&) { m_in->SetIdLanguage(LanguageId); });
}

void TRights_IMP::UpdateActivate(bool& Cancel, uint8_t Mode) {
    guarded("UpdateActivate", [&](TRights_Mg& Mg) {
        bool cancel = true;
        // Mode 1 switches security on after a login, 2 switches it off; another value, such as 3,
        // changes nothing and leaves cancel true.
        Mg.UpdateActivate(cancel, Mode);
        Cancel = cancel;
    });
}

void TRights_IMP::ActivePrintOnly() {
    guarded("ActivePrintOnly", [](TRights_Mg&) { CurrentProfil().SetPrintOnly(); });
}

} // namespace vantu::accesscontrol
