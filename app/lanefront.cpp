// The game: in a window, or headless with --headless.

#include <cstdio>
#include <memory>

#include "app/common/AutoplayBot.h"
#include "app/common/BattleReporter.h"
#include "app/common/BattleSeeds.h"
#include "app/common/CardReporter.h"
#include "app/common/CommandLine.h"
#include "app/common/CommonServices.h"
#include "app/common/GameData.h"
#include "app/common/InvariantChecker.h"
#include "app/common/MenuReporter.h"
#include "app/common/PlatformFlags.h"
#include "app/common/RoguelikeReporter.h"
#include "app/common/RunReporter.h"
#include "app/common/SaveKillSeam.h"
#include "app/common/TutorialReporter.h"
#include "app/tools/ReplaySession.h"
#include "battle/DebugPlayerSquads.h"
#include "battle/GameplaySceneManager.h"
#include "battle/LevelManager.h"
#include "battle/RunObserver.h"
#include "core/GameAssets.h"
#include "core/GameSceneManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/platform/DebugFields.h"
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
            {"--idle", "", "a bot that answers the upgrade choices but never deploys a unit"},
            {"--battles", "N", "quit after N battles have ended"},
            {"--speed", "K", "play K times as fast: K fixed steps for each one real time owes (default 1)"},
            {"--record", "FILE", "write every input and a checksum each second of game time to FILE"},
            {"--replay", "FILE", "play a recording again from its save and seed; exit 1 where it differs"},
            {"--battle-seeds", "A,B,...", "seed the random stream again as each battle starts: A, then B..."},
            {"--check-invariants", "",
             "check after every battle frame what must always hold; exit 1 at the end if anything broke"},
            {"--debug-squads", "",
             "developer aid: the battle sends player squads on its own (no cards needed)"},
        });
}

// Quits the game once the given number of battles have ended (a win or a loss), after
// `lingerSeconds` of real time on the result screen (a recording keeps the victory jingle).
class BattleCountLimit {
public:
    // Works in two stages: each started battle gets a listener on its level's result, and all of
    // them raise the same counter. A result only sets a deadline, and the frame-end listener does
    // the quitting. With a limit of 3, the first two results leave quitAt_ at -1 and the third
    // sets it to the current real time plus the linger.
    BattleCountLimit(engine::App& game, long long battles, double lingerSeconds = 0)
        : game_(game), battles_(battles), lingerSeconds_(lingerSeconds) {
        listener_ = lanefront::RunObserver::Of(game).OnBattleStarted.SubscribeScoped(
            [this](lanefront::GameplaySceneManager& battle) {
                // A battle without a level manager gets no result listener, so it does not count
                // towards the limit.
                if (lanefront::LevelManager* level = battle.LevelManager()) {
                    level->OnShowResult.Subscribe([this](bool) {
                        // Results past the limit still come through here and move the deadline on:
                        // with a limit of 1 and a linger of 2, results at 10 s and 11 s quit at 13
                        // s, not 12 s.
                        if (++ended_ >= battles_) {
                            quitAt_ = game_.RealTime() + lingerSeconds_;
                        }
                    });
                }
            });
        frameListener_ = game_.OnFrameEnd.Subscribe([this] {
            // A negative quitAt_ means that no deadline is set yet. The small tolerance keeps
            // rounding in the time sum from costing one more frame.
            if (quitAt_ >= 0 && game_.RealTime() + 1e-9 >= quitAt_) {
                game_.Quit();
            }
        });
    }
    // The scoped listener_ releases itself, but frameListener_ is a bare id and its callback holds
    // this object's address, so it is removed by hand while the game still exists.
    ~BattleCountLimit() { game_.OnFrameEnd.Unsubscribe(frameListener_); }
    // The callbacks capture this, so a copy would hold ids whose callbacks still act on the first
    // object.
    BattleCountLimit(const BattleCountLimit&) = delete;
    BattleCountLimit& operator=(const BattleCountLimit&) = delete;

private:
    engine::App& game_;
    long long battles_;
    double lingerSeconds_;
    long long ended_ = 0;
    double quitAt_ = -1;
    engine::Subscription listener_;
    engine::ListenerId frameListener_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    app::RunReporter reporter; // first, so that its "t" counts from launch
    app::CommandLine cl = MakeCommandLine();
    cl.AddOptions(app::PlatformOptionSpecs());
    cl.AddOptions(app::GameDataOptionSpecs());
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
    app::GameDataChoice gameData;
    if (std::string error; !app::ReadGameDataOptions(cl, gameData, error)) {
        std::fprintf(stderr, "lanefront: %s\n", error.c_str());
        return 2;
    }
    app::ReplaySession replay;
    if (int exitCode = replay.Configure(cl, gameData); exitCode != 0) {
        return exitCode;
    }
    if (std::string problem = app::CheckScreenshotPath(platformOptions.screenshotPath); !problem.empty()) {
        std::fprintf(stderr, "lanefront: %s\n", problem.c_str());
        return 2;
    }
    if (std::string problem = app::InstallSaveKillSeam(); !problem.empty()) {
        std::fprintf(stderr, "lanefront: %s\n", problem.c_str());
        return 2;
    }
    app::CommonServices services;
    if (int exitCode = app::StartCommonServices(cl, services); exitCode != 0) {
        return exitCode;
    }
    if (int exitCode = replay.Start(services, limits); exitCode != 0) {
        return exitCode;
    }
    if (frames && !replay.Replaying()) {
        limits.maxFrames = *frames;
    }
    if (seconds) {
        limits.maxSeconds = *seconds;
    }
    // The assets outlive the App: its scenes and objects point into them.
    lanefront::GameAssets assets;
    // The same lines as lanefront-check: a game that starts has data that holds together.
    if (auto errors = app::LoadGameData(assets, gameData); !errors.empty()) {
        std::fprintf(stderr, "lanefront: the game's assets in %s have problems:\n%s\n",
                     gameData.folder.c_str(), engine::ToString(errors).c_str());
        return 1;
    }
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
    if (!platformOptions.audioOutPath.empty()) {
        std::string audioError;
        if (!engine::AudioSystem::Get().RecordTo(platformOptions.audioOutPath, audioError)) {
            std::fprintf(stderr, "lanefront: %s\n", audioError.c_str());
            return 2;
        }
    }
    lanefront::BattleOptions::Of(game).debugSquads = cl.Has("--debug-squads");
    reporter.Watch(game);
    app::BattleReporter battleReporter(reporter);
    battleReporter.Watch(game);
    app::CardReporter cardReporter(reporter);
    cardReporter.Watch(game);
    app::RoguelikeReporter roguelikeReporter(reporter);
    roguelikeReporter.Watch(game);
    app::TutorialReporter tutorialReporter(reporter);
    tutorialReporter.Watch(game);
    app::BattleSeeds battleSeeds;
    if (auto seeds = cl.Value("--battle-seeds")) {
        std::string problem;
        if (!battleSeeds.Parse(*seeds, problem)) {
            std::fprintf(stderr, "lanefront: %s\n", problem.c_str());
            return 2;
        }
        battleSeeds.Watch(game);
    }
    app::InvariantChecker invariants(reporter);
    if (cl.Has("--check-invariants")) {
        invariants.Watch(game);
    }
    app::MenuReporter menuReporter(reporter);
    menuReporter.Watch(game);
    app::AutoplayBot bot;
    bool botPlaying = cl.Has("--autoplay") || cl.Has("--idle");
    if (botPlaying) {
        bot.SetDeploys(!cl.Has("--idle"));
        bot.Watch(game);
    }
    replay.Watch(game);
    // The developer panel can hand the game to the bot and take it back at any moment.
    engine::DebugFields::Get().AddBoundBool(
        "Autoplay bot", [&botPlaying] { return botPlaying; },
        [&](bool on) {
            if (on && !botPlaying) {
                bot.Watch(game);
            } else if (!on && botPlaying) {
                bot.Stop();
            }
            botPlaying = on;
        });
    std::unique_ptr<BattleCountLimit> battleLimit;
    if (battles) {
        // The victory jingle lasts under two seconds.
        double linger = platformOptions.audioOutPath.empty() ? 0 : 2.0;
        battleLimit = std::make_unique<BattleCountLimit>(game, *battles, linger);
    }
    assets.RegisterScenes(game.Scenes());
    game.Scenes().LoadSceneNow(lanefront::GameSceneManager::INITIALIZE_SCENE_INDEX);
    // Headless there is nothing to draw and no pace: the steps run back to back whatever K is.
    game.Run(limits, speed ? static_cast<int>(*speed) : 1, platform->Pacer());
    bot.Stop();
    replay.Finish();
    // A recording cut short (a full disk) fails the run; the log names the file.
    bool soundLost = !platformOptions.audioOutPath.empty() && !engine::AudioSystem::Get().StopRecording();
    invariants.Stop();
    battleSeeds.Stop();
    battleLimit.reset();
    roguelikeReporter.Stop();
    tutorialReporter.Stop();
    menuReporter.Stop();
    cardReporter.Stop();
    battleReporter.Stop();
    reporter.Stop();
    if (engine::Window* window = platform->GetWindow(); window && !window->ScreenshotError().empty()) {
        return 1;
    }
    if (int code = replay.ExitCode(game); code != 0) {
        return code;
    }
    if (invariants.Failures() > 0) {
        std::fprintf(stderr, "lanefront: %lld invariant failure(s); see the log\n", invariants.Failures());
        return 1;
    }
    return soundLost ? 1 : 0;
}
