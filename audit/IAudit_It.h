#pragma once

#include "platform/com/Interface.h"

namespace vantu {

// The search and check of label documents.
class IAudit_It : public IInterface {
public:
    VANTU_INTERFACE(IAudit_It, IInterface, "{3CAB2597-0238-4208-8140-0528C92D26EC}");
};

// The plug-in's factory export: stores an AddRef'd reference of a new object in *Intf.
using TGetIAuditProc = void (*)(IInterface** Intf);
inline constexpr const char* GetIAuditExportName = "GetIAudit";

} // namespace vantu
