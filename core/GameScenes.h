#pragma once
// The game's three scenes and the content the start-up scene hands to the persistent root.
// Every scene is registered here, in one place.

#include <vector>

#include "persistence/DatabaseDataClass.h"

namespace engine {
class App;
}

namespace lanefront {

namespace Database {
class DatabaseData;
}
class AvailableUnitsData;
class UnitsLevelUpData;
class UnitSpritesData;
class UnitTemplatesData;
class StateData;

// The authored assets the persistent root refers to. They must outlive the App.
struct GameContent {
    Database::DatabaseData* databaseData = nullptr;
    const AvailableUnitsData* availableUnits = nullptr;
    const UnitsLevelUpData* unitsLevelUp = nullptr;
    const UnitSpritesData* unitSprites = nullptr;
    const UnitTemplatesData* unitTemplates = nullptr;
    S_ItemAmount unitCardPrice{ItemKey::SoftCurrency, 0};
    std::vector<const StateData*> states;
};

namespace GameScenes {

constexpr const char* STARTUP_SCENE_NAME = "00 - Initialize";
constexpr const char* MENU_SCENE_NAME = "01 - Menu";
constexpr const char* GAMEPLAY_SCENE_NAME = "02 - Gameplay";

// Registers build index 0 (start-up), 1 (menu) and 2 (battle). `content` must outlive the App.
void Register(engine::App& app, const GameContent& content);

} // namespace GameScenes
} // namespace lanefront
