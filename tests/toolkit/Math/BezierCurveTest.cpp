/*
 * Compares BezierCurve with an independent cubic formula and pins its results for empty,
 * single-point and two-point input. GetPoint hands back the position and a unit tangent through
 * its two output arguments.
 */
#include <gtest/gtest.h>

#include "toolkit/Math/BezierCurve.h"
#include "toolkit/Utility/HelperFunctionsUtility.h"

using engine::Vector3;
using QuillPackage::Math::BezierCurve;

namespace {

TEST(BezierCurveTest, DeCasteljauMatchesTheCubicFormulaAndGivesTheTangent) {
    std::vector<Vector3> pts{{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}};
    BezierCurve curve(pts);
    // The length is that of the control polygon, 4 + 4 + 4, not of the curve itself.
    EXPECT_NEAR(curve.lenght, 12, 1e-5f);
    Vector3 p, d;
    for (float t : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f}) {
        curve.GetPoint(t, p, d);
        Vector3 expected = QuillPackage::Utility::HelperFunctionsUtility::CalculateBezierPoint(
            t, pts[0], pts[1], pts[2], pts[3]);
        EXPECT_NEAR(glm::length(p - expected), 0, 1e-5f) << t;
    }
    // Halving gives (0,2), (2,4), (4,2), then (1,3), (3,3). Their difference (2,0) is normalised
    // to (1,0).
    curve.GetPoint(0.5f, p, d);
    EXPECT_NEAR(glm::length(d - Vector3(1, 0, 0)), 0, 1e-5f) << "level at the top of the arch";
    curve.GetPoint(7, p, d);
    EXPECT_EQ(p, Vector3(4, 0, 0)) << "t is clamped";
    EXPECT_EQ(curve.Draw(engine::Color::White(), 1).size(), 13u);
}

TEST(BezierCurveTest, DegenerateCurves) {
    // Starting from 9 shows that GetPoint writes zeros itself instead of leaving the arguments
    // alone.
    Vector3 p{9, 9, 9}, d{9, 9, 9};
    BezierCurve().GetPoint(0.5f, p, d);
    EXPECT_EQ(p, Vector3(0, 0, 0));
    EXPECT_EQ(d, Vector3(0, 0, 0));
    BezierCurve one({{1, 2, 3}});
    EXPECT_EQ(one.lenght, 0);
    one.GetPoint(0.5f, p, d);
    EXPECT_EQ(p, Vector3(1, 2, 3));
    EXPECT_EQ(d, Vector3(0, 0, 0));
    BezierCurve line({{0, 0, 0}, {2, 0, 0}});
    line.GetPoint(0.25f, p, d);
    EXPECT_EQ(p, Vector3(0.5f, 0, 0));
    EXPECT_EQ(d, Vector3(1, 0, 0));
}

} // namespace
