#pragma once

#include "platform/com/Interface.h"

namespace vantu {

// The print history.
class IChronicle_IT : public IInterface {
public:
    VANTU_INTERFACE(IChronicle_IT, IInterface, "{0D348F79-C624-4D6C-9AE1-93B80D448948}");
};

// The plug-in's factory export: stores an AddRef'd reference of a new object in *Intf.
using TGetIChronicle_itProc = void (*)(IInterface** Intf);
inline constexpr const char* GetIChronicle_itExportName = "GetIChronicle_it";

} // namespace vantu
