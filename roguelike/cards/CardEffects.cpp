#include "roguelike/cards/CardEffects.h"

#include <algorithm>

#include "battle/GameplayPlayerInfo.h"
#include "battle/GameplaySceneManager.h"
#include "battle/InGameCardManager.h"
#include "battle/TeamsManager.h"
#include "battle/effects/UnitHealthBar.h"
#include "battle/units/MovementUnitHandler.h"
#include "battle/units/UnitBase.h"
#include "battle/units/UnitPresentationHandlers.h"
#include "catalog/UnitInfo.h"
#include "catalog/UnitsDataManager.h"
#include "core/GameManager.h"
#include "engine/core/Format.h"
#include "engine/random/Random.h"

namespace lanefront {

namespace {
// The unit's name at the player's level, for a description's {0}.
std::string UnitName(UnitClass unitClass) {
    GameManager* game = GameManager::Instance();
    const UnitsDataManager* units = game ? game->UnitsDataManager() : nullptr;
    const AvailableUnitsData* catalog = units ? units->AvailableUnitsData() : nullptr;
    const UnitInfo* info = catalog ? catalog->GetUnit(unitClass) : nullptr;
    return info ? info->VisualInfo().unitName : std::string();
}
std::string Percentage(float value) {
    return engine::Format(CardEffectBase::PERCENTAGE_AMOUNT_FORMAT, value);
}
std::string Additional(int value) {
    return engine::Format(CardEffectBase::ADDITIONAL_AMOUNT_FORMAT, value);
}
} // namespace

// [SECTION] bases

std::string CardEffectBase::EffectKindName() const {
    // Searches by the card, in the same table that creates the effects; a card without an entry
    // gives an empty name.
    const CardEffectKindTable::Entry* entry = CardEffectKinds().Find(*CardData);
    return entry ? entry->behaviourName : std::string();
}

// NONE is a wildcard in each field on its own: team Player with class NONE matches every player
// unit, and NONE in both matches all units.
bool StatsChangeEffectBase::Applies(const UnitBase& unit) const {
    return (AffectedTeam() == TeamsType::NONE || AffectedTeam() == unit.CurrentTeam()) &&
           (AffectedClass() == UnitClass::NONE || AffectedClass() == unit.CurrentClass());
}

// Changes the units now on the field. ChangeStats adds to the current values, so a second call
// would add the share again.
void StatsChangeEffectBase::OnActiveEffect() {
    TeamsManager* teams = GameplaySceneManager::Teams();
    if (!teams) {
        return;
    }
    // The player's team first, then the enemy's: the order the field lists them in.
    for (TeamsType team : {TeamsType::Player, TeamsType::Enemy}) {
        // Skips a whole team at once. Applies still tests the team, because units spawned later do
        // not pass through this loop.
        if (AffectedTeam() != TeamsType::NONE && AffectedTeam() != team) {
            continue;
        }
        const std::vector<UnitBase*>& units =
            team == TeamsType::Player ? teams->PlayerTeam() : teams->EnemyTeam();
        for (UnitBase* unit : units) {
            if (unit && Applies(*unit)) {
                ChangeStats(*unit);
            }
        }
    }
}

std::string StatsChangeEffectBase::GetAmountToChangeText() const {
    return Percentage(StatsData().statsPercentage);
}

// [SECTION] unit cards

AddRandomUnitCardEffect::AddRandomUnitCardEffect(const AddRandomUnitRoguelikeCardData& data)
    : CardEffectBase(data) {
    if (InGameCardManager* deck = GameplaySceneManager::CurrentDeck()) {
        std::vector<UnitSaveData> available = deck->GetAllAvailableUnitsToPull();
        if (!available.empty()) {
            RandomClass =
                available[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(available.size())))]
                    .UnitClass;
        }
    }
}

std::string AddRandomUnitCardEffect::CardDescription() const {
    return engine::Format(CardData->cardDescription, UnitName(RandomClass));
}

void AddRandomUnitCardEffect::OnActiveEffect() {
    if (InGameCardManager* deck = GameplaySceneManager::CurrentDeck();
        deck && RandomClass != UnitClass::NONE) {
        deck->AddNewUnitCard(RandomClass);
    }
}

std::string AddRandomUnitCardEffect::GetAmountToChangeText() const {
    return Additional(1);
}

std::string AddSpecificUnitCardEffect::CardDescription() const {
    return engine::Format(CardData->cardDescription, UnitName(SpecificClass()));
}

void AddSpecificUnitCardEffect::OnActiveEffect() {
    if (InGameCardManager* deck = GameplaySceneManager::CurrentDeck()) {
        deck->AddNewUnitCard(SpecificClass());
    }
}

std::string AddSpecificUnitCardEffect::GetAmountToChangeText() const {
    return Additional(1);
}

SpawnRandomUnitCardEffect::SpawnRandomUnitCardEffect(const SpawnRandomUnitRoguelikeCardData& data)
    : CardEffectBase(data) {
    if (InGameCardManager* deck = GameplaySceneManager::CurrentDeck()) {
        std::vector<const UnitInfo*> units = deck->GetSelectedUnitInfos();
        std::erase(units, nullptr);
        if (!units.empty()) {
            randomUnit = units[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(units.size())))];
        }
    }
}

UnitClass SpawnRandomUnitCardEffect::RandomClass() const {
    // With nothing drawn this is NONE, which AffectedClasses then passes on.
    return randomUnit ? randomUnit->UnitClass() : UnitClass::NONE;
}

void SpawnRandomUnitCardEffect::OnActiveEffect() {
    TeamsManager* teams = GameplaySceneManager::Teams();
    if (!teams || !randomUnit) {
        return;
    }
    // The unit was drawn once, so an amount of 3 spawns three of the same kind; zero or less
    // spawns none.
    for (int i = 0; i < AmountToSpawn(); ++i) {
        teams->InstantiateUnit(randomUnit, TeamsType::Player);
    }
}

std::string SpawnRandomUnitCardEffect::GetAmountToChangeText() const {
    return Additional(AmountToSpawn());
}

// [SECTION] stat cards

void IncreaseAttackCardEffect::ChangeStats(UnitBase& unit) const {
    // The share is taken from the base stat, so cards add up and do not compound: at base 100, two
    // 20 percent cards give 140, not 144.
    unit.CurrentStats.Attack += Share(unit.BaseStats.Attack);
}

void IncreaseMaxHealthCardEffect::ChangeStats(UnitBase& unit) const {
    // Both old values are read before either is overwritten, since the ratio needs them. A unit at
    // 50 of 100 with base 100 and a 20 percent card goes to 60 of 120.
    float health = unit.CurrentStats.CurrentHealth;
    float maximum = unit.CurrentStats.MaxHealth;
    float raised = maximum + Share(unit.BaseStats.MaxHealth);
    unit.CurrentStats.MaxHealth = raised;
    // A maximum of zero has no ratio to keep and would divide by zero, so the unit is filled to
    // the new maximum.
    unit.CurrentStats.CurrentHealth = maximum > 0 ? raised * (health / maximum) : raised;
    // The bar drew its maximum when the unit was set up, before any card reached it.
    if (UnitHealthBar* bar = unit.healthBar.Get()) {
        bar->SetBarValue(unit);
    }
}

void IncreaseRangeCardEffect::ChangeStats(UnitBase& unit) const {
    unit.CurrentStats.RangeToHit += Share(unit.BaseStats.RangeToHit);
}

void IncreaseSpeedCardEffect::ChangeStats(UnitBase& unit) const {
    unit.CurrentStats.Speed += Share(unit.BaseStats.Speed);
    // The speed has to be changed before these calls, which make movement and animation take it
    // up. Either handler may be absent.
    if (MovementUnitHandler* movement = unit.MovementHandler()) {
        movement->OnUpdateSpeed();
    }
    if (AnimationUnitHandler* animation = unit.AnimationUnitHandler()) {
        animation->OnUpdateSpeed();
    }
}

// [SECTION] rule cards

std::string BlockHitsByRangeClassEffect::CardDescription() const {
    return engine::Format(CardData->cardDescription);
}

std::string BlockHitsByRangeClassEffect::GetAmountToChangeText() const {
    return Percentage(PercentageToBlock());
}

void CashAmountCardEffect::OnActiveEffect() {
    GameplaySceneManager* battle = GameplaySceneManager::Instance();
    // The cash pointer is null both without a battle and without player info, so one test covers
    // the two cases.
    if (GameplayPlayerInfo* cash = battle ? battle->GameplayPlayerInfo() : nullptr) {
        cash->AddMoney(static_cast<float>(Amount()));
    }
}

std::string CashAmountCardEffect::GetAmountToChangeText() const {
    return Additional(Amount());
}

std::string DecreaseDamageReceivedCardEffect::GetAmountToChangeText() const {
    return Percentage(PercentageToDecrease());
}

void DecreaseUnitPriceCardEffect::OnActiveEffect() {
    if (InGameCardManager* deck = GameplaySceneManager::CurrentDeck()) {
        deck->OnGetDecreaseCostCardEffect();
    }
}

std::string IncreaseCashProductionCardEffect::GetAmountToChangeText() const {
    // The figure is the share of time taken off, not the cash gained: at 20 percent,
    // TimeToDecrease turns a base of 5 into a cut of 1.
    return Percentage(TimePercentageToDecrease());
}

std::string IncreaseDamageReceivedCardEffect::GetAmountToChangeText() const {
    return Percentage(PercentageToIncrease());
}

// NONE anywhere in the list covers every kind, even beside named ones; an empty list covers no
// kind.
bool IncreaseExplosionAreaEffect::Affects(UnitClass unitClass) const {
    const std::vector<UnitClass>& classes = AffectedPlayerClasses();
    return std::find(classes.begin(), classes.end(), UnitClass::NONE) != classes.end() ||
           std::find(classes.begin(), classes.end(), unitClass) != classes.end();
}

std::string IncreaseExplosionAreaEffect::GetAmountToChangeText() const {
    return Percentage(PercentageToIncrease());
}

void IncreaseSpawnAmountCardEffect::OnActiveEffect() {
    if (InGameCardManager* deck = GameplaySceneManager::CurrentDeck()) {
        deck->OnGetIncreaseSpawnCardEffect();
    }
}

std::string IncreaseSpawnAmountCardEffect::GetAmountToChangeText() const {
    return Additional(AmountToIncrease());
}

std::string IncreaseXPGainedCardEffect::GetAmountToChangeText() const {
    return Percentage(PercentageToIncrease());
}

std::string ProjectilePenetrationCardEffect::GetAmountToChangeText() const {
    // A whole count shown with a plus sign, so 2 reads +2, unlike the percentage cards.
    return Additional(AmountToIncrease());
}

} // namespace lanefront
