// Pictures: the PCX files cut out of the "GM" downloads (or the QB's "GX") by the EPL2 reader,
// decoded by Pillow and by netpbm's pcxtoppm, each equal to the picture the job printed, for
// odd and even widths, the widening of the P and QB families and long runs; names per position.
#include "EplTest.h"

#include "platform/testing/Peer.h"
#include "platform/testing/Pillow.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>

using namespace vantu;
using namespace vantu::epl;
using namespace vantu::epl::testing;

namespace {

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

// The PCX file as pcxtoppm decodes it: rows of '1' (dark) and '0', and the width it declares.
QStringList pcxtoppmRows(const QByteArray& Pcx, int& Width, QString& Error) {
    QProcess process;
    process.start(QStringLiteral("pcxtoppm"), {});
    process.write(Pcx);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        Error = QString::fromLocal8Bit(process.readAllStandardError());
        return {};
    }
    const QImage image = QImage::fromData(process.readAllStandardOutput(), "PPM");
    Width = image.width();
    return pixelRows(image);
}

class EplPictures : public EplTest {
protected:
    TEplJob pictureJob(const QString& Model, const QImage& Image, int32_t Labels = 1,
                       QPoint Origin = QPoint(45, 120)) {
        TTestObject picture;
        picture.Kind = TTestObject::Picture;
        picture.Origin = Origin;
        picture.Bounds = QRect(picture.Origin, Image.size());
        picture.Image = Image;
        return runJob(Model, std::vector<TTestLabel>(static_cast<size_t>(Labels), {picture}));
    }
};

QImage runs(int Width, int Height) {
    QImage image(Width, Height, QImage::Format_Mono);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    image.fill(0);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            image.setPixel(x, y, (y % 3 == 0) || (x > Width - 9 && y % 2 == 0) ? 1 : 0);
    return image;
}

} // namespace

TEST_F(EplPictures, StoredPcxDecodesToThePictureInBothPeers) {
    REQUIRE_PEER(vantu::testing::pillowPresent(), "python3-pil");
    REQUIRE_PEER("pcxtoppm");
    const struct {
        const char* Model;
        QImage Image;
        int DeclaredWidth; // the P and QB families widen rows to whole 16 pixels
    } cases[] = {
        {"TLP 2844 (200 dpi)", testPicture(13, 9), 13},
        {"TLP 2844 (200 dpi)", testPicture(16, 7), 16},
        {"TLP 2844 (200 dpi)", testPicture(33, 12), 33},
        {"Companion+ (200 dpi)", testPicture(24, 5), 24},
        {"Orion (200 dpi)", testPicture(13, 9), 16},
        {"Orion (200 dpi)", testPicture(24, 9), 32},
        {"P-2242 (200 dpi)", testPicture(40, 3), 48},
        {"TLP 2844 (200 dpi)", runs(600, 4), 600},
        {"Orion (200 dpi)", runs(1000, 3), 1008},
    };
    for (const auto& c : cases) {
        const TEplJob job = pictureJob(c.Model, c.Image);
        ASSERT_EQ(1u, job.Stream.Graphics.size()) << c.Model;
        const QByteArray& pcx = job.Stream.Graphics.begin()->second;
        EXPECT_EQ("G12045", job.Stream.Graphics.begin()->first);
        ASSERT_EQ(1u, job.Stream.Labels.size());
        const TEplElement& placed = job.Stream.Labels[0].Elements.back();
        EXPECT_EQ("GG", placed.Kind);
        EXPECT_EQ((std::vector<int64_t>{45, 120}), placed.Numbers);

        QStringList expected = pixelRows(c.Image);
        for (QString& row : expected)
            row = row.leftJustified(c.DeclaredWidth, '0');
        const vantu::testing::PillowImage pil = vantu::testing::readWithPillow(pcx);
        ASSERT_TRUE(pil.read) << c.Model << " " << pil.error.toStdString();
        EXPECT_EQ("PCX", pil.format);
        EXPECT_EQ(c.DeclaredWidth, pil.width) << c.Model << " " << c.Image.width();
        EXPECT_EQ(203, pil.dpiX);
        EXPECT_EQ(expected, pil.rows) << c.Model << " " << c.Image.width();
        int width = 0;
        QString error;
        EXPECT_EQ(expected, pcxtoppmRows(pcx, width, error))
            << c.Model << " " << c.Image.width() << " " << error.toStdString();
        EXPECT_EQ(c.DeclaredWidth, width);
    }
}

TEST_F(EplPictures, QBSendsThePictureWithTheLabel) {
    REQUIRE_PEER(vantu::testing::pillowPresent(), "python3-pil");
    const QImage image = testPicture(21, 6);
    const TEplJob job = pictureJob("QB-450 (300 dpi)", image);
    ASSERT_EQ(1, job.Stream.InlineGraphics.size());
    const vantu::testing::PillowImage pil =
        vantu::testing::readWithPillow(job.Stream.InlineGraphics[0]);
    ASSERT_TRUE(pil.read) << pil.error.toStdString();
    QStringList expected = pixelRows(image);
    for (QString& row : expected)
        row = row.leftJustified(32, '0');
    EXPECT_EQ(expected, pil.rows);
    EXPECT_EQ(306, pil.dpiX);
    // With a memory card the picture is stored as on the other families.
    setSetting("QB450V.Ini", "MemoryCard", "1");
    const TEplJob stored = pictureJob("QB-450 (300 dpi)", image);
    EXPECT_EQ(1u, stored.Stream.Graphics.size());
}

TEST_F(EplPictures, FixedPictureGoesOnceAndPositionsKeepTheirNames) {
    const QImage image = testPicture(16, 4);
    TTestObject a;
    a.Kind = TTestObject::Picture;
    a.Origin = QPoint(340, 12);
    a.Bounds = QRect(a.Origin, image.size());
    a.Image = image;
    TTestObject b = a;
    b.Origin = QPoint(40, 123);
    b.Bounds = QRect(b.Origin, image.size());
    // In the stored form (work mode 0), or in the fixed part that goes with every label
    // (work mode 3).
    for (const char* workMode : {"0", "3"}) {
        SCOPED_TRACE(workMode);
        setSetting("TLP2844.ini", "Work Mode", workMode);
        const TEplJob job = runJob("TLP 2844 (200 dpi)", {{a, b}, {a, b}, {a, b}});
        // "G" + y + x gives G12340 for both: the second takes a name of its own.
        EXPECT_EQ(2u, job.Stream.Graphics.size());
        EXPECT_EQ(2, job.Commands.count("GM\""));
        ASSERT_EQ(3u, job.Stream.Labels.size());
        for (const TEplLabel& label : job.Stream.Labels) {
            QByteArrayList names;
            for (const TEplElement& e : label.Elements)
                if (e.Kind == "GG")
                    names << e.Data;
            ASSERT_EQ(2, names.size());
            EXPECT_EQ("G12340", names[0]);
            EXPECT_NE(names[0], names[1]);
            EXPECT_LE(names[1].size(), 8);
        }
    }
}
