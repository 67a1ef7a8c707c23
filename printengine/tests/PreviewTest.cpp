// The print preview: its page bitmap (read back with Python's imaging library), its window
// on the offscreen platform, and its flood fill.
#include "platform/com/ComObj.h"
#include "platform/testing/Command.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/TempHome.h"
#include "printengine/FloodFill.h"
#include "printengine/IPreviewPrn_It.h"
#include "printengine/RPreviewDg.h"
#include "printengine/RPreviewPrn_In.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::printengine;
using vantu::testing::runCommand;
using vantu::testing::shellQuoted;

namespace {

// "r,g,b" of each pixel of a column of a bitmap file, read by PIL.
std::vector<std::string> columnOf(const QString& Bmp, int X, int FromY, int ToY) {
    // With "-c" as the program, sys.argv[0] is "-c" itself, so the file, X, FromY and ToY arrive
    // as sys.argv[1] to sys.argv[4]. The range stops before ToY: 0 and 80 give 80 rows. The
    // conversion to RGB makes the answer the same three numbers whatever pixel format the bitmap
    // has.
    const std::string script =
        "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1]).convert('RGB')\n"
        "for y in range(int(sys.argv[3]), int(sys.argv[4])):\n"
        "    print('%d,%d,%d' % im.getpixel((int(sys.argv[2]), y)))\n";
    const std::string out = runCommand("/usr/bin/python3 -c " + shellQuoted(script) + " " +
                                       shellQuoted(Bmp.toStdString()) + " " + std::to_string(X) +
                                       " " + std::to_string(FromY) + " " + std::to_string(ToY));
    // Each print ends its row with a newline, so the loop takes what lies before each one and
    // drops any text after the last. Empty output gives an empty vector, which callers must rule
    // out before they index it.
    std::vector<std::string> rows;
    size_t start = 0;
    for (size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
        rows.push_back(out.substr(start, end - start));
    return rows;
}

TEST(PreviewBitmap, CardStripeLiesFourToSixteenMillimetresBelowTheTop) {
    vantu::testing::TempHome home;
    ComPtr<IPreviewPrn_It> preview =
        InterfaceCast<IPreviewPrn_It>(CreateComObject(CLASS_PreviewPrn));
    ASSERT_TRUE(preview);
    EXPECT_FALSE(preview->SendFileToPrinter("any"));
    EXPECT_TRUE(preview->CanPrint());
    EXPECT_TRUE(preview->QueryOption(0)); // the preview
    const QString bmp = home.filePath("card.bmp");
    // The mode, the file name, the resolution and the paper size are set before BeginDoc; the
    // label region follows once the document is open.
    preview->SetPreviewMode(PREVIEWBITMAPMODE);
    preview->SetOutputFileName(bmp);
    preview->SetPrinterResolution(300);
    preview->SetPaperSize(856, 540); // a card, 85.6 x 54 mm
    ASSERT_TRUE(preview->BeginDoc(QString()));
    preview->SetLabelRegion(0, 0, 856, 540, 30, 30);
    preview->PaintLabel();
    preview->DrawMagneticStripe();
    ASSERT_TRUE(preview->EndDoc());

    // 96 pixels per inch: the band runs from 3.9 mm (14.7 px) to 15.9 mm (60.1 px).
    const std::vector<std::string> column = columnOf(bmp, 160, 0, 80);
    // This stops the test before the loops below, which would otherwise index past the end of a
    // short vector.
    ASSERT_EQ(80u, column.size()) << "PIL read nothing";
    // Rows 16 to 59 keep a little inside the band's edges at 14.7 and 60.1, and the rows checked
    // for white keep outside them, so the rounding of an edge does not decide the result.
    for (int y = 16; y <= 59; ++y)
        EXPECT_EQ("32,18,2", column[y]) << y;
    for (int y : {4, 12, 63, 75})
        EXPECT_EQ("255,255,255", column[y]) << y;
}

TEST(PreviewBitmap, ClearSheetDrawsTheFrameInPrinterDots) {
    vantu::testing::TempHome home;
    // The object is used directly here, not through its interface, because the test reads the page
    // and the drawing tools.
    TPreviewPrn_In preview;
    preview.SetPreviewMode(PREVIEWBITMAPMODE);
    preview.SetOutputFileName(home.filePath("sheet.bmp"));
    preview.SetPrinterResolution(300);
    preview.SetPaperSize(600, 400);
    preview.BeginDoc();
    preview.SetLabelRegion(0, 0, 500, 300, 0, 0); // 50 x 30 mm
    // These colours hold red in the lowest byte, the reverse of qRgb: 0x0000FF is red and 0xE1FFFF
    // is the cream with red 255, green 255 and blue 225.
    preview.tools().BrushColor = 0x0000FF;        // red
    preview.tools().PenColor = 0x0000FF;
    preview.ClearSheet(0);
    // 50 mm is 189 pixels: the frame's far corner is red, beyond it white.
    EXPECT_EQ(qRgb(255, 0, 0), preview.Page().pixel(185, 110));
    // The sheet of 600 x 400 tenths of a millimetre is about 227 x 151 pixels, so this point is
    // still on the page but outside the label, which ends near (189, 113).
    EXPECT_EQ(qRgb(255, 255, 255), preview.Page().pixel(200, 120));
    preview.EndDoc();
}

TEST(PreviewBitmap, TrackTextIsWrittenInWhiteInTheStripe) {
    vantu::testing::TempHome home;
    TPreviewPrn_In preview;
    preview.SetPreviewMode(PREVIEWBITMAPMODE);
    preview.SetOutputFileName(home.filePath("track.bmp"));
    preview.SetPrinterResolution(300);
    preview.SetPaperSize(856, 540);
    preview.BeginDoc();
    preview.SetLabelRegion(0, 0, 856, 540, 0, 0);
    preview.DrawMagneticStripe();
    preview.trackText(30, "%TRACK1?");
    // Rows 15 to 59 lie within the stripe, whose own colour is dark, so white pixels counted here
    // can come only from the text. Each comparison adds 0 or 1.
    int white = 0;
    for (int y = 15; y < 60; ++y)
        for (int x = 0; x < 150; ++x)
            white += preview.Page().pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_GT(white, 10); // the letters
    EXPECT_EQ(0xFFFFFFu, preview.tools().FontColor);
    preview.EndDoc();
}

// Runs Look once the window's modal loop runs, then closes the window with its button.
void whenShown(TPreviewPrn_In& Preview, std::function<void(TPreviewDg&)> Look) {
    // Call this before ShowPreview, which blocks until the window closes. Look is captured by
    // value because the callback runs after this function has returned. The zero timer fires only
    // when the event loop runs, and with the dialog as its context it is dropped if the dialog
    // goes first.
    Preview.onDialogReady = [Look](TPreviewDg& Dialog) {
        QTimer::singleShot(0, &Dialog, [&Dialog, Look] {
            // A failed ASSERT inside Look returns from Look alone, so the click below still closes
            // the window and the test does not hang in the modal loop.
            Look(Dialog);
            Dialog.btClose->click();
        });
    };
}

TEST(PreviewBitmap, ClipboardModePutsThePageOnTheClipboard) {
    TPreviewPrn_In preview;
    preview.SetPreviewMode(PREVIEWCLIPBOARDMODE);
    preview.SetPrinterResolution(300);
    preview.SetPaperSize(856, 540);
    preview.BeginDoc();
    preview.SetLabelRegion(0, 0, 856, 540, 0, 0);
    preview.DrawMagneticStripe();
    // The size is read while the document is open, so the comparison does not depend on the page
    // outliving EndDoc.
    const QSize size = preview.Page().size();
    preview.EndDoc();
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_EQ(size, copied.size());
    EXPECT_EQ(qRgb(32, 18, 2), copied.pixel(160, 30));
    EXPECT_EQ(qRgb(255, 255, 255), copied.pixel(160, 70));
}

// Copies of what the window showed, for checks made after it has closed. The braces in
// previewWindow fill the fields by position, so their order matters.
struct TNavigation {
    QString Text;
    bool NextEnabled;
    bool PrevEnabled;
    bool TabsVisible;
};

// Runs the window of a preview of Total labels, Shown per page, and notes what it shows.
TNavigation previewWindow(int32_t Total, int32_t Shown, bool WithSide) {
    TPreviewPrn_In preview;
    preview.SetPrinterResolution(300);
    preview.SetPaperSize(1000, 500);
    TNavigation seen;
    whenShown(preview, [&](TPreviewDg& Dialog) {
        seen = {Dialog.lbNavInfo->text(), Dialog.btNext->isEnabled(), Dialog.btPrev->isEnabled(),
                Dialog.SideViewTab->isVisibleTo(&Dialog)};
    });
    TPreviewHandlers handlers;
    // The handler does nothing; its presence alone makes the side view tab visible.
    if (WithSide)
        handlers.Side = [](int32_t) {};
    EXPECT_EQ(1, preview.ShowPreview(handlers, Total, Shown));
    return seen;
}

TEST(PreviewWindow, NavigationShowsTheFirstLabelsOfAllAndTheButtonsThatApply) {
    TNavigation n = previewWindow(200, 1, true);
    EXPECT_EQ(QString("1/200"), n.Text);
    EXPECT_TRUE(n.NextEnabled);
    EXPECT_FALSE(n.PrevEnabled);
    EXPECT_TRUE(n.TabsVisible);
    // Several labels on a page are shown as a range, a single one as a plain number. The last case
    // below asks for 5 labels of 2, and the range is cut to the total: "1..2/2".
    n = previewWindow(200, 3, false);
    EXPECT_EQ(QString("1..3/200"), n.Text);
    EXPECT_FALSE(n.TabsVisible); // no side handler
    n = previewWindow(1, 1, false);
    EXPECT_EQ(QString("1/1"), n.Text);
    EXPECT_FALSE(n.NextEnabled);
    n = previewWindow(2, 5, false);
    EXPECT_EQ(QString("1..2/2"), n.Text);
}

TEST(PreviewWindow, NextAndBackCallTheHandlersAndCloseNotifies) {
    TPreviewPrn_In preview;
    preview.SetPrinterResolution(300);
    preview.SetPaperSize(1000, 700);
    int page = 0;
    int closed = 0;
    QStringList texts;
    TPreviewHandlers handlers;
    // With three labels a page, page 1 answers 4 to 6 and page 2 answers 7 to 9. End is set on
    // page 2, which disables the Next button.
    handlers.NextPage = [&](bool& End, int32_t& First, int32_t& Last) {
        ++page;
        First = 3 * page + 1;
        Last = 3 * page + 3;
        End = page == 2;
    };
    // Going back from page 2 to page 1 gives First and Last both as 4, so the window writes "4/9"
    // and no range. End here means the start of the list.
    handlers.PreviousPage = [&](bool& End, int32_t& First, int32_t& Last) {
        --page;
        First = Last = 3 * page + 1;
        End = page == 0;
    };
    handlers.Close = [&](QObject*, int32_t) { ++closed; };
    // The service draws the page whenever the window asks.
    handlers.Redraw = [&] {
        preview.ClearSheet(0xE1FFFF);
        // The region is given by its corners: 906 - 50 and 590 - 50 make the card of 856 x 540.
        preview.SetLabelRegion(50, 50, 906, 590, 30, 30);
        preview.PaintLabel();
        preview.DrawMagneticStripe();
    };
    whenShown(preview, [&](TPreviewDg& Dialog) {
        int stripe = 0;
        const QImage& image = Dialog.imLabView->image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                stripe += image.pixel(x, y) == qRgb(32, 18, 2);
        // The card is about 323 pixels wide and the band about 45 high, some 14,500 pixels; the
        // limit of 12,000 leaves room for edges.
        EXPECT_GT(stripe, 300 * 40); // the band across the card
        // The signals are emitted by hand, without a mouse event, so the slots connected to them
        // run before the label is read.
        Dialog.btNext->pressed();
        Dialog.btNext->released();
        texts << Dialog.lbNavInfo->text();
        Dialog.btNext->pressed();
        Dialog.btNext->released();
        texts << Dialog.lbNavInfo->text();
        EXPECT_FALSE(Dialog.btNext->isEnabled()); // the end of the list
        Dialog.btPrev->pressed();
        Dialog.btPrev->released();
        texts << Dialog.lbNavInfo->text();
        EXPECT_TRUE(Dialog.btNext->isEnabled());
        Dialog.grab().save(QString::fromLocal8Bit(qgetenv("VANTU_HOME")) + "/preview.png");
    });
    EXPECT_EQ(1, preview.ShowPreview(handlers, 9, 3));
    EXPECT_EQ(QStringList({"4..6/9", "7..9/9", "4/9"}), texts);
    EXPECT_EQ(1, closed);
}

TEST(PreviewWindow, ZoomKeepsTheCentreOfTheView) {
    TPreviewPrn_In preview;
    preview.SetPrinterResolution(300);
    preview.SetPaperSize(2100, 2970); // A4, larger than the view
    whenShown(preview, [&](TPreviewDg& Dialog) {
        QScrollBar* across = Dialog.scHorizontal;
        QScrollBar* down = Dialog.scVertical;
        ASSERT_TRUE(across->isEnabled());
        ASSERT_TRUE(down->isEnabled());
        across->setValue(200);
        down->setValue(300);
        const double w = Dialog.imLabView->width();
        const double h = Dialog.imLabView->height();
        // The centre of the view in unzoomed page pixels is half the view plus the scroll
        // position, divided by the zoom. With a view 600 wide scrolled to 200 that is 500; at zoom
        // 2 the bar must move to 700 to give (300 + 700) / 2 = 500 again.
        const QPointF before((w / 2 + across->value()) / 1.0, (h / 2 + down->value()) / 1.0);
        preview.SetZoomFactor(2.0);
        const QPointF after((w / 2 + across->value()) / 2.0, (h / 2 + down->value()) / 2.0);
        // Scroll bars hold whole numbers, so the centre may shift by a fraction of a page pixel.
        EXPECT_NEAR(before.x(), after.x(), 1.0);
        EXPECT_NEAR(before.y(), after.y(), 1.0);
    });
    preview.ShowPreview(TPreviewHandlers{}, 1, 1);
}

TEST(PreviewWindow, ASheetSmallerThanTheViewIsCentredWithoutScrollBars) {
    TPreviewPrn_In preview;
    preview.SetPrinterResolution(300);
    preview.SetPaperSize(300, 200);
    whenShown(preview, [&](TPreviewDg& Dialog) {
        EXPECT_FALSE(Dialog.scHorizontal->isEnabled());
        EXPECT_FALSE(Dialog.scVertical->isEnabled());
        // Tenths of a millimetre become pixels at 96 per inch, with 254 tenths to the inch: the
        // sheet of 300 x 200 is 113 x 76 pixels.
        const int w = static_cast<int>(std::lround(300 * 96 / 254.0));
        const QPoint origin((Dialog.imLabView->width() - w) / 2,
                            (Dialog.imLabView->height() - std::lround(200 * 96 / 254.0)) / 2);
        // The sheet is cleared where it shows, and the labels are drawn on it.
        preview.ClearSheet(0xE1FFFF);
        EXPECT_EQ(origin, preview.Origin());
        // The reference is kept through the calls below, and each later check reads what they have
        // drawn since.
        const QImage& image = Dialog.imLabView->image();
        EXPECT_EQ(qRgb(255, 255, 255), image.pixel(2, 2));
        EXPECT_EQ(qRgb(0xFF, 0xFF, 0xE1), image.pixel(origin + QPoint(100, 60)));
        // The point is not in screen pixels: (250, 150) would then lie outside the sheet of 113 x
        // 76.
        preview.FloodFill(250, 150, 0xE1FFFF, FloodFillSurface); // the sheet, from its origin
        EXPECT_EQ(qRgb(255, 255, 255), image.pixel(origin + QPoint(100, 60)));
        preview.SetLabelRegion(0, 0, 300, 200, 0, 0);
        preview.PaintLabel();
        // Five columns around the origin are searched, and exactly one must be black: none would
        // mean a missing or misplaced side, two a side that is too thick.
        int frame = 0; // the frame's left side, a pixel wide, lies at the origin
        for (int x = origin.x() - 2; x <= origin.x() + 2; ++x)
            frame += image.pixel(x, origin.y() + 30) == qRgb(0, 0, 0);
        EXPECT_EQ(1, frame);
        EXPECT_EQ(qRgb(255, 255, 255), image.pixel(origin.x() + 50, origin.y() + 30));
    });
    preview.ShowPreview(TPreviewHandlers{}, 1, 1);
}

TEST(FloodFill, FillsUpToTheBorderOrOverTheSurface) {
    QImage image(20, 10, QImage::Format_ARGB32);
    image.fill(qRgb(255, 255, 255));
    // The wall at x = 8 runs the full height and cuts the image into columns 0 to 7 and 9 to 19,
    // so a fill on one side must not reach the other.
    for (int y = 0; y < 10; ++y)
        image.setPixel(8, y, qRgb(0, 0, 0)); // a wall
    // Each case works on its own copy, so the fills do not affect one another.
    QImage border = image;
    EXPECT_TRUE(floodFill(border, QPoint(2, 2), qRgb(0, 0, 0), FloodFillBorder, qRgb(255, 0, 0)));
    EXPECT_EQ(qRgb(255, 0, 0), border.pixel(0, 9));
    EXPECT_EQ(qRgb(255, 0, 0), border.pixel(7, 0));
    EXPECT_EQ(qRgb(0, 0, 0), border.pixel(8, 5));
    EXPECT_EQ(qRgb(255, 255, 255), border.pixel(9, 5));

    QImage surface = image;
    // In this mode the colour passed is the one to replace, not the one to stop at: the fill
    // covers the white joined to the start point.
    EXPECT_TRUE(
        floodFill(surface, QPoint(15, 5), qRgb(255, 255, 255), FloodFillSurface, qRgb(0, 0, 255)));
    EXPECT_EQ(qRgb(0, 0, 255), surface.pixel(19, 0));
    EXPECT_EQ(qRgb(255, 255, 255), surface.pixel(0, 0));
    // A start on the border, or outside the image, fills nothing.
    EXPECT_FALSE(floodFill(surface, QPoint(8, 5), qRgb(0, 0, 0), FloodFillBorder, qRgb(0, 255, 0)));
    EXPECT_FALSE(
        floodFill(surface, QPoint(40, 5), qRgb(0, 0, 0), FloodFillBorder, qRgb(0, 255, 0)));
    // A fill in the border's own colour still ends.
    QImage same = image;
    // Filled pixels cannot be told from the wall here, yet the start is white, so the fill still
    // runs and reaches the corner.
    EXPECT_TRUE(floodFill(same, QPoint(2, 2), qRgb(0, 0, 0), FloodFillBorder, qRgb(0, 0, 0)));
    EXPECT_EQ(qRgb(0, 0, 0), same.pixel(0, 0));
}

} // namespace
