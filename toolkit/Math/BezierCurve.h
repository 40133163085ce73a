#pragma once
// A Bézier curve of any degree over its control points, evaluated by De Casteljau reduction.

#include <vector>

#include "engine/math/Math.h"

namespace QuillPackage::Math {

class BezierCurve {
public:
    BezierCurve() = default;
    // `lenght` becomes the length of the control polygon (0 for fewer than 2 points).
    explicit BezierCurve(std::vector<engine::Vector3> points);

    // t is clamped to [0, 1]. `direction` is the unit tangent (zero where it vanishes). With no
    // points both are zero; with one, that point and zero.
    void GetPoint(float t, engine::Vector3& point, engine::Vector3& direction) const;
    // The ceil(lenght ÷ stepDistance) + 1 evenly spaced samples a debug drawing would join; this
    // build draws nothing, callers may.
    std::vector<engine::Vector3> Draw(engine::Color color, float stepDistance) const;

    std::vector<engine::Vector3> curvePoints;
    float lenght = 0; // the spelling is the authored field's
};

} // namespace QuillPackage::Math
