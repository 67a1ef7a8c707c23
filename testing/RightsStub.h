#pragma once

#include "accesscontrol/IRights_IT.h"
#include "platform/com/InterfacedObject.h"

// A rights object for tests of its callers: every right granted, security off, no one to
// administer; every operation that could change something answers that nothing changed. A
// fake overrides only what its test looks at.
namespace vantu::testing {

class TRightsStub : public TInterfacedObject<IRights_IT> {
public:
    bool IsSetAuthorize(const TActionRightSet&) override { return true; }
    bool IsAuthorize(int32_t) override { return true; }
    void GetConnectUser(QString&) override {}
    bool IsActivate() override { return false; }
    void UpdateIAS() override {}
    void CreateUser(bool& Cancel, QString&, WId) override { Cancel = true; }
    void ModifyUser(bool& Cancel, QString&, WId) override { Cancel = true; }
    void DeleteUser(bool& Cancel, const QString&) override { Cancel = true; }
    uint8_t AddProfils(const QString&, const QStringList&) override { return 1; }
    void DeleteUserProfil(bool& Cancel, const QString&, const QString&) override { Cancel = true; }
    void CreateProfil(bool& Cancel, QString&, WId) override { Cancel = true; }
    void ModifyProfil(bool& Cancel, QString&, WId) override { Cancel = true; }
    void DeleteProfil(bool& Cancel, const QString&) override { Cancel = true; }
    void ChangePwd(WId) override {}
    bool CanChangePwd() override { return false; }
    void ConnectNewUser(bool& Cancel, WId) override { Cancel = true; }
    void DeconnectCurrentUser(bool& Cancel) override { Cancel = false; }
    void SetIdLanguage(int32_t) override {}
    void UpdateActivate(bool& Cancel, uint8_t) override { Cancel = true; }
    void ActivePrintOnly() override {}
};

} // namespace vantu::testing
