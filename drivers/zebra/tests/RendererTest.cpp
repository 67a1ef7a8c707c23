// The labels the driver writes, drawn by an independent ZPL renderer: bar codes decode to their
// data, texts stand at their origin, pictures show their pixels.
#include "ZebraTest.h"

#include "ZplReader.h"
#include "ZplRenderer.h"
#include "platform/testing/BarcodeReaders.h"
#include "platform/testing/Peer.h"

#include <QImage>
#include <QTemporaryDir>

using namespace vantu;
using namespace vantu::zebra;
using namespace vantu::zebra::testing;
using vantu::drvengine::testing::counterLabels;
using vantu::testing::readWithZXing;

namespace {

class Renderer : public ZebraTest {
protected:
    void SetUp() override {
        ZebraTest::SetUp();
        REQUIRE_PEER(zplRendererInstalled(), ZplRendererPeer);
        REQUIRE_PEER("ZXingReader");
    }
    // The labels of the stream, 100 x 50 mm at 8 dots per millimetre.
    TRenderedLabels render(const QByteArray& Zpl) {
        TRenderedLabels labels = renderZpl(Zpl, m_out.path(), 100, 50, 8);
        EXPECT_TRUE(labels.Error.isEmpty()) << labels.Error.toStdString();
        return labels;
    }
    // The bar code in the part of a label below Top.
    std::optional<std::string> decode(const TRenderedLabels& Labels, int Index, int Top = 0) {
        const QString file = m_out.filePath(QStringLiteral("part-%1.png").arg(Index));
        const QImage& image = Labels.Images[Index];
        image.copy(0, Top, image.width(), image.height() - Top).save(file);
        return readWithZXing(file.toStdString());
    }
    // The rectangle of the dark pixels inside Area.
    static QRect inked(const QImage& Image, const QRect& Area) {
        QRect found;
        for (int y = Area.top(); y <= Area.bottom(); ++y)
            for (int x = Area.left(); x <= Area.right(); ++x)
                if (qGray(Image.pixel(x, y)) < 128)
                    found |= QRect(x, y, 1, 1);
        return found;
    }

    QTemporaryDir m_out;
};

TEST_F(Renderer, CounterLabelsShowTheirTextAndDecodeToTheirCounter) {
    if (HasFatalFailure() || IsSkipped())
        return;
    const TRenderedLabels labels = render(runJob(Z4000, counterLabels(12)));
    ASSERT_EQ(12, labels.Images.size());
    for (int i = 0; i < 12; ++i) {
        const std::string counter = QString("%1").arg(i + 1, 4, 10, QChar('0')).toStdString();
        EXPECT_EQ(counter, decode(labels, i, 90).value_or("<none>")) << "label " << i + 1;
        // The text of font A, 27 dots high, from its origin (20, 30).
        const QRect text = inked(labels.Images[i], QRect(0, 0, 400, 90));
        EXPECT_GE(text.left(), 20);
        EXPECT_LE(text.left(), 24);
        EXPECT_GE(text.top(), 30);
        EXPECT_LE(text.bottom(), 30 + 27);
    }
}

// The kinds the renderer draws (it has no EAN-8, UPC, Code 93 or Codabar; their commands are
// checked by the reader), with data that has no invocation code inside it.
TEST_F(Renderer, BarcodesDecodeToTheirData) {
    if (HasFatalFailure() || IsSkipped())
        return;
    struct Case {
        int Type;
        const char* Data;
        const char* Decoded;
    };
    const Case cases[] = {
        {2, "590123412345", "5901234123457"},
        {7, "12345678", "12345678"},
        {7, "Code 128", "Code 128"},
        {6, "0123", "0123"},
        {18, "123456", "123456"},
        {19, "CODE39", "CODE39"},
    };
    QByteArray stream;
    for (const Case& c : cases)
        stream += runJob(Z4000, {{barcodeObject("", QPoint(40, 40), c.Data, c.Type)}});
    const TRenderedLabels labels = render(stream);
    ASSERT_EQ(int(std::size(cases)), labels.Images.size());
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(std::string(cases[i].Decoded), decode(labels, int(i)).value_or("<none>"))
            << cases[i].Type << " " << cases[i].Data;
}

TEST_F(Renderer, PicturesShowTheirPixelsPlainAndCompressed) {
    if (HasFatalFailure() || IsSkipped())
        return;
    QImage picture(61, 37, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((x / 5 + y / 3) % 3 == 0 || y == 20 || x == 60)
                picture.setPixel(x, y, qRgb(0, 0, 0));
    TTestObject object;
    object.Kind = TTestObject::Picture;
    object.Origin = QPoint(100, 80);
    object.Bounds = QRect(object.Origin, picture.size());
    object.Image = picture;
    QByteArray stream;
    for (int compressed : {0, 1}) {
        setSetting(Z4000, "Graphic High Speed", compressed);
        stream += runJob(Z4000, {{object}});
    }
    const TRenderedLabels labels = render(stream);
    ASSERT_EQ(2, labels.Images.size());
    for (int i = 0; i < 2; ++i) {
        int wrong = 0;
        for (int y = -2; y < picture.height() + 2; ++y)
            for (int x = -2; x < picture.width() + 2; ++x) {
                const bool expected =
                    picture.rect().contains(x, y) && qGray(picture.pixel(x, y)) < 128;
                const bool drawn = qGray(labels.Images[i].pixel(100 + x, 80 + y)) < 128;
                wrong += expected != drawn ? 1 : 0;
            }
        EXPECT_EQ(0, wrong) << (i == 0 ? "plain" : "compressed");
    }
}

} // namespace
