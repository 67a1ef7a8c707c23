#pragma once

#include "format/OFormatGen.h"

#include <QString>

#include <span>

namespace vantu {
class TFormatData;
}

// The values a kind of format stores besides its label shape, with their library keys, in the
// order a library section holds them. The library, the format record and the copy of the
// formats dialog all go through this one table.
namespace vantu::format {

enum class TFormatKey {
    XOffset,
    YOffset,
    SupWidth,
    SupHeight,
    LeftMargin,
    TopMargin,
    HGap,
    VGap,
    LabAccross,
    LabDown,
    LastEnd,
    StartLast,
    QStart,
    StartCorner,
    SensImp
};

// The keys of a kind in writing order; empty for a card or an unknown kind.
std::span<const TFormatKey> KindKeys(uint8_t Kind);
// "X Offset", "Lab Accross" ...
QString KeyName(TFormatKey Key);
// "Start Last" and "Q Start" are Booleans, written "1" or "0"; every other key an Integer.
bool IsBooleanKey(TFormatKey Key);

// The value through the format's getter or setter (Booleans as 0 or 1).
int32_t GetKeyValue(const TFormatGen& Format, TFormatKey Key);
void SetKeyValue(TFormatGen& Format, TFormatKey Key, int32_t Value);
// The same on a document's format record.
int32_t GetKeyValue(const TFormatData& Data, TFormatKey Key);
void SetKeyValue(TFormatData& Data, TFormatKey Key, int32_t Value);

} // namespace vantu::format
