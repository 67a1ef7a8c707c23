#pragma once

#include "accesscontrol/IRights_IT.h"

#include <QString>

#include <memory>

namespace vantu {
class TDictionary;
}

// The service objects behind the two classes: the questions, answered from the connected user
// of the process, and the full service with the rights manager and the library's dictionary.
namespace vantu::accesscontrol {

class TRights_Mg;

class TRightsReadOnly_IN {
public:
    virtual ~TRightsReadOnly_IN() = default;
    virtual bool IsSetAuthorize(const TActionRightSet& Actions);
    virtual bool IsAuthorize(int32_t Action);
    virtual void GetConnectUser(QString& UserName);
    virtual bool IsActivate();
};

class TRights_IN : public TRightsReadOnly_IN {
public:
    // Runs the general initialisation, loads the dictionary "RightsDico" and the rights file.
    TRights_IN();
    ~TRights_IN() override;

    bool IsActivate() override;
    void SetIdLanguage(int32_t LanguageId);

    std::unique_ptr<TRights_Mg> Mg;
    std::unique_ptr<TDictionary> Dictionary;
};

} // namespace vantu::accesscontrol
