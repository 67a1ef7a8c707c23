#pragma once

#include "platform/com/Interface.h"

#include <QString>
#include <cstdint>

namespace vantu {

// One label format loaded from a format library file.
class IFormat_It : public IInterface {
public:
    VANTU_INTERFACE(IFormat_It, IInterface, "{28292DAC-28F7-4650-BA10-AA4889AD1DE7}");

    // False when the library holds no format of that name.
    virtual bool LoadFormat(const QString& LibraryFile, const QString& FormatName) = 0;
    // Label size of the loaded format, in tenths of a millimetre.
    virtual int32_t GetLabWidth() = 0;
    virtual int32_t GetLabHeight() = 0;
    virtual void FreeFormat() = 0;
};

// The plug-in's factory export: stores an AddRef'd reference of a new format object in *Intf.
using TGetIFormatProc = void (*)(IInterface** Intf);
inline constexpr const char* GetIFormatExportName = "GetIFormat";

} // namespace vantu
