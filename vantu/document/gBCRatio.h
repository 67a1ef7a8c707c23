#pragma once

#include "platform/filer/Persistent.h"

#include <cstdint>

// The widths of the narrow and wide bars and spaces of a linear barcode, in printer dots, with
// the rules that keep them consistent: wide elements follow the narrow ones by WideRatio while
// UseWideRatio holds, spaces follow the bars while SpaceEqualsBar holds.
namespace vantu::document {

struct TRatioRecord {
    int32_t NarrowBar = 0;
    int32_t WideBar = 0;
    int32_t NarrowSpace = 0;
    int32_t WideSpace = 0;
    double WideRatio = 0;
    bool UseWideRatio = false;
    bool SpaceEqualsBar = false;
    bool SpacesAdjustable = false;
    friend bool operator==(const TRatioRecord&, const TRatioRecord&) = default;
};

class TCustomRatio : public filer::TPersistent {
    VANTU_PERSISTENT(TCustomRatio)
public:
    void SetNarrowBar(int32_t V);
    void SetWideBar(int32_t V);
    void SetNarrowSpace(int32_t V);
    void SetWideSpace(int32_t V);
    void SetWideRatio(double R);
    void SetUseWideRatio(bool B);
    void SetSpaceEqualsBar(bool B);
    void SetSpacesAdjustable(bool B);
    void FillRatioRecord(TRatioRecord& R) const;
    // Takes the values as they are, applying no rule.
    void LoadFromRecord(const TRatioRecord& R);
    void CopyFrom(const TCustomRatio& Source);

    int32_t NarrowBar = 0;
    int32_t WideBar = 0;
    int32_t NarrowSpace = 0;
    int32_t WideSpace = 0;
    double WideRatio = 0;
    bool UseWideRatio = false;
    bool SpaceEqualsBar = false;
    bool SpacesAdjustable = false; // never stored

private:
    int32_t scaled(int32_t v) const;
};

// The ratio a linear barcode owns (its property "Ratio").
class TRatio : public TCustomRatio {
    VANTU_PERSISTENT(TRatio)
};

} // namespace vantu::document
