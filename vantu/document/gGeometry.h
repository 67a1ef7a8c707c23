#pragma once

#include "common/zConvert.h"
#include "platform/error/EVantuError.h"

#include <QPoint>
#include <QRegion>

#include <cstdint>
#include <vector>

// The small geometric vocabulary of the label objects: affine matrices, floating-point points
// and rectangles, the bounds object and the view transform that maps document coordinates
// (pixels at the fixed document resolution) onto one drawing surface.
namespace vantu::document {

using vantu::TDoublePoint;

struct TDoubleRect {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
    friend bool operator==(const TDoubleRect&, const TDoubleRect&) = default;
};

// An integer rectangle whose right and bottom edges lie outside it (the drawing API's sense).
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    friend bool operator==(const TRect&, const TRect&) = default;
};

// X' = X*M11 + Y*M12 + DX, Y' = X*M21 + Y*M22 + DY.
struct TAffineMatrix {
    double M11 = 0;
    double M12 = 0;
    double DX = 0;
    double M21 = 0;
    double M22 = 0;
    double DY = 0;
    friend bool operator==(const TAffineMatrix&, const TAffineMatrix&) = default;
};

inline constexpr TAffineMatrix IdentityMatrix{1, 0, 0, 0, 1, 0};
inline constexpr TAffineMatrix ZeroMatrix{0, 0, 0, 0, 0, 0};

// Raised where a point must go back through a matrix that has no inverse.
class ESingularMatrix : public EVantuError {
public:
    ESingularMatrix() : EVantuError("ESingularMatrix", "The transform cannot be inverted.") {}
};

// Nearest integer, an exact half to the even neighbour, without the range rule of RoundToInt.
int32_t RoundEven(double Value);

TAffineMatrix RotationMatrix(double Angle);
TAffineMatrix RotationAboutPoint(const TDoublePoint& Centre, double Angle);
TAffineMatrix TranslationMatrix(double DX, double DY);
TAffineMatrix TranslationFromPoint(const TDoublePoint& P);
TAffineMatrix ScaleMatrix(const TDoublePoint& S);
TAffineMatrix UniformScaleMatrix(double F);
// R applies A first, then B.
void MultiplyMatrix(const TAffineMatrix& A, const TAffineMatrix& B, TAffineMatrix& R);
// False for a singular matrix (its determinant vanishes against the size of its entries);
// Dst is then left as it was, so nobody maps through a forward matrix by mistake.
bool InvertMatrix(const TAffineMatrix& Src, TAffineMatrix& Dst);
TDoublePoint TransformPoint(const TDoublePoint& P, const TAffineMatrix& M);
// Dst is resized to Src; Src and Dst may be the same vector.
void TransformPoints(const std::vector<TDoublePoint>& Src, std::vector<TDoublePoint>& Dst,
                     const TAffineMatrix& M);

TDoublePoint MidPoint(const TDoublePoint& P1, const TDoublePoint& P2);
// Degrees, 0 to 180; a vertical line answers 0 like a horizontal one drawn to the right.
double LineAngle(const TDoublePoint& P1, const TDoublePoint& P2);
void OrderDoubleCorners(TDoublePoint& A, TDoublePoint& B);
void OrderCorners(QPoint& A, QPoint& B);
QPoint DoublePointToPoint(const TDoublePoint& P);
void DoublePointsToPoints(const std::vector<TDoublePoint>& Src, std::vector<QPoint>& Dst);
TRect DoubleRectToRect(const TDoubleRect& R);
TDoubleRect DoubleRect(double Left, double Top, double Right, double Bottom);

class TBounds {
public:
    TBounds() = default;
    TBounds(const TBounds&) = default;
    TBounds& operator=(const TBounds&) = default;

    double GetWidth() const { return Right - Left; }
    double GetHeight() const { return Bottom - Top; }
    void Assign(const TBounds& Source) { *this = Source; }

    double Left = 0;
    double Right = 0;
    double Top = 0;
    double Bottom = 0;
};

// The transform of document coordinates onto one drawing surface.
class TViewData {
public:
    // Rotation, then scale, then translation by Offset.
    void SetTransform(const TDoublePoint& Offset, const TDoublePoint& AScale, int16_t AAngle);
    void SetTransformAbout(const TDoublePoint& Offset, const TDoublePoint& AScale,
                           const TDoublePoint& Centre, int16_t AAngle);
    TDoublePoint Transform(const TDoublePoint& P) const;
    TDoublePoint TransformXY(double X, double Y) const;
    void TransformPoints(const std::vector<TDoublePoint>& Src,
                         std::vector<TDoublePoint>& Dst) const;
    // Corners put in order, then each edge through RoundToInt.
    TRect TransformRect(const TDoubleRect& R) const;
    // Raises ESingularMatrix when the view collapses the plane (a zero scale).
    TDoublePoint InverseTransform(const TDoublePoint& P) const;
    // The same without raising: False when the matrix cannot be inverted.
    bool TryInverseTransform(const TDoublePoint& P, TDoublePoint& Result) const;
    double GetZoom() const { return Scale.X; }
    void SetOrigin(const TDoublePoint& P) { Origin = P; }

    TAffineMatrix Matrix = IdentityMatrix;
    TDoublePoint Origin;
    TDoublePoint Scale;
    int16_t Angle = 0;
    // Dots per inch of the device the view stands for.
    QPoint Resolution;
    bool Scrolling = false;
    // View-mode bits of the designer: 1, 2, 4 choose what texts show; 8 shows hatch tags.
    uint8_t DisplayModes = 1;
};

// Region helpers; the regions themselves are QRegion values.
class TAPI {
public:
    static QRegion CreateRectRgn(double Left, double Top, double Right, double Bottom);
    // A rectangle with rounded corners of ellipse size W x H.
    static QRegion CreateRoundRectRgn(double X1, double Y1, double X2, double Y2, double W,
                                      double H);
};

// A region that is never empty: the 1 x 1 rectangle at (0, 0) after construction and Clear.
class TRegion {
public:
    TRegion();
    void AddRect(const TRect& R);
    void Clear();
    bool Contains(int32_t X, int32_t Y) const;
    const QRegion& Handle() const { return m_handle; }

private:
    QRegion m_handle;
};

} // namespace vantu::document
