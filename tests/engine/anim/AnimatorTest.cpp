/*
 * Runs one small two-layer controller, parsed from JSON text, through an Animator and checks which
 * state it is in, and how far along, after a known number of frames. A parameter takes effect at
 * the next step, while Play acts at once, so the tests step after the first and can read straight
 * after the second. The time checks rest on 60 frames to the second. The last tests leave the app
 * out and check the parser's messages and loading from a file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/core/App.h"
#include "tests/engine/core/Stepping.h"

using namespace engine;

namespace {

// The any-state transitions stand among the others on purpose of no order: loading sorts them to
// the front. Face names no default state and so starts in its first one.
constexpr const char* SOLDIER = R"({
  // A soldier: idle, walking and a hit that plays once.
  "name": "Soldier",
  "parameters": [
    { "name": "isMoving", "type": "bool" },
    { "name": "isHitting", "type": "bool" },
    { "name": "moveSpeed", "type": "float", "default": 1 },
    { "name": "hp", "type": "int", "default": 3 },
    { "name": "In", "type": "trigger" }
  ],
  "layers": [
    { "name": "Base", "defaultState": "idle",
      "states": [
        { "name": "idle", "length": 1.0 },
        { "name": "walking", "length": 0.5, "speedParameter": "moveSpeed" },
        { "name": "hit", "length": 0.5, "loop": false },
        { "name": "pop", "length": 0.25, "loop": false },
        { "name": "dead", "length": 1, "loop": false }
      ],
      "transitions": [
        { "from": "idle", "to": "walking", "conditions": [ { "parameter": "isMoving" } ] },
        { "from": "walking", "to": "idle", "conditions": [ { "parameter": "isMoving", "mode": "false" } ] },
        { "from": "any", "to": "hit", "conditions": [ { "parameter": "isHitting", "mode": "true" } ] },
        { "from": "hit", "to": "idle", "exitTime": 1, "conditions": [ { "parameter": "isHitting", "mode": "false" } ] },
        { "from": "idle", "to": "pop", "conditions": [ { "parameter": "In" } ] },
        { "from": "pop", "to": "idle", "exitTime": 1 },
        { "from": "any", "to": "dead", "conditions": [ { "parameter": "hp", "mode": "less", "value": 1 } ] }
      ] },
    { "name": "Face", "states": [ { "name": "blink", "length": 2 } ] }
  ]
})";

class AnimatorTest : public ::testing::Test {
protected:
    App app;
    // Members are initialised in declaration order, so app has to stay above this reference.
    Animator& animator = app.CreateGameObject("soldier").AddComponent<Animator>(
        ParseAnimatorController(SOLDIER, "soldier.json"));

    void Steps(int n) { enginetest::StepFrames(app, n); }
};

TEST_F(AnimatorTest, StartsInDefaultStatesWithDefaultParameters) {
    EXPECT_EQ(animator.GetCurrentStateName(0), "idle");
    EXPECT_EQ(animator.GetCurrentStateName(1), "blink");
    EXPECT_EQ(animator.GetCurrentStateName(2), "") << "no such layer";
    EXPECT_EQ(animator.GetFloat("moveSpeed"), 1);
    EXPECT_EQ(animator.GetInteger("hp"), 3);
    EXPECT_FALSE(animator.GetBool("isMoving"));
    EXPECT_TRUE(animator.HasState("blink"));
    // Given a layer, the search stays on it: blink exists on layer 1 only.
    EXPECT_FALSE(animator.HasState("blink", 0));
    EXPECT_FALSE(animator.HasState("fly"));
}

TEST_F(AnimatorTest, ParametersDriveTransitions) {
    animator.SetBool("isMoving", true);
    Steps(1);
    EXPECT_TRUE(animator.IsInState("walking"));
    animator.SetBool("isMoving", false);
    Steps(1);
    EXPECT_TRUE(animator.IsInState("idle"));

    animator.SetBool("isHitting", true);
    Steps(1);
    EXPECT_TRUE(animator.IsInState("hit"));
    // 60 frames are 1 s, twice the length of hit. isHitting is still true, so the any-state
    // transition matches throughout and could start hit over.
    Steps(60);
    EXPECT_TRUE(animator.IsInState("hit")) << "any-state transition does not restart its own target";
    EXPECT_EQ(animator.GetCurrentNormalizedTime(), 1.0f) << "a state that does not loop stops at 1";
    // hit has already reached its exit time of 1, so clearing the flag is enough to leave within
    // one frame.
    animator.SetBool("isHitting", false);
    Steps(1);
    EXPECT_TRUE(animator.IsInState("idle"));

    animator.SetInteger("hp", 0);
    Steps(1);
    EXPECT_TRUE(animator.IsInState("dead"));
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheEndOfTheSourceState) {
    animator.Play("hit");
    // hit lasts 0.5 s, or 30 frames: after 29 it stands near 0.97, after 31 it is past its end.
    // Frame 30 is left untested, as rounding could put it on either side of 1.
    Steps(29);
    EXPECT_TRUE(animator.IsInState("hit"));
    EXPECT_LT(animator.GetCurrentNormalizedTime(), 1.0f);
    Steps(2);
    EXPECT_TRUE(animator.IsInState("idle"));
}

TEST_F(AnimatorTest, TriggersAreConsumedByTheTransitionTheyFire) {
    animator.SetTrigger("In");
    EXPECT_TRUE(animator.IsTriggerSet("In"));
    Steps(1);
    EXPECT_TRUE(animator.IsInState("pop"));
    EXPECT_FALSE(animator.IsTriggerSet("In"));
    // pop lasts 15 frames. After 30 it has long returned to idle, and a trigger left set would
    // have fired it again.
    Steps(30);
    EXPECT_TRUE(animator.IsInState("idle")) << "no second pop without a new trigger";

    // A trigger that no transition can use stays set until reset.
    animator.SetBool("isMoving", true);
    animator.Play("walking");
    // The only transition on In starts from idle, and isMoving keeps the animator in walking, so
    // nothing can use the trigger.
    animator.SetTrigger("In");
    Steps(5);
    EXPECT_TRUE(animator.IsTriggerSet("In"));
    animator.ResetTrigger("In");
    EXPECT_FALSE(animator.IsTriggerSet("In"));
}

TEST_F(AnimatorTest, NormalisedTimeAdvancesWithGameTimeAndSpeedAndWraps) {
    // 30 frames are 0.5 s: half of idle's 1 s and a quarter of blink's 2 s.
    Steps(30);
    EXPECT_NEAR(animator.GetCurrentNormalizedTime(0), 0.5f, 1e-4f);
    EXPECT_NEAR(animator.GetCurrentNormalizedTime(1), 0.25f, 1e-4f);
    // 75 frames in all are 1.25 s, which puts idle 0.25 into its second round.
    Steps(45);
    EXPECT_NEAR(animator.GetCurrentNormalizedTime(0), 0.25f, 1e-4f) << "looped: wraps past 1";

    // Without this the first step would lead from walking back to idle.
    animator.SetBool("isMoving", true);
    animator.Play("walking");
    animator.SetFloat("moveSpeed", 1.5f);
    Steps(10); // 1/6 s × 1.5 ÷ 0.5 s
    EXPECT_NEAR(animator.GetCurrentNormalizedTime(), 0.5f, 1e-4f);

    app.SetTimeScale(0);
    Steps(10);
    EXPECT_NEAR(animator.GetCurrentNormalizedTime(), 0.5f, 1e-4f) << "game time only";
    animator.unscaledTime = true;
    // Adds 1/12 s × 1.5 ÷ 0.5 s = 0.25, although the time scale is still 0.
    Steps(5); // a transition screen plays on real time during the pause
    EXPECT_NEAR(animator.GetCurrentNormalizedTime(), 0.75f, 1e-4f);
}

TEST_F(AnimatorTest, DisabledAnimatorDoesNotAdvanceOrTransition) {
    Steps(6);
    float before = animator.GetCurrentNormalizedTime();
    animator.SetEnabled(false);
    animator.SetBool("isMoving", true);
    Steps(20);
    EXPECT_EQ(animator.GetCurrentNormalizedTime(), before);
    EXPECT_TRUE(animator.IsInState("idle"));
    // The parameter set while the animator was off is kept, so the transition fires on the first
    // step after this.
    animator.SetEnabled(true);
    Steps(1);
    EXPECT_TRUE(animator.IsInState("walking"));
}

TEST_F(AnimatorTest, PlayJumpsToStateAndTimeOnTheLayerThatHasIt) {
    animator.Play("hit", 0, 0.4f);
    EXPECT_TRUE(animator.IsInState("hit"));
    EXPECT_NEAR(animator.GetCurrentNormalizedTime(), 0.4f, 1e-6f);
    // Layer -1 leaves the choice to the animator, which finds blink on layer 1; layer 0 stays in
    // hit.
    animator.Play("blink", -1, 0.5f);
    EXPECT_TRUE(animator.IsInState("blink", 1));
    EXPECT_NEAR(animator.GetCurrentNormalizedTime(1), 0.5f, 1e-6f);
    animator.Play("nowhere");
    EXPECT_TRUE(animator.IsInState("hit")) << "unknown state: nothing changes";
    // 3 frames take hit from 0.4 to 0.5, so the restart has something to reset.
    Steps(3);
    animator.RestartCurrentState(0);
    EXPECT_EQ(animator.GetCurrentNormalizedTime(), 0.0f);
}

TEST(AnimatorControllerTest, BrokenControllersNameTheSourceAndField) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // A message starts with the source name passed to the parser; list positions in the field path
    // count from 0.
    const Case cases[] = {
        {"{ not json", "broken.json: JSON"},
        {R"({"layers": []})", "broken.json: layers: a controller needs at least one layer"},
        {R"({"layers": [{"states": [{"name": "a", "length": 0}]}]})",
         "broken.json: layers[0].states[0].length: must be above 0 seconds"},
        {R"({"layers": [{"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "b", "exitTime": 1}]}]})",
         "broken.json: layers[0].transitions[0].to: no state named \"b\""},
        {R"({"parameters": [{"name": "p", "type": "double"}], "layers": [{"states": [{"name": "a"}]}]})",
         "broken.json: parameters[0].type: unknown parameter type \"double\""},
        {R"({"parameters": [{"name": "p", "type": "bool"}], "layers": [{"states": [{"name": "a"}],
            "transitions": [{"from": "any", "to": "a", "conditions": [{"parameter": "p", "mode": "greater", "value": 1}]}]}]})",
         "broken.json: layers[0].transitions[0].conditions[0].mode: \"greater\" needs a float or int "
         "parameter"},
        {R"({"layers": [{"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "a"}]}]})",
         "broken.json: layers[0].transitions[0]: a transition needs conditions or an exit time"},
    };
    for (const Case& c : cases) {
        try {
            ParseAnimatorController(c.text, "broken.json");
            // Reached only when nothing is thrown. An exception of another type passes the catch
            // and fails the test too.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const AnimatorControllerError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST(AnimatorControllerTest, LoadsFromAFileAndReportsAMissingOne) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lanefront-anim-XXXXXX").string();
    // mkdtemp writes the final name over the six X characters in place, so it needs the string's
    // own mutable buffer.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    std::filesystem::path dir = pattern;
    auto path = dir / "soldier.json";
    std::ofstream(path) << SOLDIER;
    auto c = LoadAnimatorController(path);
    ASSERT_EQ(c->layers.size(), 2u);
    // defaultState is an index into states, not a name.
    EXPECT_EQ(c->layers[0].states[c->layers[0].defaultState].name, "idle");
    EXPECT_EQ(c->layers[0].transitions.front().from, AnimatorTransition::ANY_STATE) << "any-state ones first";
    // Removed before the last check, so the path is sure not to exist.
    std::filesystem::remove_all(dir);
    EXPECT_THROW(LoadAnimatorController(dir / "missing.json"), AnimatorControllerError);
}

} // namespace
