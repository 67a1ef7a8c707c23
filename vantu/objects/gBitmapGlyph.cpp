/*
 * Keeps a display buffer of ready pixels for a raster picture and stretches it into the object's
 * frame on screen and on paper. A data update copies the settings and, when one calls for it,
 * rebuilds the buffer from the data's bitmap through a fixed chain of steps; drawing starts such
 * an update itself when the view's angle changes. A variable's file or a scan goes into the buffer
 * directly, past that chain. A crop drag works on the data's crop rectangle instead, and needs its
 * start recorded before the first resize.
 */
#include "vantu/objects/gBitmapGlyph.h"

#include "common/DynamicIntFactory.h"
#include "common/VantuInterface.h"
#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "platform/ui/MessageService.h"
#include "vantu/document/gKClipBoard.h"
#include "vantu/document/gMonoGlyph.h"
#include "vantu/objects/gGlyphChain.h"
#include "vantu/objects/gPictureBuffer.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <cmath>

namespace vantu::objects {

using namespace document;

TBitmapGlyph::TBitmapGlyph(TBitmapData* AData) : TPictureGlyph(AData) {
    DisplayBuffer.Image() = Picture32(AData->Bitmap.Image());
    // This copy of the first picture is the last fallback when a variable names no usable file.
    OriginalPicture.Image() = DisplayBuffer.Image();
    FileName = AData->PathFileName;
    CropStart = QRect(0, 0, DisplayBuffer.Image().width(), DisplayBuffer.Image().height());
    Init();
    Visible = true;
    LastViewAngle = 0;
    Acquired = false;
}

void TBitmapGlyph::UpdateFromData(TGlyphData_Ge& AData) {
    auto& D = static_cast<TBitmapData&>(AData);
    takeData(D);
    Opaque = D.Opaque;
    // Both flags start off at each update, so a value of 0 skips its step in render(). A value
    // other than 0 forces a render each time, even when it has not changed.
    BrightnessOn = ContrastOn = false;
    if (Mirror != D.Mirror) {
        Mirror = D.Mirror;
        NeedsRender = true;
    }
    if (ReverseVideo != D.ReverseVideo) {
        ReverseVideo = D.ReverseVideo;
        NeedsRender = true;
    }
    BrightnessValue = D.BrightnessValue;
    ContrastPercent = D.ContrastPercent;
    if (BrightnessValue != 0)
        BrightnessOn = NeedsRender = true;
    if (ContrastPercent != 0)
        ContrastOn = NeedsRender = true;
    if (NeedsRender)
        render();
    UseDefault = D.UseDefault;
    if (Decorator)
        Decorator->UpdateFromData(AData);
}

void TBitmapGlyph::render() {
    // Each render starts again from the data's bitmap, so effects do not pile up on one another.
    // The crop comes first because its rectangle is in the pixels of the untouched picture; after
    // a mirror or a turn it would cut the wrong part.
    DisplayBuffer.Image() = Picture32(Picture()->Bitmap.Image());
    CropBuffer();
    if (ReverseVideo)
        InvertBuffer();
    if (BrightnessOn)
        ApplyBrightness();
    if (ContrastOn)
        ApplyContrast();
    if (Mirror)
        MirrorBuffer();
    if (Angle != 0 || ViewAngleChanged)
        RotateBuffer();
    NeedsRender = false;
}

void TBitmapGlyph::CropBuffer() {
    const TBitmapData& D = *Picture();
    // The target size is the frame with the stretch taken out: a Width of 200 under a stretch of 2
    // gives 100.
    const int W = RoundEven(Width / StretchOf(StretchCoeffX));
    const int H = RoundEven(Height / StretchOf(StretchCoeffY));
    // The right and bottom edges are exclusive in the data, while a QRect built from two points
    // includes both: left 10 and right 110 cover columns 10 to 109, a width of 100.
    const QRect Crop(QPoint(D.TruncRectLeft, D.TruncRectTop),
                     QPoint(D.TruncRectRight - 1, D.TruncRectBottom - 1));
    // An empty crop or frame leaves the buffer whole.
    if (W <= 0 || H <= 0 || Crop.width() <= 0 || Crop.height() <= 0)
        return;
    DisplayBuffer.Image() = CropPicture(DisplayBuffer.Image(), Crop, W, H);
}

void TBitmapGlyph::InvertBuffer() {
    InvertPicture(DisplayBuffer.Image());
}

void TBitmapGlyph::MirrorBuffer() {
    DisplayBuffer.Image() = MirrorPicture(DisplayBuffer.Image());
}

void TBitmapGlyph::FlipBuffer() {
    DisplayBuffer.Image() = FlipPicture(DisplayBuffer.Image());
}

void TBitmapGlyph::RotateBuffer() {
    // This changes the glyph's own Angle, by wrapping at the ends and not by modulo: -1 becomes
    // 359 and 360 becomes 0.
    if (Angle < 0)
        Angle = 359;
    else if (Angle > 359)
        Angle = 0;
    DisplayBuffer.Image() = RotatePicture(DisplayBuffer.Image(), GetViewAngle());
}

// Computed here, with no outside library and no work file.
void TBitmapGlyph::ApplyBrightness() {
    AdjustBrightness(DisplayBuffer.Image(), BrightnessValue);
}

void TBitmapGlyph::ApplyContrast() {
    AdjustContrast(DisplayBuffer.Image(), ContrastPercent);
}

void TBitmapGlyph::Draw(QPainter& Canvas, TViewData& View) {
    // The buffer holds pixels already turned, so a new view angle runs the data update again.
    // ViewAngleChanged is set beforehand because it lets render() turn the buffer even when Angle
    // is 0.
    if (View.Angle != LastViewAngle) {
        ViewAngleChanged = true;
        LastViewAngle = View.Angle;
        ViewAngle = View.Angle;
        if (Data)
            UpdateFromData(*Data);
    } else {
        ViewAngleChanged = false;
    }
    ViewPoints.assign(4, {});
    TGeometricGlyph::Draw(Canvas, View);
    turnViewPoints();
    const int32_t Turn = GetViewAngle();
    const QRectF R = placed(Turn, View.GetZoom());
    TransformShape();
    // Picks the corner for the quarter turn: 90 gives 1, 270 gives 3, and 45 or 360 gives 0, which
    // uses the plain origin. TransformShape() has to run first, since the other corners come from
    // its points.
    const int Index = ((Turn % 360) / 90) % 4;
    ScreenX = RoundEven(Index == 0 ? XOrigin : TransformedPoints[size_t(Index)].X);
    ScreenY = RoundEven(Index == 0 ? YOrigin : TransformedPoints[size_t(Index)].Y);
    if (Disabled) {
        // Lightened: silver under the picture, combined with it.
        Canvas.fillRect(R, ColorOf(SelectionColor));
        Canvas.save();
        // The bitwise OR turns black picture pixels into the fill colour and leaves white ones
        // white. The mode is undone by restore(), or later drawing would be combined too.
        Canvas.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        Canvas.drawImage(R, DisplayBuffer.Image());
        Canvas.restore();
        return;
    }
    Canvas.drawImage(R, DisplayBuffer.Image());
}

void TBitmapGlyph::PrintTo(IPrinter_It& Printer, TViewData& View) {
    if (Picture()->FileMissing) {
        Visible = false;
        return;
    }
    // The scan runs before the visibility test because it sets Visible itself; a failed scan
    // therefore prints nothing.
    if (Picture()->Acquire && !Printer.QueryOption(0))
        AcquireImage();
    if (!Visible)
        return;
    ViewPoints.assign(4, {});
    TGeometricGlyph::PrintTo(Printer, View);
    turnViewPoints();
    const QRectF R = placed(Angle, View.GetZoom());
    const int32_t Colours = Printer.GetNumColors();
    if (Colours >= 0 && Colours < 3)
        Printer.SetBrushColor(0xFFFFFF);
    // The far edges are left plus width and top plus height, as QRect::right() is one less: left
    // 10 and width 50 give 60, not 59.
    const QRect I = R.toRect();
    Printer.StretchDraw(I.left(), I.top(), I.left() + I.width(), I.top() + I.height(),
                        DisplayBuffer.Image());
}

void TBitmapGlyph::SetVariableValue(const QString& Value) {
    // Hidden until a picture is found, so each early return leaves the glyph unprinted.
    Visible = false;
    TBitmapData& D = *Picture();
    if (D.FileMissing)
        return;
    const QString File = ReadablePictureFile(Value, DocumentFolder);
    // Loading replaces the bitmap in the data itself. A metafile is refused here even when it
    // loads.
    if (!File.isEmpty() && D.LoadPictureFile(File, false) && !D.IsMetaFile) {
        DisplayBuffer.Image() = Picture32(D.Bitmap.Image());
    } else {
        if (!UseDefault) {
            logUnprinted(Value);
            return;
        }
        // With a default allowed, a linked picture is read again from its file, and the first
        // picture stands in if that fails.
        if (D.LinkedFile && D.LoadPictureFile(FileName, false))
            DisplayBuffer.Image() = Picture32(D.Bitmap.Image());
        else
            DisplayBuffer.Image() = OriginalPicture.Image();
    }
    Visible = true;
    // The size is taken before the turn below, so a picture of 200 by 100 at 90 degrees still sets
    // Width to 200.
    if (D.RealSize) {
        Width = DisplayBuffer.Image().width();
        Height = DisplayBuffer.Image().height();
    }
    if (Mirror) {
        if (Angle == 0 || Angle == 180)
            MirrorBuffer();
        else
            FlipBuffer();
    }
    if (Angle != 0)
        RotateBuffer();
    if (ReverseVideo)
        InvertBuffer();
}

void TBitmapGlyph::AcquireImage() {
    // Acquired is set only after a success, so a failed scan is tried again at the next print.
    if (Acquired)
        return;
    const QString Folder = AddBackslash(GetImagesDirectoryOnDisk());
    const QString Name = GetNewImageFileNameIn(Folder);
    ComPtr<ITwain_It> Twain;
    GetTwainIntf(Twain);
    bool Got = false;
    try {
        if (Twain && Twain->IsSourceReady() == 1) {
            const intptr_t Image = Twain->AcquireImage(0, 0);
            // A negative handle is reported to the user; zero ends the attempt without a message.
            if (Image < 0) {
                messages().messageBox(
                    TranslateText(
                        QStringLiteral("Unable to acquire image, please check device connection.")),
                    TranslateText(QStringLiteral("TWAIN error")), mtWarning, mbOK);
            } else if (Image != 0 && Twain->SaveImage(Name, QStringLiteral("bmp"),
                                                      Twain->GetDib(Image), 0, 0, 2) == 1) {
                Twain->FreeImage(Image);
                if (TKCLipboard* C = DesignerClipboard())
                    C->AddTempFile(Name);
                const QImage Scan(Name);
                if (!Scan.isNull()) {
                    DisplayBuffer.Image() = Picture32(Scan);
                    if (Picture()->RealSize) {
                        Width = Scan.width();
                        Height = Scan.height();
                    }
                    Got = true;
                }
            } else if (Image != 0) {
                // The handle is given back here too, when the scan came in but could not be saved.
                Twain->FreeImage(Image);
            }
        }
    } catch (...) {
        Got = false;
    }
    // Outside the try block, so the interface is also released after an exception.
    ReleaseTwainIntf(Twain);
    Visible = Got;
    if (Got) {
        Acquired = true;
        // The scan is what prints: the data's own picture is not rendered over it.
        NeedsRender = false;
    }
}

void TBitmapGlyph::BeginCrop() {
    // Resizes are measured from this snapshot, so repeated calls during one drag do not add up.
    CropStart = Picture()->TruncRect();
}

void TBitmapGlyph::ApplyCropResize(int32_t NewWidth, int32_t NewHeight, int32_t Handle) {
    // The deltas are growth against the start: from a width of 100 to 120, DX is 20, which moves a
    // right edge from 100 to 120 or a left edge from 30 to 10.
    CropDeltaX = NewWidth - CropStart.width();
    CropDeltaY = NewHeight - CropStart.height();
    CropHandle = Handle;
    int32_t H = Handle;
    if (Mirror) {
        // The crop rectangle belongs to the unmirrored picture, so left and right handles change
        // places: 0 with 2, 3 with 7, 4 with 6, while 1 and 5 stay.
        static const int32_t Mirrored[8] = {2, 1, 0, 7, 6, 5, 4, 3};
        if (H >= 0 && H < 8)
            H = Mirrored[H];
    }
    TBitmapData& D = *Picture();
    const int32_t DX = static_cast<int32_t>(CropDeltaX), DY = static_cast<int32_t>(CropDeltaY);
    const int32_t L = CropStart.left(), T = CropStart.top();
    const int32_t R = CropStart.left() + CropStart.width(),
                  B = CropStart.top() + CropStart.height();
    switch (H) {
    case 0:
        D.TruncRectLeft = L - DX, D.TruncRectTop = T - DY;
        break;
    case 1:
        D.TruncRectTop = T - DY;
        if (Mirror)
            D.TruncRectRight = R + DX;
        else
            D.TruncRectLeft = L - DX;
        break;
    case 2:
        D.TruncRectTop = T - DY, D.TruncRectRight = R + DX;
        break;
    // Odd handles move two edges as well, and Mirror picks the second. Handle 3 moves right and
    // top; on a mirrored picture it arrives as 7 and moves left and top.
    case 3:
        D.TruncRectRight = R + DX;
        if (Mirror)
            D.TruncRectBottom = B + DY;
        else
            D.TruncRectTop = T - DY;
        break;
    case 4:
        D.TruncRectRight = R + DX, D.TruncRectBottom = B + DY;
        break;
    case 5:
        D.TruncRectBottom = B + DY;
        if (Mirror)
            D.TruncRectLeft = L - DX;
        else
            D.TruncRectRight = R + DX;
        break;
    case 6:
        D.TruncRectLeft = L - DX, D.TruncRectBottom = B + DY;
        break;
    case 7:
        D.TruncRectLeft = L - DX;
        if (Mirror)
            D.TruncRectTop = T - DY;
        else
            D.TruncRectBottom = B + DY;
        break;
    default:
        break;
    }
}

} // namespace vantu::objects
