#pragma once
#include <gtest/gtest.h>

#include "vantu/document/gGeometry.h"

#include "platform/testing/Command.h"
#include "platform/testing/Peer.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// What the tests of the drawn objects share: a graphical application for fonts, views on a
// canvas, and pictures compared with the golden ones kept beside the tests.
namespace vantu::objects::testing {

void EnsureGuiApp();

// Scanners seen through SANE: none for the rest of this test program (SANE reads its
// configuration folder once per process), so a print-time acquisition finds no source.
void WithoutScanners();

// A view of zoom Zoom turned by Angle whose document origin lands at (OX, OY) on the canvas;
// its device has 96 dots per inch, so pen widths in dots are canvas pixels at zoom 1.
document::TViewData MakeView(double Zoom, int16_t Angle = 0, double OX = 0, double OY = 0,
                             int32_t Dpi = 96);

// A white canvas.
QImage Canvas(int W, int H);

// Compares Picture with golden/<Name>.png beside the tests; with VANTU_UPDATE_GOLDEN set the
// golden picture is written instead. On a difference the picture is saved beside the
// failure's message for a look.
::testing::AssertionResult MatchesGolden(const QImage& Picture, const QString& Name);

// The bytes of a fixture file beside the tests.
QByteArray Fixture(const QString& Name);

// Pixels that are not white.
int InkCount(const QImage& Picture);
bool IsInk(QRgb Pixel);

} // namespace vantu::objects::testing
