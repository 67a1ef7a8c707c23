/*
 * Does the affine arithmetic behind drawing: it builds matrices, chains and inverts them, maps
 * points and rectangles through them, rounds to pixels and makes QRegion values. TViewData joins
 * these steps. SetTransform or SetTransformAbout builds Matrix from rotation, scale and
 * translation; Transform applies Matrix and then adds Origin; the inverse calls undo both in
 * reverse order. The mapping reads Matrix and Origin, so changing the Scale or Angle field
 * directly moves nothing until a setter rebuilds Matrix.
 */
#include "vantu/document/gGeometry.h"

#include "common/zUtils.h"

#include <QPainterPath>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace vantu::document {

// Halves go to the even side: 2.5 gives 2 and 3.5 gives 4. NaN and both infinities answer 0, while
// finite values beyond int32_t stop at its nearest limit.
int32_t RoundEven(double Value) {
    if (!std::isfinite(Value))
        return 0;
    const double R = std::nearbyint(Value); // the default rounding mode: halves to even
    // Tested while still a double, because casting a value outside int32_t is undefined.
    if (R >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (R <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(R);
}

// At 90 degrees (1, 0) goes to (0, -1), which is upward where Y grows downward. The float angle
// leaves a cosine of about -4.4e-8 there, so results can differ slightly from RotationAboutPoint.
TAffineMatrix RotationMatrix(double Angle) {
    // Kept in single precision on purpose: stored geometry was computed this way.
    const float Radians = static_cast<float>(Angle / 180.0 * std::numbers::pi);
    const double C = std::cos(static_cast<double>(Radians));
    const double S = std::sin(static_cast<double>(Radians));
    return TAffineMatrix{C, S, 0, -S, C, 0};
}

TAffineMatrix RotationAboutPoint(const TDoublePoint& Centre, double Angle) {
    const long double Radians =
        static_cast<long double>(Angle) / 180.0L * std::numbers::pi_v<long double>;
    // The computed cosine of 90 degrees is a tiny non-zero number; forcing 0 keeps upright edges
    // exactly upright.
    const double C = Angle == 90 ? 0.0 : static_cast<double>(std::cos(Radians));
    const double S = static_cast<double>(std::sin(Radians));
    TAffineMatrix M{C, S, 0, -S, C, 0};
    // The shift keeps Centre in place. For Centre (10, 20) and 90 degrees it is (-10, 30), so (12,
    // 20) goes to (10, 18): two to the right becomes two above.
    M.DX = (1 - C) * Centre.X - S * Centre.Y;
    M.DY = (1 - C) * Centre.Y + S * Centre.X;
    return M;
}

TAffineMatrix TranslationMatrix(double DX, double DY) {
    TAffineMatrix M = IdentityMatrix;
    M.DX = DX;
    M.DY = DY;
    return M;
}

TAffineMatrix TranslationFromPoint(const TDoublePoint& P) {
    return TranslationMatrix(P.X, P.Y);
}

TAffineMatrix ScaleMatrix(const TDoublePoint& S) {
    TAffineMatrix M = ZeroMatrix;
    M.M11 = S.X;
    M.M22 = S.Y;
    return M;
}

TAffineMatrix UniformScaleMatrix(double F) {
    TAffineMatrix M = IdentityMatrix;
    M.M11 = F;
    M.M22 = F;
    return M;
}

// Order matters: scaling by 2 and then moving by 5 gives DX = 5, the other way round DX = 10.
void MultiplyMatrix(const TAffineMatrix& A, const TAffineMatrix& B, TAffineMatrix& R) {
    // Built in a temporary, so R may be the same object as A or B.
    TAffineMatrix T;
    T.M11 = A.M11 * B.M11 + A.M21 * B.M12;
    T.M12 = A.M12 * B.M11 + A.M22 * B.M12;
    T.DX = A.DX * B.M11 + A.DY * B.M12 + B.DX;
    T.M21 = A.M11 * B.M21 + A.M21 * B.M22;
    T.M22 = A.M12 * B.M21 + A.M22 * B.M22;
    T.DY = A.DX * B.M21 + A.DY * B.M22 + B.DY;
    R = T;
}

bool InvertMatrix(const TAffineMatrix& Src, TAffineMatrix& Dst) {
    // The copy lets Src and Dst be the same matrix; without it the first writes to Dst would spoil
    // the later terms.
    const TAffineMatrix S = Src;
    const double D = S.M11 * S.M22 - S.M12 * S.M21;
    // Relative to the size of the products, so that tiny but regular scales still invert.
    const double Size = std::max(std::fabs(S.M11 * S.M22), std::fabs(S.M12 * S.M21));
    // A scale of 1e-6 on both axes gives D = 1e-12, but Size is equally small, so it passes; a
    // fixed limit on D would refuse it.
    if (!std::isfinite(D) || D == 0 || std::fabs(D) <= Size * 1e-12)
        return false;
    Dst.M11 = S.M22 / D;
    Dst.M22 = S.M11 / D;
    Dst.M12 = -S.M12 / D;
    Dst.M21 = -S.M21 / D;
    // The shift is undone through the inverted scale. With scale 2 and DX = 10, D is 4 and the new
    // DX is -20 / 4 = -5, so 30 returns to 15 - 5 = 10.
    Dst.DX = (S.M12 * S.DY - S.M22 * S.DX) / D;
    Dst.DY = (S.M21 * S.DX - S.M11 * S.DY) / D;
    return true;
}

TDoublePoint TransformPoint(const TDoublePoint& P, const TAffineMatrix& M) {
    return TDoublePoint{P.X * M.M11 + P.Y * M.M12 + M.DX, P.X * M.M21 + P.Y * M.M22 + M.DY};
}

void TransformPoints(const std::vector<TDoublePoint>& Src, std::vector<TDoublePoint>& Dst,
                     const TAffineMatrix& M) {
    const std::vector<TDoublePoint> Copy = Src;
    // Dst grows when it is too short; a longer Dst keeps its length and the elements past the end
    // of Src.
    if (Dst.size() < Copy.size())
        Dst.resize(Copy.size());
    if (M == IdentityMatrix) {
        std::copy(Copy.begin(), Copy.end(), Dst.begin());
        return;
    }
    for (size_t i = 0; i < Copy.size(); ++i)
        Dst[i] = TransformPoint(Copy[i], M);
}

TDoublePoint MidPoint(const TDoublePoint& P1, const TDoublePoint& P2) {
    return TDoublePoint{P1.X + (P2.X - P1.X) / 2, P1.Y + (P2.Y - P1.Y) / 2};
}

// Measures from the end with the smaller Y to the midpoint, so swapping the ends of a sloping line
// changes nothing. (0, 0)-(10, 10) gives 45 and (10, 0)-(0, 10) gives 135. At equal Y the line
// starts from P1: drawn to the left it gives 180.
double LineAngle(const TDoublePoint& P1, const TDoublePoint& P2) {
    const TDoublePoint M{(P1.X + P2.X) / 2, (P1.Y + P2.Y) / 2};
    const TDoublePoint Q = P1.Y > P2.Y ? P2 : P1;
    // A vertical line has no X distance to divide by, so its slope is set to 0.
    const double T = Q.X != M.X ? std::fabs((Q.Y - M.Y) / (Q.X - M.X)) : 0.0;
    const double A = M.X >= Q.X ? std::atan(T) : std::numbers::pi - std::atan(T);
    return A * 180 / std::numbers::pi;
}

// X and Y are ordered separately, so the results need not be the points passed in: (5, 1) and (2,
// 8) become (2, 1) and (5, 8).
void OrderDoubleCorners(TDoublePoint& A, TDoublePoint& B) {
    if (A.X >= B.X)
        std::swap(A.X, B.X);
    if (A.Y >= B.Y)
        std::swap(A.Y, B.Y);
}

void OrderCorners(QPoint& A, QPoint& B) {
    if (A.x() >= B.x()) {
        const int T = A.x();
        A.setX(B.x());
        B.setX(T);
    }
    if (A.y() >= B.y()) {
        const int T = A.y();
        A.setY(B.y());
        B.setY(T);
    }
}

QPoint DoublePointToPoint(const TDoublePoint& P) {
    return QPoint(RoundToInt(P.X), RoundToInt(P.Y));
}

void DoublePointsToPoints(const std::vector<TDoublePoint>& Src, std::vector<QPoint>& Dst) {
    Dst.resize(Src.size());
    for (size_t i = 0; i < Src.size(); ++i)
        Dst[i] = DoublePointToPoint(Src[i]);
}

TRect DoubleRectToRect(const TDoubleRect& R) {
    const QPoint A = DoublePointToPoint({R.Left, R.Top});
    const QPoint B = DoublePointToPoint({R.Right, R.Bottom});
    return TRect{A.x(), A.y(), B.x(), B.y()};
}

TDoubleRect DoubleRect(double Left, double Top, double Right, double Bottom) {
    return TDoubleRect{Left, Top, Right, Bottom};
}

void TViewData::SetTransform(const TDoublePoint& Offset, const TDoublePoint& AScale,
                             int16_t AAngle) {
    Scale = AScale;
    Angle = AAngle;
    TAffineMatrix M;
    // Offset is applied last and is therefore in surface units, not multiplied by AScale.
    MultiplyMatrix(RotationMatrix(AAngle), ScaleMatrix(AScale), M);
    MultiplyMatrix(M, TranslationFromPoint(Offset), Matrix);
}

void TViewData::SetTransformAbout(const TDoublePoint& Offset, const TDoublePoint& AScale,
                                  const TDoublePoint& Centre, int16_t AAngle) {
    Scale = AScale;
    Angle = AAngle;
    TAffineMatrix M;
    // Rotation comes before the scale, so Centre is given in document coordinates.
    MultiplyMatrix(RotationAboutPoint(Centre, AAngle), ScaleMatrix(AScale), M);
    MultiplyMatrix(M, TranslationFromPoint(Offset), Matrix);
}

TDoublePoint TViewData::Transform(const TDoublePoint& P) const {
    const TDoublePoint R = TransformPoint(P, Matrix);
    // Origin stays out of Matrix, so SetOrigin can shift the view without rebuilding it.
    return TDoublePoint{R.X + Origin.X, R.Y + Origin.Y};
}

TDoublePoint TViewData::TransformXY(double X, double Y) const {
    return Transform({X, Y});
}

void TViewData::TransformPoints(const std::vector<TDoublePoint>& Src,
                                std::vector<TDoublePoint>& Dst) const {
    const std::vector<TDoublePoint> Copy = Src;
    if (Dst.size() < Copy.size())
        Dst.resize(Copy.size());
    for (size_t i = 0; i < Copy.size(); ++i)
        Dst[i] = Transform(Copy[i]);
}

TRect TViewData::TransformRect(const TDoubleRect& R) const {
    TDoublePoint A = Transform({R.Left, R.Top});
    TDoublePoint B = Transform({R.Right, R.Bottom});
    // Rotation can swap the corners: at 90 degrees and scale 1, (0, 0)-(10, 4) maps to (0, 0) and
    // (4, -10), ordered to (0, -10)-(4, 0).
    OrderDoubleCorners(A, B);
    return TRect{RoundToInt(A.X), RoundToInt(A.Y), RoundToInt(B.X), RoundToInt(B.Y)};
}

bool TViewData::TryInverseTransform(const TDoublePoint& P, TDoublePoint& Result) const {
    TAffineMatrix Inverse;
    if (!InvertMatrix(Matrix, Inverse))
        return false;
    // Origin was added last by Transform, so it comes off first. On failure Result has not been
    // touched.
    Result = TransformPoint({P.X - Origin.X, P.Y - Origin.Y}, Inverse);
    return true;
}

TDoublePoint TViewData::InverseTransform(const TDoublePoint& P) const {
    TDoublePoint R;
    if (!TryInverseTransform(P, R))
        throw ESingularMatrix();
    return R;
}

// Edges are rounded first and the size is their difference, so rectangles that share an edge meet
// without gap or overlap: 2.5 to 7.5 becomes 2 to 8, width 6. Corners may come in either order.
QRegion TAPI::CreateRectRgn(double Left, double Top, double Right, double Bottom) {
    const int L = RoundEven(Left), T = RoundEven(Top), R = RoundEven(Right), B = RoundEven(Bottom);
    return QRegion(
        QRect(QPoint(std::min(L, R), std::min(T, B)), QSize(std::abs(R - L), std::abs(B - T))));
}

QRegion TAPI::CreateRoundRectRgn(double X1, double Y1, double X2, double Y2, double W, double H) {
    const int L = RoundEven(X1), T = RoundEven(Y1), R = RoundEven(X2), B = RoundEven(Y2);
    QPainterPath Path;
    // W and H are full ellipse diameters, while addRoundedRect takes radii, hence the halving.
    Path.addRoundedRect(QRectF(std::min(L, R), std::min(T, B), std::abs(R - L), std::abs(B - T)),
                        RoundEven(W) / 2.0, RoundEven(H) / 2.0);
    return QRegion(Path.toFillPolygon().toPolygon());
}

TRegion::TRegion() : m_handle(QRect(0, 0, 1, 1)) {}

// Unites with what is already there, including the starting pixel, so Contains(0, 0) stays true
// whatever is added.
void TRegion::AddRect(const TRect& R) {
    m_handle =
        m_handle.united(QRect(QPoint(std::min(R.Left, R.Right), std::min(R.Top, R.Bottom)),
                              QSize(std::abs(R.Right - R.Left), std::abs(R.Bottom - R.Top))));
}

void TRegion::Clear() {
    m_handle = QRegion(QRect(0, 0, 1, 1));
}

bool TRegion::Contains(int32_t X, int32_t Y) const {
    return m_handle.contains(QPoint(X, Y));
}

} // namespace vantu::document
