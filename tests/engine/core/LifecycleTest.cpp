#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "tests/engine/core/Stepping.h"

using namespace engine;

namespace {

// Points to the running test's log, and is null between tests, when callbacks are not recorded.
std::vector<std::string>* g_log = nullptr;

class Recorder : public Component {
    LF_COMPONENT(Recorder)
public:
    std::string tag;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // Uses the tag as it is at the moment of the call, so callbacks that run before the tag is set
    // are logged as ":Awake" and the like.
    void Note(const char* what) {
        if (g_log) {
            g_log->push_back(tag + ":" + what);
        }
    }
};

// Looks for its partner in Awake; the partner is created after it in the same scene.
class FindsPartner : public Component {
    LF_COMPONENT(FindsPartner)
public:
    bool sawPartnerInAwake = false;
    bool sawPartnerInStart = false;
    void Awake() override { sawPartnerInAwake = App::Get().FindGameObject("partner") != nullptr; }
    void Start() override { sawPartnerInStart = App::Get().FindGameObject("partner") != nullptr; }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    // Runs before the fixture's members are destroyed, so callbacks made while app goes down are
    // no longer recorded.
    void TearDown() override { g_log = nullptr; }
    // On an active object Awake and OnEnable have already run, untagged, when this returns. Under
    // an inactive parent they come later and carry the tag.
    Recorder& Make(const std::string& tag, Transform* parent = nullptr) {
        auto& r = app.CreateGameObject(tag, parent).AddComponent<Recorder>();
        r.tag = tag;
        return r;
    }
    std::vector<std::string> log;
    App app;
};

TEST_F(LifecycleTest, CallbacksRunInDocumentedOrderAcrossFrames) {
    Recorder& a = Make("a");
    EXPECT_EQ(log, (std::vector<std::string>{":Awake", ":OnEnable"}))
        << "tag is set after AddComponent returns";
    log.clear();
    app.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a:Start", "a:Update", "a:LateUpdate"}));
    log.clear();
    app.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a:Update", "a:LateUpdate"}));
    log.clear();
    app.Destroy(&a.GetGameObject());
    EXPECT_TRUE(log.empty()) << "destruction waits for the end of the frame";
    app.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(LifecycleTest, DisabledComponentNeitherStartsNorUpdatesUntilEnabled) {
    Recorder& a = Make("a");
    a.SetEnabled(false);
    // Disabling calls OnDisable at once, without a step. Start has not run yet and stays owed
    // until the component is enabled, as the last check shows.
    EXPECT_EQ(log.back(), "a:OnDisable");
    log.clear();
    app.Step();
    EXPECT_TRUE(log.empty());
    log.clear();
    a.SetEnabled(true);
    app.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationParentFirst) {
    GameObject& parent = app.CreateGameObject("p");
    // Done before the component is added, so that its Awake is held back until the object is first
    // activated.
    parent.SetActive(false);
    Recorder& p = parent.AddComponent<Recorder>();
    p.tag = "p";
    Recorder& c = Make("c", &parent.GetTransform());
    (void)c;
    app.Step();
    EXPECT_TRUE(log.empty());
    parent.SetActive(true);
    // All of this happens inside SetActive, without a step. The parent finishes both callbacks
    // before the child gets its first.
    EXPECT_EQ(log, (std::vector<std::string>{"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable"}));
    log.clear();
    parent.SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"p:OnDisable", "c:OnDisable"}));
    EXPECT_FALSE(c.GetGameObject().ActiveInHierarchy());
    // Only the parent was switched off: the child keeps its own flag, and is inactive through the
    // hierarchy alone.
    EXPECT_TRUE(c.GetGameObject().ActiveSelf());
}

TEST_F(LifecycleTest, ComponentsUpdateInRegistrationOrderWhenTheyStartLate) {
    // "b" and "d" start frames after the others: they still update in their registered places,
    // also after a hole has opened before them.
    Recorder& a = Make("a");
    Recorder& b = Make("b");
    b.GetGameObject().SetActive(false);
    Recorder& c = Make("c");
    Recorder& d = Make("d");
    d.SetEnabled(false);
    Recorder& e = Make("e");
    (void)a;
    (void)e;
    app.Step();
    app.Destroy(&c.GetGameObject());
    app.Step();
    d.SetEnabled(true);
    b.GetGameObject().SetActive(true);
    app.Step();
    log.clear();
    app.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a:Update", "b:Update", "d:Update", "e:Update", "a:LateUpdate",
                                             "b:LateUpdate", "d:LateUpdate", "e:LateUpdate"}));
}

TEST_F(LifecycleTest, SceneObjectsAllExistBeforeTheFirstWakes) {
    FindsPartner* finder = nullptr;
    // The finder is made first on purpose: if objects woke as they were created, it would look for
    // a partner that did not exist yet.
    app.Scenes().Register(0, "scene", [&](App& a) {
        finder = &a.CreateGameObject("finder").AddComponent<FindsPartner>();
        a.CreateGameObject("partner");
    });
    app.Scenes().LoadSceneNow(0);
    ASSERT_NE(finder, nullptr);
    EXPECT_TRUE(finder->sawPartnerInAwake);
    EXPECT_FALSE(finder->HasStarted()) << "Start waits for the next frame's start phase";
    app.Step();
    EXPECT_TRUE(finder->sawPartnerInStart);
}

TEST_F(LifecycleTest, DestroyedObjectReadsAsEmptyAfterTheFrameAndTakesItsChildren) {
    Recorder& parent = Make("parent");
    Recorder& child = Make("child", &parent.GetTransform());
    // A Ref turns empty when its target is destroyed, where a plain pointer would dangle. One
    // refers to the component and one to the child's object, so both kinds are covered.
    Ref<Recorder> parentRef = &parent;
    Ref<GameObject> childObject = &child.GetGameObject();
    app.Step();
    app.Destroy(&parent.GetGameObject());
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    EXPECT_TRUE(parent.GetGameObject().IsMarkedForDestroy());
    app.Step();
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(parentRef.Get(), nullptr);
    EXPECT_FALSE(childObject);
    EXPECT_EQ(app.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyCountsGameTimeOnly) {
    Recorder& a = Make("a");
    Ref<Recorder> ref = &a;
    app.Destroy(&a.GetGameObject(), 0.5);
    // 29 frames of 1/60 s are about 0.483 s, just short of the delay, so the single step after the
    // pause must be the one that completes it.
    enginetest::StepFrames(app, 29);
    EXPECT_TRUE(ref);
    app.SetTimeScale(0);
    enginetest::StepFrames(app, 100);
    EXPECT_TRUE(ref) << "a paused game does not count toward the delay";
    app.SetTimeScale(1);
    app.Step();
    EXPECT_FALSE(ref) << "30 frames of 1/60 s make 0.5 s";
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        LF_COMPONENT(Spawner)
    public:
        Recorder* spawned = nullptr;
        void Update() override {
            // Spawns once only, so the second step has no new object to log.
            if (!spawned) {
                spawned = &App::Get().CreateGameObject("spawned").AddComponent<Recorder>();
                spawned->tag = "s";
            }
        }
    };
    Spawner& spawner = app.CreateGameObject("spawner").AddComponent<Spawner>();
    app.Step();
    ASSERT_NE(spawner.spawned, nullptr);
    EXPECT_FALSE(spawner.spawned->HasStarted());
    // Drops the untagged Awake and OnEnable that were recorded while the object was being created.
    log.clear();
    app.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"s:Start", "s:Update", "s:LateUpdate"}));
}

} // namespace
