#pragma once

#include "accesscontrol/IRights_IT.h"

#include <QString>

// The connected user of the process: every rights question of every object of the library is
// answered from here.
namespace vantu::accesscontrol {

class TCurrentProfil {
public:
    // The actions granted while security is on.
    TActionRightSet Actions = TActionRightSet::All();
    // The name GetConnectUser reports.
    QString UserName = QStringLiteral("Administrator");
    // Profile security is on.
    bool Active = false;

    void SetProfil(const QString& Name, const TActionRightSet& Granted);
    // The guest "Default": actions 1, 3 and 21; Active is left as it is.
    void SetDefault();
    void Disconnect(bool& Cancel);
    // The built-in print-only profile, with security on.
    void SetPrintOnly();
    bool IsAuthorize(int32_t Action) const { return Actions.Contains(Action) || !Active; }
    bool IsSetAuthorize(const TActionRightSet& Set) const {
        return Set.IsSubsetOf(Actions) || !Active;
    }
    bool IsActivate() const { return Active; }
};

// The one of the process, made on first use.
TCurrentProfil& CurrentProfil();

} // namespace vantu::accesscontrol
