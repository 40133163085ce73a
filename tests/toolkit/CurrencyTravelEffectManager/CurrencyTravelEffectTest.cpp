// The currency travel effect: pools per kind are reused before anything is cloned, objects sit
// in the plane z = 0, follow after their delay along the curve to the target and are pooled on
// arrival, and a burst that starts on its target ends at once.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "tests/engine/core/Stepping.h"
#include "toolkit/CurrencyTravelEffectManager/CurrencyTravelEffect.h"
#include "toolkit/CurrencyTravelEffectManager/CurrencyTravelStarters.h"

namespace QuillPackage::CurrencyTravelEffectManager {
namespace {

// Member order matters here: app and the two templates are declared before manager, because its
// initializer uses them while the fixture is being constructed.
class CurrencyTravelEffectTest : public ::testing::Test {
protected:
    engine::App app;
    engine::ObjectTemplate coin{"Coin"}, gem{"Gem"};
    CurrencyTravelEffectManager& manager = [this]() -> CurrencyTravelEffectManager& {
        coin.Root().AddComponent<CurrencyTravelEffectOb>();
        engine::GameObject& object = app.CreateGameObject("Effects");
        // The object is inactive while the component is added, so effectReferenceList is filled
        // before the manager wakes on SetActive(true).
        object.SetActive(false);
        auto& m = object.AddComponent<CurrencyTravelEffectManager>();
        // The position in this list is the objectIndex of a config: 0 is coin and 1 is gem.
        m.effectReferenceList = {&coin, &gem};
        object.SetActive(true);
        return m;
    }();
    engine::GameObject& counter = app.CreateGameObject("Counter");
    int arrived = 0;

    // The counter stands far from the start position in Config, so a burst has to travel before it
    // can arrive. The subscription counts one arrival per object, not per burst.
    void SetUp() override {
        counter.GetTransform().SetPosition({1000, 800, 0});
        manager.OnEffectObReachedDestination.Subscribe([this](int) { ++arrived; });
        app.Step();
    }
    // At most half a second of delay plus half a second of following, so a burst is over within
    // about 60 frames of a sixtieth of a second. The start has z = 40 on purpose: the objects must
    // still be placed at z = 0.
    CurrencyTravelEffectConfig Config(int count) {
        CurrencyTravelEffectConfig c;
        c.target = engine::Ref<engine::Transform>(&counter.GetTransform());
        c.effectCount = count;
        c.follow = CurrencyTravelFollowType::CONTINUOUS;
        c.maxDelayTime = 0.5f;
        c.maxFollowTime = 0.5f;
        c.startPosition = {100, 100, 40};
        return c;
    }
    // The search finds active objects only, so pooled ones drop out of the result while pointers
    // taken earlier still refer to them.
    std::vector<CurrencyTravelEffectBehaviour*> Flying() {
        return app.FindObjectsOfType<CurrencyTravelEffectBehaviour>();
    }
};

TEST_F(CurrencyTravelEffectTest, ObjectsDriftFollowAfterTheDelayAndArePooledOnArrival) {
    manager.InstantiateEffect(Config(6));
    std::vector<CurrencyTravelEffectBehaviour*> objects = Flying();
    ASSERT_EQ(objects.size(), 6u);
    for (CurrencyTravelEffectBehaviour* b : objects) {
        EXPECT_EQ(b->GetTransform().GetPosition().z, 0.0f) << "placed in the plane z = 0";
        EXPECT_EQ(b->movement, CurrencyTravelEffectBehaviour::Movement::Drift);
    }
    // 29 frames are about 0.48 s, just short of the 0.5 s delay; the two frames after that carry
    // the burst past it.
    enginetest::StepFrames(app, 29);
    EXPECT_EQ(objects[0]->movement, CurrencyTravelEffectBehaviour::Movement::Drift);
    enginetest::StepFrames(app, 2);
    for (CurrencyTravelEffectBehaviour* b : objects) {
        EXPECT_EQ(b->movement, CurrencyTravelEffectBehaviour::Movement::Follow)
            << "all leave after the maximum delay";
    }
    // Following takes up to 30 frames, so 40 leave a margin for the last object to arrive and be
    // pooled.
    enginetest::StepFrames(app, 40);
    EXPECT_EQ(arrived, 6);
    EXPECT_EQ(manager.PoolSize(), 6u);
    EXPECT_EQ(manager.RunningEffects(), 0u);
    EXPECT_TRUE(Flying().empty()) << "pooled objects are inactive";
}

TEST_F(CurrencyTravelEffectTest, ABurstReusesThePooledObjectsOfItsKindAndClonesTheRest) {
    manager.InstantiateEffect(Config(4));
    // 80 frames are about 1.33 s, longer than delay and follow time together, so the four objects
    // are back in the pool.
    enginetest::StepFrames(app, 80);
    ASSERT_EQ(manager.PoolSize(), 4u);
    std::size_t objectsBefore = app.ObjectCount();
    manager.InstantiateEffect(Config(10));
    EXPECT_EQ(manager.PoolSize(), 0u);
    // Ten objects are wanted and four come from the pool, so exactly six are cloned.
    EXPECT_EQ(app.ObjectCount(), objectsBefore + 6);
    EXPECT_EQ(Flying().size(), 10u);

    CurrencyTravelEffectConfig none = Config(3);
    // Only indices 0 and 1 have templates.
    none.objectIndex = 7;
    manager.InstantiateEffect(none);
    EXPECT_EQ(Flying().size(), 10u) << "an index without a template makes nothing";
}

TEST_F(CurrencyTravelEffectTest, AnObjectStartingOnItsTargetArrivesAtOnce) {
    CurrencyTravelEffectConfig c = Config(1);
    c.startPosition = {1000, 800, 0};
    manager.InstantiateEffect(c);
    // The burst is spread around its start: put the object on the target itself.
    for (CurrencyTravelEffectBehaviour* b : Flying()) {
        b->GetTransform().SetPosition({1000, 800, 0});
    }
    // One step is enough although the delay would last 30 frames: being on the target ends the
    // flight without waiting for the follow phase.
    app.Step();
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(manager.RunningEffects(), 0u);
}

TEST_F(CurrencyTravelEffectTest, TheMiddleOfScreenStarterStartsThereAndKeepsWhatItIsNotGiven) {
    engine::GameObject& middle = app.CreateGameObject("Middle");
    middle.GetTransform().SetPosition({540, 960, 0});
    auto& starter = app.CreateGameObject("Starter")
                        .AddComponent<CurrencyTravellerFromMidleOfScreenToCoinsStaticEfectStarter>();
    starter.middleOfTheScreenTransform = engine::Ref<engine::Transform>(&middle.GetTransform());
    starter.config = Config(3);
    // Set to the other value first, so that the RANDOM_DIRECTION expected below can only come from
    // SendFx.
    starter.config.create = CurrencyTravelEffectType::FIXED_DIRECTION;
    // Apart from the target, the arguments are nulls, zeros and minus ones. The start position
    // comes from the middle transform instead of the zero vector, and effectCount keeps its
    // configured 3.
    starter.SendFx(&counter.GetTransform(), nullptr, {0, 0, 0}, nullptr, 0, 0, -1, -1);
    EXPECT_EQ(starter.config.startPosition, engine::Vector3(540, 960, 0));
    EXPECT_EQ(starter.config.create, CurrencyTravelEffectType::RANDOM_DIRECTION);
    EXPECT_EQ(starter.config.effectCount, 3);
    std::vector<CurrencyTravelEffectBehaviour*> objects = Flying();
    ASSERT_EQ(objects.size(), 3u);
    for (CurrencyTravelEffectBehaviour* b : objects) {
        engine::Vector3 p = b->GetTransform().GetPosition();
        EXPECT_NEAR(p.x, 540, 120); // within the spread, after one drift step
        EXPECT_NEAR(p.y, 960, 120);
    }
}

} // namespace
} // namespace QuillPackage::CurrencyTravelEffectManager
