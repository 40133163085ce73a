#pragma once
// The spans of the numbers authored on template and scene components (projectiles, units, the
// enemy timetable, coins, the card shop), checked when a template or scene loads, with the file
// and the field, like the data assets' own checks: a value outside leaves the game stuck, flooded
// or frozen rather than merely odd.
//     kinds.Register<SimpleProjectile>("SimpleProjectile")...AfterLoad(&CheckAuthoredRanges<SimpleProjectile>);

#include "engine/data/ObjectReader.h"

namespace lanefront {

class BuyUnitCopiesButtonView;
class CoinDrop;
class DebugPlayerSquads;
class EnemyAIManager;
class GameplayEnvironmentsManager;
class NormalUnit;
class PlayerMoneyUI;
class RocketProjectile;
class SimpleGrenadeProjectile;
class SimpleProjectile;
class TeamBase;
class UnitsDataManager;

void CheckRanges(const SimpleProjectile& projectile, engine::Validator& v);
void CheckRanges(const RocketProjectile& rocket, engine::Validator& v);
void CheckRanges(const SimpleGrenadeProjectile& grenade, engine::Validator& v);
void CheckRanges(const NormalUnit& unit, engine::Validator& v);
void CheckRanges(const EnemyAIManager& enemies, engine::Validator& v);
void CheckRanges(const DebugPlayerSquads& squads, engine::Validator& v);
void CheckRanges(const CoinDrop& coin, engine::Validator& v);
void CheckRanges(const PlayerMoneyUI& money, engine::Validator& v);
void CheckRanges(const TeamBase& base, engine::Validator& v);
void CheckRanges(const GameplayEnvironmentsManager& environments, engine::Validator& v);
void CheckRanges(const UnitsDataManager& units, engine::Validator& v);
void CheckRanges(const BuyUnitCopiesButtonView& button, engine::Validator& v);

// The hook a component kind's registration takes.
template <class T>
void CheckAuthoredRanges(T& component, engine::Validator& v) {
    CheckRanges(static_cast<const T&>(component), v);
}

} // namespace lanefront
