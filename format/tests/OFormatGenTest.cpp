// The format model: each kind answers its own values and defaults.
#include "format/OFormatGen.h"

#include "platform/testing/QtPrinters.h"
#include "platform/testing/TempHome.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace vantu::format;

namespace {

// Every setter with a value of its own, so that a stored value shows.
void setEverything(TFormatGen& f) {
    // Offsets and margins get a negative value as well as a positive one, so a lost sign shows.
    // The getters read in the tests below tell which of these calls a kind stores and which it
    // ignores.
    f.SetSupWidth(1);
    f.SetSupHeight(2);
    f.SetXOffset(-3);
    f.SetYOffset(4);
    f.SetLeftMargin(-5);
    f.SetTopMargin(6);
    f.SetVGap(7);
    f.SetHGap(8);
    f.SetLabAccross(9);
    f.SetLabDown(10);
    f.SetLastEnd(11);
    f.SetStartLast(true);
    f.SetQStart(true);
    f.SetStartCorner(3);
    f.SetSensImp(1);
}

} // namespace

TEST(FormatModel, EachKindStoresItsOwnValuesAndAnswersDefaultsForTheOthers) {
    TSimpleFormat simple;
    setEverything(simple);
    EXPECT_EQ(1, simple.GetSupWidth());
    EXPECT_EQ(-3, simple.GetXOffset());
    EXPECT_EQ(4, simple.GetYOffset());
    EXPECT_EQ(7, simple.GetVGap());
    EXPECT_EQ(0, simple.GetHGap());
    // Labels across and down fall back to 1, not 0: the 9 and 10 passed in are dropped, and a
    // simple format still counts as one label each way.
    EXPECT_EQ(1, simple.GetLabAccross());
    EXPECT_EQ(1, simple.GetLabDown());
    EXPECT_EQ(0, simple.GetSupHeight());
    EXPECT_EQ(0, simple.GetLeftMargin());
    EXPECT_EQ(0, simple.GetTopMargin());
    EXPECT_EQ(0, simple.GetLastEnd());
    EXPECT_FALSE(simple.GetStartLast());
    EXPECT_FALSE(simple.GetQStart());
    EXPECT_EQ(0, simple.GetStartCorner());
    EXPECT_EQ(0, simple.GetSensImp());

    TMultipleFormat multiple;
    // Read before setEverything, which stores 9 here and would hide the starting value.
    EXPECT_EQ(0, multiple.GetLabAccross()) << "a new multiple format starts at 0 across";
    setEverything(multiple);
    EXPECT_EQ(8, multiple.GetHGap());
    EXPECT_EQ(9, multiple.GetLabAccross());
    EXPECT_EQ(1, multiple.GetLabDown());
    EXPECT_EQ(0, multiple.GetSupHeight());
    EXPECT_EQ(11, multiple.GetLastEnd());
    EXPECT_TRUE(multiple.GetStartLast());
    EXPECT_EQ(3, multiple.GetStartCorner());

    TPageFormat page;
    setEverything(page);
    EXPECT_EQ(2, page.GetSupHeight());
    EXPECT_EQ(-5, page.GetLeftMargin());
    EXPECT_EQ(6, page.GetTopMargin());
    EXPECT_EQ(10, page.GetLabDown());
    EXPECT_EQ(-3, page.GetXOffset()) << "a page keeps the offsets of its base";

    TCardFormat card;
    // A card takes its support width from its label: 860 comes back although setEverything passed
    // 1 to SetSupWidth.
    card.LabelShape.LabWidth = 860;
    setEverything(card);
    EXPECT_EQ(860, card.GetSupWidth());
    EXPECT_EQ(0, card.GetVGap());
    EXPECT_EQ(1, card.GetLabAccross());
    EXPECT_EQ(0, card.GetXOffset());

    for (uint8_t kind = 1; kind <= 4; ++kind)
        EXPECT_EQ(kind, CreateFormat(kind)->Kind());
    // Valid kinds run from 1 to 4; a number just outside either end gives a null pointer, so a
    // caller with an unchecked kind must test the result.
    EXPECT_EQ(nullptr, CreateFormat(0));
    EXPECT_EQ(nullptr, CreateFormat(5));
}

TEST(FormatModel, DiffersComparesEverythingStoredExactly) {
    TMultipleFormat a, b;
    a.Name = b.Name = "Roll";
    EXPECT_FALSE(a.Differs(b));
    // Letter case alone makes two formats differ, while looking a format up by name in a library
    // ignores case.
    b.Name = "roll";
    EXPECT_TRUE(a.Differs(b));
    // Each change is undone before the next one, so that every check rests on a single differing
    // value.
    b.Name = "Roll";
    b.SetSensImp(1);
    EXPECT_TRUE(a.Differs(b));
    b.SetSensImp(0);
    b.LabelShape.PrintBackground = true;
    EXPECT_TRUE(a.Differs(b));
    b.LabelShape.PrintBackground = false;
    b.LabelShape.Background = "x.bmp";
    EXPECT_TRUE(a.Differs(b));

    // The kinds answer for themselves: a page differs from a simple format in its page values.
    TSimpleFormat simple;
    TPageFormat page;
    EXPECT_TRUE(simple.Differs(page));
}

TEST(FormatModel, ABackgroundKeepsItsNameWhetherOrNotThePictureLoads) {
    vantu::testing::TempHome home;
    const QString picture = home.filePath("Back.bmp");
    // Unequal sides, so that swapped width and height would show in the size check.
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture, "BMP"));

    TLabelFormat shape;
    shape.SetBackground(picture);
    EXPECT_TRUE(shape.HasPicture());
    EXPECT_EQ(QSize(8, 4), shape.Picture.size());
    // Loading over a good picture shows that a failed load also drops the earlier picture, while
    // the new name is kept.
    shape.SetBackground(home.filePath("Missing.bmp"));
    EXPECT_FALSE(shape.HasPicture());
    EXPECT_EQ(home.filePath("Missing.bmp"), shape.Background);
    // The picture is loaded again first, so that the empty name has something to clear.
    shape.SetBackground(picture);
    shape.SetBackground(QString());
    EXPECT_FALSE(shape.HasPicture());
    EXPECT_EQ("", shape.Background);
}
