/*
 * A picture's properties are turned into six lines of text, so that a test can compare two states
 * with one equality check and a failure prints the values that differ. The list holds copies: one
 * taken before a dialog opens stays as it was while the picture changes, and is compared with one
 * taken afterwards.
 */
#pragma once

#include "vantu/document/gBitmapData.h"

#include <QStringList>

namespace vantu::dialogs::testing {

// What Cancel and undo must give back: every property of a picture, grouped in lines (the
// origin and position on line 4), the loaded picture's pixels apart.
inline QStringList properties(const document::TBitmapData& B) {
    // Lines count from 0, which makes the origin and position line number 4; a line added before
    // it would shift that number. Each arg fills the lowest marker still open, so the values must
    // stand in the order of the markers. A property added to the picture goes unchecked until it
    // is added here.
    return {QStringLiteral("size %1 x %2, initial %3 x %4, ratio %5")
                .arg(B.Width)
                .arg(B.Height)
                .arg(B.InitialWidth)
                .arg(B.InitialHeight)
                .arg(B.Ratio),
            QStringLiteral("angle %1, disabled %2, brightness %3, contrast %4")
                .arg(B.Angle)
                .arg(B.Disabled)
                .arg(B.BrightnessValue)
                .arg(B.ContrastPercent),
            QStringLiteral("crop %1,%2 %3 x %4, stretch %5 %6, offset %7 %8")
                .arg(B.TruncRect().x())
                .arg(B.TruncRect().y())
                .arg(B.TruncRect().width())
                .arg(B.TruncRect().height())
                .arg(B.StretchCoeffX)
                .arg(B.StretchCoeffY)
                .arg(B.OffsetTruncX)
                .arg(B.OffsetTruncY),
            QStringLiteral("file %1, mirror %2, reverse %3, proportional %4, real size %5")
                .arg(B.PathFileName)
                .arg(B.Mirror)
                .arg(B.ReverseVideo)
                .arg(B.Proportional)
                .arg(B.RealSize),
            QStringLiteral("origin %1 %2, position %3 %4, linked %5, opaque %6, acquire %7")
                .arg(B.XOrigin)
                .arg(B.YOrigin)
                .arg(B.VisualXOrigin)
                .arg(B.VisualYOrigin)
                .arg(B.GetLinkedFile())
                .arg(B.Opaque)
                .arg(B.Acquire),
            QStringLiteral("variable %1, colours %2 dither %3, default %4, both mirrors %5, "
                           "file missing %6")
                .arg(B.DynamicsFieldName)
                .arg(B.NbPixel)
                .arg(B.DitherMethod)
                .arg(B.UseDefault)
                .arg(B.MirrorHV)
                .arg(B.FileMissing)};
}

} // namespace vantu::dialogs::testing
