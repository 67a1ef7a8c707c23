/*
 * Sends label objects to a printer that has its own drawing commands for boxes, lines, texts,
 * barcodes and bitmaps, instead of painting a whole page. The factory picks a wrapper by the kind
 * of the real glyph. Printing then runs in a fixed order: PrepareFromData turns the glyph's data
 * into origin, bounds and element fields in document units, fillHeader converts the common ones
 * through the view, and PrintTo fills the element and passes it on with the header. Texts and
 * linear barcodes decide at construction between a native command and a bitmap drawn at printer
 * resolution. Counter values travel inside the merged variable text and are split off first.
 */
#include "vantu/objects/gNativeGlyphes.h"

#include "common/ProgramState.h"

#include "common/zConvert.h"
#include "common/zErrorMg.h"
#include "platform/com/ComObj.h"
#include "vantu/document/gBarCodeData.h"
#include "vantu/document/gBarcode2DData.h"
#include "vantu/document/gBarcodeText.h"
#include "vantu/document/gBuffer.h"
#include "vantu/document/gLineData.h"
#include "vantu/document/gNativeBarcode.h"
#include "vantu/document/gTextData.h"
#include "vantu/document/gText_Ge.h"
#include "vantu/objects/gBarcode2D.h"
#include "vantu/objects/gBarcodeFacade.h"
#include "vantu/objects/gBitmapFacade.h"
#include "vantu/objects/gLine.h"
#include "vantu/objects/gRectangle.h"

#include <QPainter>

#include <cmath>

namespace vantu::objects {

using namespace document;

namespace {

// The same length goes in on both axes, so a caller takes X of the result for a width and Y for a
// height, which matters where the two resolutions differ.
TDoublePoint dotsToPixels(double Dots) {
    TDoublePoint P{Dots, Dots};
    PrinterDotsToPixel(Dots, P);
    return P;
}

template <ComInterface I> ComPtr<I> element(const TGUID& Class) {
    return InterfaceCast<I>(CreateComObject(Class));
}

double ppi() {
    return ScreenPixelsPerInch();
}

// Tenths of a millimetre of a length in document units.
int32_t tenthsOfMillimetre(double Units) {
    // With 96 pixels per inch a length of 48 units gives 48 * 254 / 96 = 127, that is 12.7 mm.
    return RoundEven(Units * 254 / ppi());
}

// White where the picture holds Colour, black elsewhere.
QImage maskOf(const QImage& Picture, TColor Colour) {
    QImage M(Picture.size(), QImage::Format_RGB32);
    // The alpha byte is cut off here and in the comparison below, so only red, green and blue
    // decide.
    const QRgb C = ColorOf(Colour).rgb() & 0xFFFFFF;
    for (int y = 0; y < Picture.height(); ++y)
        for (int x = 0; x < Picture.width(); ++x)
            M.setPixel(x, y,
                       (Picture.pixel(x, y) & 0xFFFFFF) == C ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return M;
}

// A quarter turn counter-clockwise (90) or clockwise (270).
QImage turned(const QImage& Old, int32_t Angle) {
    // A half turn comes back unchanged too: renderToBitmap leaves 180 degrees in the data, so the
    // glyph draws that turn itself.
    if (Angle != 90 && Angle != 270)
        return Old;
    const int W = Old.width(), H = Old.height();
    // Width and height change places. For a 3 x 2 picture turned by 90 the result is 2 x 3, and
    // its pixel (0, 0) is read from (2, 0), the old top right corner; for 270 it is read from (0,
    // 1), the old bottom left.
    QImage New(H, W, Old.format());
    for (int y = 0; y < W; ++y)
        for (int x = 0; x < H; ++x)
            New.setPixel(x, y, Angle == 90 ? Old.pixel(W - 1 - y, x) : Old.pixel(y, H - 1 - x));
    return New;
}

// A monochrome copy: white stays white, any other colour prints.
QImage monochrome(const QImage& Picture) {
    return Picture.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

} // namespace

// Stands between the parts of a merged value that carries counters; splitCounters cuts at the
// three characters taken together, so one of them alone in a text does no harm.
QString CounterSeparator() {
    return QString(QChar(0xF0)) + QChar(0xF1) + QChar(0xF2);
}

// ---- TNativeGlyphes ----

TNativeGlyphes::TNativeGlyphes(TGlyph_Ge* Glyph, IInfoP_It* Info) : TMonoGlyph(Glyph) {
    // PrinterDpi is set only when the job already has a printer interface. The code that renders
    // bitmaps checks for a positive resolution or size before it goes on.
    JobInfo = Info;
    Header = element<IFieldHeader_It>(CLASS_FieldHeader);
    if (Info && Info->GetPrinterVar() && Info->GetPrinterVar()->PrinterIntf) {
        IPrinter_ItGe* P = Info->GetPrinterVar()->PrinterIntf.get();
        PrinterDpi = QPoint(P->GetLogPixelsX(), P->GetLogPixelsY());
    }
}

double TNativeGlyphes::GetHeight() const {
    const TGlyphData_Ge* D = GetData();
    return D ? D->GetHeight() : 0;
}

double TNativeGlyphes::GetWidth() const {
    const TGlyphData_Ge* D = GetData();
    return D ? D->GetWidth() : 0;
}

IPrinterNative_It* TNativeGlyphes::nativePrinter(TPrinterVar& Printer) const {
    if (!Printer.PrinterIntf)
        return nullptr;
    // Null when the printer does not offer the native interface; the PrintTo methods then send
    // nothing.
    return dynamic_cast<IPrinterNative_It*>(Printer.PrinterIntf.get());
}

void TNativeGlyphes::Print(TPrinterVar& Printer, TViewData& View) {
    // Two different objects are asked: the real glyph whether it is disabled, the wrapped one
    // whether it is visible.
    TGlyph_Ge* Real = GetRealGlyph();
    if (Real->GetDisabled())
        return;
    if (Inner->GetVisible())
        PrintTo(Printer, View);
}

void TNativeGlyphes::PrintTo(TPrinterVar&, TViewData& View) {
    // A virtual call, so the header is filled from what the derived class prepared. Derived
    // PrintTo methods call this one first and may then rely on fresh fields and a filled header;
    // TNativeLine is the exception.
    PrepareFromData();
    fillHeader(View);
}

QPoint TNativeGlyphes::dots(const TViewData& View, const TDoublePoint& P) const {
    return DoublePointToPoint(View.Transform(P));
}

void TNativeGlyphes::fillHeader(TViewData& View) {
    if (!Header)
        return;
    // The kinds set here are 1 for text in a printer font, 2 for a native barcode, 3 for a line, 4
    // for an empty box, 6 for a bitmap and 7 for a filled box.
    Header->SetObjectCode(ElementKind);
    const QPoint O = dots(View, Origin);
    Header->SetOrigin(O.x(), O.y());
    const TRect R = View.TransformRect(Bounds);
    // The view gives edges, the header takes a position with width and height.
    Header->SetBounds(QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top));
    Header->SetColor(Colour);
    Header->SetName(VariableNames);
    Header->SetAngle(ElementAngle);
    Header->SetMarker(FieldIndex);
}

void TNativeGlyphes::PrepareFromData() {
    const TGlyphData_Ge* D = GetData();
    if (!D)
        return;
    // The visual origin is the corner the object turns about, and Origin becomes the top left of
    // the turned box. With origin (100, 200), width 50 and height 20, 90 degrees gives the box
    // (100, 150) to (120, 200), 180 gives (50, 180) to (100, 200) and 270 gives (80, 200) to (100,
    // 250). Any other angle is treated as 0.
    const double VX = D->VisualXOrigin, VY = D->VisualYOrigin;
    const double W = GetWidth(), H = D->GetHeight();
    ElementAngle = D->Angle;
    switch (D->Angle) {
    case 90:
        Origin = {VX, VY - W};
        Bounds = {VX, VY - W, VX + H, VY};
        break;
    case 180:
        Origin = {VX - W, VY - H};
        Bounds = {VX - W, VY - H, VX, VY};
        break;
    case 270:
        Origin = {VX - H, VY};
        Bounds = {VX - H, VY, VX, VY + W};
        break;
    default:
        Origin = {VX, VY};
        Bounds = {VX, VY, VX + W, VY + H};
        break;
    }
    VariableNames = D->GetVariableNames();
    Colour = D->PenColor;
}

// Sets Origin, Bounds and ElementAngle for objects that turn about their centre, unlike
// PrepareFromData, which turns about a corner. W and H are the unturned sizes in document units.
// Without data the fields stay as they were.
void TNativeGlyphes::rotatedBounds(double W, double H) {
    const TGlyphData_Ge* D = GetData();
    if (!D)
        return;
    const double X = D->XOrigin, Y = D->YOrigin;
    // The corners run clockwise from the top left, and the cases below depend on this order to
    // find the one that ends at the top left.
    std::vector<TDoublePoint> P{{X, Y}, {X + W, Y}, {X + W, Y + H}, {X, Y + H}};
    TransformPoints(P, P, RotationAboutPoint(MidPoint(P[0], P[2]), D->Angle));
    ElementAngle = D->Angle;
    switch (D->Angle) {
    case 90:
        // For a 40 x 20 box at (0, 0) the centre is (20, 10). After the quarter turn the old top
        // right corner P[1] lies at (10, -10) and P[0] at (10, 30), so the bounds are (10, -10) to
        // (30, 30): 20 wide and 40 high.
        Origin = P[1];
        Bounds = {P[1].X, P[1].Y, P[2].X, P[0].Y};
        break;
    case 180:
        Origin = P[2];
        Bounds = {P[2].X, P[2].Y, P[3].X, P[1].Y};
        break;
    case 270:
        Origin = P[3];
        Bounds = {P[3].X, P[3].Y, P[0].X, P[1].Y};
        break;
    default:
        Origin = P[0];
        Bounds = {P[0].X, P[0].Y, P[1].X, P[3].Y};
        break;
    }
}

// Draws the glyph alone into Picture, in printer dots. Bounds must be prepared before the call, as
// they give the size. The glyph's own data is moved to (0, 0) for the drawing and put back at the
// end; all the refusals come before that change, so a false result leaves glyph and data as they
// were.
bool TNativeGlyphes::renderToBitmap(QImage& Picture) {
    TGlyphData_Ge* D = GetData();
    auto* Real = dynamic_cast<TGeometricGlyph*>(GetRealGlyph());
    if (!D || !Real || PrinterDpi.x() <= 0 || PrinterDpi.y() <= 0)
        return false;
    TViewData View;
    // Scales document units to printer dots: at 300 dpi and 96 pixels per inch the factor is
    // 3.125, so 96 units become 300 dots.
    View.SetTransform({0, 0}, {PrinterDpi.x() / ppi(), PrinterDpi.y() / ppi()}, 0);
    View.Resolution = PrinterDpi;
    // Bounds already describe the turned box, so W and H are the sizes of the finished picture.
    int32_t W = RoundEven((Bounds.Right - Bounds.Left) * PrinterDpi.x() / ppi());
    int32_t H = RoundEven((Bounds.Bottom - Bounds.Top) * PrinterDpi.y() / ppi());
    if (W <= 0 || H <= 0)
        return false;
    const double SavedX = D->XOrigin, SavedY = D->YOrigin;
    const int32_t SavedAngle = D->Angle;
    // A quarter turn is drawn upright in a buffer with the sides exchanged, and the finished
    // pixels are turned afterwards.
    const bool Quarter = SavedAngle == 90 || SavedAngle == 270;
    D->XOrigin = 0;
    D->YOrigin = 0;
    if (Quarter)
        D->Angle = 0;
    QImage Buffer(Quarter ? H : W, Quarter ? W : H, QImage::Format_RGB32);
    Buffer.fill(Qt::white);
    // Hands the changed data to the glyph. It runs once after the move and again after the old
    // values are back, so that the glyph does not keep the temporary position and angle.
    const auto Refresh = [&] {
        D->ChangeKind = 0;
        D->ChangeCode = 0;
        Real->UpdateFromData(*D);
    };
    Refresh();
    if (auto* F = dynamic_cast<TBarcodeFacade*>(Real))
        F->PrepareBitmapRendering();
    {
        // The block ends the painter before Buffer is read and assigned anew; a QImage must not be
        // replaced while a painter is active on it.
        QPainter P(&Buffer);
        Real->Draw(P, View);
    }
    Buffer = turned(Buffer, SavedAngle);
    // A white brush (0xFFFFFF) passes the test and the picture stays as drawn. With a brush such
    // as 0x00FFFF the masked value is 0x00CCFF, so the background becomes white and everything
    // else black; otherwise a coloured or dark background could print as solid black.
    if ((D->BrushColor & 0xFFCCFF) != 0xFFCCFF)
        Buffer = maskOf(Buffer, D->BrushColor);
    Picture = Buffer.size() == QSize(W, H)
                  ? Buffer
                  : Buffer.scaled(W, H, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    D->XOrigin = SavedX;
    D->YOrigin = SavedY;
    D->Angle = SavedAngle;
    Refresh();
    return true;
}

// Expects the text followed by three numbers, the last of which goes to C1: text, 5, 1 and 100
// joined by the separator return the text with C3 = 5, C2 = 1 and C1 = 100. A value without a
// separator returns unchanged.
QString TNativeGlyphes::splitCounters(const QString& Value, uint16_t& C1, int32_t& C2,
                                      int32_t& C3) const {
    // Cleared first, so counters of an earlier value cannot remain when this one has none or is
    // refused.
    C1 = 0;
    C2 = C3 = 0;
    const QString Sep = CounterSeparator();
    if (!Value.contains(Sep))
        return Value;
    const QStringList Parts = Value.split(Sep);
    // Exactly four parts are accepted. The loop stops at the first part that is not a number, and
    // the counters are assigned only after all three were read, so a refused value leaves them at
    // 0.
    bool Ok = Parts.size() == 4;
    int32_t N[4] = {0, 0, 0, 0};
    for (qsizetype i = 1; Ok && i < 4; ++i)
        N[i] = Parts[i].trimmed().toInt(&Ok);
    if (!Ok) {
        LogError(QStringLiteral("gNativeGlyphes"), QStringLiteral("TNativeGlyphes"),
                 QStringLiteral("MergeVariableValue"),
                 QStringLiteral("The counter values of the field %1 cannot be read; the value is "
                                "printed as it is")
                     .arg(VariableNames.isEmpty() ? Inner->GetVariableName() : VariableNames),
                 nullptr, Continuable);
        return Value;
    }
    C1 = static_cast<uint16_t>(N[3]);
    C2 = N[2];
    C3 = N[1];
    return Parts[0];
}

// ---- Box ----

TNativeRect::TNativeRect(TGlyph_Ge* Glyph, IInfoP_It* Info) : TNativeGlyphes(Glyph, Info) {
    Element = element<IPrintBox_It>(CLASS_PrintBox);
}

void TNativeRect::PrepareFromData() {
    // Bounds come from the base method and must be there before the far corner is taken from them.
    TNativeGlyphes::PrepareFromData();
    const TGlyphData_Ge* D = GetData();
    if (!D)
        return;
    FarCorner = {Bounds.Right, Bounds.Bottom};
    SecondPoint = {0, 0};
    Flag = 0;
    // Filling needs both an opaque object and a brush colour other than the transparent one; this
    // also decides the element kind.
    Filled = !D->Transparent && (D->BrushColor & 0xFFFFFF) != TransparentColor;
    ElementKind = Filled ? 7 : 4;
    // Passed on unscaled: the pen width is a number of printer dots, not a length in document
    // units.
    PenWidthDots = D->PenWidth;
}

void TNativeRect::PrintTo(TPrinterVar& Printer, TViewData& View) {
    TNativeGlyphes::PrintTo(Printer, View);
    IPrinterNative_It* P = nativePrinter(Printer);
    if (!P || !Element)
        return;
    const QPoint C = dots(View, FarCorner), S = dots(View, SecondPoint);
    Element->SetCorner(C.x(), C.y());
    Element->SetRadii(S.x(), S.y());
    Element->SetFlag1(Flag != 0);
    Element->SetFilled(Filled);
    Element->SetLineWidth(PenWidthDots);
    P->PrintBox(Element.get(), Header.get());
}

// ---- Line ----

TNativeLine::TNativeLine(TGlyph_Ge* Glyph, IInfoP_It* Info) : TNativeGlyphes(Glyph, Info) {
    Element = element<IPrintLine_It>(CLASS_PrintLine);
}

// Leaves Origin and Bounds alone, since they depend on the end point and the line's direction;
// PrintTo works them out.
void TNativeLine::PrepareFromData() {
    const TGlyphData_Ge* D = GetData();
    if (!D)
        return;
    Thickness = D->PenWidth;
    ElementAngle = D->Angle;
    VariableNames.clear();
    Colour = D->PenColor;
    ElementKind = 3;
}

void TNativeLine::PrintTo(TPrinterVar& Printer, TViewData& View) {
    // The base PrintTo is not used here, because it would fill the header before the line's box is
    // known. fillHeader follows below, once the geometry is final.
    PrepareFromData();
    const TGlyphData_Ge* D = GetData();
    auto* Line = dynamic_cast<TLine*>(GetRealGlyph());
    IPrinterNative_It* P = nativePrinter(Printer);
    if (!D || !Line || !P || !Element)
        return;
    PixelsPerDot = PrinterDpi.x() > 0 ? ppi() / PrinterDpi.x() : 1;
    TDoublePoint S{D->XOrigin, D->YOrigin}, E = Line->End;
    // Directions are 2 for vertical, 0 for horizontal, 5 for rising to the right and 4 for falling
    // to the right, with half a unit of tolerance for the straight ones. As Y grows downwards, (0,
    // 10) to (30, 0) gives 5 and (0, 0) to (30, 10) gives 4.
    if (std::fabs(S.X - E.X) <= 0.5 && D->Width <= 0.5)
        Direction = 2;
    else if (std::fabs(S.Y - E.Y) <= 0.5 && D->Height <= 0.5)
        Direction = 0;
    else if ((S.X <= E.X && S.Y >= E.Y) || (S.X >= E.X && S.Y <= E.Y))
        Direction = 5;
    else
        Direction = 4;
    // The origin at the top left and the end at the bottom right of the line's box.
    switch (Direction) {
    case 2:
        if (S.Y > E.Y)
            std::swap(S.Y, E.Y);
        break;
    case 0:
        if (S.X > E.X)
            std::swap(S.X, E.X);
        break;
    case 4:
        if (S.X > E.X)
            std::swap(S, E);
        break;
    default:
        // Only one coordinate is exchanged, so the points become corners of the box rather than
        // ends of the line: (0, 10) and (30, 0) turn into (0, 0) and (30, 10). That the line rises
        // is from here on known from Direction alone.
        if (S.X < E.X)
            std::swap(S.Y, E.Y);
        else
            std::swap(S.X, E.X);
        break;
    }
    std::vector<TDoublePoint> Q{S, {S.X + D->Width, S.Y}, E, {S.X, S.Y + D->Height}};
    const double Half = Thickness / 2.0 * PixelsPerDot;
    if (Direction == 0) {
        Q[0].Y -= Half, Q[1].Y -= Half, Q[2].Y += Half, Q[3].Y += Half;
    } else if (Direction == 2) {
        Q[0].X -= Half, Q[3].X -= Half, Q[1].X += Half, Q[2].X += Half;
    }
    TransformPoints(Q, Q, RotationAboutPoint(MidPoint(Q[0], Q[2]), D->Angle));
    // For each quarter turn, the index of the corner that ends at the top left and of the one
    // opposite. At 90 degrees the former top right corner (1) comes to the top left and the former
    // bottom left (3) to the bottom right.
    static const int Ends[4][2] = {{0, 2}, {1, 3}, {2, 0}, {3, 1}};
    const int K = (D->Angle / 90) % 4;
    Origin = Q[static_cast<size_t>(Ends[K][0])];
    EndPoint = Q[static_cast<size_t>(Ends[K][1])];
    if (D->Angle == 90 || D->Angle == 270) {
        // A quarter turn makes horizontal vertical and rising falling, so 0 and 2 change places,
        // as do 4 and 5. A half turn keeps the direction.
        static const int Swapped[6] = {2, 1, 0, 3, 5, 4};
        Direction = Swapped[Direction];
    }
    Bounds = {Origin.X, Origin.Y, EndPoint.X, EndPoint.Y};
    fillHeader(View);
    const QPoint EP = dots(View, EndPoint);
    Element->SetEndPoint(EP.x(), EP.y());
    Element->SetDirection(Direction);
    Element->SetLineWidth(Thickness);
    P->PrintLine(Element.get(), Header.get());
}

// ---- Text ----

TNativeText::TNativeText(TGlyph_Ge* Glyph, IInfoP_It* Info) : TNativeGlyphes(Glyph, Info) {
    const auto* D = dynamic_cast<const TTextData*>(GetData());
    // Settled once, because only the matching element is created; both PrepareFromData and PrintTo
    // follow this choice.
    PrinterFont = D && D->IsPrinterFont();
    if (PrinterFont)
        TextElement = element<IPrintText_It>(CLASS_PrintText);
    else
        BitmapElement = element<IPrintBitmap_It>(CLASS_PrintBitmap);
}

void TNativeText::MergeVariableValue(const QString& Value) {
    // The counters are kept for PrintTo, and the glyph merges only the text without them.
    TNativeGlyphes::MergeVariableValue(splitCounters(Value, Counter1, Counter2, Counter3));
}

void TNativeText::PrepareFromData() {
    TNativeGlyphes::PrepareFromData();
    const auto* D = dynamic_cast<const TTextData*>(GetData());
    if (!D)
        return;
    if (PrinterFont) {
        ElementKind = 1;
        FontName = D->FontName;
        const auto* T =
            dynamic_cast<const TText_Ge*>(const_cast<TNativeText*>(this)->GetRealGlyph());
        // The size of the glyph's root font takes precedence over the one in the data.
        FontSize = T && T->RootFont ? T->RootFont->Size : D->FontSize;
        CharSpacing = D->CharSpacing;
    } else {
        ElementKind = 6;
    }
}

void TNativeText::PrintTo(TPrinterVar& Printer, TViewData& View) {
    TNativeGlyphes::PrintTo(Printer, View);
    IPrinterNative_It* P = nativePrinter(Printer);
    auto* D = dynamic_cast<TTextData*>(GetData());
    auto* T = dynamic_cast<TText_Ge*>(GetRealGlyph());
    if (!P || !D || !T)
        return;
    if (PrinterFont && TextElement) {
        // The driver's offsets for the font move the origin the header carries.
        const TDoublePoint Saved = Origin;
        Origin.X += P->GetTextOffsetX(FontSize, FontName);
        Origin.Y += P->GetTextOffsetY(FontSize, FontName);
        const QPoint O = dots(View, Origin);
        // Replaces the origin that fillHeader wrote; the header's bounds stay without the offsets.
        // Origin itself is restored, so the shift reaches nothing but this header.
        Header->SetOrigin(O.x(), O.y());
        Origin = Saved;
        // The lines as the data holds them, each with its start character and ended by CR LF:
        // the driver engine takes one leading character of every line. Taken off here too,
        // the first character of the text never reached the printer.
        QString Text;
        for (const QString& L : D->Lines)
            Text += L + QStringLiteral("\r\n");
        TextElement->SetText(Text);
        TextElement->SetFontName(FontName);
        TextElement->SetCharSpacing(CharSpacing);
        TextElement->SetFontSize(0, FontSize);
        TextElement->SetCounter1(Counter1);
        TextElement->SetCounter2(Counter2);
        TextElement->SetCounter3(Counter3);
        P->PrintText(TextElement.get(), Header.get());
        return;
    }
    if (!BitmapElement || PrinterDpi.x() <= 0)
        return;
    ScaleX = PrinterDpi.x() / ppi();
    ScaleY = PrinterDpi.y() / ppi();
    TViewData Scaled;
    Scaled.SetTransform({0, 0}, {ScaleX, ScaleY}, 0);
    Scaled.Resolution = PrinterDpi;
    TBuffer Buffer;
    Buffer.Image() = QImage(1, 1, QImage::Format_RGB32);
    Buffer.Image().fill(Qt::white);
    T->RenderToBuffer(Buffer, Scaled);
    // Width and height of the glyph are the unturned ones. At a scale of 3.125 a text of 96 x 24
    // units is 300 x 75 dots, and 75 x 300 after a quarter turn.
    const bool Quarter = T->Angle == 90 || T->Angle == 270;
    int32_t W = RoundEven(T->Width * ScaleX), H = RoundEven(T->Height * ScaleY);
    if (Quarter)
        std::swap(W, H);
    // The driver reads a 32-bit RGB picture by the same threshold as a monochrome copy, without
    // the copy.
    WorkBuffer =
        Buffer.Image().size() == QSize(W, H) ? Buffer.Image() : Buffer.Image().copy(0, 0, W, H);
    if (WorkBuffer.format() != QImage::Format_RGB32)
        WorkBuffer = monochrome(WorkBuffer);
    BitmapElement->SetWidth(W);
    BitmapElement->SetHeight(H);
    // The element gets a pointer, not a picture, so the image is kept in a member that outlives
    // this call.
    BitmapElement->SetBitmap(&WorkBuffer);
    P->PrintBitmap(BitmapElement.get(), Header.get());
}

// ---- Linear barcode ----

TNativeBarCode::TNativeBarCode(TGlyph_Ge* Glyph, IInfoP_It* Info) : TNativeGlyphes(Glyph, Info) {
    const auto* D = dynamic_cast<const TBarCodeData*>(GetData());
    SymbologyCode = D ? static_cast<uint16_t>(BarcodeEnumToSymbologyCode(D->BarcodeType)) : 0;
    IPrinterNative_It* P = nullptr;
    if (Info && Info->GetPrinterVar())
        P = nativePrinter(*Info->GetPrinterVar());
    // Asked once, at construction: a symbology the printer does not support, or a printer without
    // the native interface, leads to the bitmap element.
    Native = P && P->IsBarCodeTypeSupported(SymbologyCode);
    if (Native)
        BarcodeElement = element<IPrintBarCode_It>(CLASS_PrintBarCode);
    else
        BitmapElement = element<IPrintBitmap_It>(CLASS_PrintBitmap);
}

double TNativeBarCode::GetWidth() const {
    auto* F = dynamic_cast<TBarcodeFacade*>(const_cast<TNativeBarCode*>(this)->GetRealGlyph());
    // The width comes from the symbol, not from the stored data, and is 0 when the real glyph is
    // no linear barcode.
    return F ? F->GetSymbolWidth() : 0;
}

void TNativeBarCode::MergeVariableValue(const QString& Value) {
    TNativeGlyphes::MergeVariableValue(splitCounters(Value, Counter1, Counter2, Counter3));
    // The design data printed in place of a refused counter value is the same on every label:
    // the printer does not count on from it.
    auto* F = dynamic_cast<TBarcodeFacade*>(GetRealGlyph());
    if (F && F->PrintsDesignData()) {
        Counter1 = 0;
        Counter2 = Counter3 = 0;
    }
}

void TNativeBarCode::PrepareFromData() {
    const auto* D = dynamic_cast<const TBarCodeData*>(GetData());
    auto* F = dynamic_cast<TBarcodeFacade*>(GetRealGlyph());
    if (!D || !F)
        return;
    // The base method is not called, because a barcode turns about its centre; names and colour
    // are therefore set here as well.
    rotatedBounds(GetWidth(), F->GetHeight());
    VariableNames = D->GetVariableNames();
    Colour = D->PenColor;
    if (!Native) {
        ElementKind = 6;
        return;
    }
    ElementKind = 2;
    Option = -1;
    WideRatio = D->Ratio.WideRatio;
    NarrowBar = static_cast<uint16_t>(D->Ratio.NarrowBar);
    WideBar = static_cast<uint16_t>(D->Ratio.WideBar);
    // Bar heights go to the driver in tenths of a millimetre, while the ratio's bar widths are
    // passed on without conversion.
    BarHeight = tenthsOfMillimetre(D->BarHeight);
    GuardHeight = tenthsOfMillimetre(D->GuardHeight);
    ShowReadableText = D->ShowReadableText ? -1 : 0;
}

void TNativeBarCode::PrintTo(TPrinterVar& Printer, TViewData& View) {
    TNativeGlyphes::PrintTo(Printer, View);
    IPrinterNative_It* P = nativePrinter(Printer);
    auto* F = dynamic_cast<TBarcodeFacade*>(GetRealGlyph());
    if (!P || !F)
        return;
    if (Native && BarcodeElement) {
        BarcodeElement->SetBarcodeType(SymbologyCode);
        BarcodeElement->SetOption(Option);
        BarcodeElement->SetWideRatio(WideRatio);
        BarcodeElement->SetNarrowBar(NarrowBar);
        BarcodeElement->SetWideBar(WideBar);
        BarcodeElement->SetBarHeight(BarHeight);
        BarcodeElement->SetGuardHeight(GuardHeight);
        BarcodeElement->SetShowReadable(ShowReadableText != 0);
        BarcodeElement->SetCounter1(Counter1);
        BarcodeElement->SetCounter2(Counter2);
        BarcodeElement->SetCounter3(Counter3);
        // The encoded form is sent only for a type the printer reports as native and only when the
        // first counter is 0; a counting barcode gets the plain data text.
        const bool Check = P->IsBarCodeTypeNative(SymbologyCode) && Counter1 == 0;
        BarcodeElement->SetData(Check ? F->GetEncodedData() : F->GetDataText());
        P->PrintBarCode(BarcodeElement.get(), Header.get());
        return;
    }
    // The picture is drawn from the bounds that the base PrintTo has just prepared. If it cannot
    // be drawn, nothing is sent.
    if (!BitmapElement || !renderToBitmap(Picture))
        return;
    BitmapElement->SetWidth(Picture.width());
    BitmapElement->SetHeight(Picture.height());
    BitmapElement->SetBitmap(&Picture);
    P->PrintBitmap(BitmapElement.get(), Header.get());
}

// ---- Picture ----

TNativeBitmap::TNativeBitmap(TGlyph_Ge* Glyph, IInfoP_It* Info) : TNativeGlyphes(Glyph, Info) {
    Element = element<IPrintBitmap_It>(CLASS_PrintBitmap);
}

void TNativeBitmap::PrepareFromData() {
    TNativeGlyphes::PrepareFromData();
    // Set after the base method, which leaves the kind alone; position and turned bounds are taken
    // from there unchanged.
    ElementKind = 6;
}

void TNativeBitmap::PrintTo(TPrinterVar& Printer, TViewData& View) {
    TNativeGlyphes::PrintTo(Printer, View);
    IPrinterNative_It* P = nativePrinter(Printer);
    auto* F = dynamic_cast<TBitmapFacade*>(GetRealGlyph());
    if (!P || !F || !Element)
        return;
    QImage Picture;
    F->CopyToBitmap(Picture);
    TDoubleRect R;
    F->GetBoundingRect(R);
    // The size comes from the glyph's bounding rectangle, not from the source picture. An unknown
    // resolution of 0 gives a size of 0 and ends the printing below.
    const int32_t W = RoundEven((R.Right - R.Left) * PrinterDpi.x() / ppi());
    const int32_t H = RoundEven((R.Bottom - R.Top) * PrinterDpi.y() / ppi());
    if (W <= 0 || H <= 0 || Picture.isNull())
        return;
    WorkBitmap = QImage(W, H, QImage::Format_RGB32);
    // White lies under the picture, so its transparent parts do not come out black. The drawing
    // then stretches the picture to W x H without keeping its proportions.
    WorkBitmap.fill(Qt::white);
    {
        QPainter Canvas(&WorkBitmap);
        Canvas.drawImage(QRect(0, 0, W, H), Picture);
    }
    Element->SetWidth(W);
    Element->SetHeight(H);
    Element->SetBitmap(&WorkBitmap);
    P->PrintBitmap(Element.get(), Header.get());
}

// ---- Two-dimensional barcode ----

TNativeBarCode2D::TNativeBarCode2D(TGlyph_Ge* Glyph, IInfoP_It* Info)
    : TNativeGlyphes(Glyph, Info) {
    Element = element<IPrintBitmap_It>(CLASS_PrintBitmap);
}

// The 2D symbol's sizes are kept in printer dots.
double TNativeBarCode2D::GetWidth() const {
    // Converted to document units here, because rotatedBounds adds the size to an origin held in
    // those units.
    const TGlyphData_Ge* D = GetData();
    return D ? dotsToPixels(D->Width).X : 0;
}

double TNativeBarCode2D::GetHeight() const {
    const TGlyphData_Ge* D = GetData();
    return D ? dotsToPixels(D->Height).Y : 0;
}

void TNativeBarCode2D::PrepareFromData() {
    const TGlyphData_Ge* D = GetData();
    if (!D)
        return;
    // The bounds found here also give renderToBitmap its size, so they must be ready before
    // PrintTo draws the symbol.
    rotatedBounds(GetWidth(), GetHeight());
    ElementKind = 6;
    VariableNames = D->GetVariableNames();
    Colour = D->PenColor;
}

void TNativeBarCode2D::PrintTo(TPrinterVar& Printer, TViewData& View) {
    TNativeGlyphes::PrintTo(Printer, View);
    IPrinterNative_It* P = nativePrinter(Printer);
    // There is no native command for these symbols in this class: they go out as a bitmap at
    // printer resolution.
    if (!P || !Element || !renderToBitmap(Picture))
        return;
    Element->SetWidth(Picture.width());
    Element->SetHeight(Picture.height());
    Element->SetBitmap(&Picture);
    P->PrintBitmap(Element.get(), Header.get());
}

// ---- Factory ----

TNativeGlyphes* TNativeObjectFactory::CreateNativeObject(TGlyph_Ge* Glyph, IInfoP_It* Info) {
    // The kind is read from the real glyph, but the wrapper receives the glyph it was given. Glyph
    // must not be null, and the new object belongs to the caller.
    TGlyph_Ge* Real = Glyph->GetRealGlyph();
    if (dynamic_cast<TLine*>(Real))
        return new TNativeLine(Glyph, Info);
    if (dynamic_cast<TRectangle*>(Real))
        return new TNativeRect(Glyph, Info);
    if (dynamic_cast<TBitmapFacade*>(Real))
        return new TNativeBitmap(Glyph, Info);
    // A barcode's text is kept out of the text branch, although it also passes as a text.
    if (dynamic_cast<TText_Ge*>(Real) && !dynamic_cast<TBarcodeText*>(Real))
        return new TNativeText(Glyph, Info);
    if (dynamic_cast<TBarcodeFacade*>(Real))
        return new TNativeBarCode(Glyph, Info);
    if (dynamic_cast<TBarcode2D*>(Real))
        return new TNativeBarCode2D(Glyph, Info);
    // Any other kind gets the base class, whose PrintTo fills the header but sends nothing to the
    // printer.
    return new TNativeGlyphes(Glyph, Info);
}

} // namespace vantu::objects
