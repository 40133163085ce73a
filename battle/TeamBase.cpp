/*
 * Keeps a base's health, mirrors it on the optional health bar, announces the fall and places new
 * units along the spawn line.
 */
#include "battle/TeamBase.h"

#include "battle/effects/TeamBaseHealthBar.h"
#include "battle/units/UnitBase.h"
#include "engine/random/Random.h"

namespace lanefront {

void TeamBase::InitializeBase(float health) {
    maxHealth_ = currentHealth_ = health;
    if (TeamBaseHealthBar* bar = healthBar.Get()) {
        bar->SetBarValue(*this);
    }
}

void TeamBase::GetHit(TeamsType, float damage) {
    // A fallen base ignores further blows, so its destruction is announced once per
    // InitializeBase.
    if (!(currentHealth_ > 0)) {
        return;
    }
    float left = currentHealth_ - damage;
    // Clamped at exactly 0, which the test below relies on: 20 health minus 30 damage gives 0, not
    // -10.
    currentHealth_ = left <= 0 ? 0 : left;
    if (TeamBaseHealthBar* bar = healthBar.Get()) {
        bar->OnGetHit(*this);
    }
    if (currentHealth_ == 0) {
        OnBaseDestroyed(team);
    }
}

void TeamBase::SetUnitPosition(UnitBase& spawnedUnit) const {
    engine::Transform& line = spawnLine ? *spawnLine : GetTransform();
    engine::Vector3 at = line.GetPosition();
    at.z += engine::Random::Range(-spawnLineLimit, spawnLineLimit);
    engine::Transform& unit = spawnedUnit.GetTransform();
    // Only the yaw is replaced; the unit keeps its own x and z angles.
    engine::Vector3 euler = unit.GetEulerAngles();
    unit.SetPositionAndRotation(at, engine::Quaternions::Euler(euler.x, UnitRotation(), euler.z));
}

} // namespace lanefront
