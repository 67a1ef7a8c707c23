// Pictures downloaded as ZPL graphics, plain or compressed, and recalled at their place.
#include "ZebraTest.h"

#include "ZplReader.h"
#include "drivers/zebra/MarkBitmapField.h"

#include <QImage>
#include <QRandomGenerator>

using namespace vantu;
using namespace vantu::zebra;
using namespace vantu::zebra::testing;

namespace {

// A picture whose rows are the given bytes, a set bit printed.
QImage imageOf(const QList<QByteArray>& Rows, int Width) {
    // The height is the number of rows and each row must hold at least ceil(Width / 8) bytes. Bits
    // past Width are dropped: with five bytes and a width of 37, the last three bits of a row
    // never reach the image.
    QImage image(Width, static_cast<int>(Rows.size()), QImage::Format_RGB32);
    image.fill(Qt::white);
    // The highest bit of a byte is its leftmost pixel: x = 10 reads byte 1 with the mask 0x80 >> 2
    // = 0x20.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < Width; ++x)
            if (static_cast<uint8_t>(Rows[y][x / 8]) & (0x80 >> (x % 8)))
                image.setPixel(x, y, qRgb(0, 0, 0));
    return image;
}

// The name decides where the recall goes: an unnamed picture is recalled in the O file with the
// fixed fields, a named one in the P file. The bounds are the image's own size, so one pixel
// stands for one dot.
TTestObject picture(const QImage& Image, QPoint At, const QString& Name = {}) {
    TTestObject object;
    object.Kind = TTestObject::Picture;
    object.Name = Name;
    object.Marker = Name.isEmpty() ? 0 : 2;
    object.Origin = At;
    object.Bounds = QRect(At, Image.size());
    object.Image = Image;
    return object;
}

// The bits of a picture, rows of ceil(width / 8) bytes.
QByteArray bitsOf(const QImage& Image) {
    // Rounds up, so a partly used last byte still counts: a width of 37 gives 44 / 8 = 5 bytes.
    // The unused low bits stay 0, as the driver must send them.
    const int rowBytes = (Image.width() + 7) / 8;
    QByteArray bits(rowBytes * Image.height(), '\0');
    // The inverse of imageOf: a pixel darker than mid grey sets its bit, with the same
    // left-to-right bit order.
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if (qGray(Image.pixel(x, y)) < 128)
                bits[y * rowBytes + x / 8] =
                    char(uint8_t(bits[y * rowBytes + x / 8]) | (0x80 >> (x % 8)));
    return bits;
}

class PictureField : public ZebraTest {};

TEST_F(PictureField, TheWorkedExamplePlainAndCompressed) {
    // Twelve black pixels make the row FF F0, its last four bits blank; two rows of two bytes give
    // the total 4. The graphic's name is G, then y, then x: 120 and 340 make G120340.
    QImage black(12, 2, QImage::Format_RGB32);
    black.fill(Qt::black);
    TLabelFiles files = labelFiles(Z4000, {picture(black, QPoint(340, 120))});
    EXPECT_EQ(QByteArray("~DGR:G120340,4,2,\r\nFFF0\r\nFFF0\r\n\r\n"), files.S);
    EXPECT_EQ(QByteArray("^FO340,120^FR^XGR:G120340^FS\r\n"), files.O);
    EXPECT_TRUE(files.P.isEmpty());

    // In the compressed form H repeats the next digit twice, so HFF0 reads F, F, F, 0, and the
    // colon stands for a row equal to the one above it. The name "Logo" moves the recall to the P
    // file, but the download stays in S and keeps the name made from the place.
    setSetting(Z4000, "Graphic High Speed", 1);
    files = labelFiles(Z4000, {picture(black, QPoint(340, 120), "Logo")});
    EXPECT_EQ(QByteArray("~DGR:G120340,4,2,\r\nHFF0\r\n:\r\n\r\n"), files.S);
    EXPECT_EQ(QByteArray("^FO340,120^FR^XGR:G120340^FS\r\n"), files.P);
}

TEST_F(PictureField, RowBytesMasksAndTotals) {
    struct Case {
        int Width;
        int Height;
        const char* Header;
        const char* Row;
    };
    // The second number in the header is height times row bytes: 9 pixels need 2 bytes, so 10 rows
    // make 20. Of the second byte one pixel is in use, hence 80 and not FF although the image is
    // all black.
    const Case cases[] = {
        {8, 3, "~DGR:G00,3,1,", "FF"},
        {9, 3, "~DGR:G00,6,2,", "FF80"},
        {9, 10, "~DGR:G00,20,2,", "FF80"},
        {17, 1, "~DGR:G00,3,3,", "FFFF80"},
    };
    for (const Case& c : cases) {
        QImage black(c.Width, c.Height, QImage::Format_RGB32);
        black.fill(Qt::black);
        const QByteArray s = labelFiles(Z4000, {picture(black, QPoint(0, 0))}).S;
        EXPECT_TRUE(s.startsWith(QByteArray(c.Header) + "\r\n")) << s.data();
        // Compression is off here, so equal rows are written out in full and their count must
        // match the height.
        EXPECT_EQ(c.Height, s.count(QByteArray(c.Row) + "\r\n")) << c.Width;
    }
}

TEST_F(PictureField, CompressedRows) {
    struct Case {
        QList<QByteArray> Rows;
        const char* Encoded;
    };
    // The low digit of 10 and the 44 digits of 22 zero bytes form one run of 45 zeros. It crosses
    // a byte boundary, so the encoder has to count hex digits, not bytes: h is 40, K is 5.
    const QByteArray zeros45 = QByteArray("\x10") + QByteArray(22, '\0') + "\xFF";
    // 211 zero bytes and the high digit of 01 make 423 zeros, more than the 419 that zY counts
    // (400 + 19). The rest follows as I0 for three more and the plain digits 01.
    const QByteArray zeros423 = QByteArray(211, '\0') + "\x01";
    // A comma fills the rest of a row with zeros and an exclamation mark fills it with ones, so 12
    // FF becomes "12!". The explicit lengths are needed because some rows contain zero bytes, at
    // which a plain C string would end.
    const Case cases[] = {
        {{QByteArray("\xAB\x30\x00", 3)}, "AB30,\r\n"},
        {{QByteArray("\x12\xFF", 2)}, "12!\r\n"},
        {{QByteArray("\x1F\xFF", 2)}, "1F!\r\n"},
        {{QByteArray("\x12\x34", 2), QByteArray("\x00\x00", 2), QByteArray("\x00\x00", 2)},
         "1234\r\n,\r\n:\r\n"},
        {{QByteArray("\xFF\xFF", 2), QByteArray("\x00\x01", 2)}, "!\r\nH001\r\n"},
        {{zeros45}, "1hK0!\r\n"},
        {{zeros423}, "zY0I001\r\n"},
    };
    for (const Case& c : cases) {
        QByteArray rows;
        for (const QByteArray& row : c.Rows)
            rows += row;
        const int rowBytes = static_cast<int>(c.Rows[0].size());
        EXPECT_EQ(QByteArray(c.Encoded),
                  TMarkBitmapField::EncodeRows(rows, rowBytes, rowBytes, int(c.Rows.size()), true))
            << c.Encoded;
        // Back through the reader, as the printer reads them.
        const QByteArray download = "~DGR:P," + QByteArray::number(rows.size()) + "," +
                                    QByteArray::number(rowBytes) + ",\r\n" + c.Encoded;
        // Decoding checks the meaning as well as the text: "1hK0!" must expand to 1 + 45 + 2 = 48
        // digits, the 24 bytes of its row.
        const TZplReader reader(download);
        EXPECT_TRUE(reader.Errors.isEmpty()) << reader.Errors.join("; ").toStdString();
        EXPECT_EQ(rows.toHex(), reader.Graphics.value("P").Bytes.toHex()) << c.Encoded;
    }
}

TEST_F(PictureField, TheReaderGetsTheSourcePixelsBackPlainAndCompressed) {
    QList<QByteArray> rows;
    // The fixed seed gives the same rows on each run, so a failure can be repeated.
    QRandomGenerator random(34);
    for (int y = 0; y < 23; ++y) {
        QByteArray row(5, '\0');
        for (char& byte : row)
            byte = char(y % 4 == 0 ? 0 : y % 4 == 1 ? 0xFF : random.generate() & 0xFF);
        rows << row;
    }
    // Both rows are random, so without this copy a repeated row with mixed content would be
    // unlikely to occur.
    rows[7] = rows[6];
    const QImage image = imageOf(rows, 37);
    for (int compressed : {0, 1}) {
        SetUp();
        setSetting(Z4000, "Graphic High Speed", compressed);
        const TZplReader reader(runJob(Z4000, {{picture(image, QPoint(40, 60))}}));
        EXPECT_TRUE(reader.Errors.isEmpty()) << reader.Errors.join("; ").toStdString();
        const TZplGraphic graphic = reader.Graphics.value("G6040");
        EXPECT_EQ(compressed != 0, graphic.Compressed);
        EXPECT_EQ(5, graphic.RowBytes);
        // Compared with the image's bits and not with the source rows: at 37 pixels a full row
        // ends in F8, not FF, because three bits of its last byte lie outside the picture.
        EXPECT_EQ(bitsOf(image).toHex(), graphic.Bytes.toHex());
        ASSERT_EQ(1, reader.Labels.size());
        const TZplField* recall = reader.Labels[0].fieldAt(40, 60);
        ASSERT_TRUE(recall);
        EXPECT_EQ(QByteArray("R:G6040"), recall->Graphic);
    }
}

TEST_F(PictureField, PicturesAtDifferentPlacesHaveDifferentShortNames) {
    QImage black(8, 1, QImage::Format_RGB32);
    black.fill(Qt::black);
    // y followed by x is ambiguous: (340, 12) and (40, 123) both give G12340, and (12345, 6789)
    // would give a name longer than the eight characters ZPL allows. The two places that cannot
    // have their plain name take G1 and G2. The last picture repeats the first place, so it shares
    // that name and G12340 is downloaded twice.
    const QByteArray s =
        labelFiles(Z4000, {picture(black, QPoint(340, 12)), picture(black, QPoint(40, 123)),
                           picture(black, QPoint(12345, 6789)), picture(black, QPoint(340, 12))})
            .S;
    const TZplReader reader(s);
    EXPECT_EQ(QList<QByteArray>({"G1", "G12340", "G2"}), reader.Graphics.keys());
    EXPECT_EQ(2, s.count("~DGR:G12340,"));
    EXPECT_EQ(1, s.count("~DGR:G1,"));
    EXPECT_EQ(1, s.count("~DGR:G2,"));
}

TEST_F(PictureField, StoredFormatsTakeOnlyTheirOwnPictures) {
    QImage black(8, 1, QImage::Format_RGB32);
    black.fill(Qt::black);
    // The names G11 and G22 come from the places, so they tell the unnamed picture from the named
    // one in the commands.
    const TTestLabel label{picture(black, QPoint(1, 1)), picture(black, QPoint(2, 2), "Photo")};
    // Mode 2 must send the changing picture without the fixed one, and mode 1 the reverse. Sending
    // both would repeat a download that belongs to the other half of the job.
    setSetting(Z4000, "Work Mode", 2);
    QByteArray commands = runJob(Z4000, {label});
    EXPECT_FALSE(commands.contains("~DGR:G11,"));
    EXPECT_TRUE(commands.contains("~DGR:G22,"));
    setSetting(Z4000, "Work Mode", 1);
    commands = runJob(Z4000, {label});
    EXPECT_TRUE(commands.contains("~DGR:G11,"));
    EXPECT_FALSE(commands.contains("~DGR:G22,"));
}

} // namespace
