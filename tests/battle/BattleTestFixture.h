/*
 * Gives battle tests a complete scene and a way to switch card effects on by hand. SetUp registers
 * the unit templates, wires the managers together on one object and points them at data held by
 * the fixture. A test then adjusts that data, calls StartBattle, makes unit kinds with Kind,
 * places units with Spawn and advances time with StepFrames. FakeCardEffects stands beside this
 * flow: its lists are plain values until Sync finds the running battle through
 * GameplaySceneManager::Instance and rebuilds the active effects from them.
 */
#pragma once
// A small battle built in code on a fresh App: two bases on a lane along x (player at x = -20,
// enemy at x = +20, spawn lines of no length so spawns land on the line's centre), the teams
// manager, the level manager, the enemy controller and the battle root, set up at once instead
// of after a camera zoom. Unit kinds are test kinds with a melee blow; templates carry only the
// unit component, so units move only when a test moves them.

#include <map>
#include <memory>
#include <vector>

#include "battle/EnemyAIManager.h"
#include "battle/GameplaySceneManager.h"
#include "battle/LevelData.h"
#include "battle/LevelManager.h"
#include "battle/TeamBase.h"
#include "battle/TeamsManager.h"
#include "battle/units/CombatUnitHandler.h"
#include "battle/units/UnitActions.h"
#include "battle/units/UnitBase.h"
#include "catalog/UnitsDataManager.h"
#include "core/GameManager.h"
#include "engine/random/Random.h"
#include "roguelike/RoguelikeManager.h"
#include "roguelike/cards/CardEffects.h"
#include "tests/core/GameTestFixture.h"

namespace lanefront::testing {

// The authored values of the cards a test chooses by hand. Sync() turns them into real card
// assets and effects, active in the battle's roguelike manager as if each had been tapped.
struct HideTargetEffectValues {
    // Both filters default to their none value, so a test names just the filters it cares about;
    // Sync copies them to the card unchanged.
    UnitRangeClass affectedEnemyRangeClass = UnitRangeClass::None;
    UnitClass classToHide = UnitClass::NONE;
};
// Tests fill these structs with braces, as in {{UnitClass::NONE, UnitRangeClass::None, 100}}, so
// the order of the fields is part of how they are used: swapping two of them breaks or silently
// changes such a test.
struct BlockHitsEffectValues {
    UnitClass PlayerClassToBlock = UnitClass::NONE;
    UnitRangeClass EnemyRangeClassAffected = UnitRangeClass::None;
    // Counted in percentage points, not as a fraction: the blocked blow test sets 100 and expects
    // the blow to cost no health.
    float PercentageToBlock = 0;
};
struct IncreaseDamageEffectValues {
    UnitClass PlayerClassToIncreaseDamage = UnitClass::NONE;
    UnitClass EnemyAffectedClass = UnitClass::NONE;
    float PercentageToIncrease = 0;
};
struct DecreaseDamageEffectValues {
    UnitClass PlayerClassToReceiveLessDamage = UnitClass::NONE;
    UnitRangeClass EnemyRangeClassAffected = UnitRangeClass::None;
    float PercentageToDecrease = 0;
};
// Holds a list where the other effects hold a single class, so one entry, and therefore one card,
// can cover several player classes.
struct ExplosionAreaEffectValues {
    std::vector<UnitClass> AffectedPlayerClasses;
    float PercentageToIncrease = 0;
};
struct DoubleActionEffectValues {
    UnitClass ClassToDoubleHit = UnitClass::NONE;
};
// The amount is a whole number, unlike the percentages of the damage effects; the price and spawn
// effects below count the same way.
struct ProjectilePenetrationEffectValues {
    UnitClass AffectedClass = UnitClass::NONE;
    int AmountToIncrease = 0;
};
struct IncreaseCashProductionEffectValues {
    float TimePercentageToDecrease = 0;
};
struct DecreaseUnitPriceEffectValues {
    UnitClass AffectedClass = UnitClass::NONE;
    int AmountToDecrease = 0;
};
struct IncreaseSpawnAmountEffectValues {
    UnitClass AffectedClass = UnitClass::NONE;
    int AmountToIncrease = 0;
};

// Each list entry becomes one card, so two entries in a list give two active effects. Editing a
// list changes nothing in the battle until Sync runs again, and an emptied list removes its
// effects at that next Sync.
struct FakeCardEffects {
    std::vector<HideTargetEffectValues> hide;
    std::vector<BlockHitsEffectValues> block;
    std::vector<IncreaseDamageEffectValues> increase;
    std::vector<DecreaseDamageEffectValues> decrease;
    std::vector<ExplosionAreaEffectValues> explosion;
    std::vector<DoubleActionEffectValues> doubleAction;
    std::vector<ProjectilePenetrationEffectValues> penetration;
    std::vector<IncreaseCashProductionEffectValues> production;
    std::vector<DecreaseUnitPriceEffectValues> price;
    std::vector<IncreaseSpawnAmountEffectValues> spawn;
    // Sync reads this list without emptying it, so the same offer is rebuilt on each call until
    // the test changes it.
    std::vector<UnitClass> onPull; // add-unit cards waiting in the offer
    // Zero means that no attack card is made at all, not a card that adds nothing.
    float attackBoostPercent = 0;  // one attack card for both teams and every kind

    // Replaces the live helper's active effects (and offer) with these values.
    void Sync() {
        // Without a battle or its roguelike manager Sync returns quietly and leaves the earlier
        // cards alone, so values set before the battle root exists need another Sync later.
        GameplaySceneManager* battle = GameplaySceneManager::Instance();
        RoguelikeManager* roguelike = battle ? battle->RogueLikeManager() : nullptr;
        if (!roguelike) {
            return;
        }
        // Comes before the helper is fetched, since the helper is taken from the manager. It runs
        // on each Sync, so it has to bear being repeated.
        roguelike->Initialize();
        RoguelikeCardsHelperBase* helper = roguelike->CardsHelper();
        // The helper drops its effects before the cards that supplied them are destroyed by
        // assets.clear(); the other way round it would still hold effects of cards that are gone.
        helper->ClearActiveEffects();
        helper->EffectsOnPullList.clear();
        assets.clear();
        for (const auto& v : hide) {
            auto& d = Make<HideTargetRoguelikeCardData>();
            d.affectedEnemyRangeClass = v.affectedEnemyRangeClass;
            d.classToHide = v.classToHide;
        }
        for (const auto& v : block) {
            auto& d = Make<BlockHitsByRangeClassRoguelikeCardData>();
            d.playerClassToBlock = v.PlayerClassToBlock;
            d.enemyRangeClassAffected = v.EnemyRangeClassAffected;
            d.percentageToBlock = v.PercentageToBlock;
        }
        for (const auto& v : increase) {
            auto& d = Make<IncreaseDamageReceivedRoguelikeCardData>();
            d.playerClassToIncreaseDamage = v.PlayerClassToIncreaseDamage;
            d.enemyAffectedClass = v.EnemyAffectedClass;
            d.percentageToIncrease = v.PercentageToIncrease;
        }
        for (const auto& v : decrease) {
            auto& d = Make<DecreaseDamageReceivedRoguelikeCardData>();
            d.playerClassToReceiveLessDamage = v.PlayerClassToReceiveLessDamage;
            d.enemyRangeClassAffected = v.EnemyRangeClassAffected;
            d.percentageToDecrease = v.PercentageToDecrease;
        }
        for (const auto& v : explosion) {
            auto& d = Make<IncreaseExplosionAreaRoguelikeCardData>();
            d.affectedPlayerClasses = v.AffectedPlayerClasses;
            d.percentageToIncrease = v.PercentageToIncrease;
        }
        for (const auto& v : doubleAction) {
            Make<DoubleActionRogueLikeCardData>().classToDoubleHit = v.ClassToDoubleHit;
        }
        for (const auto& v : penetration) {
            auto& d = Make<ProjectilePenetrationRoguelikeCardData>();
            d.affectedClass = v.AffectedClass;
            d.amountToIncrease = v.AmountToIncrease;
        }
        for (const auto& v : production) {
            Make<IncreaseCashProductionRoguelikeCardData>().timePercentageToDecrease =
                v.TimePercentageToDecrease;
        }
        for (const auto& v : price) {
            auto& d = Make<DecreaseUnitPriceRoguelikeCardData>();
            d.affectedClass = v.AffectedClass;
            d.amountToDecrease = v.AmountToDecrease;
        }
        for (const auto& v : spawn) {
            auto& d = Make<IncreaseSpawnAmountRoguelikeCardData>();
            d.affectedClass = v.AffectedClass;
            d.amountToIncrease = v.AmountToIncrease;
        }
        // The team is left at NONE here because this one card stands for both teams.
        if (attackBoostPercent != 0) {
            auto& d = Make<IncreaseAttackRoguelikeCardData>();
            d.affectedTeam = TeamsType::NONE;
            d.statsPercentage = attackBoostPercent;
        }
        // Effects are requested after all the cards have their values, so none is taken from a
        // half-filled card. They become active in the order of the blocks above, hide first and
        // attack boost last, whichever list the test filled first.
        for (const auto& card : assets) {
            helper->AddActiveEffect(card->GetCardEffect());
        }
        // Offered cards go to the pull list and not to the active effects, so they wait for a
        // choice. The class is set before the effect is taken, and the card moves into offered so
        // that it outlives this turn of the loop.
        for (UnitClass unitClass : onPull) {
            auto specific = std::make_unique<AddSpecificUnitRoguelikeCardData>();
            specific->unitClass = unitClass;
            helper->EffectsOnPullList.push_back(specific->GetCardEffect());
            offered.push_back(std::move(specific));
        }
    }

private:
    // Creates a default card, stores it and hands back a reference to fill in. The reference stays
    // good while more cards are added, because the vector moves its pointers when it grows and not
    // the cards themselves.
    template <class Data>
    Data& Make() {
        auto data = std::make_unique<Data>();
        Data& ref = *data;
        assets.push_back(std::move(data));
        return ref;
    }
    // Owns the cards behind the active effects and is emptied at the start of each full Sync.
    std::vector<std::unique_ptr<RoguelikeCardDataBase>> assets;
    // Owns the cards behind the offer. It is not emptied by Sync, so cards offered by earlier
    // calls stay alive as long as this object.
    std::vector<std::unique_ptr<RoguelikeCardDataBase>> offered;
};

// The fixture owns the data (templates, kinds, level, waves, roguelike levels) while the App's
// objects own the components. The managers are handed addresses of the data members, so these have
// to stay in place while a battle runs.
class BattleTestFixture : public GameTestFixture {
protected:
    static constexpr float PLAYER_BASE_X = -20;
    static constexpr float ENEMY_BASE_X = 20;

    void SetUp() override {
        GameTestFixture::SetUp();
        // A fixed seed makes the random draws start from the same point in each test, so a result
        // can be repeated.
        engine::Random::InitState(7);
        // Made before any kind, since Kind stores its address in each UnitInfo.
        blow = std::make_unique<HitCloseToTargetUnitActionData>();
        // Three classes for two teams give six templates. A kind of a class outside this list has
        // no template registered here.
        for (UnitClass kind : {UnitClass::Rifleman, UnitClass::Shield, UnitClass::Drone}) {
            for (TeamsType team : {TeamsType::Player, TeamsType::Enemy}) {
                auto t = std::make_unique<engine::ObjectTemplate>("unit");
                auto& unit = t->Root().AddComponent<NormalUnit>();
                unit.ragdollHandler = &t->Root().AddComponent<RagdollUnitHandler>();
                unit.timeToHitOnAnimation = 0.25f;
                // The raw address is registered before the owning pointer moves into templates;
                // the move leaves the template where it is, so the address stays right.
                templatesData.unitTemplatesInfo.push_back({kind, team, t.get()});
                templates.push_back(std::move(t));
            }
        }
        auto& catalogObject = app->CreateGameObject("Catalog");
        auto& catalog = catalogObject.AddComponent<UnitsDataManager>();
        catalog.unitTemplatesData = &templatesData;
        auto& game = catalogObject.AddComponent<GameManager>();
        game.unitsDataManager = &catalog;

        // A test that wants another maximum writes it before StartBattle, as the base bar test
        // does with 150.
        level.playerBaseMaxHealth = 1000;
        level.enemyBaseMaxHealth = 1000;
        level.enemyLevelData = &waves;

        playerBase = &MakeBase("PlayerBase", TeamsType::Player, PLAYER_BASE_X);
        enemyBase = &MakeBase("EnemyBase", TeamsType::Enemy, ENEMY_BASE_X);
        auto& root = app->CreateGameObject("Battle");
        teams = &root.AddComponent<TeamsManager>();
        teams->playerTeamBase = playerBase;
        teams->enemyTeamBase = enemyBase;
        levelManager = &root.AddComponent<LevelManager>();
        levelManager->debugLevelData = &level;
        enemies = &root.AddComponent<EnemyAIManager>();
        battle = &root.AddComponent<GameplaySceneManager>();
        battle->teamsManager = teams;
        battle->levelManager = levelManager;
        battle->enemyAIManager = enemies;
        // The upgrade flow without its battle-start choice, so a battle runs at once.
        roguelikeData.levels = {{0, false}, {100, false}, {100, false}};
        roguelike = &root.AddComponent<RoguelikeManager>();
        roguelike->data = &roguelikeData;
        roguelike->IgnoreFirstRoguelikeCard();
        battle->rogueLikeManager = roguelike;
    }

    TeamBase& MakeBase(const char* name, TeamsType team, float x) {
        auto& go = app->CreateGameObject(name);
        // Position, team and spawn line are set before the first frame is stepped, so that frame
        // already sees the finished base.
        go.GetTransform().SetPosition({x, 0, 0});
        auto& base = go.AddComponent<TeamBase>();
        base.team = team;
        base.spawnLineLimit = 0;
        return base;
    }

    // Starts the battle (first frame) and runs its set-up without the camera zoom.
    void StartBattle() {
        // The frame comes first so that the components made in SetUp have had their first update
        // when the battle's own set-up uses them.
        app->Step();
        battle->SetUp();
    }

    // Builds a new UnitInfo on each call, even for equal arguments. Its default targets cover
    // ground and air, so a test narrows them just when targeting matters.
    const UnitInfo& Kind(UnitClass kind, UnitType type, float range, float attack = 10, float attackSpeed = 1,
                         float health = 100,
                         std::vector<UnitType> targets = {UnitType::GROUND, UnitType::AERIAL}) {
        auto info = std::make_unique<UnitInfo>();
        info->unitClass = kind;
        info->unitType = type;
        // The limit itself counts as melee: a range of 3 gives Melee, 3.5 gives Ranged. Card
        // effects that filter by range class depend on this.
        info->unitRangeClass = range > 3 ? UnitRangeClass::Ranged : UnitRangeClass::Melee;
        info->targetTypes = std::move(targets);
        info->stats.MaxHealth = info->stats.CurrentHealth = health;
        info->stats.Attack = attack;
        info->stats.BaseAttackSpeed = attackSpeed;
        info->stats.RangeToHit = range;
        // Units notice targets 3 further away than they can hit: a range of 1.5 gives a search
        // range of 4.5. Duels meant to stay apart need more distance than that.
        info->stats.RangeToFindTarget = range + 3;
        info->stats.Speed = 2;
        info->baseAttackAction = blow.get();
        infos.push_back(std::move(info));
        // The reference lasts as long as the fixture, because infos holds pointers and its growth
        // does not move the kinds.
        return *infos.back();
    }

    // Spawns a unit and moves it to `at` before the next frame.
    UnitBase& Spawn(const UnitInfo& info, TeamsType team, engine::Vector3 at) {
        // The unit first appears wherever the teams manager puts it, and its position is then
        // overwritten.
        UnitBase* unit = teams->InstantiateUnit(&info, team);
        EXPECT_NE(unit, nullptr);
        unit->GetTransform().SetPosition(at);
        // The transform was changed behind the teams manager's back, so it is told to read
        // positions again before anything looks for targets.
        teams->RefreshPositions();
        return *unit;
    }

    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) {
            app->Step();
        }
    }

    std::unique_ptr<HitCloseToTargetUnitActionData> blow;
    // The unit templates come first; derived fixtures append their own, so code that walks this
    // list has to check what each one carries.
    std::vector<std::unique_ptr<engine::ObjectTemplate>> templates;
    std::vector<std::unique_ptr<UnitInfo>> infos;
    UnitTemplatesData templatesData;
    EnemyLevelData waves;
    LevelData level;
    // These pointers are null until SetUp and refer to components on the App's objects, which the
    // fixture does not own.
    TeamBase* playerBase = nullptr;
    TeamBase* enemyBase = nullptr;
    TeamsManager* teams = nullptr;
    LevelManager* levelManager = nullptr;
    EnemyAIManager* enemies = nullptr;
    GameplaySceneManager* battle = nullptr;
    RoguelikeData roguelikeData;
    RoguelikeManager* roguelike = nullptr;
};

} // namespace lanefront::testing
