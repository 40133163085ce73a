#include "core/AuthoredRangeChecks.h"

#include "battle/CoinDrop.h"
#include "battle/DebugPlayerSquads.h"
#include "battle/EnemyAIManager.h"
#include "battle/GameplayEnvironmentsManager.h"
#include "battle/GameplayPlayerInfo.h"
#include "battle/TeamBase.h"
#include "battle/projectiles/RocketProjectile.h"
#include "battle/projectiles/SimpleGrenadeProjectile.h"
#include "battle/projectiles/SimpleProjectile.h"
#include "battle/units/UnitBase.h"
#include "catalog/UnitsDataManager.h"
#include "core/AuthoredLimits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "meta/UnitCardShopHelper.h"

namespace lanefront {

// A bullet that never moves or never expires stays in the world for ever; one of no size never
// hits.
void CheckRanges(const SimpleProjectile& projectile, engine::Validator& v) {
    v.Range("minDistanceToHitEnemy", projectile.minDistanceToHitEnemy, 0.0f, limits::MAX_DISTANCE, true);
    v.Range("projectileSpeed", projectile.projectileSpeed, 0.0f, limits::MAX_PROJECTILE_SPEED, true);
    v.Range("delayToDestroy", projectile.delayToDestroy, 0.0f, limits::MAX_SECONDS, true);
}

void CheckRanges(const RocketProjectile& rocket, engine::Validator& v) {
    CheckRanges(static_cast<const SimpleProjectile&>(rocket), v);
    v.Range("explosionRadius", rocket.explosionRadius, 0.0f, limits::MAX_DISTANCE);
}

// Straight up or flat along the ground, a lob has no speed that lands it on its target.
void CheckRanges(const SimpleGrenadeProjectile& grenade, engine::Validator& v) {
    v.Range("throwAngle", grenade.throwAngle, 1.0f, 89.0f);
    v.Range("explosionRadius", grenade.explosionRadius, 0.0f, limits::MAX_DISTANCE);
}

void CheckRanges(const NormalUnit& unit, engine::Validator& v) {
    v.Range("timeToHitOnAnimation", unit.timeToHitOnAnimation, 0.0f, limits::MAX_SECONDS);
}

void CheckRanges(const EnemyAIManager& enemies, engine::Validator& v) {
    v.Range("delayBetweenSpawns", enemies.delayBetweenSpawns, 0.0f, limits::MAX_SECONDS);
}

// Squads every frame, or thousands of them, freeze the field.
void CheckRanges(const DebugPlayerSquads& squads, engine::Validator& v) {
    v.Range("firstSquadTime", squads.firstSquadTime, 0.0f, limits::MAX_SECONDS);
    v.Range("squadInterval", squads.squadInterval, 0.0f, limits::MAX_SECONDS, true);
    v.Range("squadCount", squads.squadCount, 0, limits::MAX_COUNT);
}

// A coin's flight ends the kill's payment on the counter: it must land, and each hop must be
// lower than the one before.
void CheckRanges(const CoinDrop& coin, engine::Validator& v) {
    v.Range("jumpHeight", coin.jumpHeight, 0.0f, limits::MAX_DISTANCE);
    v.Range("jumpDuration", coin.jumpDuration, 0.0f, limits::MAX_SECONDS);
    v.Range("bounceScale", coin.bounceScale, 0.0f, 1.0f);
    v.Range("randomDistanceRadius", coin.randomDistanceRadius, 0.0f, limits::MAX_DISTANCE);
}

void CheckRanges(const PlayerMoneyUI& money, engine::Validator& v) {
    v.Range("cashPerBar", money.cashPerBar, 0.0f, static_cast<float>(limits::MAX_PRICE));
}

void CheckRanges(const TeamBase& base, engine::Validator& v) {
    v.Range("spawnLineLimit", base.spawnLineLimit, 0.0f, limits::MAX_DISTANCE);
}

void CheckRanges(const GameplayEnvironmentsManager& environments, engine::Validator& v) {
    v.Range("levelsByEnvironment", environments.levelsByEnvironment, 0, limits::MAX_LEVEL);
}

// A negative price would pay the player for every pack.
void CheckRanges(const UnitsDataManager& units, engine::Validator& v) {
    v.Range("unitCardPrice.Amount", units.unitCardPrice.Amount, 0, limits::MAX_PRICE);
}

// Each copy of a pack is drawn one by one.
void CheckRanges(const BuyUnitCopiesButtonView& button, engine::Validator& v) {
    v.Range("quantityToBuy", button.quantityToBuy, 1, limits::MAX_COUNT);
}

} // namespace lanefront
