#include "common/zEnumDefs.h"

#include <gtest/gtest.h>

using namespace vantu;

namespace {

// The ordinals cross libraries as plain integers and the identifiers are stored in documents.
static_assert(EnumCount<TCtxtType>() == 69 && ctNoNode == 68);
static_assert(EnumCount<TBarcodeEnum>() == 29 && bc_ITF14 == 28);
static_assert(EnumCount<TBarcode2DEnum>() == 5 && bc2d_MAXICODE == 4);
static_assert(EnumCount<TBarCodeCheckDigit>() == 11 && ckdRecursive == 10);
static_assert(EnumCount<TDBTypes>() == 13 && dbtSQLServer == 12);
static_assert(EnumCount<TTablesTypes>() == 8 && dttStandard == 7);
static_assert(EnumCount<TFldTypes>() == 28 && ftUnknown == 27);
static_assert(EnumCount<TEncodingMode>() == 4 && emLast == 3);

TEST(zEnumDefsTest, LinearSymbologiesOrdinalIdentifierAndDisplayName) {
    struct Row {
        int ordinal;
        TBarcodeEnum value;
        const char* identifier;
        const char* display;
    };
    const Row rows[] = {
        {0, bc_EAN13, "bc_EAN13", "EAN13"},
        {1, bc_EAN8, "bc_EAN8", "EAN8"},
        {2, bc_UPCE, "bc_UPCE", "UPCE"},
        {3, bc_EAN13_2d, "bc_EAN13_2d", "EAN13 + 2 digits"},
        {4, bc_EAN13_5d, "bc_EAN13_5d", "EAN13 + 5 digits"},
        {5, bc_CODE128_Man, "bc_CODE128_Man", "Code 128"},
        {6, bc_CODE128_Auto, "bc_CODE128_Auto", "Code 128 auto"},
        {7, bc_CODE93, "bc_CODE93", "Code 93"},
        {8, bc_Code11, "bc_Code11", "Code 11"},
        {9, bc_UPCE_2d, "bc_UPCE_2d", "UPCE + 2 digits"},
        {10, bc_UPCE_5d, "bc_UPCE_5d", "UPCE + 5 digits"},
        {11, bc_EAN8_2d, "bc_EAN8_2d", "EAN8 + 2 digits"},
        {12, bc_EAN8_5d, "bc_EAN8_5d", "EAN8 + 5 digits"},
        {13, bc_UPCA, "bc_UPCA", "UPCA"},
        {14, bc_UPCA_2d, "bc_UPCA_2d", "UPCA + 2 digits"},
        {15, bc_UPCA_5d, "bc_UPCA_5d", "UPCA + 5 digits"},
        {16, bc_MSI, "bc_MSI", "MSI"},
        {17, bc_ITF, "bc_ITF", "Interleaved 2 of 5"},
        {18, bc_CODE39, "bc_CODE39", "Code 39"},
        {19, bc_Code39_FA, "bc_Code39_FA", "Code 39 Full ASCII"},
        {20, bc_NW7, "bc_NW7", "NW7, Monarch"},
        {21, bc_Codabar, "bc_Codabar", "Codabar"},
        {22, bc_PLESSEY, "bc_PLESSEY", "Plessey"},
        {23, bc_Postnet, "bc_Postnet", "Postnet"},
        {24, bc_STF, "bc_STF", "2 of 5"},
        {25, bc_RSS14_Single, "bc_RSS14_Single", "RSS14"},
        {26, bc_RSS14_Stacked, "bc_RSS14_Stacked", "RSS14 Stacked"},
        {27, bc_EAN128, "bc_EAN128", "EAN 128"},
        {28, bc_ITF14, "bc_ITF14", "ITF-14"},
    };
    ASSERT_EQ(std::size(rows), EnumCount<TBarcodeEnum>());
    for (const Row& row : rows) {
        EXPECT_EQ(static_cast<int>(row.value), row.ordinal) << row.identifier;
        EXPECT_EQ(EnumIdentifier(row.value), row.identifier);
        EXPECT_EQ(BarcodeDisplayName(row.value), QString(row.display));
    }
    EXPECT_EQ(BarcodeDisplayName(static_cast<TBarcodeEnum>(29)), QString());
}

TEST(zEnumDefsTest, TwoDimensionalSymbologies) {
    const std::pair<TBarcode2DEnum, const char*> rows[] = {
        {bc2d_DATAMATRIX, "DATAMATRIX"}, {bc2d_CODE16K, "CODE 16K"},
        {bc2d_PDF417, "PDF 417"},        {bc2d_PDF417truncated, "TRUNCATED PDF417"},
        {bc2d_MAXICODE, "MAXICODE"},
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(static_cast<int>(rows[i].first), i);
        EXPECT_EQ(Barcode2DDisplayName(rows[i].first), QString(rows[i].second));
    }
    EXPECT_EQ(EnumIdentifier(bc2d_PDF417truncated), "bc2d_PDF417truncated");
}

// Identifiers written apart from the enumerators: an entry shifted in either list shows here.
TEST(zEnumDefsTest, IdentifiersMatchTheirEnumerators) {
    EXPECT_EQ(EnumIdentifier(ctSource), "ctSource");
    EXPECT_EQ(EnumIdentifier(ctPeriph), "ctPeriph");
    EXPECT_EQ(EnumIdentifier(ctRecord), "ctRecord");
    EXPECT_EQ(EnumIdentifier(ctInterpretation), "ctInterpretation");
    EXPECT_EQ(EnumIdentifier(ctProfilUsers), "ctProfilUsers");
    EXPECT_EQ(EnumIdentifier(ctDocAudit), "ctDocAudit");
    EXPECT_EQ(EnumIdentifier(ctPtrWebServer), "ctPtrWebServer");
    EXPECT_EQ(EnumIdentifier(ctNoNode), "ctNoNode");
    EXPECT_EQ(EnumIdentifier(ckdModulo9_11_2D), "ckdModulo9_11_2D");
    EXPECT_EQ(EnumIdentifier(dbtInterbase), "dbtInterbase");
    EXPECT_EQ(EnumIdentifier(dttAscci), "dttAscci");
    EXPECT_EQ(EnumIdentifier(dttStandard), "dttStandard");
    EXPECT_EQ(EnumIdentifier(ftIDispatchField), "ftIDispatchField");
    EXPECT_EQ(EnumIdentifier(ftTypedBinaryField), "ftTypedBinaryField");
    EXPECT_EQ(EnumIdentifier(emJIS2), "emJIS2");

    // Spot ordinals spread over the long lists.
    EXPECT_EQ(ctQField, 15);
    EXPECT_EQ(ctRecord, 19);
    EXPECT_EQ(ctInterpretation, 27);
    EXPECT_EQ(ctProfilUsers, 42);
    EXPECT_EQ(ctDocAudit, 44);
    EXPECT_EQ(ctBacResSchedule, 52);
    EXPECT_EQ(ctDocumentReport, 64);
    EXPECT_EQ(dbtExcel, 9);
    EXPECT_EQ(ftGuidField, 13);
    EXPECT_EQ(ftWideStringField, 20);
}

TEST(zEnumDefsTest, StoredIdentifiersReadBackToTheirOrdinals) {
    // As the filer reads them: without regard to case.
    EXPECT_EQ(EnumFromIdentifier<TBarcodeEnum>("bc_ITF14"), bc_ITF14);
    EXPECT_EQ(static_cast<int>(*EnumFromIdentifier<TBarcodeEnum>("BC_itf14")), 28);
    EXPECT_EQ(static_cast<int>(*EnumFromIdentifier<TBarCodeCheckDigit>("ckdRecursive")), 10);
    EXPECT_EQ(EnumFromIdentifier<TEncodingMode>("emUser"), emUser);
    EXPECT_FALSE(EnumFromIdentifier<TBarcodeEnum>("bc_ITF1"));
    EXPECT_FALSE(EnumFromIdentifier<TBarcodeEnum>(""));

    // Every identifier of every enumeration is distinct and reads back to its own value.
    auto roundTrip = [](auto tag) {
        using E = decltype(tag);
        for (std::size_t i = 0; i < EnumCount<E>(); ++i) {
            const auto value = static_cast<E>(i);
            ASSERT_FALSE(EnumIdentifier(value).empty());
            EXPECT_EQ(EnumFromIdentifier<E>(EnumIdentifier(value)), value) << EnumIdentifier(value);
        }
        EXPECT_TRUE(EnumIdentifier(static_cast<E>(EnumCount<E>())).empty());
    };
    roundTrip(TCtxtType{});
    roundTrip(TBarcodeEnum{});
    roundTrip(TBarcode2DEnum{});
    roundTrip(TBarCodeCheckDigit{});
    roundTrip(TDBTypes{});
    roundTrip(TTablesTypes{});
    roundTrip(TFldTypes{});
    roundTrip(TEncodingMode{});
}

TEST(zEnumDefsTest, VariableFieldKindsAreTheContiguousRange) {
    for (int i = 0; i < 69; ++i) {
        const auto t = static_cast<TCtxtType>(i);
        EXPECT_EQ(IsVariableFieldKind(t), i >= 19 && i <= 27) << i;
    }
}

} // namespace
