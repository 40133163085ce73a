#pragma once
// The battle the rules benchmarks measure: N units a side locked in a melee across the middle of
// the lane, health out of reach so the fight keeps its size, no navigation agents (the rules
// alone). Built in place inside a running App; the members are what the scene points into, so it
// neither copies nor moves.

#include "battle/GameplaySceneManager.h"
#include "battle/LevelData.h"
#include "battle/LevelManager.h"
#include "battle/TeamBase.h"
#include "battle/TeamsManager.h"
#include "battle/units/UnitActions.h"
#include "battle/units/UnitBase.h"
#include "catalog/UnitsDataManager.h"
#include "core/GameManager.h"
#include "engine/core/App.h"
#include "engine/random/Random.h"
#include "roguelike/RoguelikeManager.h"

namespace lanefront::bench {

class MeleeLaneBattle {
public:
    explicit MeleeLaneBattle(engine::App& app) : app_(app), unitTemplate_("unit") {
        info_.unitClass = UnitClass::Rifleman;
        info_.targetTypes = {UnitType::GROUND, UnitType::AERIAL};
        info_.stats = {1e9f, 1e9f, 1, 1, 2.5f, 6, 2};
        info_.baseAttackAction = &blow_;
        unitTemplate_.Root().AddComponent<NormalUnit>();
        templates_.unitTemplatesInfo = {{UnitClass::Rifleman, TeamsType::Player, &unitTemplate_},
                                        {UnitClass::Rifleman, TeamsType::Enemy, &unitTemplate_}};
        auto& catalogObject = app.CreateGameObject("Catalog");
        auto& catalog = catalogObject.AddComponent<UnitsDataManager>();
        catalog.unitTemplatesData = &templates_;
        catalogObject.AddComponent<GameManager>().unitsDataManager = &catalog;
        level_.playerBaseMaxHealth = level_.enemyBaseMaxHealth = 1e9f;
        level_.enemyLevelData = &waves_;

        auto& playerBaseObject = app.CreateGameObject("PlayerBase");
        playerBaseObject.GetTransform().SetPosition({-30, 0, 0});
        auto& playerBase = playerBaseObject.AddComponent<TeamBase>();
        auto& enemyBaseObject = app.CreateGameObject("EnemyBase");
        enemyBaseObject.GetTransform().SetPosition({30, 0, 0});
        auto& enemyBase = enemyBaseObject.AddComponent<TeamBase>();
        enemyBase.team = TeamsType::Enemy;
        root_ = &app.CreateGameObject("Battle");
        teams_ = &root_->AddComponent<TeamsManager>();
        teams_->playerTeamBase = &playerBase;
        teams_->enemyTeamBase = &enemyBase;
        levelManager_ = &root_->AddComponent<LevelManager>();
        levelManager_->debugLevelData = &level_;
    }
    MeleeLaneBattle(const MeleeLaneBattle&) = delete;
    MeleeLaneBattle& operator=(const MeleeLaneBattle&) = delete;

    // The battle object, for managers a benchmark adds before the set-up.
    engine::GameObject& Root() { return *root_; }

    // Adds the battle root over what is built (and what the caller added), then sets it up.
    GameplaySceneManager& SetUp() {
        auto& battle = root_->AddComponent<GameplaySceneManager>();
        battle.teamsManager = teams_;
        battle.levelManager = levelManager_;
        battle.rogueLikeManager = root_->GetComponent<RoguelikeManager>();
        app_.Step();
        battle.SetUp();
        return battle;
    }

    // `perSide` units a side; the fighting mass grows in depth with the army, a few metres of
    // lane per hundred units.
    void FillLane(int perSide) {
        engine::RandomGenerator layout(5);
        float depth = 2.0f + 0.04f * static_cast<float>(perSide);
        for (int i = 0; i < perSide; ++i) {
            for (TeamsType team : {TeamsType::Player, TeamsType::Enemy}) {
                UnitBase* unit = teams_->InstantiateUnit(&info_, team);
                float side = team == TeamsType::Player ? -1.0f : 1.0f;
                unit->GetTransform().SetPosition(
                    {side * layout.Range(0.0f, depth), 0, layout.Range(-8.0f, 8.0f)});
            }
        }
        teams_->RefreshPositions();
        app_.Step();
    }

private:
    engine::App& app_;
    HitCloseToTargetUnitActionData blow_;
    UnitInfo info_;
    engine::ObjectTemplate unitTemplate_;
    UnitTemplatesData templates_;
    EnemyLevelData waves_;
    LevelData level_;
    engine::GameObject* root_ = nullptr;
    TeamsManager* teams_ = nullptr;
    LevelManager* levelManager_ = nullptr;
};

} // namespace lanefront::bench
