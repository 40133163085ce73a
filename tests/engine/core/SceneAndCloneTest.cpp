#include <gtest/gtest.h>

#include "engine/core/App.h"

using namespace engine;

namespace {

class CloneHolder : public Component {
    LF_COMPONENT(CloneHolder)
public:
    Ref<GameObject> inner;
    Ref<Transform> outer;
    std::vector<Ref<CloneHolder>> list;
    int value = 0;
    int awakeCount = 0;
    void Awake() override { ++awakeCount; }
};

TEST(SceneTest, SingleLoadKeepsPersistentObjectsAndDestroysTheRest) {
    App app;
    Ref<GameObject> persistent, transient, fromSecond;
    app.Scenes().Register(0, "first", [&](App& a) {
        GameObject& root = a.CreateGameObject("root");
        // This call is the one difference between the two objects of the first scene, so it
        // accounts for root surviving the second load while the scenery does not.
        a.DontDestroyOnLoad(root);
        persistent = &root;
        transient = &a.CreateGameObject("scenery");
    });
    app.Scenes().Register(1, "second", [&](App& a) { fromSecond = &a.CreateGameObject("menu"); });
    app.Scenes().LoadSceneNow(0);
    std::vector<std::string> loads;
    // Subscribing after the first scene is in place keeps "first" out of the list, which then
    // holds just "second".
    app.Scenes().OnSceneLoaded.Subscribe([&](const SceneInfo& s) { loads.push_back(s.name); });

    app.Scenes().LoadScene("second");
    EXPECT_TRUE(transient) << "a load waits for the end of the frame";
    app.Step();
    EXPECT_TRUE(persistent);
    EXPECT_FALSE(transient);
    EXPECT_TRUE(fromSecond);
    EXPECT_EQ(app.Scenes().GetActiveScene().buildIndex, 1);
    EXPECT_EQ(app.Scenes().GetActiveScene().name, "second");
    EXPECT_EQ(loads, std::vector<std::string>{"second"});
}

TEST(SceneTest, AdditiveLoadAndUnload) {
    App app;
    Ref<GameObject> a1, b1;
    app.Scenes().Register(0, "a", [&](App& a) { a1 = &a.CreateGameObject("a1"); });
    app.Scenes().Register(1, "b", [&](App& a) { b1 = &a.CreateGameObject("b1"); });
    app.Scenes().LoadSceneNow(0);
    app.Scenes().LoadScene(1, LoadSceneMode::Additive);
    app.Step();
    EXPECT_TRUE(a1);
    EXPECT_TRUE(b1);
    // An additive load leaves the active scene as it was, although "b" now has live objects too.
    EXPECT_EQ(app.Scenes().GetActiveScene().name, "a");
    app.Scenes().UnloadScene("b");
    app.Step();
    EXPECT_TRUE(a1);
    EXPECT_FALSE(b1);
    // No scene is registered under index 7, and the request reports this by returning null.
    EXPECT_EQ(app.Scenes().LoadScene(7), nullptr);
}

TEST(CloneTest, ReferencesInsideTheTemplateFollowTheClone) {
    App app;
    GameObject& outside = app.CreateGameObject("outside");
    ObjectTemplate tmpl("unit");
    GameObject& root = tmpl.Root();
    GameObject& chest = tmpl.CreateChild(root, "chest");
    CloneHolder& h = root.AddComponent<CloneHolder>();
    CloneHolder& chestHolder = chest.AddComponent<CloneHolder>();
    h.inner = &chest;
    h.outer = &outside.GetTransform();
    h.list = {&chestHolder, &h};
    h.value = 7;
    EXPECT_EQ(h.awakeCount, 0) << "template objects never run";

    GameObject& clone = app.Instantiate(root, Vector3{3, 0, 1}, Quaternions::Identity);
    CloneHolder* ch = clone.GetComponent<CloneHolder>();
    ASSERT_NE(ch, nullptr);
    Transform* cloneChest = clone.GetTransform().Find("chest");
    ASSERT_NE(cloneChest, nullptr);
    EXPECT_EQ(ch->inner.Get(), &cloneChest->GetGameObject());
    EXPECT_EQ(ch->outer.Get(), &outside.GetTransform()) << "outside references keep their target";
    ASSERT_EQ(ch->list.size(), 2u);
    EXPECT_EQ(ch->list[0].Get(), cloneChest->GetGameObject().GetComponent<CloneHolder>());
    EXPECT_EQ(ch->list[1].Get(), ch);
    EXPECT_EQ(ch->value, 7);
    EXPECT_EQ(ch->awakeCount, 1);
    EXPECT_EQ(clone.GetTransform().GetPosition(), (Vector3{3, 0, 1}));
    EXPECT_EQ(h.inner.Get(), &chest) << "the template is untouched";
}

TEST(CloneTest, CloneUnderParentOfALiveObject) {
    App app;
    GameObject& parent = app.CreateGameObject("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    GameObject& original = app.CreateGameObject("original");
    original.SetActive(false);
    CloneHolder& h = original.AddComponent<CloneHolder>();
    GameObject& clone =
        app.Instantiate(original, Vector3{1, 2, 3}, Quaternions::Euler(0, 90, 0), &parent.GetTransform());
    EXPECT_EQ(clone.GetTransform().GetParent(), &parent.GetTransform());
    EXPECT_NEAR(clone.GetTransform().GetPosition().x, 1, 1e-5);
    EXPECT_NEAR(clone.GetTransform().GetLocalPosition().x, -9, 1e-5);
    EXPECT_FALSE(clone.ActiveSelf());
    EXPECT_EQ(clone.GetComponent<CloneHolder>()->awakeCount, 0) << "an inactive clone sleeps until activated";
    EXPECT_EQ(h.awakeCount, 0);
}

} // namespace
