#pragma once

#include "accesscontrol/ARRightsReadOnly_IMP.h"

// "Rights_IT": the questions as the read-only class answers them, and the administration of
// users and profiles, the login and the password change, and the security switch, through the
// rights manager. Every operation runs in a guard: a failure is written to the error log and
// the operation returns false (9 for AddProfils), leaving its out-parameters as they were.
namespace vantu::accesscontrol {

class TRights_IMP : public TRightsQuestions<IRights_IT> {
public:
    TRights_IMP();
    ~TRights_IMP() override;

    // Null when the creation failed.
    TRights_IN* service() { return m_in.get(); }

    void UpdateIAS() override;
    void CreateUser(bool& Cancel, QString& UserName, WId AppHandle) override;
    void ModifyUser(bool& Cancel, QString& UserName, WId AppHandle) override;
    void DeleteUser(bool& Cancel, const QString& UserName) override;
    uint8_t AddProfils(const QString& UserName, const QStringList& Profils) override;
    void DeleteUserProfil(bool& Cancel, const QString& UserName,
                          const QString& ProfilName) override;
    void CreateProfil(bool& Cancel, QString& ProfilName, WId AppHandle) override;
    void ModifyProfil(bool& Cancel, QString& ProfilName, WId AppHandle) override;
    void DeleteProfil(bool& Cancel, const QString& ProfilName) override;
    void ChangePwd(WId AppHandle) override;
    bool CanChangePwd() override;
    void ConnectNewUser(bool& Cancel, WId AppHandle) override;
    void DeconnectCurrentUser(bool& Cancel) override;
    void SetIdLanguage(int32_t LanguageId) override;
    void UpdateActivate(bool& Cancel, uint8_t Mode) override;
    void ActivePrintOnly() override;

private:
    template <class Work> bool guarded(const char* MethodName, Work&& Run);

    std::unique_ptr<TRights_IN> m_in;
};

} // namespace vantu::accesscontrol
