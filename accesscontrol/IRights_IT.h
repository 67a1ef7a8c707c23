#pragma once

#include "platform/com/Interface.h"

#include <QString>
#include <QStringList>
#include <QtGui/qwindowdefs.h>

#include <cstdint>
#include <initializer_list>

namespace vantu {

// The units of permission: every guarded command asks for one of these (or a set of them).
// Callers pass an action as its ordinal.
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
    arToolsOption = 32, // 31 is reserved: never granted, shown or stored
    arDSVariablesUse,
    arDSVariablesView,
    arDSDatabasesUse,
    arDSDatabasesView,
    arDSPhrasebookUse,
    arDSPhrasebookView,
    arLast
};

inline constexpr int32_t ActionRightCount = 40;

// A set of the 40 actions: bit n is action n.
class TActionRightSet {
public:
    constexpr TActionRightSet() = default;
    constexpr TActionRightSet(std::initializer_list<TActionRight> Actions) {
        for (TActionRight action : Actions)
            Include(action);
    }
    // Bits 40 to 63 are no actions and are dropped.
    static constexpr TActionRightSet FromMask(uint64_t Mask) {
        TActionRightSet set;
        set.m_bits = Mask & AllBits;
        return set;
    }
    static constexpr TActionRightSet All() { return FromMask(AllBits); }

    constexpr uint64_t Mask() const { return m_bits; }
    constexpr bool IsEmpty() const { return m_bits == 0; }
    // An ordinal outside 0..39 is in no set.
    constexpr bool Contains(int32_t Action) const {
        return Action >= 0 && Action < ActionRightCount && (m_bits >> Action) & 1u;
    }
    constexpr void Include(int32_t Action) {
        if (Action >= 0 && Action < ActionRightCount)
            m_bits |= uint64_t(1) << Action;
    }
    constexpr void Exclude(int32_t Action) {
        if (Action >= 0 && Action < ActionRightCount)
            m_bits &= ~(uint64_t(1) << Action);
    }
    constexpr bool IsSubsetOf(const TActionRightSet& Other) const {
        return (m_bits & ~Other.m_bits) == 0;
    }
    constexpr TActionRightSet operator|(const TActionRightSet& Other) const {
        return FromMask(m_bits | Other.m_bits);
    }
    constexpr bool operator==(const TActionRightSet&) const = default;

private:
    static constexpr uint64_t AllBits = (uint64_t(1) << ActionRightCount) - 1;
    uint64_t m_bits = 0;
};

// The questions about the connected user's rights. The libraries that only ask (database
// layer, variable data, label formats, the data-source tree) create one by class identifier,
// ask and release it; every object of the process answers from the same connected user.
class IRightsReadOnly_IT : public IInterface {
public:
    VANTU_INTERFACE(IRightsReadOnly_IT, IInterface, "{2B90694A-32C5-4196-9927-338154C154E0}");

    // True when every action of the set is granted (the empty set is), or when profile
    // security is off.
    virtual bool IsSetAuthorize(const TActionRightSet& Actions) = 0;
    // True when the action is granted, or when profile security is off.
    virtual bool IsAuthorize(int32_t Action) = 0;
    // The connected user's name: "Administrator" before anyone logged in, "Default" after a
    // disconnection or a guest login, "PrintOnly" in the print-only mode.
    virtual void GetConnectUser(QString& UserName) = 0;
    // Whether profile security is on.
    virtual bool IsActivate() = 0;
};

inline constexpr TGUID CLASS_RightsReadOnly =
    TGUID::literal("{9EF7836E-DA3C-4A06-AE87-316D4B432FB0}");

// The same questions, and the administration of users and profiles, the login and the
// password change, and the switch of profile security. The program creates one at start-up
// and keeps it. "Cancel" is false when the operation changed something, true when nothing
// changed (cancelled, refused or not confirmed). AppHandle is the caller's window: the
// library's dialogs belong to it while the operation runs.
class IRights_IT : public IRightsReadOnly_IT {
public:
    VANTU_INTERFACE(IRights_IT, IRightsReadOnly_IT, "{E32EB408-D141-4F1B-92AA-C51453DCA377}");

    // Rewrites the rights tables of the IAS work database from the users and profiles.
    virtual void UpdateIAS() = 0;
    // The user dialog on a new user; UserName receives the new user's name.
    virtual void CreateUser(bool& Cancel, QString& UserName, WId AppHandle) = 0;
    // The user dialog on the named user; UserName receives the name, which may have changed.
    virtual void ModifyUser(bool& Cancel, QString& UserName, WId AppHandle) = 0;
    virtual void DeleteUser(bool& Cancel, const QString& UserName) = 0;
    // Gives the user the profiles he does not hold yet: 0 done, 1 no such user or a built-in
    // one (or refused), 9 failed.
    virtual uint8_t AddProfils(const QString& UserName, const QStringList& Profils) = 0;
    virtual void DeleteUserProfil(bool& Cancel, const QString& UserName,
                                  const QString& ProfilName) = 0;
    // The profile dialog on a new profile named after ProfilName; ProfilName receives the
    // name of the profile selected when it closed.
    virtual void CreateProfil(bool& Cancel, QString& ProfilName, WId AppHandle) = 0;
    virtual void ModifyProfil(bool& Cancel, QString& ProfilName, WId AppHandle) = 0;
    virtual void DeleteProfil(bool& Cancel, const QString& ProfilName) = 0;
    // The password change of the connected user.
    virtual void ChangePwd(WId AppHandle) = 0;
    virtual bool CanChangePwd() = 0;
    // The login; the user who logs in becomes the connected user.
    virtual void ConnectNewUser(bool& Cancel, WId AppHandle) = 0;
    // The guest "Default" becomes the connected user; security stays as it is.
    virtual void DeconnectCurrentUser(bool& Cancel) = 0;
    // The program asks its questions through these; they are the read-only interface's own.
    bool IsSetAuthorize(const TActionRightSet& Actions) override = 0;
    bool IsAuthorize(int32_t Action) override = 0;
    // Switches the library's texts to the language of that code.
    virtual void SetIdLanguage(int32_t LanguageId) = 0;
    bool IsActivate() override = 0;
    void GetConnectUser(QString& UserName) override = 0;
    // Mode 1 switches profile security on (Cancel true when that did not happen), mode 2
    // off; any other mode changes nothing.
    virtual void UpdateActivate(bool& Cancel, uint8_t Mode) = 0;
    // The built-in print-only profile becomes the connected user, with security on.
    virtual void ActivePrintOnly() = 0;
};

inline constexpr TGUID CLASS_Rights = TGUID::literal("{069582CC-A64F-4CFF-8137-4AEDC72A2BF8}");

} // namespace vantu
