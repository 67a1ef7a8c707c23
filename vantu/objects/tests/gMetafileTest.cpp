// Our metafile player: a Windows metafile against the libwmf reader, an enhanced metafile's
// ink where its records put it, sizes, unknown records, damaged files, and the placeholder
// recorded for a missing linked metafile.
#include "ShapeFixtures.h"

#include "platform/testing/TempHome.h"
#include "testing/PainterPrinter.h"
#include "testing/RecordingPrinter.h"
#include "vantu/document/gBitmapData.h"
#include "vantu/objects/gBitmapFacade.h"
#include "vantu/objects/gMetafilePlayer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QPicture>
#include <QtEndian>

using namespace vantu;
using namespace vantu::objects;
using namespace vantu::objects::testing;

namespace {

QImage played(const QByteArray& Bytes, int W, int H) {
    EnsureGuiApp();
    QImage I = Canvas(W, H);
    QPainter P(&I);
    EXPECT_TRUE(TMetafilePlayer(Bytes).Play(P, QRectF(0, 0, W, H)));
    return I;
}

// The share of A's ink that has ink of B within Reach pixels.
double inkCoveredBy(const QImage& A, const QImage& B, int Reach) {
    int Ink = 0, Covered = 0;
    for (int y = 0; y < A.height(); ++y)
        for (int x = 0; x < A.width(); ++x) {
            if (!IsInk(A.pixel(x, y)))
                continue;
            ++Ink;
            bool Found = false;
            for (int dy = -Reach; dy <= Reach && !Found; ++dy)
                for (int dx = -Reach; dx <= Reach && !Found; ++dx) {
                    const QPoint Q(x + dx, y + dy);
                    Found = B.rect().contains(Q) && IsInk(B.pixel(Q));
                }
            Covered += Found;
        }
    return Ink == 0 ? 0 : double(Covered) / Ink;
}

QColor at(const QImage& I, int X, int Y) {
    return QColor(I.pixel(X, Y));
}

} // namespace

TEST(Metafiles, WindowsMetafileLooksAsLibwmfDrawsIt) {
    REQUIRE_PEER("wmf2gd");
    vantu::testing::TempHome Home;
    const QByteArray Bytes = Fixture(QStringLiteral("picture.wmf"));
    ASSERT_FALSE(Bytes.isEmpty());
    const QString Png = Home.filePath(QStringLiteral("peer.png"));
    vantu::testing::runCommand(
        "wmf2gd --maxsize --maxwidth=288 --maxheight=144 -o " +
        vantu::testing::shellQuoted(Png.toStdString()) + " " +
        vantu::testing::shellQuoted((vantu::testing::sourceDir() +
                                     QStringLiteral("/vantu/objects/tests/fixtures/picture.wmf"))
                                        .toStdString()) +
        " 2>/dev/null");
    QImage Peer(Png);
    ASSERT_FALSE(Peer.isNull());
    Peer = Peer.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(Peer.size(), QSize(288, 144));
    const QImage Ours = played(Bytes, 288, 144);
    Ours.save(Home.filePath(QStringLiteral("ours.png")));
    EXPECT_GT(inkCoveredBy(Ours, Peer, 2), 0.97);
    EXPECT_GT(inkCoveredBy(Peer, Ours, 2), 0.97);
    // The fills agree: the red rectangle, the green triangle drawn with a reused slot, and
    // nothing inside the ellipse.
    for (const QImage* I : {&Ours, static_cast<const QImage*>(&Peer)}) {
        EXPECT_EQ(at(*I, 70, 70), QColor(255, 0, 0));
        EXPECT_EQ(at(*I, 220, 130), QColor(0, 160, 0));
        EXPECT_EQ(at(*I, 215, 50), QColor(Qt::white));
    }
    EXPECT_EQ(TMetafilePlayer(Bytes).Size(), QSizeF(192, 96));
}

TEST(Metafiles, EnhancedMetafileInksWhereItsRecordsSay) {
    const QByteArray Bytes = Fixture(QStringLiteral("picture.emf"));
    const TMetafilePlayer Player(Bytes);
    ASSERT_TRUE(Player.IsEnhanced());
    EXPECT_NEAR(Player.Size().width(), 40 * 96 / 25.4, 1e-9);
    EXPECT_NEAR(Player.Size().height(), 20 * 96 / 25.4, 1e-9);
    // The frame of 40 x 20 mm on a device of 10 pixels per millimetre: one pixel per unit.
    const QImage I = played(Bytes, 400, 200);
    EXPECT_EQ(at(I, 100, 100), QColor(255, 0, 0));
    EXPECT_EQ(at(I, 21, 100), QColor(Qt::black)); // the pen, 4 wide
    EXPECT_EQ(at(I, 300, 100), QColor(0, 0, 255));
    EXPECT_EQ(at(I, 200, 100), QColor(Qt::white));
    EXPECT_EQ(at(I, 100, 195), QColor(Qt::black)); // the polyline
    // The 2 x 2 bitmap stretched over (220, 185) to (380, 197), its bottom row stored first.
    EXPECT_EQ(at(I, 260, 187), QColor(Qt::white));
    EXPECT_EQ(at(I, 340, 187), QColor(0, 255, 0));
    EXPECT_EQ(at(I, 260, 195), QColor(0, 255, 0));
    EXPECT_EQ(at(I, 340, 195), QColor(Qt::white));

    // Twice the size: the same picture scaled.
    const QImage Big = played(Bytes, 800, 400);
    EXPECT_EQ(at(Big, 600, 200), QColor(0, 0, 255));
    EXPECT_EQ(at(Big, 200, 390), QColor(Qt::black));
}

TEST(Metafiles, UnknownRecordsAreSkippedAndDamagedFilesKeepWhatWasDrawn) {
    QByteArray Bytes = Fixture(QStringLiteral("picture.emf"));
    const uint32_t HeaderSize = qFromLittleEndian<uint32_t>(Bytes.constData() + 4);
    // A record of a kind the player does not know, right after the header.
    QByteArray Unknown(16, '\x07');
    qToLittleEndian<uint32_t>(200, Unknown.data());
    qToLittleEndian<uint32_t>(16, Unknown.data() + 4);
    Bytes.insert(HeaderSize, Unknown);
    QImage I = played(Bytes, 400, 200);
    EXPECT_EQ(at(I, 100, 100), QColor(255, 0, 0));
    EXPECT_EQ(at(I, 300, 100), QColor(0, 0, 255));

    // Cut in the middle of the ellipse's record: the rectangle stays, the ellipse is lost.
    const qsizetype Ellipse = Bytes.indexOf(QByteArray::fromHex("2a00000018000000"));
    ASSERT_GT(Ellipse, 0);
    I = played(Bytes.left(Ellipse + 12), 400, 200);
    EXPECT_EQ(at(I, 100, 100), QColor(255, 0, 0));
    EXPECT_EQ(at(I, 300, 100), QColor(Qt::white));

    // Not a metafile at all.
    EXPECT_FALSE(TMetafilePlayer(QByteArray("not a picture")).IsValid());
    EXPECT_TRUE(TMetafilePlayer(QByteArray()).Picture().isNull());
}

TEST(Metafiles, RecordedPicturePlaysOnAPrinterPage) {
    EnsureGuiApp();
    QByteArray Stored(4, '\0');
    const QByteArray Bytes = Fixture(QStringLiteral("picture.emf"));
    qToLittleEndian<int32_t>(int32_t(Bytes.size()), Stored.data());
    Stored += Bytes;
    const TMetafilePlayer Player = TMetafilePlayer::FromDocument(Stored);
    ASSERT_TRUE(Player.IsValid());
    const QPicture Picture = Player.Picture();
    EXPECT_EQ(Picture.boundingRect(), QRect(0, 0, 151, 76));
    QImage Page = Canvas(800, 400);
    Page.setDotsPerMeterX(qRound(300 / 0.0254));
    Page.setDotsPerMeterY(qRound(300 / 0.0254));
    {
        vantu::testing::TPainterPrinter Printer(Page);
        EXPECT_EQ(Printer.PlayMetafile(0, 0, 800, 400, Picture), 1);
    }
    EXPECT_EQ(at(Page, 200, 200), QColor(255, 0, 0));
    EXPECT_EQ(at(Page, 600, 200), QColor(0, 0, 255));
}

TEST(Metafiles, MissingLinkedMetafileShowsARecordedPlaceholderOfItsSize) {
    EnsureGuiApp();
    vantu::testing::TempHome Home;
    auto D = document::TBitmapData::CreateAt(10, 10);
    D->IsMetaFile = true;
    D->FileMissing = true;
    D->Width = 40;
    D->Height = 30;
    D->DrawPlaceholder(40, 30);
    const TMetafilePlayer Player = TMetafilePlayer::FromDocument(D->MetaFile.Data);
    ASSERT_TRUE(Player.IsEnhanced());
    EXPECT_EQ(Player.Size().toSize(), QSize(40, 30));
    // The frame and the broken-picture mark where the bitmap placeholder has them.
    const QImage I = played(D->MetaFile.Data.mid(4), 40, 30);
    EXPECT_EQ(at(I, 0, 5), QColor(160, 160, 160));
    EXPECT_EQ(at(I, 5, 5), QColor(255, 0, 0));
    EXPECT_EQ(at(I, 10, 5), QColor(Qt::black));
    EXPECT_EQ(at(I, 20, 20), QColor(Qt::white));

    // Shown on screen by the picture object, never printed.
    TBitmapFacade Facade(D.get());
    QImage Screen = Canvas(60, 60);
    {
        QPainter P(&Screen);
        document::TViewData V = MakeView(1);
        Facade.Draw(P, V);
    }
    EXPECT_EQ(at(Screen, 15, 15), QColor(255, 0, 0));
    vantu::testing::TRecordingPrinter Printer;
    document::TViewData V = MakeView(1);
    Facade.Print(Printer, V);
    EXPECT_TRUE(Printer.Metafiles.empty());

    // Read by a walker written from the published record layout, and by Pillow's header reader.
    REQUIRE_PEER(vantu::testing::runCommand(
                     "/usr/bin/python3 -c 'import PIL' 2>/dev/null && echo yes") == "yes\n",
                 "python3-pil");
    const QString File = Home.filePath(QStringLiteral("placeholder.emf"));
    QFile Out(File);
    ASSERT_TRUE(Out.open(QIODevice::WriteOnly));
    Out.write(D->MetaFile.Data.mid(4));
    Out.close();
    const std::string Script = R"(
import struct, sys
from PIL import Image
data = open(sys.argv[1], 'rb').read()
n_bytes, n_records, n_handles = struct.unpack_from('<IIH', data, 48)
assert n_bytes == len(data), (n_bytes, len(data))
at, count, types, pens = 0, 0, [], []
while at < len(data):
    kind, size = struct.unpack_from('<II', data, at)
    assert size >= 8 and size % 4 == 0 and at + size <= len(data)
    if kind == 38:
        slot, style, width, _, colour = struct.unpack_from('<IIiiI', data, at + 8)
        assert 0 < slot < n_handles
        pens.append(colour)
    if kind == 87:
        points = struct.unpack_from('<I', data, at + 24)[0]
        assert size == 28 + 4 * points
    types.append(kind)
    at += size
    count += 1
assert count == n_records and types[0] == 1 and types[-1] == 14
assert struct.unpack_from('<I', data, len(data) - 4)[0] == 20
image = Image.open(sys.argv[1])
print(image.size, image.info['wmf_bbox'], sorted(set(types)), hex(pens[-1]))
)";
    const QString ScriptFile = Home.filePath(QStringLiteral("walk.py"));
    QFile S(ScriptFile);
    ASSERT_TRUE(S.open(QIODevice::WriteOnly));
    S.write(QByteArray::fromStdString(Script));
    S.close();
    const std::string Output = vantu::testing::runCommand(
        "/usr/bin/python3 " + vantu::testing::shellQuoted(ScriptFile.toStdString()) + " " +
        vantu::testing::shellQuoted(File.toStdString()) + " 2>&1");
    EXPECT_EQ(Output, "(39, 29) (0, 0, 39, 29) [1, 14, 37, 38, 40, 87] 0xff\n");
}
