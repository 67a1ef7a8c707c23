#include "vantu/document/gBarcode2DData.h"

#include "platform/error/EVantuError.h"
#include "platform/filer/Filer.h"
#include "platform/testing/Peer.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/TempHome.h"
#include "platform/testing/ZintDump.h"
#include "vantu/document/gDocumentNtt.h"
#include "vantu/document/gList_Mg.h"
#include "vantu/document/tests/ComponentStream.h"

#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::document;
using vantu::document::testing::written;

namespace {

class Barcode2D : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDocumentClasses();
        filer::RegisterClass<TBarcode2DData>();
    }
    vantu::testing::TempHome home;
};

TEST_F(Barcode2D, ParametersOfEachSymbology) {
    struct Case {
        int kind;
        int x, y, level, columns, rows;
        const char *classe, *country, *zip;
    };
    const Case cases[] = {{bc2d_PDF417, 2, 6, 0, 0, 0, "", "", ""},
                          {bc2d_PDF417truncated, 2, 6, 0, 0, 0, "", "", ""},
                          {bc2d_CODE16K, 3, 20, 0, 1, 2, "", "", ""},
                          {bc2d_DATAMATRIX, 10, 10, 0, 1, 1, "", "", ""},
                          {bc2d_MAXICODE, 8, 8, 2, 10, 10, "001", "033", "066600"}};
    for (const Case& c : cases) {
        auto p = TBarcode2DParams::CreateForKind(c.kind);
        ASSERT_TRUE(p) << c.kind;
        EXPECT_EQ(p->XModule, c.x) << c.kind;
        EXPECT_EQ(p->YModule, c.y) << c.kind;
        EXPECT_EQ(p->SecurityLevel, c.level) << c.kind;
        EXPECT_EQ(p->Columns, c.columns) << c.kind;
        EXPECT_EQ(p->Rows, c.rows) << c.kind;
        EXPECT_EQ(p->Ratio, 1.0);
        EXPECT_EQ(p->Data, "Barcode 2D");
        EXPECT_EQ(p->Classe, c.classe);
        EXPECT_EQ(p->CountryCode, c.country);
        EXPECT_EQ(p->ZipCode, c.zip);
        EXPECT_TRUE(p->IsValid()) << c.kind;
        const QImage pattern = p->GetPattern();
        EXPECT_FALSE(pattern.isNull()) << c.kind;
        QPoint size;
        p->GetSize(size);
        EXPECT_GT(size.x(), 0) << c.kind;
        EXPECT_GT(size.y(), 0) << c.kind;
    }
    EXPECT_FALSE(TBarcode2DParams::CreateForKind(5));
}

// The Data Matrix symbol is zint's, and its size is its modules times the module size.
TEST_F(Barcode2D, DataMatrixPatternAndSize) {
    TDataMatrix p;
    p.Data = "Vantu 2D";
    p.ECCLevel = 200;
    const QImage pattern = p.GetPattern();
    ASSERT_FALSE(pattern.isNull());
    QPoint size;
    p.GetSize(size);
    EXPECT_EQ(size, QPoint(pattern.width() * 10, pattern.height() * 10));
    REQUIRE_PEER("zint");
    // The library's pattern carries a quiet zone of equal width on every side.
    const auto rows = vantu::testing::zintRows("DATAMATRIX", "Vantu 2D", "--square");
    const int quiet = (pattern.height() - int(rows.size())) / 2;
    ASSERT_GE(quiet, 0);
    ASSERT_EQ(pattern.width() - 2 * quiet, int(rows.size()));
    for (int y = 0; y < int(rows.size()); ++y) {
        std::string ours;
        for (int x = 0; x < int(rows.size()); ++x)
            ours += pattern.pixelIndex(x + quiet, y + quiet) == 1 ? '1' : '0';
        EXPECT_EQ(ours, rows[size_t(y)].substr(0, ours.size())) << "row " << y;
    }
}

// The library is handed the whole text: 1500 digits make zint's 104 × 104 symbol.
TEST_F(Barcode2D, LongDataReachesTheLibraryWhole) {
    TDataMatrix p;
    p.Data = QString(1500, '7');
    p.ECCLevel = 200;
    ASSERT_TRUE(p.IsValid());
    const QImage pattern = p.GetPattern();
    ASSERT_EQ(pattern.width(), 104 + 4);
    if (vantu::testing::peerReady("zint")) {
        const auto rows = vantu::testing::zintRows("DATAMATRIX", p.Data.toStdString(), "--square");
        ASSERT_EQ(rows.size(), 104u);
        for (int y = 0; y < 104; ++y) {
            std::string ours;
            for (int x = 0; x < 104; ++x)
                ours += pattern.pixelIndex(x + 2, y + 2) == 1 ? '1' : '0';
            EXPECT_EQ(ours, rows[size_t(y)].substr(0, ours.size())) << "row " << y;
        }
    }
    p.Data = QString(3117, '7');
    EXPECT_FALSE(p.IsValid());

    TPDF417 pdf;
    pdf.Data = QString(1000, 'x');
    EXPECT_TRUE(pdf.IsValid());
    QPoint size;
    pdf.GetSize(size);
    EXPECT_EQ(size.x(), (pdf.GetPattern().width() + 4) * pdf.XModule);

    // A zero character would end the library's text early: refused rather than cut.
    p.Data = QStringLiteral("12") + QChar(0) + QStringLiteral("34");
    EXPECT_FALSE(p.IsValid());
    EXPECT_THROW(p.GetPattern(), EVantuError);
    // So is a character outside Windows-1252, which the library would get as "?".
    p.Data = QString::fromUtf8("12\u0141");
    EXPECT_FALSE(p.IsValid());
    EXPECT_THROW(p.GetPattern(), EVantuError);
}

// A new Data Matrix is ECC 000: it draws, at its symbol size.
TEST_F(Barcode2D, DataMatrixEcc000Draws) {
    TDataMatrix p;
    ASSERT_EQ(p.ECCLevel, 0);
    ASSERT_TRUE(p.IsValid());
    const QImage pattern = p.GetPattern();
    ASSERT_FALSE(pattern.isNull());
    QPoint size;
    p.GetSize(size);
    EXPECT_EQ(size, QPoint(pattern.width() * 10, pattern.height() * 10));
    // Bottom edge of the finder, two modules in from the pattern's edge.
    for (int x = 2; x < pattern.width() - 2; ++x)
        EXPECT_EQ(pattern.pixelIndex(x, pattern.height() - 3), 1) << x;
}

TEST_F(Barcode2D, NewObjectTakesTheSymbolSize) {
    auto d = TBarcode2DData::CreateAt(5, 7);
    EXPECT_EQ(d->Kind, gkBarcode2D);
    EXPECT_EQ(d->BarcodeType, bc2d_PDF417);
    EXPECT_EQ(d->Data, "Barcode 2D");
    EXPECT_EQ(d->CountryCode, "0");
    EXPECT_EQ(d->BrushColor, 0xFFFFFF);
    QPoint size;
    d->GetSymbolSize(size);
    EXPECT_GT(size.x(), 0);
    EXPECT_EQ(d->Width, size.x());
    EXPECT_EQ(d->Height, size.y());
    EXPECT_FALSE(d->SkipResize);

    d->SetBarcodeType(bc2d_DATAMATRIX);
    EXPECT_EQ(d->XModule, 10);
    d->GetSymbolSize(size);
    EXPECT_EQ(d->Width, size.x());
}

TEST_F(Barcode2D, MaxiCodePostalCodeByMode) {
    auto d = TBarcode2DData::CreateAt(0, 0);
    d->SetBarcodeType(bc2d_MAXICODE);
    EXPECT_EQ(d->SecurityLevel, 2);
    d->SetZipCode("12345");
    EXPECT_EQ(d->ZipCode, "012345");
    EXPECT_EQ(d->GetParams().ZipCode, "012345");
    d->SetZipCode("123456789");
    EXPECT_EQ(d->ZipCode, "123456789");
    d->SetSecurityLevel(3);
    d->SetZipCode("AB12CD34");
    EXPECT_EQ(d->ZipCode, "AB12CD");
    // Mode 2 cannot read letters: refused before anything changes.
    EXPECT_THROW(d->SetSecurityLevel(2), EVantuError);
    EXPECT_EQ(d->SecurityLevel, 3);
    EXPECT_EQ(d->GetParams().SecurityLevel, 3);
    EXPECT_EQ(d->ZipCode, "AB12CD");
    EXPECT_THROW({ d->SetSecurityLevel(2); }, EVantuError);
    d->SetSecurityLevel(4);
    EXPECT_EQ(d->ZipCode, "AB12CD");
    d->SetZipCode("");
    EXPECT_EQ(d->ZipCode, "");
    d->SetSecurityLevel(2);
    EXPECT_EQ(d->ZipCode, "000000");
}

// Documents of every symbology hold the postal code made over by the level: levels 2 and 3
// format it, and an empty code becomes "0" at any level.
TEST_F(Barcode2D, PostalCodeFollowsTheLevelInEverySymbology) {
    struct Row {
        TBarcode2DEnum kind;
        int32_t level;
        QString before;
        QString after;
    };
    const Row rows[] = {
        {bc2d_PDF417, 1, "", "0"},
        {bc2d_PDF417, 2, "", "000000"},
        {bc2d_PDF417truncated, 3, "", "000000"},
        {bc2d_DATAMATRIX, 4, "", "0"},
        {bc2d_CODE16K, 2, "4711", "004711"},
        {bc2d_CODE16K, 3, "4711", "004711"},
        {bc2d_MAXICODE, 3, "12345678", "123456"},
        {bc2d_MAXICODE, 3, "W1A0AA", "W1A0AA"},
        {bc2d_MAXICODE, 3, "SW1A2AA", "SW1A2A"},
        {bc2d_MAXICODE, 5, "", "0"},
        {bc2d_MAXICODE, 0, "AB", "AB"},
    };
    for (const Row& r : rows) {
        auto d = TBarcode2DData::CreateAt(0, 0);
        d->SetBarcodeType(r.kind);
        d->SetSecurityLevel(0);
        d->SetZipCode(r.before);
        d->SetSecurityLevel(r.level);
        EXPECT_EQ(d->ZipCode, r.after)
            << r.kind << " level " << r.level << " " << r.before.toStdString();
        EXPECT_EQ(d->GetParams().ZipCode, r.after);
    }
    auto pdf = TBarcode2DData::CreateAt(0, 0);
    EXPECT_EQ(pdf->ZipCode, "") << "a new object holds no postal code";
    pdf->SetSecurityLevel(2);
    EXPECT_THROW(pdf->SetZipCode("AB"), EVantuError);
    EXPECT_EQ(pdf->ZipCode, "000000");
}

TEST_F(Barcode2D, MaxiCodeValidityNeedsNumbers) {
    TMaxiCode p;
    EXPECT_TRUE(p.IsValid());
    p.Classe = "0A1";
    EXPECT_FALSE(p.IsValid());
    p.Classe = "001";
    p.ZipCode = "AB1234";
    EXPECT_FALSE(p.IsValid());
    p.SecurityLevel = 3;
    EXPECT_TRUE(p.IsValid());
}

TEST_F(Barcode2D, DataIsFittedToTheSymbolWhenTheTypeChanges) {
    auto d = TBarcode2DData::CreateAt(0, 0);
    d->SetBarcodeType(bc2d_DATAMATRIX);
    // Beyond the largest PDF417 symbol: two upper-case letters per codeword.
    QString text;
    for (int i = 0; i < 2000; ++i)
        text += QChar('A' + i % 26);
    d->SetData(text);
    d->SetBarcodeType(bc2d_PDF417);
    EXPECT_LE(d->Data.size(), 128);
    EXPECT_TRUE(text.startsWith(d->Data));
    EXPECT_TRUE(d->IsDataValid());
    EXPECT_EQ(d->GetParams().Data, d->Data);
    // The longest prefix: one character more is refused.
    if (d->Data.size() < 128) {
        EXPECT_FALSE(TBarcode2DData::IsValidBarcode2D(bc2d_PDF417, text.left(d->Data.size() + 1),
                                                      "", "", "", 2, 6, 1.0, 0, 0, 0));
    }
    // Data Matrix and MaxiCode keep their text.
    d->SetData(text.left(200));
    d->SetBarcodeType(bc2d_MAXICODE);
    EXPECT_EQ(d->Data.size(), 200);
}

TEST_F(Barcode2D, ValidityOfTheDialogsValues) {
    // One level for both: Data Matrix takes it as its correction level.
    EXPECT_EQ(
        TBarcode2DData::IsValidBarcode2D(bc2d_DATAMATRIX, "ABC", "", "", "", 10, 10, 1.0, 3, 1, 1),
        [] {
            TDataMatrix p;
            p.Data = "ABC";
            p.ECCLevel = 3;
            return p.IsValid();
        }());
    EXPECT_TRUE(
        TBarcode2DData::IsValidBarcode2D(bc2d_DATAMATRIX, "ABC", "", "", "", 10, 10, 1.0, 0, 1, 1));
    EXPECT_FALSE(TBarcode2DData::IsValidBarcode2D(9, "ABC", "", "", "", 10, 10, 1.0, 0, 1, 1));
    EXPECT_TRUE(TBarcode2DData::IsValidBarcode2D(bc2d_PDF417, QString(300, 'A'), "", "", "", 2, 6,
                                                 1.0, 0, 0, 0));
    EXPECT_FALSE(TBarcode2DData::IsValidBarcode2D(bc2d_PDF417, QString(2000, 'A'), "", "", "", 2, 6,
                                                  1.0, 0, 0, 0));
}

TEST_F(Barcode2D, CopyKeepsEveryValue) {
    auto d = TBarcode2DData::CreateAt(3, 4);
    d->SetBarcodeType(bc2d_MAXICODE);
    d->SetSecurityLevel(3);
    d->SetZipCode("W1A0AA");
    d->SetData("Copied");
    d->DynamicsFieldName = "Parcel";
    d->BarColor = 0x0000FF;
    d->useDefault = true;
    auto copy = d->Clone();
    EXPECT_EQ(written(*copy), written(*d));
    auto* c = dynamic_cast<TBarcode2DData*>(copy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetParams().ZipCode, "W1A0AA");
    EXPECT_EQ(c->GetParams().Data, "Copied");
    EXPECT_EQ(c->GetVariableNames(), "Parcel");
}

TEST_F(Barcode2D, RoundTripThroughTheDocumentFile) {
    const QString file = home.filePath("codes.dct");
    TList_Mg label;
    std::vector<QByteArray> expected;
    for (int kind = bc2d_DATAMATRIX; kind <= bc2d_MAXICODE; ++kind) {
        auto d = TBarcode2DData::CreateAt(10 * kind, 5);
        d->SetBarcodeType(static_cast<TBarcode2DEnum>(kind));
        d->SetData(QStringLiteral("Symbol %1").arg(kind));
        if (kind == bc2d_MAXICODE) {
            d->SetSecurityLevel(2);
            d->SetZipCode("4711");
        }
        if (kind == bc2d_PDF417) {
            d->SetSecurityLevel(3);
        }
        d->DynamicsFieldName = "F" + QString::number(kind);
        // Reading the level makes an empty postal code "0", which the document then keeps.
        auto twin = d->Clone();
        auto& resaved = dynamic_cast<TBarcode2DData&>(*twin);
        if (resaved.ZipCode.isEmpty())
            resaved.ZipCode = "0";
        expected.push_back(written(resaved));
        label.CurrentCalque()->AddGlyphData(std::move(d));
    }
    TDocDataProperties props;
    TDocumentNtt(file).Save(label.GetCalqueList(), props, "P", TFormatData());

    TList_Mg loaded;
    loaded.Clear();
    std::unique_ptr<TDocDataProperties> readProps;
    QString printer;
    TFormatData format;
    ASSERT_TRUE(TDocumentNtt(file).Load(loaded.GetCalqueList(), readProps, printer, format));
    ASSERT_EQ(loaded.GetCalqueList().Count(), 1);
    TCalque* layer = loaded.GetCalque(0);
    ASSERT_EQ(layer->Count(), int(expected.size()));
    for (int i = 0; i < layer->Count(); ++i) {
        auto* d = dynamic_cast<TBarcode2DData*>(layer->GetGlyphData(i));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(written(*d), expected[size_t(i)]) << "object " << i;
        // What the library is asked matches what was stored.
        EXPECT_EQ(d->GetParams().Data, d->Data);
        EXPECT_EQ(d->GetParams().XModule, d->XModule);
        EXPECT_EQ(d->GetParams().ZipCode, d->ZipCode);
        EXPECT_TRUE(d->IsDataValid()) << i;
    }
    auto* maxi = dynamic_cast<TBarcode2DData*>(layer->GetGlyphData(bc2d_MAXICODE));
    EXPECT_EQ(maxi->ZipCode, "004711");
    // A Data Matrix read from a document keeps its size at the first type change.
    auto* matrix = dynamic_cast<TBarcode2DData*>(layer->GetGlyphData(0));
    EXPECT_TRUE(matrix->SkipResize);
    const double width = matrix->Width;
    matrix->SetBarcodeType(bc2d_PDF417);
    EXPECT_EQ(matrix->Width, width);
}

} // namespace
