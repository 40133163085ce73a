/*
 * Checks the static helpers of HelperFunctionsUtility group by group: coroutine sequences, text
 * and numbers, geometry, containers and random picks, transforms, and nested types. Tests that
 * need frames use a fixture that owns an App and a Runner component; they start a sequence on the
 * runner, step the app by hand and compare a call counter, a log or a transform. A step lasts 1/60
 * s, so 0.5 s of game time is 30 steps. Tests of random helpers draw many times and check
 * properties that must hold for whatever is drawn.
 */
#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/CoroutineScheduler.h"
#include "toolkit/Utility/HelperFunctionsUtility.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/core/Stepping.h"

using namespace engine;
using QuillPackage::Utility::ArgumentError;
using QuillPackage::Utility::HelperFunctionsUtility;
using QuillPackage::Utility::InvalidOperationError;

namespace {

enum class Fruit { Apple, Pear, Plum };

} // namespace

// An explicit specialization has to stand in a namespace that encloses QuillPackage::Utility, so
// the unnamed namespace is closed before it and opened again after it. It must also be declared
// before anything uses EnumValues<Fruit>.
template <>
struct QuillPackage::Utility::EnumValues<Fruit> {
    static constexpr std::array values{Fruit::Apple, Fruit::Pear, Fruit::Plum};
};

namespace {

class Runner : public Component {
    LF_COMPONENT(Runner)
};

// GoogleTest builds a fresh fixture for each TEST_F, so the counter starts at 0 and no sequence
// survives into the next test. Members initialize in the order declared: app has to come before
// runner, whose initializer creates a game object in it.
class HelperFunctionsUtilityTest : public ::testing::Test {
protected:
    App app;
    Runner& runner = app.CreateGameObject("runner").AddComponent<Runner>();
    int calls = 0;
    HelperFunctionsUtility::Callback count = [this] { ++calls; };

    void Steps(int n) { enginetest::StepFrames(app, n); }
    // Frames until `pred` holds; -1 if not within `maxFrames`.
    template <class P>
    int StepUntil(P pred, int maxFrames = 1000) {
        return enginetest::StepFramesUntil(app, pred, maxFrames);
    }
};

// --- timed sequences ---

TEST_F(HelperFunctionsUtilityTest, CallAfterEndOfFramesCountsEndsOfFrameAndZeroCallsAtOnce) {
    // The coroutine runs inside StartCoroutine up to its first wait. A count of 0 or less has no
    // wait, so the call has happened by the time StartCoroutine returns.
    runner.StartCoroutine(HelperFunctionsUtility::IE_CallFunctionAfterEndOfFrames(count, 0));
    EXPECT_EQ(calls, 1) << "before StartCoroutine returned";
    runner.StartCoroutine(HelperFunctionsUtility::IE_CallFunctionAfterEndOfFrames(count, -3));
    EXPECT_EQ(calls, 2);

    calls = 0;
    runner.StartCoroutine(HelperFunctionsUtility::IE_CallFunctionAfterEndOfFrames(count, 5));
    Steps(4);
    EXPECT_EQ(calls, 0);
    Steps(1);
    EXPECT_EQ(calls, 1) << "after the fifth end of frame";
}

TEST_F(HelperFunctionsUtilityTest, CallAfterSecondsFollowsGameTimeAndWaitsOutAPause) {
    // At time scale 0 game time stands still, so 120 steps take nothing off the 0.5 s wait. Once
    // the scale is 1 again the full wait is still due: 0.5 s at 60 steps per second is 30 steps.
    app.SetTimeScale(0);
    runner.StartCoroutine(HelperFunctionsUtility::IE_CallFunctionAfterSeconds(count, 0.5f));
    Steps(120);
    EXPECT_EQ(calls, 0);
    app.SetTimeScale(1);
    EXPECT_EQ(StepUntil([&] { return calls > 0; }), 30);
    Steps(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(HelperFunctionsUtilityTest, WaitWithCancelConditionEndsOnTimeOrOnCancel) {
    bool cancel = false, ended = false;
    // The captures live in the closure and not in the coroutine frame, so waiter has to outlive
    // the coroutines made from it. The parameter seconds is copied into the frame.
    auto waiter = [&](float seconds) -> Coroutine {
        co_await HelperFunctionsUtility::IE_WaitForSecondsWithCancelCondition(seconds,
                                                                              [&] { return cancel; });
        ended = true;
    };
    runner.StartCoroutine(waiter(0.5f));
    int frames = StepUntil([&] { return ended; });
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 31);

    // Both runs share this flag; without the reset StepUntil would report the end of the first
    // run. The 100 s wait would take 6000 steps, so an end one step after cancel is set must come
    // from the condition.
    ended = false;
    runner.StartCoroutine(waiter(100));
    Steps(5);
    cancel = true;
    EXPECT_EQ(StepUntil([&] { return ended; }), 1);
}

TEST_F(HelperFunctionsUtilityTest, ConditionSequences) {
    bool flag = false;
    runner.StartCoroutine(
        HelperFunctionsUtility::IE_CallFunctionWhenConditionIsMet(count, [&] { return flag; }));
    Steps(5);
    EXPECT_EQ(calls, 0);
    flag = true;
    Steps(1);
    EXPECT_EQ(calls, 1);

    // One frame of delay: a condition that flickers true for a single frame does not call.
    calls = 0;
    // The flag must be false before the start, because a condition that already holds calls at
    // once, as the end of this test shows.
    flag = false;
    runner.StartCoroutine(HelperFunctionsUtility::IE_CallFunctionWhenConditionIsMetWithOneFrameDelay(
        count, [&] { return flag; }));
    // The first step sees true and begins the one-frame delay. The next step finds false again, so
    // the call is dropped and the sequence goes back to waiting.
    flag = true;
    Steps(1);
    flag = false;
    Steps(3);
    EXPECT_EQ(calls, 0);
    flag = true;
    Steps(1);
    EXPECT_EQ(calls, 0);
    Steps(1);
    EXPECT_EQ(calls, 1) << "still true one frame later";
    flag = true;
    runner.StartCoroutine(HelperFunctionsUtility::IE_CallFunctionWhenConditionIsMetWithOneFrameDelay(
        count, [&] { return flag; }));
    EXPECT_EQ(calls, 2) << "already true: at once";
}

TEST_F(HelperFunctionsUtilityTest, TrueFalseCallbacksFireOncePerChangeUntilStopped) {
    bool cond = false, stop = false;
    std::vector<std::string> log;
    runner.StartCoroutine(HelperFunctionsUtility::IE_DoCallBackWhenConditionIsTrueAndCallbackWhenFalse(
        [&] { return cond; }, [&] { log.push_back("true"); }, [&] { log.push_back("false"); },
        [&] { return stop; }));
    // The current state is reported at the start, before any change: cond is false, so the false
    // callback runs inside StartCoroutine.
    EXPECT_EQ(log, std::vector<std::string>{"false"});
    Steps(3);
    cond = true;
    Steps(3);
    cond = false;
    Steps(1);
    // Three steps with cond true log it once, since the callbacks follow changes and not frames.
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(log, (std::vector<std::string>{"false", "true", "false"}));
    stop = true;
    // This step lets the sequence see stop before cond changes again; the later change to true
    // then goes unlogged.
    Steps(1);
    cond = true;
    Steps(3);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(app.Coroutines().RunningCount(&runner), 0u);
}

TEST_F(HelperFunctionsUtilityTest, MoveToPositionLandsExactlyAndZeroDurationAtOnce) {
    Transform& t = app.CreateGameObject("mover").GetTransform();
    runner.StartCoroutine(HelperFunctionsUtility::IE_MoveObjectToPosition(t, {3, 0, 0}, 0));
    EXPECT_EQ(t.GetPosition(), Vector3(3, 0, 0));

    // From (3, 0, 0), 15 of 30 steps bring y to about 3. One step moves y by 6 / 30 = 0.2, so the
    // tolerance of 0.25 allows for a position one step ahead or behind.
    runner.StartCoroutine(HelperFunctionsUtility::IE_MoveObjectToPosition(t, {3, 6, 0}, 0.5f));
    Steps(15);
    EXPECT_NEAR(t.GetPosition().y, 3, 0.25f);
    // 35 steps in all pass the 30 needed. The comparison below is exact, so the move has to finish
    // by setting the target itself and not an interpolated value close to it.
    Steps(20);
    EXPECT_EQ(t.GetPosition(), Vector3(3, 6, 0));
}

TEST_F(HelperFunctionsUtilityTest, MoveToLocalPositionUsesTheCurveAndCallsBack) {
    GameObject& parent = app.CreateGameObject("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    Transform& t = app.CreateGameObject("child").GetTransform();
    t.SetParent(&parent.GetTransform(), false);
    runner.StartCoroutine(HelperFunctionsUtility::IE_MoveObjectToLocalPosition(
        t, {0, 4, 0}, 1.0f, [](float p) { return p * p; }, count));
    // After 30 of 60 steps progress is near 0.5 and the curve gives 0.5 * 0.5 = 0.25, so y is near
    // 1. Linear motion would be at 2, well outside the tolerance.
    Steps(30);
    EXPECT_NEAR(t.GetLocalPosition().y, 4 * 0.25f, 0.2f) << "eased by the curve";
    Steps(40);
    EXPECT_EQ(t.GetLocalPosition(), Vector3(0, 4, 0));
    EXPECT_EQ(t.GetPosition(), Vector3(10, 4, 0));
    EXPECT_EQ(calls, 1);
}

TEST_F(HelperFunctionsUtilityTest, LerpObjectEndsOnPoseAndStopsQuietlyWhenTheObjectDies) {
    Transform& t = app.CreateGameObject("lerper").GetTransform();
    Quaternion turn = Quaternions::Euler(0, 90, 0);
    // The 2.0 acts as a speed and not as a duration: progress reaches 1 after half a second, or 30
    // steps, so 40 are enough. A duration of 2 s would need 120.
    runner.StartCoroutine(HelperFunctionsUtility::IE_LerpObject(t, {0, 0, 5}, turn, 2.0f, count));
    Steps(40);
    EXPECT_EQ(t.GetPosition(), Vector3(0, 0, 5));
    EXPECT_LT(Quaternions::Angle(t.GetRotation(), turn), 0.01f);
    EXPECT_EQ(calls, 1);

    // Both sequences on this object need about 60 steps. It is destroyed after 5, and the 80 steps
    // that follow would have been enough to finish, so an unchanged counter and a running count of
    // 0 show that they ended without calling back.
    GameObject& doomed = app.CreateGameObject("doomed");
    runner.StartCoroutine(
        HelperFunctionsUtility::IE_LerpObject(doomed.GetTransform(), {1, 1, 1}, turn, 1.0f, count));
    runner.StartCoroutine(
        HelperFunctionsUtility::IE_MoveObjectToPosition(doomed.GetTransform(), {1, 1, 1}, 1.0f));
    Steps(5);
    app.Destroy(&doomed);
    Steps(80);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(app.Coroutines().RunningCount(&runner), 0u);
}

TEST_F(HelperFunctionsUtilityTest, LerpCameraFovThroughASetter) {
    float fov = 60;
    runner.StartCoroutine(
        HelperFunctionsUtility::IE_LerpCameraFov([&](float v) { fov = v; }, 60, 40, 2.0f, count));
    // Speed 2 means 30 steps from 60 to 40, so 15 steps reach 50. One step changes the value by 20
    // / 30 = 0.67, more than the 0.5 allowed, so being a single step off would fail.
    Steps(15);
    EXPECT_NEAR(fov, 50, 0.5f);
    Steps(20);
    EXPECT_EQ(fov, 40);
    EXPECT_EQ(calls, 1);
}

// --- text and numbers ---

TEST(HelperFunctionsTextTest, TimesNamesAndIdentifiers) {
    EXPECT_EQ(HelperFunctionsUtility::SecondsToMinutesAndSeconds(125), "2:05");
    EXPECT_EQ(HelperFunctionsUtility::SecondsToMinutesAndSeconds(59), "0:59");
    // 3725 s is 1 * 3600 + 2 * 60 + 5. The flag decides whether hours are shown, and unlike the
    // format above this one pads the minutes as well.
    EXPECT_EQ(HelperFunctionsUtility::FormatTime(3725, true), "01:02:05");
    EXPECT_EQ(HelperFunctionsUtility::FormatTime(125, false), "02:05");

    // The pattern admits 100000 to 999999; the check in the loop lowers the top to 999998, so
    // 999999 must not come up.
    std::regex name("Guest_[1-9][0-9]{5}");
    for (int i = 0; i < 50; ++i) {
        std::string n = HelperFunctionsUtility::GetRandomName();
        // A mismatch ends the test here, so the conversion below is sure to find digits after the
        // six characters of the prefix.
        ASSERT_TRUE(std::regex_match(n, name)) << n;
        EXPECT_LE(std::stoi(n.substr(6)), 999998);
    }
    // This is the shape of a version 4 UUID in lower case: the third group starts with the version
    // digit 4 and the fourth with a variant digit from 8 to b.
    std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::string a = HelperFunctionsUtility::GetRandomIdentifier();
    EXPECT_TRUE(std::regex_match(a, guid)) << a;
    EXPECT_NE(a, HelperFunctionsUtility::GetRandomIdentifier());
}

TEST(HelperFunctionsTextTest, DistributeItemsGivesEveryShareAtLeastOneAndKeepsTheTotal) {
    EXPECT_TRUE(HelperFunctionsUtility::DistributeItemsRandomlyByTotal(10, 0).empty());
    // The minimum of one per share wins over the total: 2 items over 3 shares give 1, 1, 1, which
    // sums to 3. The total is kept when it covers the shares, as with 20 over 4 below.
    EXPECT_EQ(HelperFunctionsUtility::DistributeItemsRandomlyByTotal(2, 3), (std::vector<int>{1, 1, 1}));
    for (int i = 0; i < 200; ++i) {
        std::vector<int> shares = HelperFunctionsUtility::DistributeItemsRandomlyByTotal(20, 4);
        ASSERT_EQ(shares.size(), 4u);
        EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), 0), 20);
        for (int s : shares) {
            EXPECT_GE(s, 1);
        }
    }
}

// --- vectors and geometry ---

TEST(HelperFunctionsGeometryTest, VectorHelpers) {
    Vector3 v{1, 2, 3};
    EXPECT_EQ(HelperFunctionsUtility::ChangeXOfVector3(v, 9), Vector3(9, 2, 3));
    EXPECT_EQ(HelperFunctionsUtility::ChangeYOfVector3(v, 9), Vector3(1, 9, 3));
    EXPECT_EQ(HelperFunctionsUtility::ChangeZOfVector3(v, 9), Vector3(1, 2, 9));
    // The overload that takes a pointer changes the vector in place, while the ones above return a
    // changed copy and leave v as it was.
    HelperFunctionsUtility::ChangeYOfVector3(&v, 7);
    EXPECT_EQ(v, Vector3(1, 7, 3));

    // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2 and -0.5 gives
    // 0.
    EXPECT_EQ(HelperFunctionsUtility::ToVector2Int({2.5f, 3.5f}), Vector2Int(2, 4));
    EXPECT_EQ(HelperFunctionsUtility::ToVector2Int({-2.5f, 1.4f}), Vector2Int(-2, 1));
    EXPECT_EQ(HelperFunctionsUtility::ToVector2Int({2.6f, -0.5f}), Vector2Int(3, 0));

    // The x limits are passed as -2, 2 and the z limits as 10, -10. So x goes from -5 to -2 and z
    // from 50 to 10, while y has no limit and stays 7.
    EXPECT_EQ(HelperFunctionsUtility::MakeVector3InsideBoxBoundaries({-5, 7, 50}, -2, 2, 10, -10),
              Vector3(-2, 7, 10));
    EXPECT_EQ(HelperFunctionsUtility::GetMidpointBetweenTwoPoints({0, 0, 0}, {2, 4, 6}), Vector3(1, 2, 3));
    // The fraction is not limited to 0..1: 1.5 of the way from x = 0 to x = 2 is 3, beyond the
    // second point.
    EXPECT_EQ(HelperFunctionsUtility::GetPercentageBetweenTwoPoints({0, 0, 0}, {2, 0, 0}, 1.5f),
              Vector3(3, 0, 0));
    EXPECT_EQ(HelperFunctionsUtility::GetPositionInFrontFollowingALine({1, 0, 0}, {1, 0, 10}, 2),
              Vector3(1, 0, 2));
    EXPECT_EQ(HelperFunctionsUtility::CalculateCenterOfMultiplePositions({}), Vector3(0, 0, 0));
    EXPECT_EQ(HelperFunctionsUtility::CalculateCenterOfMultiplePositions({{0, 0, 0}, {4, 2, 0}}),
              Vector3(2, 1, 0));
    EXPECT_EQ(HelperFunctionsUtility::GetRightDirectionFromDirection({0, 0, 1}),
              glm::cross(Vector3(0, 0, 1), Vectors::Up));

    // Bisector: from A toward the midpoint of AB as seen from C; C on the midpoint gives A itself.
    Vector3 p =
        HelperFunctionsUtility::CalculatePerpendicularBisectorForPointC({0, 0, 0}, {2, 0, 0}, {1, 0, -1}, 3);
    // The midpoint of AB is (1, 0, 0), and seen from C at (1, 0, -1) it lies along (0, 0, 1).
    // Three units that way from A is (0, 0, 3).
    EXPECT_NEAR(glm::length(p - Vector3(0, 0, 3)), 0, 1e-5f);
    EXPECT_EQ(
        HelperFunctionsUtility::CalculatePerpendicularBisectorForPointC({0, 0, 0}, {2, 0, 0}, {1, 0, 0}, 3),
        Vector3(0, 0, 0));

    // At t = 0.5 the four points weigh 1/8, 3/8, 3/8 and 1/8, so x = 4 * 3/8 + 4 * 1/8 = 2 and y =
    // 4 * 3/8 + 4 * 3/8 = 3.
    Vector3 b =
        HelperFunctionsUtility::CalculateBezierPoint(0.5f, {0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0});
    EXPECT_NEAR(glm::length(b - Vector3(2, 3, 0)), 0, 1e-5f);

    // The horizontal part of (0, 2, 3) has length 3 and is turned onto +x, giving (3, 2, 0). Its
    // height 2 stays, and the height 5 of the other vector has no effect.
    Vector3 turned = HelperFunctionsUtility::RotateVectorToAnotherHorizontally({0, 2, 3}, {1, 5, 0});
    EXPECT_NEAR(glm::length(turned - Vector3(3, 2, 0)), 0, 1e-4f) << "turned about the vertical only";
}

TEST(HelperFunctionsGeometryTest, LandingPointEstimatesFollowTheirFormulas) {
    const float g = -9.81f;
    // Thrown up from the ground: D = vy² ≥ 0, t = (−vy − vy) ÷ g, the point is p − v·t.
    Vector3 up = HelperFunctionsUtility::CalculateImpactPointOnGround({1, 0, 0}, {2, 10, 1}, g, 0);
    float t = (-10 - 10) / g;
    EXPECT_NEAR(up.x, 1 - 2 * t, 1e-4f);
    EXPECT_NEAR(up.z, -1 * t, 1e-4f);
    EXPECT_EQ(up.y, 0);
    // Dropped from 5 m: D = −2·g·5 < 0, so D' = |D| × 0.5.
    Vector3 drop = HelperFunctionsUtility::CalculateImpactPointOnGround({0, 5, 0}, {2, 0, 1}, g, 0);
    float td = -std::sqrt(std::abs(-2 * g * -5) * 0.5f) / g;
    EXPECT_NEAR(drop.x, -2 * td, 1e-4f);
    EXPECT_NEAR(drop.z, -td, 1e-4f);

    Vector3 second =
        HelperFunctionsUtility::CalculateSecondImpactPoint({0, 5, 0}, {2, 0, 1}, g, {7, 3, 1}, 0, 0.5f);
    float t2 = ((2 * std::sqrt(2 * 9.81f * 5) * 0.5f) / g) * 0.5f;
    EXPECT_NEAR(second.x, 7 - 2 * t2, 1e-4f);
    EXPECT_NEAR(second.z, 1 - t2, 1e-4f);
    EXPECT_EQ(second.y, 0) << "the first point's height is not used";
}

TEST(HelperFunctionsGeometryTest, RigidbodyLandingPointsReadTheBodyAndTheWorldGravity) {
    // This test has no fixture and needs its own App. No step is run, so the body keeps the
    // position and velocity set here, and both overloads can be compared on equal input.
    engine::App app;
    GameObject& ball = app.CreateGameObject("ball");
    ball.GetTransform().SetPosition({0, 5, 0});
    auto& rb = ball.AddComponent<engine::Rigidbody>();
    rb.SetVelocity({2, 0, 1});
    Vector3 expected = HelperFunctionsUtility::CalculateImpactPointOnGround({0, 5, 0}, rb.GetVelocity(),
                                                                            engine::Physics::Gravity().y, 0);
    Vector3 actual = HelperFunctionsUtility::CalculateImpactPointOnGround(rb, 0);
    EXPECT_NEAR(glm::length(actual - expected), 0, 1e-5f);
    EXPECT_NEAR(engine::Physics::Gravity().y, -9.81f, 1e-5f);
    Vector3 second = HelperFunctionsUtility::CalculateSecondImpactPoint(rb, {7, 3, 1}, 0, 0.5f);
    EXPECT_EQ(second.y, 0);
}

// --- containers and random picks ---

TEST(HelperFunctionsContainerTest, IndexChecksAndRandomItems) {
    std::vector<int> list{5, 6, 7};
    std::vector<int>* missing = nullptr;
    EXPECT_TRUE(HelperFunctionsUtility::DoesListContainIndex(list, 2));
    EXPECT_FALSE(HelperFunctionsUtility::DoesListContainIndex(list, 3));
    EXPECT_FALSE(HelperFunctionsUtility::DoesListContainIndex(list, -1));
    EXPECT_FALSE(HelperFunctionsUtility::DoesListContainIndex(missing, 0));
    int array[2] = {1, 2};
    EXPECT_TRUE(HelperFunctionsUtility::DoesArrayContainIndex(array, 1));

    // With nothing to pick from, whether the list is null or empty, the result is the default
    // value of the item type.
    EXPECT_EQ(HelperFunctionsUtility::GetRandomItemFromList(missing), 0);
    EXPECT_EQ(HelperFunctionsUtility::GetRandomItemFromList(std::vector<std::string>{}), "");
    std::set<int> seen;
    // With even odds, 200 draws miss one of three items with a chance below 1 in 10^34, so a
    // failure points to the helper and not to bad luck.
    for (int i = 0; i < 200; ++i) {
        seen.insert(HelperFunctionsUtility::GetRandomItemFromList(list));
    }
    EXPECT_EQ(seen, (std::set<int>{5, 6, 7}));

    std::vector<int> shuffled{1, 2, 3, 4, 5, 6, 7, 8};
    // The order is not checked, since a shuffle may return the original one. Comparing sets shows
    // that no item was lost or replaced.
    HelperFunctionsUtility::ShuffleList(shuffled);
    EXPECT_EQ(std::set<int>(shuffled.begin(), shuffled.end()), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    std::set<int> hs{1};
    HelperFunctionsUtility::AddRange(hs, std::vector<int>{2, 3});
    HelperFunctionsUtility::RemoveRange(hs, std::vector<int>{1, 3});
    EXPECT_EQ(hs, std::set<int>{2});
}

TEST(HelperFunctionsContainerTest, RandomEnumValuesAndTheirErrors) {
    std::set<Fruit> seen;
    for (int i = 0; i < 100; ++i) {
        seen.insert(HelperFunctionsUtility::GetRandomEnumValue<Fruit>());
        // With Apple and Plum excluded, Pear is the one value left, so this result is certain in
        // spite of the random pick.
        EXPECT_EQ(
            HelperFunctionsUtility::GetRandomEnumValueWithExceptions<Fruit>({Fruit::Apple, Fruit::Plum}),
            Fruit::Pear);
        Fruit f = HelperFunctionsUtility::GetRandomEnumValueFromList<Fruit>({Fruit::Plum, Fruit::Apple});
        EXPECT_NE(f, Fruit::Pear);
    }
    EXPECT_EQ(seen.size(), 3u);

    try {
        HelperFunctionsUtility::GetRandomEnumValueWithExceptions<Fruit>(
            {Fruit::Apple, Fruit::Pear, Fruit::Plum});
        // Reached when nothing was thrown. A try block stands here instead of EXPECT_THROW because
        // the message is compared too.
        ADD_FAILURE();
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "N\xEF\xBF\xBDo h\xEF\xBF\xBD valores v\xEF\xBF\xBDlidos para selecionar.");
    }
    try {
        HelperFunctionsUtility::GetRandomEnumValueFromList<Fruit>(
            static_cast<const std::vector<Fruit>*>(nullptr));
        ADD_FAILURE();
    } catch (const InvalidOperationError& e) {
        // The literal is split because a hex escape takes in the hex digits that follow it:
        // without the break, the d that starts the next piece would be read as part of the escape.
        EXPECT_STREQ(e.what(), "A lista de valores inclu\xEF\xBF\xBD"
                               "dos est\xEF\xBF\xBD vazia.");
    }
}

TEST(HelperFunctionsContainerTest, RandomKeysRespectExceptionsAndReportBadRequests) {
    std::map<std::string, int> map{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}};
    std::map<std::string, int> empty;
    // Five keys less the excluded one leave four. A request for 4 is the largest that can succeed
    // and has to return them all; a request for 5 is among the failing cases below.
    for (int n : {1, 2, 4}) {
        for (int i = 0; i < 30; ++i) {
            auto keys = HelperFunctionsUtility::GetRandomKeysFromDictionaryWithExceptions(map, {"a"}, n);
            ASSERT_EQ(keys.size(), static_cast<size_t>(n));
            std::set<std::string> distinct(keys.begin(), keys.end());
            EXPECT_EQ(distinct.size(), keys.size());
            EXPECT_EQ(distinct.count("a"), 0u);
        }
    }
    EXPECT_EQ(map.count(HelperFunctionsUtility::GetRandomKeyFromDictionary(map)), 1u);

    struct Case {
        std::map<std::string, int>* dictionary;
        int number;
        const char* message;
    };
    const Case cases[] = {
        {nullptr, 1, "Dictionary is null or empty."},
        {&empty, 1, "Dictionary is null or empty."},
        {&map, 0, "Number of keys must be greater than zero."},
        {&map, 5, "Not enough keys available after applying exceptions."},
    };
    for (const Case& c : cases) {
        try {
            HelperFunctionsUtility::GetRandomKeysFromDictionaryWithExceptions(
                static_cast<const std::map<std::string, int>*>(c.dictionary), {"a"}, c.number);
            ADD_FAILURE() << c.message;
        } catch (const ArgumentError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    EXPECT_THROW(HelperFunctionsUtility::GetRandomKeyFromDictionary(empty), ArgumentError);
}

// --- transforms and objects ---

TEST_F(HelperFunctionsUtilityTest, CopyTransformDataAndChangeLayerOfChildren) {
    GameObject& a = app.CreateGameObject("a");
    GameObject& b = app.CreateGameObject("b", &a.GetTransform());
    GameObject& c = app.CreateGameObject("c", &b.GetTransform());
    a.GetTransform().SetPosition({1, 2, 3});
    a.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& copy = app.CreateGameObject("copy");
    // b has local scale 1 under a parent scaled by 2, so the copy shows which of the two scales is
    // taken. The position, in contrast, is compared in world space.
    HelperFunctionsUtility::CopyTransformData(b.GetTransform(), copy.GetTransform());
    EXPECT_EQ(copy.GetTransform().GetPosition(), b.GetTransform().GetPosition());
    EXPECT_EQ(copy.GetTransform().GetLocalScale(), Vector3(1, 1, 1)) << "local scale, not lossy";

    // The last argument counts levels below the object: -1 changes nothing, not even a itself,
    // while 1 reaches a and its child b but not the grandchild c.
    HelperFunctionsUtility::ChangeLayerOfChildren(a, 5, -1);
    EXPECT_EQ(a.GetLayer(), 0);
    HelperFunctionsUtility::ChangeLayerOfChildren(a, 5, 1);
    EXPECT_EQ(a.GetLayer(), 5);
    EXPECT_EQ(b.GetLayer(), 5);
    EXPECT_EQ(c.GetLayer(), 0) << "beyond the depth";
}

// --- nested types ---

TEST(HelperFunctionsNestedTypesTest, ObservableListAnnouncesAddRemoveAndClearOnly) {
    HelperFunctionsUtility::ObservableList<int> list;
    std::vector<std::string> log;
    list.OnItemAdded.Subscribe([&](const int& i) { log.push_back("+" + std::to_string(i)); });
    list.OnItemRemoved.Subscribe([&](const int& i) { log.push_back("-" + std::to_string(i)); });
    list.OnListGoingToBeCleared.Subscribe(
        [&](const std::vector<int>& all) { log.push_back("clear " + std::to_string(all.size())); });
    // The contents go [1], [1, 2], [9, 1, 2], [9, 8, 2], [9, 2], [2], []. Insert, Set and the
    // failed Remove raise no event, and the clear event comes while the list still holds its last
    // item, hence a size of 1.
    list.Add(1);
    list.Add(2);
    list.Insert(0, 9);
    list.Set(1, 8);
    EXPECT_FALSE(list.Remove(42));
    EXPECT_TRUE(list.Remove(8));
    list.RemoveAt(0);
    list.Clear();
    EXPECT_EQ(log, (std::vector<std::string>{"+1", "+2", "-8", "-9", "clear 1"}));
    EXPECT_EQ(list.Count(), 0);

    auto shared = std::make_shared<HelperFunctionsUtility::MutableReference<float>>(0.0f);
    shared->Value = 0.5f;
    EXPECT_EQ(shared->Value, 0.5f);
}

} // namespace
