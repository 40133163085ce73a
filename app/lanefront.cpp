// The game: in a window, or headless with --headless.

#include <cstdio>
#include <memory>

#include "app/common/AutoplayBot.h"
#include "app/common/BattleReporter.h"
#include "app/common/CardReporter.h"
#include "app/common/CommandLine.h"
#include "app/common/CommonServices.h"
#include "app/common/MenuReporter.h"
#include "app/common/PlatformFlags.h"
#include "app/common/RunReporter.h"
#include "battle/DebugPlayerSquads.h"
#include "battle/GameplaySceneManager.h"
#include "battle/LevelManager.h"
#include "core/GameAssets.h"
#include "core/GameSceneManager.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace {

app::CommandLine MakeCommandLine() {
    return app::CommandLine(
        "lanefront", "A lane battle with roguelike upgrades.",
        {
            {"--help", "", "show this help and exit"},
            {"--version", "", "show the version and exit"},
            {"--data-dir", "DIR", "keep the save, preferences and logs in DIR"},
            {"--seed", "N", "seed the game's random generator (else the clock)"},
            {"--headless", "", "run without a window or audio device"},
            {"--frames", "N", "stop after N frames"},
            {"--seconds", "S", "stop after S seconds of play"},
            {"--report", "FILE", "write what happened to FILE, one JSON object per line"},
            {"--autoplay", "",
             "a bot plays: it levels units up, buys cards, starts the next level and taps deploy cards"},
            {"--battles", "N", "quit after N battles have ended"},
            {"--speed", "K", "K simulation steps per drawn frame (default 1)"},
            {"--debug-squads", "",
             "developer aid: the battle sends player squads on its own (no cards needed)"},
        });
}

// Quits the game once the given number of battles have ended (a win or a loss).
class BattleCountLimit {
public:
    BattleCountLimit(engine::App& game, long long battles) : game_(game), battles_(battles) {
        listener_ = lanefront::GameplaySceneManager::OnBattleStarted.Subscribe(
            [this](lanefront::GameplaySceneManager& battle) {
                if (lanefront::LevelManager* level = battle.LevelManager()) {
                    level->OnShowResult.Subscribe([this](bool) {
                        if (++ended_ >= battles_) {
                            game_.Quit();
                        }
                    });
                }
            });
    }
    ~BattleCountLimit() { lanefront::GameplaySceneManager::OnBattleStarted.Unsubscribe(listener_); }
    BattleCountLimit(const BattleCountLimit&) = delete;
    BattleCountLimit& operator=(const BattleCountLimit&) = delete;

private:
    engine::App& game_;
    long long battles_;
    long long ended_ = 0;
    engine::ListenerId listener_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    app::CommandLine cl = MakeCommandLine();
    cl.AddOptions(app::PlatformOptionSpecs());
    if (!cl.Parse(argc, argv)) {
        std::fprintf(stderr, "lanefront: %s\n", cl.Error().c_str());
        return 2;
    }
    if (cl.Has("--help")) {
        std::printf("%s", cl.Help().c_str());
        return 0;
    }
    if (cl.Has("--version")) {
        std::printf("lanefront %s\n", LF_VERSION);
        return 0;
    }
    engine::RunLimits limits;
    auto frames = cl.Integer("--frames", 0, 1LL << 40);
    auto seconds = cl.Number("--seconds", 0, 1e9);
    auto battles = cl.Integer("--battles", 1, 1LL << 40);
    auto speed = cl.Integer("--speed", 1, 1000);
    if (!cl.Error().empty()) {
        std::fprintf(stderr, "lanefront: %s\n", cl.Error().c_str());
        return 2;
    }
    engine::PlatformOptions platformOptions;
    std::string platformError;
    if (!app::ReadPlatformOptions(cl, platformOptions, platformError)) {
        std::fprintf(stderr, "lanefront: %s\n", platformError.c_str());
        return 2;
    }
    lanefront::DebugPlayerSquads::switchedOnByFlag = cl.Has("--debug-squads");
    app::CommonServices services;
    if (int exitCode = app::StartCommonServices(cl, services); exitCode != 0) {
        return exitCode;
    }
    if (frames) {
        limits.maxFrames = *frames;
    }
    if (seconds) {
        limits.maxSeconds = *seconds;
    }
    // The assets outlive the App: its scenes and objects point into them.
    lanefront::GameAssets assets;
    if (auto errors = assets.LoadShipped(); !errors.empty()) {
        std::fprintf(stderr, "lanefront: the game's assets in %s have problems:\n%s\n",
                     lanefront::GameAssets::ShippedFolder().c_str(), engine::ToString(errors).c_str());
        return 1;
    }
    app::RunReporter reporter;
    if (auto report = cl.Value("--report"); report && !reporter.Open(*report)) {
        std::fprintf(stderr, "lanefront: %s\n", reporter.Error().c_str());
        return 2;
    }
    engine::App game;
    engine::Platform* platform = nullptr;
    try {
        platform = &engine::Platform::Install(game, platformOptions);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lanefront: %s\n", e.what());
        return 1;
    }
    reporter.Watch(game);
    app::BattleReporter battleReporter(reporter);
    battleReporter.Watch();
    app::CardReporter cardReporter(reporter);
    cardReporter.Watch();
    app::MenuReporter menuReporter(reporter);
    menuReporter.Watch(game);
    app::AutoplayBot bot;
    if (cl.Has("--autoplay")) {
        bot.Watch(game);
    }
    std::unique_ptr<BattleCountLimit> battleLimit;
    if (battles) {
        battleLimit = std::make_unique<BattleCountLimit>(game, *battles);
    }
    assets.RegisterScenes(game.Scenes());
    game.Scenes().LoadSceneNow(lanefront::GameSceneManager::INITIALIZE_SCENE_INDEX);
    // Headless there is nothing to draw: the steps run back to back whatever K is.
    game.Run(limits, speed ? static_cast<int>(*speed) : 1, platform->Pacer());
    bot.Stop();
    battleLimit.reset();
    menuReporter.Stop();
    cardReporter.Stop();
    battleReporter.Stop();
    reporter.Stop();
    if (engine::Window* window = platform->GetWindow(); window && !window->ScreenshotError().empty()) {
        return 1;
    }
    return 0;
}
