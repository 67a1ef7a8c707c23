#include "vantu/document/GFormat.h"

#include "common/VantuInterface.h"
#include "common/zConvert.h"
#include "common/zUtils.h"
#include "platform/path/Path.h"
#include "printengine/IPrinter_It.h"
#include "vantu/document/DesignerValues.h"
#include "vantu/document/gGrip.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace vantu::document {

namespace {

// A rounded rectangle as the system draws it: corners (x1, y1)-(x2, y2), corner ellipse w x h.
void roundRect(QPainter& p, int x1, int y1, int x2, int y2, int w, int h) {
    QPainterPath path;
    path.addRoundedRect(QRectF(x1, y1, x2 - x1 - 1, y2 - y1 - 1), w / 2.0, h / 2.0);
    p.drawPath(path);
}

} // namespace

TFormat::TFormat(int32_t AKind, double AWidth, double AHeight, double ARadiusX, double ARadiusY,
                 int32_t ALeftOffset, const QString& ABackgroundFile)
    : Kind(AKind), LeftOffset(ALeftOffset), Width(AWidth), Height(AHeight), RadiusX(ARadiusX),
      RadiusY(ARadiusY), BackgroundFile(ABackgroundFile) {
    const QString path = resolveCaseInsensitive(fromStoredPath(BackgroundFile));
    if (!BackgroundFile.isEmpty() && QFileInfo(path).isFile() && Picture.load(path))
        NoPicture = false;
    else
        NoPicture = true;
}

void TFormat::SetDimensions(double AWidth, double AHeight, double ARadiusX, double ARadiusY) {
    Width = AWidth;
    Height = AHeight;
    RadiusX = ARadiusX;
    RadiusY = ARadiusY;
}

void TFormat::UpdateRegion(const TViewData& View) {
    ViewTopLeft = View.Transform(Origin);
    ViewBottomRight = View.Transform({Origin.X + Width, Origin.Y + Height});
    switch (View.Angle) {
    case 90:
        std::swap(ViewTopLeft.Y, ViewBottomRight.Y);
        break;
    case 180:
        std::swap(ViewTopLeft.X, ViewBottomRight.X);
        std::swap(ViewTopLeft.Y, ViewBottomRight.Y);
        break;
    case 270:
        std::swap(ViewTopLeft.X, ViewBottomRight.X);
        break;
    default:
        break;
    }
    ViewRadiusX = View.GetZoom() * RadiusX;
    ViewRadiusY = View.GetZoom() * RadiusY;
    Region = TAPI::CreateRoundRectRgn(RoundToInt(ViewTopLeft.X), RoundToInt(ViewTopLeft.Y),
                                      RoundToInt(ViewBottomRight.X), RoundToInt(ViewBottomRight.Y),
                                      RoundToInt(ViewRadiusX), RoundToInt(ViewRadiusY));
}

void TFormat::Draw(TBuffer& Buffer, const TViewData& View) {
    QImage& image = Buffer.Image();
    if (image.isNull())
        return;
    const int x1 = RoundToInt(ViewTopLeft.X), y1 = RoundToInt(ViewTopLeft.Y);
    const int x2 = RoundToInt(ViewBottomRight.X), y2 = RoundToInt(ViewBottomRight.Y);
    const int rx = RoundToInt(ViewRadiusX), ry = RoundToInt(ViewRadiusY);
    {
        QPainter p(&image);
        p.setPen(QPen(Qt::black, 3));
        p.setBrush(Qt::black);
        roundRect(p, x1 + 3, y1 + 3, x2 + 3, y2 + 3, rx, ry);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(NoPicture ? Qt::white : Qt::black);
        roundRect(p, x1 - 1, y1 - 1, x2 + 1, y2 + 1, rx, ry);
        if (!NoPicture) {
            p.setClipRegion(Region);
            p.drawImage(QRect(x1, y1, x2 - x1, y2 - y1), Picture);
            p.setClipping(false);
        }
        if (designerValues().ShowPrintZone && (Kind == 1 || Kind == 4))
            drawPrintZone(p, View);
    }
    if (designerValues().ShowGrid)
        drawGrid(image, View);
}

void TFormat::drawPrintZone(QPainter& Canvas, const TViewData& View) {
    double left = PrinterOffsetX;
    if (Kind == 1)
        left -= TenthMMToPrinterDots(LeftOffset).X;
    TDoublePoint l{left, left}, t{PrinterOffsetY, PrinterOffsetY}, w{PrinterWidth, PrinterWidth},
        h{PrinterHeight, PrinterHeight};
    DotsToPixel(View.Resolution, left, l);
    DotsToPixel(View.Resolution, PrinterOffsetY, t);
    DotsToPixel(View.Resolution, PrinterWidth, w);
    DotsToPixel(View.Resolution, PrinterHeight, h);
    const double zoom = View.GetZoom();
    const double L = l.X * zoom, T = t.Y * zoom, W = w.X * zoom, H = h.Y * zoom;
    const double X1 = ViewTopLeft.X, Y1 = ViewTopLeft.Y, X2 = ViewBottomRight.X,
                 Y2 = ViewBottomRight.Y;
    TDoubleRect zone;
    switch (View.Angle) {
    case 90:
        zone = {X1 + T - 1, Y2 - L - W - 1, X1 + T + H + 1, Y2 - L + 1};
        break;
    case 180:
        zone = {X2 - L - W - 1, Y2 - T - H - 1, X2 - L + 1, Y2 - T + 1};
        break;
    case 270:
        zone = {X2 - T - H - 1, Y1 + L - 1, X2 - T + 1, Y1 + L + W + 1};
        break;
    default:
        zone = {X1 + L - 1, Y1 + T - 1, X1 + L + W + 1, Y1 + T + H + 1};
        break;
    }
    Canvas.setClipRegion(Region);
    Canvas.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 1, Qt::DashLine));
    Canvas.setBrush(Qt::NoBrush);
    TBuffer::DrawRectangle(Canvas, zone);
    const QRegion outside = Region.subtracted(
        QRegion(QRect(QPoint(RoundToInt(zone.Left), RoundToInt(zone.Top)),
                      QPoint(RoundToInt(zone.Right) - 1, RoundToInt(zone.Bottom) - 1))));
    Canvas.setClipRegion(outside);
    Canvas.fillRect(outside.boundingRect(), QBrush(QColor(0xC0, 0xC0, 0xC0), Qt::BDiagPattern));
    Canvas.setClipRegion(Region);
}

void TFormat::drawGrid(QImage& Image, const TViewData& View) const {
    const double step = designerValues().GridSpacing * View.GetZoom();
    // Steps under 5 pixels would only grey the label.
    if (!(step >= 5))
        return;
    const double X1 = ViewTopLeft.X, Y1 = ViewTopLeft.Y, X2 = ViewBottomRight.X,
                 Y2 = ViewBottomRight.Y;
    bool xUp = true, yUp = true;
    switch (View.Angle) {
    case 90:
        yUp = false;
        break;
    case 180:
        xUp = yUp = false;
        break;
    case 270:
        xUp = false;
        break;
    default:
        break;
    }
    const QRgb blue = qRgb(0, 0, 255);
    for (double x = xUp ? X1 : X2; xUp ? x <= X2 : x >= X1; x += xUp ? step : -step)
        for (double y = yUp ? Y1 : Y2; yUp ? y <= Y2 : y >= Y1; y += yUp ? step : -step) {
            const int px = RoundToInt(x), py = RoundToInt(y);
            if (Image.valid(px, py))
                Image.setPixel(px, py, blue);
        }
}

void TFormat::DrawToDevice(TPrinterVar& Printer, const TViewData& View) {
    const TDoublePoint a = View.Transform(Origin);
    const TDoublePoint b = View.Transform({Origin.X + Width, Origin.Y + Height});
    ViewRadiusX = View.GetZoom() * RadiusX;
    ViewRadiusY = View.GetZoom() * RadiusY;
    ComPtr<IPrinter_It> printer;
    if (!Supports<IPrinter_It>(Printer.PrinterIntf, printer))
        return;
    printer->SetLabelRegion(a.X, a.Y, b.X, b.Y, ViewRadiusX, ViewRadiusY);
    if (!NoPicture)
        printer->StretchDraw(RoundToInt(a.X), RoundToInt(a.Y), RoundToInt(b.X), RoundToInt(b.Y),
                             Picture);
}

QPoint TFormat::GetCenter() const {
    return QPoint(RoundToInt(Width / 2), RoundToInt(Height / 2));
}

bool TFormat::IsChanged(const QString& ABackgroundFile, double AWidth, double AHeight,
                        double ARadiusX, double ARadiusY) const {
    return !(TenthMMToPixel(AWidth) == Width && TenthMMToPixel(AHeight) == Height &&
             TenthMMToPixel(ARadiusX) == RadiusX && TenthMMToPixel(ARadiusY) == RadiusY &&
             ABackgroundFile == BackgroundFile);
}

void TFormat::ReadPrinterMargins() {
    const TPrinterVar* printer = programState().PrinterVar;
    if (printer == nullptr || !printer->PrinterIntf)
        return;
    IPrinter_ItGe* p = printer->PrinterIntf.get();
    // Without a printer (none installed, none chosen) the sheet keeps no margins: asking for
    // them would only log errors no print made.
    if (p->GetPrinterName().isEmpty())
        return;
    PrinterOffsetX = p->GetPhysicalOffsetX();
    PrinterOffsetY = p->GetPhysicalOffsetY();
    PrinterWidth = p->GetHorzRes();
    PrinterHeight = p->GetVertRes();
}

} // namespace vantu::document
