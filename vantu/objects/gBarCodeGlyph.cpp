/*
 * Measures, draws, prints and hit-tests a linear barcode or one part of a composite symbol. Draw
 * and PrintTo share one path: prepare the readable text, build the one-pixel pattern strips, lay
 * out bars, guard row and text, put a saved anchor back, then paint the zone and the text. The
 * order matters, because the layout needs the font cap from the text step and the guard row from
 * the pattern step, and the anchor needs the finished height. Width is kept in printer dots,
 * Height and origins in document units, and the rectangles of the layout in zoomed pixels.
 */
#include "vantu/objects/gBarCodeGlyph.h"

#include "common/zConvert.h"
#include "platform/error/EVantuError.h"
#include "vantu/document/gBuffer.h"
#include "vantu/document/gGrip.h"
#include "vantu/document/gMonoGlyph.h"
#include "vantu/document/gTextFactory.h"
#include "vantu/objects/gBCGrip.h"
#include "vantu/objects/gBCUpdateSequencer.h"
#include "vantu/objects/gBarcodeFacade.h"
#include "vantu/objects/gEditHint.h"
#include "vantu/objects/gGlyphChain.h"

#include <QPainter>

#include <cmath>

namespace vantu::objects {

using namespace document;

namespace {

constexpr TColor White = 0xFFFFFF;

// Codes whose data the descriptor takes without check characters: Code 128 and RSS-14 build
// theirs, and so does Code 93, whose check values appended to the data would be encoded as two
// more data characters.
bool encodesWithoutCheck(TBarcodeEnum T) {
    return T == bc_CODE128_Man || T == bc_CODE128_Auto || T == bc_RSS14_Single ||
           T == bc_RSS14_Stacked || T == bc_EAN128 || T == bc_CODE93;
}

TRect offsetRect(const TRect& R, const QPoint& P) {
    return {R.Left + P.x(), R.Top + P.y(), R.Right + P.x(), R.Bottom + P.y()};
}

// Right and Bottom lie just outside the area, so their differences are the full width and height.
QRect qRect(const TRect& R) {
    return QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
}

// The pattern with the pixels of Transparent let through.
QImage withTransparency(const QImage& Pattern, QRgb Transparent) {
    // The format needs an alpha channel for a pixel of 0 to mean fully transparent. The comparison
    // masks alpha out, as converted pixels carry 0xFF there.
    QImage I = Pattern.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < I.height(); ++y) {
        auto* Row = reinterpret_cast<QRgb*>(I.scanLine(y));
        for (int x = 0; x < I.width(); ++x)
            if ((Row[x] & 0xFFFFFF) == (Transparent & 0xFFFFFF))
                Row[x] = 0;
    }
    return I;
}

} // namespace

int32_t PointsOfPixels(int32_t Pixels) {
    // As the toolkit turns a font height into points: MulDiv, halves away from zero.
    const int64_t N = static_cast<int64_t>(Pixels) * 72;
    // With 96 pixels per inch, 2 pixels are 1.5 points: N is 144, and (288 + 96) / 192 gives 2.
    const int64_t D = ScreenPixelsPerInch();
    return static_cast<int32_t>((2 * N + D) / (2 * D));
}

// A negative colour count does not pass for two colours; counts of 0, 1 and 2 do.
bool IsTwoColourPrinter(IPrinter_ItGe& Printer) {
    const int32_t Colours = Printer.GetNumColors();
    return Colours >= 0 && Colours < 3;
}

// ---- Construction ----

TBarCodeGlyph::TBarCodeGlyph(TBarCodeData* AData, TBarcodeFacade* AFacade)
    : TGeometricGlyph(AData, true), Facade(AFacade) {
    Descriptor = AData ? AData->Symbology : nullptr;
    init(AData);
}

TBarCodeGlyph::TBarCodeGlyph(TBarCodeData* AData, uint8_t APart, TBarcodeFacade* AFacade)
    : TGeometricGlyph(AData, true), Facade(AFacade), Part(APart) {
    if (AData) {
        // Parts 3 and 4 are the add-on and encode with its symbology. A part of a symbol with an
        // add-on turns about the centre set through SetRotationCentre instead of its own.
        Descriptor = (APart == 3 || APart == 4) ? AData->AddOnSymbology : AData->Symbology;
        ExternalCentre = HasAddOn(AData->BarcodeType);
    }
    init(AData);
}

// A shell skips init and so takes no data and gets no readable text. The four points are still
// allotted, because centre() reads the first and the third.
TBarCodeGlyph::TBarCodeGlyph(TShell, TBarCodeData* AData) : TGeometricGlyph(AData, true) {
    Sequencer = std::make_unique<TBCUpdateSequencer>(this);
    Visible = true;
    ShapePoints.assign(4, {});
    TransformedPoints.assign(4, {});
}

void TBarCodeGlyph::init(TBarCodeData* AData) {
    Sequencer = std::make_unique<TBCUpdateSequencer>(this);
    DisplayMode = 1;
    Matrix = IdentityMatrix;
    Visible = true;
    ShapePoints.assign(4, {});
    TransformedPoints.assign(4, {});
    if (!AData)
        return;
    // The facade observes the data and passes each notification on: the glyph does not attach.
    UpdateFromData(*AData);
    if (!TextFactory)
        TextFactory = Facade && Facade->TextFactory ? Facade->TextFactory : GetTextFactory();
    if (TextFactory)
        ReadableText = std::make_unique<TBarcodeText>(TextFactory, Part, *AData);
    // The data is taken a second time now that ReadableText exists; the first time came before the
    // text was built from the same data.
    UpdateFromData(*AData);
    FirstPlacement = true;
    DefaultData = DataText;
}

TBarCodeGlyph::~TBarCodeGlyph() {
    // The text's grip goes before the text it decorates.
    TextGrip.reset();
    ReadableText.reset();
    FreeDecorators(*this);
}

// The readable text refers to text data reached through the barcode's data, so it is dropped, its
// grip first, before the base class deals with the loss. Text bound to other data stays.
void TBarCodeGlyph::dataDestroyed(const TGlyphData_Ge& AData) {
    if (ReadableText && ReadableText->GetData() &&
        &BarcodeData()->GetReadableTextData() == ReadableText->GetData()) {
        TextGrip.reset();
        ReadableText.reset();
    }
    TGeometricGlyph::dataDestroyed(AData);
}

// ---- Parts, widths and layout ----

QString TBarCodeGlyph::PartText(const QString& Text) const {
    if (!Descriptor)
        return Text;
    if (Part == 1 || Part == 2)
        return Text.left(Descriptor->GetMaxLength());
    if (Part == 3 || Part == 4)
        return Text.right(Descriptor->GetMaxLength());
    return Text;
}

QString TBarCodeGlyph::EncodedString(const QString& Text) const {
    const QString P = PartText(Text);
    if (!Descriptor || encodesWithoutCheck(BarcodeType))
        return P;
    return P + Descriptor->GetCheckDigit(CheckDigit, P);
}

// The result is in printer dots and depends on the narrow bar and ratios in the record. Missing
// symbology and empty data give 0 and leave the data's own width alone.
void TBarCodeGlyph::UpdateSymbolWidth() {
    if (!Descriptor || DataText.isEmpty()) {
        Width = 0;
        return;
    }
    TRatioRecord R;
    if (Ratio)
        Ratio->FillRatioRecord(R);
    int32_t Dots = 0;
    try {
        Dots = Descriptor->GetRatioWidth(EncodedString(DataText), R);
    } catch (const EVantuError&) {
        Dots = 0; // data the library cannot measure has no width
    }
    // The parts of a composite symbol keep their own widths; the composite writes the sum.
    if (Part == 0 && Data)
        Data->Width = Dots;
    Width = Dots;
}

// Measuring again at each call keeps the answer current, but it also rewrites Width and, for part
// 0, the data's width. Code that still needs the old width must read it before calling this. A
// barcode turned by 90 or 270 degrees is converted with the vertical resolution.
double TBarCodeGlyph::GetSymbolWidth() {
    UpdateSymbolWidth();
    TDoublePoint W{Width, Width};
    PrinterDotsToPixel(Width, W);
    return (Angle == 90 || Angle == 270) ? W.Y : W.X;
}

// The font size is limited by FontSizeCap, so PrepareReadableText has to run first. At 96 pixels
// per inch 9 points are 12 pixels, and 12 * 1.2 = 14.4 gives a height of 14. Without data the
// height is 0.
double TBarCodeGlyph::ReadableTextHeight() const {
    const TBarCodeData* D = BarcodeData();
    const int32_t Size = D ? D->GetReadableTextData().FontSize : 0;
    const int32_t P = std::min(Size, FontSizeCap);
    return RoundEven(RoundEven(ScreenPixelsPerInch() * P / 72.0) * 1.2);
}

void TBarCodeGlyph::PrepareReadableText(const TViewData& View) {
    Resolution = View.Resolution;
    // Zoom is a divisor below, so 0 counts as 1.
    const double Z = View.GetZoom() == 0 ? 1.0 : View.GetZoom();
    if (!Descriptor)
        return;
    // A visual text wins over everything else. A variable's string is formatted only when the
    // symbology accepts it and is shown as it stands otherwise; fixed data goes straight to the
    // formatter.
    QString S;
    if (UseVisualText) {
        S = VisualText;
    } else if (VariableBound) {
        const QString P = PartText(ReadableString);
        S = Descriptor->IsValid(P) ? Descriptor->GetText(P, CheckDigit) : P;
    } else {
        S = Descriptor->GetText(PartText(DataText), CheckDigit);
    }
    SymbolWidthUnits = GetSymbolWidth();
    Descriptor->LayoutReadableText(S, CharAdvances, RoundEven(Z * SymbolWidthUnits));
    if (Part == 3 || Part == 4)
        return; // the add-on keeps its owner's cap
    // The cap follows from the room of the first character. An advance of 20 pixels at zoom 2 is
    // 10 unzoomed, times 1.4 is 14 pixels, which makes 11 points at 96 pixels per inch.
    const int32_t A0 = CharAdvances[0];
    const int32_t Pixels = RoundEven(RoundEven(A0 / Z) * 1.4);
    FontSizeCap = PointsOfPixels(Pixels);
}

// Stacks bars, guard row and text zone and derives the total height. It reads HasGuardRow, so a
// new pattern has to be built before it is called.
void TBarCodeGlyph::UpdateLayout() {
    const double Z = Zoom;
    TextHeight = ReadableTextHeight();
    const double G = HasGuardRow ? GuardHeight : 0;
    double T = 0;
    // Docked text shares the guard row's space and adds only what exceeds it. With a guard of 5, a
    // text of 14 and bars of 50, T is 9 and the height 64.
    if (Docked && ShowReadableText && G < TextHeight)
        T = TextHeight - G;
    TextZoneHeight = T;
    const double W = GetSymbolWidth();
    SymbolWidthUnits = W;
    if (TBarCodeData* D = BarcodeData(); D && Part <= 2)
        D->SymbolWidth = W;
    const double Hb = BarHeight;
    const auto r = [](double V) { return RoundEven(V); };
    // The view's turn decides which side the bars lie on: first at 0 and 90 degrees, after the
    // text zone and guard row at 180 and 270. Neighbouring rectangles reuse the same rounded edge,
    // so rounding opens no gap between bars and guard.
    switch (GetViewAngle()) {
    case 90:
        BarsRect = {0, 0, r(Z * Hb), r(W * Z)};
        GuardRect = {r(Z * Hb), 0, r(G * Z) + r(Z * Hb), r(Z * W)};
        break;
    case 180: {
        GuardRect = {0, r(Z * T), r(W * Z), r(G * Z) + r(Z * T)};
        const int32_t C = HasGuardRow ? GuardRect.Bottom : r(Z * T);
        BarsRect = {0, C, r(W * Z), r(Z * Hb) + C};
        break;
    }
    case 270: {
        GuardRect = {r(Z * T), 0, r(G * Z) + r(Z * T), r(Z * W)};
        const int32_t C = HasGuardRow ? GuardRect.Right : r(Z * T);
        BarsRect = {C, 0, r(Z * Hb) + C, r(Z * W)};
        break;
    }
    default:
        BarsRect = {0, 0, r(W * Z), r(Z * Hb)};
        GuardRect = {0, r(Z * Hb), r(W * Z), r(G * Z) + r(Z * Hb)};
        break;
    }
    Height = G + T + Hb;
    if (Data && Part <= 2)
        Data->SetHeight(Height);
}

// ---- Outline ----

TDoublePoint TBarCodeGlyph::centre() {
    if (ExternalCentre)
        return RotationCentre;
    return MidPoint(ShapePoints[0], ShapePoints[2]);
}

void TBarCodeGlyph::SetRotationCentre(const TDoublePoint& Centre) {
    RotationCentre = Centre;
    ExternalCentre = true;
}

// Takes Width as it stands, converted with the horizontal resolution. TransformShape measures the
// symbol again and also computes the turned points.
void TBarCodeGlyph::BuildShape() {
    TDoublePoint W{Width, Width};
    PrinterDotsToPixel(Width, W);
    const double w = W.X;
    ShapePoints = {{XOrigin, YOrigin},
                   {XOrigin + w, YOrigin},
                   {XOrigin + w, YOrigin + Height},
                   {XOrigin, YOrigin + Height}};
    Matrix = RotationAboutPoint(centre(), Angle);
}

void TBarCodeGlyph::TransformShape() {
    const double w = GetSymbolWidth();
    ShapePoints = {{XOrigin, YOrigin},
                   {XOrigin + w, YOrigin},
                   {XOrigin + w, YOrigin + Height},
                   {XOrigin, YOrigin + Height}};
    Matrix = RotationAboutPoint(centre(), Angle);
    vantu::document::TransformPoints(ShapePoints, TransformedPoints, Matrix);
}

void TBarCodeGlyph::UpdateRotatedOrigin() {
    const TDoublePoint R = TurnedCorner({XOrigin, YOrigin}, GetSymbolWidth(), Height, Angle);
    // Parts of a composite leave the data's turned origin to the composite.
    if (Part == 0) {
        StoreVisualOrigin(*this, R);
    } else {
        VisualXOrigin = R.X;
        VisualYOrigin = R.Y;
    }
}

// Even indices are corners and odd ones the middle of the side that follows: 2 is corner 1, and 7
// lies between corners 3 and 0. An index outside 0 to 7 leaves P unchanged.
void TBarCodeGlyph::GetIndexedPoint(int32_t I, TDoublePoint& P) {
    if (I < 0 || I > 7)
        return;
    TransformShape();
    const size_t K = static_cast<size_t>(I / 2);
    P = I % 2 == 0 ? TransformedPoints[K]
                   : MidPoint(TransformedPoints[K], TransformedPoints[(K + 1) % 4]);
}

bool TBarCodeGlyph::GetAnchorPending() const {
    return Sequencer->RestorePending;
}

void TBarCodeGlyph::SetAnchorPending(bool Value) {
    Sequencer->RestorePending = Value;
}

// Remembers where the turned corner shows now, for RestoreAnchor to return to after a size change.
// Width and Resolution are used as held, because GetSymbolWidth would measure again and lose the
// old size. While AnchorLock is set, the earlier anchor stays.
void TBarCodeGlyph::SaveAnchor() {
    if (Sequencer->AnchorLock)
        return;
    Sequencer->AnchorSaved = true;
    TDoublePoint W{Width, Width};
    DotsToPixel(Resolution, Width, W);
    const double w = (Angle == 90 || Angle == 270) ? W.Y : W.X;
    Anchor = TurnedCorner({XOrigin, YOrigin}, w, Height, Angle);
}

// Shifts the origin by the distance between the saved corner and the corner the new size gives: an
// anchor at X 100 and a new corner at X 90 move the origin by 10. Height must already be laid out,
// otherwise the corner is measured from the old size.
void TBarCodeGlyph::RestoreAnchor() {
    Sequencer->AnchorSaved = false;
    const TDoublePoint V = TurnedCorner({XOrigin, YOrigin}, GetSymbolWidth(), Height, Angle);
    XOrigin += Anchor.X - V.X;
    YOrigin += Anchor.Y - V.Y;
    if (Data) {
        Data->SetXOrigin(XOrigin);
        Data->SetYOrigin(YOrigin);
    }
    // The data's turned origin follows, for those that read it from the data.
    UpdateRotatedOrigin();
    AnchorRestored = true;
    if (Decorator && Data)
        Decorator->UpdateFromData(*Data);
}

void TBarCodeGlyph::TurnViewPoints(const TViewData& View) {
    const TDoublePoint C = View.Transform(centre());
    RotateAbout(ViewPoints, C, Angle);
}

TRect TBarCodeGlyph::BarZoneRect(double Z) {
    double SW = SymbolWidthUnits * Z, SH = Height * Z;
    if (Angle == 90 || Angle == 270)
        std::swap(SW, SH);
    // The corner that a turn brings to the top left is the zone's start: point 0 unturned, point 1
    // at 90 degrees, point 2 at 180. The sides are swapped above for the same reason. Without view
    // points the zone starts at (0, 0).
    const size_t K = static_cast<size_t>((Angle / 90) % 4);
    const QPoint C = ViewPoints.size() > K ? DoublePointToPoint(ViewPoints[K]) : QPoint();
    ScreenX = C.x();
    ScreenY = C.y();
    return {C.x(), C.y(), C.x() + RoundEven(SW), C.y() + RoundEven(SH)};
}

// Turns the zone about its top left corner for a turned view. At 90 degrees a zone of 100 by 40 at
// (200, 300) is painted at (200, 200), 40 wide and 100 high. Offset is the shift of the corner,
// here (0, -100), for moving other rectangles along.
QRect TBarCodeGlyph::paintedRect(const TRect& Zone, int32_t ViewAngle, QPoint& Offset) const {
    const int32_t W = Zone.Right - Zone.Left, H = Zone.Bottom - Zone.Top;
    switch (ViewAngle) {
    case 90:
        Offset = {0, -W};
        return QRect(Zone.Left, Zone.Top - W, H, W);
    case 180:
        Offset = {-W, -H};
        return QRect(Zone.Left - W, Zone.Top - H, W, H);
    case 270:
        Offset = {-H, 0};
        return QRect(Zone.Left - H, Zone.Top, H, W);
    default:
        Offset = {0, 0};
        return QRect(Zone.Left, Zone.Top, W, H);
    }
}

// ---- Pattern ----

void TBarCodeGlyph::CopyPatternRow(QImage& Dest, const QImage& Source, int32_t ViewAngle, int32_t N,
                                   int32_t Row) {
    for (int32_t i = 0; i < N; ++i) {
        switch (ViewAngle) {
        case 90:
            Dest.setPixel(0, i, Source.pixel(N - 1 - i, Row));
            break;
        case 180:
            Dest.setPixel(i, 0, Source.pixel(N - 1 - i, Row));
            break;
        case 270:
            Dest.setPixel(0, i, Source.pixel(i, Row));
            break;
        default:
            Dest.setPixel(i, 0, Source.pixel(i, Row));
            break;
        }
    }
}

// Replaces black modules with the bar colour. White bars on a white ground could not be told
// apart, so the strip is inverted instead: bars become white and gaps black, and DrawPattern then
// lets black through. Plain black bars need no change unless the glyph is disabled.
QImage TBarCodeGlyph::colourPattern(const QImage& Line, bool InvertWhite) const {
    QImage Out = Line.convertToFormat(QImage::Format_RGB32);
    const TColor Bar = BarColor & 0xFFFFFF;
    if (Bar == 0 && !Disabled)
        return Out;
    const bool Invert = InvertWhite && Bar == White;
    const QRgb Replacement = ColorOf(DisplayColor(BarColor)).rgb();
    for (int y = 0; y < Out.height(); ++y) {
        auto* Px = reinterpret_cast<QRgb*>(Out.scanLine(y));
        for (int x = 0; x < Out.width(); ++x) {
            const bool Black = (Px[x] & 0xFFFFFF) == 0;
            if (Invert)
                Px[x] = Black ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
            else if (Black)
                Px[x] = Replacement;
        }
    }
    return Out;
}

void TBarCodeGlyph::BuildPattern() {
    // The old strips are cleared first, so that each early return leaves nothing outdated to draw.
    BarsBitmap = QImage();
    GuardBitmap = QImage();
    HasGuardRow = false;
    if (!Descriptor || DataText.isEmpty())
        return;
    QImage P;
    try {
        P = Descriptor->GetBitmapLine(EncodedString(DataText));
    } catch (const EVantuError&) {
        return; // nothing the library can draw
    }
    if (P.isNull())
        return;
    P = P.convertToFormat(QImage::Format_RGB32);
    const int32_t N = P.width(), Rows = P.height();
    const int32_t VA = GetViewAngle();
    const bool Across = VA == 0 || VA == 180;
    QImage Line(Across ? N : 1, Across ? 1 : N, QImage::Format_RGB32);
    CopyPatternRow(Line, P, VA, N, 0);
    BarsBitmap = colourPattern(Line, true);
    // Row 0 holds the bars; a second row, where there is one, is the guard row drawn beside them.
    if (Rows >= 2) {
        QImage Guard(Line.size(), QImage::Format_RGB32);
        CopyPatternRow(Guard, P, VA, N, 1);
        GuardBitmap = colourPattern(Guard, true);
        HasGuardRow = true;
    }
}

// Only the bars are painted, and the ground filled earlier shows through the gaps. Smoothing is
// off because each module is stretched from a single pixel and blended edges would blur the bar
// widths.
void TBarCodeGlyph::DrawPattern(QPainter& Canvas, const QPoint& Origin) {
    const QRgb Transparent = (BarColor & 0xFFFFFF) == White ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    Canvas.save();
    Canvas.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (!BarsBitmap.isNull())
        Canvas.drawImage(qRect(offsetRect(BarsRect, Origin)),
                         withTransparency(BarsBitmap, Transparent));
    if (HasGuardRow && !GuardBitmap.isNull())
        Canvas.drawImage(qRect(offsetRect(GuardRect, Origin)),
                         withTransparency(GuardBitmap, Transparent));
    Canvas.restore();
}

QImage TBarCodeGlyph::CompressPattern(const QImage& Pattern, const TRect& Target) {
    int32_t W = Target.Right - Target.Left, H = Target.Bottom - Target.Top;
    if (W <= 0 || H <= 0 || Pattern.isNull())
        return Pattern;
    const bool Sideways = Angle == 90 || Angle == 270;
    int32_t& Along = Sideways ? W : H;
    // A pattern of several rows (Postnet, RSS-14 stacked) keeps its rows: each is uniform along
    // the bars, the whole is not.
    const int32_t Rows = Sideways ? Pattern.width() : Pattern.height();
    if (Rows > 1)
        Along = std::min(Along, Rows);
    else if (Along / 16.0 >= 1)
        Along = RoundEven(Along / 16.0);
    return Pattern.scaled(W, H, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void TBarCodeGlyph::PrintPattern(IPrinter_It& Printer, const QPoint& Corner) {
    const bool Mono = IsTwoColourPrinter(Printer);
    const TColor Brush = (BrushColor & 0xFFFFFF) == TransparentColor ? White : BrushColor;
    const QRgb Ground = ColorOf(DisplayColor(Brush)).rgb();
    const auto Send = [&](const QImage& Row, const TRect& R) {
        if (Row.isNull())
            return;
        // QImage copies its pixels on the first write, so recolouring P leaves the stored strips
        // as they were.
        QImage P = Row;
        if (!Mono) {
            for (int y = 0; y < P.height(); ++y) {
                auto* Px = reinterpret_cast<QRgb*>(P.scanLine(y));
                for (int x = 0; x < P.width(); ++x)
                    if ((Px[x] & 0xFFFFFF) == 0xFFFFFF)
                        Px[x] = Ground;
            }
        }
        const TRect T = offsetRect(R, Corner);
        Printer.StretchDraw(T.Left, T.Top, T.Right, T.Bottom, CompressPattern(P, T));
    };
    Send(BarsBitmap, BarsRect);
    if (HasGuardRow)
        Send(GuardBitmap, GuardRect);
}

// ---- Readable text ----

void TBarCodeGlyph::PlaceReadableText() {
    TBarCodeData* D = BarcodeData();
    if (!D || !ReadableText || !Docked)
        return;
    TTextData& T = D->GetReadableTextData();
    T.SetXOrigin(XOrigin);
    T.SetYOrigin(YOrigin + BarHeight);
    ReadableText->UpdateFromData(T);
    D->TextXOrigin = XOrigin;
    D->TextYOrigin = YOrigin + BarHeight;
}

void TBarCodeGlyph::drawReadableText(QPainter& Canvas, TViewData& View) {
    if (!ShowReadableText || !ReadableText)
        return;
    ReadableText->SetMaxFontSize(FontSizeCap);
    ReadableText->SetCharWidths(CharAdvances, 1);
    if (Docked) {
        ReadableText->SetFrame(View.Transform(centre()));
        ReadableText->DrawText(Canvas, View);
        return;
    }
    ReadableText->CentreMode = false;
    // The grip is made anew at each drawing of free text, so a pointer to it must not be kept
    // across drawings.
    TextGrip.reset();
    // Only a selected barcode shows the free text's own frame.
    bool Selected = false;
    // The search for a grip starts at the facade when there is one, since decorators then sit on
    // the facade and not on this part.
    for (TGlyph_Ge* G = Facade ? Facade->GetDecorator() : Decorator; G; G = G->GetDecorator())
        Selected = Selected || dynamic_cast<TGrip*>(G) != nullptr;
    if (Selected) {
        TextGrip.reset(ReadableText->CreateGrip());
        if (auto* Grip = dynamic_cast<TGrip*>(TextGrip.get()))
            Grip->HandleColor = (BarsHit || TextInRect) ? White : 0x808080;
        TextGrip->Draw(Canvas, View);
    } else {
        ReadableText->DrawText(Canvas, View);
    }
}

void TBarCodeGlyph::printReadableText(IPrinter_It& Printer, TViewData& View) {
    if (!ShowReadableText || !ReadableText)
        return;
    ReadableText->SetMaxFontSize(FontSizeCap);
    ReadableText->SetCharWidths(CharAdvances, 1);
    if (Docked)
        ReadableText->SetFrame(View.Transform(centre()));
    else
        ReadableText->CentreMode = false;
    ReadableText->PrintTo(Printer, View);
}

// ---- Drawing and printing ----

void TBarCodeGlyph::paintZone(QPainter& Canvas, TViewData& View) {
    TGeometricGlyph::Draw(Canvas, View);
    // TurnViewPoints changes the points in place and BarZoneRect picks its corner from the turned
    // ones, so this order has to stay.
    TurnViewPoints(View);
    BarZone = BarZoneRect(Zoom);
    const int32_t ZW = BarZone.Right - BarZone.Left, ZH = BarZone.Bottom - BarZone.Top;
    // In-place editing answers to the middle third of the zone both ways: a zone of 90 by 30 gets
    // a hot area of 30 by 10 at its centre.
    TRect Hot{BarZone.Left + RoundEven(ZW / 3.0), BarZone.Top + RoundEven(ZH / 3.0),
              BarZone.Right - RoundEven(ZW / 3.0), BarZone.Bottom - RoundEven(ZH / 3.0)};
    QPoint Offset;
    const QRect Painted = paintedRect(BarZone, View.Angle, Offset);
    Hot = offsetRect(Hot, Offset);
    HotRect = Hot;
    HotRegion = QRegion(qRect(Hot));
    const TColor Brush = (BrushColor & 0xFFFFFF) == TransparentColor ? White : BrushColor;
    const TColor Fill =
        ((Brush & 0xFFFFFF) == White && (BarColor & 0xFFFFFF) == 0) ? White : DisplayColor(Brush);
    PaintedZone = Painted;
    Canvas.fillRect(Painted, ColorOf(Fill));
    DrawPattern(Canvas, Painted.topLeft());
}

// Takes the view's settings and answers whether the effective angle changed since the last
// drawing. The strips are stored already turned, so Draw rebuilds them then even if no data
// changed.
bool TBarCodeGlyph::beginDrawing(TViewData& View) {
    LastView = View;
    if (VariableBound)
        SwitchDisplayMode(View);
    ViewAngle = View.Angle;
    const int32_t VA = GetViewAngle();
    const bool Turned = VA != LastViewAngle;
    LastViewAngle = VA;
    Zoom = View.GetZoom();
    PrepareReadableText(View);
    return Turned;
}

void TBarCodeGlyph::Draw(QPainter& Canvas, TViewData& View) {
    HintShown = false;
    AnchorRestored = false;
    const bool Turned = beginDrawing(View);
    TBarCodeData* D = BarcodeData();
    if (Docked && D) {
        TextHeight = ReadableTextHeight();
        D->TextHeight = TextHeight;
        TTextData& T = D->GetReadableTextData();
        T.SetHeight(TextHeight);
        T.SetWidth(SymbolWidthUnits);
        if (ReadableText)
            ReadableText->UpdateFromData(T);
    } else {
        TextHeight = 0;
    }
    if (Dirty || Turned)
        BuildPattern();
    UpdateLayout();
    // The anchor waits for this point because the new height is known only after UpdateLayout. It
    // comes before the text and the decorator are updated, so both follow the corrected origin.
    // Parts of a composite leave their anchor alone.
    if ((Sequencer->AnchorSaved || Sequencer->RestorePending) && Part == 0) {
        RestoreAnchor();
        Sequencer->AnchorSaved = Sequencer->RestorePending = false;
    }
    PlaceReadableText();
    if (Decorator && Data)
        Decorator->UpdateFromData(*Data);
    paintZone(Canvas, View);
    drawReadableText(Canvas, View);
    ViewPoints.clear();
    Dirty = false;
}

void TBarCodeGlyph::printZone(IPrinter_It& Printer, TViewData& View) {
    TGeometricGlyph::PrintTo(Printer, View);
    TurnViewPoints(View);
    BarZone = BarZoneRect(Zoom);
    if (IsTwoColourPrinter(Printer)) {
        // With two colours the ground is left as bare paper; other printers get the zone filled
        // first.
        Printer.SetBrushColor(White);
    } else {
        const TColor Brush = (BrushColor & 0xFFFFFF) == TransparentColor ? White : BrushColor;
        Printer.SetBrushColor(static_cast<uint32_t>(Brush));
        Printer.FillRect(qRect(BarZone));
    }
    PrintPattern(Printer, QPoint(BarZone.Left, BarZone.Top));
}

void TBarCodeGlyph::PrintTo(IPrinter_It& Printer, TViewData& View) {
    Zoom = View.GetZoom();
    Resolution = View.Resolution;
    if (Disabled) {
        // A disabled barcode prints nothing and marks itself invisible.
        Visible = false;
        return;
    }
    ViewAngle = View.Angle;
    LastView = View;
    PrepareReadableText(View);
    TBarCodeData* D = BarcodeData();
    TextHeight = ReadableTextHeight();
    if (D) {
        D->TextHeight = TextHeight;
        TTextData& T = D->GetReadableTextData();
        T.SetHeight(TextHeight);
        T.SetWidth(GetSymbolWidth());
        if (ReadableText)
            ReadableText->UpdateFromData(T);
    }
    // The pattern is built for each print without asking Dirty, so a value set since the last
    // drawing is the one that is encoded.
    BuildPattern();
    LastViewAngle = GetViewAngle();
    UpdateLayout();
    // A value just set counts like a saved anchor here, so the visible corner stays in place while
    // the symbol's width changes from value to value.
    if ((Sequencer->AnchorSaved || Sequencer->RestorePending || ValueJustSet) && Part == 0) {
        RestoreAnchor();
        Sequencer->AnchorSaved = Sequencer->RestorePending = false;
        ValueJustSet = false;
    }
    PlaceReadableText();
    if (D && Part == 0) {
        D->Width = Width;
        D->SetHeight(Height);
    }
    printZone(Printer, View);
    printReadableText(Printer, View);
    Dirty = false;
}

// ---- Hits ----

bool TBarCodeGlyph::HitTest(double X, double Y) {
    TransformShape();
    TAffineMatrix Inverse;
    BarsHit = false;
    if (InvertMatrix(Matrix, Inverse)) {
        const TDoublePoint P = TransformPoint({X, Y}, Inverse);
        TDoublePoint PW{double(PenWidth), double(PenWidth)};
        DotsToPixel(Resolution, PenWidth, PW);
        const double G = PW.X / 2;
        BarsHit = ShapePoints[0].X - G <= P.X && P.X <= ShapePoints[1].X + G &&
                  ShapePoints[0].Y - G <= P.Y && P.Y <= ShapePoints[2].Y + G;
    }
    if (!ShowReadableText || Docked || !ReadableText) {
        // Docked or hidden text counts as hit so that it goes with the bars, but the answer
        // depends on the bars alone.
        TextHit = true;
        return BarsHit;
    }
    TextHit = ReadableText->HitTest(X, Y);
    return BarsHit || TextHit;
}

bool TBarCodeGlyph::IntersectsRect(const TDoubleRect& R) {
    TransformShape();
    BarsInRect = PointsInRect(ShapePoints, R) || PolygonCrossesRect(ShapePoints, R);
    if (!ShowReadableText || Docked || !ReadableText) {
        TextInRect = true;
        return BarsInRect;
    }
    // Bars and text are recorded separately, because TBCGrip reads both flags to decide which of
    // them a drag moves.
    TextInRect = ReadableText->IntersectsRect(R);
    return BarsInRect || TextInRect;
}

// The hot region comes from the last drawing, so nothing can be edited in place before the first
// one. A value bound to a variable is refused.
bool TBarCodeGlyph::IsInEditArea(int32_t X, int32_t Y) {
    return !VariableBound && !HintLocked && !HotRegion.isEmpty() &&
           HotRegion.contains(QPoint(X, Y));
}

void TBarCodeGlyph::ShowEditHint(bool Show, QPainter& Canvas) {
    ShowValueHintBox(Canvas,
                     QRect(HotRect.Left, HotRect.Top, HotRect.Right - HotRect.Left,
                           HotRect.Bottom - HotRect.Top),
                     Show, HintShown, HintBackground, HintBox);
}

// The grip is built around the outermost glyph of the chain, and the caller takes ownership of it.
TGlyph_Ge* TBarCodeGlyph::CreateGrip() {
    return new TBCGrip(OutermostGlyph(this));
}

void TBarCodeGlyph::StoreGeometry() {
    TGlyph_Ge::StoreGeometry();
    // The bar height is stored on its own because the total height also counts the guard row and
    // the text zone.
    if (TBarCodeData* D = BarcodeData())
        D->BarHeight = BarHeight;
}

QString TBarCodeGlyph::GetVariableName() const {
    const TBarCodeData* D = BarcodeData();
    return D ? D->DynamicsFieldName : QString();
}

} // namespace vantu::objects
