/*
 * Works out what the memory pages of the settings forms mean for the stored printer data. The
 * confirm functions take the values read from a form and an Ask callback, write the result into
 * TMarkData, and hand back what the form should show, so the caller must copy that answer into its
 * controls. fitPartition serves while fields are being edited, before any confirm.
 * tlpDialogVariant turns a model key into control changes, total-memory sizes and default
 * partitions, which the TLP form reads throughout its life.
 */
#include "drivers/epl/EplDialogRules.h"

#include "common/zUtils.h"
#include "drivers/epl/EplModels.h"

#include <algorithm>

namespace vantu::epl {

namespace {

// Below this the printer gets the partition it works with out of the box.
constexpr int32_t SmallestPartition = 566;
// In the order image buffer, graphics, forms: 235 KB together.
constexpr TPartition FactoryPartition{110, 110, 15};
// Each part of a memory card partitioned anew.
constexpr int32_t CardPartition = 100;

// Each sentence is translated on its own and joined afterwards, so the catalogue needs the single
// sentences as keys, not the whole question.
QString lines(std::initializer_list<const char*> Texts) {
    QStringList translated;
    for (const char* text : Texts)
        translated << TranslateText(QString::fromUtf8(text));
    return translated.join(QStringLiteral("\n\r"));
}

// LabelMemory is what TPartition calls Forms. The order must follow the struct, since the fields
// are filled by position.
TPartition partitionOf(const TMarkData& Data) {
    return {Data.ImageBuffer, Data.GraphicMemory, Data.LabelMemory};
}

} // namespace

// With a capacity of 512 and 300 in the other fields, a value of 300 comes back as 212, while 212
// or less passes unchanged.
int32_t fitPartition(int32_t Value, int32_t Others, int32_t Capacity, int32_t Minimum) {
    if (Value + Others <= Capacity)
        return Value;
    // When the others alone exceed the capacity the difference is negative and Minimum wins, so
    // the sum can still be too large: 512 - 600 gives 0 with the default minimum.
    return std::max(Minimum, Capacity - Others);
}

QString repartitionQuestion() {
    return lines({"Les opérations de configuration de l'imprimante demandent une nouvelle "
                  "partition de la mémoire.",
                  "Ce repartitionnement effacera toutes les étiquettes présentes en mémoire "
                  "imprimante.",
                  "Etes-vous sur de vouloir repartitionner la mémoire de l'imprimante ?"});
}

// Fields is a copy that ends as the answer; Systematic is the caller's own variable and may be
// changed.
TPartition confirmPMemory(TMarkData& Data, TPartition Fields, bool MemoryChanged, bool& Systematic,
                          const std::function<bool()>& Ask) {
    // An edit that was undone again leaves the same partition and counts as no change.
    if (Fields == partitionOf(Data))
        MemoryChanged = false;
    Data.PartitionMemory = MemoryChanged;
    if (Systematic)
        MemoryChanged = true;
    // Nothing to partition: Ask is not called and the stored partition is not touched.
    if (!MemoryChanged)
        return Fields;
    // On No the stored partition is answered, so the caller's fields drop what was typed.
    if (!Ask()) {
        Data.PartitionMemory = false;
        Systematic = false;
        return partitionOf(Data);
    }
    Data.PartitionMemory = true;
    Data.SystematicMemoryFormat = Systematic;
    // 200 + 200 + 100 makes 500, below 566, so 110, 110 and 15 are stored and shown instead; a sum
    // of exactly 566 is kept.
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
    // The && chain stops early, so the question appears only with both the card and the format
    // chosen. The card itself is recorded above whatever the answer is.
    Data.PartitionMemory = MemoryCard && Format && Ask();
    if (Data.PartitionMemory) {
        Data.ImageBuffer = CardPartition;
        Data.LabelMemory = CardPartition;
        Data.GraphicMemory = CardPartition;
    }
}

QString autoMemoryQuestion() {
    return lines({"La gestion automatique de la mémoire effacera toutes les étiquettes présentes "
                  "en mémoire imprimante.",
                  "Etes-vous sur de vouloir utiliser cette option de gestion de la mémoire de "
                  "l'imprimante ?"});
}

namespace {

using C = drvdialogs::TControlChange;

// Fills the places of total-memory choices that a model disables or hides.
constexpr std::array<int32_t, 4> NoPartition{0, 0, 0, 0};

// Caption i goes to the control named Prefix followed by First + i: with First 1, three captions
// reach rgTotalMem1 to rgTotalMem3.
void setCaptions(TTlpDialogVariant& Variant, const char* Prefix, const QStringList& Captions,
                 int First = 0) {
    for (int i = 0; i < Captions.size(); ++i)
        Variant.Changes.append({QString::fromLatin1(Prefix) + QString::number(First + i),
                                C::Caption,
                                0,
                                {TranslateText(Captions[i])}});
}

void hide(TTlpDialogVariant& Variant, const char* Prefix, std::initializer_list<int> Indexes) {
    for (int i : Indexes)
        Variant.Changes.append({QString::fromLatin1(Prefix) + QString::number(i), C::Hide, 0, {}});
}

// The three speeds of the 25 mm/s printers.
void slowSpeeds(TTlpDialogVariant& Variant) {
    setCaptions(Variant, "id_Vitesse", {"25 mm/s (1 ips)", "37 mm/s (1.5 ips)", "50 mm/s (2 ips)"});
    hide(Variant, "id_Vitesse", {3, 4});
}

} // namespace

// Keys are compared whole. A key that matches none of the tests falls through to the Strata
// settings at the end, so a new TLP model needs a branch of its own.
TTlpDialogVariant tlpDialogVariant(const TEplModelRow& Row) {
    const QString key = QLatin1String(Row.Key);
    const auto is = [&](std::initializer_list<const char*> Keys) {
        for (const char* k : Keys)
            if (key == QLatin1String(k))
                return true;
        return false;
    };
    TTlpDialogVariant v;
    // Each row fits the capacity of its choice, here 128, 256, 384 and 512 KB: the rows add up to
    // 119, 247, 384 and 512. Keep this when changing a row, because the form puts the defaults in
    // without checking them.
    v.PartitionDefaults = {
        {{70, 41, 5, 3}, {188, 10, 10, 39}, {230, 20, 20, 114}, {307, 30, 30, 145}}};
    if (is({"TLP2046", "TLP2746"}))
        return v;
    if (is({"TLP2242", "TLP2642", "TLP2722", "TLP2742"})) {
        slowSpeeds(v);
        return v;
    }
    if (is({"TLP3642", "TLP3742"})) {
        slowSpeeds(v);
        v.Changes.append({QStringLiteral("rgTotalMem0"), C::Disable, 0, {}});
        if (key == QLatin1String("TLP3742"))
            setCaptions(v, "rgTotalMem", {"128 Kb"});
        // Numbering starts at 1 because the first choice is disabled; capacity(1) is 128 + 128 =
        // 256, which agrees with the caption.
        setCaptions(v, "rgTotalMem", {"256 Kb", "384 Kb", "512 Kb"}, 1);
        v.PartitionDefaults[0] = NoPartition;
        return v;
    }
    if (key == QLatin1String("TLP3842")) {
        slowSpeeds(v);
        setCaptions(v, "rgTotalMem", {"512 Kb", "1 Mb"});
        hide(v, "rgTotalMem", {2, 3});
        // Two choices remain, 512 and 1024 KB; their rows add up to 512 and 944.
        v.TotalMemoryBase = v.TotalMemoryStep = 512;
        v.PartitionDefaults = {{{307, 30, 30, 145}, {614, 20, 20, 290}, NoPartition, NoPartition}};
        return v;
    }
    if (is({"TLP2824", "TLP2844"})) {
        setCaptions(
            v, "id_Vitesse",
            {"37 mm/s (1.5 ips)", "50 mm/s (2 ips)", "63 mm/s (2.5 ips)", "83 mm/s (3.5 ips)"});
        hide(v, "id_Vitesse", {4});
        v.Changes.append({QStringLiteral("id_Voltage"), C::Maximum, 15, {}});
        setCaptions(v, "rgTotalMem", {"279", "558"});
        hide(v, "rgTotalMem", {2, 3});
        // The captions 279 and 558 are the capacities themselves, and both rows use them up
        // entirely.
        v.TotalMemoryBase = v.TotalMemoryStep = 279;
        v.PartitionDefaults = {{{220, 10, 10, 39}, {353, 30, 30, 145}, NoPartition, NoPartition}};
        return v;
    }
    // The Strata.
    setCaptions(v, "id_Vitesse",
                {"25 mm/s (1 ips)", "50 mm/s (2 ips)", "75 mm/s (3 ips)", "100 mm/s (4 ips)"});
    hide(v, "id_Vitesse", {4});
    setCaptions(v, "rgTotalMem", {"1 Mo", "2 Mo"});
    hide(v, "rgTotalMem", {2, 3});
    // The limit is the larger capacity, 2048 KB, so one field may take up all of it.
    for (const char* field : {"SpinEditImageBuffer", "SpinEditGraphMemory", "SpinEditLabelMemory",
                              "SpinEditCharMemory"})
        v.Changes.append({QLatin1String(field), C::Maximum, 2048, {}});
    v.TotalMemoryBase = v.TotalMemoryStep = 1024;
    v.PartitionDefaults = {{{512, 100, 100, 56}, {1024, 400, 400, 224}, NoPartition, NoPartition}};
    return v;
}

TTlpMemoryPage confirmTlpMemory(TMarkData& Data, TTlpMemoryPage Page,
                                const std::function<bool()>& Ask) {
    // Same rule as on the P form: a partition equal to the stored one is no change, whatever was
    // edited in between.
    if (Page.Fields == partitionOf(Data))
        Page.MemoryChanged = false;
    Data.PartitionMemory = Page.MemoryChanged;
    Data.SystematicMemoryFormat = Page.Systematic;
    Data.AutoMemorySettings = Page.AutoMemory;
    if (Page.Systematic)
        Page.MemoryChanged = true;
    // Automatic memory that was just agreed to asks as well, even with an unchanged partition.
    if (Page.MemoryChanged || Page.AutoMemoryConfirmed) {
        Data.TotalMemory = Page.TotalMemory;
        if (!Ask()) {
            Page.MemoryChanged = false;
            Page.AutoMemoryConfirmed = false;
            Data.PartitionMemory = false;
            // The partition stays as stored, and the fields show it again.
            Page.Fields = partitionOf(Data);
            Page.AutoMemory = false;
            Data.AutoMemorySettings = false;
            Page.Systematic = false;
            Data.SystematicMemoryFormat = false;
        } else {
            Data.PartitionMemory = Page.MemoryChanged;
            Data.SystematicMemoryFormat = Page.Systematic;
            if (Page.AutoMemory)
                Data.AutoMemorySettings = true;
        }
    }
    // The fields are left out in one case, automatic memory just confirmed with no change of
    // partition. After a No both flags are false, and the values written are the stored ones
    // again.
    if (Page.MemoryChanged || !Page.AutoMemoryConfirmed) {
        Data.ImageBuffer = Page.Fields.ImageBuffer;
        Data.LabelMemory = Page.Fields.Forms;
        Data.GraphicMemory = Page.Fields.Graphics;
    }
    // The caller copies the flags back, so the same change does not ask again at the next OK.
    Page.MemoryChanged = false;
    Page.AutoMemoryConfirmed = false;
    return Page;
}

} // namespace vantu::epl
