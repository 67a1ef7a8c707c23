#pragma once

#include "drivers/epl/MarkData.h"

#include <QString>
#include <cstdint>
#include <functional>

// The rules of the EPL2 settings dialogs that need no window: partitions that must fit the
// printer's memory, and what OK makes of the memory fields.
namespace vantu::epl {

// The printer memory as the dialogs show it, in KB.
struct TPartition {
    int32_t ImageBuffer = 0;
    int32_t Graphics = 0;
    int32_t Forms = 0;

    bool operator==(const TPartition&) const = default;
    int32_t sum() const { return ImageBuffer + Graphics + Forms; }
};

// A field raised so far that all fields exceed Capacity comes back to what fits, never below
// Minimum.
int32_t fitPartition(int32_t Value, int32_t Others, int32_t Capacity, int32_t Minimum = 0);

// The question asked before the printer's memory is partitioned anew.
QString repartitionQuestion();

// OK of the P form: the partition of the fields into the printer data when the memory changed
// or is formatted every time and Ask answers Yes; answers what the fields show afterwards.
// Systematic is cleared when the answer is No.
TPartition confirmPMemory(TMarkData& Data, TPartition Fields, bool MemoryChanged, bool& Systematic,
                          const std::function<bool()>& Ask);

// OK of the QB form: with the memory card the card is formatted and partitioned anew when
// Format is checked and Ask answers Yes.
void confirmQBMemory(TMarkData& Data, TQBData& QB, bool MemoryCard, bool Format,
                     const std::function<bool()>& Ask);

} // namespace vantu::epl
