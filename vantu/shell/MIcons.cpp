/*
 * Paints the program's icons and small pictures in code with QPainter; brandedIcon alone can take
 * one from a file instead. The public functions pick a drawing routine by name or number and hand
 * it to render, which sets up a transparent pixmap whose painter works in 16 x 16 grid units at
 * whatever size is asked. Bar item routines sit in a table built once, and their finished icons
 * are kept in a cache inside barItemIcon. The shape helpers share one painter and mostly leave
 * their pen and brush set, so each following step has to choose its own or knowingly inherit them.
 * splashPicture bypasses render and paints straight in pixels. Qt needs the GUI application object
 * to exist before pixmaps are made here.
 */
#include "vantu/shell/MIcons.h"

#include "common/zInit.h"

#include "vantu/shell/MStatusLine.h"

#include <QFileInfo>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace vantu::shell {

namespace {

// Drawn on a 16 x 16 grid, at twice the size for sharp edges on large screens.
constexpr int Grid = 16;
// Used both to enlarge the pixmap and as its device pixel ratio, so a change here alters the
// sharpness but not the size at which a picture is laid out.
constexpr int Scale = 2;

// Palette shared by the pictures: Ink serves strong strokes and letters, Edge thin outlines, Paper
// white fills. Colours needed in few places, such as brass or dark blue, are built where they are
// used.
const QColor Ink(0x2b, 0x3a, 0x55);
const QColor Blue(0x2f, 0x6f, 0xd0);
const QColor LightBlue(0xc8, 0xdc, 0xf7);
const QColor Paper(0xff, 0xff, 0xff);
const QColor Edge(0x6a, 0x76, 0x8a);
const QColor Red(0xd0, 0x3f, 0x33);
const QColor Green(0x2f, 0x9a, 0x48);
const QColor Yellow(0xf0, 0xb8, 0x2c);
const QColor Grey(0xa9, 0xb2, 0xc0);

using TPainterFn = std::function<void(QPainter&)>;

// Makes a solid pen with round ends and corners. The width is in grid units because the painter's
// scale applies to it: 1.0 comes out two pixels wide in a 16 unit icon. Dashed lines build a QPen
// directly, since no line style can be passed here.
QPen pen(const QColor& color, double width = 1.0) {
    QPen p(color, width);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

// Runs draw on a fresh transparent pixmap and returns the result. The size is the logical edge
// length; the pixmap really holds size * Scale pixels each way. The draw function is called before
// this returns, so it may refer to the caller's locals.
QPixmap render(const TPainterFn& draw, int size = Grid) {
    QPixmap pixmap(size * Scale, size * Scale);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the 16 unit grid onto the whole pixmap, so the same routine fills every size. For size
    // 16 the factor is 32 / 16 = 2, for size 48 it is 96 / 16 = 6.
    p.scale(double(size * Scale) / Grid, double(size * Scale) / Grid);
    draw(p);
    // Painting ends before the ratio is set. A painter opened on a pixmap that already had ratio 2
    // would add that factor to the scale above, and the picture would come out twice too large and
    // cut off.
    p.end();
    pixmap.setDevicePixelRatio(Scale);
    return pixmap;
}

// ---- Shapes ----

void sheet(QPainter& p, const QRectF& r = QRectF(3, 1.5, 10, 13)) {
    // Traces a page whose top right corner is cut off diagonally, then adds the two short lines
    // that make the cut look like a folded corner. With the default rectangle the cut runs from
    // (10, 1.5) to (13, 4.5). The pen and the Paper brush stay set afterwards, and some callers
    // draw on with that brush.
    QPainterPath path;
    const double fold = 3;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(pen(Edge, 0.8));
    p.setBrush(Paper);
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

// Draws count level lines, the first at the top of r and each next one step lower. Only the left,
// right and top of r matter, which is why callers pass a height of 0; keeping the last line inside
// the picture is up to them. With top 11.5, count 2 and step 1.5 the lines lie at 11.5 and 13.
void textLines(QPainter& p, const QRectF& r, int count, double step = 2.0) {
    p.setPen(pen(Grey, 0.9));
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(r.left(), r.top() + i * step), QPointF(r.right(), r.top() + i * step));
}

// Centres text in r. Callers shift or shrink r to move the letter off the middle of the icon, for
// instance to leave room for an arrow or a line. The weight is a number on the QFont::Weight
// scale, where 400 is normal and 700 bold.
void letter(QPainter& p, const QString& text, const QRectF& r, const QColor& color, int weight,
            bool italic = false, bool underline = false, bool strike = false,
            const char* family = "DejaVu Sans", double pointSize = 10) {
    QFont font(QString::fromLatin1(family));
    // Despite its name, pointSize is set as a pixel size, with fractions cut off. Under the
    // painter's scale one such pixel is one grid unit, so the letter grows with the icon and does
    // not depend on the screen's resolution in dots per inch.
    font.setPixelSize(int(pointSize));
    font.setWeight(QFont::Weight(weight));
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strike);
    p.setFont(font);
    p.setPen(color);
    p.drawText(r, Qt::AlignCenter, text);
}

// Draws a mock barcode by walking through widths, painting the even entries and leaving the odd
// ones blank. The pattern is decoration and encodes nothing. NoPen is left set, so a caller that
// strokes lines afterwards must set a pen.
void bars(QPainter& p, const QRectF& r) {
    static const double widths[] = {1, 0.5, 1.5, 0.5, 1, 0.5, 0.5, 1.5, 0.5, 1, 0.5};
    double x = r.left();
    bool dark = true;
    p.setPen(Qt::NoPen);
    for (double w : widths) {
        if (dark)
            p.fillRect(QRectF(x, r.top(), w, r.height()), Ink);
        // The extra half unit follows dark and blank entries alike, so the gap between two bars is
        // the blank width plus 1. Starting at 0, the first bar covers 0 to 1 and the second starts
        // at 2.5.
        x += w + 0.5;
        dark = !dark;
        // Stops once the next bar would start beyond the right edge. This tests the start and not
        // the end of a bar. In a rectangle 12 wide from 0, bars start at 0, 2.5, 5.5, 8 and 11,
        // and the loop ends when x reaches 13.5.
        if (x > r.right())
            break;
    }
}

// Draws a mock two-dimensional code from a fixed 7 x 7 pattern, one string for each row and '1'
// for a dark cell. Rows and loops have to agree on 7, or the index leaves the string.
void matrix(QPainter& p, const QRectF& r) {
    static const char* const rows[] = {"1110111", "1010100", "1110101", "0001010",
                                       "1101111", "0101001", "1110101"};
    // Cells are square and sized by the width alone, so the height of r is ignored and callers
    // pass a square. A width of 13 gives cells of about 1.86 units.
    const double cell = r.width() / 7;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            if (rows[y][x] == '1')
                p.fillRect(QRectF(r.left() + x * cell, r.top() + y * cell, cell, cell), Ink);
}

// Paints from back to front: the body covers the foot of the upper sheet, and the lower sheet then
// covers part of the body, so paper seems to run through. Other pictures use this as a base and
// add a gear, a plus, a letter or bars on top.
void printer(QPainter& p) {
    p.setPen(pen(Edge, 0.8));
    p.setBrush(Paper);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(Grey);
    p.drawRoundedRect(QRectF(1.5, 6, 13, 6), 1, 1);
    p.setBrush(Paper);
    p.drawRect(QRectF(4.5, 10, 7, 4.5));
    textLines(p, QRectF(5.5, 11.5, 5, 0), 2, 1.5);
    p.fillRect(QRectF(11.5, 7.5, 1.5, 1), Green);
}

// The back with its tab comes first and the slanted front is laid over it, which gives the look of
// an open folder.
void folder(QPainter& p) {
    p.setPen(pen(QColor(0xb0, 0x84, 0x12), 0.8));
    p.setBrush(QColor(0xf6, 0xd3, 0x6b));
    QPainterPath back;
    back.moveTo(1.5, 3.5);
    back.lineTo(6, 3.5);
    back.lineTo(7.5, 5);
    back.lineTo(13.5, 5);
    back.lineTo(13.5, 13);
    back.lineTo(1.5, 13);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(Yellow);
    QPainterPath front;
    front.moveTo(1.5, 13);
    front.lineTo(3.5, 7);
    front.lineTo(15, 7);
    front.lineTo(13.5, 13);
    front.closeSubpath();
    p.drawPath(front);
}

// Draws a lens of radius r around c with its handle to the lower right. Any non-empty sign gives
// the level stroke, and only "+" adds the upright one, so "-" needs no case of its own.
void magnifier(QPainter& p, const QPointF& c, double r, const QString& sign = {}) {
    p.setPen(pen(Ink, 1.4));
    // The lens is partly transparent, so what was drawn before, such as the text lines of the
    // print preview, shows through it faintly.
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(c, r, r);
    // A factor of 0.7 is close to the cosine of 45 degrees, so the handle begins on the rim. With
    // centre 6.5 and radius 4.5 it ends near 14.6, still inside the grid.
    p.drawLine(c + QPointF(r * 0.7, r * 0.7), c + QPointF(r * 1.8, r * 1.8));
    p.setPen(pen(Blue, 1.2));
    if (!sign.isEmpty()) {
        p.drawLine(c - QPointF(r * 0.5, 0), c + QPointF(r * 0.5, 0));
        if (sign == QLatin1String("+"))
            p.drawLine(c - QPointF(0, r * 0.5), c + QPointF(0, r * 0.5));
    }
}

// The undo arrow is the one drawn; redo is its mirror image. The save and restore pair keeps the
// mirroring, pen and brush from reaching later drawing.
void arrowCurve(QPainter& p, bool redo) {
    p.save();
    if (redo) {
        // Together these two calls turn x into 16 - x, so the far left corner of the arrow head
        // moves from 1.5 to 14.5. Scaling alone would flip the picture out of the grid to the
        // left.
        p.translate(16, 0);
        p.scale(-1, 1);
    }
    p.setPen(pen(Blue, 1.8));
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(4, 6);
    path.cubicTo(9, 2, 15, 6, 12, 12);
    p.drawPath(path);
    p.setBrush(Blue);
    p.setPen(Qt::NoPen);
    QPolygonF head;
    head << QPointF(1.5, 6.5) << QPointF(6, 2.5) << QPointF(6.5, 8.5);
    p.drawPolygon(head);
    p.restore();
}

void cross(QPainter& p, const QColor& color = Red) {
    p.setPen(pen(color, 2.2));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
}

// Draws four lines of unequal length so that the shared edge or centre stands out. Left is the
// fallback when a holds neither the centre nor the right flag.
void alignLines(QPainter& p, Qt::Alignment a) {
    static const double lengths[] = {12, 8, 11, 7};
    p.setPen(pen(Ink, 1.2));
    for (int i = 0; i < 4; ++i) {
        const double len = lengths[i];
        // Text runs between margins at 2 and 14. A line of length 8 starts at 2 when left aligned,
        // at 8 - 4 = 4 when centred and at 14 - 8 = 6 when right aligned.
        double x = 2;
        if (a & Qt::AlignHCenter)
            x = 8 - len / 2;
        else if (a & Qt::AlignRight)
            x = 14 - len;
        const double y = 3.5 + i * 3;
        p.drawLine(QPointF(x, y), QPointF(x + len, y));
    }
}

// Draws what follows a quarter turn clockwise when Turned (the vertical twin of a horizontal
// picture), until it goes.
class TQuarterTurn {
public:
    // Saves the painter even when not turning, because the destructor restores in either case and
    // the two must stay paired. Keep the object in a named local: a temporary would be gone, and
    // its turn undone, before anything is drawn. Pen and brush changes made meanwhile are undone
    // as well.
    TQuarterTurn(QPainter& P, bool Turned) : m_painter(P) {
        m_painter.save();
        if (Turned) {
            // Rotation happens about the origin and would throw the picture out to the left, so it
            // is first moved by the grid width. A point (x, y) ends up at (16 - y, x): the left
            // edge becomes the top edge and the right edge the bottom.
            m_painter.translate(16, 0);
            m_painter.rotate(90);
        }
    }
    ~TQuarterTurn() { m_painter.restore(); }

private:
    QPainter& m_painter;
};

// Two objects lined up against a guide (left, centre, right, top, middle or bottom).
void alignObjects(QPainter& p, int kind) {
    // Kinds 0 to 2 are drawn as they are, and 3 to 5 are the same three pictures turned. Kind 5
    // gives side 2 with the guide at 14; after the turn that upright line on the right is a level
    // one near the bottom.
    const bool vertical = kind >= 3;
    const TQuarterTurn turned(p, vertical);
    const int side = kind % 3;
    const double guide = side == 0 ? 2 : (side == 1 ? 8 : 14);
    // Places a box of the given width so that its left edge, centre or right edge touches the
    // guide. With the guide at 14, the boxes 10 and 6 wide start at 4 and 8.
    auto box = [&](double width, double y) {
        double x = side == 0 ? guide : (side == 1 ? guide - width / 2 : guide - width);
        p.setPen(pen(Blue, 0.8));
        p.setBrush(LightBlue);
        p.drawRect(QRectF(x, y, width, 3.5));
    };
    box(10, 3);
    box(6, 9);
    // Drawn after the boxes so that the guide stays visible where it crosses them in the centred
    // kinds.
    p.setPen(pen(Red, 1));
    p.drawLine(QPointF(guide, 1), QPointF(guide, 15));
}

// Shows two boxes of equal width with a red measure between them, running from 3 to 13 just as
// they do. For equal height the whole picture is turned, so only the level version needs upkeep.
void sameSize(QPainter& p, bool height) {
    const TQuarterTurn turned(p, height);
    p.setPen(pen(Blue, 0.8));
    p.setBrush(LightBlue);
    p.drawRect(QRectF(3, 2.5, 10, 4));
    p.drawRect(QRectF(3, 9.5, 10, 4));
    p.setPen(pen(Red, 0.9));
    p.drawLine(QPointF(3, 8), QPointF(13, 8));
    p.drawLine(QPointF(3, 7), QPointF(3, 9));
    p.drawLine(QPointF(13, 7), QPointF(13, 9));
}

// Inner box, outer box and dashed line share the centre 8. The quarter turn maps that point onto
// itself, so the two versions differ only in the direction of the frame and the line.
void centreIn(QPainter& p, bool vertical) {
    const TQuarterTurn turned(p, vertical);
    p.setPen(pen(Edge, 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 3.5, 13, 9));
    p.setPen(pen(Blue, 0.8));
    p.setBrush(LightBlue);
    p.drawRect(QRectF(5.5, 5.5, 5, 5));
    p.setPen(QPen(Red, 0.8, Qt::DashLine));
    p.drawLine(QPointF(8, 1), QPointF(8, 15));
}

// Takes just the painter, with no default arguments, so the table can store it directly. Helpers
// with further parameters need a lambda around them, because default arguments are lost when a
// function is stored as a TPainterFn.
void arrowCursor(QPainter& p) {
    p.setPen(pen(Ink, 0.8));
    p.setBrush(Paper);
    p.drawPolygon(
        QPolygonF{{4, 1.5}, {4, 13}, {6.8, 10.3}, {9, 15}, {10.8, 14.2}, {8.6, 9.6}, {12.3, 9.6}});
}

// Sky, sun and hills in that order, since each lies on top of the one before. Several table
// entries share this picture, and ImgCopyTo adds an arrow to it.
void picture(QPainter& p) {
    p.setPen(pen(Edge, 0.8));
    p.setBrush(QColor(0xdc, 0xee, 0xff));
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.setPen(Qt::NoPen);
    p.setBrush(Yellow);
    p.drawEllipse(QPointF(11, 5.5), 1.6, 1.6);
    p.setBrush(Green);
    QPolygonF hills;
    hills << QPointF(2, 13) << QPointF(6, 7) << QPointF(9, 11) << QPointF(11, 9) << QPointF(14, 13);
    p.drawPolygon(hills);
}

// The card outline is 0.8 wide and centred on the edge, so the clear inside begins at 1.4. A band
// that is meant to leave the outline whole has to start there.
void card(QPainter& p, const QColor& fill = QColor(0xe4, 0xec, 0xf7)) {
    p.setPen(pen(Edge, 0.8));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(1, 3.5, 14, 9.5), 1.5, 1.5);
}

void field(QPainter& p, const QRectF& r) {
    p.setPen(pen(Edge, 0.8));
    p.setBrush(Paper);
    p.drawRect(r);
}

// Draws a sun left of the middle and puts sign at the upper right, where the rays leave room.
void sun(QPainter& p, const QString& sign) {
    p.setPen(pen(Yellow, 1.1));
    for (int i = 0; i < 8; ++i) {
        // Each ray has its own save and restore, otherwise move and rotation would add up from one
        // pass to the next. The eight steps of 45 degrees close the circle; a ray spans 3.5 to 5
        // from the centre, clear of the disc of radius 2.5.
        p.save();
        p.translate(6, 8);
        p.rotate(i * 45);
        p.drawLine(QPointF(0, 3.5), QPointF(0, 5));
        p.restore();
    }
    p.setBrush(Yellow);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(6, 8), 2.5, 2.5);
    letter(p, sign, QRectF(9, 1, 7, 8), Ink, 700);
}

void contrast(QPainter& p, const QString& sign) {
    p.setPen(pen(Ink, 0.9));
    p.setBrush(Paper);
    p.drawEllipse(QPointF(6, 8), 4.5, 4.5);
    p.setBrush(Ink);
    // Qt counts pie angles in sixteenths of a degree, anticlockwise from three o'clock. Starting
    // at 90 degrees and sweeping 180 fills the left half; the rectangle is the box around the
    // circle drawn above.
    p.drawPie(QRectF(1.5, 3.5, 9, 9), 90 * 16, 180 * 16);
    letter(p, sign, QRectF(9, 1, 7, 8), Ink, 700);
}

// Teeth come first and the disc after them, to hide their inner ends. The teeth reach 1.4 beyond
// r, so a gear takes up r + 1.4 on each side of c: 5.9 for a radius of 4.5.
void gear(QPainter& p, const QPointF& c, double r) {
    p.setPen(pen(Edge, 0.8));
    p.setBrush(Grey);
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(c);
        p.rotate(i * 45);
        // The tooth is drawn upwards from the moved origin, from r + 1.4 down to r - 0.6. That
        // overlap of 0.6 leaves no gap between tooth and disc.
        p.drawRect(QRectF(-0.9, -r - 1.4, 1.8, 2));
        p.restore();
    }
    p.drawEllipse(c, r, r);
    p.setBrush(Paper);
    p.drawEllipse(c, r * 0.4, r * 0.4);
}

// The head is a circle and the shoulders a box 6 high with corner radius 3, which makes its ends
// fully round.
void person(QPainter& p, const QColor& color = Blue) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QPointF(8, 5), 2.8, 2.8);
    p.drawRoundedRect(QRectF(3, 9, 10, 6), 3, 3);
}

void plus(QPainter& p, const QPointF& c, const QColor& color = Green) {
    p.setPen(pen(color, 1.6));
    p.drawLine(c - QPointF(2, 0), c + QPointF(2, 0));
    p.drawLine(c - QPointF(0, 2), c + QPointF(0, 2));
}

// Kind 0 overlaps two windows, the second in front; kind 1 puts them side by side; any other value
// stacks them.
void windows(QPainter& p, int kind) {
    p.setPen(pen(Edge, 0.8));
    // Sets the brush itself but relies on the Edge pen set above for the outline. The title strip
    // goes on last and covers the upper part of the frame.
    auto win = [&](const QRectF& r) {
        p.setBrush(Paper);
        p.drawRect(r);
        p.fillRect(QRectF(r.left(), r.top(), r.width(), 2), Blue);
    };
    if (kind == 0) {
        win(QRectF(1.5, 1.5, 9, 8));
        win(QRectF(5.5, 6.5, 9, 8));
    } else if (kind == 1) {
        win(QRectF(1.5, 2.5, 6, 11));
        win(QRectF(8.5, 2.5, 6, 11));
    } else {
        win(QRectF(1.5, 1.5, 13, 6));
        win(QRectF(1.5, 8.5, 13, 6));
    }
}

void rotated(QPainter& p, int degrees) {
    p.save();
    // Moves the middle of the grid to the origin, turns, and moves back, so the letter spins in
    // place. Without the two moves it would swing around the top left corner. Positive degrees
    // turn clockwise, because y grows downwards.
    p.translate(8, 8);
    p.rotate(degrees);
    p.translate(-8, -8);
    letter(p, QStringLiteral("A"), QRectF(0, 0, 16, 16), Ink, 700, false, false, false,
           "DejaVu Sans", 12);
    p.restore();
}

// ---- The bar items ----

const QHash<QString, TPainterFn>& painters() {
    // Built on the first call and then kept for the life of the program, so callers may hold the
    // reference. Keys are compared exactly, case included, and must equal the names passed to
    // barItemIcon; a key respelled here alone leaves its item with an empty icon.
    static const QHash<QString, TPainterFn> table = {
        {"btnNew",
         [](QPainter& p) {
             sheet(p);
             plus(p, QPointF(11.5, 11.5));
         }},
        {"btnOpen", [](QPainter& p) { folder(p); }},
        {"btnSave",
         [](QPainter& p) {
             p.setPen(pen(QColor(0x1d, 0x4a, 0x8f), 0.8));
             p.setBrush(Blue);
             p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1, 1);
             p.setBrush(Paper);
             p.drawRect(QRectF(4, 1.5, 8, 5));
             p.fillRect(QRectF(9.5, 2.5, 1.5, 3), Ink);
             p.setBrush(LightBlue);
             p.drawRect(QRectF(3.5, 9, 9, 5.5));
         }},
        {"btnPrint", [](QPainter& p) { printer(p); }},
        {"btnPrintSetup",
         [](QPainter& p) {
             // Composite pictures draw their base first and the small mark in a corner last, so
             // that the mark is not covered.
             printer(p);
             gear(p, QPointF(12.5, 12.5), 2.2);
         }},
        {"btnPrintPreview",
         [](QPainter& p) {
             sheet(p, QRectF(1.5, 1.5, 10, 13));
             textLines(p, QRectF(3, 5, 6, 0), 3);
             magnifier(p, QPointF(10, 9.5), 3);
         }},
        {"btnDelete", [](QPainter& p) { cross(p); }},
        {"btnDuplicate",
         [](QPainter& p) {
             p.setPen(pen(Blue, 0.8));
             p.setBrush(LightBlue);
             p.drawRect(QRectF(1.5, 1.5, 8, 8));
             // A darker fill sets the copy apart from the original it partly covers.
             p.setBrush(QColor(0x9e, 0xc0, 0xf0));
             p.drawRect(QRectF(6.5, 6.5, 8, 8));
         }},
        {"btnCut",
         [](QPainter& p) {
             p.setPen(pen(Ink, 1.2));
             p.drawLine(QPointF(5, 1.5), QPointF(10.5, 10));
             p.drawLine(QPointF(11, 1.5), QPointF(5.5, 10));
             p.setBrush(Qt::NoBrush);
             p.setPen(pen(Red, 1.3));
             p.drawEllipse(QPointF(4.5, 12), 2.3, 2.3);
             p.drawEllipse(QPointF(11.5, 12), 2.3, 2.3);
         }},
        {"btnCopy",
         [](QPainter& p) {
             sheet(p, QRectF(1.5, 1.5, 8, 10));
             sheet(p, QRectF(6.5, 4.5, 8, 10));
             textLines(p, QRectF(8, 9, 4.5, 0), 3);
         }},
        {"btnPaste",
         [](QPainter& p) {
             p.setPen(pen(QColor(0x8a, 0x5a, 0x1c), 0.8));
             p.setBrush(QColor(0xc8, 0x8d, 0x3c));
             p.drawRoundedRect(QRectF(2, 2.5, 10, 12), 1, 1);
             // The metal clip follows the board because it overlaps the board's upper edge, and
             // the sheet comes last to lie in front of both.
             p.setBrush(Grey);
             p.drawRect(QRectF(4.5, 1.5, 5, 2.5));
             sheet(p, QRectF(7, 6.5, 7.5, 8.5));
         }},
        {"btnUndo", [](QPainter& p) { arrowCurve(p, false); }},
        {"btnRedo", [](QPainter& p) { arrowCurve(p, true); }},
        {"btnBold",
         [](QPainter& p) {
             letter(p, "B", QRectF(0, 0, 16, 16), Ink, 900, false, false, false, "DejaVu Sans", 12);
         }},
        {"btnItalic",
         [](QPainter& p) {
             letter(p, "I", QRectF(0, 0, 16, 16), Ink, 600, true, false, false, "DejaVu Serif", 12);
         }},
        {"btnUnderline",
         [](QPainter& p) {
             // The letter box starts at -1 and is 15 high, so its centre is 6.5 instead of 8,
             // which lifts the letter above the line. The line is drawn by hand at a fixed height
             // and does not depend on the font's own underline.
             letter(p, "U", QRectF(0, -1, 16, 15), Ink, 600, false, false, false, "DejaVu Sans",
                    11);
             p.setPen(pen(Ink, 1.2));
             p.drawLine(QPointF(4, 14), QPointF(12, 14));
         }},
        {"btnStrikeOut",
         [](QPainter& p) {
             letter(p, "S", QRectF(0, 0, 16, 16), Ink, 600, false, false, false, "DejaVu Sans", 12);
             // A separate stroke lets the line be red and run wider than the letter; the font's
             // own strike-out would take the letter's colour.
             p.setPen(pen(Red, 1.2));
             p.drawLine(QPointF(2.5, 8.5), QPointF(13.5, 8.5));
         }},
        {"btnGrowFont1Pt",
         [](QPainter& p) {
             letter(p, "A", QRectF(0, 2, 11, 14), Ink, 700, false, false, false, "DejaVu Sans", 12);
             p.setBrush(Green);
             p.setPen(Qt::NoPen);
             // On a y axis that grows downwards the tip at y = 2 points up. The entry that shrinks
             // the font swaps the heights, so its tip at y = 6 points down, and it uses a smaller
             // letter, 9 instead of 12.
             p.drawPolygon(QPolygonF{{11, 6}, {15.5, 6}, {13.25, 2}});
         }},
        {"btnShinkFont1Pt",
         [](QPainter& p) {
             letter(p, "A", QRectF(0, 4, 10, 12), Ink, 700, false, false, false, "DejaVu Sans", 9);
             p.setBrush(Red);
             p.setPen(Qt::NoPen);
             p.drawPolygon(QPolygonF{{11, 2}, {15.5, 2}, {13.25, 6}});
         }},
        {"btnAlignLeft", [](QPainter& p) { alignLines(p, Qt::AlignLeft); }},
        {"btnAlignCenter", [](QPainter& p) { alignLines(p, Qt::AlignHCenter); }},
        {"btnAlignRight", [](QPainter& p) { alignLines(p, Qt::AlignRight); }},
        {"btnAlignJustified",
         [](QPainter& p) {
             // Kept apart from alignLines because here the lines all run the full width from 2 to
             // 14. They use the same heights, so the four alignment icons match.
             p.setPen(pen(Ink, 1.2));
             for (int i = 0; i < 4; ++i)
                 p.drawLine(QPointF(2, 3.5 + i * 3), QPointF(14, 3.5 + i * 3));
         }},
        {"btnIncreaseBarCode",
         [](QPainter& p) {
             bars(p, QRectF(1, 2, 10, 12));
             plus(p, QPointF(13, 4));
         }},
        {"btnDecreaseBarCode",
         [](QPainter& p) {
             bars(p, QRectF(1, 2, 10, 12));
             p.setPen(pen(Red, 1.6));
             p.drawLine(QPointF(11, 4), QPointF(15, 4));
         }},
        {"btnShowReadable",
         [](QPainter& p) {
             // The bars end at 9.5 and are shorter than in the neighbouring icons, to make room
             // for the digits below.
             bars(p, QRectF(2, 1.5, 12, 8));
             letter(p, "123", QRectF(0, 9, 16, 7), Ink, 500, false, false, false, "DejaVu Sans", 6);
         }},
        {"btnDynamicsFieldsWindows",
         [](QPainter& p) {
             field(p, QRectF(1.5, 2.5, 13, 11));
             p.fillRect(QRectF(2, 3, 12, 2.5), LightBlue);
             letter(p, "x=", QRectF(1.5, 5, 13, 9), Blue, 700, true);
         }},
        {"btnSelector", arrowCursor},
        {"btnSelectorB", arrowCursor},
        {"btnInsHGuide",
         [](QPainter& p) {
             // The dashed line is the guide; the short solid ticks across it stop 2 units away on
             // both sides, so it stays readable.
             p.setPen(QPen(Blue, 1.2, Qt::DashLine));
             p.drawLine(QPointF(1, 8), QPointF(15, 8));
             p.setPen(pen(Ink, 1));
             p.drawLine(QPointF(8, 3), QPointF(8, 6));
             p.drawLine(QPointF(8, 10), QPointF(8, 13));
         }},
        {"btnInsVGuide",
         [](QPainter& p) {
             p.setPen(QPen(Blue, 1.2, Qt::DashLine));
             p.drawLine(QPointF(8, 1), QPointF(8, 15));
             p.setPen(pen(Ink, 1));
             p.drawLine(QPointF(3, 8), QPointF(6, 8));
             p.drawLine(QPointF(10, 8), QPointF(13, 8));
         }},
        {"btnMultiCreate",
         [](QPainter& p) {
             p.setPen(pen(Blue, 0.8));
             p.setBrush(LightBlue);
             // Each copy is shifted by 2.5 and covers part of the one before. The last starts at
             // 6.5 and ends at 14.5, which is as many as the grid can hold at this step.
             for (int i = 0; i < 3; ++i)
                 p.drawRect(QRectF(1.5 + i * 2.5, 1.5 + i * 2.5, 8, 6));
         }},
        {"btnText",
         [](QPainter& p) {
             letter(p, "T", QRectF(0, 0, 16, 16), Ink, 700, false, false, false, "DejaVu Serif",
                    14);
         }},
        {"btnBarcod", [](QPainter& p) { bars(p, QRectF(2, 2, 12, 12)); }},
        {"btnBarcod2D", [](QPainter& p) { matrix(p, QRectF(1.5, 1.5, 13, 13)); }},
        {"btnLine",
         [](QPainter& p) {
             p.setPen(pen(Ink, 1.5));
             p.drawLine(QPointF(2, 14), QPointF(14, 2));
         }},
        {"btnRectangle",
         [](QPainter& p) {
             p.setPen(pen(Ink, 1.3));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(2, 3.5, 12, 9));
         }},
        {"btnEllipse",
         [](QPainter& p) {
             p.setPen(pen(Ink, 1.3));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QRectF(1.5, 3.5, 13, 9));
         }},
        {"btnRfid",
         [](QPainter& p) {
             p.setPen(pen(Edge, 0.8));
             p.setBrush(QColor(0xe8, 0xc2, 0x5a));
             p.drawRect(QRectF(2, 9, 5, 5));
             p.setPen(pen(Blue, 1.1));
             p.setBrush(Qt::NoBrush);
             // Both boxes are centred on (8, 8), so the arcs are concentric, with radii 4 and 6.5.
             // The angles are in sixteenths of a degree, and 0 to 90 gives the upper right
             // quarter, away from the square at the lower left.
             p.drawArc(QRectF(4, 4, 8, 8), 0, 90 * 16);
             p.drawArc(QRectF(1.5, 1.5, 13, 13), 0, 90 * 16);
         }},
        {"btnSmartCard",
         [](QPainter& p) {
             card(p);
             p.setPen(pen(QColor(0x9a, 0x77, 0x1a), 0.6));
             p.setBrush(QColor(0xe8, 0xc2, 0x5a));
             p.drawRoundedRect(QRectF(3, 6, 4.5, 4), 0.8, 0.8);
         }},
        {"btnStripe",
         [](QPainter& p) {
             card(p);
             // The band runs from 1.4 to 14.6, exactly up to the inner edge of the card's outline,
             // so it does not paint over it.
             p.fillRect(QRectF(1.4, 5.5, 13.2, 2.6), Ink);
         }},
        {"btnVariable",
         [](QPainter& p) {
             letter(p, "{x}", QRectF(0, 0, 16, 16), Blue, 700, false, false, false,
                    "DejaVu Sans Mono", 9);
         }},
        {"siImage", [](QPainter& p) { picture(p); }},
        {"btnBitmap", [](QPainter& p) { picture(p); }},
        {"btnImage", [](QPainter& p) { picture(p); }},
        {"btnBitmapTwain",
         [](QPainter& p) {
             p.setPen(pen(Edge, 0.8));
             p.setBrush(Grey);
             p.drawRoundedRect(QRectF(1.5, 7, 13, 6), 1, 1);
             p.setBrush(LightBlue);
             p.drawRect(QRectF(3, 4.5, 10, 3));
             p.fillRect(QRectF(3, 10, 10, 1), Green);
         }},
        {"btnLeftAlignment", [](QPainter& p) { alignObjects(p, 0); }},
        {"btnCenterAlignment", [](QPainter& p) { alignObjects(p, 1); }},
        {"btnRightAlignment", [](QPainter& p) { alignObjects(p, 2); }},
        {"btnTopAlignment", [](QPainter& p) { alignObjects(p, 3); }},
        {"btnMiddleAlignment", [](QPainter& p) { alignObjects(p, 4); }},
        {"btnBottomAlignment", [](QPainter& p) { alignObjects(p, 5); }},
        {"btnHorizontallyAjusted", [](QPainter& p) { sameSize(p, false); }},
        {"btnVerticallyAjusted", [](QPainter& p) { sameSize(p, true); }},
        {"btnHorizontallyCenter", [](QPainter& p) { centreIn(p, false); }},
        {"btnVerticallyCenter", [](QPainter& p) { centreIn(p, true); }},
        {"btnLabel",
         [](QPainter& p) {
             letter(p, "Aa", QRectF(0, 0, 16, 16), Ink, 600, false, false, false, "DejaVu Sans",
                    10);
         }},
        {"btnEditText",
         [](QPainter& p) {
             field(p, QRectF(1, 4.5, 14, 7));
             letter(p, "ab", QRectF(2, 4.5, 8, 7), Ink, 400, false, false, false, "DejaVu Sans", 7);
             p.setPen(pen(Ink, 0.8));
             p.drawLine(QPointF(11, 6), QPointF(11, 10));
         }},
        {"btnComboBox",
         [](QPainter& p) {
             field(p, QRectF(1, 4.5, 14, 7));
             p.fillRect(QRectF(10, 5, 4.5, 6), Grey);
             p.setBrush(Ink);
             p.setPen(Qt::NoPen);
             p.drawPolygon(QPolygonF{{10.8, 7}, {13.7, 7}, {12.25, 9}});
         }},
        {"btnListBox",
         [](QPainter& p) {
             field(p, QRectF(1.5, 1.5, 13, 13));
             // The highlight is filled before the lines so that the second one, at 3.5 + 2.5 = 6,
             // shows on top of it. The next, at 8.5, falls just below.
             p.fillRect(QRectF(2, 5.5, 12, 2.5), LightBlue);
             textLines(p, QRectF(3, 3.5, 9, 0), 5, 2.5);
         }},
        {"btnCheckBox",
         [](QPainter& p) {
             field(p, QRectF(2.5, 2.5, 11, 11));
             p.setPen(pen(Green, 1.8));
             p.drawPolyline(QPolygonF{{4.5, 8}, {7, 10.5}, {11.5, 5}});
         }},
        {"btnRadioBox",
         [](QPainter& p) {
             p.setPen(pen(Edge, 0.8));
             p.setBrush(Paper);
             p.drawEllipse(QPointF(8, 8), 5.5, 5.5);
             p.setBrush(Blue);
             p.setPen(Qt::NoPen);
             p.drawEllipse(QPointF(8, 8), 2.5, 2.5);
         }},
        {"btnButton",
         [](QPainter& p) {
             p.setPen(pen(Edge, 0.8));
             p.setBrush(QColor(0xe6, 0xea, 0xf0));
             p.drawRoundedRect(QRectF(1, 4, 14, 8), 2, 2);
             letter(p, "OK", QRectF(1, 4, 14, 8), Ink, 700, false, false, false, "DejaVu Sans", 6);
         }},
        {"btnCommandButton",
         [](QPainter& p) {
             p.setPen(pen(Edge, 0.8));
             p.setBrush(QColor(0xe6, 0xea, 0xf0));
             p.drawRoundedRect(QRectF(1, 4, 14, 8), 2, 2);
             p.setBrush(Green);
             p.setPen(Qt::NoPen);
             p.drawPolygon(QPolygonF{{6, 5.5}, {6, 10.5}, {10.5, 8}});
         }},
        {"btnFrame",
         [](QPainter& p) {
             p.setPen(pen(Edge, 0.9));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(1.5, 4, 13, 10));
             // Blanks a piece of the frame's upper edge, at y = 4, before the grey caption line is
             // drawn at the same height. In the other order the caption would be wiped out.
             p.fillRect(QRectF(3, 2.5, 6, 3), Paper);
             textLines(p, QRectF(3.5, 4, 5, 0), 1);
         }},
        {"btnTabSheet",
         [](QPainter& p) {
             p.setPen(pen(Edge, 0.8));
             p.setBrush(Paper);
             p.drawRect(QRectF(1.5, 5, 13, 9.5));
             p.setBrush(LightBlue);
             p.drawRect(QRectF(1.5, 2, 5, 3));
             p.setBrush(Paper);
             p.drawRect(QRectF(6.5, 2, 5, 3));
         }},
        {"btnMultiPage",
         [](QPainter& p) {
             sheet(p, QRectF(4.5, 1.5, 10, 11));
             sheet(p, QRectF(1.5, 4.5, 10, 11));
         }},
        {"btnSpinButton",
         [](QPainter& p) {
             field(p, QRectF(4, 1.5, 8, 13));
             p.setBrush(Ink);
             p.setPen(Qt::NoPen);
             p.drawPolygon(QPolygonF{{6, 6.5}, {10, 6.5}, {8, 3.5}});
             p.drawPolygon(QPolygonF{{6, 9.5}, {10, 9.5}, {8, 12.5}});
         }},
        {"ImgIncreaseContrast", [](QPainter& p) { contrast(p, "+"); }},
        {"ImgDecreaseContrast", [](QPainter& p) { contrast(p, "-"); }},
        {"ImgIncreaseBrightness", [](QPainter& p) { sun(p, "+"); }},
        {"ImgDecreaseBrightness", [](QPainter& p) { sun(p, "-"); }},
        {"ImgTruncate",
         [](QPainter& p) {
             p.setPen(pen(Ink, 1.4));
             p.drawPolyline(QPolygonF{{4, 1}, {4, 12}, {15, 12}});
             p.drawPolyline(QPolygonF{{1, 4}, {12, 4}, {12, 15}});
         }},
        {"ImgLineThickness",
         [](QPainter& p) {
             double y = 3;
             // The rows are 4.5 apart, at 3, 7.5 and 12, which keeps even the thickest line clear
             // of its neighbours.
             for (double w : {0.8, 1.6, 2.6}) {
                 p.setPen(QPen(Ink, w));
                 p.drawLine(QPointF(2, y), QPointF(14, y));
                 y += 4.5;
             }
         }},
        {"ImgLineColor",
         [](QPainter& p) {
             p.setPen(pen(Ink, 1.3));
             p.drawLine(QPointF(3, 10), QPointF(12, 1.5));
             p.fillRect(QRectF(1, 12.5, 14, 2.5), Red);
         }},
        {"ImgFillColor",
         [](QPainter& p) {
             p.setPen(pen(Ink, 0.9));
             p.setBrush(Paper);
             p.drawPolygon(QPolygonF{{2, 7}, {7, 2}, {12, 7}, {7, 12}});
             p.setBrush(Blue);
             p.setPen(Qt::NoPen);
             p.drawEllipse(QPointF(13, 10), 1.5, 2);
             p.fillRect(QRectF(1, 13, 14, 2), Blue);
         }},
        {"ImgCopyTo",
         [](QPainter& p) {
             picture(p);
             p.setPen(pen(Blue, 1.6));
             p.drawLine(QPointF(9, 11), QPointF(15, 11));
             p.drawPolyline(QPolygonF{{12.5, 8.5}, {15, 11}, {12.5, 13.5}});
         }},
        {"ImgRestore",
         [](QPainter& p) {
             p.setPen(pen(Green, 1.6));
             p.setBrush(Qt::NoBrush);
             // Sweeps 280 degrees anticlockwise from 40 degrees, leaving an opening of 80 degrees
             // on the right. The triangle drawn next sits on the starting end, near (12.2, 4.5),
             // and serves as the arrow head.
             p.drawArc(QRectF(2.5, 2.5, 11, 11), 40 * 16, 280 * 16);
             p.setBrush(Green);
             p.setPen(Qt::NoPen);
             p.drawPolygon(QPolygonF{{10, 1}, {14.5, 3}, {11, 6.5}});
         }},
        {"ImgConvertColor",
         [](QPainter& p) {
             p.setPen(Qt::NoPen);
             const QColor colours[] = {Red, Yellow, Green, Blue};
             for (int i = 0; i < 4; ++i) {
                 p.setBrush(colours[i]);
                 // Each pass fills one quarter, anticlockwise from the upper right: red, yellow,
                 // green, blue. NoPen above keeps outlines from showing between them.
                 p.drawPie(QRectF(2, 2, 12, 12), i * 90 * 16, 90 * 16);
             }
             p.setBrush(Paper);
             p.drawEllipse(QPointF(8, 8), 2.2, 2.2);
         }},
        {"btnForLockUnlock",
         [](QPainter& p) {
             p.setPen(pen(Ink, 1.4));
             p.setBrush(Qt::NoBrush);
             // Only the upper half of the ellipse is drawn. It ends at y = 5.5, the middle of its
             // box, where the two straight legs take over and lead down to the body at y = 7.
             p.drawArc(QRectF(4.5, 1.5, 7, 8), 0, 180 * 16);
             p.drawLine(QPointF(4.5, 5.5), QPointF(4.5, 7));
             p.drawLine(QPointF(11.5, 5.5), QPointF(11.5, 7));
             p.setPen(pen(QColor(0x9a, 0x77, 0x1a), 0.8));
             p.setBrush(Yellow);
             p.drawRoundedRect(QRectF(3, 7, 10, 7.5), 1, 1);
         }},
        // Items of the menus.
        {"btnClose", [](QPainter& p) { cross(p, Ink); }},
        {"btnExit",
         [](QPainter& p) {
             p.setPen(pen(Edge, 0.8));
             p.setBrush(QColor(0xc8, 0x8d, 0x3c));
             p.drawRect(QRectF(2.5, 1.5, 7, 13));
             p.setPen(pen(Red, 1.6));
             p.drawLine(QPointF(8, 8), QPointF(15, 8));
             p.drawPolyline(QPolygonF{{12.5, 5.5}, {15, 8}, {12.5, 10.5}});
         }},
        {"btnSaveAs",
         [](QPainter& p) {
             p.setPen(pen(QColor(0x1d, 0x4a, 0x8f), 0.8));
             p.setBrush(Blue);
             // The disk is 11 units wide, against 13 for btnSave, which frees the lower right for
             // the slanting stroke.
             p.drawRoundedRect(QRectF(1.5, 1.5, 11, 11), 1, 1);
             p.setBrush(Paper);
             p.drawRect(QRectF(3.5, 1.5, 7, 4));
             p.setPen(pen(Ink, 1.5));
             p.drawLine(QPointF(9, 15), QPointF(15, 9));
         }},
        {"btnProperties",
         [](QPainter& p) {
             sheet(p);
             textLines(p, QRectF(5, 5.5, 6, 0), 4, 2.2);
         }},
        {"btnDocumentFormat",
         [](QPainter& p) {
             p.setPen(pen(Edge, 0.8));
             p.setBrush(Paper);
             p.drawRoundedRect(QRectF(1.5, 3.5, 13, 9), 2.5, 2.5);
             p.setPen(QPen(Blue, 0.8, Qt::DashLine));
             p.drawRoundedRect(QRectF(3.5, 5.5, 9, 5), 1.5, 1.5);
         }},
        {"btnOption", [](QPainter& p) { gear(p, QPointF(8, 8), 4.5); }},
        {"btnAddPrinter",
         [](QPainter& p) {
             printer(p);
             plus(p, QPointF(13, 3.5));
         }},
        {"btnStartImportService",
         [](QPainter& p) {
             p.setPen(pen(Green, 0.8));
             p.setBrush(Green);
             p.drawPolygon(QPolygonF({QPointF(4.5, 3), QPointF(13, 8), QPointF(4.5, 13)}));
         }},
        {"btnStopImportService",
         [](QPainter& p) {
             p.setPen(pen(Red, 0.8));
             p.setBrush(Red);
             p.drawRoundedRect(QRectF(3.5, 3.5, 9, 9), 1, 1);
         }},
        {"btnUserProfil", [](QPainter& p) { person(p); }},
        {"btnChgPwd",
         [](QPainter& p) {
             p.setPen(pen(QColor(0x9a, 0x77, 0x1a), 1.6));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(5, 8), 3, 3);
             p.drawLine(QPointF(8, 8), QPointF(15, 8));
             p.drawLine(QPointF(12.5, 8), QPointF(12.5, 11));
             p.drawLine(QPointF(14.5, 8), QPointF(14.5, 10));
         }},
        {"btnZoomIn", [](QPainter& p) { magnifier(p, QPointF(6.5, 6.5), 4.5, "+"); }},
        {"btnZoomOut", [](QPainter& p) { magnifier(p, QPointF(6.5, 6.5), 4.5, "-"); }},
        {"btnFullScreen",
         [](QPainter& p) {
             sheet(p);
             p.setPen(pen(Blue, 1.2));
             // The Paper brush left by sheet is still active, so the frame is filled white and
             // hides whatever lies under it.
             p.drawRect(QRectF(5, 5, 6, 7));
         }},
        {"btnShowGrid",
         [](QPainter& p) {
             p.setPen(pen(Grey, 0.8));
             for (int i = 0; i < 4; ++i) {
                 // Lines fall at 2, 6, 10 and 14 in both directions, drawn in pairs by a single
                 // loop.
                 p.drawLine(QPointF(2 + i * 4, 1.5), QPointF(2 + i * 4, 14.5));
                 p.drawLine(QPointF(1.5, 2 + i * 4), QPointF(14.5, 2 + i * 4));
             }
         }},
        {"btnActivateGrid",
         [](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(Ink);
             for (int i = 0; i < 4; ++i)
                 for (int j = 0; j < 4; ++j)
                     p.drawEllipse(QPointF(2.5 + i * 3.7, 2.5 + j * 3.7), 0.7, 0.7);
             p.setPen(pen(Blue, 0.9));
             p.setBrush(LightBlue);
             // The corners lie exactly on grid dots, which shows an object that has snapped to
             // them: dots stand at 2.5, 6.2, 9.9 and 13.6, and the box runs from (6.2, 6.2) to
             // (13.6, 9.9). Change the spacing and this rectangle has to follow.
             p.drawRect(QRectF(6.2, 6.2, 7.4, 3.7));
         }},
        {"btnRuler",
         [](QPainter& p) {
             p.setPen(pen(Edge, 0.8));
             p.setBrush(QColor(0xf7, 0xe7, 0xa5));
             p.drawRect(QRectF(1, 5, 14, 6));
             p.setPen(pen(Ink, 0.8));
             // Even marks reach down to 8.5 and odd ones to 7, so long and short alternate and a
             // long mark stands at either end.
             for (int i = 0; i < 7; ++i)
                 p.drawLine(QPointF(2.5 + i * 2, 5), QPointF(2.5 + i * 2, i % 2 ? 7 : 8.5));
         }},
        {"btnShowPrintZone",
         [](QPainter& p) {
             sheet(p);
             p.setPen(QPen(Red, 0.8, Qt::DashLine));
             p.drawRect(QRectF(4.5, 4.5, 6, 8.5));
         }},
        {"btnRotate0", [](QPainter& p) { rotated(p, 0); }},
        {"btnRotate90", [](QPainter& p) { rotated(p, 90); }},
        {"btnRotate180", [](QPainter& p) { rotated(p, 180); }},
        {"btnRotate270", [](QPainter& p) { rotated(p, 270); }},
        {"btnCascade", [](QPainter& p) { windows(p, 0); }},
        {"btnTileVertical", [](QPainter& p) { windows(p, 1); }},
        {"btnTileHorizontal", [](QPainter& p) { windows(p, 2); }},
        {"btnContentsIndex",
         [](QPainter& p) {
             p.setPen(pen(QColor(0x1d, 0x4a, 0x8f), 0.8));
             p.setBrush(Blue);
             p.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 1, 1);
             letter(p, "?", QRectF(2.5, 1.5, 11, 13), Paper, 800, false, false, false,
                    "DejaVu Sans", 10);
         }},
        {"btnAbout",
         [](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(Blue);
             p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
             letter(p, "i", QRectF(1.5, 1.5, 13, 13), Paper, 800, false, false, false,
                    "DejaVu Serif", 11);
         }},
        {"btnOnline",
         [](QPainter& p) {
             p.setPen(pen(Blue, 1));
             p.setBrush(LightBlue);
             p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
             p.setBrush(Qt::NoBrush);
             // An ellipse as tall as the circle but only 6 wide reads as the meridians of a globe,
             // and the line below as its equator.
             p.drawEllipse(QRectF(5, 1.5, 6, 13));
             p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
         }},
        {"btnModules",
         [](QPainter& p) {
             p.setPen(pen(Edge, 0.8));
             p.setBrush(Paper);
             p.drawRect(QRectF(1.5, 1.5, 13, 13));
             // The coloured strip marks the part of the window that is meant: the left side here,
             // the bottom edge in btnStatusbar.
             p.fillRect(QRectF(2, 2, 4, 12), LightBlue);
         }},
        {"btnStatusbar",
         [](QPainter& p) {
             p.setPen(pen(Edge, 0.8));
             p.setBrush(Paper);
             p.drawRect(QRectF(1.5, 1.5, 13, 13));
             p.fillRect(QRectF(2, 11, 12, 3), LightBlue);
         }},
        {"btnCustomizeBar",
         [](QPainter& p) {
             p.setPen(pen(Edge, 0.8));
             p.setBrush(QColor(0xe6, 0xea, 0xf0));
             p.drawRect(QRectF(1.5, 3.5, 13, 5));
             gear(p, QPointF(11, 11), 2.8);
         }},
    };
    return table;
}

// Draws the picture for a module number, in grid units like the table entries. A number other than
// 0 to 5, negative ones included, gets the printer with a gear. programIcon relies on 0 being the
// label with the barcode, so renumbering would change the program's icon too.
void modulePicture(QPainter& p, int module) {
    switch (module) {
    case 0: { // Design: a label with a barcode and a pencil
        p.setPen(pen(Edge, 0.6));
        p.setBrush(Paper);
        p.drawRoundedRect(QRectF(1, 2.5, 12, 9), 1.5, 1.5);
        // bars leaves NoPen behind, which does no harm here because textLines sets a pen of its
        // own.
        bars(p, QRectF(2.5, 4, 7, 4));
        textLines(p, QRectF(2.5, 9.5, 7, 0), 1);
        p.setPen(pen(QColor(0x9a, 0x77, 0x1a), 0.5));
        p.setBrush(Yellow);
        p.drawPolygon(QPolygonF{{9.5, 13.5}, {10, 11.5}, {14.5, 7}, {15.5, 8}, {11, 12.5}});
        break;
    }
    case 1:
        printer(p);
        break;
    case 2: { // Data source: a database
        p.setPen(pen(QColor(0x1d, 0x4a, 0x8f), 0.7));
        p.setBrush(LightBlue);
        QPainterPath body;
        body.addRect(QRectF(3, 3.5, 10, 9));
        p.drawPath(body);
        p.drawEllipse(QRectF(3, 11, 10, 3));
        // Covers the upper half of the bottom ellipse, so only its front rim remains and the shape
        // reads as a cylinder. The fill is slightly narrower than the body, 3.4 to 12.6, to spare
        // the side lines. The lid must come after it.
        p.fillRect(QRectF(3.4, 4, 9.2, 8.5), LightBlue);
        p.setBrush(QColor(0x9e, 0xc0, 0xf0));
        p.drawEllipse(QRectF(3, 2, 10, 3));
        p.setBrush(Qt::NoBrush);
        // Starting at 180 degrees and sweeping another 180 draws just the lower half of the
        // ellipse: the front of a ring around the cylinder.
        p.drawArc(QRectF(3, 5.5, 10, 3), 180 * 16, 180 * 16);
        p.drawArc(QRectF(3, 8.5, 10, 3), 180 * 16, 180 * 16);
        break;
    }
    case 3: { // Download
        p.setPen(pen(Green, 2));
        p.drawLine(QPointF(8, 1.5), QPointF(8, 10));
        p.drawPolyline(QPolygonF{{4.5, 7}, {8, 10.5}, {11.5, 7}});
        p.setPen(pen(Ink, 1.2));
        p.drawPolyline(QPolygonF{{2, 11}, {2, 14}, {14, 14}, {14, 11}});
        break;
    }
    case 4: { // Formulary: a form
        field(p, QRectF(2, 1.5, 12, 13));
        p.fillRect(QRectF(2.4, 1.9, 11.2, 2), Blue);
        for (int i = 0; i < 3; ++i) {
            // Has to be set again in each pass, because field switches to its own outline pen.
            // Each caption line lies at half the height of its field: 6 beside a field from 5 to
            // 7, then 8.8 and 11.6.
            p.setPen(pen(Grey, 0.6));
            p.drawLine(QPointF(3.5, 6 + i * 2.8), QPointF(6, 6 + i * 2.8));
            field(p, QRectF(7, 5 + i * 2.8, 5.5, 2));
        }
        break;
    }
    case 5: { // Administration: a shield with a key hole
        p.setPen(pen(QColor(0x1d, 0x4a, 0x8f), 0.7));
        p.setBrush(Blue);
        p.drawPolygon(QPolygonF{{8, 1}, {14, 3.5}, {13, 10}, {8, 15}, {3, 10}, {2, 3.5}});
        p.setBrush(Paper);
        p.setPen(Qt::NoPen);
        // The circle and the bar below it overlap and have no outline, so they merge into one key
        // hole.
        p.drawEllipse(QPointF(8, 6.5), 1.7, 1.7);
        p.drawRect(QRectF(7.3, 7, 1.4, 4));
        break;
    }
    default: { // Printing service: printer and gear
        printer(p);
        gear(p, QPointF(12.5, 12.5), 2.4);
        break;
    }
    }
}

// Compares the name exactly, capitals included, and returns a null pixmap for any other name, so
// callers should be ready for isNull. Pictures are drawn anew on each call and not cached.
QPixmap namedPixmap(const QString& Name) {
    if (Name == QLatin1String("PRINTERFONT"))
        return render([](QPainter& p) {
            printer(p);
            letter(p, "a", QRectF(7, 0, 9, 9), Red, 800);
        });
    if (Name == QLatin1String("TRUETYPEFONT"))
        return render([](QPainter& p) {
            letter(p, "T", QRectF(-2, -1, 12, 14), Blue, 800, false, false, false, "DejaVu Serif",
                   12);
            // The second letter is smaller and lower and comes last, so it overlaps the first.
            letter(p, "T", QRectF(5, 3, 11, 13), Grey, 800, false, false, false, "DejaVu Serif",
                   10);
        });
    if (Name == QLatin1String("PRINTERNATIVE"))
        return render([](QPainter& p) {
            printer(p);
            bars(p, QRectF(5, 2, 6, 4));
        });
    if (Name == QLatin1String("PRINTERWIN"))
        return render([](QPainter& p) { printer(p); });
    return {};
}

} // namespace

// Returns the icon for a bar item, drawing it on first use and taking it from the cache
// afterwards. An unknown name yields a null icon, not an error. Keep calls on the GUI thread: the
// cache has no lock, and QPixmap belongs there.
QIcon barItemIcon(const QString& Name) {
    static QHash<QString, QIcon> cache;
    const auto cached = cache.constFind(Name);
    if (cached != cache.constEnd())
        return *cached;
    QIcon icon;
    const auto it = painters().constFind(Name);
    if (it != painters().constEnd())
        icon = QIcon(render(*it));
    // Null icons are stored as well, so an unknown name is looked up in the table just once. A
    // QIcon shares its data, which makes returning copies cheap.
    cache.insert(Name, icon);
    return icon;
}

// Size is the logical edge length. With 32 the pixmap holds 64 x 64 pixels and the painter's scale
// is 4, so the picture is drawn at that size, not enlarged from a small one.
QPixmap modulePixmap(int Module, int Size) {
    return render([Module](QPainter& p) { modulePicture(p, Module); }, Size);
}

QPixmap namedImage(const QString& Name) {
    return namedPixmap(Name);
}

// Gives the picture for a status line field, or a null pixmap for an index without one. Pictures
// drawn here are made again on each call; those that match a bar item come from the icon cache.
QPixmap statusImage(int Index) {
    switch (Index) {
    case siSelectionPosition:
        return render([](QPainter& p) {
            p.setPen(pen(Blue, 0.9));
            p.setBrush(LightBlue);
            p.drawRect(QRectF(5.5, 5.5, 8, 7));
            p.setPen(pen(Red, 1.2));
            // The two red lines cross at (5.5, 5.5), the box's upper left corner, to mark
            // position. The size picture has one red line as long as the box is wide.
            p.drawLine(QPointF(1, 5.5), QPointF(7, 5.5));
            p.drawLine(QPointF(5.5, 1), QPointF(5.5, 7));
        });
    case siSelectionSize:
        return render([](QPainter& p) {
            p.setPen(pen(Blue, 0.9));
            p.setBrush(LightBlue);
            p.drawRect(QRectF(2.5, 2.5, 11, 9));
            p.setPen(pen(Red, 1));
            p.drawLine(QPointF(2.5, 14), QPointF(13.5, 14));
        });
    case siMousePosition:
        // Borrowing the bar item's icon keeps both places alike: a change to its table entry shows
        // up here as well.
        return barItemIcon(QStringLiteral("btnSelector")).pixmap(16, 16);
    case siLabelSize:
        return barItemIcon(QStringLiteral("btnDocumentFormat")).pixmap(16, 16);
    case siEanTip:
        return render([](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(Yellow);
            p.drawEllipse(QPointF(8, 7), 5, 5);
            p.fillRect(QRectF(6, 11, 4, 3), Grey);
        });
    default:
        return {};
    }
}

QIcon programIcon() {
    QIcon icon;
    // Draws each size on its own, so the system can choose one close to what it needs instead of
    // stretching a single picture. The pixmaps hold 32, 64 and 96 pixels each way.
    for (int size : {16, 32, 48})
        icon.addPixmap(render([](QPainter& p) { modulePicture(p, 0); }, size));
    return icon;
}

// Prefers an icon file from the OEM directory and falls back to the drawn program icon.
QIcon brandedIcon() {
    // The name is appended without a separator, so the directory string has to end with one for
    // the file to be sought inside it.
    const QString file = OemDir() + QStringLiteral("Icon.ico");
    const QIcon branded(file);
    // Both tests are needed: a QIcon built from a file name may be non-null although the file does
    // not exist, and isFile also rejects a directory of that name.
    return QFileInfo(file).isFile() && !branded.isNull() ? branded : programIcon();
}

// Paints the start picture at exactly Size, in plain pixels with no device pixel ratio. Most
// positions are shares of Size, while margins, corner radius and line width are fixed. Size should
// be well above the few pixels at which the divisions for the font sizes reach 0, which QFont does
// not accept.
QPixmap splashPicture(const QSize& Size) {
    QPixmap pixmap(Size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient fills the whole pixmap, so no clearing is needed first. It runs straight down,
    // since both ends have x = 0.
    QLinearGradient gradient(0, 0, 0, Size.height());
    gradient.setColorAt(0, QColor(0x1b, 0x3d, 0x7a));
    gradient.setColorAt(1, QColor(0x0a, 0x14, 0x2b));
    p.fillRect(pixmap.rect(), gradient);
    // A label on a roll.
    const QRectF labelRect(Size.width() * 0.15, Size.height() * 0.28, Size.width() * 0.7,
                           Size.height() * 0.3);
    p.setPen(QPen(QColor(0xcf, 0xd8, 0xe6), 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(labelRect, 10, 10);
    // Limits the stretched coordinates to the bars; the texts below are placed in pixels again.
    p.save();
    p.translate(labelRect.left() + 14, labelRect.top() + 14);
    // Stretches the 12 x 12 box of bars unevenly, to the label's width less 14 pixels on each side
    // and to 55 percent of its height. On a label 336 wide and 96 high the bars get an area 308
    // wide and 52.8 high, with factors of about 25.7 and 4.4.
    p.scale((labelRect.width() - 28) / 12.0, (labelRect.height() * 0.55) / 12.0);
    bars(p, QRectF(0, 0, 12, 12));
    p.restore();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(int(labelRect.height() * 0.14));
    p.setFont(font);
    p.setPen(Ink);
    // Lowering the bottom edge value by 8 lifts the digits off the label's rim. They are fixed
    // text for show and have no link to the bars above.
    p.drawText(labelRect.adjusted(0, 0, 0, -8), Qt::AlignBottom | Qt::AlignHCenter,
               QStringLiteral("0 123456 789012"));
    // One font object is altered for each line of text. The painter keeps its own copy, so setFont
    // has to follow every change or the old size stays in force. The size is a whole-number
    // division: a width of 500 gives 83.
    font.setPixelSize(Size.width() / 6);
    font.setWeight(QFont::Bold);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, Size.height() * 0.66, Size.width(), Size.height() * 0.16), Qt::AlignCenter,
               QStringLiteral("Vantu"));
    font.setPixelSize(Size.width() / 18);
    // Takes back the bold weight of the title, which would otherwise carry over to the line below
    // it.
    font.setWeight(QFont::Normal);
    p.setFont(font);
    p.setPen(QColor(0xb8, 0xc8, 0xe8));
    p.drawText(QRectF(0, Size.height() * 0.8, Size.width(), Size.height() * 0.08), Qt::AlignCenter,
               QStringLiteral("Labels and cards"));
    return pixmap;
}

} // namespace vantu::shell
