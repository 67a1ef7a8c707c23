#include "drivers/epl/EplDialogRules.h"

#include "common/zUtils.h"

#include <algorithm>

namespace vantu::epl {

namespace {

// Below this the printer gets the partition it works with out of the box.
constexpr int32_t SmallestPartition = 566;
constexpr TPartition FactoryPartition{110, 110, 15};
// Each part of a memory card partitioned anew.
constexpr int32_t CardPartition = 100;

QString lines(std::initializer_list<const char*> Texts) {
    QStringList translated;
    for (const char* text : Texts)
        translated << TranslateText(QString::fromUtf8(text));
    return translated.join(QStringLiteral("\n\r"));
}

TPartition partitionOf(const TMarkData& Data) {
    return {Data.ImageBuffer, Data.GraphicMemory, Data.LabelMemory};
}

} // namespace

int32_t fitPartition(int32_t Value, int32_t Others, int32_t Capacity, int32_t Minimum) {
    if (Value + Others <= Capacity)
        return Value;
    return std::max(Minimum, Capacity - Others);
}

QString repartitionQuestion() {
    return lines({"Les opérations de configuration de l'imprimante demandent une nouvelle "
                  "partition de la mémoire.",
                  "Ce repartitionnement effacera toutes les étiquettes présentes en mémoire "
                  "imprimante.",
                  "Etes-vous sur de vouloir repartitionner la mémoire de l'imprimante ?"});
}

TPartition confirmPMemory(TMarkData& Data, TPartition Fields, bool MemoryChanged, bool& Systematic,
                          const std::function<bool()>& Ask) {
    if (Fields == partitionOf(Data))
        MemoryChanged = false;
    Data.PartitionMemory = MemoryChanged;
    if (Systematic)
        MemoryChanged = true;
    if (!MemoryChanged)
        return Fields;
    if (!Ask()) {
        Data.PartitionMemory = false;
        Systematic = false;
        return partitionOf(Data);
    }
    Data.PartitionMemory = true;
    Data.SystematicMemoryFormat = Systematic;
    if (Fields.sum() < SmallestPartition)
        Fields = FactoryPartition;
    Data.ImageBuffer = Fields.ImageBuffer;
    Data.GraphicMemory = Fields.Graphics;
    Data.LabelMemory = Fields.Forms;
    return Fields;
}

void confirmQBMemory(TMarkData& Data, TQBData& QB, bool MemoryCard, bool Format,
                     const std::function<bool()>& Ask) {
    QB.MemoryCard = MemoryCard ? 1 : 0;
    Data.PartitionMemory = MemoryCard && Format && Ask();
    if (Data.PartitionMemory) {
        Data.ImageBuffer = CardPartition;
        Data.LabelMemory = CardPartition;
        Data.GraphicMemory = CardPartition;
    }
}

} // namespace vantu::epl
