// The DPL reader itself, on samples of the published reference and on streams it must refuse:
// the driver's tests rely on it to see what a printer would see.
#include "DplReader.h"

#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vantu::datamax::testing;

namespace {

TEST(DplReader, ReadsTheReferenceSamples) {
    const QByteArray stream = "\x02L\r"
                              "D11\r"
                              "121100000050005Home Position\r"
                              "1A3104003000260123456\r"
                              "1E000000015010001234567890\r"
                              "1X1100000100010l00500005\r"
                              "1X1100000100010b0200020000010001\r"
                              "1X1100001000100C00100010050\r"
                              "Q0001\r"
                              "E\r";
    const TDplStream s = readDpl(stream);
    EXPECT_TRUE(s.Errors.isEmpty()) << s.Errors.join('\n').toStdString();
    ASSERT_EQ(1u, s.Labels.size());
    const auto& records = s.Labels[0].Records;
    ASSERT_EQ(6u, records.size());
    EXPECT_EQ(TDplRecord::Text, records[0].Kind);
    EXPECT_EQ('2', records[0].Id);
    EXPECT_EQ(5, records[0].Row);
    EXPECT_EQ(QByteArray("Home Position"), records[0].Data);
    EXPECT_EQ(TDplRecord::BarCode, records[1].Kind);
    EXPECT_EQ(3, records[1].Multiplier1);
    EXPECT_EQ(40, records[1].Size);
    EXPECT_EQ(QByteArray("01234567890"), records[2].Decoded); // no start letter: set B
    EXPECT_EQ(TDplRecord::Line, records[3].Kind);
    EXPECT_EQ(50, records[3].Width);
    EXPECT_EQ(TDplRecord::Box, records[4].Kind);
    EXPECT_EQ(200, records[4].Width);
    EXPECT_EQ(TDplRecord::Circle, records[5].Kind);
    EXPECT_EQ(50, records[5].Width);
    EXPECT_EQ(1, s.Labels[0].Quantity);
}

TEST(DplReader, DecodesCode128AsTheReferenceTableSays) {
    EXPECT_EQ(QByteArray("TEST^F2123"), decodeCode128("ATEST&B123"));
    EXPECT_EQ(QByteArray("1234^F1567"), decodeCode128("C1234&G&E567"));
    EXPECT_EQ(QByteArray("^27x"), decodeCode128("A{&Ex")); // ESC in set A, then set B
    EXPECT_EQ(QByteArray("ab^F4"), decodeCode128("Bab&E"));
    EXPECT_FALSE(decodeCode128("C12&A").has_value()); // FNC3 has no place in set C
    EXPECT_FALSE(decodeCode128("Babc&").has_value());
}

TEST(DplReader, ReadsSevenBitImagesWithRepeatRecords) {
    const TDplStream s = readDpl("\x02IAAFLogo\r\n80020F01\r\n0000FF02\r\n8002FF00\r\nFFFF\r\n");
    EXPECT_TRUE(s.Errors.isEmpty()) << s.Errors.join('\n').toStdString();
    ASSERT_EQ(1u, s.Images.size());
    EXPECT_EQ(QByteArray("Logo"), s.Images[0].Name);
    ASSERT_EQ(4u, s.Images[0].HexRows.size());
    EXPECT_EQ(QByteArray("\x0F\x01"), s.Images[0].HexRows[2]);
    EXPECT_EQ(QByteArray("\xFF\x00", 2), s.Images[0].HexRows[3]);
}

TEST(DplReader, RefusesWhatAPrinterWouldTakeForCommands) {
    const QByteArray streams[] = {
        "\x02L\r\n121100000050005Ho\x01#me\r\nE\r\n", // SOH inside a record
        "\x02L\r\n121100000050005Ho\x02Lme\r\nE\r\n", // STX inside a record
        "\x02L\r\n121100000050005Ho\nme\r\nE\r\n",    // a line feed inside a record
        "\x02L\r\n121100000050005Home\r\n",           // no end of the format
        "\x02L\r\n1Y1100000050005Unknown\r\nE\r\n",   // an image never stored
        "\x02L\r\n1211000-0050005Home\r\nE\r\n",      // a sign in a number
        "\x02IABPic\r\nBM",                           // a binary image with SOH on
        "\x02"
        "c12345\r\n", // five digits
    };
    for (const QByteArray& stream : streams)
        EXPECT_FALSE(readDpl(stream).Errors.isEmpty()) << stream.toStdString();
}

} // namespace
