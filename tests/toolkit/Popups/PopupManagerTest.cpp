// The popup queue: the highest priority shows first and the rest wait their turn, equal ones in
// the order they came, a higher one goes on top at once and the covered one is back when it
// closes, ForcePopup waits while a popup is on screen; the entrance plays on real time.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "tests/engine/core/Stepping.h"
#include "toolkit/Popups/PopUpAnimated.h"
#include "toolkit/Popups/PopupExample.h"
#include "toolkit/Popups/PopupManager.h"

namespace QuillPackage::Popups {
namespace {

// Feeds the manager inactive templates and watches which clone is active, by name, and which
// callbacks have run. Most of the tests need no frame steps, because showing and hiding take
// effect within the call.
class PopupManagerTest : public ::testing::Test {
protected:
    engine::App app;
    PopupManager& manager = app.CreateGameObject("Popups").AddComponent<PopupManager>();
    std::vector<std::string> closed;

    // A template on an inactive object, as authored popups wait to be cloned.
    PopupExample* Template(const std::string& name, int priority) {
        engine::GameObject& object = app.CreateGameObject(name);
        // Deactivated before the component is added, so the template itself does not wake or count
        // as a popup on screen.
        object.SetActive(false);
        PopupExample& popup = object.AddComponent<PopupExample>();
        popup.priority = priority;
        // Captures the name by value because the callback outlives this call; the clone shown on
        // screen carries it along.
        popup.OnClosePopupCallback = [this, name] { closed.push_back(name); };
        return &popup;
    }
    // Clones keep the name of their template, so the names given to Template can be compared
    // directly.
    std::string Shown() const {
        PopupItem* active = manager.ActivePopup();
        return active ? active->GetGameObject().GetName() : "none";
    }
};

TEST_F(PopupManagerTest, TheHigherPriorityShowsFirstAndTheOtherWhenItCloses) {
    manager.ShowPopup(Template("five", 5));
    manager.ShowPopup(Template("three", 3));
    EXPECT_EQ(Shown(), "five");
    // Hiding brings up the next waiting popup before the call returns, so Shown can be checked
    // without a step.
    manager.ActivePopup()->HidePopup();
    EXPECT_EQ(Shown(), "three");
    manager.ActivePopup()->HidePopup();
    EXPECT_EQ(Shown(), "none");
    EXPECT_EQ(closed, (std::vector<std::string>{"five", "three"}));
}

TEST_F(PopupManagerTest, EqualPrioritiesShowInTheOrderTheyCame) {
    PopupExample* first = Template("first", 4);
    PopupExample* second = Template("second", 4);
    manager.ShowPopup(first);
    manager.ShowPopup(second);
    EXPECT_EQ(Shown(), "first");
    manager.ActivePopup()->HidePopup();
    EXPECT_EQ(Shown(), "second");
}

TEST_F(PopupManagerTest, AHigherRequestGoesOnTopAtOnceAndTheCoveredOneIsBackAfterIt) {
    manager.ShowPopup(Template("five", 5));
    // Kept as a pointer because a second clone would have the same name; only the address shows
    // that the covered popup itself came back.
    PopupItem* five = manager.ActivePopup();
    manager.ShowPopup(Template("seven", 7));
    EXPECT_EQ(Shown(), "seven");
    manager.ActivePopup()->HidePopup();
    EXPECT_EQ(manager.ActivePopup(), five) << "the covered popup is not cloned a second time";
    // After a frame the closed "seven" is gone. The templates are inactive and not found, which
    // leaves the single clone of "five".
    app.Step();
    EXPECT_EQ(app.FindObjectsOfType<PopupExample>().size(), 1u);
}

TEST_F(PopupManagerTest, AForcedPopupWaitsWhileOneIsOnScreen) {
    manager.ShowPopup(Template("five", 5));
    int calls = 0;
    // A null result means the popup was queued rather than shown; its callback is kept until it
    // has had its turn and closes.
    EXPECT_EQ(manager.ForcePopup(Template("two", 2), [&calls] { ++calls; }), nullptr);
    EXPECT_EQ(Shown(), "five");
    manager.ActivePopup()->HidePopup();
    EXPECT_EQ(Shown(), "two");
    manager.ActivePopup()->HidePopup();
    EXPECT_EQ(calls, 1) << "the forced popup's callback replaced its own";
    // With the screen empty the same call shows the popup at once and returns it.
    PopupItem* now = manager.ForcePopup(Template("one", 1));
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now, manager.ActivePopup());
}

TEST_F(PopupManagerTest, TheEntranceFadesAndGrowsInATenthOfASecondOfRealTime) {
    engine::GameObject& popup = app.CreateGameObject("Popup");
    // Inactive until both panels are assigned, since the entrance begins on activation.
    popup.SetActive(false);
    engine::GameObject& content = app.CreateGameObject("Content", &popup.GetTransform());
    engine::Image& dim = popup.AddComponent<engine::Image>();
    PopUpAnimated& anim = popup.AddComponent<PopUpAnimated>();
    anim.blockingPanel = engine::Ref<engine::Image>(&dim);
    anim.infoPanel = engine::Ref<engine::Transform>(&content.GetTransform());
    // Game time stands still, so progress below can only come from real time.
    app.SetTimeScale(0);
    popup.SetActive(true);
    // Activation sets the hidden state immediately, before a frame could draw the popup at full
    // size.
    EXPECT_FLOAT_EQ(dim.color.a, 0);
    EXPECT_FLOAT_EQ(content.GetTransform().GetLocalScale().x, 0);
    // Three frames are about half of the tenth of a second, so the scale must be strictly between
    // its ends. The wide bounds leave room for the easing.
    enginetest::StepFrames(app, 3);
    EXPECT_GT(content.GetTransform().GetLocalScale().x, 0.2f);
    EXPECT_LT(content.GetTransform().GetLocalScale().x, 1.0f);
    // Eight frames in total are about 0.13 s, past the end, where the panel rests at 0.85 alpha
    // rather than fully opaque.
    enginetest::StepFrames(app, 5);
    EXPECT_FLOAT_EQ(dim.color.a, 0.85f);
    EXPECT_FLOAT_EQ(content.GetTransform().GetLocalScale().x, 1);
}

} // namespace
} // namespace QuillPackage::Popups
