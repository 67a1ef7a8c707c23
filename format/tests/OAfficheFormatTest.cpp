// The label and layout pictures, drawn on images and read back pixel by pixel.
#include "FormatTestEnv.h"
#include "TestPictures.h"

#include "format/OAfficheFormat.h"

#include <QImage>
#include <QPainter>

using namespace vantu::format;

namespace {

const QRgb Paper = qRgb(255, 255, 225);
const QRgb Black = qRgb(0, 0, 0);
const QRgb White = qRgb(255, 255, 255);
const QRgb Blue = qRgb(0, 0, 255);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Silver = qRgb(192, 192, 192);

QImage picture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    // Magenta is none of the colours the tests look for, so a pixel the drawing leaves out cannot
    // pass for paper or white.
    image.fill(Qt::magenta);
    return image;
}

void keep(const QImage& image, const char* name) {
    vantu::format::testing::KeepPicture(image, QString::fromLatin1(name));
}

int count(const QImage& image, const QRect& area, QRgb colour) {
    int n = 0;
    // The bottom and right of a QRect are the last row and column inside it, hence the <=:
    // QRect(1, 84, 100, 1) covers x from 1 to 100 in the single row 84.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

std::unique_ptr<TFormatGen> pageOf(int across, int down, uint8_t corner, uint8_t direction) {
    auto page = CreateFormat(fkPage);
    page->SetLabAccross(across);
    page->SetLabDown(down);
    page->SetStartCorner(corner);
    page->SetSensImp(direction);
    return page;
}

} // namespace

TEST(FormatPreviews, TheLabelIsCentredAtTheScaleThatFits) {
    TSimpleFormat format;
    format.LabelShape.LabWidth = 1000;
    format.LabelShape.LabHeight = 700;
    format.LabelShape.XRadius = format.LabelShape.YRadius = 50;
    TLabelGr group(&format.LabelShape);
    QImage image = picture(LabelPictureWidth, LabelPictureHeight);
    TAfficheLabel view(&image, &group);
    view.Draw();
    keep(image, "label");

    // The height decides the scale: 165 / 700 is about 0.2357 pixels per unit. The width then
    // becomes 1000 x 0.2357 = 235.7, rounded to 236, and the corner radius 50 x 0.2357 = 11.8,
    // rounded to 12.
    EXPECT_DOUBLE_EQ(165.0 / 700, group.Scale);
    EXPECT_EQ(236, group.WidthPx);
    EXPECT_EQ(165, group.HeightPx);
    EXPECT_EQ(50, group.Left);
    // Centred from top to bottom: 35 above, 165 of label and 35 below make 235 rows, which agrees
    // with the frame's corner at (334, 234).
    EXPECT_EQ(35, group.Top);
    EXPECT_EQ(12, group.RadiusXPx);

    EXPECT_EQ(Paper, image.pixel(10, 10));
    EXPECT_EQ(Black, image.pixel(0, 100)) << "the picture's frame";
    EXPECT_EQ(Black, image.pixel(334, 234));
    // The label's outline on its four sides, white inside, the paper around it.
    EXPECT_EQ(Paper, image.pixel(49, 117));
    EXPECT_EQ(Black, image.pixel(50, 117));
    EXPECT_EQ(White, image.pixel(51, 117));
    // The right side of the outline is drawn at left + width, so the label covers 237 columns, 50
    // to 286, and the paper starts again at 287.
    EXPECT_EQ(Black, image.pixel(50 + 236, 117));
    EXPECT_EQ(Paper, image.pixel(50 + 237, 117));
    EXPECT_EQ(Paper, image.pixel(168, 34));
    EXPECT_EQ(Black, image.pixel(168, 35));
    EXPECT_EQ(Black, image.pixel(168, 35 + 165));
    EXPECT_EQ(Paper, image.pixel(168, 35 + 166));
    // A rounded corner leaves the very corner to the paper.
    EXPECT_EQ(Paper, image.pixel(51, 36));
}

TEST(FormatPreviews, AHighlightedWidthGetsItsArrowAndALeaderToTheEditField) {
    TSimpleFormat format;
    format.LabelShape.LabWidth = 1000;
    format.LabelShape.LabHeight = 700;
    TLabelGr group(&format.LabelShape);
    QImage image = picture(LabelPictureWidth, LabelPictureHeight);
    TAfficheLabel view(&image, &group);
    view.Highlight = hlLabelWidth;
    view.Draw();
    keep(image, "label-width");
    const QLine line = group.DimensionLine(hlLabelWidth);
    // The arrow runs just inside the outline, whose sides are at x = 50 and 286. Its height is the
    // middle of the label, 35 + 165 / 2 = 117 in whole numbers, and its own middle is (51 + 285) /
    // 2 = 168.
    EXPECT_EQ(QLine(51, 117, 285, 117), line);
    EXPECT_EQ(Blue, image.pixel(150, 117));
    EXPECT_EQ(QPoint(168, 117), view.Arrow.MidPoint);
    EXPECT_FALSE(view.Arrow.Vertical);
    // The leader runs from (0, 84) across to the middle, then down to it, dotted.
    EXPECT_GT(count(image, QRect(1, 84, 100, 1), Blue), 20);
    // A solid line would colour all 100 pixels of this row, so the upper bound is what proves the
    // gaps between the dots.
    EXPECT_LT(count(image, QRect(1, 84, 100, 1), Blue), 80);
    EXPECT_GT(count(image, QRect(168, 85, 1, 30), Blue), 5);
}

TEST(FormatPreviews, ShortArrowsPointInwardsFromOutside) {
    for (const auto& [from, to, outside] :
         {std::tuple{100, 105, true}, std::tuple{100, 200, false}}) {
        QImage image = picture(300, 100);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(QColor(Qt::blue));
        TAfficheFleche arrow;
        arrow.DrawArrow(painter, QLine(from, 50, to, 50));
        // The painter must be finished before the image it draws on is read.
        painter.end();
        // A head at each end: outside the span for a short one, inside for a long one.
        EXPECT_EQ(outside, image.pixel(from - 3, 47) == Blue) << from << "-" << to;
        // The points tested are three pixels beside an end and three above the line at y = 50,
        // where a slanting head passes but the shaft does not. For the span 100 to 105 the head is
        // found at x = 97, for 100 to 200 at x = 103.
        EXPECT_EQ(!outside, image.pixel(from + 3, 47) == Blue) << from << "-" << to;
        EXPECT_EQ(outside, image.pixel(to + 3, 47) == Blue) << from << "-" << to;
    }
    QImage image = picture(100, 100);
    QPainter painter(&image);
    TAfficheFleche arrow;
    arrow.DrawArrow(painter, QLine(50, 20, 50, 80));
    EXPECT_TRUE(arrow.Vertical);
    EXPECT_EQ(QPoint(50, 50), arrow.MidPoint);
}

TEST(FormatPreviews, LabelsAreNumberedByStartCornerAndDirection) {
    const struct {
        uint8_t corner, direction;
        const char* numbers; // row by row from the top
    } cases[] = {
        {0, 0, "1 2 3 4 5 6"}, {1, 0, "3 2 1 6 5 4"}, {2, 0, "4 5 6 1 2 3"}, {3, 0, "6 5 4 3 2 1"},
        {0, 1, "1 3 5 2 4 6"}, {1, 1, "5 3 1 6 4 2"}, {2, 1, "2 4 6 1 3 5"}, {3, 1, "6 4 2 5 3 1"},
    };
    QImage image = picture(LayoutPictureWidth, LayoutPictureHeight);
    // Corners 0 to 3 are top left, top right, bottom left and bottom right. Direction 0 counts
    // along the rows and 1 along the columns: with three across and two down, corner 2 and
    // direction 1 start at the bottom left and go up, which gives "2 4 6" above "1 3 5".
    for (const auto& c : cases) {
        auto page = pageOf(3, 2, c.corner, c.direction);
        TLabelGr group(&page->LabelShape);
        auto layout = TAfficheLayout::Create(&image, page.get(), &group);
        EXPECT_EQ(QString(c.numbers), layout->Numbering().join(' '))
            << int(c.corner) << "/" << int(c.direction);
    }
    // The roll shows a single row of four, so the direction makes no difference and corner 1
    // simply counts from the right.
    for (uint8_t direction : {0, 1}) {
        auto roll = CreateFormat(fkMultiple);
        roll->SetLabAccross(4);
        roll->SetStartCorner(1);
        roll->SetSensImp(direction);
        TLabelGr group(&roll->LabelShape);
        EXPECT_EQ("4 3 2 1",
                  TAfficheLayout::Create(&image, roll.get(), &group)->Numbering().join(' '));
    }
    auto card = CreateFormat(fkCard);
    TLabelGr group(&card->LabelShape);
    // A card has no layout picture: Create returns null for it, and a caller has to be ready for
    // that.
    EXPECT_EQ(nullptr, TAfficheLayout::Create(&image, card.get(), &group));
}

TEST(FormatPreviews, APageHatchesWhatOverflowsItsSheet) {
    auto page = pageOf(2, 2, 0, 0);
    page->SetSupWidth(2100);
    page->SetSupHeight(2970);
    // Only the left edge overflows: the columns run from -300 to -300 + 2 x 950 + 60 = 1660 on a
    // sheet 2100 wide, and the rows end at 100 + 2 x 600 + 140 = 1440 of 2970.
    page->SetLeftMargin(-300);
    page->SetTopMargin(100);
    page->SetHGap(60);
    page->SetVGap(140);
    page->LabelShape.LabWidth = 950;
    page->LabelShape.LabHeight = 600;
    TLabelGr group(&page->LabelShape);
    QImage image = picture(LayoutPictureWidth, LayoutPictureHeight);
    auto layout = TAfficheLayout::Create(&image, page.get(), &group);
    // Create chooses the class by the format's kind, so this cast holds for a page format and
    // would be wrong for a roll.
    auto& sheet = static_cast<TAffichePage&>(*layout);
    layout->Highlight = hlLeftMargin;
    layout->Draw();
    keep(image, "page-overflow");

    // The sheet moved right, so that the first column starts inside the picture.
    EXPECT_LT(sheet.LeftMarginPx, 0);
    EXPECT_GT(sheet.Origin.x() + sheet.LeftMarginPx, 0);
    // The area lies in the part of the first column left of the sheet. It keeps two pixels away
    // from the label's edge and from the sheet's, so that their outlines are not counted.
    const QRect outside(sheet.Origin.x() + sheet.LeftMarginPx + 2, sheet.Origin.y() + 30,
                        -sheet.LeftMarginPx - 4, 20);
    EXPECT_GT(count(image, outside, Red), 10);
    EXPECT_GT(count(image, outside, White), 10) << "a hatch, not a fill";
    const QRect inside(sheet.Origin.x() + 2, sheet.Origin.y() + 2, sheet.SupWidthPx - 4,
                       sheet.SupHeightPx - 4);
    EXPECT_EQ(0, count(image, inside, Red));
    EXPECT_GT(count(image, inside, Silver), 100);
}

TEST(FormatPreviews, ARollStripShowsItsLabelsAndHatchesThoseBeyondIt) {
    auto roll = CreateFormat(fkMultiple);
    roll->SetSupWidth(1000);
    roll->SetLabAccross(2);
    roll->SetHGap(40);
    roll->SetVGap(30);
    roll->SetXOffset(100);
    roll->LabelShape.LabWidth = 500;
    roll->LabelShape.LabHeight = 400;
    TLabelGr group(&roll->LabelShape);
    QImage image = picture(LayoutPictureWidth, LayoutPictureHeight);
    auto layout = TAfficheLayout::Create(&image, roll.get(), &group);
    layout->Highlight = hlYOffset;
    layout->Draw();
    keep(image, "roll");
    auto& strip = static_cast<TAfficheMultiple&>(*layout);
    // Extent: the block reaches 100 + 2 x 500 + 40 = 1140 tenths, wider than the roll.
    EXPECT_DOUBLE_EQ(1140, layout->ExtentWidth);
    // The height takes in two rows with their gaps, 2 x 400 + 2 x 30 = 860.
    EXPECT_DOUBLE_EQ(860, layout->ExtentHeight);
    EXPECT_DOUBLE_EQ(250.0 / 1140, layout->Scale);
    const int right = strip.Origin.x() + strip.SupWidthPx;
    // At 250 / 1140 = 0.219 pixels per tenth, the labels reach 140 tenths, about 30 pixels, past
    // the roll's right edge. The columns 3 to 10 beyond that edge are therefore well inside the
    // overhang.
    const QRect beyond(right + 3, strip.Origin.y() + 10, 8, strip.StripHeightPx - 20);
    EXPECT_GT(count(image, beyond, Red), 5);
    // The offset of 100 tenths puts the first label about 22 pixels in, so these five columns at
    // the left show the strip and no label.
    EXPECT_GT(count(image,
                    QRect(strip.Origin.x() + 2, strip.Origin.y() + 10, 5, strip.StripHeightPx - 20),
                    Silver),
              20);
}
