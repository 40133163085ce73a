#pragma once
// The physics layers of the battlefield. Documents give layers as numbers, so these numbers are
// also what the unit templates and the battle scene carry.
//   Ground   the ground's collider: grenades and rockets burst on it, ragdolls land on it
//   Unit     each living unit's hit collider: what shots and explosions look for
//   Ragdoll  the bones of a body, simulated only once the unit has died, so no shot finds them

#include "engine/physics/Layers.h"

namespace lanefront::BattleLayers {

inline constexpr int GROUND = 8;
inline constexpr int UNIT = 9;
inline constexpr int RAGDOLL = 10;

inline constexpr engine::LayerMask GROUND_MASK = engine::Layers::MaskOf(GROUND);
inline constexpr engine::LayerMask UNIT_MASK = engine::Layers::MaskOf(UNIT);

// Names the three layers in the engine's table (for the developer panel and GetMask).
inline void NameLayers() {
    engine::Layers::SetNames({"Default", "", "", "", "", "", "", "", "Ground", "Unit", "Ragdoll"});
}

} // namespace lanefront::BattleLayers
