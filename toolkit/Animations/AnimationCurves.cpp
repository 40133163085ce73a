/*
 * Loads the curve from asset data, where punchScale has to be present.
 */
#include "toolkit/Animations/AnimationCurves.h"

#include "engine/data/ObjectReader.h"

namespace QuillPackage::Animations {

void AnimationCurves::Read(engine::ObjectReader& reader) {
    reader.Required("punchScale", punchScale);
}

} // namespace QuillPackage::Animations
