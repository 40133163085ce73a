#pragma once
// The player's own actions on the battle screen (besides the deploy cards): the authored data of
// an action and the stateless action that performs it. As with the unit attacks, a data kind's
// action is named after its registered "type" with "Data" removed; the pairs are listed once, in
// the action table (PlayerActionKinds, in the game's registration file), and a data kind without
// its action is refused when the assets load.
//   [SECTION] data:    PlayerActionDataBase, AirStrikeActionData
//   [SECTION] actions: PlayerActionBase, AirStrikeAction, the kind table
//   [SECTION] aiming:  AirStrikeHelper

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/data/BehaviourTable.h"
#include "engine/data/DataAsset.h"
#include "engine/math/Math.h"

namespace engine {
class GameObject;
class ObjectTemplate;
} // namespace engine

namespace lanefront {

class UnitBase;

// [SECTION] data

class PlayerActionDataBase : public engine::DataAsset {
public:
    // The action class that runs this data: its kind's "type" with every "Data" removed.
    std::string UnitActionClassName() const;
    // A data kind whose action class does not exist would make its button do nothing.
    void Validate(engine::Validator& validator) const override;
};

class AirStrikeActionData : public PlayerActionDataBase {
public:
    void Read(engine::ObjectReader& reader) override;
    void Validate(engine::Validator& validator) const override;

    float damage = 100;                 // of each blow of the rocket's explosion
    float airStrikeExplosionRadius = 3; // metres: how near enemies must be to count as one group
    const engine::ObjectTemplate* airStrikePlaneShadowDecal = nullptr;
    engine::Vector3 planeDirection{1, 0, 0}; // the flight's heading; also the shadow's up vector
    float planeTravelDistance = 60;          // metres the shadow flies
    float planeTravelDuration = 2.5f;        // seconds of game time for that flight
    const engine::ObjectTemplate* rocketProjectile = nullptr; // carries a RocketProjectile
    float delayToSpawnProjectile = 1;                         // seconds from the press to the release
};

// [SECTION] actions

class PlayerActionBase {
public:
    virtual ~PlayerActionBase() = default;
    virtual void DoAction(const PlayerActionDataBase& data) const = 0;
};

// A plane flies over the densest group of enemies; its shadow crosses the field and, after a
// delay, a rocket falls from high above the shadow onto the group as it stands then.
class AirStrikeAction : public PlayerActionBase {
public:
    static constexpr float SHADOW_HEIGHT = 5;  // metres above the aim point the shadow's object flies
    static constexpr float ROCKET_HEIGHT = 50; // metres above the shadow the rocket is released
    static constexpr float MIN_DIRECTION_LENGTH = 0.00001f;

    void DoAction(const PlayerActionDataBase& data) const override;
    // Runs on the battle root, so it outlives the action object; releases nothing when the shadow
    // is gone by then (a delay longer than the flight).
    static engine::Coroutine DelayToInstantiateShoot(const AirStrikeActionData* currentData,
                                                     engine::Ref<engine::GameObject> spawnedPlaneShadow);
};

using PlayerActionKindTable = engine::BehaviourTable<PlayerActionDataBase, PlayerActionBase>;
// The table of the player action classes (defined in core/GameKinds.cpp).
const PlayerActionKindTable& PlayerActionKinds();

// [SECTION] aiming

class AirStrikeHelper {
public:
    // The position of the unit with the most units of the list (itself included) within
    // `airStrikeRadius` (3D distance); the first such unit in list order wins a tie. The origin for
    // a missing or empty list.
    static engine::Vector3 GetAirStrikePosition(const std::vector<UnitBase*>* allUnits,
                                                float airStrikeRadius);
    // The same rule over bare positions.
    static engine::Vector3 GetAirStrikePosition(const std::vector<engine::Vector3>& positions,
                                                float airStrikeRadius);
};

} // namespace lanefront
