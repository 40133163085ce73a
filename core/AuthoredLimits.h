#pragma once
// The spans of authored numbers the game can live with, checked when the assets load: a value
// outside one does not crash the battle but leaves it stuck (a unit that never arrives, a field
// flooded at the first deploy, a timetable that fires every frame), so it is refused with the file
// and the field instead.

#include <cstdint>

namespace lanefront::limits {

inline constexpr float MAX_HEALTH = 1e7f;            // health and damage of one blow
inline constexpr float MAX_DISTANCE = 1000;          // metres: far past the length of any lane
inline constexpr float MAX_SPEED = 100;              // metres per second
inline constexpr float MAX_RATE = 100;               // attacks per second
inline constexpr float MAX_SECONDS = 100000;         // any authored time
inline constexpr std::int32_t MAX_PRICE = 1'000'000; // cash, coins, copies, experience
inline constexpr std::int32_t MAX_SPAWN_AMOUNT = 50; // soldiers of one play of a card
inline constexpr std::int32_t MAX_LEVEL = 1000;
inline constexpr float MAX_PROJECTILE_SPEED = 500;  // metres per second: 8 m a frame at 60 steps
inline constexpr float MAX_PERCENTAGE = 1000;       // a card's boost: ten times the base value
inline constexpr std::int32_t MAX_OFFER_CARDS = 10; // cards in one upgrade choice
inline constexpr std::int32_t MAX_COUNT = 1000;     // copies bought at once, squads, pierced units

} // namespace lanefront::limits
