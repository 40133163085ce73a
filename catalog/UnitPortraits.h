#pragma once
// Gives every unit kind its portrait sprite (the card icons, the result screen's pictures) by
// rendering the kind's battle body off-screen, once, when a screen first asks for it. Without a
// window there is no picture to make and the screens keep their plain icons.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class GameObject;
class Sprite;
} // namespace engine

namespace lanefront {

class UnitsDataManager;

class UnitPortraits : public engine::Component {
    LF_COMPONENT(UnitPortraits)
public:
    int size = 192;                            // pixels, square
    std::string portraitPart = "Pelvis/Torso"; // path below Body of the part shown, when the body has it
    engine::Vector3 viewDirection{0.45f, -0.35f, -1.0f}; // from the front left, a little above

    engine::Color backdrop{0.93f, 0.95f, 1.0f, 1.0f}; // the disc behind the unit
    engine::Ref<UnitsDataManager> unitsDataManager;   // the catalog whose kinds get a portrait

    void Start() override;

    // The portraits of the kinds the catalog lists, added to the sprite registry to be drawn on
    // their first look-up; returns how many were added.
    int RenderAll(const UnitsDataManager& units) const;
};

} // namespace lanefront
