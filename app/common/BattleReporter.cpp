#include "app/common/BattleReporter.h"

#include <cstdio>
#include <cstring>

#include "app/common/RunReporter.h"
#include "battle/GameplaySceneManager.h"
#include "battle/LevelData.h"
#include "battle/RunObserver.h"
#include "battle/units/UnitBase.h"
#include "engine/core/App.h"
#include "engine/core/Fnv1a.h"
#include "meta/StateData.h"
#include "persistence/PlayerDataBase.h"

namespace app {

namespace {
std::string Number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}
} // namespace

BattleReporter::~BattleReporter() {
    Stop();
}

void BattleReporter::Watch(engine::App& game) {
    startListener_ = lanefront::RunObserver::Of(game).OnBattleStarted.SubscribeScoped(
        [this](lanefront::GameplaySceneManager& battle) { OnBattleStarted(battle); });
}

void BattleReporter::Stop() {
    startListener_.Reset();
}

std::string BattleReporter::Checksum(const lanefront::GameplaySceneManager& battle) {
    engine::Fnv1a fnv;
    if (lanefront::TeamsManager* teams = battle.TeamsManager()) {
        for (const lanefront::UnitBase* unit : teams->GetAllUnits()) {
            fnv.AddValue(static_cast<std::int32_t>(unit->CurrentClass()));
            fnv.AddValue(static_cast<std::int32_t>(unit->CurrentTeam()));
            engine::Vector3 at = unit->GetTransform().GetPosition();
            fnv.AddValue(at.x);
            fnv.AddValue(at.y);
            fnv.AddValue(at.z);
            fnv.AddValue(unit->CurrentStats.CurrentHealth);
        }
        for (const lanefront::TeamBase* base : {teams->PlayerTeamBase(), teams->EnemyTeamBase()}) {
            fnv.AddValue(base ? base->CurrentHealth() : -1.0f);
        }
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fnv.Value()));
    return hex;
}

void BattleReporter::OnBattleStarted(lanefront::GameplaySceneManager& battle) {
    kills_ = 0;
    startFrame_ = engine::App::Get().FrameCount();
    lanefront::LevelManager* level = battle.LevelManager();
    const lanefront::LevelData* data = level ? level->CurrentLevelData() : nullptr;
    lanefront::PlayerDataBase* db = lanefront::PlayerDataBase::Instance();
    const lanefront::StateData* state = db ? db->SelectedLevelData().StateToPlay() : nullptr;
    reporter_.Write("battle_start", "\"level\":\"" + (data ? data->Id() : std::string()) + "\",\"state\":\"" +
                                        (state ? state->stateKey : std::string()) + "\"");
    if (lanefront::TeamsManager* teams = battle.TeamsManager()) {
        // The handlers on the battle capture this, and Stop ends just the battle-start
        // subscription, so the reporter has to outlive the battle's events.
        teams->OnUnitDieCallback.Subscribe([this](lanefront::UnitBase* unit) {
            if (unit->CurrentTeam() == lanefront::TeamsType::Enemy) {
                ++kills_;
            }
            reporter_.Write("death",
                            std::string("\"team\":\"") +
                                (unit->CurrentTeam() == lanefront::TeamsType::Enemy ? "Enemy" : "Player") +
                                "\",\"unit\":\"" + std::string(engine::EnumToString(unit->CurrentClass())) +
                                "\"");
        });
    }
    battle.OnAirStrike.Subscribe([this](engine::Vector3 aim) {
        reporter_.Write("air_strike", "\"x\":" + Number(aim.x) + ",\"z\":" + Number(aim.z));
    });
    if (level) {
        // The result handler tests this Ref before use, so a battle that is gone by then gets no
        // end line.
        engine::Ref<lanefront::GameplaySceneManager> root = &battle;
        level->OnShowResult.Subscribe([this, root, level](bool win) {
            if (!root) {
                return;
            }
            lanefront::TeamsManager* teams = root->TeamsManager();
            // A missing base is reported as 0 here, though Checksum takes it as -1.
            float player = teams && teams->PlayerTeamBase() ? teams->PlayerTeamBase()->CurrentHealth() : 0;
            float enemy = teams && teams->EnemyTeamBase() ? teams->EnemyTeamBase()->CurrentHealth() : 0;
            // Frames are counted from the battle's start, not the app's: a start at 120 and an end
            // at 3720 give 3600.
            std::uint64_t frames = engine::App::Get().FrameCount() - startFrame_;
            reporter_.Write("battle_end",
                            std::string("\"result\":\"") + (win ? "win" : "loss") +
                                "\",\"time\":" + Number(level->ElapsedTime) +
                                ",\"kills\":" + std::to_string(kills_) + ",\"playerBase\":" + Number(player) +
                                ",\"enemyBase\":" + Number(enemy) + ",\"frames\":" + std::to_string(frames) +
                                ",\"checksum\":\"" + Checksum(*root) + "\"");
        });
    }
}

} // namespace app
