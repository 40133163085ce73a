#pragma once
// The enumerations every subsystem of the game shares. Their integer values are part of the save
// file and of the authored data, so they never change order.

#include <cstdint>

#include "engine/data/EnumNames.h"

namespace lanefront {

enum class UnitClass : std::int32_t {
    Rifleman = 0,
    Shield = 1,
    Drone = 2,
    Grenadier = 3,
    Rocketman = 4,
    Sniper = 5,
    Base = 6,
    NONE = 7,
};

enum class UnitRangeClass : std::int32_t { Melee = 0, Ranged = 1, None = 2 };

enum class UnitRarity : std::int32_t { Normal = 0, Rare = 1 };

enum class UnitType : std::int32_t { GROUND = 0, AERIAL = 1 };

enum class TeamsType : std::int32_t { Player = 0, Enemy = 1, NONE = 2 };

enum class ItemKey : std::int32_t {
    SoftCurrency = 0,
    HardCurrency = 1,
    RocketManCopy = 2,
    GrenadierCopy = 3,
    RiflemanCopy = 4,
    ShieldGuardCopy = 5,
    SniperCopy = 6,
    DroneCopy = 7,
};

enum class StateSituation : std::int32_t { Completed = 0, Ongoing = 1, Locked = 2 };

enum class ProjectileHitType : std::int32_t { Rifle = 0, Grenade = 1, Rocket = 2, Airplane = 3, NONE = 4 };

// Authored data names the values ("Rifleman"); the save file keeps their integers.
LF_ENUM_NAMES(UnitClass, {UnitClass::Rifleman, "Rifleman"}, {UnitClass::Shield, "Shield"},
              {UnitClass::Drone, "Drone"}, {UnitClass::Grenadier, "Grenadier"},
              {UnitClass::Rocketman, "Rocketman"}, {UnitClass::Sniper, "Sniper"}, {UnitClass::Base, "Base"},
              {UnitClass::NONE, "NONE"})
LF_ENUM_NAMES(UnitRangeClass, {UnitRangeClass::Melee, "Melee"}, {UnitRangeClass::Ranged, "Ranged"},
              {UnitRangeClass::None, "None"})
LF_ENUM_NAMES(UnitRarity, {UnitRarity::Normal, "Normal"}, {UnitRarity::Rare, "Rare"})
LF_ENUM_NAMES(UnitType, {UnitType::GROUND, "GROUND"}, {UnitType::AERIAL, "AERIAL"})
LF_ENUM_NAMES(TeamsType, {TeamsType::Player, "Player"}, {TeamsType::Enemy, "Enemy"},
              {TeamsType::NONE, "NONE"})
LF_ENUM_NAMES(ItemKey, {ItemKey::SoftCurrency, "SoftCurrency"}, {ItemKey::HardCurrency, "HardCurrency"},
              {ItemKey::RocketManCopy, "RocketManCopy"}, {ItemKey::GrenadierCopy, "GrenadierCopy"},
              {ItemKey::RiflemanCopy, "RiflemanCopy"}, {ItemKey::ShieldGuardCopy, "ShieldGuardCopy"},
              {ItemKey::SniperCopy, "SniperCopy"}, {ItemKey::DroneCopy, "DroneCopy"})
LF_ENUM_NAMES(StateSituation, {StateSituation::Completed, "Completed"}, {StateSituation::Ongoing, "Ongoing"},
              {StateSituation::Locked, "Locked"})
LF_ENUM_NAMES(ProjectileHitType, {ProjectileHitType::Rifle, "Rifle"}, {ProjectileHitType::Grenade, "Grenade"},
              {ProjectileHitType::Rocket, "Rocket"}, {ProjectileHitType::Airplane, "Airplane"},
              {ProjectileHitType::NONE, "NONE"})

// Highest value of each enumeration, for range checks of saved and authored integers.
inline constexpr std::int32_t UNIT_CLASS_LAST = static_cast<std::int32_t>(UnitClass::NONE);
inline constexpr std::int32_t ITEM_KEY_LAST = static_cast<std::int32_t>(ItemKey::DroneCopy);

} // namespace lanefront
