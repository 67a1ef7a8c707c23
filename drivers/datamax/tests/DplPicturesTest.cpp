// Pictures: the image downloads in the three encodings, cut out of the command file by the DPL
// reader; the seven-bit ASCII rows decoded by the reader, the BMP and PCX files decoded by
// Pillow, each equal to the picture the job printed. Names stay apart within a job.
#include "DplTest.h"

#include "platform/testing/Peer.h"
#include "platform/testing/Pillow.h"

#include <QImage>

using namespace vantu;
using namespace vantu::datamax;
using namespace vantu::datamax::testing;

namespace {

// Rows of '1' (printed) and '0'.
QStringList pixelRows(const QImage& Image) {
    QStringList rows;
    for (int y = 0; y < Image.height(); ++y) {
        QString row;
        for (int x = 0; x < Image.width(); ++x)
            row += qGray(Image.pixel(x, y)) < 128 ? '1' : '0';
        rows << row;
    }
    return rows;
}

QStringList hexRows(const TDplImage& Image, int32_t Width) {
    QStringList rows;
    // The rows come bottom row first.
    for (auto row = Image.HexRows.rbegin(); row != Image.HexRows.rend(); ++row) {
        QString bits;
        for (int x = 0; x < Width; ++x)
            bits += (static_cast<uint8_t>((*row)[x / 8]) >> (7 - x % 8)) & 1 ? '1' : '0';
        rows << bits;
    }
    return rows;
}

class DplPictures : public DplTest {
protected:
    // A job of one label with the picture at (40, 60) in the encoding of the setting.
    TDplJob pictureJob(const QString& Model, const QString& File, int32_t Format,
                       const QImage& Image, int32_t Labels = 1) {
        setSetting(File, "Used GraphForm", QString::number(Format));
        TTestObject picture;
        picture.Kind = TTestObject::Picture;
        picture.Origin = QPoint(40, 60);
        picture.Bounds = QRect(picture.Origin, Image.size());
        picture.Image = Image;
        return runJob(Model, std::vector<TTestLabel>(static_cast<size_t>(Labels), {picture}));
    }
};

TEST_F(DplPictures, SevenBitAsciiRowsAreThePicture) {
    for (const int32_t width : {13, 16, 20, 33}) {
        const QImage image = testPicture(width, 9);
        const TDplJob job = pictureJob("DMX 400 (203 dpi)", "Dmx400.Ini", 0, image);
        ASSERT_EQ(1u, job.Stream.Images.size()) << width;
        const TDplImage& stored = job.Stream.Images[0];
        EXPECT_EQ('F', stored.Format);
        EXPECT_EQ('A', stored.Module);
        ASSERT_EQ(9u, stored.HexRows.size());
        // Rows of whole bytes raised to an even count: 20 pixels give 4 bytes, the last "00".
        EXPECT_EQ(((width + 7) / 8 + 1) / 2 * 2, stored.HexRows[0].size()) << width;
        EXPECT_EQ(pixelRows(image), hexRows(stored, width)) << width;
        // Placed where the picture's bottom left corner lies: row 196.85 - 69 k, column 40 k.
        ASSERT_EQ(1u, job.Stream.Labels.size());
        const TDplRecord& placement = job.Stream.Labels[0].Records.at(0);
        EXPECT_EQ(TDplRecord::Image, placement.Kind);
        EXPECT_EQ(163, placement.Row);
        EXPECT_EQ(20, placement.Column);
        EXPECT_EQ(QByteArray("116320"), placement.Data);
    }
    const TDplJob job = pictureJob("DMX 400 (203 dpi)", "Dmx400.Ini", 0, testPicture(20, 2));
    EXPECT_TRUE(job.Commands.contains("\x02IAAF116620\r\n8004"));
    EXPECT_TRUE(job.Commands.contains("00\r\nFFFF\r\n"));
}

TEST_F(DplPictures, BmpAndPcxFilesDecodeToThePicture) {
    REQUIRE_PEER(vantu::testing::pillowPresent(), "python3-pil");
    struct Case {
        const char* model;
        const char* file;
        int32_t width;
        int32_t height;
    };
    const Case cases[] = {
        {"DMX 400 (203 dpi)", "Dmx400.Ini", 13, 10},
        {"DMX 400 (203 dpi)", "Dmx400.Ini", 32, 7},
        {"DMX 600 (300 dpi)", "DMX600.Ini", 37, 12},
        // Long runs of white and black.
        {"I4406 (406 dpi)", "I4406.Ini", 700, 5},
    };
    for (const Case& c : cases) {
        QImage image = testPicture(c.width, c.height);
        if (c.width > 100) {
            image.fill(0);
            for (int y = 0; y < c.height; ++y)
                for (int x = 300; x < 650; ++x)
                    image.setPixel(x, y, 1);
        }
        const QStringList expected = pixelRows(image);
        const int32_t dpi = findDplModel(c.model)->Resolution;
        for (const int32_t format : {1, 2}) {
            const TDplJob job = pictureJob(c.model, c.file, format, image);
            ASSERT_EQ(1u, job.Stream.Images.size()) << c.model;
            const TDplImage& stored = job.Stream.Images[0];
            EXPECT_EQ(format == 1 ? 'P' : 'B', stored.Format);
            // The immediate commands are off during the binary data, and the pause toggled
            // three times after it.
            EXPECT_EQ((QList<QByteArray>{"D", "B", "B", "B"}), job.Stream.Immediate);
            const vantu::testing::PillowImage decoded = vantu::testing::readWithPillow(stored.File);
            ASSERT_TRUE(decoded.read) << decoded.error.toStdString();
            ASSERT_EQ(c.height, decoded.rows.size()) << c.model << " " << format;
            if (format == 2) {
                EXPECT_EQ(QString("BMP"), decoded.format);
                EXPECT_EQ(c.width, decoded.width);
                // 4000 pels per metre.
                EXPECT_EQ(102, decoded.dpiX);
                EXPECT_EQ(expected, decoded.rows) << c.model;
            } else {
                // The window spans whole 16-pixel words; the pixels past the picture are white.
                const int32_t stored16 = (c.width + 15) / 16 * 16;
                EXPECT_EQ(QString("PCX"), decoded.format);
                EXPECT_EQ(stored16, decoded.width);
                EXPECT_EQ(dpi, decoded.dpiX);
                EXPECT_EQ(dpi, decoded.dpiY);
                QStringList cut;
                for (const QString& row : decoded.rows) {
                    cut << row.left(c.width);
                    EXPECT_EQ(QString(stored16 - c.width, '0'), row.mid(c.width));
                }
                EXPECT_EQ(expected, cut) << c.model;
            }
        }
    }
}

TEST_F(DplPictures, EveryPictureOfTheJobHasANameOfItsOwn) {
    const QImage image = testPicture(16, 4);
    TTestObject picture;
    picture.Kind = TTestObject::Picture;
    picture.Origin = QPoint(40, 60);
    picture.Bounds = QRect(picture.Origin, image.size());
    picture.Image = image;
    setSetting("Dmx400.Ini", "Used GraphForm", "0");
    // Two pictures at one place on the first label, one on the second.
    const TDplJob job = runJob("DMX 400 (203 dpi)", {{picture, picture}, {picture}});
    QList<QByteArray> names;
    for (const TDplImage& stored : job.Stream.Images)
        names << stored.Name;
    EXPECT_EQ((QList<QByteArray>{"116520", "116520N1", "216520"}), names);
    ASSERT_EQ(2u, job.Stream.Labels.size());
    EXPECT_EQ(QByteArray("116520N1"), job.Stream.Labels[0].Records.at(1).Data);
    EXPECT_EQ(QByteArray("216520"), job.Stream.Labels[1].Records.at(0).Data);

    // Counter, row and column run together: (1, 23) and (12, 3) would both give "1123".
    auto model = jobModel("DMX 400 (203 dpi)");
    EXPECT_EQ(QByteArray("1123"), model->PictureName("1123"));
    EXPECT_EQ(QByteArray("1123N1"), model->PictureName("1123"));
    EXPECT_EQ(QByteArray("1124"), model->PictureName("1124"));
}

TEST_F(DplPictures, APictureWiderThanTheAsciiRowFailsTheLabel) {
    setSetting("Dmx400.Ini", "Used GraphForm", "0");
    TTestObject picture;
    picture.Kind = TTestObject::Picture;
    picture.Origin = QPoint(40, 60);
    picture.Image = testPicture(2100, 2);
    picture.Bounds = QRect(picture.Origin, picture.Image.size());
    auto driver = newDriver();
    drvengine::testing::TTestJob job;
    const auto result =
        drvengine::testing::runDriverJob(*driver, job, "DMX 400 (203 dpi)", 1, {{picture}});
    EXPECT_EQ(QList<int32_t>{-1}, result.FieldAnswers);
    EXPECT_EQ(QList<int32_t>{-1}, result.EndLabelAnswers);
    EXPECT_EQ(
        QStringList{"Erreur fatale\r\nThe picture at 40, 60 cannot be printed: its row length "
                    "264 does not fit the 2 digits of its DPL record."},
        m_messages.texts());
}

// An encoding the settings name but the driver does not have would place a picture never
// stored: the default BMP is loaded instead.
TEST_F(DplPictures, AnEncodingTheDriverDoesNotHaveLoadsTheBmpEncoding) {
    setSetting("Dmx400.Ini", "Used GraphForm", "3");
    auto model = jobModel("DMX 400 (203 dpi)");
    const QByteArray rows(8, '\xFF');
    drvengine::TDriverFieldRecord r = fieldRecord(6, 40, 60, rows);
    r.Picture.Width = 16;
    r.Picture.Height = 4;
    model->AddField(r);
    EXPECT_TRUE(sequence('I').contains("\x02IAB116520\r\nBM")) << sequence('I').toStdString();
    EXPECT_EQ(QByteArray("1Y1100001650020116520\r\n"), sequence('R'));
}

} // namespace
