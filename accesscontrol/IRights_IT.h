#pragma once

#include "platform/com/Interface.h"

#include <QString>
#include <QtGui/qwindowdefs.h>

#include <cstdint>

namespace vantu {

// Users, profiles and rights of the running session.
class IRights_IT : public IInterface {
public:
    VANTU_INTERFACE(IRights_IT, IInterface, "{E32EB408-D141-4F1B-92AA-C51453DCA377}");

    // True when the connected user's profile grants the action.
    virtual bool IsAuthorize(int32_t Action) = 0;
    // True when profile security is on: users log in and their profiles decide the rights.
    virtual bool IsActivate() = 0;
    virtual void DeconnectCurrentUser() = 0;
    // The login, over ParentWindow; the user who logs in becomes the connected user.
    virtual void ConnectNewUser(WId ParentWindow) = 0;
    // The change of the connected user's password, over ParentWindow.
    virtual void ChangePwd(WId ParentWindow) = 0;
    virtual void GetConnectUser(QString& Name) = 0;
    virtual bool CanChangePwd() = 0;
};

inline constexpr TGUID CLASS_Rights = TGUID::literal("{069582CC-A64F-4CFF-8137-4AEDC72A2BF8}");

// The rights of the connected user, for the libraries that only ask, and the switch of
// profile security that the options offer.
class IRightsReadOnly_IT : public IInterface {
public:
    VANTU_INTERFACE(IRightsReadOnly_IT, IInterface, "{2B90694A-32C5-4196-9927-338154C154E0}");

    // True when the connected user may perform the action.
    virtual bool IsAuthorize(int32_t Action) = 0;
    // The name of the connected user.
    virtual QString GetConnectUser() = 0;
    // Whether profile security is active.
    virtual bool IsActivate() = 0;
    // Mode 1 activates profile security, mode 2 deactivates it; the state is kept in the
    // rights file. For mode 1, Result is 1 when the activation did not take place.
    virtual void UpdateActivate(uint8_t& Result, uint8_t Mode) = 0;
    // Switches the library's texts to the language of that code.
    virtual void SetIdLanguage(int32_t Language) = 0;
};

inline constexpr TGUID CLASS_RightsReadOnly =
    TGUID::literal("{9EF7836E-DA3C-4A06-AE87-316D4B432FB0}");

// The actions a profile grants or refuses.
enum TActionRight : int32_t {
    arFirst,
    arNone,
    arModDesign,
    arModPrint,
    arModDataSource,
    arModFormulary,
    arModAdmin,
    arModPrintSrv,
    arFileNew,
    arFileOpen,
    arFileClose,
    arFileSave,
    arFileSaveAs,
    arFileProperties,
    arFileFormat, // changing the label format library
    arDocObject,
    arDocFormat, // applying a label format to the document
    arDocPrinter,
    arDocVariable,
    arDocSecurity,
    arPrintSetup,
    arPrintStd,
    arUseCustomForm,
    arUseBatch,
    arPrtAgt,
    arWebServer,
    arPrtJob,
    arAdminRightsUse,
    arAdminRightsView,
    arAdminAudit,
    arAdminBacRes,
    arToolsOption = 32, // 31 is not used
    arDSVariablesUse,
    arDSVariablesView,
    arDSDatabasesUse,
    arDSDatabasesView,
    arDSPhrasebookUse,
    arDSPhrasebookView,
    arLast
};

} // namespace vantu
