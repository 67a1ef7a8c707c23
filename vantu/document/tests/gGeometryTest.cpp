#include "vantu/document/gGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vantu::document;

namespace {

TEST(Matrix, RotationKeepsItsSinglePrecisionAngleWhileRotationAboutPointIsExactAtNinety) {
    EXPECT_NEAR(RotationMatrix(90).M11, -4.37e-8, 1e-9);
    EXPECT_NE(RotationMatrix(90).M11, 0.0);
    EXPECT_EQ(RotationAboutPoint({5, 5}, 90).M11, 0.0);
    const TAffineMatrix R270 = RotationAboutPoint({5, 5}, 270);
    EXPECT_NE(R270.M11, 0.0);
    EXPECT_NEAR(R270.M11, 0.0, 1e-15);
    // The centre stays where it is.
    const TDoublePoint C = TransformPoint({5, 5}, RotationAboutPoint({5, 5}, 37));
    EXPECT_NEAR(C.X, 5, 1e-12);
    EXPECT_NEAR(C.Y, 5, 1e-12);
}

TEST(Matrix, MultiplyAppliesTheFirstMatrixFirst) {
    TAffineMatrix R;
    MultiplyMatrix(UniformScaleMatrix(2), TranslationMatrix(10, 20), R);
    EXPECT_EQ(TransformPoint({1, 1}, R), (TDoublePoint{12, 22}));
    MultiplyMatrix(TranslationMatrix(10, 20), UniformScaleMatrix(2), R);
    EXPECT_EQ(TransformPoint({1, 1}, R), (TDoublePoint{22, 42}));
}

TEST(Matrix, SingularMatrixIsReportedAndLeavesTheResultAlone) {
    TAffineMatrix Dst = TranslationMatrix(7, 7);
    EXPECT_FALSE(InvertMatrix(ScaleMatrix({0, 3}), Dst));
    EXPECT_FALSE(InvertMatrix(ZeroMatrix, Dst));
    // Rows that are multiples of each other, up to rounding of the entries.
    EXPECT_FALSE(InvertMatrix(TAffineMatrix{0.1, 0.3, 0, 0.2, 0.6 + 1e-17, 0}, Dst));
    EXPECT_EQ(Dst, TranslationMatrix(7, 7));
    // A tiny but regular scale still inverts: the test is relative to the entries.
    EXPECT_TRUE(InvertMatrix(UniformScaleMatrix(1e-9), Dst));
    EXPECT_NEAR(Dst.M11, 1e9, 1);

    TViewData View;
    View.SetTransform({10, 10}, {0, 0}, 0);
    TDoublePoint P;
    EXPECT_FALSE(View.TryInverseTransform({3, 4}, P));
    EXPECT_THROW(View.InverseTransform({3, 4}), ESingularMatrix);
}

TEST(Matrix, TransformPointsCopiesUnderIdentityAndTransformsOtherwise) {
    std::vector<TDoublePoint> Points{{0.1, 0.2}, {1e300, -3.3}};
    std::vector<TDoublePoint> Out;
    TransformPoints(Points, Out, IdentityMatrix);
    ASSERT_EQ(Out.size(), 2u);
    EXPECT_EQ(std::memcmp(Out.data(), Points.data(), sizeof(TDoublePoint) * 2), 0);
    // In place, with a matrix differing only in DY.
    TAffineMatrix M = IdentityMatrix;
    M.DY = 1;
    TransformPoints(Points, Points, M);
    EXPECT_DOUBLE_EQ(Points[0].Y, 1.2);
}

struct TViewCase {
    double Zoom;
    int16_t Angle;
    bool AboutCentre;
};

class ViewTransform : public ::testing::TestWithParam<TViewCase> {};

TEST_P(ViewTransform, InverseTakesViewPointsBackToTheDocument) {
    const TViewCase C = GetParam();
    TViewData View;
    if (C.AboutCentre)
        View.SetTransformAbout({15, -4}, {C.Zoom, C.Zoom}, {50, 30}, C.Angle);
    else
        View.SetTransform({15, -4}, {C.Zoom, C.Zoom}, C.Angle);
    View.SetOrigin({3, 7});
    EXPECT_EQ(View.GetZoom(), C.Zoom);
    for (const TDoublePoint P :
         {TDoublePoint{0, 0}, TDoublePoint{123.25, -40}, TDoublePoint{-1, 1e4}}) {
        const TDoublePoint V = View.Transform(P);
        const TDoublePoint Back = View.InverseTransform(V);
        EXPECT_NEAR(Back.X, P.X, 1e-9 * (1 + std::fabs(P.X)));
        EXPECT_NEAR(Back.Y, P.Y, 1e-9 * (1 + std::fabs(P.Y)));
    }
    // Distances scale by the zoom whatever the rotation.
    const TDoublePoint A = View.Transform({0, 0}), B = View.Transform({100, 0});
    EXPECT_NEAR(std::hypot(B.X - A.X, B.Y - A.Y), 100 * C.Zoom, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(ZoomsAndRotations, ViewTransform,
                         ::testing::Values(TViewCase{1, 0, false}, TViewCase{2, 0, false},
                                           TViewCase{0.25, 90, false}, TViewCase{3.125, 180, false},
                                           TViewCase{0.5, 270, false}, TViewCase{1.5, 90, true},
                                           TViewCase{4, 270, true}, TViewCase{0.75, 30, true},
                                           TViewCase{8, 180, true}));

TEST(ViewTransform, KnownPoints) {
    TViewData View;
    EXPECT_EQ(View.Matrix, IdentityMatrix);
    EXPECT_EQ(View.DisplayModes, 1);
    View.SetTransform({10, 20}, {2, 2}, 0);
    EXPECT_EQ(View.Transform({1, 1}), (TDoublePoint{12, 22}));
    EXPECT_EQ(View.InverseTransform({12, 22}), (TDoublePoint{1, 1}));
    // A quarter turn: the document's X axis points up on the view.
    View.SetTransform({0, 0}, {1, 1}, 90);
    const TDoublePoint P = View.Transform({10, 0});
    EXPECT_NEAR(P.X, 0, 1e-5);
    EXPECT_NEAR(P.Y, -10, 1e-5);
}

TEST(ViewTransform, TransformRectOrdersTheCornersAndRounds) {
    TViewData View;
    View.SetTransform({100, 100}, {1, 1}, 180);
    const TRect R = View.TransformRect(DoubleRect(10, 20, 30.4, 41.6));
    EXPECT_LE(R.Left, R.Right);
    EXPECT_LE(R.Top, R.Bottom);
    EXPECT_EQ(R, (TRect{70, 58, 90, 80}));
}

TEST(Geometry, LineAngle) {
    struct {
        TDoublePoint A, B;
        double Angle;
    } Cases[] = {{{0, 0}, {0, 10}, 0},
                 {{0, 0}, {10, 0}, 0},
                 {{10, 0}, {0, 0}, 180},
                 {{0, 0}, {10, 10}, 45},
                 {{10, 0}, {0, 10}, 135}};
    for (const auto& C : Cases)
        EXPECT_NEAR(LineAngle(C.A, C.B), C.Angle, 1e-12) << C.A.X << "," << C.A.Y;
}

TEST(Geometry, CornersAndRounding) {
    TDoublePoint A{5, 1}, B{2, 9};
    OrderDoubleCorners(A, B);
    EXPECT_EQ(A, (TDoublePoint{2, 1}));
    EXPECT_EQ(B, (TDoublePoint{5, 9}));
    QPoint P{3, 3}, Q{3, 1};
    OrderCorners(P, Q);
    EXPECT_EQ(P, QPoint(3, 1));
    EXPECT_EQ(DoublePointToPoint({2.5, 3.5}), QPoint(2, 4));
    // Far-off values collapse onto 0.
    EXPECT_EQ(DoublePointToPoint({3e9, -7.5}), QPoint(0, -8));
    EXPECT_EQ(DoubleRectToRect(DoubleRect(0.5, 1.5, 10.5, 11.5)), (TRect{0, 2, 10, 12}));
    EXPECT_EQ(MidPoint({0, 0}, {3, -5}), (TDoublePoint{1.5, -2.5}));
    TBounds B1;
    B1.Left = 1;
    B1.Right = 4;
    B1.Top = 2;
    B1.Bottom = 12;
    TBounds B2(B1);
    EXPECT_EQ(B2.GetWidth(), 3);
    EXPECT_EQ(B2.GetHeight(), 10);
}

TEST(Region, StartsAsOnePixelAndGrowsByRectangles) {
    TRegion R;
    EXPECT_TRUE(R.Contains(0, 0));
    EXPECT_FALSE(R.Contains(1, 1));
    R.AddRect({5, 5, 10, 10});
    EXPECT_TRUE(R.Contains(0, 0));
    EXPECT_TRUE(R.Contains(5, 5));
    EXPECT_TRUE(R.Contains(9, 9));
    EXPECT_FALSE(R.Contains(10, 10));
    R.Clear();
    EXPECT_FALSE(R.Contains(5, 5));
    EXPECT_TRUE(R.Contains(0, 0));
    EXPECT_EQ(TAPI::CreateRectRgn(0.5, 0.5, 10.5, 10.5).boundingRect(), QRect(0, 0, 10, 10));
}

} // namespace
