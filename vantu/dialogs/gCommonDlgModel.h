#pragma once

#include <QStringList>

#include <cstdint>

// The size page of the "Object properties" dialog without its widgets: the height and width
// spins kept proportional to their scale spins and to each other, measured from the size the
// dialog opened with (or took at the last preview), and the auto-fit options a typed size
// turns off.
namespace vantu::dialogs {

// What the size page and the auto-fit options show. A spin that shows no value (several
// objects of different sizes) is not "shown"; a control the edited kind does not use is not
// enabled.
struct TCommonSizeFields {
    double Height = 0, Width = 0;
    double ScaleHeight = 100, ScaleWidth = 100;
    bool HeightShown = true, WidthShown = true;
    bool ScaleHeightEnabled = false, ScaleWidthEnabled = false;
    bool Proportional = false;
    bool Autosize = false, AutosizeEnabled = false;
    bool FitInWindow = false, FitInWindowEnabled = false;
};

class TCommonDlgSizing {
public:
    // The size every scale is measured from; the ratio is 0 for a zero width.
    void TakeInitial(double Height, double Width);

    // Each step changes Fields and answers the component names of the controls it reports
    // changed, in the order reported.
    QStringList ScaleHeightChanged(TCommonSizeFields& Fields, double Percent) const;
    QStringList ScaleWidthChanged(TCommonSizeFields& Fields, double Percent) const;
    QStringList HeightChanged(TCommonSizeFields& Fields, int32_t Value) const;
    QStringList WidthChanged(TCommonSizeFields& Fields, int32_t Value) const;
    // A size or scale typed by hand: it no longer fits itself to its text.
    static QStringList DimensionTyped(TCommonSizeFields& Fields, const QString& Control);
    // Fitting the text to its box needs fitting the box to its text: FitInWindow never stays
    // checked without Autosize.
    static void AutosizeClicked(TCommonSizeFields& Fields);
    static void FitInWindowClicked(TCommonSizeFields& Fields);

    double H0 = 0, W0 = 0, Ratio = 0;
};

} // namespace vantu::dialogs
