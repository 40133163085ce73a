/*
 * Steps an App by fixed frames and checks when its coroutines resume, in what order, and what ends
 * them. The sequences write to a shared log, or set a captured variable, and the tests compare the
 * result with the frames stepped. A sequence is started through a component, which owns it from
 * then on: deactivating or destroying the object ends the sequence. A start runs the body at once
 * up to its first wait, so entries can appear before the first step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/CoroutineScheduler.h"
#include "tests/engine/core/Stepping.h"

using namespace engine;

namespace {

class Runner : public Component {
    LF_COMPONENT(Runner)
};

class CoroutineTest : public ::testing::Test {
protected:
    App app;
    // The runner lives inside app, so app has to be declared before it.
    Runner& runner = app.CreateGameObject("runner").AddComponent<Runner>();
    std::vector<std::string> log;

    // Gives the number of frames stepped until the entry is in the log, which the tests compare
    // with a wait's length. maxFrames keeps a sequence that never logs from hanging the test.
    int StepUntil(const std::string& entry, int maxFrames = 1000) {
        return enginetest::StepFramesUntil(
            app, [&] { return std::find(log.begin(), log.end(), entry) != log.end(); }, maxFrames);
    }
};

TEST_F(CoroutineTest, RunsAtOnceUpToItsFirstWait) {
    auto seq = [this]() -> Coroutine {
        log.push_back("before");
        co_await NextFrame{};
        log.push_back("after");
    };
    runner.StartCoroutine(seq());
    EXPECT_EQ(log, std::vector<std::string>{"before"});
    app.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}));
}

TEST_F(CoroutineTest, GameTimeStandsStillAtTimeScaleZeroRealTimeDoesNot) {
    auto game = [this]() -> Coroutine {
        co_await Seconds{1.0};
        log.push_back("game");
    };
    auto real = [this]() -> Coroutine {
        co_await RealSeconds{1.0};
        log.push_back("real");
    };
    app.SetTimeScale(0);
    runner.StartCoroutine(game());
    runner.StartCoroutine(real());
    EXPECT_EQ(StepUntil("real"), 60) << "60 steps of 1/60 s";
    // Five more seconds of real time at scale 0 must not shorten the game wait. It still takes its
    // full 60 frames once the scale is 1 again.
    enginetest::StepFrames(app, 300);
    EXPECT_EQ(log, std::vector<std::string>{"real"});
    app.SetTimeScale(1);
    EXPECT_EQ(StepUntil("game"), 60);
}

TEST_F(CoroutineTest, EndOfFrameRunsAfterLateUpdateAndNestedSequencesRunInPlace) {
    struct Late : Component {
        LF_COMPONENT(Late)
    public:
        std::vector<std::string>* log = nullptr;
        void LateUpdate() override { log->push_back("late"); }
    };
    app.CreateGameObject("late").AddComponent<Late>().log = &log;
    auto child = [this]() -> Coroutine {
        log.push_back("child");
        co_await EndOfFrame{};
        log.push_back("child-end");
    };
    // The child lambda is captured by value, so the parent's lambda object keeps it alive while
    // the child's sequence waits.
    auto parent = [this, child]() -> Coroutine {
        co_await child();
        log.push_back("parent");
    };
    runner.StartCoroutine(parent());
    app.Step();
    // "child" is logged by the start itself, before any step. The rest falls within one step: the
    // parent goes on in the same frame in which its child ends.
    EXPECT_EQ(log, (std::vector<std::string>{"child", "late", "child-end", "parent"}));
}

TEST_F(CoroutineTest, UntilChecksOncePerFrame) {
    int counter = 0;
    auto seq = [&]() -> Coroutine {
        co_await Until{[&] { return counter >= 3; }};
        log.push_back("done");
    };
    runner.StartCoroutine(seq());
    // The counter rises before each step, so the condition first holds in the third one. The limit
    // of 5 lets the test fail instead of looping forever.
    for (int i = 0; i < 5 && log.empty(); ++i) {
        ++counter;
        app.Step();
    }
    EXPECT_EQ(counter, 3);
}

TEST_F(CoroutineTest, SequencesStopWithTheirOwner) {
    // The name is taken by value, which copies it into the coroutine's own frame; a reference to
    // the caller's temporary would dangle after the first wait.
    auto forever = [this](std::string name) -> Coroutine {
        for (;;) {
            co_await NextFrame{};
            log.push_back(name);
        }
    };
    Runner& other = app.CreateGameObject("other").AddComponent<Runner>();
    runner.StartCoroutine(forever("a"));
    other.StartCoroutine(forever("b"));
    app.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));

    runner.GetGameObject().SetActive(false);
    log.clear();
    app.Step();
    EXPECT_EQ(log, std::vector<std::string>{"b"}) << "deactivation stops the owner's sequences";
    runner.GetGameObject().SetActive(true);
    app.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "b"})) << "and they do not come back";

    // Destruction waits for the end of the step, so "b" may still be logged during it. The log is
    // therefore cleared after that step and judged on the next one.
    app.Destroy(&other.GetGameObject());
    app.Step();
    log.clear();
    app.Step();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(app.Coroutines().RunningCount(), 0u);
}

TEST_F(CoroutineTest, StopOneFromInsideAnotherAndWaitForIt) {
    // Named lambdas: a coroutine lambda's captures live in the lambda object, which must outlive it.
    auto longSeq = [this]() -> Coroutine {
        co_await Seconds{100};
        log.push_back("never");
    };
    CoroutineHandle longOne = runner.StartCoroutine(longSeq());
    auto waiter = [this, longOne]() -> Coroutine {
        // A wait on another sequence ends when that one is stopped, not only when it finishes. The
        // stop comes after 0.5 s, about 30 frames, long before the 100 s are over, so "never" must
        // not show up.
        co_await WaitFor{longOne};
        log.push_back("waited");
    };
    auto stopper = [this, longOne]() -> Coroutine {
        co_await Seconds{0.5};
        runner.StopCoroutine(longOne);
    };
    runner.StartCoroutine(waiter());
    runner.StartCoroutine(stopper());
    EXPECT_GT(StepUntil("waited"), 29);
    EXPECT_EQ(log, std::vector<std::string>{"waited"});
}

TEST_F(CoroutineTest, StartingOnAnInactiveObjectDoesNothing) {
    runner.GetGameObject().SetActive(false);
    bool ran = false;
    auto seq = [&]() -> Coroutine {
        ran = true;
        co_return;
    };
    CoroutineHandle h = runner.StartCoroutine(seq());
    // The handle reads as false and the body has not run even up to its first wait.
    EXPECT_FALSE(h);
    EXPECT_FALSE(ran);
}

TEST_F(CoroutineTest, AFailingSequenceEndsWithoutTakingTheFrameDown) {
    auto failing = []() -> Coroutine {
        co_await NextFrame{};
        // The exception is thrown inside Step, which must not let it out, and the failed sequence
        // must no longer count as running.
        throw std::runtime_error("boom");
    };
    runner.StartCoroutine(failing());
    app.Step();
    EXPECT_EQ(app.Coroutines().RunningCount(), 0u);
}

} // namespace
