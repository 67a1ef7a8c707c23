// The view's object list: hits, selection, snapping, alignment and order, locks, card faces,
// texts and the barcodes edited in place.
#include "DesignerFixtures.h"

#include "common/ProgramState.h"
#include "platform/testing/TempHome.h"
#include "vantu/designer/gScreenListMg.h"
#include "vantu/document/DesignerValues.h"
#include "vantu/document/gBarCodeData.h"
#include "vantu/document/gBarcode2DData.h"
#include "vantu/document/gMonoGlyph.h"
#include "vantu/document/gRectData.h"
#include "vantu/document/gStripeData.h"
#include "vantu/document/gTextData.h"
#include "vantu/document/gTextFactory.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace vantu;
using namespace vantu::designer;
using namespace vantu::document;
using vantu::designer::testing::EnsureApp;

namespace {

// Checks the display list by loading it with small objects at known places, acting on it by point,
// index or selection, and then reading the objects' own fields and the list's order back. The
// fixture owns the objects through Data and the lists work on raw pointers to them; as each list
// is local to its test, it is gone before the fixture frees the objects. An item of the list may
// be swapped for a TGrip or a TLocking when its object is selected or locked, so the tests compare
// the data behind an item, or cast the item to see which kind stands there.
class ObjectList : public ::testing::Test {
protected:
    void SetUp() override { EnsureApp(); }

    TRectData* rect(double X, double Y, double W, double H, bool Locked = false) {
        auto R = TRectData::CreateAt(X, Y);
        R->Width = W;
        R->Height = H;
        R->Transparent = false;
        R->Locked = Locked;
        Data.push_back(std::move(R));
        // The pointer stays good as Data grows: the vector moves its unique_ptrs, not the objects
        // they hold.
        return static_cast<TRectData*>(Data.back().get());
    }
    template <class D> D* add(std::unique_ptr<D> G) {
        // Taken before the move, which leaves G null; it also keeps the type D that Data's base
        // pointers lose.
        D* Raw = G.get();
        Data.push_back(std::move(G));
        return Raw;
    }
    static TGlyphDataGroups groups(std::initializer_list<std::vector<TGlyphData_Ge*>> Faces) {
        return TGlyphDataGroups(Faces);
    }
    // The data of the display list, in drawing order.
    static std::vector<TGlyphData_Ge*> order(const TScreenListMg& List) {
        // Compares data, not items, so that a selected object still matches although a grip has
        // taken its place.
        std::vector<TGlyphData_Ge*> Result;
        for (int32_t i = 0; i < List.GetCount(); ++i)
            Result.push_back(List.GetItem(i)->GetData());
        return Result;
    }
    static void draw(TScreenListMg& List) {
        QImage Canvas(400, 300, QImage::Format_RGB32);
        QPainter P(&Canvas);
        TViewData View;
        View.SetTransform({0, 0}, {1, 1}, 0);
        List.DrawAll(P, View);
    }

    vantu::testing::TempHome home;
    TScopedProgramState state;
    std::vector<std::unique_ptr<TGlyphData_Ge>> Data;
};

} // namespace

TEST_F(ObjectList, TopMostHitAndDrawingOrder) {
    TScreenListMg List;
    TRectData* A = rect(0, 0, 40, 20);
    TRectData* B = rect(10, 5, 40, 20);
    TRectData* C = rect(100, 100, 10, 10);
    // A covers (0, 0) to (40, 20) and B (10, 5) to (50, 25): the point (15, 10) lies in both, (2,
    // 2) in A alone.
    List.LoadGlyphs(groups({{A, B, C}}));
    EXPECT_EQ(List.HitTest(15, 10), 1) << "the later object is on top";
    EXPECT_EQ(List.HitTest(2, 2), 0);
    EXPECT_EQ(List.HitTest(300, 300), -1);

    ASSERT_NE(List.SelectAt(0, 15, 10), nullptr);
    // The argument picks the move: 1 sends to the back, 0 brings to the front, 2 goes one step
    // forward and 3 one step back. Another value, such as 7 below, changes nothing and returns
    // false.
    EXPECT_TRUE(List.ChangeZOrder(1));
    EXPECT_EQ(order(List), (std::vector<TGlyphData_Ge*>{B, A, C}));
    // The index is the same as before the move, but it now belongs to A, since B went to index 0.
    EXPECT_EQ(List.HitTest(15, 10), 1) << "now the other one";
    EXPECT_FALSE(List.ChangeZOrder(1)) << "already at the back";
    EXPECT_TRUE(List.ChangeZOrder(0));
    EXPECT_EQ(order(List), (std::vector<TGlyphData_Ge*>{A, C, B}));

    // Two neighbours one step forward keep their order; one step back, likewise.
    List.DeselectAll();
    TRectData* D = rect(200, 0, 5, 5);
    List.LoadGlyphs(groups({{A, B, C, D}}));
    List.SelectIndex(1);
    List.SelectIndex(2);
    EXPECT_TRUE(List.ChangeZOrder(2));
    // B and C pass D as a block. Had B stepped past C, the two would have come out reversed.
    EXPECT_EQ(order(List), (std::vector<TGlyphData_Ge*>{A, D, B, C}));
    EXPECT_TRUE(List.ChangeZOrder(3));
    EXPECT_EQ(order(List), (std::vector<TGlyphData_Ge*>{A, B, C, D}));
    EXPECT_FALSE(List.ChangeZOrder(7));
}

TEST_F(ObjectList, ShiftKeepsTheSelection) {
    TScreenListMg List;
    TRectData* A = rect(0, 0, 20, 20);
    TRectData* B = rect(50, 0, 20, 20);
    TRectData* C = rect(100, 0, 20, 20);
    List.LoadGlyphs(groups({{A, B, C}}));
    EXPECT_EQ(List.SelectAt(0, 5, 5), A);
    EXPECT_EQ(List.SelectAt(ssShift, 55, 5), B);
    EXPECT_EQ(List.GetSelectionCount(), 2);
    // Null means that nothing was newly selected, which covers a hit on an object already selected
    // as well as a miss. Without Shift such a hit still leaves the whole selection standing.
    EXPECT_EQ(List.SelectAt(0, 55, 5), nullptr) << "a selected object";
    EXPECT_EQ(List.GetSelectionCount(), 2);
    // A hit on an unselected object without Shift replaces the selection: A and B go, C stays
    // alone.
    EXPECT_EQ(List.SelectAt(0, 105, 5), C);
    EXPECT_EQ(List.GetSelectionCount(), 1);
    EXPECT_EQ(List.GetFirstSelected()->GetData(), C);
    // A click on empty ground doesn't clear the selection; C is still selected after it.
    EXPECT_EQ(List.SelectAt(0, 300, 300), nullptr);
    EXPECT_EQ(List.GetSelectionCount(), 1);
    // The grip stands in the display list while selected.
    EXPECT_NE(dynamic_cast<TGrip*>(List.GetItem(2)), nullptr);
    EXPECT_EQ(List.DeselectAt(105, 5), C);
    EXPECT_EQ(dynamic_cast<TGrip*>(List.GetItem(2)), nullptr);

    // Saved indexes follow a removal.
    List.SelectIndex(0);
    List.SelectIndex(2);
    EXPECT_TRUE(List.SaveSelection());
    // The argument is the index removed from the list. From {0, 2}, removing 1 moves the 2 down to
    // 1; removing 0 next drops that entry and moves the 1 down to 0.
    List.AdjustSavedSelection(1);
    EXPECT_EQ(List.SavedSelection(), (std::vector<int32_t>{0, 1}));
    List.AdjustSavedSelection(0);
    EXPECT_EQ(List.SavedSelection(), (std::vector<int32_t>{0}));
}

TEST_F(ObjectList, NewObjectsSnapToGuidesThenGrid) {
    TDesignerValues& V = designerValues();
    V.MagnetTolerance = DefaultMagnetTolerance;
    TScreenListMg List;
    List.AddGuideLine(true, 100, 0);
    List.EndGuideLineMoves();
    // The guides are reached through the shared designer values, which is how the static SnapPoint
    // below can use them without a list.
    ASSERT_EQ(V.ActiveGuideLines, &List.GuideLines());

    // Three units from the vertical guide: X on it, Y as it was.
    TRectData* A = rect(103, 47.3, 10, 10);
    // The origin is snapped in the object itself as soon as it is begun, before it joins the list.
    List.BeginNewGlyph(A);
    EXPECT_EQ(A->XOrigin, 100);
    EXPECT_EQ(A->YOrigin, 47.3);
    ASSERT_NE(List.NewGlyph(), nullptr);

    // With grid snapping, Y goes to the grid while X stays on the guide.
    V.SnapToGrid = true;
    V.GridSpacing = 10;
    TRectData* B = rect(97, 46.9, 10, 10);
    List.BeginNewGlyph(B);
    EXPECT_EQ(B->XOrigin, 100);
    // 46.9 is 4.69 grid steps, which rounds to 5 steps of 10.
    EXPECT_EQ(B->YOrigin, 50);
    // Far from the guide both go to the grid; a half goes to the even multiple.
    TDoublePoint P{125, 35};
    // 125 is 12.5 steps and goes to 12, 35 is 3.5 steps and goes to 4: rounding halves upwards
    // would give 130 for X.
    TScreenListMg::SnapPoint(P);
    EXPECT_EQ(P.X, 120);
    EXPECT_EQ(P.Y, 40);

    EXPECT_EQ(List.EndNewGlyph(), B);
    // A was begun but never ended; beginning B took its place, so B is the one object added.
    EXPECT_EQ(List.GetCount(), 1);
    EXPECT_EQ(List.GetSelectionCount(), 1);
    EXPECT_EQ(List.NewGlyph(), nullptr);
    EXPECT_EQ(List.EndNewGlyph(), nullptr);

    // The list no longer snaps once gone.
    {
        // A new list takes over the active guides when it is built. Its end sets them to null and
        // doesn't hand them back to List, although List still exists.
        TScreenListMg Other;
        EXPECT_EQ(V.ActiveGuideLines, &Other.GuideLines());
    }
    EXPECT_EQ(V.ActiveGuideLines, nullptr);
}

TEST_F(ObjectList, AlignAndDistribute) {
    TScreenListMg List;
    // Two objects over a label 100 wide, 10 and 20 wide: a gap of 70/3 around and between.
    TRectData* A = rect(5, 0, 10, 10);
    TRectData* B = rect(50, 30, 20, 10);
    // B is loaded before A on purpose of order: the result below follows their places from left to
    // right, not their indexes.
    List.LoadGlyphs(groups({{B, A}}));
    List.SelectAll();
    // The free width is 100 - 10 - 20 = 70, shared by three gaps of about 23.33, which puts A at
    // 23.33 and B at 56.67.
    EXPECT_TRUE(List.AlignOrDistribute(1, 100, 80));
    EXPECT_DOUBLE_EQ(A->XOrigin, 70.0 / 3);
    EXPECT_DOUBLE_EQ(B->XOrigin, 70.0 / 3 + 10 + 70.0 / 3);
    EXPECT_FALSE(List.AlignOrDistribute(8, 100, 80)) << "two objects have nothing between";
    EXPECT_FALSE(List.AlignOrDistribute(10, 100, 80));

    // Align on the first selected object; a lone object has nothing to align to.
    List.DeselectAll();
    // Index 1 is A. Being selected first makes it the reference, so B moves in the two alignments
    // below and A stays.
    List.SelectIndex(1);
    EXPECT_FALSE(List.AlignOrDistribute(2, 100, 80));
    List.SelectIndex(0);
    EXPECT_TRUE(List.AlignOrDistribute(5, 100, 80));
    EXPECT_EQ(B->YOrigin, 0);
    EXPECT_TRUE(List.AlignOrDistribute(4, 100, 80));
    // Right edges meet: A ends at 33.33, so B, 20 wide, starts at 13.33.
    EXPECT_DOUBLE_EQ(B->XOrigin + 20, A->XOrigin + 10);

    // Between the outer objects: the middle one comes halfway, a locked one stays.
    List.DeselectAll();
    TRectData* L = rect(0, 0, 10, 10);
    TRectData* M = rect(13, 5, 10, 10);
    TRectData* R = rect(90, 0, 10, 10);
    TRectData* Fixed = rect(40, 50, 10, 10, true);
    List.LoadGlyphs(groups({{L, M, R, Fixed}}));
    List.SelectAll();
    // The outer objects L and R hold their places. Fixed keeps its share of the room although it
    // can't move: its turn would have been at 60, and it stays at 40.
    EXPECT_TRUE(List.AlignOrDistribute(8, 200, 200));
    EXPECT_DOUBLE_EQ(L->XOrigin, 0);
    EXPECT_DOUBLE_EQ(R->XOrigin, 90);
    EXPECT_EQ(Fixed->XOrigin, 40);
    // Gap: (90 - 10 - 20) / 3 = 20; of the two between (origins 13 and 40) the locked one is
    // passed over.
    EXPECT_DOUBLE_EQ(M->XOrigin, 30);
    EXPECT_TRUE(List.AlignOrDistribute(5, 200, 200));
    EXPECT_EQ(M->YOrigin, 0);
    EXPECT_EQ(Fixed->YOrigin, 50) << "a locked object never moves";
}

TEST_F(ObjectList, LockedObjectsStay) {
    TScreenListMg List;
    TRectData* Free = rect(0, 0, 20, 20);
    TRectData* Held = rect(50, 0, 20, 20, true);
    List.LoadGlyphs(groups({{Free, Held}}));
    EXPECT_NE(dynamic_cast<TLocking*>(List.GetItem(1)), nullptr);
    List.SelectAll();
    ASSERT_EQ(List.GetSelectionCount(), 2);
    EXPECT_NE(dynamic_cast<TLocking*>(List.GetSelected(1)), nullptr)
        << "a lock stands for its object in the selection";
    EXPECT_EQ(List.HitSelectionHandle(50, 0), 0);
    // True because Free went; the locked object survives a deletion that includes it, but loses
    // its selection.
    EXPECT_TRUE(List.DeleteSelection());
    ASSERT_EQ(List.GetCount(), 1);
    EXPECT_EQ(List.GetItem(0)->GetData(), Held);
    EXPECT_EQ(List.GetSelectionCount(), 0);
    List.SelectAll();
    // With nothing but a locked object selected there is nothing to delete, and the result says
    // so.
    EXPECT_FALSE(List.DeleteSelection());

    // Unlock and lock again through the selection; a data change is followed on request.
    Held->Locked = false;
    // Writing Locked in the data doesn't touch the list's item; UnlockSelection or SyncLockState
    // has to swap it.
    List.SelectAll();
    List.UnlockSelection();
    EXPECT_NE(dynamic_cast<TGrip*>(List.GetItem(0)), nullptr);
    List.LockSelection();
    EXPECT_NE(dynamic_cast<TLocking*>(List.GetItem(0)), nullptr);
    // SyncLockState makes the item agree with the data. Held->Locked is still false here, as
    // LockSelection changed the item and not the flag, so the lock gives way to a grip again.
    EXPECT_TRUE(List.SyncLockState(0));
    EXPECT_NE(dynamic_cast<TGrip*>(List.GetItem(0)), nullptr);
    // Item and data agree by now, so a second call reports no change.
    EXPECT_FALSE(List.SyncLockState(0));
    List.DeselectAll();
    Held->Locked = true;
    EXPECT_TRUE(List.SyncLockState(0));
    EXPECT_NE(dynamic_cast<TLocking*>(List.GetItem(0)), nullptr);
}

TEST_F(ObjectList, FacesOfACard) {
    TRectoVersoScreenListMg Card;
    TRectData* Front = rect(0, 0, 20, 20);
    TRectData* Back = rect(100, 100, 20, 20);
    Card.LoadGlyphs(groups({{Front}, {Back}}));
    EXPECT_EQ(Card.HitTest(110, 110), -1) << "the back is not hit from the front";
    EXPECT_EQ(Card.HitTest(5, 5), 0);
    Card.SelectAll();
    Card.SelectFace(1);
    // Indexes count within the current face: Back is 0 here, just as Front was on the other side.
    EXPECT_EQ(Card.HitTest(110, 110), 0);
    EXPECT_EQ(Card.HitTest(5, 5), -1);
    Card.SelectAll();
    // SelectAll takes the current face alone; Front's earlier selection isn't counted.
    EXPECT_EQ(Card.GetSelectionCount(), 1);
    Card.DeselectAllFaces();
    EXPECT_EQ(Card.GetSelectionCount(), 0);
    Card.SelectFace(0);
    EXPECT_EQ(Card.GetSelectionCount(), 0) << "both faces lost their selection";
    EXPECT_EQ(Card.CurrentFace(), 0);

    // One stripe per card, on the back.
    auto Stripe = add(TStripeData::CreateAt(0, 0));
    // Face 0 is current, yet the stripe lands on face 1, beside Back.
    Card.AddStripe(Stripe);
    EXPECT_EQ(Card.FaceGlyphs(1).Count(), 2);
    EXPECT_EQ(Card.FaceGlyphs(0).Count(), 1);
    auto Another = add(TStripeData::CreateAt(0, 0));
    // The second stripe is turned away without an error, and the count stays at Back plus the
    // first stripe.
    Card.AddStripe(Another);
    EXPECT_EQ(Card.FaceGlyphs(1).Count(), 2);
}

TEST_F(ObjectList, OnlyTextsEditInPlace) {
    TTextFactory Factory;
    // The factory is a local object behind a global pointer, so the pointer must be cleared before
    // the test returns.
    SetTextFactory(&Factory);
    TScreenListMg List;
    TRectData* Box = rect(0, 0, 20, 20);
    auto Text = add(TTextData::CreateAt(100, 100));
    Text->TextFactory = &Factory;
    List.LoadGlyphs(groups({{Box, Text}}));
    List.SelectIndex(0);
    EXPECT_FALSE(List.IsTextGripSelected());
    // Starting an edit on a selected rectangle throws; callers have to ask IsTextGripSelected
    // first.
    EXPECT_THROW(List.StartTextEdit(), EVantuError);
    List.DeselectAll();
    List.SelectIndex(1);
    EXPECT_TRUE(List.IsTextGripSelected());
    EXPECT_EQ(List.TextEditIndex(), 1);
    List.StartTextEdit();
    EXPECT_TRUE(List.IsFirstTextEditing());
    EXPECT_TRUE(List.IsTextAt(1));
    EXPECT_FALSE(List.IsTextAt(0));
    // An index past the end of the list answers false and doesn't throw.
    EXPECT_FALSE(List.IsTextAt(5));
    EXPECT_EQ(List.GetTextCursor(5, 5, 0, 0), 501);
    List.EndAllTextEditing();
    EXPECT_FALSE(List.IsFirstTextEditing());
    EXPECT_EQ(List.TextEditIndex(), -1);
    List.DeselectAll();
    // The list is emptied while the factory is still set, before the global pointer to it is
    // cleared.
    List.LoadGlyphs({});
    SetTextFactory(nullptr);
}

TEST_F(ObjectList, BarcodeDataEditedInPlace) {
    TScreenListMg List;
    vantu::designer::testing::RegisterTestBarcodes(List);
    auto Linear = add(TBarCodeData::CreateAt(10, 10));
    Linear->SetBarcodeType(bc_EAN13);
    Linear->Width = 100;
    Linear->Height = 50;
    auto Matrix = add(TBarcode2DData::CreateAt(200, 10));
    Matrix->Width = 40;
    Matrix->Height = 40;
    const QString Before2D = Matrix->Data;
    List.LoadGlyphs(groups({{Linear, Matrix}}));
    draw(List);

    // Over the lower fifth of the linear barcode (view pixels, zoom 1).
    EXPECT_FALSE(List.FindBarcodeAt(50, 20));
    // The barcode runs from Y 10 to 60, so its lower fifth begins at 50: 55 is in it and 20 above
    // it. For the matrix, from 10 to 50, it begins at 42, and 47 hits.
    EXPECT_TRUE(List.FindBarcodeAt(50, 55));
    EXPECT_EQ(List.BarcodeEditIndex(), 0);
    EXPECT_TRUE(List.IsOverBarcode(1, 220, 47));
    // A successful IsOverBarcode moves the edit index too, here from the linear barcode to the
    // matrix.
    EXPECT_EQ(List.BarcodeEditIndex(), 1);

    QPoint Position;
    uint8_t Type = 0, Kind = 0;
    QString Text;
    List.GetBarcodeEditInfo(0, Position, Type, Kind, Text);
    EXPECT_EQ(Kind, gkBarcode);
    EXPECT_EQ(Type, bc_EAN13);
    EXPECT_EQ(Position, QPoint(10, 10));
    EXPECT_EQ(Text, Linear->BCText);
    List.GetBarcodeEditInfo(1, Position, Type, Kind, Text);
    EXPECT_EQ(Kind, gkBarcode2D);
    // A 2D barcode gives 255 in place of a linear type, so Kind has to be looked at before Type.
    EXPECT_EQ(Type, 255);
    EXPECT_EQ(Text, Before2D);

    EXPECT_FALSE(List.SetBarcodeData("590123412345", 0)) << "nothing selected";
    List.SelectAll();
    const QString Kept = Linear->BCText;
    // Letters can't go into an EAN-13: the value is refused as a whole and the old text stays.
    EXPECT_FALSE(List.SetBarcodeData("12AB", 0));
    EXPECT_EQ(Linear->BCText, Kept);
    // Twelve digits are accepted without the thirteenth, the check digit, and are stored as typed
    // in both text fields.
    EXPECT_TRUE(List.SetBarcodeData("590123412345", 0));
    EXPECT_EQ(Linear->BCText, "590123412345");
    EXPECT_EQ(Linear->StandardText, "590123412345");
    EXPECT_EQ(Linear->ChangeKind, 9);

    // An empty text is refused, and so is the present value below; true is kept for a real change.
    EXPECT_FALSE(List.SetBarcodeData("", 1));
    EXPECT_FALSE(List.SetBarcodeData(Before2D, 1)) << "the same value";
    EXPECT_TRUE(List.SetBarcodeData("New 2D data", 1));
    EXPECT_EQ(Matrix->Data, "New 2D data");
}
