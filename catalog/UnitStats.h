#pragma once

namespace engine {
class ObjectReader;
}

namespace lanefront {

// One unit's numbers. A battle unit works on its own copy; the asset's values never change.
struct UnitStats {
    float MaxHealth = 0;         // full health
    float CurrentHealth = 0;     // in an asset: the health a fresh unit starts with
    float Attack = 0;            // damage of one attack
    float BaseAttackSpeed = 1;   // attacks per second
    float RangeToHit = 0;        // metres within which it can attack its target
    float RangeToFindTarget = 0; // metres within which it notices targets
    float Speed = 0;             // metres per second

    float BaseAttackCooldown() const { return 1.0f / BaseAttackSpeed; } // seconds between attacks
    // CurrentHealth may be left out: a fresh unit then starts at full health.
    void Read(engine::ObjectReader& reader);
};

} // namespace lanefront
