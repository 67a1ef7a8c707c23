#include "vantu/document/gBCRatio.h"
#include "platform/filer/Filer.h"
#include "vantu/document/gNativeBarcode.h"
#include "vantu/document/gZMetafile.h"
#include "vantu/document/tests/ComponentStream.h"
#include "vantu/document/tests/StreamBytes.h"

#include <gtest/gtest.h>

using namespace vantu::document;
using namespace vantu::document::testing;
namespace filer = vantu::filer;

namespace {

// A component carrying a ratio and a metafile, as the barcode and picture data will.
class THolder : public filer::TComponent {
    VANTU_PERSISTENT(THolder)
public:
    explicit THolder(filer::TComponent* owner = nullptr) : filer::TComponent(owner) {}
    TRatio Ratio;
    TZMetaFile Picture;
};

const filer::TClassInfo& THolder::StaticClassInfo() {
    using namespace filer::published;
    static const filer::TClassInfo info = filer::TClassInfo::Of<THolder, filer::TComponent>(
        "THolder", {Object("Ratio", &THolder::Ratio), Object("Picture", &THolder::Picture)});
    return info;
}

// A holder whose picture is embedded, as a picture data object with an embedded metafile.
class TEmbeddedHolder : public THolder {
    VANTU_PERSISTENT(TEmbeddedHolder)
public:
    explicit TEmbeddedHolder(filer::TComponent* owner = nullptr) : THolder(owner) {
        Picture.SetStoreImage(true);
    }
};

const filer::TClassInfo& TEmbeddedHolder::StaticClassInfo() {
    static const filer::TClassInfo info =
        filer::TClassInfo::Of<TEmbeddedHolder, THolder>("TEmbeddedHolder", {});
    return info;
}

} // namespace

TEST(Ratio, WideElementsFollowTheRatioWithHalvesToEven) {
    TRatio r;
    r.WideRatio = 2.5;
    r.UseWideRatio = true;
    r.SetNarrowBar(5);
    EXPECT_EQ(r.WideBar, 12);
    r.SetNarrowBar(3);
    EXPECT_EQ(r.WideBar, 8);
    r.SetWideBar(100); // ignored while the ratio rules
    EXPECT_EQ(r.WideBar, 8);
}

TEST(Ratio, SpacesFollowTheBarsUnlessAdjustable) {
    TRatio r;
    r.SetSpaceEqualsBar(true);
    r.SetNarrowBar(4);
    EXPECT_EQ(r.NarrowSpace, 4);
    r.SetNarrowSpace(9); // ignored while spaces equal bars
    EXPECT_EQ(r.NarrowSpace, 4);
    r.SetSpaceEqualsBar(false);
    EXPECT_TRUE(r.SpaceEqualsBar); // not adjustable
    r.SetSpacesAdjustable(true);
    r.SetSpaceEqualsBar(false);
    EXPECT_FALSE(r.SpaceEqualsBar);
    EXPECT_EQ(r.NarrowSpace, 4);
    r.SetNarrowSpace(9);
    EXPECT_EQ(r.NarrowSpace, 9);
    r.SetSpacesAdjustable(false);
    EXPECT_TRUE(r.SpaceEqualsBar);
    EXPECT_EQ(r.NarrowSpace, 4);
}

TEST(Ratio, WideRatioAloneAndRecordsApplyNoRule) {
    TRatio r;
    r.NarrowBar = 3;
    r.SetWideRatio(3);
    EXPECT_EQ(r.WideBar, 0);
    TRatioRecord rec{2, 99, 2, 7, 2.0, true, true, false};
    r.LoadFromRecord(rec);
    EXPECT_EQ(r.WideBar, 99);
    TRatio copy;
    copy.CopyFrom(r);
    TRatioRecord back;
    copy.FillRatioRecord(back);
    EXPECT_EQ(back, rec);
}

TEST(Ratio, StreamedNestedInOrderAndReadThroughTheSetters) {
    THolder h;
    h.Ratio.NarrowBar = 2;
    h.Ratio.WideBar = 5;
    h.Ratio.NarrowSpace = 3;
    h.Ratio.WideSpace = 6;
    h.Ratio.WideRatio = 2.5;
    h.Ratio.UseWideRatio = false;
    h.Ratio.SpaceEqualsBar = false;
    const QByteArray expected = component(
        "THolder", prop("Ratio.NarrowBar", int8(2)) + prop("Ratio.WideBar", int8(5)) +
                       prop("Ratio.NarrowSpace", int8(3)) + prop("Ratio.WideSpace", int8(6)) +
                       prop("Ratio.WideRatio", ext2_5()) +
                       prop("Ratio.UseWideRatio", boolean(false)) +
                       prop("Ratio.SpaceEqualsBar", boolean(false)));
    EXPECT_EQ(written(h).toHex(' '), expected.toHex(' '));

    // A fresh ratio is not adjustable: SpaceEqualsBar comes back on, the spaces equal the bars.
    auto back = readBack<THolder>(expected);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->Ratio.SpaceEqualsBar);
    EXPECT_EQ(back->Ratio.NarrowSpace, 2);
    EXPECT_EQ(back->Ratio.WideSpace, 5);
    EXPECT_EQ(back->Ratio.WideRatio, 2.5);
}

TEST(Metafile, BytesAreStoredOnlyWhenAskedAndKeptExactly) {
    THolder h;
    h.Picture.Data = QByteArray("\x01\x00\x00\x00 EMF\xff", 9);
    const QByteArray without = written(h);
    EXPECT_FALSE(without.contains("Picture.Data"));

    h.Picture.SetStoreImage(true);
    const QByteArray with = written(h);
    const QByteArray body = prop("Picture.Data", bytes({10, 9, 0, 0, 0}) + h.Picture.Data);
    EXPECT_TRUE(with.contains(body)) << with.toHex(' ').toStdString();

    TEmbeddedHolder embedded;
    embedded.Picture.Data = h.Picture.Data;
    const QByteArray stream = written(embedded);
    EXPECT_TRUE(stream.contains(body));
    auto back = readBack<TEmbeddedHolder>(stream);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Picture.Data, h.Picture.Data);
    EXPECT_TRUE(written(*back).contains(body));

    // An object that does not store its picture neither writes nor reads one.
    THolder linked;
    EXPECT_EQ(readBack<THolder>(written(linked))->Picture.Data, QByteArray());
}

TEST(NativeBarcode, SymbologyCodes) {
    using namespace vantu;
    EXPECT_EQ(BarcodeEnumToSymbologyCode(bc_EAN13), 2);
    EXPECT_EQ(BarcodeEnumToSymbologyCode(bc_EAN8), 1);
    EXPECT_EQ(BarcodeEnumToSymbologyCode(bc_Code11), 25);
    EXPECT_EQ(BarcodeEnumToSymbologyCode(bc_NW7), 20);
    EXPECT_EQ(BarcodeEnumToSymbologyCode(bc_Codabar), 20);
    EXPECT_EQ(BarcodeEnumToSymbologyCode(bc_EAN128), 16);
    EXPECT_EQ(BarcodeEnumToSymbologyCode(bc_ITF14), 32);
    EXPECT_EQ(BarcodeEnumToSymbologyCode(static_cast<TBarcodeEnum>(29)), 0);
    EXPECT_EQ(BarcodeEnumToSymbologyCode(static_cast<TBarcodeEnum>(200)), 0);
    // Codes 22, 23, 24 and 26 belong to no symbology.
    for (int i = 0; i < 29; ++i) {
        const int32_t code = BarcodeEnumToSymbologyCode(static_cast<TBarcodeEnum>(i));
        EXPECT_TRUE(code != 22 && code != 23 && code != 24 && code != 26) << i;
    }
}
