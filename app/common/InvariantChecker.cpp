/*
 * Checks the state of a running battle at the end of each frame and reports what breaks the rules
 * to the log and the run report. Watch subscribes CheckFrame to the game, CheckFrame passes each
 * broken rule to Fail, and Stop unsubscribes and writes the totals. The frame time is checked in
 * menus too, the other rules only once a battle is set up. Between frames the checker remembers
 * when it first saw each unit dead, to tell whether the body is removed in time.
 */
#include "app/common/InvariantChecker.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "app/common/RunReporter.h"
#include "battle/GameplayPlayerInfo.h"
#include "battle/GameplaySceneManager.h"
#include "battle/TeamBase.h"
#include "battle/TeamsManager.h"
#include "battle/units/UnitBase.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"

namespace app {
namespace {

bool Finite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Only the first failures are written out: a broken rule tends to break on every frame after.
constexpr long long MAX_REPORTED_FAILURES = 20;

} // namespace

// The subscription holds `this`, so it has to end before the checker does. The clock starts here,
// which makes the first frame time run from this call.
void InvariantChecker::Watch(engine::App& game) {
    game_ = &game;
    lastFrame_ = std::chrono::steady_clock::now();
    listener_ = game.OnFrameEnd.Subscribe([this] { CheckFrame(); });
}

void InvariantChecker::Stop() {
    // Makes a second call harmless: the totals are written once for each Watch.
    if (!game_) {
        return;
    }
    game_->OnFrameEnd.Unsubscribe(listener_);
    game_ = nullptr;
    reporter_.Write("invariants", "\"frames\":" + std::to_string(frames_) +
                                      ",\"failures\":" + std::to_string(failures_) +
                                      ",\"maxFrameMs\":" + nlohmann::json(std::round(maxFrameMs_)).dump());
}

void InvariantChecker::Fail(const std::string& what) {
    // Counts first and then compares, so failures 1 to 20 are written and the 21st only raises the
    // total that Stop reports. The frame number comes from `game_`, so this may be called only
    // while a game is watched.
    if (++failures_ <= MAX_REPORTED_FAILURES) {
        engine::Log::Error("invariant broken at frame " + std::to_string(game_->FrameCount()) + ": " + what);
        reporter_.Write("invariant", "\"frame\":" + std::to_string(game_->FrameCount()) +
                                         ",\"what\":" + nlohmann::json(what).dump());
    }
}

void InvariantChecker::CheckFrame() {
    auto now = std::chrono::steady_clock::now();
    double ms = std::chrono::duration<double, std::milli>(now - lastFrame_).count();
    lastFrame_ = now;
    ++frames_;
    maxFrameMs_ = std::max(maxFrameMs_, ms);
    if (ms > MAX_FRAME_MS) {
        Fail("a frame took " + std::to_string(static_cast<long long>(ms)) + " ms");
    }
    lanefront::GameplaySceneManager* battle = lanefront::GameplaySceneManager::Instance();
    lanefront::TeamsManager* teams = battle ? battle->TeamsManager() : nullptr;
    if (!battle || !battle->IsSetUp() || !teams) {
        // Death times belong to one battle and are dropped when none is running.
        diedAt_.clear();
        return;
    }
    for (const lanefront::TeamBase* base : {teams->PlayerTeamBase(), teams->EnemyTeamBase()}) {
        // Written as a negated range because comparisons with NaN are false: `health < 0` would
        // let NaN through, while this form reports it.
        if (base && !(base->CurrentHealth() >= 0 && base->CurrentHealth() <= base->MaxHealth())) {
            Fail("a base's health is " + std::to_string(base->CurrentHealth()) + " of " +
                 std::to_string(base->MaxHealth()));
        }
    }
    if (const lanefront::GameplayPlayerInfo* cash = battle->GameplayPlayerInfo()) {
        // The first test catches negative cash and NaN, the second one infinity, which is above 0.
        if (!(cash->PlayerMoney() >= 0) || !std::isfinite(cash->PlayerMoney())) {
            Fail("the battle cash is " + std::to_string(cash->PlayerMoney()));
        }
    }
    std::unordered_set<const lanefront::UnitBase*> listed;
    for (const lanefront::UnitBase* unit : teams->PlayerTeam()) {
        listed.insert(unit);
    }
    for (const lanefront::UnitBase* unit : teams->EnemyTeam()) {
        listed.insert(unit);
    }
    const double t = game_->GameTime();
    // Filled afresh from the units found in this frame, so units that are gone, or alive again,
    // drop out without being erased one by one.
    std::unordered_map<const lanefront::UnitBase*, double> diedAt;
    for (lanefront::UnitBase* unit : game_->FindObjectsOfType<lanefront::UnitBase>()) {
        if (!unit->IsInitialized()) {
            continue; // a template, or one not spawned yet
        }
        const lanefront::UnitStats& s = unit->CurrentStats;
        const std::string name = unit->GetGameObject().GetName();
        // The upper limit is checked for being finite as well, since an infinite one would accept
        // any health from 0 up.
        if (!std::isfinite(s.MaxHealth) || !(s.CurrentHealth >= 0 && s.CurrentHealth <= s.MaxHealth)) {
            Fail(name + ": health " + std::to_string(s.CurrentHealth) + " of " + std::to_string(s.MaxHealth));
        }
        if (!Finite(unit->GetTransform().GetPosition())) {
            Fail(name + ": its position is not a number");
        }
        if (const engine::NavMeshAgent* agent = unit->unitNavMeshAgent.Get();
            agent && !Finite(agent->GetVelocity())) {
            Fail(name + ": its velocity is not a number");
        }
        if (!unit->IsDied()) {
            if (!listed.count(unit)) {
                Fail(name + ": alive but on no team's list");
            }
            continue;
        }
        auto seen = diedAt_.find(unit);
        // A unit first seen dead in this frame starts at the current game time; later frames carry
        // that time over.
        double since = seen == diedAt_.end() ? t : seen->second;
        diedAt[unit] = since;
        if (listed.count(unit)) {
            Fail(name + ": dead but still on its team's list");
        }
        // Leaves one second beyond the removal delay: with a delay of 3 s, a body is reported once
        // it has been dead for more than 4 s. Setting the time to now then keeps the next frame
        // from reporting it again.
        if (t - since > lanefront::TeamsManager::DEATH_REMOVAL_DELAY + 1.0) {
            Fail(name + ": dead for " + std::to_string(t - since) + " s and not removed");
            diedAt[unit] = t; // once per unit
        }
    }
    diedAt_ = std::move(diedAt);
}

} // namespace app
