#pragma once
// The enumerations every subsystem of the game shares. Their integer values are part of the save
// file and of the authored data, so they never change order.

#include <cstdint>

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

// Highest value of each enumeration, for range checks of saved and authored integers.
inline constexpr std::int32_t UNIT_CLASS_LAST = static_cast<std::int32_t>(UnitClass::NONE);
inline constexpr std::int32_t ITEM_KEY_LAST = static_cast<std::int32_t>(ItemKey::DroneCopy);

} // namespace lanefront
