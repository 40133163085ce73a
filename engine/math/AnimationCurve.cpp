/*
 * Sorts curve keys by time and eases between neighbouring keys; Read goes through the sorting
 * constructor, so loaded keys may come in any order.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>

#include "engine/data/ObjectReader.h"

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Vector2> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Vector2& a, const Vector2& b) { return a.x < b.x; });
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0;
    }
    if (time <= keys_.front().x) {
        return keys_.front().y;
    }
    if (time >= keys_.back().x) {
        return keys_.back().y;
    }
    // The first key later than time; when several keys share a time, the last of them becomes a.
    auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Vector2& k) { return t < k.x; });
    const Vector2& b = *next;
    const Vector2& a = *(next - 1);
    float span = b.x - a.x;
    float u = span > 0 ? (time - a.x) / span : 1.0f;
    // Keys (0, 0) and (1, 10) at time 0.25: u becomes 0.0625 * 2.5 = 0.15625, so the result is
    // 1.5625.
    u = u * u * (3 - 2 * u);
    return a.y + (b.y - a.y) * u;
}

void AnimationCurve::Read(ObjectReader& reader) {
    std::vector<Vector2> keys;
    reader.Required("keys", keys);
    *this = AnimationCurve(std::move(keys));
}

} // namespace engine
