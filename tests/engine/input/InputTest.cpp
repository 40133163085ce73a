/*
 * Drives the engine's input with queued pointer events and direct key calls, then checks what a
 * component, a subscriber and the key handlers saw. Pointer events take effect in the next
 * app.Step, which also empties the queue, so the tests push first and step afterwards. Key presses
 * run their handlers inside PressKey itself, without a step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/App.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    PointerEvent Down(float x, float y, int id = 0) { return {PointerEvent::Type::Down, id, {x, y}}; }
    App app;
    // Declared after app, so the App already exists when this is initialised.
    Input& input = Input::Get();
};

TEST_F(InputTest, PushedEventsAreSeenByTheNextFrameOnce) {
    PointerQueue* queue = app.GetService<PointerQueue>();
    ASSERT_EQ(queue, &input.Pointers());
    size_t seenInUpdate = 0;
    struct Reader : Component {
        LF_COMPONENT(Reader)
    public:
        size_t* seen = nullptr;
        void Update() override { *seen = App::Get().GetService<PointerQueue>()->Events().size(); }
    };
    // Update writes through seen without a null check, so it must be set before the first step.
    app.CreateGameObject("reader").AddComponent<Reader>().seen = &seenInUpdate;
    queue->Push(Down(10, 20));
    queue->Push({PointerEvent::Type::Up, 0, {10, 20}});
    app.Step();
    EXPECT_EQ(seenInUpdate, 2u);
    EXPECT_TRUE(queue->Events().empty()) << "cleared at the end of the frame";
    app.Step();
    EXPECT_EQ(seenInUpdate, 0u);
}

TEST_F(InputTest, PrimaryActionFiresOncePerPressWhileEnabled) {
    std::vector<Vector2> taps;
    input.PrimaryAction().OnPerformed.Subscribe([&](Vector2 p) { taps.push_back(p); });
    input.Pointers().Push(Down(5, 6));
    input.Pointers().Push({PointerEvent::Type::Move, 0, {7, 8}});
    input.Pointers().Push({PointerEvent::Type::Up, 0, {7, 8}});
    // A second pointer id pressing in the same frame is a press of its own, so one step gives two
    // taps; the move and the up add none.
    input.Pointers().Push(Down(30, 40, 2));
    app.Step();
    EXPECT_EQ(taps, (std::vector<Vector2>{{5, 6}, {30, 40}}));
    EXPECT_TRUE(input.PrimaryAction().WasPerformedThisFrame());
    app.Step();
    EXPECT_FALSE(input.PrimaryAction().WasPerformedThisFrame());

    input.PrimaryAction().Disable();
    // A press made while the action is disabled is dropped, not kept for later: after Enable the
    // count goes from 2 to 3, not 4.
    input.Pointers().Push(Down(1, 1));
    app.Step();
    EXPECT_EQ(taps.size(), 2u);
    EXPECT_FALSE(input.PrimaryAction().WasPerformedThisFrame());
    input.PrimaryAction().Enable();
    input.Pointers().Push(Down(2, 2));
    app.Step();
    EXPECT_EQ(taps.size(), 3u);
}

TEST_F(InputTest, KeyBindingsRunByNameUntilUnbound) {
    int help = 0, other = 0;
    Input::BindingId id = input.BindKey("F1", [&] { ++help; });
    input.BindKey("Escape", [&] { ++other; });
    input.PressKey("f1");
    input.PressKey("F2");
    EXPECT_EQ(help, 1) << "key names ignore case";
    EXPECT_EQ(other, 0);
    input.UnbindKey(id);
    input.PressKey("F1");
    EXPECT_EQ(help, 1);
    input.SetKeyDown("Space", true);
    EXPECT_TRUE(input.IsKeyDown("space"));
    EXPECT_FALSE(input.IsKeyDown("A"));
}

} // namespace
