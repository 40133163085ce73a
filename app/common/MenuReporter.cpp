/*
 * Turns what happens in the menu into report lines. A scene-load listener is the way in: each load
 * hooks the database if it is a new one, then the menu objects of the scene just built. The
 * callbacks write straight through the shared reporter, so that reporter must outlive them. Watch
 * comes first; Stop takes back the scene and database listeners and may be called again.
 */
#include "app/common/MenuReporter.h"

#include <string>
#include <vector>

#include "app/common/RunReporter.h"
#include "engine/core/App.h"
#include "engine/data/EnumNames.h"
#include "engine/ui/Button.h"
#include "meta/MainMenuSceneManager.h"
#include "meta/StatesUiTab.h"
#include "meta/UnitsMenuManager.h"
#include "persistence/PlayerDataBase.h"

namespace app {

namespace {
// Adds the quotes but escapes nothing, so a unit's name must hold no quote or backslash.
std::string Quoted(lanefront::UnitClass unit) {
    return "\"" + std::string(engine::EnumToString(unit)) + "\"";
}
} // namespace

MenuReporter::~MenuReporter() {
    Stop();
}

void MenuReporter::Watch(engine::App& game) {
    game_ = &game;
    sceneListener_ =
        game.Scenes().OnSceneLoaded.Subscribe([this](const engine::SceneInfo&) { OnSceneLoaded(); });
}

void MenuReporter::Stop() {
    if (game_) {
        game_->Scenes().OnSceneLoaded.Unsubscribe(sceneListener_);
        game_ = nullptr;
    }
    auto* db = lanefront::PlayerDataBase::Instance();
    // A listener id means something only to the database that gave it, so a replaced or vanished
    // instance is left alone.
    if (db && db == database_ && unlockListener_) {
        db->OnUnlockUnit.Unsubscribe(unlockListener_);
    }
    unlockListener_ = 0;
    database_ = nullptr;
}

void MenuReporter::OnSceneLoaded() {
    // Scenes are built and awake when this runs, before anything in them has started.
    if (auto* db = lanefront::PlayerDataBase::Instance(); db && db != database_) {
        // Remembering the database keeps it at one subscription however often scenes load;
        // otherwise an unlock would be written once per load.
        database_ = db;
        unlockListener_ = db->OnUnlockUnit.Subscribe(
            [this](lanefront::UnitClass unit) { reporter_.Write("unlock", "\"unit\":" + Quoted(unit)); });
    }
    lanefront::MainMenuSceneManager* menu = lanefront::MainMenuSceneManager::Instance();
    // A scene without a menu ends here, after the database has been hooked.
    if (!menu) {
        return;
    }
    if (lanefront::MainMenuTabUIManager* tabs = menu->MainMenuTabUiManager()) {
        tabs->OnTabOpened.Subscribe([this](const lanefront::MainMenuUITab& tab) {
            // Every tab that is not a StatesUiTab is reported as "units".
            bool map = dynamic_cast<const lanefront::StatesUiTab*>(&tab) != nullptr;
            reporter_.Write("menu", std::string("\"tab\":\"") + (map ? "states" : "units") + "\"");
        });
    }
    if (lanefront::UnitsMenuManager* units = menu->UnitsMenuManager()) {
        units->OnUnitLevelUp.Subscribe([this](lanefront::UnitClass unit, int level) {
            reporter_.Write("unit_upgrade",
                            "\"unit\":" + Quoted(unit) + ",\"level\":" + std::to_string(level));
        });
        units->OnCardsBought.Subscribe([this](int quantity, const lanefront::S_ItemAmount& price,
                                              const std::vector<lanefront::UnitClass>& cards) {
            std::string list;
            // Cards A and B become "A","B"; no cards leave the list empty, written as [].
            for (lanefront::UnitClass card : cards) {
                list += (list.empty() ? "" : ",") + Quoted(card);
            }
            reporter_.Write("buy_cards", "\"quantity\":" + std::to_string(quantity) + ",\"cost\":" +
                                             std::to_string(price.Amount) + ",\"cards\":[" + list + "]");
        });
    }
}

} // namespace app
