/*
 * Evaluates a Bézier curve by repeated linear interpolation between its control points. The
 * constructor measures the control polygon once into `lenght`, from which Draw decides how many
 * times to call GetPoint; changing `curvePoints` afterwards leaves `lenght` as it was.
 */
#include "toolkit/Math/BezierCurve.h"

#include <cmath>

namespace QuillPackage::Math {

using engine::Vector3;

BezierCurve::BezierCurve(std::vector<Vector3> points) : curvePoints(std::move(points)) {
    for (size_t i = 1; i < curvePoints.size(); ++i) {
        lenght += glm::length(curvePoints[i] - curvePoints[i - 1]);
    }
}

void BezierCurve::GetPoint(float t, Vector3& point, Vector3& direction) const {
    point = direction = Vector3{0, 0, 0};
    if (curvePoints.empty()) {
        return;
    }
    if (curvePoints.size() == 1) {
        point = curvePoints[0];
        return;
    }
    t = engine::Mathf::Clamp01(t);
    std::vector<Vector3> level = curvePoints;
    // Each pass blends neighbours in place from the front, so level[i + 1] still holds the old
    // value when read. It stops at two points because their difference gives the tangent: (0,0,0),
    // (1,2,0), (2,0,0) at t = 0.5 reduce to (0.5,1,0), (1.5,1,0), hence point (1,1,0) and
    // direction (1,0,0).
    while (level.size() > 2) {
        for (size_t i = 0; i + 1 < level.size(); ++i) {
            level[i] = level[i] + (level[i + 1] - level[i]) * t;
        }
        level.pop_back();
    }
    point = level[0] + (level[1] - level[0]) * t;
    Vector3 d = level[1] - level[0];
    float len = glm::length(d);
    direction = len < 0.00001f ? Vector3{0, 0, 0} : d / len;
}

std::vector<Vector3> BezierCurve::Draw(engine::Color, float stepDistance) const {
    std::vector<Vector3> samples;
    // Written as a negation so that a NaN step is refused along with zero and negative ones.
    if (curvePoints.empty() || !(stepDistance > 0)) {
        return samples;
    }
    // A length of 10 with a step of 4 gives ceil(2.5) + 1 = 4 samples, at t = 0, 1/3, 2/3 and 1:
    // even in t, not in distance. A zero length gives one sample, handled apart below to avoid
    // dividing by zero.
    int count = static_cast<int>(std::ceil(lenght / stepDistance)) + 1;
    Vector3 point, direction;
    for (int i = 0; i < count; ++i) {
        GetPoint(count == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(count - 1), point, direction);
        samples.push_back(point);
    }
    return samples;
}

} // namespace QuillPackage::Math
