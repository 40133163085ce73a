#include "app/common/BattleSeeds.h"

#include <cstdlib>
#include <sstream>

#include "battle/GameplaySceneManager.h"
#include "battle/RunObserver.h"
#include "core/GameSceneManager.h"
#include "engine/random/Random.h"

namespace app {

bool BattleSeeds::Parse(const std::string& text, std::string& error) {
    std::stringstream list(text);
    std::string item;
    while (std::getline(list, item, ',')) {
        char* end = nullptr;
        // end stays null for an empty item or a leading minus, so "1,,2" and "-1" are refused;
        // strtoull alone would wrap -1 round to a huge seed.
        unsigned long long seed = item.empty() || item[0] == '-' ? 0 : std::strtoull(item.c_str(), &end, 10);
        if (!end || *end != '\0') {
            error = "option '--battle-seeds' needs whole numbers separated by commas, not '" + text + "'";
            return false;
        }
        seeds_.push_back(seed);
    }
    if (seeds_.empty()) {
        error = "option '--battle-seeds' needs at least one seed";
        return false;
    }
    return true;
}

void BattleSeeds::Watch(engine::App& game) {
    listener_ = lanefront::RunObserver::Of(game).OnBattleStarted.SubscribeScoped(
        [this](lanefront::GameplaySceneManager&) {
            if (next_ < seeds_.size()) {
                engine::Random::InitState(seeds_[next_++]);
            }
        });
    // The menu's objects are built and awake here, and none has started: nothing has drawn yet.
    sceneListener_ = game.Scenes().OnSceneLoaded.SubscribeScoped([this](const engine::SceneInfo& scene) {
        if (scene.buildIndex == lanefront::GameSceneManager::MAIN_MENU_SCENE_INDEX && next_ < seeds_.size()) {
            engine::Random::InitState(MenuSeed(seeds_[next_]));
        }
    });
}

void BattleSeeds::Stop() {
    listener_.Reset();
    sceneListener_.Reset();
}

} // namespace app
