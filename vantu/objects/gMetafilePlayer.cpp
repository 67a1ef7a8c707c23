/*
 * Reads the bytes of an enhanced or a Windows metafile and repeats its drawing through a QPainter.
 * The constructor tells the two kinds apart and works out frame and size; Play sets up a TPlayer
 * with the mapping onto the target and runs the loop for the kind. That loop walks the records,
 * reads them through a TReader and either changes the state or draws with it. State, saved states
 * and object table belong to the TPlayer, so a new Play starts afresh. Picture records the same
 * drawing into a QPicture.
 */
#include "vantu/objects/gMetafilePlayer.h"

#include "platform/text/Cp1252.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <QtEndian>

#include <cmath>
#include <functional>
#include <vector>

namespace vantu::objects {

namespace {

constexpr uint32_t EmfSignature = 0x464D4520; // " EMF"
constexpr uint32_t PlaceableKey = 0x9AC6CDD7;
constexpr double DocumentPerInch = 96.0;

// Reads little-endian values of one record; a read past its end answers 0 and marks it bad.
class TReader {
public:
    TReader(const char* Data, qsizetype Size) : m_data(Data), m_size(Size) {}
    // Bad stays set once a read has failed. The reader still answers, so a record's case can run
    // on with zeros, and the loops stop after it.
    template <class T> T at(qsizetype Offset) {
        if (Offset < 0 || Offset + qsizetype(sizeof(T)) > m_size) {
            Bad = true;
            return T{};
        }
        return qFromLittleEndian<T>(m_data + Offset);
    }
    int32_t i32(qsizetype O) { return at<int32_t>(O); }
    uint32_t u32(qsizetype O) { return at<uint32_t>(O); }
    int16_t i16(qsizetype O) { return at<int16_t>(O); }
    uint16_t u16(qsizetype O) { return at<uint16_t>(O); }
    float f32(qsizetype O) { return at<float>(O); }
    bool has(qsizetype Offset, qsizetype Length) const {
        return Offset >= 0 && Length >= 0 && Offset + Length <= m_size;
    }
    QByteArray bytes(qsizetype Offset, qsizetype Length) {
        if (!has(Offset, Length)) {
            Bad = true;
            return {};
        }
        return QByteArray(m_data + Offset, Length);
    }
    qsizetype size() const { return m_size; }
    bool Bad = false;

private:
    const char* m_data;
    qsizetype m_size;
};

// Red is in the lowest byte: 0x00FF8040 gives red 64, green 128 and blue 255.
QColor colorRef(uint32_t C) {
    return QColor(C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF);
}

Qt::PenStyle penDash(uint32_t Style) {
    switch (Style & 0xF) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    case 5:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

QPen makePen(uint32_t Style, double Width, uint32_t Color) {
    QPen P(colorRef(Color));
    P.setStyle(penDash(Style));
    P.setWidthF(Width); // 0: one device pixel, whatever the transform
    // Cap and join have four bits each above the dash: 0x2201 is a dashed pen with flat caps and
    // mitred joins. Zero in either means round.
    const uint32_t Cap = Style & 0xF00, Join = Style & 0xF000;
    P.setCapStyle(Cap == 0x200 ? Qt::FlatCap : Cap == 0x100 ? Qt::SquareCap : Qt::RoundCap);
    P.setJoinStyle(Join == 0x2000 ? Qt::MiterJoin : Join == 0x1000 ? Qt::BevelJoin : Qt::RoundJoin);
    return P;
}

// Style 1 paints nothing and 2 hatches; other styles come out solid in Color. A hatch number above
// 5 falls back to the first pattern, which keeps the index inside the table.
QBrush makeBrush(uint32_t Style, uint32_t Color, uint32_t Hatch) {
    if (Style == 1)
        return Qt::NoBrush;
    if (Style == 2) {
        static const Qt::BrushStyle Hatches[] = {Qt::HorPattern,   Qt::VerPattern,
                                                 Qt::FDiagPattern, Qt::BDiagPattern,
                                                 Qt::CrossPattern, Qt::DiagCrossPattern};
        return QBrush(colorRef(Color), Hatches[Hatch < 6 ? Hatch : 0]);
    }
    return QBrush(colorRef(Color));
}

// A device-independent bitmap (header, colours, bits) as a picture: given a BMP file header,
// the image readers take it.
QImage dibImage(const QByteArray& Info, const QByteArray& Bits) {
    if (Info.size() < 12)
        return {};
    const uint32_t HeaderSize = qFromLittleEndian<uint32_t>(Info.constData());
    QByteArray File("BM");
    QByteArray Rest(12, '\0');
    // Rest follows the two letters, so its bytes 0 and 8 are file bytes 2 and 10: the file's size
    // and the place of the bits. With 40 bytes of Info and 100 of Bits they become 154 and 54.
    qToLittleEndian<uint32_t>(uint32_t(14 + Info.size() + Bits.size()), Rest.data());
    qToLittleEndian<uint32_t>(uint32_t(14 + Info.size()), Rest.data() + 8);
    File += Rest + Info + Bits;
    QImage I;
    if (HeaderSize < 12 || !I.loadFromData(File, "BMP"))
        return {};
    return I;
}

// The size of a DIB's header and colour table, from its header.
qsizetype dibInfoSize(TReader& R, qsizetype At) {
    const uint32_t HeaderSize = R.u32(At);
    if (HeaderSize == 12) {
        const uint16_t Bits = R.u16(At + 10);
        // The 12-byte header has three bytes per colour: 4 bits per pixel give 12 + 16 * 3 = 60.
        return 12 + (Bits <= 8 ? (qsizetype(1) << Bits) * 3 : 0);
    }
    const uint16_t Bits = R.u16(At + 14);
    const uint32_t Compression = R.u32(At + 16);
    uint32_t Used = R.u32(At + 32);
    // Zero stands for a full table: 8 bits per pixel without a count give 40 + 256 * 4 = 1064
    // bytes. Above 8 bits zero means no table.
    if (Used == 0 && Bits <= 8)
        Used = 1u << Bits;
    qsizetype Size = HeaderSize + qsizetype(Used) * 4;
    if (HeaderSize == 40 && (Compression == 3 || Compression == 6))
        Size += Compression == 3 ? 12 : 16;
    return Size;
}

// An entry of the object table. Used marks the slot as taken even when Kind is None. FontHeight
// and Escapement are kept beside the font because TPlayer::text applies them at drawing time.
struct TObject {
    enum Type { None, PenObject, BrushObject, FontObject } Kind = None;
    bool Used = false;
    QPen Pen;
    QBrush Brush;
    QFont Font;
    double FontHeight = 0;
    int32_t Escapement = 0;
};

// What a save record keeps and a restore record brings back, as one copy. The clip is not here: it
// lives in the painter, which TPlayer saves alongside. Pen, brush and font are copies, so they
// outlast the object they came from.
struct TState {
    QTransform World;
    int32_t MapMode = 1;
    QPointF WindowOrg, ViewportOrg;
    QSizeF WindowExt{1, 1}, ViewportExt{1, 1};
    bool WindowSet = false;
    QPen Pen = QPen(Qt::black, 0);
    QBrush Brush = QBrush(Qt::white);
    QFont Font;
    double FontHeight = 12;
    int32_t Escapement = 0;
    QColor TextColor = Qt::black;
    QColor BackColor = Qt::white;
    bool Opaque = true;
    Qt::FillRule Fill = Qt::OddEvenFill;
    uint32_t TextAlign = 0;
    QPointF Position;
};

// The drawing side shared by both kinds of file.
class TPlayer {
public:
    TPlayer(QPainter& Painter, const QTransform& DeviceToTarget, double PixelsPerMm)
        : P(Painter), m_device(DeviceToTarget), m_pixelsPerMm(PixelsPerMm) {}

    QPainter& P;
    TState S;
    std::vector<TState> Saved;
    std::vector<TObject> Objects;
    bool Windows = false; // a WMF maps its window straight onto the target
    QRectF Target;

    // Maps logical units to device units, or in a WMF straight to the target. In Qt the left
    // factor of a product acts first, so the origin is taken off, then the scale applied, then the
    // result moved into place.
    QTransform page() const {
        if (Windows) {
            const QRectF W(S.WindowOrg, S.WindowExt);
            if (W.width() == 0 || W.height() == 0)
                return {};
            // A window of 1000 by 500 at (0,0) on a 200 by 100 target at (10,20) takes (500,250)
            // to (110,70). A negative extent gives a negative scale and so turns the axis round.
            return QTransform::fromTranslate(-W.x(), -W.y()) *
                   QTransform::fromScale(Target.width() / W.width(), Target.height() / W.height()) *
                   QTransform::fromTranslate(Target.x(), Target.y());
        }
        double SX = 1, SY = 1;
        switch (S.MapMode) {
        case 2: // tenths of a millimetre, Y up
            SX = m_pixelsPerMm / 10, SY = -SX;
            break;
        // Hundredths of a millimetre; the next three are hundredths of an inch, thousandths of an
        // inch and 1/1440 inch. At 4 pixels per millimetre one unit here is 0.04 pixel.
        case 3:
            SX = m_pixelsPerMm / 100, SY = -SX;
            break;
        case 4:
            SX = m_pixelsPerMm * 25.4 / 100, SY = -SX;
            break;
        case 5:
            SX = m_pixelsPerMm * 25.4 / 1000, SY = -SX;
            break;
        case 6:
            SX = m_pixelsPerMm * 25.4 / 1440, SY = -SX;
            break;
        case 7:
        case 8:
            if (S.WindowExt.width() != 0 && S.WindowExt.height() != 0) {
                SX = S.ViewportExt.width() / S.WindowExt.width();
                SY = S.ViewportExt.height() / S.WindowExt.height();
                if (S.MapMode == 7) { // isotropic: the smaller scale both ways
                    // Scales 2 and -0.5 become 0.5 and -0.5: the signs stay, so a flipped axis
                    // stays flipped.
                    const double M = std::min(std::fabs(SX), std::fabs(SY));
                    SX = std::copysign(M, SX);
                    SY = std::copysign(M, SY);
                }
            }
            break;
        default:
            break;
        }
        return QTransform::fromTranslate(-S.WindowOrg.x(), -S.WindowOrg.y()) *
               QTransform::fromScale(SX, SY) *
               QTransform::fromTranslate(S.ViewportOrg.x(), S.ViewportOrg.y());
    }
    // World first, then page, then device. setTransform replaces the painter's own transform,
    // which is why m_device has to contain it already.
    QTransform logical() const { return S.World * page() * m_device; }
    void apply() { P.setTransform(logical()); }

    // Records change S alone, so transform, pen and brush are handed to the painter afresh before
    // it draws.
    void shape(const std::function<void()>& Draw) {
        apply();
        P.setPen(S.Pen);
        P.setBrush(S.Brush);
        Draw();
    }
    void rectangle(const QRectF& R) {
        shape([&] { P.drawRect(R.normalized()); });
    }
    void ellipse(const QRectF& R) {
        shape([&] { P.drawEllipse(R.normalized()); });
    }
    void roundRect(const QRectF& R, double CX, double CY) {
        // The record gives the full width and height of the corner ellipse, while Qt takes radii:
        // 20 becomes 10.
        shape([&] { P.drawRoundedRect(R.normalized(), CX / 2, CY / 2); });
    }
    void polygon(const QPolygonF& Points) {
        shape([&] { P.drawPolygon(Points, S.Fill); });
    }
    void polyline(const QPolygonF& Points) {
        apply();
        P.setPen(S.Pen);
        P.drawPolyline(Points);
    }
    void bezier(const QPolygonF& Points, bool FromPosition) {
        QPainterPath Path;
        int i = 0;
        if (FromPosition) {
            Path.moveTo(S.Position);
        } else if (!Points.isEmpty()) {
            Path.moveTo(Points[0]);
            i = 1;
        }
        // Three points make a curve, and a rest of one or two is dropped: 7 points with their own
        // start give two curves.
        for (; i + 2 < Points.size(); i += 3)
            Path.cubicTo(Points[i], Points[i + 1], Points[i + 2]);
        apply();
        P.setPen(S.Pen);
        P.setBrush(Qt::NoBrush);
        P.drawPath(Path);
        S.Position = Path.currentPosition();
    }
    void lineTo(const QPointF& To) {
        apply();
        P.setPen(S.Pen);
        P.drawLine(S.Position, To);
        S.Position = To;
    }
    void picture(const QRectF& Dest, const QImage& Image, const QRectF& Source) {
        if (Image.isNull())
            return;
        apply();
        P.drawImage(Dest.normalized(), Image, Source);
    }
    void fill(const QRectF& Dest, uint32_t Rop) {
        apply();
        if (Rop == 0x00FF0062) // white
            P.fillRect(Dest.normalized(), Qt::white);
        else if (Rop == 0x00000042) // black
            P.fillRect(Dest.normalized(), Qt::black);
        else if (Rop == 0x00F00021) // the brush
            P.fillRect(Dest.normalized(), S.Brush);
    }
    // Text stays upright whatever the mapping: placed through it, drawn in device units.
    void text(const QPointF& At, const QString& Text) {
        if (Text.isEmpty())
            return;
        // Leaves out m_device, which is set on the painter below; including it here would apply it
        // twice.
        const QTransform L = S.World * page();
        const QPointF D = L.map(At);
        const double Scale = std::sqrt(std::fabs(L.determinant()));
        QFont F = S.Font;
        // The height may be negative, and the root of the determinant is the mean scale: height
        // -200 at scale 0.1 gives 20 pixels. The floor of 1 keeps the size valid for setPixelSize.
        F.setPixelSize(std::max(1, static_cast<int>(std::lround(std::fabs(S.FontHeight) * Scale))));
        const QFontMetricsF M(F);
        double DX = 0, DY = 0;
        // Bits 2 and 4 place the text sideways, 8 and 16 up and down. Qt draws from the baseline,
        // so top alignment (0) moves down by the ascent, bottom (8) up by the descent, and 24
        // stays on the baseline.
        const uint32_t H = S.TextAlign & 6, V = S.TextAlign & 24;
        if (H == 6)
            DX = -M.horizontalAdvance(Text) / 2;
        else if (H == 2)
            DX = -M.horizontalAdvance(Text);
        if (V == 0)
            DY = M.ascent();
        else if (V == 8)
            DY = -M.descent();
        P.setTransform(m_device);
        P.save();
        P.translate(D);
        // Escapement counts tenths of a degree anticlockwise while Qt turns clockwise: 900 becomes
        // -90.
        if (S.Escapement != 0)
            P.rotate(-S.Escapement / 10.0);
        if (S.Opaque)
            P.fillRect(QRectF(DX, DY - M.ascent(), M.horizontalAdvance(Text), M.height()),
                       S.BackColor);
        P.setFont(F);
        P.setPen(S.TextColor);
        P.drawText(QPointF(DX, DY), Text);
        P.restore();
    }
    // The top bit marks a built-in object, the rest being its number. An index past the table or
    // an empty slot changes nothing.
    void select(uint32_t Index) {
        if (Index & 0x80000000) {
            stock(Index & 0x7FFFFFFF);
            return;
        }
        if (Index >= Objects.size())
            return;
        const TObject& O = Objects[Index];
        if (O.Kind == TObject::PenObject)
            S.Pen = O.Pen;
        else if (O.Kind == TObject::BrushObject)
            S.Brush = O.Brush;
        else if (O.Kind == TObject::FontObject) {
            S.Font = O.Font;
            S.FontHeight = O.FontHeight;
            S.Escapement = O.Escapement;
        }
    }
    // Numbers 0 to 4 are brushes from white to black, 5 is the empty brush and 6 to 8 are pens;
    // other numbers are ignored.
    void stock(uint32_t Index) {
        static const QColor Greys[] = {Qt::white, QColor(192, 192, 192), QColor(128, 128, 128),
                                       QColor(64, 64, 64), Qt::black};
        if (Index <= 4)
            S.Brush = QBrush(Greys[Index]);
        else if (Index == 5)
            S.Brush = Qt::NoBrush;
        else if (Index == 6)
            S.Pen = QPen(Qt::white, 0);
        else if (Index == 7)
            S.Pen = QPen(Qt::black, 0);
        else if (Index == 8)
            S.Pen = Qt::NoPen;
    }
    // State and painter are saved as a pair, so Saved and the painter's own stack must grow and
    // shrink together.
    void save() {
        Saved.push_back(S);
        P.save();
    }
    void restore(int32_t Relative) {
        // A negative count goes back that many saves; a positive one names a save.
        const qsizetype Count =
            Relative < 0 ? -qsizetype(Relative) : qsizetype(Saved.size()) - Relative + 1;
        // With three saves, -1 undoes the last, while 2 gives 3 - 2 + 1 = 2 steps, back to the
        // state at the second save. A count beyond the stack stops when it is empty.
        for (qsizetype i = 0; i < Count && !Saved.empty(); ++i) {
            S = Saved.back();
            Saved.pop_back();
            P.restore();
        }
    }
    // A file may end with saves still open; without this, Play's own restore would undo one of
    // them instead of its own save.
    void finish() {
        while (!Saved.empty()) {
            Saved.pop_back();
            P.restore();
        }
    }
    static QFont font(const QString& Face, int32_t Weight, bool Italic, bool Underline,
                      bool StrikeOut) {
        QFont F(Face.isEmpty() ? QStringLiteral("Arial") : Face);
        // A weight of 0 or less leaves the default, and others are held within 100 to 900. The
        // size is set later, in text.
        if (Weight > 0)
            F.setWeight(static_cast<QFont::Weight>(std::clamp(Weight, 100, 900)));
        F.setItalic(Italic);
        F.setUnderline(Underline);
        F.setStrikeOut(StrikeOut);
        return F;
    }

private:
    QTransform m_device;
    double m_pixelsPerMm;
};

QRectF rectL(TReader& R, qsizetype O) {
    const double L = R.i32(O), T = R.i32(O + 4), Rt = R.i32(O + 8), B = R.i32(O + 12);
    return QRectF(QPointF(L, T), QPointF(Rt, B));
}

QPolygonF pointsOf(TReader& R, qsizetype At, qsizetype Count, bool Short) {
    QPolygonF Points;
    const qsizetype Step = Short ? 4 : 8;
    // The whole run is checked before memory is reserved, so a huge count costs nothing. The
    // result is then empty and the record is not marked bad.
    if (Count < 0 || !R.has(At, Count * Step))
        return Points;
    Points.reserve(Count);
    for (qsizetype i = 0; i < Count; ++i)
        Points << (Short ? QPointF(R.i16(At + i * 4), R.i16(At + i * 4 + 2))
                         : QPointF(R.i32(At + i * 8), R.i32(At + i * 8 + 4)));
    return Points;
}

void setObject(std::vector<TObject>& Objects, uint32_t Index, TObject Object) {
    // The index comes from the file, and the limit keeps one record from blowing up the table. A
    // slot in use is overwritten.
    if (Index > 0xFFFF)
        return;
    Object.Used = true;
    if (Index >= Objects.size())
        Objects.resize(Index + 1);
    Objects[Index] = std::move(Object);
}

// ---- Enhanced metafiles ----

void playEnhanced(const QByteArray& Bytes, TPlayer& Pl) {
    const char* Base = Bytes.constData();
    qsizetype At = 0;
    // A record starts with its type and its size in bytes, 4 bytes each. Offsets below count from
    // the record's start, so parameters begin at 8. The file header is itself a record and ends up
    // in the default case.
    while (At + 8 <= Bytes.size()) {
        const uint32_t Type = qFromLittleEndian<uint32_t>(Base + At);
        const uint32_t Size = qFromLittleEndian<uint32_t>(Base + At + 4);
        // The walk advances by Size: 0 would loop for ever, and a size past the end would let
        // TReader read beyond the bytes.
        if (Size < 8 || Size % 4 != 0 || At + Size > Bytes.size())
            break;
        TReader R(Base + At, Size);
        TState& S = Pl.S;
        switch (Type) {
        case 14: // end of file
            return;
        case 9:
            S.WindowExt = QSizeF(R.i32(8), R.i32(12));
            break;
        case 10:
            S.WindowOrg = QPointF(R.i32(8), R.i32(12));
            break;
        case 11:
            S.ViewportExt = QSizeF(R.i32(8), R.i32(12));
            break;
        case 12:
            S.ViewportOrg = QPointF(R.i32(8), R.i32(12));
            break;
        case 17:
            S.MapMode = R.i32(8);
            break;
        case 18:
            S.Opaque = R.u32(8) == 2;
            break;
        case 19:
            S.Fill = R.u32(8) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
            break;
        case 22:
            S.TextAlign = R.u32(8);
            break;
        case 24:
            S.TextColor = colorRef(R.u32(8));
            break;
        case 25:
            S.BackColor = colorRef(R.u32(8));
            break;
        case 27:
            S.Position = QPointF(R.i32(8), R.i32(12));
            break;
        // The transform goes first, since the rectangle is in logical units. The clip only shrinks
        // until a restore record undoes it through the painter.
        case 30:
            Pl.apply();
            Pl.P.setClipRect(rectL(R, 8), Qt::IntersectClip);
            break;
        case 33:
            Pl.save();
            break;
        case 34:
            Pl.restore(R.i32(8));
            break;
        case 35:
        case 36: {
            const QTransform X(R.f32(8), R.f32(12), R.f32(16), R.f32(20), R.f32(24), R.f32(28));
            // Type 35 sets the matrix; 36 brings a mode. With World scaling by 2 and X moving by
            // 10, mode 2 takes 5 to (5 + 10) * 2 = 30 and mode 3 takes it to 5 * 2 + 10 = 20.
            const uint32_t Mode = Type == 35 ? 4 : R.u32(32);
            if (Mode == 1)
                S.World = QTransform();
            else if (Mode == 2)
                S.World = X * S.World;
            else if (Mode == 3)
                S.World = S.World * X;
            else if (Mode == 4)
                S.World = X;
            break;
        }
        case 37:
            Pl.select(R.u32(8));
            break;
        case 38: {
            TObject O;
            O.Kind = TObject::PenObject;
            O.Pen = makePen(R.u32(12), R.i32(16), R.u32(24));
            setObject(Pl.Objects, R.u32(8), O);
            break;
        }
        case 95: {
            TObject O;
            O.Kind = TObject::PenObject;
            O.Pen = makePen(R.u32(28), R.u32(32), R.u32(40));
            if (R.u32(36) == 1)
                O.Pen.setStyle(Qt::NoPen);
            setObject(Pl.Objects, R.u32(8), O);
            break;
        }
        case 39: {
            TObject O;
            O.Kind = TObject::BrushObject;
            O.Brush = makeBrush(R.u32(12), R.u32(16), R.u32(20));
            setObject(Pl.Objects, R.u32(8), O);
            break;
        }
        case 82: {
            TObject O;
            O.Kind = TObject::FontObject;
            QString Face;
            for (int i = 0; i < 32; ++i) {
                const char16_t C = R.u16(40 + 2 * i);
                if (C == 0)
                    break;
                Face += QChar(C);
            }
            O.Font = TPlayer::font(Face, R.i32(28), R.at<uint8_t>(32), R.at<uint8_t>(33),
                                   R.at<uint8_t>(34));
            O.FontHeight = R.i32(12);
            O.Escapement = R.i32(20);
            setObject(Pl.Objects, R.u32(8), O);
            break;
        }
        case 40: {
            const uint32_t I = R.u32(8);
            if (I < Pl.Objects.size())
                Pl.Objects[I] = TObject{};
            break;
        }
        case 42:
            Pl.ellipse(rectL(R, 8));
            break;
        case 43:
            Pl.rectangle(rectL(R, 8));
            break;
        case 44:
            Pl.roundRect(rectL(R, 8), R.i32(24), R.i32(28));
            break;
        case 54:
            Pl.lineTo(QPointF(R.i32(8), R.i32(12)));
            break;
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 85:
        case 86:
        case 87:
        case 88:
        case 89: {
            // Types 85 to 89 are 2 to 6 with 16-bit points, so 87 becomes 4, the polyline.
            const bool Short = Type >= 85;
            const uint32_t Kind = Short ? Type - 83 : Type;
            const QPolygonF Points = pointsOf(R, 28, R.u32(24), Short);
            if (Kind == 2)
                Pl.bezier(Points, false);
            else if (Kind == 3)
                Pl.polygon(Points);
            else if (Kind == 4)
                Pl.polyline(Points);
            else if (Kind == 5)
                Pl.bezier(Points, true);
            else if (!Points.isEmpty()) { // polyline from the current position
                QPolygonF From = Points;
                From.prepend(S.Position);
                Pl.polyline(From);
                S.Position = Points.last();
            }
            break;
        }
        case 7:
        case 8:
        case 90:
        case 91: {
            const bool Short = Type >= 90;
            const bool Closed = Type == 8 || Type == 91;
            const uint32_t Polys = R.u32(24);
            // A count too large for the record skips it without ending the play, as Bad stays
            // unset.
            if (!R.has(32, qsizetype(Polys) * 4))
                break;
            // The counts come first, then the points of the runs end to end: with two runs of
            // 16-bit points the first starts at 40 and, having 3 points, puts the second at 52.
            qsizetype PointAt = 32 + qsizetype(Polys) * 4;
            QPainterPath Path;
            Path.setFillRule(S.Fill);
            for (uint32_t k = 0; k < Polys; ++k) {
                const uint32_t N = R.u32(32 + 4 * k);
                const QPolygonF Points = pointsOf(R, PointAt, N, Short);
                PointAt += qsizetype(N) * (Short ? 4 : 8);
                if (Closed)
                    Path.addPolygon(Points), Path.closeSubpath();
                else
                    Pl.polyline(Points);
            }
            // Closed runs are drawn as one path, so the fill rule sees them together and an inner
            // one can cut a hole.
            if (Closed)
                Pl.shape([&] { Pl.P.drawPath(Path); });
            break;
        }
        case 83:
        case 84: {
            // Text: the reference point, then the characters (8-bit or 16-bit).
            const QPointF Ref(R.i32(36), R.i32(40));
            const uint32_t N = R.u32(44), Off = R.u32(48);
            QString Text;
            if (Type == 84) {
                for (uint32_t i = 0; i < N && R.has(Off + 2 * i, 2); ++i)
                    Text += QChar(R.u16(Off + 2 * i));
            } else {
                Text = fromCp1252(R.bytes(Off, N));
            }
            Pl.text(Ref, Text);
            break;
        }
        case 76:
        case 77: {
            const QRectF Dest(R.i32(24), R.i32(28), R.i32(32), R.i32(36));
            const uint32_t Rop = R.u32(40);
            const uint32_t OffBmi = R.u32(84), CbBmi = R.u32(88), OffBits = R.u32(92),
                           CbBits = R.u32(96);
            // Without a bitmap the raster operation alone says what to paint; with one it is not
            // looked at.
            if (CbBmi == 0) {
                Pl.fill(Dest, Rop);
                break;
            }
            const QImage I = dibImage(R.bytes(OffBmi, CbBmi), R.bytes(OffBits, CbBits));
            QRectF Source(R.i32(44), R.i32(48), Dest.width(), Dest.height());
            if (Type == 77)
                Source.setSize(QSizeF(R.i32(100), R.i32(104)));
            Pl.picture(Dest, I, Source);
            break;
        }
        case 80:
        case 81: {
            // The same in another layout, with offset and length for the header and for the bits.
            // Type 80 has no size for the destination and takes the source's.
            const QImage I = dibImage(R.bytes(R.u32(48), R.u32(52)), R.bytes(R.u32(56), R.u32(60)));
            const QRectF Source(R.i32(32), R.i32(36), R.i32(40), R.i32(44));
            const QRectF Dest(R.i32(24), R.i32(28), Type == 81 ? R.i32(72) : Source.width(),
                              Type == 81 ? R.i32(76) : Source.height());
            Pl.picture(Dest, I, Source);
            break;
        }
        default:
            break; // not a record pictures need
        }
        // Checked after the switch, so a record that was too short has already acted, with zeros
        // for what it lacked. What was drawn before stays.
        if (R.Bad)
            break;
        At += Size;
    }
}

// ---- Windows metafiles ----

void playWindows(const QByteArray& Bytes, qsizetype Start, TPlayer& Pl) {
    const char* Base = Bytes.constData();
    // The header gives its own length in 16-bit words; the constructor accepts 9 only, so the
    // records start 18 bytes on.
    const qsizetype HeaderWords = qFromLittleEndian<uint16_t>(Base + Start + 2);
    qsizetype At = Start + HeaderWords * 2;
    // Objects take the lowest free slot.
    const auto Add = [&Pl](TObject O) {
        O.Used = true;
        // Later records name an object by its slot number, so objects have to land in the slots
        // the file counts on.
        for (TObject& Slot : Pl.Objects)
            if (!Slot.Used) {
                Slot = std::move(O);
                return;
            }
        Pl.Objects.push_back(std::move(O));
    };
    while (At + 6 <= Bytes.size()) {
        // Sizes count 16-bit words and include the 6 bytes of size and function: 7 words are 14
        // bytes.
        const qsizetype Size = qsizetype(qFromLittleEndian<uint32_t>(Base + At)) * 2;
        const uint16_t Function = qFromLittleEndian<uint16_t>(Base + At + 4);
        if (Size < 6 || At + Size > Bytes.size())
            break;
        if (Function == 0)
            break;
        TReader R(Base + At, Size);
        TState& S = Pl.S;
        // Parameter i as a signed word. Points and boxes stand in reverse, Y before X and bottom
        // right before top left, hence W(1), W(0). Point lists, read by pointsOf, have X first.
        const auto W = [&R](int i) { return R.i16(6 + 2 * i); };
        switch (Function) {
        case 0x020B:
            S.WindowOrg = QPointF(W(1), W(0));
            break;
        case 0x020C:
            S.WindowExt = QSizeF(W(1), W(0));
            S.WindowSet = true;
            break;
        case 0x020F:
            S.WindowOrg += QPointF(W(1), W(0));
            break;
        case 0x0102:
            S.Opaque = W(0) == 2;
            break;
        case 0x0106:
            S.Fill = W(0) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
            break;
        case 0x0209:
            S.TextColor = colorRef(R.u32(6));
            break;
        case 0x0201:
            S.BackColor = colorRef(R.u32(6));
            break;
        case 0x012E:
            S.TextAlign = R.u16(6);
            break;
        case 0x0214:
            S.Position = QPointF(W(1), W(0));
            break;
        case 0x0213:
            Pl.lineTo(QPointF(W(1), W(0)));
            break;
        case 0x041B:
            Pl.rectangle(QRectF(QPointF(W(3), W(2)), QPointF(W(1), W(0))));
            break;
        case 0x0418:
            Pl.ellipse(QRectF(QPointF(W(3), W(2)), QPointF(W(1), W(0))));
            break;
        case 0x061C:
            Pl.roundRect(QRectF(QPointF(W(5), W(4)), QPointF(W(3), W(2))), W(1), W(0));
            break;
        case 0x0324:
        case 0x0325: {
            const QPolygonF Points = pointsOf(R, 8, R.u16(6), true);
            if (Function == 0x0324)
                Pl.polygon(Points);
            else
                Pl.polyline(Points);
            break;
        }
        case 0x0538: {
            const int Polys = R.u16(6);
            qsizetype PointAt = 8 + Polys * 2;
            QPainterPath Path;
            Path.setFillRule(S.Fill);
            for (int k = 0; k < Polys; ++k) {
                const int N = R.u16(8 + 2 * k);
                Path.addPolygon(pointsOf(R, PointAt, N, true));
                Path.closeSubpath();
                PointAt += N * 4;
            }
            Pl.shape([&] { Pl.P.drawPath(Path); });
            break;
        }
        case 0x02FA: {
            TObject O;
            O.Kind = TObject::PenObject;
            O.Pen = makePen(R.u16(6), R.i16(8), R.u32(12));
            Add(O);
            break;
        }
        case 0x02FC: {
            TObject O;
            O.Kind = TObject::BrushObject;
            O.Brush = makeBrush(R.u16(6), R.u32(8), R.u16(12));
            Add(O);
            break;
        }
        case 0x02FB: {
            TObject O;
            O.Kind = TObject::FontObject;
            // The name takes what is left of the record, at most 32 bytes, and ends at the first
            // zero if it has one. A record shorter than 24 bytes gives a negative length, which
            // marks it bad.
            const QByteArray Face = R.bytes(24, std::min<qsizetype>(32, Size - 24));
            O.Font = TPlayer::font(
                fromCp1252(Face.left(Face.indexOf('\0') < 0 ? Face.size() : Face.indexOf('\0'))),
                W(4), R.at<uint8_t>(16), R.at<uint8_t>(17), R.at<uint8_t>(18));
            O.FontHeight = W(0);
            O.Escapement = W(2);
            Add(O);
            break;
        }
        case 0x00F7:
        case 0x01F9:
        case 0x0142:
        case 0x06FF: {
            // Palettes, pattern brushes and regions hold a slot too.
            TObject O;
            // This one is drawn as plain grey; the others keep Kind None, so selecting them
            // changes nothing.
            if (Function == 0x0142) {
                O.Kind = TObject::BrushObject;
                O.Brush = QBrush(Qt::gray);
            }
            Add(O);
            break;
        }
        case 0x012D:
            Pl.select(R.u16(6));
            break;
        case 0x01F0: {
            // The cleared slot counts as free again, and Add can hand it to a later object.
            const uint16_t I = R.u16(6);
            if (I < Pl.Objects.size())
                Pl.Objects[I] = TObject{};
            break;
        }
        case 0x001E:
            Pl.save();
            break;
        case 0x0127:
            Pl.restore(W(0));
            break;
        case 0x0521: {
            const int N = R.u16(6);
            const QByteArray Text = R.bytes(8, N);
            // The text is padded to a whole word, with Y and X behind it: 5 characters starting at
            // 8 put Y at 14, not 13.
            const qsizetype After = 8 + ((N + 1) & ~1);
            Pl.text(QPointF(R.i16(After + 2), R.i16(After)), fromCp1252(Text));
            break;
        }
        case 0x0A32: {
            const int N = R.u16(10);
            const uint16_t Options = R.u16(12);
            // With either option bit a box of four words stands before the text, which then starts
            // at 22.
            const qsizetype TextAt = 14 + ((Options & 6) ? 8 : 0);
            Pl.text(QPointF(W(1), W(0)), fromCp1252(R.bytes(TextAt, N)));
            break;
        }
        case 0x0F43:
        case 0x0B41:
        case 0x0940: {
            // Stretched and copied bitmaps: the raster operation and the places, then the
            // bitmap; without one a reserved word comes first and the brush paints.
            const int Words = Function == 0x0940 ? 6 : 8;
            // One of the three has an extra word after the raster operation, and F shifts the
            // indices past it: there the bitmap starts at 10 + 2 * (1 + 8) = 28.
            int F = Function == 0x0F43 ? 1 : 0;
            qsizetype Dib = 10 + 2 * qsizetype(F + Words);
            // The smallest bitmap header has 12 bytes, so fewer than that after the places means
            // there is no bitmap.
            const bool Bitmap = Function == 0x0F43 || Size - Dib >= 12;
            if (!Bitmap)
                ++F;
            QRectF Dest, Source;
            if (Function == 0x0940) {
                // Height comes before width and Y before X, so the words are read backwards. This
                // kind has one size for both source and destination.
                Dest = QRectF(W(F + 7), W(F + 6), W(F + 5), W(F + 4));
                Source = QRectF(W(F + 3), W(F + 2), W(F + 5), W(F + 4));
            } else {
                Dest = QRectF(W(F + 9), W(F + 8), W(F + 7), W(F + 6));
                Source = QRectF(W(F + 5), W(F + 4), W(F + 3), W(F + 2));
            }
            if (!Bitmap) {
                Pl.fill(Dest, R.u32(6));
                break;
            }
            // No offset is given for the bits: they begin where header and colours end and fill
            // the rest of the record.
            const qsizetype Info = dibInfoSize(R, Dib);
            Pl.picture(Dest, dibImage(R.bytes(Dib, Info), R.bytes(Dib + Info, Size - Dib - Info)),
                       Source);
            break;
        }
        default:
            break;
        }
        if (R.Bad)
            break;
        At += Size;
    }
}

} // namespace

// ---- The player ----

TMetafilePlayer::TMetafilePlayer(const QByteArray& Bytes) : m_bytes(Bytes) {
    TReader R(m_bytes.constData(), m_bytes.size());
    if (R.has(0, 88) && R.u32(0) == 1 && R.u32(40) == EmfSignature) {
        m_kind = Kind::Enhanced;
        // The reference device in pixels and millimetres gives its resolution: 1920 pixels on 480
        // mm are 4 per millimetre. Without millimetres 96 per inch are assumed.
        const double DevX = R.i32(72), DevY = R.i32(76), MmX = R.i32(80), MmY = R.i32(84);
        const QRectF Frame = rectL(R, 24); // hundredths of a millimetre
        m_devicePerMm = MmX > 0 ? DevX / MmX : DocumentPerInch / 25.4;
        const double PerMmY = MmY > 0 ? DevY / MmY : DocumentPerInch / 25.4;
        // The frame goes into device pixels, the units TPlayer::page maps to, while m_size has 96
        // units per inch: 2540 hundredths of a millimetre are 96.
        m_frame = QRectF(Frame.left() / 100 * m_devicePerMm, Frame.top() / 100 * PerMmY,
                         Frame.width() / 100 * m_devicePerMm, Frame.height() / 100 * PerMmY);
        m_size =
            QSizeF(Frame.width() * DocumentPerInch / 2540, Frame.height() * DocumentPerInch / 2540);
        return;
    }
    qsizetype Start = 0;
    // An optional 22-byte header holds the picture's box and its units per inch: 1440 units at
    // 1440 per inch are 96 in the document. A zero Inch leaves m_size as it was.
    if (R.has(0, 22) && R.u32(0) == PlaceableKey) {
        const int16_t L = R.i16(6), T = R.i16(8), Rt = R.i16(10), B = R.i16(12);
        const uint16_t Inch = R.u16(14);
        m_frame = QRectF(QPointF(L, T), QPointF(Rt, B));
        if (Inch > 0)
            m_size = QSizeF((Rt - L) * DocumentPerInch / Inch, (B - T) * DocumentPerInch / Inch);
        Start = 22;
    }
    // The plain header must say 1 or 2 and then 9 words; otherwise m_kind keeps its initial value.
    if (R.has(Start, 18) && (R.u16(Start) == 1 || R.u16(Start) == 2) && R.u16(Start + 2) == 9) {
        m_kind = Kind::Windows;
        m_recordsAt = Start;
    }
}

TMetafilePlayer TMetafilePlayer::FromDocument(const QByteArray& Stored) {
    // A length in front is recognised only when it matches exactly: 1004 bytes that start with
    // 1000 lose the first four. Otherwise the bytes are taken as the metafile itself.
    if (Stored.size() >= 4 && qFromLittleEndian<int32_t>(Stored.constData()) == Stored.size() - 4)
        return TMetafilePlayer(Stored.mid(4));
    return TMetafilePlayer(Stored);
}

// True means that the records were run, not that they could be read to the end: the play stops at
// a bad record and keeps what was drawn.
bool TMetafilePlayer::Play(QPainter& Painter, const QRectF& Target) const {
    if (!IsValid() || Target.isEmpty())
        return false;
    Painter.save();
    if (m_kind == Kind::Enhanced) {
        QTransform Device;
        // A frame without width or height would divide by zero, so it leaves the device units
        // unscaled.
        if (m_frame.width() != 0 && m_frame.height() != 0)
            Device = QTransform::fromTranslate(-m_frame.x(), -m_frame.y()) *
                     QTransform::fromScale(Target.width() / m_frame.width(),
                                           Target.height() / m_frame.height()) *
                     QTransform::fromTranslate(Target.x(), Target.y());
        TPlayer Pl(Painter, Device * Painter.transform(), m_devicePerMm);
        playEnhanced(m_bytes, Pl);
        Pl.finish();
    } else {
        TPlayer Pl(Painter, Painter.transform(), DocumentPerInch / 25.4);
        // TPlayer::page brings in the target here, so the device is just the painter's own
        // transform.
        Pl.Windows = true;
        Pl.Target = Target;
        // Until the records set a window of their own, the placeable box is the window.
        if (!m_frame.isEmpty()) {
            Pl.S.WindowOrg = m_frame.topLeft();
            Pl.S.WindowExt = m_frame.size();
        }
        playWindows(m_bytes, m_recordsAt, Pl);
        Pl.finish();
    }
    Painter.restore();
    return true;
}

QPicture TMetafilePlayer::Picture() const {
    QPicture Result;
    if (!IsValid())
        return Result;
    const QSizeF S = m_size.isEmpty() ? QSizeF(100, 100) : m_size;
    QPainter P(&Result);
    Play(P, QRectF(QPointF(0, 0), S));
    P.end();
    // Set by hand, as the drawing may reach past the frame or leave part of it empty; at least 1
    // each way.
    Result.setBoundingRect(
        QRect(0, 0, std::max(1, qRound(S.width())), std::max(1, qRound(S.height()))));
    return Result;
}

} // namespace vantu::objects
