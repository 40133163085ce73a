// Component lookups are remembered per object, and the App keeps lists of the objects that carry a
// type; these check that neither memory goes stale.

#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// Not a Component, so looking it up has to go through the type of the whole object.
class IShape {
public:
    virtual ~IShape() = default;
    virtual int Sides() const = 0;
};

class Plain : public Component {
    LF_COMPONENT(Plain)
public:
    int value = 0;
};

// The interface is the second base, so its pointer differs from the component's.
class Square : public Component, public IShape {
    LF_COMPONENT(Square)
public:
    int Sides() const override { return 4; }
};

class GameObjectTest : public ::testing::Test {
protected:
    App app;
    GameObject& object = app.CreateGameObject("object");
};

TEST_F(GameObjectTest, LookupsFollowComponentsAddedAndDestroyedAfterThem) {
    // This failed lookup is part of the test: the remembered "none" must be dropped when a
    // component is added.
    EXPECT_EQ(object.GetComponent<Plain>(), nullptr);
    Plain& first = object.AddComponent<Plain>();
    EXPECT_EQ(object.GetComponent<Plain>(), &first) << "added after a lookup that found none";
    Plain& second = object.AddComponent<Plain>();
    EXPECT_EQ(object.GetComponents<Plain>().size(), 2u);

    app.Destroy(&first);
    // Destroy takes effect at the end of a step, so the lookup is only asked again after one.
    app.Step();
    EXPECT_EQ(object.GetComponent<Plain>(), &second) << "the destroyed one is gone";
    EXPECT_EQ(object.GetComponents<Plain>(), std::vector<Plain*>{&second});

    app.Destroy(&second);
    app.Step();
    EXPECT_EQ(object.GetComponent<Plain>(), nullptr);
    // With both Plain components gone, a lookup by the base class still finds the transform, which
    // is a component itself.
    EXPECT_EQ(object.GetComponent<Component>(), &object.GetTransform());
}

TEST_F(GameObjectTest, InterfaceLookupsGiveTheInterfacePointer) {
    Square& square = object.AddComponent<Square>();
    for (int i = 0; i < 2; ++i) { // the first asks, the second remembers
        IShape* shape = object.GetComponent<IShape>();
        ASSERT_NE(shape, nullptr);
        // The cast moves the pointer to the IShape part of the Square. Remembering the plain
        // component address and handing it out as an IShape would fail here, on the second pass if
        // not on the first.
        EXPECT_EQ(shape, static_cast<IShape*>(&square));
        EXPECT_EQ(shape->Sides(), 4);
    }
    EXPECT_EQ(object.GetComponent<Plain>(), nullptr);
}

TEST_F(GameObjectTest, ClonesAnswerWithTheirOwnComponents) {
    object.AddComponent<Plain>().value = 3;
    // This lookup makes the original remember its component before it is cloned. If the clone took
    // over that memory, it would answer with the original's component.
    ASSERT_NE(object.GetComponent<Plain>(), nullptr);
    GameObject& clone = app.Instantiate(object);
    Plain* cloned = clone.GetComponent<Plain>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_NE(cloned, object.GetComponent<Plain>());
    EXPECT_EQ(cloned->value, 3);
    EXPECT_EQ(cloned->GetGameObject().GetName(), clone.GetName());
}

// The kept lists answer as the plain finds after every kind of change: objects made before and
// after the first find, components added to old objects, hidden parents, destroyed components and
// objects, the list's compaction after many frees, clones.
TEST(AppIndexedFindTest, IndexedFindsAnswerAsThePlainFindsThroughEveryChange) {
    App app;
    auto same = [&app](const std::string& after) {
        SCOPED_TRACE(after);
        for (bool inactive : {false, true}) {
            EXPECT_EQ(app.FindIndexedObjectOfType<Plain>(inactive), app.FindObjectOfType<Plain>(inactive));
            EXPECT_EQ(app.FindIndexedObjectsOfType<IShape>(inactive),
                      app.FindObjectsOfType<IShape>(inactive));
        }
    };
    GameObject& early = app.CreateGameObject("early");
    same("an empty object, before any find");
    GameObject& parent = app.CreateGameObject("parent");
    GameObject& child = app.CreateGameObject("child", &parent.GetTransform());
    child.AddComponent<Square>();
    child.AddComponent<Plain>();
    same("a child with both");
    early.AddComponent<Plain>();
    early.AddComponent<Square>();
    same("both added to the oldest object after the lists were made");
    parent.SetActive(false);
    same("the child hidden by its parent");
    Plain* earlyPlain = early.GetComponent<Plain>();
    app.Destroy(earlyPlain);
    app.Step();
    same("the oldest object's Plain destroyed");
    early.AddComponent<Plain>();
    same("and added again");
    std::vector<GameObject*> bullets;
    for (int i = 0; i < 200; ++i) {
        GameObject& b = app.CreateGameObject("bullet");
        if (i % 3 == 0) {
            b.AddComponent<Plain>();
        }
        if (i % 5 == 0) {
            b.AddComponent<Square>();
        }
        bullets.push_back(&b);
    }
    same("many objects after the lists were made");
    // A type kept only from now on: the component types already seen are checked against it too.
    EXPECT_EQ(app.FindIndexedObjectsOfType<Square>(true), app.FindObjectsOfType<Square>(true));
    app.CreateGameObject("late").AddComponent<Square>();
    EXPECT_EQ(app.FindIndexedObjectsOfType<Square>(true), app.FindObjectsOfType<Square>(true));
    app.Destroy(&early);
    for (size_t i = 0; i + 10 < bullets.size(); ++i) {
        app.Destroy(bullets[i]);
    }
    same("destroyed, not yet freed");
    app.Step();
    same("freed, and the object list closed up");
    parent.SetActive(true);
    app.Instantiate(child);
    app.Instantiate(*bullets.back());
    same("clones");
    app.Destroy(&parent);
    app.Step();
    same("a destroyed parent with its child");
}

} // namespace
