#pragma once
// The package's shared curves, authored once: the punch of a button press.

#include "engine/data/DataAsset.h"
#include "engine/math/AnimationCurve.h"

namespace QuillPackage::Animations {

class AnimationCurves : public engine::DataAsset {
public:
    engine::AnimationCurve punchScale;
    void Read(engine::ObjectReader& reader) override;
};

} // namespace QuillPackage::Animations
