#include <benchmark/benchmark.h>

#include <DetourCrowd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/common/AutoplayBot.h"
#include "battle/EnemyAIManager.h"
#include "battle/GameplaySceneManager.h"
#include "battle/LevelManager.h"
#include "battle/RunObserver.h"
#include "battle/TeamsManager.h"
#include "battle/units/UnitBase.h"
#include "bench/FreshDataFolder.h"
#include "catalog/UnitInfo.h"
#include "core/GameAssets.h"
#include "core/GameSceneManager.h"
#include "engine/core/App.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/random/Random.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "persistence/PlayerKeysData.h"
#include "roguelike/RoguelikeManager.h"

// Battle frames of the shipped game: the battle scene and unit templates of assets/, soldiers
// of every kind with their bullets, rockets, grenades, ragdolls and health bars. Each
// repetition builds the fight anew from the same seed, runs the same warm-up and then times the
// same window of frames, so repetitions measure the same work and their median means something
// (a fight that is left running calms down, and its cost with it).
//
//   taskset -c 3 build/release/bin/lanefront_bench --benchmark_filter='Shipped|Bare'
//       --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

namespace {

using namespace lanefront;

constexpr int WARM_UP_FRAMES = 120; // two seconds: the armies are engaged, the first bodies fall
constexpr int TIMED_FRAMES = 120;   // the two seconds timed in every repetition

// The timed frames go through these, so a profiler can count only them:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*TimedFrame*' ...
// Callgrind counts calls outside the window too: a function's call count is that of the whole
// process (set-up and warm-up included), while its costs are those of the timed frames alone.
[[gnu::noinline]] void TimedFrame(engine::App& app) {
    app.Step();
}
template <typename Step>
[[gnu::noinline]] void TimedCrowdFrame(Step& step) {
    step();
}

// The shipped assets outlive every App of the process.
GameAssets& Assets() {
    static std::unique_ptr<GameAssets> assets = [] {
        auto loaded = std::make_unique<GameAssets>();
        if (auto errors = loaded->LoadShipped(); !errors.empty()) {
            std::fprintf(stderr, "the shipped assets have problems:\n%s\n", engine::ToString(errors).c_str());
            std::abort();
        }
        return loaded;
    }();
    return *assets;
}

// Start-up of the shipped game, headless, up to the first battle's set-up.
// The first launch goes straight into the first battle, which teaches a new player and pauses
// the game while it does; `skipLesson` makes the battle one of a player who has seen the lesson
// (marked as played once the battle's scene is there, before the battle sets up).
GameplaySceneManager* IntoTheFirstBattle(engine::App& app, bool skipLesson = false) {
    engine::PlatformOptions options;
    engine::Platform::Install(app, options);
    Assets().RegisterScenes(app.Scenes());
    app.Scenes().LoadSceneNow(GameSceneManager::INITIALIZE_SCENE_INDEX);
    for (int i = 0; skipLesson && i < 600 && !GameplaySceneManager::Instance(); ++i) {
        app.Step();
    }
    if (skipLesson) {
        engine::Preferences::Current().SetInt(PlayerKeysData::PlayedTutorial::hasPlayedGameplayFtueTutorial,
                                              1);
    }
    for (int i = 0;
         i < 600 && !(GameplaySceneManager::Instance() && GameplaySceneManager::Instance()->IsSetUp()); ++i) {
        app.Step();
    }
    return GameplaySceneManager::Instance();
}

// The battle opens on a choice of units and every level-up opens another, each at time scale 0:
// a window of frames spent paused measures nothing of the fight. The choices are waved away
// (no card taken) between frames, outside what the profiler counts.
void KeepFighting(GameplaySceneManager& battle) {
    RoguelikeManager* roguelike = battle.RogueLikeManager();
    // Closing one opens the next queued at once.
    for (int i = 0; i < 100 && roguelike && roguelike->IsOpen(); ++i) {
        roguelike->HideRogueLikeCardsSelection();
    }
}

// Where the i-th of n soldiers of a side stands when the fight is laid out: two blocks facing
// each other across the middle of the lane, deeper as the armies grow (a few metres of lane per
// hundred soldiers), so the density of the fight stays about the same at every size.
engine::Vector3 FormationPoint(engine::RandomGenerator& layout, int perSide, TeamsType team) {
    float depth = 2.0f + 0.04f * static_cast<float>(perSide);
    float side = team == TeamsType::Player ? -1.0f : 1.0f;
    return {side * layout.Range(1.0f, 1.0f + depth), 0, layout.Range(-6.0f, 6.0f)};
}

void BM_ShippedBattleFrame(benchmark::State& state) {
    const int perSide = static_cast<int>(state.range(0));
    FreshDataFolder folder;
    engine::Random::InitState(1);
    engine::App app;
    GameplaySceneManager* battle = IntoTheFirstBattle(app, true);
    if (!battle || !battle->TeamsManager()) {
        state.SkipWithError("the shipped battle did not start");
        return;
    }
    TeamsManager& teams = *battle->TeamsManager();
    // Only the soldiers laid out below fight: no waves, and bases that outlast the window.
    if (EnemyAIManager* waves = battle->EnemyAIManager()) {
        waves->SetEnabled(false);
    }
    teams.PlayerTeamBase()->InitializeBase(1e9f);
    teams.EnemyTeamBase()->InitializeBase(1e9f);

    // Every kind of the shipped catalog, riflemen the most common as in a real hand.
    const char* kinds[] = {"rifleman_1",  "rifleman_1", "shield_1",   "grenadier_1",
                           "rocketman_1", "sniper_1",   "rifleman_1", "drone_1"};
    std::vector<const UnitInfo*> infos;
    for (const char* id : kinds) {
        const UnitInfo* info = Assets().Database().Get<UnitInfo>(id);
        if (!info) {
            state.SkipWithError((std::string("no unit info ") + id).c_str());
            return;
        }
        infos.push_back(info);
    }
    engine::RandomGenerator layout(5);
    for (int i = 0; i < perSide; ++i) {
        for (TeamsType team : {TeamsType::Player, TeamsType::Enemy}) {
            UnitBase* unit = teams.InstantiateUnit(infos[static_cast<size_t>(i) % infos.size()], team);
            unit->GetTransform().SetPosition(FormationPoint(layout, perSide, team));
        }
    }
    teams.RefreshPositions();
    for (int i = 0; i < WARM_UP_FRAMES; ++i) {
        KeepFighting(*battle);
        app.Step();
    }
    size_t aliveBefore = teams.PlayerTeam().size() + teams.EnemyTeam().size();
    int pausedFrames = 0;
    for (auto _ : state) {
        KeepFighting(*battle);
        pausedFrames += app.TimeScale() > 0 ? 0 : 1;
        TimedFrame(app);
    }
    if (pausedFrames > 0) {
        state.SkipWithError((std::to_string(pausedFrames) + " timed frames ran paused").c_str());
        return;
    }
    size_t aliveAfter = teams.PlayerTeam().size() + teams.EnemyTeam().size();
    state.counters["alive"] = static_cast<double>(aliveAfter);
    state.counters["deaths"] = static_cast<double>(aliveBefore - aliveAfter);
    state.counters["objects"] = static_cast<double>(app.ObjectCount());
    state.SetItemsProcessed(state.iterations() * perSide * 2);
}
BENCHMARK(BM_ShippedBattleFrame)
    ->Arg(100)
    ->Arg(250)
    ->Arg(500)
    ->Iterations(TIMED_FRAMES)
    ->Unit(benchmark::kMillisecond);

// The library alone, for scale: a plain Detour crowd of the same 2N agents (the shipped
// soldiers' radius, speed and acceleration, avoidance on) laid out as above on the same lane's
// navigation mesh, each walking to the far end of the lane and back, through the other side.
void BM_BareCrowdStep(benchmark::State& state) {
    const int perSide = static_cast<int>(state.range(0));
    FreshDataFolder folder;
    engine::Random::InitState(1);
    engine::App app;
    if (!IntoTheFirstBattle(app)) {
        state.SkipWithError("the shipped battle did not start");
        return;
    }
    const dtNavMesh* mesh = engine::NavMeshWorld::Get(app).DetourMesh();
    if (!mesh) {
        state.SkipWithError("the battle has no navigation mesh");
        return;
    }
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query(dtAllocNavMeshQuery(),
                                                                     dtFreeNavMeshQuery);
    query->init(mesh, 4096);
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd(dtAllocCrowd(), dtFreeCrowd);
    crowd->init(2 * perSide, engine::NavMeshWorld::MAX_AGENT_RADIUS, const_cast<dtNavMesh*>(mesh));
    dtQueryFilter filter;
    filter.setIncludeFlags(1);
    *crowd->getEditableFilter(0) = filter;
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(1);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 1;
    crowd->setObstacleAvoidanceParams(1, &avoidance);

    dtCrowdAgentParams params{};
    params.radius = 0.35f;
    params.height = 2.0f;
    params.maxAcceleration = 20.0f;
    params.maxSpeed = 2.5f;
    params.collisionQueryRange = params.radius * 4;
    params.pathOptimizationRange = params.radius * 15;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_SEPARATION | DT_CROWD_OBSTACLE_AVOIDANCE;
    params.obstacleAvoidanceType = 1;
    params.separationWeight = 2.0f;

    const float ext[3] = {4, 8, 4};
    const float laneEnd = 24.0f;
    auto moveTo = [&](int agent, float x, float z) {
        float target[3] = {x, 0, z}, nearest[3];
        dtPolyRef ref = 0;
        query->findNearestPoly(target, ext, &filter, &ref, nearest);
        if (ref) {
            crowd->requestMoveTarget(agent, ref, nearest);
        }
    };
    engine::RandomGenerator layout(5);
    std::vector<float> heading; // +1 walking toward +x, -1 toward -x
    for (int i = 0; i < perSide; ++i) {
        for (TeamsType team : {TeamsType::Player, TeamsType::Enemy}) {
            engine::Vector3 p = FormationPoint(layout, perSide, team);
            float at[3] = {p.x, p.y, p.z}, nearest[3];
            dtPolyRef ref = 0;
            query->findNearestPoly(at, ext, &filter, &ref, nearest);
            int agent = crowd->addAgent(nearest, &params);
            float dir = team == TeamsType::Player ? 1.0f : -1.0f;
            heading.push_back(dir);
            moveTo(agent, dir * laneEnd, p.z);
        }
    }
    const float dt = static_cast<float>(engine::App::FIXED_STEP);
    int stepCount = 0;
    auto step = [&] {
        crowd->update(dt, nullptr);
        // Every half second, those at the end of the lane turn round (the cost of this look is
        // a few hundred comparisons, next to nothing).
        if (++stepCount % 30 == 0) {
            for (int i = 0; i < crowd->getAgentCount(); ++i) {
                const dtCrowdAgent* ag = crowd->getAgent(i);
                if (ag->active && heading[static_cast<size_t>(i)] * ag->npos[0] > laneEnd - 2) {
                    heading[static_cast<size_t>(i)] = -heading[static_cast<size_t>(i)];
                    moveTo(i, heading[static_cast<size_t>(i)] * laneEnd, ag->npos[2]);
                }
            }
        }
    };
    for (int i = 0; i < WARM_UP_FRAMES; ++i) {
        step();
    }
    for (auto _ : state) {
        TimedCrowdFrame(step);
    }
    state.SetItemsProcessed(state.iterations() * perSide * 2);
}
BENCHMARK(BM_BareCrowdStep)
    ->Arg(100)
    ->Arg(250)
    ->Arg(500)
    ->Iterations(TIMED_FRAMES)
    ->Unit(benchmark::kMillisecond);

// One whole seeded battle of the shipped game as the bot plays it, headless, from the first
// launch to the result: how many seconds of game time are simulated per second of wall time.
void BM_WholeSeededBattle(benchmark::State& state) {
    Assets(); // loaded once per process, before the clock starts
    for (auto _ : state) {
        FreshDataFolder folder;
        engine::Random::InitState(static_cast<std::uint64_t>(state.range(0)));
        engine::App app;
        bool ended = false;
        double battleSeconds = 0;
        engine::Subscription started =
            RunObserver::Of(app).OnBattleStarted.SubscribeScoped([&](GameplaySceneManager& battle) {
                if (LevelManager* level = battle.LevelManager()) {
                    level->OnShowResult.Subscribe([&, level](bool) {
                        ended = true;
                        battleSeconds = level->ElapsedTime;
                    });
                }
            });
        app::AutoplayBot bot;
        auto begin = std::chrono::steady_clock::now();
        engine::PlatformOptions options;
        engine::Platform::Install(app, options);
        Assets().RegisterScenes(app.Scenes());
        app.Scenes().LoadSceneNow(GameSceneManager::INITIALIZE_SCENE_INDEX);
        bot.Watch(app);
        for (int frame = 0; frame < 60 * 60 * 10 && !ended; ++frame) {
            app.Step();
        }
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        bot.Stop();
        started.Reset();
        if (!ended) {
            state.SkipWithError("the battle did not end within ten minutes of game time");
            return;
        }
        state.SetIterationTime(wall);
        state.counters["game_s"] = battleSeconds;
        state.counters["game_s_per_wall_s"] = battleSeconds / wall;
    }
}
BENCHMARK(BM_WholeSeededBattle)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
