#pragma once

#include "platform/com/Interface.h"

#include <QString>

#include <cstdint>

namespace vantu {

class ITablestore_It;

// The variable data object of the Data library. Creating it loads the library, whose
// settings-file server every other library then reaches.
class IData_IT : public IInterface {
public:
    VANTU_INTERFACE(IData_IT, IInterface, "{7856B7E3-EF75-11D2-B3AB-0040F67455FE}");

    // Keeps the database layer for the record fields.
    virtual void SetTablestore(ITablestore_It* Tablestore) = 0;
    // Switches the library's texts to the language of that code.
    virtual void SetIdLanguage(int32_t Language) = 0;
    // Makes DocumentFile the current document and PublicFile the public variable store.
    virtual void SetParam(const QString& PublicFile, const QString& DocumentFile) = 0;
};

inline constexpr TGUID CLASS_Data = TGUID::literal("{7856B7E2-EF75-11D2-B3AB-0040F67455FE}");

} // namespace vantu
