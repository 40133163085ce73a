// The air strike: where it aims, its button's uses, and the rocket it drops from above the
// plane's shadow.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "battle/playeractions/PlayerActionButton.h"
#include "battle/playeractions/PlayerActions.h"
#include "core/GameAssets.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataError.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "tests/battle/ProjectileTestFixture.h"

namespace lanefront::testing {
namespace {

// A unit counts itself among its neighbours, and only a strictly higher count replaces the best so
// far, so ties go to the unit listed first.
TEST(AirStrikeHelperTest, AimsAtTheFirstUnitWithTheMostNeighbours) {
    struct Case {
        const char* name;
        std::vector<engine::Vector3> positions;
        float radius;
        engine::Vector3 expected;
    };
    // The last cases are built to fail on a near miss. With radius 3, the unit at (3, 0, 0) is
    // exactly 3 from both others and counts 3; without the boundary all would count 1 and the
    // first unit would win. With height ignored, the units at y 0 and y 5 would tie with the pair
    // at x 9 and win by being first.
    const std::vector<Case> cases = {
        {"counts 2, 3, 2, 1: the middle of the three",
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {10, 0, 0}},
         1.5f,
         {1, 0, 0}},
        {"two groups of three: the one listed first",
         {{20, 0, 0}, {-5, 0, 0}, {-5, 0, 1}, {20, 0, 1}, {-5, 0, -1}, {20, 0, -1}},
         1.5f,
         {20, 0, 0}},
        {"the radius is included", {{0, 0, 0}, {3, 0, 0}, {3, 0, 3}}, 3, {3, 0, 0}},
        {"distance is 3D: a unit high above is no neighbour",
         {{0, 0, 0}, {0, 5, 0}, {9, 0, 0}, {9, 0, 1}},
         2,
         {9, 0, 0}},
        {"nobody: the origin", {}, 1.5f, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AirStrikeHelper::GetAirStrikePosition(c.positions, c.radius), c.expected);
    }
    // A null argument gives the origin too, the same answer as an empty list.
    EXPECT_EQ(AirStrikeHelper::GetAirStrikePosition(nullptr, 1.5f), (engine::Vector3{0, 0, 0}));
}

class AirStrikeTest : public ProjectileTestFixture {
protected:
    void SetUp() override {
        ProjectileTestFixture::SetUp();
        auto t = std::make_unique<engine::ObjectTemplate>("shadow");
        engine::GameObject& plane = t->CreateChild(t->Root(), "Plane");
        // The decal sits on a child with a turn of its own, so the flight moves the root while the
        // child's forward axis shows the direction on the ground.
        plane.GetTransform().SetLocalRotation(engine::Quaternions::Euler(-90, 0, 0));
        plane.AddComponent<engine::Decal>();
        // The strike keeps a plain pointer; the template itself is owned by the templates list,
        // and moving the unique_ptr there does not move the object.
        strike.airStrikePlaneShadowDecal = t.get();
        templates.push_back(std::move(t));
        strike.rocketProjectile = rocketTemplate;
        strike.damage = 30;
        strike.airStrikeExplosionRadius = 1.5f;
        strike.planeDirection = {1, 0, 0};
        strike.planeTravelDistance = 20;
        strike.planeTravelDuration = 2;
        strike.delayToSpawnProjectile = 0.5f;
        rocket->projectileSpeed = 40;
        rocket->explosionRadius = 3;
    }

    // Wires by hand what a scene would supply. The caller has to step one frame afterwards,
    // because the button adds its listener and sets its first look in Start.
    PlayerActionButton& MakeButton() {
        auto& go = app->CreateGameObject("AirStrike");
        auto& button = go.AddComponent<engine::Button>();
        auto& icon = app->CreateGameObject("Icon", &go.GetTransform()).AddComponent<engine::Image>();
        auto& background =
            app->CreateGameObject("Background", &go.GetTransform()).AddComponent<engine::Image>();
        auto& strikeButton = go.AddComponent<PlayerActionButton>();
        strikeButton.airStrikeActionData = &strike;
        strikeButton.doActionButton = &button;
        strikeButton.iconImage = &icon;
        strikeButton.backgroundImage = &background;
        return strikeButton;
    }

    // Counting decals counts shadows, since the shadow template carries exactly one.
    size_t Shadows() const { return app->FindObjectsOfType<engine::Decal>().size(); }
    size_t Rockets() const { return app->FindObjectsOfType<RocketProjectile>().size(); }

    AirStrikeActionData strike;
};

TEST_F(AirStrikeTest, WithOneUseTheButtonGoesInactiveAndIgnoresFurtherTaps) {
    StartBattle();
    PlayerActionButton& button = MakeButton();
    app->Step(); // Start: the listener and the first look
    const engine::SpriteRegistry& sprites = engine::SpriteRegistry::Get();
    EXPECT_EQ(button.iconImage->sprite, sprites.Find(PlayerActionButton::ACTIVE_ROCKET_SPRITE));
    EXPECT_TRUE(button.backgroundImage->IsEnabled());
    ASSERT_TRUE(button.doActionButton->IsInteractable());

    button.doActionButton->Press();
    EXPECT_EQ(button.currentUses, 1);
    EXPECT_EQ(Shadows(), 1u);
    EXPECT_FALSE(button.doActionButton->IsInteractable());
    EXPECT_EQ(button.iconImage->sprite, sprites.Find(PlayerActionButton::INACTIVE_ROCKET_SPRITE));
    // Find may come back empty for an unknown name, and two nulls would satisfy the comparison
    // above, so the sprite must also exist.
    EXPECT_NE(button.iconImage->sprite, nullptr);
    EXPECT_FALSE(button.backgroundImage->IsEnabled());

    button.doActionButton->Press();
    // This call bypasses the button and its interactable state, so the limit on uses has to hold
    // inside the action as well.
    button.DoPlayerAction(); // from code too
    EXPECT_EQ(button.currentUses, 1);
    EXPECT_EQ(Shadows(), 1u);
}

TEST_F(AirStrikeTest, TheShadowCrossesTheDensestGroupAndTheRocketFallsOnItHurtingOnlyEnemies) {
    StartBattle();
    std::vector<UnitBase*> group;
    UnitBase& straggler = SpawnBody(Target(), TeamsType::Enemy, {-8, 0, 0});
    // With radius 1.5 the unit at (6, 0, 0) has the other two at distances 1.0 and 0.8 and counts
    // 3. Those two are about 1.61 apart, so each of them counts only 2.
    for (engine::Vector3 at :
         {engine::Vector3{6, 0, 0}, engine::Vector3{6.8f, 0, 0.6f}, engine::Vector3{6, 0, -0.8f}}) {
        group.push_back(&SpawnBody(Target(), TeamsType::Enemy, at));
    }
    // Stands about 0.45 m from the aim, well inside the blast, so it stays unhurt only because of
    // its team.
    UnitBase& friendInside = SpawnBody(Target(), TeamsType::Player, {6.4f, 0, 0.2f});
    std::vector<engine::Vector3> aims;
    battle->OnAirStrike.Subscribe([&aims](engine::Vector3 aim) { aims.push_back(aim); });

    AirStrikeAction().DoAction(strike);
    ASSERT_EQ(aims.size(), 1u);
    EXPECT_EQ(aims[0], (engine::Vector3{6, 0, 0})) << "the first of the three";
    std::vector<engine::Decal*> shadow = app->FindObjectsOfType<engine::Decal>();
    ASSERT_EQ(shadow.size(), 1u);
    engine::Transform& root = *shadow[0]->GetTransform().GetParent();
    // The flight is centred on the aim: 6 - 20 / 2 = -4 along x, at a height of 5.
    EXPECT_NEAR(engine::Distance(root.GetPosition(), {-4, 5, 0}), 0, 1e-4f)
        << "half the flight before the aim";
    EXPECT_NEAR(engine::Distance(shadow[0]->GetTransform().Forward(), strike.planeDirection), 0, 1e-4f)
        << "the plane's shadow points where it flies";

    // Released 50 m above the shadow as it is when the delay ends.
    engine::Vector3 shadowAtRelease;
    // The position is taken before each step, so when the loop ends it holds the shadow from just
    // before the frame that released the rocket.
    for (int i = 0; i < 120 && Rockets() == 0; ++i) {
        shadowAtRelease = root.GetPosition();
        app->Step();
    }
    ASSERT_EQ(Rockets(), 1u);
    RocketProjectile* falling = app->FindObjectsOfType<RocketProjectile>()[0];
    // The limit is 49 rather than 50 because the rocket may already have moved for a frame: 40 m/s
    // over 1/60 s is about 0.67 m.
    EXPECT_GT(falling->GetTransform().GetPosition().y, shadowAtRelease.y + 49.0f);
    // No unit fires this rocket, so the owner's team, class and range class are fixed values set
    // by the action.
    EXPECT_EQ(falling->OwnerTeam, TeamsType::Player);
    EXPECT_EQ(falling->OwnerClass, UnitClass::Rifleman);
    EXPECT_EQ(falling->OwnerRangeClass, UnitRangeClass::Melee);

    ASSERT_TRUE(RunUntilNoProjectile());
    for (UnitBase* enemy : group) {
        EXPECT_FLOAT_EQ(Lost(*enemy), 30.0f);
    }
    EXPECT_FLOAT_EQ(Lost(friendInside), 0.0f);
    EXPECT_FLOAT_EQ(Lost(straggler), 0.0f);
    StepFrames(120);
    EXPECT_EQ(Shadows(), 0u) << "the shadow goes when its flight ends";
}

TEST_F(AirStrikeTest, NoRocketFallsWhenTheShadowIsGoneBeforeTheDelayEnds) {
    StartBattle();
    SpawnBody(Target(), TeamsType::Enemy, {4, 0, 0});
    // The shadow's flight ends after 1 s, half a second before the rocket is due. The 180 frames
    // cover both moments, and rockets are looked for on each one, so even a short-lived rocket
    // would be caught.
    strike.delayToSpawnProjectile = 1.5f;
    strike.planeTravelDuration = 1;
    AirStrikeAction().DoAction(strike);
    for (int i = 0; i < 180; ++i) {
        app->Step();
        ASSERT_EQ(Rockets(), 0u) << "frame " << i;
    }
    EXPECT_EQ(Shadows(), 0u);
}

// A data kind whose action class is missing is refused when the assets load.
class OrphanStrikeActionData : public PlayerActionDataBase {
public:
    // Reads no fields, so the error expected below cannot come from the contents of the entry.
    void Read(engine::ObjectReader&) override {}
};

TEST_F(AirStrikeTest, AnActionDataKindWithoutItsActionIsRefusedWithItsFileAndField) {
    std::filesystem::path data = std::filesystem::path(folder) / "assets" / "data";
    std::filesystem::create_directories(data);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // database loads the folder.
    std::ofstream(data / "strikes.json") << R"({"id": "orphan", "type": "OrphanStrikeActionData"})";
    engine::AssetRegistry assetKinds;
    // Only the data kind is registered; no action class goes with it, and that is what the load
    // has to report.
    assetKinds.Register<OrphanStrikeActionData>("OrphanStrikeActionData");
    engine::ComponentRegistry componentKinds;
    engine::AssetDatabase db(assetKinds, componentKinds);
    engine::AssetFolders folders;
    folders.data = data.string();
    std::string errors = engine::ToString(db.Load(folders));
    // The parts of the message are looked for one by one, so its wording may change as long as it
    // names the file, the entry, the field and the kind.
    EXPECT_NE(errors.find("strikes.json"), std::string::npos) << errors;
    EXPECT_NE(errors.find("orphan"), std::string::npos) << errors;
    EXPECT_NE(errors.find("type"), std::string::npos) << errors;
    EXPECT_NE(errors.find("OrphanStrikeActionData"), std::string::npos) << errors;
    EXPECT_NE(errors.find("player action"), std::string::npos) << errors;
}

TEST_F(AirStrikeTest, TheShippedStrikeRocketReachesTheGroundFromWhereItIsReleased) {
    GameAssets assets;
    ASSERT_EQ(engine::ToString(assets.LoadShipped()), "");
    const auto* shipped = assets.Database().Get<AirStrikeActionData>("air_strike");
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(shipped->UnitActionClassName(), "AirStrikeAction");
    const auto* falling = shipped->rocketProjectile->Root().GetComponent<RocketProjectile>();
    ASSERT_NE(falling, nullptr);
    // Where the shadow is at the release, along its eased flight, against the aim point below.
    float progress = engine::Evaluate(engine::Ease::OutQuad,
                                      shipped->delayToSpawnProjectile / shipped->planeTravelDuration);
    // Progress 0.5 is right above the aim, so this is the signed distance from it. With the
    // fixture's numbers, 0.5 s of 2 s eases to 1 - 0.75² = 0.4375, and 20 * (0.4375 - 0.5) puts
    // the release 1.25 m short.
    float along = shipped->planeTravelDistance * (progress - 0.5f);
    float drop = AirStrikeAction::ROCKET_HEIGHT + AirStrikeAction::SHADOW_HEIGHT;
    float path = std::sqrt(drop * drop + along * along);
    // Speed times lifetime is the farthest the rocket can fly before it is destroyed. It has to
    // exceed the slanted path by a fifth, or the rocket could vanish in the air without exploding.
    EXPECT_GT(falling->projectileSpeed * falling->delayToDestroy, path * 1.2f)
        << "flies " << falling->projectileSpeed * falling->delayToDestroy << " m of a " << path << " m fall";
    EXPECT_LT(std::abs(along), shipped->airStrikeExplosionRadius * 2) << "released roughly over the aim";
}

} // namespace
} // namespace lanefront::testing
