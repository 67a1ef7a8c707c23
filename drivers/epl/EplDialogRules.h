#pragma once

#include "drivers/engine/dialogs/VariantApplier.h"
#include "drivers/epl/MarkData.h"

#include <QString>
#include <array>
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

// The question asked before the printer manages its memory by itself.
QString autoMemoryQuestion();

struct TEplModelRow;

// How a TLP or Strata model adapts the TLP form: its speed and total-memory buttons, the limits
// of its fields, and the memory each total-memory choice stands for.
struct TTlpDialogVariant {
    drvdialogs::TControlChanges Changes;
    int32_t TotalMemoryBase = 128;
    int32_t TotalMemoryStep = 128;
    // Per total-memory choice: image buffer, graphics, forms, soft fonts.
    std::array<std::array<int32_t, 4>, 4> PartitionDefaults{};

    // The memory in KB of the total-memory choice Index.
    int32_t capacity(int Index) const { return TotalMemoryBase + TotalMemoryStep * Index; }
};

TTlpDialogVariant tlpDialogVariant(const TEplModelRow& Row);

// The memory page of the TLP form as OK finds it, and as it leaves it.
struct TTlpMemoryPage {
    TPartition Fields;
    int32_t TotalMemory = 0; // the index of the checked total-memory choice
    bool Systematic = false;
    bool AutoMemory = false;
    bool MemoryChanged = false;
    bool AutoMemoryConfirmed = false;
};

// OK of the TLP form: the memory settings into the printer data, the repartition asked (Ask)
// when the partition changed, is formatted every time or the automatic memory was just chosen.
// No keeps the stored partition: the page answered shows it again with both boxes unchecked.
TTlpMemoryPage confirmTlpMemory(TMarkData& Data, TTlpMemoryPage Page,
                                const std::function<bool()>& Ask);

} // namespace vantu::epl
