// Lines and boxes as ZPL graphic boxes.
#include "ZebraTest.h"

using namespace vantu;
using namespace vantu::zebra;
using namespace vantu::zebra::testing;

namespace {

// Kind here is the line's direction and goes to Direction; the object's own Kind is Line for all
// of them.
TTestObject line(QPoint From, QPoint To, int Kind, int Thickness) {
    TTestObject object;
    object.Kind = TTestObject::Line;
    object.Origin = From;
    object.End = To;
    object.Direction = Kind;
    object.LineWidth = Thickness;
    return object;
}

TTestObject box(QPoint From, QPoint To, int Thickness, bool Filled) {
    TTestObject object;
    object.Kind = TTestObject::Box;
    object.Origin = From;
    object.End = To;
    object.LineWidth = Thickness;
    object.Filled = Filled;
    return object;
}

class LineBoxField : public ZebraTest {};

// The whole O file is compared, so an extra command fails a case as much as a wrong one, and an
// empty string means that nothing was drawn.
TEST_F(LineBoxField, LinesAndBoxesAreGraphicBoxes) {
    struct Case {
        TTestObject Object;
        const char* Expected;
    };
    // The numbers after ^GB are width, height and stroke. A stroke of 0 is raised to 1. Kind 1
    // lies along the lower edge of its area, so 40 - 3 = 37, and kind 3 along the right edge, so
    // 60 - 4 = 56. A filled box has a stroke as wide as its shorter side: 50 for 100 by 50, and 30
    // for both 30 by 80 and 80 by 30.
    const Case cases[] = {
        {line({10, 20}, {200, 20}, 0, 3), "^FO10,20^GB190,3,3^FS\r\n"},
        {line({10, 20}, {200, 20}, 0, 0), "^FO10,20^GB190,1,1^FS\r\n"},
        {line({10, 20}, {200, 40}, 1, 3), "^FO10,37^GB190,3,3^FS\r\n"},
        {line({40, 10}, {40, 300}, 2, 4), "^FO40,10^GB4,290,4^FS\r\n"},
        {line({40, 10}, {60, 300}, 3, 4), "^FO56,10^GB4,290,4^FS\r\n"},
        {line({0, 5}, {100, 5}, 6, 2), "^FO0,5^GB100,0,0^FS\r\n"},
        {box({50, 60}, {150, 110}, 2, false), "^FO50,60^GB100,50,2^FS\r\n"},
        {box({50, 60}, {150, 110}, 2, true), "^FO50,60^GB100,50,50^FS\r\n"},
        {box({0, 0}, {30, 80}, 1, true), "^FO0,0^GB30,80,30^FS\r\n"},
        {box({0, 0}, {80, 30}, 1, true), "^FO0,0^GB80,30,30^FS\r\n"},
        // Points given the other way round make the same box.
        {line({200, 20}, {10, 20}, 0, 3), "^FO10,20^GB190,3,3^FS\r\n"},
        {line({40, 300}, {40, 10}, 2, 4), "^FO40,10^GB4,290,4^FS\r\n"},
        {box({150, 110}, {50, 60}, 2, false), "^FO50,60^GB100,50,2^FS\r\n"},
        // Diagonals and strokes beyond the printer's largest are not drawn.
        {line({0, 0}, {100, 100}, 4, 2), ""},
        {line({0, 100}, {100, 0}, 5, 2), ""},
        {line({0, 0}, {100, 0}, 0, 10000), ""},
        {box({0, 0}, {100, 100}, 10000, false), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QByteArray(c.Expected), labelFiles(Z4000, {c.Object}).O) << c.Expected;
}

} // namespace
