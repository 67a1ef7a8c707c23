// The designer view on a plain host window: layout at every zoom mode and angle with its scroll
// bars, coordinates, drawing through the buffer, cursors, status texts, rubber band, bounds that
// follow the objects, and the in-place barcode editor.
#include "DesignerFixtures.h"

#include "common/ProgramState.h"
#include "platform/testing/TempHome.h"
#include "vantu/designer/gBCEdit.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gGdiFactory.h"
#include "vantu/designer/gRectoVersoScreenView.h"
#include "vantu/designer/gScreenView.h"
#include "vantu/document/DesignerValues.h"
#include "vantu/document/gBarCodeData.h"
#include "vantu/document/gCercleData.h"
#include "vantu/document/gLineData.h"
#include "vantu/document/gRectData.h"
#include "vantu/document/gTextData.h"
#include "vantu/document/gTextFactory.h"

#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPolygon>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace vantu;
using namespace vantu::designer;
using namespace vantu::document;
using vantu::designer::testing::EnsureApp;
using vantu::designer::testing::TTestHost;

namespace {

// A label of 100 x 50 mm: 377.95 x 188.98 document units.
constexpr double LabelW = 1000, LabelH = 500;

// Fixture shared by the tests below. A test calls open() to get a document with its view on a host
// window, puts objects into layer 0 with add() or rect(), and calls reload() so that the view
// takes them up. Zoom, scroll or cursor calls then act on the view, and the results are read from
// the view and from what the host recorded.
class Views : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApp();
        SetTextFactory(&Factory);
    }
    // TearDown runs while the members still exist, so the registered pointer to Factory is cleared
    // before Factory itself is destroyed.
    void TearDown() override {
        View.reset();
        Host.reset();
        SetTextFactory(nullptr);
    }

    // Builds document and view with the same Kind, then sets the format last. SetFormat takes
    // tenths of a millimetre, so 1000 x 500 becomes 100 x 50 mm, and the view comes out of it laid
    // out at full page.
    void open(QSize Size = QSize(600, 400), uint8_t Kind = dkLabel) {
        Host = std::make_unique<TTestHost>(Size);
        Doc = TGdiFactory().CreateDocument(Kind);
        View = TGdiFactory().CreateScreenView(Kind, Doc.get(), Host.get());
        vantu::designer::testing::RegisterTestBarcodes(*View->ListManager);
        View->SetFormat(LabelW, LabelH, QString(), 0, 1, 0, 0);
    }
    // The layer takes the object over; the pointer returned is only borrowed and serves to change
    // or select the object later.
    TGlyphData_Ge* add(std::unique_ptr<TGlyphData_Ge> G) {
        return Doc->GetLayer(0)->AddGlyphData(std::move(G));
    }
    // Filled rather than transparent. The coordinates are document units, 96 to the inch, not the
    // tenths of a millimetre that SetFormat takes.
    TRectData* rect(double X, double Y, double W, double H) {
        auto R = TRectData::CreateAt(X, Y);
        R->Width = W;
        R->Height = H;
        R->Transparent = false;
        return static_cast<TRectData*>(add(std::move(R)));
    }
    // Adding to a layer does not go through the view, so the objects of all layers are collected
    // and handed to it here. Call it after the last add() and before selecting or hovering.
    void reload() {
        TGlyphDataGroups Groups;
        Doc->GetGlyphDataOfAllLayers(Groups);
        View->LoadGlyphData(Groups);
    }
    // The scrollable bounds on the window, relative to the drawing area.
    QRectF windowBounds() const {
        const document::TBounds& B = View->Bounds;
        QPolygonF Corners;
        // All four corners are converted because the view may be turned: at 90 degrees the
        // document's top left corner is no longer the top left one on the window. The bounding
        // rectangle puts the edges back in window order.
        for (const TDoublePoint& P :
             {TDoublePoint{B.Left, B.Top}, TDoublePoint{B.Right, B.Top},
              TDoublePoint{B.Right, B.Bottom}, TDoublePoint{B.Left, B.Bottom}}) {
            const QPoint W = View->DocToWindow(P);
            Corners << QPointF(W.x() - View->LeftOffset, W.y() - View->TopOffset);
        }
        return Corners.boundingRect();
    }
    // The centre stays the centre at every angle, so one converted point is enough. The offsets
    // are taken off to measure from the drawing area instead of the window.
    QPointF labelCentre() const {
        const QPoint P = View->DocToWindow({View->Format->Width / 2, View->Format->Height / 2});
        return QPointF(P.x() - View->LeftOffset, P.y() - View->TopOffset);
    }

    vantu::testing::TempHome home;
    TScopedProgramState state;
    TTextFactory Factory;
    std::unique_ptr<TTestHost> Host;
    std::unique_ptr<TDocument> Doc;
    std::unique_ptr<TScreenView> View;
};

} // namespace

TEST_F(Views, MarginOfA100By50Label) {
    open();
    EXPECT_NEAR(View->Format->Width, 377.95, 0.01);
    EXPECT_NEAR(View->Format->Height, 188.98, 0.01);
    EXPECT_EQ(View->Margin, 28);
    EXPECT_DOUBLE_EQ(View->Bounds.Left, -28);
    EXPECT_DOUBLE_EQ(View->Bounds.Top, -28);
    EXPECT_DOUBLE_EQ(View->Bounds.Right, View->Format->Width + 28);
    EXPECT_DOUBLE_EQ(View->Bounds.Bottom, View->Format->Height + 28);
    EXPECT_TRUE(View->DrawingEnabled);
    EXPECT_EQ(View->ZoomMode, zmFullPage);
}

// Every zoom mode at every angle: the zoom, which bars show with what range, and where the
// label lies. Along an axis without a bar the label is centred (in the room the other bar
// leaves); along a bar the bounds begin at the area's start at its minimum and end at the
// area's end at its maximum.
TEST_F(Views, ZoomModesAtEveryAngle) {
    struct Case {
        uint8_t Mode;
        int32_t Angle;
        QSize Client;
        double Zoom;
        int HMax; // -1: no horizontal bar
        int VMax; // -1: no vertical bar
    };
    // Full page fits both sides: 600 / 433.95 = 1.3826 is smaller than 400 / 244.98 = 1.6328 and
    // wins. Full width at 600 x 250 first gives 15 pixels to the vertical bar: 585 / 433.95 =
    // 1.348073. The bounds are then 244.98 x 1.348073 = 330 pixels high, 80 more than the window,
    // which is the bar's maximum. Full height at a quarter turn fits the label's height across the
    // window: 585 / 244.98 = 2.387985.
    const Case Cases[] = {
        {zmFullPage, 0, {600, 400}, 1.382639, -1, -1},
        {zmFullPage, 90, {600, 400}, 0.921759, -1, -1},
        {zmFullPage, 180, {600, 400}, 1.382639, -1, -1},
        {zmFullPage, 270, {600, 400}, 0.921759, -1, -1},
        {zmFullWidth, 0, {600, 250}, 1.348073, -1, 80},
        {zmFullWidth, 180, {600, 250}, 1.348073, -1, 80},
        {zmFullWidth, 90, {300, 600}, 1.348073, 30, -1},
        {zmFullWidth, 270, {300, 600}, 1.348073, 30, -1},
        {zmFullHeight, 0, {600, 400}, 1.571580, 82, -1},
        {zmFullHeight, 180, {600, 400}, 1.571580, 82, -1},
        {zmFullHeight, 90, {600, 400}, 2.387985, -1, 636},
        {zmFullHeight, 270, {600, 400}, 2.387985, -1, 636},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << int(C.Mode) << " at " << C.Angle);
        open(C.Client);
        View->SetViewAngle(C.Angle);
        View->ComputeZoom(C.Mode, 1);
        EXPECT_NEAR(View->Zoom, C.Zoom, 1e-6);
        EXPECT_EQ(View->HBarNeeded, C.HMax >= 0);
        EXPECT_EQ(View->VBarNeeded, C.VMax >= 0);
        // isVisibleTo asks whether the bar would show if the host were shown. The host is never
        // shown here, so isVisible would be false for every bar.
        EXPECT_EQ(Host->H->isVisibleTo(Host.get()), C.HMax >= 0);
        EXPECT_EQ(Host->V->isVisibleTo(Host.get()), C.VMax >= 0);
        const double W = C.Client.width(), H = C.Client.height();
        if (C.HMax < 0) {
            // A bar is 15 pixels thick and takes its room from the other axis: with a vertical bar
            // at 600 pixels the label is centred at 292.5, not at 300.
            const double Room = W - (C.VMax >= 0 ? 15 : 0);
            EXPECT_NEAR(labelCentre().x(), Room / 2, 1);
        } else {
            EXPECT_EQ(Host->H->minimum(), 0);
            EXPECT_EQ(Host->H->maximum(), C.HMax);
            EXPECT_EQ(Host->H->geometry(), QRect(0, int(H) - 15, int(W), 15));
            Host->H->setValue(0);
            // Setting the value alone is not relied on to move the view; ScrollChanged makes it
            // take over the bar's position before the bounds are measured.
            View->ScrollChanged();
            EXPECT_NEAR(windowBounds().left(), 0, 1);
            Host->H->setValue(C.HMax);
            View->ScrollChanged();
            EXPECT_NEAR(windowBounds().right(), W, 1);
        }
        if (C.VMax < 0) {
            const double Room = H - (C.HMax >= 0 ? 15 : 0);
            EXPECT_NEAR(labelCentre().y(), Room / 2, 1);
        } else {
            EXPECT_EQ(Host->V->maximum(), C.VMax);
            EXPECT_EQ(Host->V->geometry(), QRect(int(W) - 15, 0, 15, int(H)));
            Host->V->setValue(0);
            View->ScrollChanged();
            EXPECT_NEAR(windowBounds().top(), 0, 1);
            Host->V->setValue(C.VMax);
            View->ScrollChanged();
            EXPECT_NEAR(windowBounds().bottom(), H, 1);
        }
        // The label turns with the view.
        const QPoint A = View->DocToWindow({0, 0});
        const QPoint B = View->DocToWindow({View->Format->Width, 0});
        // The label's top edge is followed from its left end A to its right end B. It runs right
        // at 0, up at 90, left at 180 and down at 270, so positive angles turn the label
        // counterclockwise on the window.
        switch (C.Angle) {
        case 0:
            EXPECT_GT(B.x(), A.x());
            break;
        case 90:
            EXPECT_LT(B.y(), A.y());
            break;
        case 180:
            EXPECT_LT(B.x(), A.x());
            break;
        default:
            EXPECT_GT(B.y(), A.y());
            break;
        }
    }
}

// A view laid out again at a quarter turn with its bars scrolled keeps the label where it was
// (the bar positions are those the origin is computed back from).
TEST_F(Views, RelayoutKeepsTheScrolledLabelInPlace) {
    for (int32_t Angle : {0, 90, 180, 270}) {
        SCOPED_TRACE(Angle);
        open(QSize(600, 400));
        View->SetViewAngle(Angle);
        // At zoom 3 the bounds measure about 1302 x 735 pixels, more than 600 x 400 whichever way
        // they are turned, so both bars are needed at each angle.
        View->ComputeZoom(zmPercent, 3.0);
        ASSERT_TRUE(View->HBarNeeded && View->VBarNeeded);
        // A third and a half, so that neither bar stands at an end or at the same fraction as the
        // other; a mix-up of axes or directions at a turn would then move the point.
        Host->H->setValue(Host->H->maximum() / 3);
        Host->V->setValue(Host->V->maximum() / 2);
        View->ScrollChanged();
        const QPoint Before = View->DocToWindow({100, 50});
        // Resize and Layout are both run without any change of size. The comparison is exact: a
        // rounding error of one pixel would let the label creep with each new layout.
        View->Resize();
        EXPECT_EQ(View->DocToWindow({100, 50}), Before);
        View->Layout(View->HBarNeeded, View->VBarNeeded);
        EXPECT_EQ(View->DocToWindow({100, 50}), Before);
        // Window and document points convert both ways.
        const TDoublePoint Back = View->WindowToDoc(Before);
        // Window points are whole pixels. At zoom 3 a pixel is a third of a unit, so the way back
        // is only exact to within that rounding.
        EXPECT_NEAR(Back.X, 100, 0.5);
        EXPECT_NEAR(Back.Y, 50, 0.5);
    }
}

TEST_F(Views, ZoomToARectangleAndScrolling) {
    open();
    const QPoint Target = View->DocToWindow({200, 100});
    // Target is already rounded to a pixel, so the point aimed at is computed back from it. At
    // more than seven times the zoom, the rounding of (200, 100) itself would show as several
    // pixels.
    const TDoublePoint Aimed = View->WindowToDoc(Target);
    // 81 x 41 pixels starting 40 left and 20 above Target put Target exactly on the middle pixel;
    // an even size would have none.
    View->ZoomToRect(QRect(Target - QPoint(40, 20), QSize(81, 41)));
    EXPECT_EQ(View->ZoomMode, zmPercent);
    // The smaller ratio decides, so that the whole rectangle fits: 600 / 81 = 7.41 against 400 /
    // 41 = 9.76. The former zoom times 7.41 gives about 10.24. The bars are not deducted here,
    // only in the centring below.
    EXPECT_NEAR(View->Zoom, 1.382639 * 600 / 81, 1e-5);
    // The middle of the rectangle comes to the middle of the area the bars leave.
    ASSERT_TRUE(View->HBarNeeded && View->VBarNeeded);
    const QPoint Middle = View->DocToWindow(Aimed);
    EXPECT_NEAR(Middle.x(), (600 - 15) / 2.0, 1);
    EXPECT_NEAR(Middle.y(), (400 - 15) / 2.0, 1);

    const QPoint Before = View->DocToWindow({200, 100});
    EXPECT_TRUE(View->ScrollBy(30, -20));
    // The content moves against the scroll: 30 to the right shifts the label 30 pixels left. The
    // result tells whether anything moved, so a zero step and a step past the bar's end both give
    // false.
    EXPECT_EQ(View->DocToWindow({200, 100}), Before + QPoint(-30, 20));
    EXPECT_FALSE(View->ScrollBy(0, 0));
    Host->H->setValue(Host->H->minimum());
    View->ScrollChanged();
    EXPECT_FALSE(View->ScrollBy(-5, 0)) << "clamped at the start";

    // The band along the edges where a drag scrolls the view.
    EXPECT_EQ(View->AutoScrollZone(10, 100), 0);
    // 0 is the answer within the band, here 10 pixels from the left or right edge, and 2 the
    // answer well inside the area.
    EXPECT_EQ(View->AutoScrollZone(300, 200), 2);
    EXPECT_EQ(View->AutoScrollZone(590, 200), 0);
}

TEST_F(Views, BoundsGrowToAnObjectMovedPastThem) {
    open();
    TRectData* R = rect(10, 10, 40, 20);
    reload();
    View->GrowBounds();
    EXPECT_DOUBLE_EQ(View->Bounds.Right, View->Format->Width + 28) << "inside: no change";
    R->XOrigin = View->Format->Width + 50;
    // The view's list has its own item for the object, so a change to the data must be passed on
    // to that item before the bounds are measured.
    View->ListManager->GetItem(0)->UpdateFromData(*R);
    View->GrowBounds();
    // The bounds go past the object's right edge by 16 window pixels, converted to units by the
    // zoom: at 1.3826 that is about 11.6 units. They no longer end at the label's margin.
    EXPECT_NEAR(View->Bounds.Right, R->XOrigin + 40 + 16 / View->Zoom, 1e-9);
}

TEST_F(Views, StatusTexts) {
    open();
    // 96 units are an inch, so (96, 48) reads 25.4 and 12.7 mm.
    View->UpdateStatus(96, 48);
    ASSERT_EQ(Host->Status.size(), 8);
    EXPECT_EQ(Host->Status[0], "25.4 ; 12.7 mm");
    EXPECT_EQ(Host->Status[1], "Create a Glyph");
    EXPECT_EQ(Host->Status[4], "100.0 x 50.0 mm");
    EXPECT_EQ(Host->Status[5], "New");
    EXPECT_EQ(Host->Status[6], "");

    // A selection shows its place and size instead of the mouse.
    TRectData* R = rect(96, 48, 192, 96);
    // The state replaces both texts: "New" in field 5 goes and "Modified" appears in field 6.
    Doc->SetState(dsModified);
    reload();
    View->SelectAll();
    View->RefreshStatus();
    EXPECT_EQ(Host->Status[0], "");
    EXPECT_EQ(Host->Status[1], "Select or Create a Glyph");
    EXPECT_EQ(Host->Status[2], "25.4 ; 12.7 mm");
    EXPECT_EQ(Host->Status[3], "50.8 x 25.4 mm");
    EXPECT_EQ(Host->Status[5], "");
    EXPECT_EQ(Host->Status[6], "Modified");
    (void)R;

    // The EAN standard: two EAN-13 give "-", EAN-13 and Code 39 give "EAN13".
    auto barcode = [&](TBarcodeEnum Type, double X) {
        auto B = TBarCodeData::CreateAt(X, 100);
        B->SetBarcodeType(Type);
        B->Width = 50;
        B->Height = 30;
        return add(std::move(B));
    };
    // The rectangle selected above is dropped first, so that the barcodes picked below are the
    // whole selection.
    Doc->GetLayer(0)->DeselectAll();
    TGlyphData_Ge* E1 = barcode(bc_EAN13, 0);
    TGlyphData_Ge* E2 = barcode(bc_EAN13, 100);
    TGlyphData_Ge* C39 = barcode(bc_CODE39, 200);
    reload();
    auto select = [&](std::initializer_list<TGlyphData_Ge*> Data) {
        auto List = std::make_unique<TZList<TGlyphData_Ge>>();
        for (TGlyphData_Ge* D : Data)
            List->Add(D);
        View->SelectGlyphData(std::move(List));
        View->RefreshStatus();
        return Host->Status[7];
    };
    EXPECT_EQ(select({E1}), "EAN13");
    EXPECT_EQ(select({E1, E2}), "-");
    // Code 39 comes first in the list here, yet the EAN type is shown: it is skipped wherever it
    // stands, and only a second EAN barcode turns the text into "-". With no EAN barcode at all
    // the field is empty.
    EXPECT_EQ(select({C39, E1}), "EAN13");
    EXPECT_EQ(select({C39}), "");

    // Only the active window shows its texts.
    Host->Active = false;
    // Emptied first, so that any text written by the refresh would be noticed.
    Host->Status.clear();
    View->RefreshStatus();
    EXPECT_TRUE(Host->Status.isEmpty());
}

TEST_F(Views, RubberBandSelectsAndShowsItsExtent) {
    open();
    rect(10, 10, 20, 20);
    rect(200, 100, 20, 20);
    reload();
    // The band runs from the label's corner to 96 units each way, one inch or 25.4 mm. It holds
    // the box at 10 to 30 whole, while the one at (200, 100) lies beyond it.
    const QRect Band(View->DocToWindow({0, 0}), View->DocToWindow({96, 96}));
    View->SetRubberBand(Band);
    EXPECT_EQ(Host->Status[2], "0.0 ; 0.0 mm");
    EXPECT_EQ(Host->Status[3], "25.4 x 25.4 mm");
    View->SelectInRubberBand(Band);
    EXPECT_EQ(View->GetSelectionCount(), 1);
    EXPECT_EQ(View->ListManager->GetFirstSelected()->GetData()->XOrigin, 10);
}

TEST_F(Views, CursorsFollowToolsRulersAndObjects) {
    // Set before open(), so that the view is laid out with its rulers from the start.
    designerValues().RuleShow = true;
    open();
    rect(100, 50, 60, 40);
    reload();
    View->RedrawAll();
    // Over the rulers: always the arrow.
    const TDoublePoint OverRuler = View->WindowToDoc(QPoint(10, 200));
    View->Tool = vtCreate;
    View->UpdateCursor(OverRuler.X, OverRuler.Y);
    EXPECT_EQ(View->WindowCursor, crArrow);
    View->UpdateCursor(20, 20);
    EXPECT_EQ(View->WindowCursor, crCross);
    EXPECT_EQ(Host->cursor().shape(), Qt::BitmapCursor) << "our own picture";
    View->Tool = vtText;
    View->UpdateCursor(20, 20);
    EXPECT_EQ(View->WindowCursor, crText);
    View->Tool = vtSelect;
    // (120, 60) is inside the box, which covers 100 to 160 by 50 to 90; (5, 5) below is outside
    // it. The box need not be selected to get the move cursor.
    View->UpdateCursor(120, 60);
    EXPECT_EQ(View->WindowCursor, crArrowMove);
    // The move cursor is set for the whole application and not only on the host, so it would stay
    // after the mouse or the view has gone unless the view takes it back.
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    View->UpdateCursor(5, 5);
    EXPECT_EQ(View->WindowCursor, crArrow);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the screen cursor is given back";

    // A view that goes gives the screen cursor back too.
    View->UpdateCursor(120, 60);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    View.reset();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Views, CaretBlinksAtTheDesignersPaceWhileAViewLives) {
    // Read before open(), since the flash time belongs to the application and the first view
    // changes it.
    const int Former = QGuiApplication::styleHints()->cursorFlashTime();
    open();
    EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), 1000);
    {
        TTestHost Other;
        // A second view on the same document. It is destroyed at the end of the block, ahead of
        // its host, and must not restore the former time while the first view lives; only the last
        // one does.
        TScreenView Second(Doc.get(), &Other);
        EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), 1000);
    }
    EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), 1000);
    View.reset();
    EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), Former);
}

TEST_F(Views, LinearBarcodeEditedInPlace) {
    open();
    auto Data = TBarCodeData::CreateAt(100, 50);
    Data->SetBarcodeType(bc_EAN13);
    Data->Width = 100;
    Data->Height = 50;
    auto* Barcode = static_cast<TBarCodeData*>(add(std::move(Data)));
    // The editor can only be visible if the window holding it is shown, which the isVisible checks
    // below need.
    Host->show();
    reload();
    View->RedrawAll();
    View->SelectAll();
    // Over the lower part of the barcode: the hover, and the editor on a double click.
    View->UpdateCursor(150, 95);
    EXPECT_TRUE(View->BarcodeHover);
    EXPECT_EQ(View->HoverBarcode, 0);
    EXPECT_EQ(View->WindowCursor, crVBeam);
    View->BeginInlineBarcodeEdit();
    ASSERT_NE(View->BarcodeEdit, nullptr);
    EXPECT_TRUE(View->BarcodeEdit->isVisible());
    EXPECT_TRUE(Host->BarcodeEditing);
    const QPoint P = View->DocToWindow({100, 50});
    EXPECT_EQ(View->BarcodeEdit->y(), P.y() - 12);
    EXPECT_EQ(View->BarcodeEdit->Edit()->text(), Barcode->BCText);
    EXPECT_EQ(View->BarcodeEdit->Edit()->width(),
              QFontMetrics(View->BarcodeEdit->Edit()->font()).horizontalAdvance(Barcode->BCText) +
                  2);

    // Enter goes to the window; the text loses its leading blank on the way to the barcode.
    QTest::keyClick(View->BarcodeEdit->Edit(), Qt::Key_Return);
    // The key is only passed on to the host. Closing the editor is a separate call, which takes
    // the text over and reports whether the barcode accepted it.
    EXPECT_EQ(Host->EditorKeys, std::vector<int>{Qt::Key_Return});
    View->BarcodeEdit->Edit()->setText(" 590123412345");
    EXPECT_TRUE(View->EndInlineBarcodeEdit());
    EXPECT_FALSE(View->BarcodeEdit->isVisible());
    EXPECT_FALSE(Host->BarcodeEditing);
    EXPECT_EQ(Barcode->BCText, "590123412345");

    // A text the barcode refuses leaves its data as it was.
    View->BeginInlineBarcodeEdit();
    View->BarcodeEdit->Edit()->setText("ABC");
    EXPECT_FALSE(View->EndInlineBarcodeEdit());
    EXPECT_EQ(Barcode->BCText, "590123412345");
}

TEST_F(Views, CardViewLeavesRoomForTheSideTabs) {
    open(QSize(600, 400), dkRectoVerso);
    // The 120 pixels for the tabs are set before the zoom is computed, because the layout takes
    // them into account: the bar starts at 120 and keeps 600 - 120 = 480 pixels, at 400 - 15 = 385
    // from the top.
    Host->Tabs = 120;
    View->ComputeZoom(zmFullHeight, 1);
    ASSERT_TRUE(View->HBarNeeded);
    EXPECT_EQ(Host->H->geometry(), QRect(120, 385, 480, 15));
    EXPECT_TRUE(Host->SplitterVisible);
    // Without a horizontal bar the splitter has no place beside it and is hidden; the side panel
    // then gets the full 600 pixels.
    View->ComputeZoom(zmFullPage, 1);
    EXPECT_FALSE(Host->SplitterVisible);
    EXPECT_GT(Host->TabsRestored, 0);
    View->Resize();
    EXPECT_EQ(Host->SidePanel.left(), 0);
    EXPECT_EQ(Host->SidePanel.width(), 600);
}

// A label with a box, an ellipse and a line drawn by the view at two zooms and turned a
// quarter: every object leaves ink on the view, and only inside its own place on the window.
TEST_F(Views, ObjectsAreDrawnInsideTheirPlaceAtEveryZoomAndTurn) {
    struct Place {
        double X, Y, W, H;
    };
    const Place Places[] = {{40, 30, 90, 50}, {200, 60, 80, 80}, {60, 120, 150, 40}};
    struct Layout {
        uint8_t Mode;
        double Zoom;
        int32_t Angle;
    };
    const Layout Layouts[] = {{zmFullPage, 1, 0}, {zmPercent, 2.0, 0}, {zmFullPage, 1, 90}};
    open();
    std::vector<TGlyphData_Ge*> Objects;
    Objects.push_back(rect(Places[0].X, Places[0].Y, Places[0].W, Places[0].H));
    {
        auto E = TCercleData::CreateAt(Places[1].X, Places[1].Y);
        E->Width = Places[1].W;
        E->Height = Places[1].H;
        Objects.push_back(add(std::move(E)));
        auto L = TLineData::CreateAt(Places[2].X, Places[2].Y);
        // End point and size are both set and must agree: 60 + 150 = 210 and 120 + 40 = 160.
        L->XEnd = Places[2].X + Places[2].W;
        L->YEnd = Places[2].Y + Places[2].H;
        L->Width = Places[2].W;
        L->Height = Places[2].H;
        Objects.push_back(add(std::move(L)));
    }
    const QSize Client = Host->size();
    // Loads only the given objects, redraws the buffer and paints the view into an image.
    // RedrawAll comes before Paint so that the buffer no longer holds the former object. The black
    // fill gives pixels that Paint leaves alone the same value in every image.
    auto shot = [&](std::vector<TGlyphData_Ge*> Shown) {
        View->LoadGlyphData({Shown});
        View->RedrawAll();
        QImage Image(Client, QImage::Format_RGB32);
        Image.fill(Qt::black);
        QPainter Canvas(&Image);
        View->Paint(Canvas, QRect(QPoint(), Client));
        return Image;
    };
    for (const Layout& L : Layouts) {
        SCOPED_TRACE(::testing::Message()
                     << "mode " << int(L.Mode) << " zoom " << L.Zoom << " at " << L.Angle);
        View->SetViewAngle(L.Angle);
        View->ComputeZoom(L.Mode, L.Zoom);
        // Taken again for each layout, as label and background lie elsewhere after a zoom or turn.
        // Only pixels differing from this picture count as the object's ink.
        const QImage Empty = shot({});
        for (size_t i = 0; i < Objects.size(); ++i) {
            SCOPED_TRACE(i);
            const QImage Drawn = shot({Objects[i]});
            // The object's corners on the window, one pixel of pen and rounding around.
            const Place& P = Places[i];
            QPolygon Corners;
            for (const TDoublePoint& C :
                 {TDoublePoint{P.X, P.Y}, TDoublePoint{P.X + P.W, P.Y},
                  TDoublePoint{P.X + P.W, P.Y + P.H}, TDoublePoint{P.X, P.Y + P.H}})
                Corners << View->DocToWindow(C);
            const QRect Place = Corners.boundingRect().adjusted(-2, -2, 2, 2);
            int Inside = 0, Outside = 0;
            for (int Y = 0; Y < Client.height(); ++Y)
                for (int X = 0; X < Client.width(); ++X)
                    if (Drawn.pixel(X, Y) != Empty.pixel(X, Y))
                        ++(Place.contains(X, Y) ? Inside : Outside);
            EXPECT_GT(Inside, 0) << "the object shows";
            EXPECT_EQ(Outside, 0) << "no ink outside " << Place.x() << "," << Place.y() << " "
                                  << Place.width() << "x" << Place.height();
        }
    }
}
