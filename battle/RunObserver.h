#pragma once
// What one game tells the tools that watch it (the report, the battle counter of --battles, the
// tests), and the developer switches it was started with: services of the App, so they live and
// die with the game that raised them and never leak into the next one.
//     auto watch = lanefront::RunObserver::Of(app).OnBattleStarted.SubscribeScoped(...);

#include "core/SharedTypes.h"
#include "engine/core/App.h"
#include "engine/core/Event.h"

namespace lanefront {

class GameplaySceneManager;

class RunObserver : public engine::Service {
public:
    // Once the opening zoom is over and the battle is set up.
    engine::Event<GameplaySceneManager&> OnBattleStarted;
    // A card played: the kind, how many units, the price paid and the cash left.
    engine::Event<UnitClass, int, int, float> OnDeployReported;
    // A dropped coin reached the soft-currency counter, with what the counter then shows.
    engine::Event<int> OnCoinReachedCounter;

    // The App's own, made on first use.
    static RunObserver& Of(engine::App& app) {
        if (RunObserver* observer = app.GetService<RunObserver>()) {
            return *observer;
        }
        return app.EmplaceService<RunObserver>();
    }
};

// Switches a developer gives on the command line.
class BattleOptions : public engine::Service {
public:
    bool debugSquads = false; // --debug-squads: the battle sends player squads on its own

    static BattleOptions& Of(engine::App& app) {
        if (BattleOptions* options = app.GetService<BattleOptions>()) {
            return *options;
        }
        return app.EmplaceService<BattleOptions>();
    }
};

} // namespace lanefront
