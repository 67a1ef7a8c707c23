#pragma once

#include "platform/com/Interface.h"

namespace vantu {

// Batches of documents printed with quantities.
class IBatch_It : public IInterface {
public:
    VANTU_INTERFACE(IBatch_It, IInterface, "{E9F27806-884F-4F15-8587-1DCA37484F57}");
};

// The plug-in's factory export: stores an AddRef'd reference of a new object in *Intf.
using TGetIBatchProc = void (*)(IInterface** Intf);
inline constexpr const char* GetIBatchExportName = "GetIBatch";

} // namespace vantu
