/*
 * Checks the air strike's authored data and performs the strike. The action aims at the densest
 * enemy group, sends a plane shadow across that point and starts a coroutine on the battle scene.
 * After a delay the coroutine aims afresh and shoots a rocket from high above the shadow. The
 * action object keeps no state: what the coroutine needs travels as its arguments, the data
 * pointer and a Ref to the shadow. Both aims go through AirStrikeHelper, which reduces the enemy
 * list to bare positions.
 */
#include "battle/playeractions/PlayerActions.h"

#include "audio/AudioData.h"
#include "audio/AudioManager.h"
#include "battle/GameplaySceneManager.h"
#include "battle/TeamsManager.h"
#include "battle/projectiles/RocketProjectile.h"
#include "battle/units/UnitBase.h"
#include "core/GameInstantiator.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/data/ObjectReader.h"
#include "engine/tween/Tween.h"

namespace lanefront {

// [SECTION] data

std::string PlayerActionDataBase::UnitActionClassName() const {
    return PlayerActionKinds().NameOf(*this);
}

void PlayerActionDataBase::Validate(engine::Validator& validator) const {
    PlayerActionKinds().Check(*this, validator, "player action");
}

void AirStrikeActionData::Read(engine::ObjectReader& reader) {
    reader.Required("damage", damage);
    reader.Required("airStrikeExplosionRadius", airStrikeExplosionRadius);
    reader.Required("airStrikePlaneShadowDecal", airStrikePlaneShadowDecal);
    reader.Required("planeDirection", planeDirection);
    reader.Required("planeTravelDistance", planeTravelDistance);
    reader.Required("planeTravelDuration", planeTravelDuration);
    reader.Required("rocketProjectile", rocketProjectile);
    reader.Required("delayToSpawnProjectile", delayToSpawnProjectile);
}

void AirStrikeActionData::Validate(engine::Validator& validator) const {
    PlayerActionDataBase::Validate(validator);
    if (!airStrikePlaneShadowDecal) {
        validator.Error("airStrikePlaneShadowDecal", "names no template: the strike would show no plane");
    }
    if (!rocketProjectile) {
        // The pointer is tested before Root() is called on it. The component check matters because
        // the coroutine uses the rocket it instantiates without testing it.
        validator.Error("rocketProjectile", "names no template: the strike would drop nothing");
    } else if (!rocketProjectile->Root().GetComponent<RocketProjectile>()) {
        validator.Error("rocketProjectile",
                        "template \"" + rocketProjectile->GetName() + "\" carries no RocketProjectile");
    }
    // Written as a negated comparison so that a not-a-number duration is refused too; "<= 0" would
    // let it pass.
    if (!(planeTravelDuration > 0)) {
        validator.Error("planeTravelDuration", "must be more than 0 seconds");
    }
    // DoAction multiplies by this vector as it stands, so planeTravelDistance is in metres only
    // for a vector of length 1.
    if (glm::length(planeDirection) < AirStrikeAction::MIN_DIRECTION_LENGTH) {
        validator.Error("planeDirection", "must not be the zero vector: the plane needs a heading");
    }
}

// [SECTION] actions

namespace {
// Null while there is no teams manager or it is not initialized yet; the aiming turns that into
// the origin. Otherwise it points at the manager's own list, so fetch it anew for each aim instead
// of holding it across the coroutine's wait.
const std::vector<UnitBase*>* Enemies() {
    TeamsManager* teams = GameplaySceneManager::Teams();
    return teams && teams->IsInitialized() ? &teams->EnemyTeam() : nullptr;
}
} // namespace

void AirStrikeAction::DoAction(const PlayerActionDataBase& data) const {
    // The cast is unchecked: the caller must pass the data kind that is paired with this action.
    const auto& strike = static_cast<const AirStrikeActionData&>(data);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayOneShotSound(AudioKey::Airplane, -1, false);
    }
    // This aim only lays the plane's path and informs the battle scene; the rocket gets its own
    // aim later.
    engine::Vector3 aim = AirStrikeHelper::GetAirStrikePosition(Enemies(), strike.airStrikeExplosionRadius);
    GameplaySceneManager* battle = GameplaySceneManager::Instance();
    if (battle) {
        battle->OnAirStrike(aim);
    }
    if (!strike.airStrikePlaneShadowDecal) {
        return; // authored data always names one; data built in code without it shows nothing
    }
    // Starts half the distance before the aim point, so the middle of the path lies over the
    // group. With aim {10, 0, 0}, heading {1, 0, 0} and distance 60, the shadow goes from {-20, 5,
    // 0} to {40, 5, 0}.
    engine::Vector3 start = aim + engine::Vector3{0, SHADOW_HEIGHT, 0} -
                            strike.planeDirection * (strike.planeTravelDistance * 0.5f);
    // The object looks straight down with the heading as its up vector. A vertical heading would
    // be parallel to the view and leave the roll undetermined.
    engine::Quaternion rotation = engine::Quaternions::LookRotation({0, -1, 0}, strike.planeDirection);
    engine::GameObject* shadow = GameInstantiator::OverrideInstantiate<engine::GameObject>(
        &strike.airStrikePlaneShadowDecal->Root(), start, rotation);
    engine::Tween::Move(shadow->GetTransform(), start + strike.planeDirection * strike.planeTravelDistance,
                        strike.planeTravelDuration);
    // Without a battle scene nothing can host the coroutine, so the shadow flies but no rocket
    // follows. The data is passed as a plain pointer and must outlive the delay.
    if (battle) {
        battle->StartCoroutine(DelayToInstantiateShoot(&strike, shadow));
    }
    // Same duration as the tween, so the shadow goes when its flight ends; from then on the
    // coroutine's Ref tests as gone.
    engine::App::Get().Destroy(shadow, strike.planeTravelDuration);
}

engine::Coroutine
AirStrikeAction::DelayToInstantiateShoot(const AirStrikeActionData* currentData,
                                         engine::Ref<engine::GameObject> spawnedPlaneShadow) {
    co_await engine::Seconds{currentData->delayToSpawnProjectile};
    // Tested after the wait, because the shadow can vanish during it. With a flight of 2.5
    // seconds, a delay of 1 finds it still flying, while a delay of 3 drops nothing.
    if (!spawnedPlaneShadow || !currentData->rocketProjectile) {
        co_return;
    }
    // Enemies may have moved or died during the delay, so the group is searched again.
    engine::Vector3 aim =
        AirStrikeHelper::GetAirStrikePosition(Enemies(), currentData->airStrikeExplosionRadius);
    // Measured from where the shadow is now, so the rocket usually falls at a slant towards the
    // aim.
    engine::Vector3 release =
        spawnedPlaneShadow->GetTransform().GetPosition() + engine::Vector3{0, ROCKET_HEIGHT, 0};
    auto* rocket = GameInstantiator::OverrideInstantiate<RocketProjectile>(
        &currentData->rocketProjectile->Root(), release, engine::Quaternions::Identity);
    engine::Vector3 offset = aim - release;
    // A near-zero offset has no usable direction and would blow up when divided by its length.
    engine::Vector3 direction =
        glm::length(offset) < MIN_DIRECTION_LENGTH ? engine::Vector3{0, 0, 0} : engine::Normalized(offset);
    // No unit fires this rocket, so ShotDirection is used instead of Shot and the default owner
    // fields stay. It reads the rocket's position, which must already be set, as it is here.
    rocket->ShotDirection(direction, currentData->damage);
}

// [SECTION] aiming

engine::Vector3 AirStrikeHelper::GetAirStrikePosition(const std::vector<engine::Vector3>& positions,
                                                      float airStrikeRadius) {
    if (positions.empty()) {
        return {0, 0, 0};
    }
    // Every unit against every unit: a strike looks twice per press, and even 500 enemies cost
    // well under a millisecond (bench/AirStrikeBench.cpp), so no grid is kept for it.
    size_t best = 0;
    int bestCount = 0;
    // Each unit counts itself at distance 0, so with a radius of 0 or more the first unit already
    // beats the starting count. At x = 0, 2, 4 and 20 with radius 3 the counts are 2, 3, 2 and 1,
    // so the unit at 2 wins. The strict comparison below keeps the earlier unit on a tie.
    for (size_t i = 0; i < positions.size(); ++i) {
        int count = 0;
        for (const engine::Vector3& other : positions) {
            if (engine::Distance(positions[i], other) <= airStrikeRadius) {
                ++count;
            }
        }
        if (count > bestCount) {
            best = i;
            bestCount = count;
        }
    }
    return positions[best];
}

engine::Vector3 AirStrikeHelper::GetAirStrikePosition(const std::vector<UnitBase*>* allUnits,
                                                      float airStrikeRadius) {
    if (!allUnits || allUnits->empty()) {
        return {0, 0, 0};
    }
    std::vector<engine::Vector3> positions;
    positions.reserve(allUnits->size());
    // The entries are dereferenced untested, so the list must hold no null units.
    for (const UnitBase* unit : *allUnits) {
        positions.push_back(unit->GetTransform().GetPosition());
    }
    return GetAirStrikePosition(positions, airStrikeRadius);
}

} // namespace lanefront
