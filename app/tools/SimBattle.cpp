/*
 * Plays single campaign battles headless and measures them. CampaignLevels flattens the campaign
 * into one ordered list, CampaignRecordBefore builds the save a player would hold on reaching a
 * given level, and RunSimBattle writes that save, starts the whole game with a bot and lets it
 * find its own way into the battle. Callbacks collect kills, spending and the outcome into locals
 * while the game runs. The level is chosen by the save and not passed to the game, so the run ends
 * by checking that the expected level started.
 */
#include "app/tools/SimBattle.h"

#include <algorithm>

#include "app/common/AutoplayBot.h"
#include "app/tools/SimBots.h"
#include "battle/GameplaySceneManager.h"
#include "battle/InGameCardManager.h"
#include "battle/LevelData.h"
#include "battle/LevelManager.h"
#include "battle/RunObserver.h"
#include "battle/TeamsManager.h"
#include "battle/units/UnitBase.h"
#include "core/GameAssets.h"
#include "core/GameSceneManager.h"
#include "engine/core/App.h"
#include "engine/platform/Platform.h"
#include "engine/random/Random.h"
#include "meta/RewardDataBase.h"
#include "meta/StateData.h"
#include "persistence/AESDataClassesHelper.h"
#include "persistence/DatabaseData.h"

namespace app {

using QuillPackage::DatabaseAndData::DatabaseDataClass;
using namespace lanefront;

// Empty level slots are skipped but still counted in the index within the state, while order
// counts real levels only. For states [A, empty, B] and [C], the indices are 0, 2, 0 and the
// orders 0, 1, 2.
std::vector<CampaignLevel> CampaignLevels(const GameAssets& assets) {
    std::vector<CampaignLevel> out;
    int stateIndex = 0;
    for (const StateData* state : assets.Database().All<StateData>()) {
        for (size_t i = 0; i < state->levelData.size(); ++i) {
            if (state->levelData[i]) {
                out.push_back({state, state->levelData[i], stateIndex, static_cast<int>(i),
                               static_cast<int>(out.size())});
            }
        }
        ++stateIndex;
    }
    return out;
}

// Replays the rewards of the levels before the given one onto a fresh record that owns the
// Rifleman. The campaign list must be in ascending order, as CampaignLevels returns it, because
// the loop stops at the first level that is not earlier.
DatabaseDataClass CampaignRecordBefore(const std::vector<CampaignLevel>& campaign, const CampaignLevel& level,
                                       const BetweenBattles& betweenBattles) {
    DatabaseDataClass record;
    record.IsFirstTime = false;
    record.UnlockedUnitOnLastGame = UnitClass::NONE;
    record.UnlockedUnits.emplace_back(UnitClass::Rifleman, 1);
    // Finds the state's progress entry, or appends one at zero. The reference points into the
    // vector, so use it at once: a later append may move the entries.
    auto finished = [&record](const std::string& key) -> StateSaveData& {
        for (StateSaveData& s : record.StateSaveData) {
            if (s.StateKey == key) {
                return s;
            }
        }
        return record.StateSaveData.emplace_back(key, 0);
    };
    for (const CampaignLevel& earlier : campaign) {
        if (earlier.order >= level.order) {
            break;
        }
        for (const RewardDataBase* reward : earlier.level->rewards) {
            if (const auto* unit = dynamic_cast<const UnitRewardData*>(reward)) {
                bool owned =
                    std::any_of(record.UnlockedUnits.begin(), record.UnlockedUnits.end(),
                                [unit](const UnitSaveData& u) { return u.UnitClass == unit->unitToUnlock; });
                // A unit granted twice, or the Rifleman granted again, keeps its single entry.
                if (!owned) {
                    record.UnlockedUnits.emplace_back(unit->unitToUnlock, 1);
                }
            } else if (const auto* item = dynamic_cast<const ItemRewardData*>(reward)) {
                auto it =
                    std::find_if(record.ItemsAmount.begin(), record.ItemsAmount.end(),
                                 [item](const S_ItemAmount& a) { return a.Key == item->itemAmount.Key; });
                // Item amounts add up under one key: rewards of 5 and then 3 leave one entry of 8.
                if (it == record.ItemsAmount.end()) {
                    record.ItemsAmount.push_back(item->itemAmount);
                } else {
                    it->Amount += item->itemAmount.Amount;
                }
            }
        }
        // Each earlier level counts as finished once, so for a level of order 2 whose two
        // predecessors share its state, that state ends at 2.
        ++finished(earlier.state->stateKey).FinishedLevelAmount;
    }
    // The hook is optional and runs once, after all the earlier rewards are in, so it can spend or
    // change what they gave.
    if (betweenBattles) {
        betweenBattles(record, level);
    }
    return record;
}

// TimeOut leaves the switch for the last return, which also gives a value outside the enum a name.
const char* OutcomeName(SimBattleResult::Outcome outcome) {
    switch (outcome) {
    case SimBattleResult::Outcome::Win:
        return "win";
    case SimBattleResult::Outcome::Loss:
        return "loss";
    case SimBattleResult::Outcome::TimeOut:
        break;
    }
    return "timeout";
}

// Runs one battle from start-up to its result. The record goes into the current data folder,
// replacing the save there, and into the shared database asset, so the assets do not come back
// unchanged. A non-empty error means the numbers do not describe the requested level.
SimBattleResult RunSimBattle(const GameAssets& assets, const CampaignLevel& level,
                             const DatabaseDataClass& record, const std::string& bot, std::uint64_t seed,
                             double maxBattleSeconds) {
    SimBattleResult result;
    std::vector<const Database::DatabaseData*> databases = assets.Database().All<Database::DatabaseData>();
    if (databases.empty()) {
        result.error = "the assets have no DatabaseData record";
        return result;
    }
    // The facade keeps the live record in its asset and reads the save over it at start-up, as
    // the game does; writing the save is how a battle starts from a given record.
    auto* database = const_cast<Database::DatabaseData*>(databases.front());
    database->databaseData = record;
    QuillPackage::DatabaseAndData::AESDataClassesHelper::SaveDataToDataBase(database);

    // Both generators are reset before the game is built, so nothing drawn during start-up depends
    // on an earlier battle in the same process.
    engine::Random::InitState(seed);
    engine::VisualRandom::InitState(seed);

    // These live outside the block below because the callbacks hold references to them, and they
    // must outlast the game that calls those callbacks.
    int kills = 0;
    int spent = 0;
    bool ended = false;
    std::string startedLevel;
    std::uint64_t startFrame = 0;
    {
        engine::App game;
        engine::PlatformOptions options;
        options.headless = true;
        engine::Platform::Install(game, options);
        AutoplayBot player;
        player.SetDeployPolicy(MakeDeployPolicy(bot, seed));
        player.Watch(game);

        // The observers are attached before the first scene loads, so the battle's start cannot be
        // missed.
        RunObserver& run = RunObserver::Of(game);
        engine::Subscription deploy = run.OnDeployReported.SubscribeScoped(
            [&spent](UnitClass, int, int cost, float) { spent += cost; });
        engine::Subscription started = run.OnBattleStarted.SubscribeScoped([&](GameplaySceneManager& battle) {
            LevelManager* levelManager = battle.LevelManager();
            startedLevel = levelManager && levelManager->CurrentLevelData()
                               ? levelManager->CurrentLevelData()->Id()
                               : "";
            // Start-up and menu frames are left out of the count: a battle starting at frame 600
            // of a run of 4600 reports 4000.
            startFrame = game.FrameCount();
            if (TeamsManager* teams = battle.TeamsManager()) {
                // Only enemy deaths count; the player's own losses add nothing.
                teams->OnUnitDieCallback.Subscribe(
                    [&kills](UnitBase* unit) { kills += unit->CurrentTeam() == TeamsType::Enemy ? 1 : 0; });
            }
            if (levelManager) {
                engine::Ref<GameplaySceneManager> root = &battle;
                levelManager->OnShowResult.Subscribe([&, root, levelManager](bool win) {
                    // The first result wins. A repeated callback, or one arriving after the battle
                    // object is gone, changes nothing.
                    if (ended || !root) {
                        return;
                    }
                    ended = true;
                    result.outcome = win ? SimBattleResult::Outcome::Win : SimBattleResult::Outcome::Loss;
                    result.length = levelManager->ElapsedTime;
                    TeamsManager* teams = root->TeamsManager();
                    const TeamBase* base = teams ? teams->PlayerTeamBase() : nullptr;
                    // The share of health left, from 0 to 1: 25 of 100 gives 0.25. A health below
                    // zero counts as 0, and so does a missing base, which also avoids dividing by
                    // zero.
                    result.baseHealthLeft = base && base->MaxHealth() > 0
                                                ? std::max(0.0f, base->CurrentHealth()) / base->MaxHealth()
                                                : 0.0;
                    game.Quit();
                });
            }
        });

        assets.RegisterScenes(game.Scenes());
        game.Scenes().LoadSceneNow(GameSceneManager::INITIALIZE_SCENE_INDEX);
        // The limit covers the whole run and not just the battle, so 300 battle seconds allow 330
        // in total.
        engine::RunLimits limits;
        // The start-up, the menu and the scene changes take a few seconds before the battle.
        limits.maxSeconds = maxBattleSeconds + 30;
        game.Run(limits);
        // With no result shown, the limit or an early end stopped the run. The length and base
        // health are then read from the battle still loaded, which has to happen inside this
        // block, before the game is destroyed.
        if (!ended) {
            if (GameplaySceneManager* battle = GameplaySceneManager::Instance()) {
                LevelManager* levelManager = battle->LevelManager();
                result.length = levelManager ? levelManager->ElapsedTime : 0;
                TeamsManager* teams = battle->TeamsManager();
                const TeamBase* base = teams ? teams->PlayerTeamBase() : nullptr;
                result.baseHealthLeft = base && base->MaxHealth() > 0
                                            ? std::max(0.0f, base->CurrentHealth()) / base->MaxHealth()
                                            : 0.0;
            }
        }
        result.frames = game.FrameCount() - startFrame;
        player.Stop();
    }
    result.kills = kills;
    result.cashSpent = spent;
    // The game picks the level from the saved progress. A different one means the record and the
    // campaign list disagree, and an empty id that no battle, or one without level data, was seen.
    if (startedLevel != level.level->Id()) {
        result.error = startedLevel.empty()
                           ? "no battle started"
                           : "the campaign started " + startedLevel + " instead of " + level.level->Id();
    }
    return result;
}

} // namespace app
