/*
 * Plays a metafile's records into the object's frame each time it is drawn, with no rendered
 * buffer in between. The glyph keeps its own copy of the bytes in the document's form, length
 * first, which both drawing and printing read. A data update refreshes that copy, and a variable's
 * value can replace it with the contents of another file.
 */
#include "vantu/objects/gEMFGlyph.h"

#include "vantu/document/gMonoGlyph.h"
#include "vantu/objects/gMetafilePlayer.h"

#include <QFile>
#include <QPainter>
#include <QPicture>
#include <QtEndian>

namespace vantu::objects {

using namespace document;

TEMFGlyph::TEMFGlyph(TBitmapData* AData) : TPictureGlyph(AData) {
    Init();
    Visible = true;
    LastViewAngle = 0;
}

void TEMFGlyph::UpdateFromData(TGlyphData_Ge& AData) {
    auto& D = static_cast<TBitmapData&>(AData);
    takeData(D);
    // The bytes are copied only when a render is due; otherwise the glyph's present metafile
    // stays.
    if (NeedsRender) {
        Metafile = D.MetaFile.Data;
        NeedsRender = false;
    }
    if (Decorator)
        Decorator->UpdateFromData(AData);
}

void TEMFGlyph::Draw(QPainter& Canvas, TViewData& View) {
    ViewAngleChanged = View.Angle != LastViewAngle;
    LastViewAngle = View.Angle;
    ViewPoints.assign(4, {});
    TGeometricGlyph::Draw(Canvas, View);
    turnViewPoints();
    const QRectF R = placed(GetViewAngle(), View.GetZoom());
    ScreenX = RoundEven(XOrigin);
    ScreenY = RoundEven(YOrigin);
    const TMetafilePlayer Player = TMetafilePlayer::FromDocument(Metafile);
    if (Disabled) {
        Canvas.fillRect(R, ColorOf(SelectionColor));
        // The records are first played on a white image so that the finished picture is combined
        // in one step: black takes the fill colour and white stays white.
        QImage Light(R.size().toSize(), QImage::Format_RGB32);
        Light.fill(Qt::white);
        {
            // This painter has its own scope because it must end before Light is drawn below.
            QPainter P(&Light);
            Player.Play(P, QRectF(QPointF(0, 0), R.size()));
        }
        Canvas.save();
        Canvas.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        Canvas.drawImage(R.topLeft(), Light);
        Canvas.restore();
        return;
    }
    Player.Play(Canvas, R);
}

void TEMFGlyph::PrintTo(IPrinter_It& Printer, TViewData& View) {
    if (Picture()->FileMissing) {
        Visible = false;
        return;
    }
    ViewPoints.assign(4, {});
    TGeometricGlyph::PrintTo(Printer, View);
    turnViewPoints();
    const QRect R = placed(Angle, View.GetZoom()).toRect();
    const int32_t Colours = Printer.GetNumColors();
    if (Colours >= 0 && Colours < 3)
        Printer.SetBrushColor(0xFFFFFF);
    Printer.PlayMetafile(R.left(), R.top(), R.left() + R.width(), R.top() + R.height(),
                         TMetafilePlayer::FromDocument(Metafile).Picture());
}

void TEMFGlyph::SetVariableValue(const QString& Value) {
    Visible = false;
    if (Picture()->FileMissing)
        return;
    const QString File = ReadablePictureFile(Value, DocumentFolder);
    QFile F(File);
    if (File.isEmpty() || !F.open(QIODevice::ReadOnly)) {
        // A metafile picture has no default.
        logUnprinted(Value);
        return;
    }
    const QByteArray Bytes = F.readAll();
    const TMetafilePlayer Player(Bytes);
    // Checked before Metafile is touched, so an unusable file leaves the earlier bytes in place
    // and the glyph hidden.
    if (!Player.IsValid()) {
        logUnprinted(Value);
        return;
    }
    QByteArray Stored(4, '\0');
    // Puts the length in front as four little-endian bytes, the form FromDocument() reads: 1000
    // bytes become E8 03 00 00 and the data, 1004 in all.
    qToLittleEndian<int32_t>(int32_t(Bytes.size()), Stored.data());
    Metafile = Stored + Bytes;
    Visible = true;
    if (Picture()->RealSize) {
        Width = Player.Size().width();
        Height = Player.Size().height();
    }
}

} // namespace vantu::objects
