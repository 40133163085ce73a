#pragma once
// A curve of authored keys (time, value), read between keys along a smooth step, so a curve of
// a few keys reads as a designer drew it: {"keys": [[0, 0], [0.5, 1], [1, 0]]} rises and falls
// back without corners at the keys. Before the first key and after the last, the end values hold.

#include <vector>

#include "engine/math/Math.h"

namespace engine {

class ObjectReader;

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Vector2> keys);

    float Evaluate(float time) const;
    bool Empty() const { return keys_.empty(); }
    const std::vector<Vector2>& Keys() const { return keys_; }

    void Read(ObjectReader& reader);

private:
    std::vector<Vector2> keys_; // sorted by time
};

} // namespace engine
