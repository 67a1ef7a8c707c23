#pragma once

#include "accesscontrol/IRights_IT.h"
#include "common/zClasses.h"
#include "platform/filer/Persistent.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// The profiles: named sets of rights actions, and their list.
namespace vantu::accesscontrol {

enum TFixedProfil : uint8_t {
    fpNone,  // a profile of the users'
    fpAdmin, // the built-in "Administrator", every action
    fpInvite // the built-in "Default" of the guest
};

// A number that no other user or profile of the process has, nor will have.
uint64_t NewRightsSerial();

// The actions of a new profile and of the guest: 1, 3 and 21.
inline constexpr TActionRightSet DefaultActions{arNone, arModPrint, arPrintStd};

class TProfil : public filer::TComponent {
    VANTU_PERSISTENT(TProfil)
public:
    explicit TProfil(filer::TComponent* Owner = nullptr);
    TProfil(filer::TComponent* Owner, const QString& Name);

    TFixedProfil Fixed = fpNone;
    QStringList Description;
    QString ProfilName;
    TActionRightSet Actions = DefaultActions;

    // The actions as a bit mask, as the rights file stores them; bits 40 and above are no
    // actions and are dropped.
    int64_t GetActionsSave() const { return int64_t(Actions.Mask()); }
    void SetActionsSave(int64_t Value) { Actions = TActionRightSet::FromMask(uint64_t(Value)); }

    void CopyFrom(const TProfil& Source);
    // Identifies the object for the life of the process, whatever its name becomes: the rights
    // manager follows renamed and deleted profiles into the users' lists by it.
    uint64_t Serial() const { return m_serial; }

    void DefineProperties(filer::TFiler& Filer) override;
    // False when reading stepped over values of the description that were no strings.
    bool ReadWhole() const { return m_readWhole; }

private:
    friend class TProfilsList;
    uint64_t m_serial;
    bool m_readWhole = true;
};

class TProfilsList : public TZOwnedList<TProfil> {
public:
    bool Exists(const QString& Name) const { return Find(Name) != nullptr; }
    // The first profile of that name, without regard to case; null when none.
    TProfil* Find(const QString& Name) const;
    // Deletes the first profile of that name the person confirms; a built-in profile is
    // refused with a warning. True when one was deleted.
    bool DeleteProfil(const QString& Name);
    // Frees its profiles and takes copies of Source's, from the last to the first: the copy
    // holds them in reverse order, and a copy of the copy in the first order. Each copy keeps
    // the serial of its original.
    void CopyFrom(const TProfilsList& Source);
};

} // namespace vantu::accesscontrol
