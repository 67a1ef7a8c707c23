#pragma once

#include "common/zEnumDefs.h"

#include <QString>

// One input field as the data-entry form sees it. The print engine and the forms receive these
// records by reference and hand them back with Value set to what the operator entered.
namespace vantu {

class TInfoField_Gen {
public:
    virtual ~TInfoField_Gen() = default;

    QString Name;
    QString Prompt;
    QString DefaultValue;
    QString Value;
    TCtxtType Kind = ctUnknown;
};

} // namespace vantu
