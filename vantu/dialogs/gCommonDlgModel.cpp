/*
 * Keeps a height, a width and their two scales consistent in a plain struct of fields, without
 * touching a widget. TakeInitial stores the base size and its height-to-width ratio, and the scale
 * and size steps read them, so it has to run first. A scale step derives the size from the base, a
 * size step derives the scale, and each returns the names of the controls to report.
 */
#include "vantu/dialogs/gCommonDlgModel.h"

#include "platform/numeric/Rounding.h"

namespace vantu::dialogs {

namespace {

const QString kHeight = QStringLiteral("SpHeight");
const QString kWidth = QStringLiteral("SpWidth");
const QString kAutosize = QStringLiteral("ChbAutosize");
const QString kFitInWindow = QStringLiteral("ChbFitInWindow");

void uncheckAutosize(TCommonSizeFields& F, QStringList& Reported) {
    if (!F.AutosizeEnabled)
        return;
    F.Autosize = false;
    Reported << kAutosize;
}

// One axis's scale: its size from its initial size, the other axis along when proportional.
QStringList scaleChanged(TCommonSizeFields& F, double Percent, bool Height, double H0, double W0) {
    double& scale = Height ? F.ScaleHeight : F.ScaleWidth;
    double& size = Height ? F.Height : F.Width;
    scale = Percent;
    // With H0 = 200, W0 = 100 and 50 percent on the height, Height becomes 100; when proportional,
    // Width becomes 50 and is reported ahead of the height.
    size = Percent * (Height ? H0 : W0) / 100;
    QStringList Reported;
    if (F.Proportional) {
        (Height ? F.ScaleWidth : F.ScaleHeight) = Percent;
        (Height ? F.Width : F.Height) = Percent * (Height ? W0 : H0) / 100;
        Reported << (Height ? kWidth : kHeight);
    }
    Reported << (Height ? kHeight : kWidth);
    return Reported;
}

} // namespace

void TCommonDlgSizing::TakeInitial(double Height, double Width) {
    H0 = Height;
    W0 = Width;
    Ratio = W0 != 0 ? H0 / W0 : 0;
}

QStringList TCommonDlgSizing::ScaleHeightChanged(TCommonSizeFields& F, double Percent) const {
    return scaleChanged(F, Percent, true, H0, W0);
}

QStringList TCommonDlgSizing::ScaleWidthChanged(TCommonSizeFields& F, double Percent) const {
    return scaleChanged(F, Percent, false, H0, W0);
}

QStringList TCommonDlgSizing::HeightChanged(TCommonSizeFields& F, int32_t Value) const {
    QStringList Reported;
    F.Height = Value;
    // A blank height, a zero base or a disabled scale spin leaves the scale and the width alone;
    // the zero test also guards the division below.
    if (F.HeightShown && H0 != 0 && F.ScaleHeightEnabled) {
        F.ScaleHeight = RoundHalfEven(Value / H0 * 100);
        if (F.Proportional) {
            F.ScaleWidth = F.ScaleHeight;
            if (Ratio != 0) {
                // The width comes from the unrounded ratio, not from the rounded scale: a base of
                // 300 by 150 and a Value of 100 give scale 33 but width 50.
                F.Width = Value / Ratio;
                Reported << kWidth;
            }
        }
    }
    Reported << kHeight;
    uncheckAutosize(F, Reported);
    return Reported;
}

QStringList TCommonDlgSizing::WidthChanged(TCommonSizeFields& F, int32_t Value) const {
    QStringList Reported;
    F.Width = Value;
    if (F.WidthShown && W0 != 0 && F.ScaleWidthEnabled) {
        F.ScaleWidth = RoundHalfEven(Value / W0 * 100);
        if (F.Proportional) {
            F.ScaleHeight = F.ScaleWidth;
            if (Ratio != 0) {
                F.Height = Value * Ratio;
                Reported << kHeight;
            }
        }
    }
    Reported << kWidth;
    uncheckAutosize(F, Reported);
    if (F.FitInWindowEnabled) {
        F.FitInWindow = false;
        Reported << kFitInWindow;
    }
    return Reported;
}

QStringList TCommonDlgSizing::DimensionTyped(TCommonSizeFields& F, const QString& Control) {
    QStringList Reported{Control};
    uncheckAutosize(F, Reported);
    return Reported;
}

void TCommonDlgSizing::AutosizeClicked(TCommonSizeFields& F) {
    if (!F.Autosize)
        F.FitInWindow = false;
}

void TCommonDlgSizing::FitInWindowClicked(TCommonSizeFields& F) {
    if (!F.Autosize)
        F.FitInWindow = false;
}

} // namespace vantu::dialogs
