#pragma once

#include <QString>

#include <cstdint>

// The choice of the colours dialog: the colour depth and the dither method a picture is reduced
// with. One record serves the whole program: the dialog fills it, the colour reduction reads
// it.
namespace vantu::dialogs {

struct TColorsDlgResult {
    // -1: no reduction (the dialog was cancelled).
    int32_t ColorCount = -1;
    int32_t Dither = 0;
};

TColorsDlgResult& ColorsDlgResult();

// The depth items ("256 Colors", "16 Colors", "2 Colors") and dither items ("Burkes",
// "Bayer ", "Floyd", "Grayscale", "Fixed-Palette", "Octree-Palette", "None") in the order the
// dialog lists them.
inline constexpr int32_t kColorDepthCount = 3;
inline constexpr int32_t kDitherCount = 7;
QString ColorDepthCaption(int32_t Index);
int32_t ColorDepthCount(int32_t Index);
QString DitherCaption(int32_t Index);
int32_t DitherCode(int32_t Index);

// The item of a colour count or a dither code; -1 for a value no item has.
int32_t ColorDepthIndexOf(int32_t ColorCount);
int32_t DitherIndexOf(int32_t Code);

// What the dialog does with the record, without its widgets.
class TColorsDlgModel {
public:
    explicit TColorsDlgModel(TColorsDlgResult& Result) : m_result(Result) {}
    // On creation: no reduction, no dither.
    void Reset() { m_result = TColorsDlgResult{}; }
    // The items shown at opening: -1 selects no depth, and leaves the dither group as it is.
    int32_t ShownDepth() const { return ColorDepthIndexOf(m_result.ColorCount); }
    int32_t ShownDither() const { return DitherIndexOf(m_result.Dither); }
    // OK: the selected depth (none selected keeps the count) and dither.
    void Apply(int32_t DepthIndex, int32_t DitherIndex);
    // Cancel and Escape: no reduction.
    void Cancel() { m_result.ColorCount = -1; }

private:
    TColorsDlgResult& m_result;
};

} // namespace vantu::dialogs
