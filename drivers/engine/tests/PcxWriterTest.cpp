// The PCX writer the families share: the header, the run-length coding of each row, and the
// files as Pillow decodes them, with the window on the picture's width or on the stored row.
#include "drivers/engine/PcxWriter.h"
#include "platform/testing/Peer.h"
#include "platform/testing/Pillow.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vantu::drvengine;

namespace {

// Rows of Width pixels, 16-bit padded, a set bit printed; a pattern with long runs in the
// middle of each row.
QByteArray pictureRows(int32_t Width, int32_t Height, QStringList& Pixels) {
    const int32_t stride = pcxBytesPerLine(Width);
    QByteArray rows(stride * Height, '\0');
    Pixels.clear();
    for (int32_t y = 0; y < Height; ++y) {
        QString row;
        for (int32_t x = 0; x < Width; ++x) {
            const bool black = x == 0 || x == Width - 1 || (x > Width / 4 && x < Width / 2) ||
                               (x * 5 + y * 3) % 13 == 0;
            if (black)
                rows[y * stride + x / 8] = static_cast<char>(
                    static_cast<uint8_t>(rows[y * stride + x / 8]) | (0x80 >> (x % 8)));
            row += black ? '1' : '0';
        }
        Pixels << row;
    }
    return rows;
}

uint16_t word(const QByteArray& B, int At) {
    return static_cast<uint16_t>(static_cast<uint8_t>(B[At]) | static_cast<uint8_t>(B[At + 1])
                                                                   << 8);
}

TEST(PcxWriter, HeaderAndCodedRows) {
    // One row of 8 pixels, the left four printed: 0x0F and the white pad byte 0xFF.
    TPcxLayout layout;
    layout.Width = 8;
    layout.Height = 1;
    layout.HeaderResolution1 = 300;
    layout.HeaderResolution2 = 203;
    const QByteArray file = writePcx("\xF0\x00", 2, layout);
    ASSERT_EQ(128 + 3, file.size());
    EXPECT_EQ(10, file[0]);
    EXPECT_EQ(0, file[1]);
    EXPECT_EQ(1, file[2]);
    EXPECT_EQ(1, file[3]);
    EXPECT_EQ(7, word(file, 8));  // the picture's last column
    EXPECT_EQ(0, word(file, 10)); // one row
    EXPECT_EQ(300, word(file, 12));
    EXPECT_EQ(203, word(file, 14));
    EXPECT_EQ(1, file[65]);
    EXPECT_EQ(2, word(file, 66));
    EXPECT_EQ(1, word(file, 68));
    EXPECT_EQ(QByteArray("\x0F\xC1\xFF"), file.mid(128));

    // The window on the stored row, runs of at most 62 and a count before every byte above
    // 63, as DPL printers want them.
    TPcxLayout dpl;
    dpl.Width = 8;
    dpl.Height = 1;
    dpl.WidenWindow = true;
    dpl.MaxRun = 62;
    dpl.LiteralLimit = 63;
    const QByteArray narrow = writePcx("\xF0\x00", 2, dpl);
    EXPECT_EQ(15, word(narrow, 8));
    EXPECT_EQ(QByteArray("\x0F\xC1\xFF"), narrow.mid(128));
    dpl.Width = 160;
    const QByteArray white = writePcx(QByteArray(20, '\0').constData(), 20, dpl);
    EXPECT_EQ(159, word(white, 8));
    EXPECT_EQ(QByteArray("\xD4\xFF"), white.mid(128)); // 20 white bytes in one run
}

TEST(PcxWriter, RunsNeverPassTheirLimit) {
    TPcxLayout layout;
    layout.Width = 1600; // 200 bytes of one value per row
    layout.Height = 1;
    for (const int32_t maxRun : {62, 63}) {
        layout.MaxRun = maxRun;
        const QByteArray file = writePcx(QByteArray(200, '\0').constData(), 200, layout);
        const QByteArray coded = file.mid(128);
        int decoded = 0;
        for (int i = 0; i < coded.size(); i += 2) {
            const int count = static_cast<uint8_t>(coded[i]) & 0x3F;
            EXPECT_LE(count, maxRun);
            decoded += count;
        }
        EXPECT_EQ(200, decoded);
    }
}

TEST(PcxWriter, PillowReadsThePicture) {
    REQUIRE_PEER(vantu::testing::pillowPresent(), "python3-pil");
    for (const bool widen : {false, true}) {
        for (const int32_t width : {1, 13, 16, 17, 31, 700}) {
            SCOPED_TRACE(std::to_string(width) + (widen ? " widened" : ""));
            QStringList pixels;
            const QByteArray rows = pictureRows(width, 9, pixels);
            TPcxLayout layout;
            layout.Width = width;
            layout.Height = 9;
            layout.HeaderResolution1 = 203;
            layout.HeaderResolution2 = 203;
            layout.WidenWindow = widen;
            const vantu::testing::PillowImage image = vantu::testing::readWithPillow(
                writePcx(rows.constData(), pcxBytesPerLine(width), layout));
            ASSERT_TRUE(image.read) << image.error.toStdString();
            EXPECT_EQ(QString("PCX"), image.format);
            const int32_t shown = widen ? pcxBytesPerLine(width) * 8 : width;
            EXPECT_EQ(shown, image.width);
            EXPECT_EQ(203, image.dpiX);
            QStringList cut;
            for (const QString& row : image.rows) {
                cut << row.left(width);
                EXPECT_EQ(QString(shown - width, '0'), row.mid(width));
            }
            EXPECT_EQ(pixels, cut);
        }
    }
}

} // namespace
