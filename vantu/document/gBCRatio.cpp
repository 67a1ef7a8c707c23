#include "vantu/document/gBCRatio.h"

#include "platform/numeric/Rounding.h"

namespace vantu::document {

const filer::TClassInfo& TCustomRatio::StaticClassInfo() {
    static const filer::TClassInfo info =
        filer::TClassInfo::Of<TCustomRatio, filer::TPersistent>("TCustomRatio", {});
    return info;
}

const filer::TClassInfo& TRatio::StaticClassInfo() {
    using namespace filer::published;
    using C = TCustomRatio;
    static const filer::TClassInfo info = filer::TClassInfo::Of<TRatio, TCustomRatio>(
        "TRatio", {
                      Integer("NarrowBar", &C::NarrowBar, &C::SetNarrowBar),
                      Integer("WideBar", &C::WideBar, &C::SetWideBar),
                      Integer("NarrowSpace", &C::NarrowSpace, &C::SetNarrowSpace),
                      Integer("WideSpace", &C::WideSpace, &C::SetWideSpace),
                      Float("WideRatio", &C::WideRatio, &C::SetWideRatio),
                      Boolean("UseWideRatio", &C::UseWideRatio, &C::SetUseWideRatio),
                      Boolean("SpaceEqualsBar", &C::SpaceEqualsBar, &C::SetSpaceEqualsBar),
                  });
    return info;
}

int32_t TCustomRatio::scaled(int32_t v) const {
    return static_cast<int32_t>(RoundHalfEven(v * WideRatio));
}

void TCustomRatio::SetNarrowBar(int32_t V) {
    NarrowBar = V;
    if (UseWideRatio)
        SetWideBar(scaled(V));
    if (SpaceEqualsBar)
        SetNarrowSpace(V);
}

void TCustomRatio::SetWideBar(int32_t V) {
    if (UseWideRatio)
        V = scaled(NarrowBar);
    WideBar = V;
    if (SpaceEqualsBar)
        SetWideSpace(V);
}

void TCustomRatio::SetNarrowSpace(int32_t V) {
    if (SpaceEqualsBar)
        V = NarrowBar;
    NarrowSpace = V;
    if (UseWideRatio)
        SetWideSpace(scaled(V));
}

void TCustomRatio::SetWideSpace(int32_t V) {
    if (UseWideRatio)
        V = scaled(NarrowSpace);
    else if (SpaceEqualsBar)
        V = WideBar;
    WideSpace = V;
}

void TCustomRatio::SetWideRatio(double R) {
    WideRatio = R;
    if (UseWideRatio) {
        WideBar = scaled(NarrowBar);
        WideSpace = scaled(NarrowSpace);
    }
}

void TCustomRatio::SetUseWideRatio(bool B) {
    UseWideRatio = B;
    if (B)
        SetWideBar(scaled(NarrowBar));
}

void TCustomRatio::SetSpaceEqualsBar(bool B) {
    if (!SpacesAdjustable)
        B = true;
    SpaceEqualsBar = B;
    if (B) {
        SetNarrowSpace(NarrowBar);
        SetWideSpace(WideBar);
    }
}

void TCustomRatio::SetSpacesAdjustable(bool B) {
    SpacesAdjustable = B;
    if (!B)
        SetSpaceEqualsBar(true);
}

void TCustomRatio::FillRatioRecord(TRatioRecord& R) const {
    R = TRatioRecord{NarrowBar, WideBar,      NarrowSpace,    WideSpace,
                     WideRatio, UseWideRatio, SpaceEqualsBar, SpacesAdjustable};
}

void TCustomRatio::LoadFromRecord(const TRatioRecord& R) {
    NarrowBar = R.NarrowBar;
    WideBar = R.WideBar;
    NarrowSpace = R.NarrowSpace;
    WideSpace = R.WideSpace;
    WideRatio = R.WideRatio;
    UseWideRatio = R.UseWideRatio;
    SpaceEqualsBar = R.SpaceEqualsBar;
    SpacesAdjustable = R.SpacesAdjustable;
}

void TCustomRatio::CopyFrom(const TCustomRatio& Source) {
    TRatioRecord r;
    Source.FillRatioRecord(r);
    LoadFromRecord(r);
}

} // namespace vantu::document
