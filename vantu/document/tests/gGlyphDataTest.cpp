#include "platform/filer/Filer.h"
#include "vantu/document/gBitmapData.h"
#include "vantu/document/gCercleData.h"
#include "vantu/document/gLineData.h"
#include "vantu/document/gMemento.h"
#include "vantu/document/gRectData.h"
#include "vantu/document/gStripeData.h"
#include "vantu/document/tests/ComponentStream.h"
#include "vantu/document/tests/StreamBytes.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vantu::document;
using namespace vantu::document::testing;
using vantu::TDoublePoint;
namespace filer = vantu::filer;

namespace {

// Compares the persisted base fields.
void expectSameBase(const TGlyphData_Ge& a, const TGlyphData_Ge& b) {
    EXPECT_EQ(a.Disabled, b.Disabled);
    EXPECT_EQ(a.XOrigin, b.XOrigin);
    EXPECT_EQ(a.YOrigin, b.YOrigin);
    EXPECT_EQ(a.Angle, b.Angle);
    EXPECT_EQ(a.PenColor, b.PenColor);
    EXPECT_EQ(a.PenStyle, b.PenStyle);
    EXPECT_EQ(a.PenWidth, b.PenWidth);
    EXPECT_EQ(a.BrushColor, b.BrushColor);
    EXPECT_EQ(a.BrushStyle, b.BrushStyle);
    EXPECT_EQ(a.Transparent, b.Transparent);
    EXPECT_EQ(a.Width, b.Width);
    EXPECT_EQ(a.Height, b.Height);
    EXPECT_EQ(a.Locked, b.Locked);
    EXPECT_EQ(a.GetKind(), b.GetKind());
}

class TRecordingGlyph : public TGlyphDataObserver {
public:
    explicit TRecordingGlyph(bool fail = false) : m_fail(fail) {}
    void UpdateFromData(TGlyphData_Ge&) override {
        ++updates;
        if (m_fail)
            throw std::runtime_error("glyph failed");
    }
    void Refresh() override { ++refreshes; }
    int updates = 0;
    int refreshes = 0;

private:
    bool m_fail;
};

} // namespace

TEST(GlyphData, RotateFollowsTheQuarterTurnTable) {
    struct Case {
        uint8_t direction;
        int32_t from, to;
    };
    const Case cases[] = {{0, 0, 90},  {0, 90, 180}, {0, 180, 270}, {0, 270, 0},
                          {1, 0, 270}, {1, 90, 0},   {1, 180, 90},  {1, 270, 180},
                          {2, 0, 180}, {2, 90, 270}, {2, 180, 0},   {2, 270, 90}};
    for (const Case& c : cases) {
        auto r = TRectData::CreateAt(0, 0);
        r->Angle = c.from;
        EXPECT_TRUE(r->Rotate(c.direction));
        EXPECT_EQ(r->Angle, c.to) << int(c.direction) << " from " << c.from;
        EXPECT_EQ(r->ChangeCode, 26);
        EXPECT_EQ(r->ChangeKind, 3);
        EXPECT_TRUE(r->Modified);
    }
    auto locked = TRectData::CreateAt(0, 0);
    locked->Lock();
    EXPECT_FALSE(locked->Rotate(0));
    EXPECT_EQ(locked->Angle, 0);
    EXPECT_FALSE(locked->Modified);
}

TEST(GlyphData, BrushColourKeepsTransparencyInStep) {
    auto r = TRectData::CreateAt(0, 0);
    r->ChangedProperties = 0;
    r->Transparent = false;
    r->SetBrushColor(TransparentColor); // the same colour: no change recorded
    EXPECT_EQ(r->ChangedProperties, 0u);
    EXPECT_TRUE(r->Transparent);
    r->SetBrushColor(0xFF);
    EXPECT_EQ(r->ChangedProperties, 8u);
    EXPECT_FALSE(r->Transparent);
}

TEST(GlyphData, NotifyReachesEveryObserverOnceDespiteAFailingGlyph) {
    auto r = TRectData::CreateAt(0, 0);
    TRecordingGlyph failing(true), glyph;
    TObserver_Ge dialog;
    r->Attach(&failing);
    r->Attach(&glyph);
    r->Attach(&glyph);
    r->Attach(&dialog);
    EXPECT_EQ(r->Observers().Count(), 3);
    EXPECT_EQ(r->Notify(), 3);
    EXPECT_EQ(failing.updates, 1);
    EXPECT_EQ(glyph.updates, 1);
    r->NotifyOthers(&failing);
    EXPECT_EQ(glyph.updates, 2);
    EXPECT_EQ(failing.updates, 1);
    r->Detach(&glyph);
    r->Notify();
    EXPECT_EQ(glyph.updates, 2);
}

TEST(GlyphData, VisualOriginTurnsAboutTheCentre) {
    auto r = TRectData::CreateAt(10, 20);
    r->Width = 40;
    r->Height = 20;
    r->SetAngle(90); // centre (30, 30): the corner (10, 20) goes to (20, 50)
    EXPECT_DOUBLE_EQ(r->VisualXOrigin, 20);
    EXPECT_DOUBLE_EQ(r->VisualYOrigin, 50);
    r->SetAngle(180);
    EXPECT_NEAR(r->VisualXOrigin, 50, 1e-9);
    EXPECT_NEAR(r->VisualYOrigin, 40, 1e-9);
    r->MoveVisualXOrigin(60);
    EXPECT_NEAR(r->XOrigin, 20, 1e-9);
    EXPECT_DOUBLE_EQ(r->VisualXOrigin, 60);
}

// Both ends as they are: a start rounded alone would turn and stretch the copy.
TEST(LineData, CopyKeepsBothEndsAndDropsLockAndSelection) {
    auto line = TLineData::CreateAt(10.5, 3.5);
    line->XEnd = 20.25;
    line->YEnd = 7.75;
    line->Lock();
    line->Selected = true;
    line->Modified = true;
    line->PenWidth = 3;
    auto copy = TLineData::CreateCopy(*line);
    EXPECT_EQ(copy->XOrigin, 10.5);
    EXPECT_EQ(copy->YOrigin, 3.5);
    EXPECT_EQ(copy->XEnd, 20.25);
    EXPECT_EQ(copy->YEnd, 7.75);
    EXPECT_EQ(copy->PenWidth, 3);
    EXPECT_FALSE(copy->Locked);
    EXPECT_FALSE(copy->Selected);
    EXPECT_FALSE(copy->Modified);
}

TEST(LineData, TurnsAboutThePointTowardsItsEnd) {
    // Origin right of and below the end: the centre is half an extent back towards the end.
    auto line = TLineData::CreateAt(100, 100);
    line->XEnd = 60;
    line->YEnd = 80;
    line->Width = 40;
    line->Height = 20;
    line->SetAngle(180); // centre (80, 90)
    EXPECT_NEAR(line->VisualXOrigin, 60, 1e-9);
    EXPECT_NEAR(line->VisualYOrigin, 80, 1e-9);
    TDoublePoint p;
    line->ComputeRotatedPoint(180, p, 5, 5, 0, 0, 40, 20); // moved by (5, 5)
    EXPECT_NEAR(p.X, 65, 1e-9);
    EXPECT_NEAR(p.Y, 85, 1e-9);
    // Origin left of and above the end: the base rule.
    auto forward = TLineData::CreateAt(0, 0);
    forward->XEnd = 40;
    forward->YEnd = 20;
    forward->Width = 40;
    forward->Height = 20;
    TDoublePoint base;
    forward->TGlyphData_Ge::ComputeRotatedPoint(90, base, 0, 0, 0, 0, 40, 20);
    forward->ComputeRotatedPoint(90, p, 0, 0, 0, 0, 40, 20);
    EXPECT_EQ(p, base);
}

TEST(ShapeData, ClonesKeepTheirOwnFields) {
    auto r = TRectData::CreateAt(1, 2);
    r->RadiusX = 3;
    r->RadiusY = 4;
    auto rc = r->Clone();
    EXPECT_EQ(dynamic_cast<TRectData&>(*rc).RadiusX, 3);
    EXPECT_EQ(dynamic_cast<TRectData&>(*rc).RadiusY, 4);

    auto e = TCercleData::CreateAt(1, 2);
    e->Proportional = true;
    e->Ratio = 1.5;
    auto ec = e->Clone();
    EXPECT_TRUE(dynamic_cast<TCercleData&>(*ec).Proportional);
    EXPECT_EQ(dynamic_cast<TCercleData&>(*ec).Ratio, 1.5);
    EXPECT_EQ(ec->GetKind(), gkEllipse);

    auto s = TStripeData::CreateAt(0, 0);
    s->EncodeT2 = true;
    s->DataTrackT3 = "123";
    s->DynamicFieldT1 = "F1";
    s->EncodingMode = vantu::emJIS2;
    auto sc = s->Clone();
    auto& st = dynamic_cast<TStripeData&>(*sc);
    EXPECT_TRUE(st.EncodeT2);
    EXPECT_EQ(st.DataTrackT3, "123");
    EXPECT_EQ(st.DynamicFieldT1, "F1");
    EXPECT_EQ(st.EncodingMode, vantu::emJIS2);
}

TEST(StripeData, VariableNamesOfTheEncodedTracks) {
    auto s = TStripeData::CreateAt(0, 0);
    s->DynamicFieldT1 = "A";
    s->DynamicFieldT2 = "N";
    s->DynamicFieldT3 = "C";
    EXPECT_EQ(s->GetVariableNames(), ""); // nothing encoded
    s->EncodeT2 = true;
    EXPECT_EQ(s->GetVariableNames(), "|N||");
    s->EncodeT2 = false;
    s->EncodeT1 = true;
    s->DynamicFieldT1.clear();
    EXPECT_EQ(s->GetVariableNames(), "");
}

TEST(Mementos, KindsRecordAndRestoreTheirPart) {
    auto line = TLineData::CreateAt(1, 2);
    line->XEnd = 3;
    line->YEnd = 4;
    line->Width = 2;
    line->Height = 2;
    line->DataName = "L";

    auto move = line->CreateMemento(1);
    auto resize = line->CreateMemento(2);
    auto attributes = line->CreateMemento(6);
    ASSERT_TRUE(dynamic_cast<TMoveMemento*>(move.get()));
    ASSERT_TRUE(dynamic_cast<TResizeMemento*>(resize.get()));
    ASSERT_TRUE(dynamic_cast<TAttributMemento*>(attributes.get()));
    EXPECT_EQ(move->DataName, "L");
    EXPECT_FALSE(line->CreateMemento(3));
    EXPECT_FALSE(line->CreateMemento(7));
    EXPECT_TRUE(dynamic_cast<TCreateMemento*>(line->CreateMemento(0).get()));
    EXPECT_TRUE(dynamic_cast<TOrderMemento*>(line->CreateMemento(5).get()));
    EXPECT_TRUE(dynamic_cast<TLockMemento*>(line->CreateMemento(9).get()));

    line->XOrigin = 50;
    line->XEnd = 60;
    line->Width = 10;
    line->PenWidth = 7;
    TRecordingGlyph glyph;
    line->Attach(&glyph);
    line->RestoreMemento(*move);
    EXPECT_EQ(line->XOrigin, 1);
    EXPECT_EQ(line->XEnd, 3);
    EXPECT_EQ(line->Width, 10); // a move leaves the size
    EXPECT_EQ(glyph.updates, 1);
    line->RestoreMemento(*resize);
    EXPECT_EQ(line->Width, 2);
    EXPECT_EQ(line->PenWidth, 7);
    line->RestoreMemento(*attributes);
    EXPECT_EQ(line->PenWidth, 1);

    auto deletion = line->CreateMemento(4);
    auto* d = dynamic_cast<TDeleteMemento*>(deletion.get());
    ASSERT_TRUE(d && d->SavedCopy);
    EXPECT_EQ(d->SavedCopy->GetKind(), gkLine);
}

TEST(Mementos, LockStateOfTheRecordWinsOnRestore) {
    auto r = TRectData::CreateAt(0, 0);
    auto attributes = r->CreateMemento(6);
    attributes->SetLocked(true); // marked by a later lock command
    r->RestoreMemento(*attributes);
    EXPECT_TRUE(r->Locked);
    // A move record applied to a rectangle leaves the end point alone and restores the origin.
    auto e = TCercleData::CreateAt(5, 6);
    auto move = e->CreateMemento(1);
    e->XOrigin = 9;
    e->RestoreMemento(*move);
    EXPECT_EQ(e->XOrigin, 5);
}

// ---- streams ----

TEST(GlyphDataStream, LineBytesMatchTheFixture) {
    auto line = TLineData::CreateAt(10, 20);
    line->XEnd = 30;
    line->YEnd = 40;
    line->Width = 20;
    line->Height = 20;
    const QByteArray expected = component(
        "TLineData",
        prop("XEnd", ext30()) + prop("YEnd", ext40()) + prop("Disabled", boolean(false)) +
            prop("XOrigin", ext10()) + prop("YOrigin", ext20()) + prop("Angle", int8(0)) +
            prop("Height", ext20()) + prop("Width", ext20()) + prop("BrushColor", int32(0xFFCCFF)) +
            prop("BrushStyle", ident("bsClear")) + prop("Pencolor", ident("clBlack")) +
            prop("PenWidth", int8(1)) + prop("PenStyle", ident("psSolid")));
    EXPECT_EQ(written(*line).toHex(' '), expected.toHex(' '));
}

TEST(GlyphDataStream, RectangleBytesMatchTheFixture) {
    auto r = TRectData::CreateAt(10, 20);
    r->Width = 100;
    r->Height = 40;
    r->PenColor = 0xFF; // clRed
    r->PenStyle = psDash;
    r->PenWidth = 300;
    r->SetBrushColor(0x123456);
    r->BrushStyle = bsSolid;
    r->Angle = 90;
    r->Lock();
    r->RadiusX = 2.5;
    const QByteArray expected =
        component("TRectData",
                  prop("Disabled", boolean(false)) + prop("XOrigin", ext10()) +
                      prop("YOrigin", ext20()) + prop("PenColor", ident("clRed")) +
                      prop("PenMode", ident("pmCopy")) + prop("PenStyle", ident("psDash")) +
                      prop("PenWidth", int16(300)) + prop("BrushColor", int32(0x123456)) +
                      prop("Transparent", boolean(false)) + prop("BrushStyle", ident("bsSolid")) +
                      prop("Angle", int8(90)) + prop("Height", ext40()) + prop("Width", ext100()) +
                      prop("Locked", boolean(true)) + prop("RadiusX", ext2_5()));
    EXPECT_EQ(written(*r).toHex(' '), expected.toHex(' '));
}

TEST(GlyphDataStream, EllipseBytesMatchTheFixture) {
    auto e = TCercleData::CreateAt(0, 10);
    e->Proportional = true;
    e->Ratio = 1;
    e->Disabled = true;
    const QByteArray expected =
        component("TCercleData",
                  prop("Disabled", boolean(true)) + prop("YOrigin", ext10()) +
                      prop("PenColor", ident("clBlack")) + prop("PenMode", ident("pmCopy")) +
                      prop("PenStyle", ident("psSolid")) + prop("PenWidth", int8(1)) +
                      prop("BrushColor", int32(0xFFCCFF)) + prop("Transparent", boolean(true)) +
                      prop("BrushStyle", ident("bsClear")) + prop("Angle", int8(0)) +
                      prop("Proportional", boolean(true)) + prop("Ratio", ext1()));
    EXPECT_EQ(written(*e).toHex(' '), expected.toHex(' '));
}

TEST(GlyphDataStream, StripeBytesMatchTheFixture) {
    auto s = TStripeData::CreateAt(10, 0);
    s->Width = 100;
    s->EncodeT1 = true;
    s->DataTrackT1 = "ABC";
    s->DynamicFieldT3 = "Field";
    s->EncodingMode = vantu::emUser;
    const QByteArray expected = component(
        "TStripeData", prop("XOrigin", ext10()) + prop("BrushColor", int32(0xFFCCFF)) +
                           prop("BrushStyle", ident("bsClear")) + prop("Width", ext100()) +
                           prop("EncodeT1", boolean(true)) + prop("DataTrackT1", string("ABC")) +
                           prop("EncodeT2", boolean(false)) + prop("EncodeT3", boolean(false)) +
                           prop("DynamicFieldT3", string("Field")) +
                           prop("EncodingMode", ident("emUser")));
    EXPECT_EQ(written(*s).toHex(' '), expected.toHex(' '));
}

TEST(GlyphDataStream, EveryPersistedPropertyComesBack) {
    auto line = TLineData::CreateAt(1.25, -7.5);
    line->XEnd = 1e-3;
    line->YEnd = 123456.789;
    line->Width = 3.3;
    line->Height = 0.1;
    line->PenColor = static_cast<TColor>(0x8000000F);
    line->PenStyle = psDashDotDot;
    line->PenWidth = -5;
    line->SetBrushColor(0xABCDEF);
    line->BrushStyle = bsDiagCross;
    line->Angle = 270;
    line->Disabled = true;
    line->Lock();
    auto back = readBack<TLineData>(written(*line));
    expectSameBase(*line, *back);
    EXPECT_EQ(back->XEnd, line->XEnd);
    EXPECT_EQ(back->YEnd, line->YEnd);
    // Not persisted for lines: the plain construction's values.
    EXPECT_EQ(back->PenMode, pmBlack);

    auto s = TStripeData::CreateAt(3, 4);
    s->Height = 50;
    s->EncodeT1 = s->EncodeT2 = s->EncodeT3 = true;
    s->DataTrackT1 = "1";
    s->DataTrackT2 = "2";
    s->DataTrackT3 = QString(300, 'x'); // a long string
    s->DynamicFieldT1 = "a";
    s->DynamicFieldT2 = "b";
    s->DynamicFieldT3 = "c";
    s->EncodingMode = vantu::emLast;
    auto sb = readBack<TStripeData>(written(*s));
    EXPECT_EQ(sb->XOrigin, 3);
    EXPECT_EQ(sb->Height, 50);
    EXPECT_EQ(sb->DataTrackT3, s->DataTrackT3);
    EXPECT_EQ(sb->GetVariableNames(), "a|b|c|");
    EXPECT_EQ(sb->EncodingMode, vantu::emLast);
}

TEST(Mementos, PictureResizeKeepsItsCropping) {
    auto picture = TBitmapData::CreateAt(5, 6);
    picture->Width = 50;
    picture->Height = 40;
    picture->OriginTruncX = 1.5;
    picture->StretchCoeffY = 2;
    picture->TruncRectRight = 30;
    auto record = picture->CreateMemento(2);
    ASSERT_TRUE(dynamic_cast<TTruncateMemento*>(record.get()));
    picture->Width = 10;
    picture->OriginTruncX = 0;
    picture->StretchCoeffY = 1;
    picture->TruncRectRight = 0;
    picture->PictureChanged = false;
    picture->RestoreMemento(*record);
    EXPECT_EQ(picture->Width, 50);
    EXPECT_EQ(picture->OriginTruncX, 1.5);
    EXPECT_EQ(picture->StretchCoeffY, 2);
    EXPECT_EQ(picture->TruncRectRight, 30);
    EXPECT_TRUE(picture->PictureChanged);
    // Restored into another kind: refused.
    auto r = TRectData::CreateAt(0, 0);
    EXPECT_THROW(record->RestoreState(*r), vantu::EVantuError);
}
