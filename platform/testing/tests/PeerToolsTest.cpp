// The peer runners themselves, on symbols zint draws.
#include "platform/testing/BarcodeReaders.h"
#include "platform/testing/Command.h"
#include "platform/testing/Peer.h"
#include "platform/testing/ZintDump.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace vantu::testing;

std::string zintPng(const QTemporaryDir& dir, const std::string& symbology,
                    const std::string& data) {
    const std::string path = dir.filePath(QString::fromStdString(symbology + ".png")).toStdString();
    runCommand("zint -b " + symbology + " --scale=3 --quietzones -o " + shellQuoted(path) + " -d " +
               shellQuoted(data) + " >/dev/null 2>&1");
    return path;
}

TEST(ZintDump, RowsAndTextOfASymbol) {
    REQUIRE_PEER("zint");
    const auto rows = zintRows("CODE39", "A");
    ASSERT_EQ(rows.size(), 1u);
    // Start, A and stop with a narrow gap between them, as the standard's table gives them.
    EXPECT_EQ(narrowWide(rows[0]), "NWNNWNWNN"
                                   "N"
                                   "WNNNNWNNW"
                                   "N"
                                   "NWNNWNWNN");
    EXPECT_EQ(rowWidth(rows[0]), 38);
    EXPECT_EQ(zintText("EANX", "590123412345"), "5901234123457");
    EXPECT_TRUE(zintRows("EANX", "not digits").empty());
}

TEST(NarrowWide, MeasuresAgainstTheNarrowestRun) {
    EXPECT_EQ(narrowWide("0011000111111000"), "NWW");
    EXPECT_EQ(narrowWide("0000"), "");
    EXPECT_EQ(rowWidth("0101100"), 5);
}

TEST(BarcodeReaders, ReadWhatZintDraws) {
    REQUIRE_PEER("zint");
    QTemporaryDir dir;
    const std::string linear = zintPng(dir, "CODE128", "Vantu-42");
    if (peerReady("ZXingReader")) {
        EXPECT_EQ(readWithZXing(linear), "Vantu-42");
        EXPECT_EQ(readWithZXing(linear, "Code128"), "Vantu-42");
        EXPECT_EQ(readWithZXing(linear, "QRCode"), std::nullopt);
    }
    if (peerReady("zbarimg"))
        EXPECT_EQ(readWithZBar(linear), "Vantu-42");
    const std::string matrix = zintPng(dir, "DATAMATRIX", "Vantu\x01");
    if (peerReady("dmtxread"))
        EXPECT_EQ(readWithDmtx(matrix), "Vantu\x01");

    const QString blank = dir.filePath("blank.png");
    QImage white(200, 200, QImage::Format_Grayscale8);
    white.fill(255);
    ASSERT_TRUE(white.save(blank));
    EXPECT_EQ(readWithZXing(blank.toStdString()), std::nullopt);
    EXPECT_EQ(readWithZBar(blank.toStdString()), std::nullopt);
}

} // namespace
