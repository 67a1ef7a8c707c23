/*
 * Holds the tables behind the dialog's two groups and translates between item index, caption and
 * stored value. The dialog works in indexes and the record in values; Apply converts the one to
 * the other, and the IndexOf functions convert back for display.
 */
#include "vantu/dialogs/MColorsDlgModel.h"

#include <array>

namespace vantu::dialogs {

namespace {

struct TItem {
    const char* Caption;
    int32_t Value;
};

// The position in the table is the index used as button id, so reordering rows reorders the
// dialog. A missing row would still compile, leaving a null caption with value 0.
constexpr std::array<TItem, kColorDepthCount> kDepths{
    {{"256 Colors", 256}, {"16 Colors", 16}, {"2 Colors", 2}}};
// "Bayer " keeps its trailing space: it is the item's own text.
constexpr std::array<TItem, kDitherCount> kDithers{{{"Burkes", 2},
                                                    {"Bayer ", 1},
                                                    {"Floyd", 4},
                                                    {"Grayscale", 8},
                                                    {"Fixed-Palette", 16},
                                                    {"Octree-Palette", 32},
                                                    {"None", 0}}};

// The same value can mean different items: 16 is index 1 among the depths and 4 among the dithers.
template <size_t N> int32_t indexOf(const std::array<TItem, N>& Items, int32_t Value) {
    for (size_t i = 0; i < N; ++i)
        if (Items[i].Value == Value)
            return static_cast<int32_t>(i);
    return -1;
}

// Null for an index out of range, including the -1 of a group with nothing checked. The tables are
// static, so the pointer stays valid.
template <size_t N> const TItem* at(const std::array<TItem, N>& Items, int32_t Index) {
    return Index >= 0 && Index < static_cast<int32_t>(N) ? &Items[Index] : nullptr;
}

} // namespace

// Created on the first call with the defaults, and shared by all callers from then on.
TColorsDlgResult& ColorsDlgResult() {
    static TColorsDlgResult Result;
    return Result;
}

QString ColorDepthCaption(int32_t Index) {
    const TItem* i = at(kDepths, Index);
    return i ? QString::fromLatin1(i->Caption) : QString();
}

// The fallback of -1 is the same value the record uses for no reduction.
int32_t ColorDepthCount(int32_t Index) {
    const TItem* i = at(kDepths, Index);
    return i ? i->Value : -1;
}

QString DitherCaption(int32_t Index) {
    const TItem* i = at(kDithers, Index);
    return i ? QString::fromLatin1(i->Caption) : QString();
}

// The fallback of 0 is also the code of "None", so the result does not tell a bad index from that
// item.
int32_t DitherCode(int32_t Index) {
    const TItem* i = at(kDithers, Index);
    return i ? i->Value : 0;
}

int32_t ColorDepthIndexOf(int32_t ColorCount) {
    return indexOf(kDepths, ColorCount);
}

int32_t DitherIndexOf(int32_t Code) {
    return indexOf(kDithers, Code);
}

// The two halves are independent. Apply(1, 2) stores 16 and 4, while Apply(-1, 0) keeps the count
// and stores dither 2.
void TColorsDlgModel::Apply(int32_t DepthIndex, int32_t DitherIndex) {
    if (at(kDepths, DepthIndex))
        m_result.ColorCount = ColorDepthCount(DepthIndex);
    if (at(kDithers, DitherIndex))
        m_result.Dither = DitherCode(DitherIndex);
}

} // namespace vantu::dialogs
