#include "vantu/document/gCalque.h"

#include "platform/testing/TempHome.h"
#include "vantu/document/DesignerValues.h"
#include "vantu/document/gBarCodeData.h"
#include "vantu/document/gCercleData.h"
#include "vantu/document/gKClipBoard.h"
#include "vantu/document/gLineData.h"
#include "vantu/document/gList_Mg.h"
#include "vantu/document/gMemento.h"
#include "vantu/document/gRectData.h"
#include "vantu/document/gStripeData.h"
#include "vantu/document/gTextData.h"
#include "vantu/document/gTextFactory.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vantu::document;

namespace {

// A layer holding objects named by their DataName, in drawing order.
std::vector<TGlyphData_Ge*> fill(TCalque& layer, const QString& names) {
    std::vector<TGlyphData_Ge*> made;
    for (QChar c : names) {
        auto r = TRectData::CreateAt(0, 0);
        r->DataName = QString(c);
        made.push_back(layer.AddGlyphData(std::move(r)));
    }
    return made;
}

QString order(const TCalque& layer) {
    QString s;
    for (TGlyphData_Ge* g : layer.GlyphDataList())
        s += g->DataName;
    return s;
}

// A selection, or a list of objects handed over.
template <class List> QString names(const List& list) {
    QString s;
    for (TGlyphData_Ge* g : list)
        s += g->DataName;
    return s;
}

class TRecordingObserver : public TGlyphSelectionObserver {
public:
    void ObserveGlyphs(const TZGlyphDataList& List) override {
        ++observed;
        last = names(List);
    }
    void ClearObservers() override { ++cleared; }
    int observed = 0;
    int cleared = 0;
    QString last;
};

class Layers : public ::testing::Test {
protected:
    vantu::testing::TempHome home; // object defaults are read from the data root
};

} // namespace

TEST_F(Layers, OrderChanges) {
    struct Case {
        const char* layer;
        const char* selection;
        uint8_t mode;
        const char* result;
    };
    const Case cases[] = {
        {"PQR", "RP", 1, "RPQ"},   {"PQR", "RP", 0, "QRP"},  {"ABCD", "CD", 2, "ABDC"},
        {"ABCD", "AB", 3, "BACD"}, {"ABCD", "B", 2, "ACBD"}, {"ABCD", "C", 3, "ACBD"},
        {"ABCD", "D", 2, "ABCD"},  {"ABCD", "A", 3, "ABCD"}, {"ABCD", "B", 7, "ABCD"},
    };
    for (const Case& c : cases) {
        TCalque layer;
        auto made = fill(layer, c.layer);
        for (const char* s = c.selection; *s; ++s)
            layer.Select(made[*s - c.layer[0]]);
        layer.ChangeOrder(c.mode);
        EXPECT_EQ(order(layer), c.result) << c.layer << " " << c.selection << " " << int(c.mode);
    }
}

TEST_F(Layers, SelectionFlags) {
    struct Case {
        std::vector<bool> locked; // the selection, in selection order
        uint32_t flags;
    };
    const Case cases[] = {{{}, 0x1},
                          {{false}, 0x10},
                          {{true}, 0x2010},
                          {{true, true}, 0x2002},
                          {{false, true}, 0x8002},
                          {{true, false, true}, 0xA004},
                          {{false, false, false}, 0x4004}};
    for (const Case& c : cases) {
        TCalque layer;
        auto made = fill(layer, "ABC");
        for (size_t i = 0; i < c.locked.size(); ++i) {
            made[i]->Locked = c.locked[i];
            layer.Select(made[i]);
        }
        EXPECT_EQ(layer.GetSelectionFlags(), c.flags) << c.locked.size();
    }
}

TEST_F(Layers, SelectionKindAndSelectAll) {
    TCalque layer;
    auto made = fill(layer, "AB");
    EXPECT_EQ(layer.GetSelectionKind(), 0);
    layer.Select(made[1]);
    layer.Select(made[1]);
    EXPECT_EQ(layer.GetSelectionCount(), 1);
    EXPECT_EQ(layer.GetSelectionKind(), gkRectangle);
    layer.SelectAllSelectable();
    EXPECT_EQ(names(layer.Selection()), "BA"); // selection order kept
    EXPECT_EQ(layer.GetSelectionKind(), 1);
    layer.DeselectAll();
    EXPECT_FALSE(made[0]->Selected);
    EXPECT_EQ(layer.GetSelectionCount(), 0);
}

TEST_F(Layers, DeleteSelectionKeepsLockedObjects) {
    TCalque layer;
    auto made = fill(layer, "ABC");
    made[0]->Lock();
    layer.Select(made[0]);
    layer.Select(made[2]);
    layer.DeleteSelection(); // C freed (the sanitiser would catch a double free)
    EXPECT_EQ(order(layer), "AB");
    EXPECT_EQ(layer.GetSelectionCount(), 0);
    EXPECT_FALSE(made[0]->Selected);

    // Kept: the removed objects are the caller's, last selected first.
    auto more = fill(layer, "DE");
    layer.Select(more[0]);
    layer.Select(made[0]);
    layer.Select(more[1]);
    TZOwnedGlyphDataList kept;
    layer.DeleteSelection(&kept);
    EXPECT_EQ(order(layer), "AB");
    EXPECT_EQ(names(kept), "ED");
    EXPECT_EQ(kept[0], more[1]);
}

TEST_F(Layers, RemoveGlyphDataUsesPositionsBeforeTheCall) {
    TCalque layer;
    fill(layer, "ABCD");
    TZOwnedGlyphDataList removed;
    layer.RemoveGlyphData({3, 1}, removed);
    EXPECT_EQ(order(layer), "AC");
    EXPECT_EQ(names(removed), "DB");
    std::unique_ptr<TGlyphData_Ge> last = layer.TakeLastGlyphData();
    EXPECT_EQ(last->DataName, "C");
    EXPECT_EQ(order(layer), "A");
    layer.InsertGlyphData(0, std::move(last));
    layer.InsertGlyphData(-1, TLineData::CreateAt(0, 0));
    EXPECT_EQ(layer.Count(), 3);
    EXPECT_EQ(layer.GetGlyphData(0)->DataName, "C");
    layer.MoveGlyphData(0, 2);
    EXPECT_EQ(layer.GetLastGlyphData()->DataName, "C");
}

TEST_F(Layers, CreateGlyphDataByTool) {
    TCalque layer;
    EXPECT_EQ(layer.CreateGlyphData(2, 5, 6)->GetKind(), gkLine);
    EXPECT_EQ(layer.CreateGlyphData(3, 5, 6)->GetKind(), gkRectangle);
    EXPECT_EQ(layer.CreateGlyphData(4, 5, 6)->GetKind(), gkEllipse);
    TGlyphData_Ge* stripe = layer.CreateGlyphData(12, 5, 6);
    EXPECT_EQ(stripe->GetKind(), gkStripe);
    EXPECT_EQ(layer.CreateGlyphData(99, 0, 0), nullptr);
    EXPECT_EQ(layer.Count(), 4);
    auto* line = dynamic_cast<TLineData*>(layer.GetGlyphData(0));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->XEnd, 5);
    EXPECT_EQ(line->YOrigin, 6);
    EXPECT_EQ(line->PenMode, pmCopy);
    EXPECT_EQ(layer.IndexOfStripe(), 3);
    EXPECT_EQ(layer.GetImageCount(), 0);

    vantu::TFormatData format;
    format.LabWidth = 254; // one inch
    layer.SetStripeWidth(format);
    EXPECT_DOUBLE_EQ(stripe->Width, 96);
}

TEST_F(Layers, MementosAreStampedAndSkipLockedObjectsExceptForLocking) {
    TCalque layer;
    layer.CalqueIndex = 1;
    auto made = fill(layer, "ABC");
    made[1]->Lock();
    layer.Select(made[2]);
    layer.Select(made[1]);
    TZMementoList moves;
    layer.CreateMementos(moves, 1);
    ASSERT_EQ(moves.Count(), 1);
    EXPECT_EQ(moves[0]->ItemIndex, 2);
    EXPECT_EQ(moves[0]->LayerIndex, 1);
    TZMementoList locks;
    layer.CreateMementos(locks, 9);
    ASSERT_EQ(locks.Count(), 2);
    EXPECT_EQ(locks[1]->ItemIndex, 1);
    EXPECT_TRUE(locks[1]->Locked);
    TZMementoList none;
    layer.CreateMementos(none, 3);
    EXPECT_EQ(none.Count(), 0);

    made[2]->XOrigin = 40;
    EXPECT_EQ(layer.ApplyMemento(*moves[0]), made[2]);
    EXPECT_EQ(made[2]->XOrigin, 0);
}

TEST_F(Layers, ModifiedFlagsAndVariableNames) {
    TCalque layer;
    auto made = fill(layer, "AB");
    auto stripe = TStripeData::CreateAt(0, 0);
    stripe->EncodeT1 = true;
    stripe->DynamicFieldT1 = "F";
    layer.AddGlyphData(std::move(stripe));
    EXPECT_FALSE(layer.IsModified());
    made[1]->Modified = true;
    EXPECT_TRUE(layer.IsModified());
    layer.ClearModified();
    EXPECT_FALSE(layer.IsModified());
    QStringList fields{"F|||"};
    layer.CollectDynamicsFieldNames(fields);
    EXPECT_EQ(fields, QStringList{"F|||"}); // a layer adds the stripe's text whole, once
}

TEST_F(Layers, UndoListBelongsToTheLayer) {
    TCalque layer;
    EXPECT_FALSE(layer.CanUndo());
    struct TNoop : TUndoableCmd {
        void Undo() override {}
        void Redo() override {}
    };
    layer.AddCommand(std::make_unique<TNoop>());
    EXPECT_TRUE(layer.CanUndo());
    layer.Undo();
    EXPECT_TRUE(layer.CanRedo());
    layer.Redo();
    EXPECT_FALSE(layer.CanRedo());
}

// ---- undo records restore what they recorded, through the face managers ----

TEST_F(Layers, RestoringRecordsPutsObjectsBackAndSelectsThem) {
    TList_Mg mg;
    TRecordingObserver observer;
    mg.SetObserver(&observer);
    TCalque* layer = mg.CurrentCalque();
    auto made = fill(*layer, "AB");
    auto created = TLineData::CreateAt(1, 1);
    created->DataName = "L";
    auto* line = static_cast<TLineData*>(layer->AddGlyphData(std::move(created)));
    mg.Select(made[1]);
    mg.Select(line);

    TZMementoList before, after;
    mg.CreateMementos(before, 2);
    made[1]->Width = 70;
    made[1]->XOrigin = 5;
    line->XEnd = 99;
    mg.CreateMementos(after, 2);
    mg.DeselectAll();

    mg.RestoreMementos(before);
    EXPECT_EQ(made[1]->Width, 0);
    EXPECT_EQ(made[1]->XOrigin, 0);
    EXPECT_EQ(line->XEnd, 1);
    EXPECT_EQ(names(layer->Selection()), "BL");
    EXPECT_EQ(observer.last, "BL");
    mg.RestoreMementos(after);
    EXPECT_EQ(made[1]->Width, 70);
    EXPECT_EQ(line->XEnd, 99);
}

// ---- face managers ----

TEST_F(Layers, FaceManagersNameTheirLayers) {
    TList_Mg single;
    ASSERT_EQ(single.GetCalqueList().Count(), 1);
    EXPECT_EQ(single.GetCalque(0)->CalqueName, "Calque1");
    EXPECT_TRUE(single.GetCalque(0)->SelectedCalque);
    single.SelectCalque(0);
    single.SetCurrentCalqueFlag(5);
    EXPECT_EQ(single.GetCurrentCalqueFlag(), 0);

    TStripeList_Mg card;
    ASSERT_EQ(card.GetCalqueList().Count(), 2);
    EXPECT_EQ(card.GetCalque(0)->CalqueName, "Recto");
    EXPECT_EQ(card.GetCalque(1)->CalqueName, "Verso");
    EXPECT_EQ(card.CurrentCalque(), card.GetCalque(0));
    EXPECT_FALSE(card.GetCalque(1)->SelectedCalque);
    card.SelectCalque(1);
    EXPECT_TRUE(card.GetCalque(1)->SelectedCalque);
    EXPECT_FALSE(card.GetCalque(0)->SelectedCalque);
    card.SetCurrentCalqueFlag(5);
    EXPECT_EQ(card.GetCalque(1)->EditState, 5);
    EXPECT_FALSE(card.StripeCreated);

    card.Clear();
    EXPECT_EQ(card.CurrentCalque(), nullptr);
    EXPECT_EQ(card.FirstCalque(), nullptr);
    EXPECT_EQ(card.GetCalqueList().Count(), 0);
}

TEST_F(Layers, DeletionActsOnEveryLayerOfALabelAndOnTheCurrentFaceOfACard) {
    TList_Mg single;
    single.AddCalque();
    auto a = fill(*single.GetCalque(0), "AB");
    auto b = fill(*single.GetCalque(1), "CD");
    single.GetCalque(0)->Select(a[0]);
    single.GetCalque(1)->Select(b[1]);
    TRecordingObserver observer;
    single.SetObserver(&observer);
    single.DeleteSelection();
    EXPECT_EQ(order(*single.GetCalque(0)), "B");
    EXPECT_EQ(order(*single.GetCalque(1)), "C");
    EXPECT_EQ(observer.cleared, 1);

    TRectoVersoList_Mg card;
    auto front = fill(*card.GetCalque(0), "AB");
    auto back = fill(*card.GetCalque(1), "CD");
    card.GetCalque(0)->Select(front[0]);
    card.GetCalque(1)->Select(back[0]);
    card.DeleteSelection(); // no observer set: nothing else touched
    EXPECT_EQ(order(*card.GetCalque(0)), "B");
    EXPECT_EQ(order(*card.GetCalque(1)), "CD");
    EXPECT_EQ(card.GetCalque(1)->GetSelectionCount(), 1); // the other face keeps its selection
}

TEST_F(Layers, SelectFindsTheLayerOnALabelAndUsesTheCurrentFaceOnACard) {
    TList_Mg single;
    single.AddCalque();
    auto b = fill(*single.GetCalque(1), "C");
    TRecordingObserver observer;
    single.SetObserver(&observer);
    single.Select(b[0]);
    EXPECT_TRUE(single.GetCalque(1)->IsSelected(b[0]));
    EXPECT_EQ(observer.observed, 1);
    EXPECT_EQ(observer.last, ""); // the observer follows the current layer's selection
    TRectData stranger;
    single.Select(&stranger);
    EXPECT_EQ(observer.observed, 1);

    TRectoVersoList_Mg card;
    auto front = fill(*card.GetCalque(0), "A");
    card.Select(front[0]);
    card.Select(front[0]);
    EXPECT_EQ(card.GetSelectionCount(), 1);
}

TEST_F(Layers, CardRestoresEveryRecordOnTheCurrentFace) {
    TRectoVersoList_Mg card;
    auto front = fill(*card.GetCalque(0), "AB");
    fill(*card.GetCalque(1), "CD");
    card.Select(front[1]);
    TZMementoList records;
    card.CreateMementos(records, 1);
    ASSERT_EQ(records.Count(), 1);
    records[0]->LayerIndex = 1; // whatever it says
    front[1]->XOrigin = 30;
    card.RestoreMementos(records);
    EXPECT_EQ(front[1]->XOrigin, 0);
    EXPECT_TRUE(card.GetCalque(0)->IsSelected(front[1]));
}

TEST_F(Layers, StripeCardKeepsOneStripeOnTheBack) {
    TStripeList_Mg card;
    EXPECT_FALSE(card.HasStripe());
    TGlyphData_Ge* first = card.CreateGlyphData(12, 0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(card.StripeCreated);
    EXPECT_TRUE(card.GetCalque(1)->Contains(first));
    EXPECT_EQ(card.GetCalque(0)->Count(), 0);
    EXPECT_EQ(card.CreateGlyphData(12, 5, 5), first);
    EXPECT_EQ(card.GetCalque(1)->Count(), 1);
    EXPECT_TRUE(card.HasStripe());
    card.GetCalque(1)->Enabled = false;
    EXPECT_FALSE(card.HasStripe());
    card.GetCalque(1)->Enabled = true;
    TGlyphData_Ge* rect = card.CreateGlyphData(3, 1, 1);
    EXPECT_TRUE(card.GetCalque(0)->Contains(rect));

    vantu::TFormatData format;
    format.LabWidth = 508;
    card.SetStripeWidth(format);
    EXPECT_DOUBLE_EQ(first->Width, 192);

    auto& stripe = dynamic_cast<TStripeData&>(*first);
    stripe.EncodeT1 = stripe.EncodeT3 = true;
    stripe.DynamicFieldT1 = "Name";
    stripe.DynamicFieldT3 = "Code";
    QStringList fields{"Code"};
    card.CollectDynamicsFieldNames(fields);
    EXPECT_EQ(fields, (QStringList{"Code", "Name"}));
}

TEST_F(Layers, GroupsOfAllObjects) {
    TList_Mg single;
    single.AddCalque();
    fill(*single.GetCalque(0), "AB");
    fill(*single.GetCalque(1), "C");
    TGlyphDataGroups flat;
    single.GetAllGlyphData(flat);
    ASSERT_EQ(flat.size(), 1u);
    EXPECT_EQ(flat[0].size(), 3u);

    TRectoVersoList_Mg card;
    fill(*card.GetCalque(0), "AB");
    fill(*card.GetCalque(1), "C");
    card.GetCalque(0)->Enabled = false;
    TGlyphDataGroups perFace, enabled;
    card.GetAllGlyphData(perFace);
    card.GetEnabledGlyphData(enabled);
    ASSERT_EQ(perFace.size(), 2u);
    EXPECT_EQ(perFace[0].size(), 2u);
    EXPECT_EQ(perFace[1][0]->DataName, "C");
    ASSERT_EQ(enabled.size(), 1u);
}

TEST_F(Layers, SelectListAndInsertCopy) {
    TList_Mg single;
    auto made = fill(*single.CurrentCalque(), "AB");
    made[0]->Modified = true;
    vantu::TZList<TGlyphData_Ge> list;
    list.Add(made[0]);
    single.SelectList(list);
    EXPECT_TRUE(made[0]->Selected);
    EXPECT_FALSE(made[0]->Modified);
    TGlyphData_Ge* copy = single.InsertCopy(1, *made[1]);
    EXPECT_EQ(order(*single.CurrentCalque()), "ABB");
    EXPECT_NE(copy, made[1]);
    EXPECT_TRUE(copy->Selected);
}

// ---- copy and paste of the designer's own objects ----

TEST_F(Layers, PastingTheOwnCopyAddsUnlockedClones) {
    TKCLipboard clipboard;
    SetDesignerClipboard(&clipboard);
    TList_Mg mg;
    TCalque* layer = mg.CurrentCalque();
    auto made = fill(*layer, "AB");
    made[1]->Lock();
    layer->Select(made[1]);
    layer->CopySelection();
    EXPECT_EQ(clipboard.GetGlyphDataList().Count(), 1);

    auto first = mg.Paste();
    ASSERT_TRUE(first);
    ASSERT_EQ(first->Count(), 1);
    EXPECT_FALSE(first->GetItem(0)->Locked);
    EXPECT_TRUE(first->GetItem(0)->Selected);
    auto second = mg.Paste();
    ASSERT_TRUE(second);
    EXPECT_NE(second->GetItem(0), first->GetItem(0));
    EXPECT_FALSE(first->GetItem(0)->Selected); // the second paste deselects the first batch
    EXPECT_EQ(order(*layer), "ABBB");
    EXPECT_EQ(layer->GetSelectionCount(), 1);

    clipboard.Clear();
    EXPECT_EQ(mg.Paste(), nullptr); // nothing held: nothing pasted, nothing selected
    SetDesignerClipboard(nullptr);
}

TEST_F(Layers, PicturesAreCountedByTheirKind) {
    // Stand-ins for pictures: raster (5) and metafile (6) kinds.
    struct TPictureLike : TRectData {
        explicit TPictureLike(uint8_t kind) { Kind = kind; }
    };
    TCalque layer;
    layer.AddGlyphData(std::make_unique<TPictureLike>(gkBitmap));
    layer.AddGlyphData(std::make_unique<TPictureLike>(gkMetafile | 0x80));
    layer.AddGlyphData(TRectData::CreateAt(0, 0));
    EXPECT_EQ(layer.GetImageCount(), 2);
}

namespace {

class TResidentFonts : public IPrinterFonts {
public:
    bool IsPrinterFont(const QString& Face) override { return Face == "Resident"; }
    bool GetFontMetrics(const QString&, int32_t, double&, int32_t&) override { return false; }
    bool FontHasItalic(const QString&) override { return false; }
    QString NativeFamily(const QString&) override { return {}; }
    int32_t ResolutionY() override { return 203; }
    double FindFontWidth(const QString&, int32_t) override { return 0; }
};

} // namespace

// A counter printed by a text the printer cannot render itself is not the printer's to count;
// one printed by plain printer-font texts only is; barcodes that print it are noted.
TEST_F(Layers, CountersAreCheckedAgainstWhatPrintsThem) {
    TResidentFonts printerFonts;
    TTextFactory factory(nullptr, &printerFonts);
    TRectoVersoList_Mg card;
    auto text = [&](TCalque& layer, const QString& counter, const QString& face, int nodes) {
        auto t = TTextData::CreateAt(0, 0);
        t->TextFactory = &factory;
        t->FontName = face;
        t->NodeCount = nodes;
        t->DynamicsFieldName = counter;
        layer.AddGlyphData(std::move(t));
    };
    auto barcode = [](TCalque& layer, const QString& counter, vantu::TBarcodeEnum type) {
        auto b = TBarCodeData::CreateAt(0, 0);
        b->SetBarcodeType(type);
        b->DynamicsFieldName = counter;
        layer.AddGlyphData(std::move(b));
    };
    TCalque& front = *card.GetCalque(0);
    TCalque& back = *card.GetCalque(1);
    text(front, "Plain", "Resident", 0);
    text(front, "Mixed", "Resident", 0);
    text(back, "MIXED", "DejaVu Sans", 0); // the names meet without regard to case
    text(front, "Rich", "Resident", 2);    // runs of other fonts inside
    text(back, "Late", "DejaVu Sans", 0);
    text(back, "Late", "Resident", 0); // a non-zero status stays
    barcode(front, "Coded", vantu::bc_EAN13);
    barcode(back, "coded", vantu::bc_CODE39);
    auto stripe = TStripeData::CreateAt(0, 0);
    back.AddGlyphData(std::move(stripe));

    vantu::TFolioInfoList counters;
    for (const char* name : {"Plain", "Mixed", "Rich", "Late", "Coded", "Unused", "plain"})
        counters.Add(std::make_unique<vantu::TFolioInfo>(name));
    EXPECT_TRUE(card.CheckFolioFields(counters));

    const struct {
        int index;
        uint8_t status;
        std::vector<int32_t> types;
    } expected[] = {
        {0, vantu::TFolioInfo::PrintableByPrinter, {}},
        {1, vantu::TFolioInfo::NotPrintableByPrinter, {}},
        {2, vantu::TFolioInfo::NotPrintableByPrinter, {}},
        {3, vantu::TFolioInfo::NotPrintableByPrinter, {}},
        {4, vantu::TFolioInfo::NotExamined, {vantu::bc_EAN13, vantu::bc_CODE39}},
        {5, vantu::TFolioInfo::NotExamined, {}},
        {6, vantu::TFolioInfo::NotExamined, {}}, // the first counter of a name takes it all
    };
    for (const auto& e : expected) {
        const vantu::TFolioInfo* k = counters.GetItem(e.index);
        EXPECT_EQ(k->GetStatus(), e.status) << k->GetName().toStdString();
        EXPECT_EQ(k->GetBarcodeTypes(), e.types) << k->GetName().toStdString();
    }

    vantu::TFolioInfoList none;
    EXPECT_FALSE(card.CheckFolioFields(none));
}

// A text laid out by a print view's factory stays in its document when that job's view and
// factory are gone; the next job checks its counters against the program's own factory. The
// data used to keep the freed factory, and the check read it.
TEST_F(Layers, ACountersTextOutlivesTheFactoryThatLaidItOut) {
    TResidentFonts printerFonts;
    TTextFactory program;
    TTextFactory* const saved = GetTextFactory();
    SetTextFactory(&program);
    TCalque layer(nullptr);
    auto view = std::make_unique<TTextFactory>(nullptr, &printerFonts);
    auto t = TTextData::CreateAt(0, 0);
    t->TextFactory = view.get();
    t->FontName = "Resident";
    t->DynamicsFieldName = "Serial";
    TTextData& text = *t;
    layer.AddGlyphData(std::move(t));
    const auto checked = [&] {
        vantu::TFolioInfoList counters;
        counters.Add(std::make_unique<vantu::TFolioInfo>("Serial"));
        EXPECT_TRUE(layer.CheckFolioFields(counters));
        return counters.GetItem(0)->GetStatus();
    };
    EXPECT_EQ(checked(), vantu::TFolioInfo::PrintableByPrinter);
    view.reset();
    EXPECT_EQ(text.Factory(), &program);
    EXPECT_EQ(checked(), vantu::TFolioInfo::NotPrintableByPrinter);
    SetTextFactory(saved);
}

// The designer's EAN tip sees each object made from a tool and each object that joins the
// selection once; without the designer nothing is shown.
TEST_F(Layers, NewAndNewlySelectedObjectsGoToTheEanTip) {
    TCalque layer;
    layer.CreateGlyphData(dtBarcode, 0, 0); // no tip installed
    vantu::TScopedProgramState scoped;
    std::vector<std::pair<TGlyphData_Ge*, uint8_t>> shown;
    designerValues().ShowEanStandardTip = [&](TGlyphData_Ge& G, uint8_t Tip) {
        shown.emplace_back(&G, Tip);
    };
    TGlyphData_Ge* barcode = layer.CreateGlyphData(dtBarcode, 0, 0);
    TGlyphData_Ge* rect = layer.CreateGlyphData(dtRectangle, 0, 0);
    EXPECT_EQ(layer.CreateGlyphData(dtZoom, 0, 0), nullptr);
    layer.Select(barcode);
    layer.Select(barcode);
    layer.SelectAllSelectable();
    const std::vector<std::pair<TGlyphData_Ge*, uint8_t>> expected = {
        {barcode, 0}, {rect, 0}, {barcode, 0}};
    EXPECT_EQ(shown, expected);
}
