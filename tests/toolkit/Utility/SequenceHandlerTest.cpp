#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/CoroutineScheduler.h"
#include "tests/engine/core/Stepping.h"
#include "toolkit/Utility/Misc/CountdownTimer.h"
#include "toolkit/Utility/SequenceHandler.h"
#include "toolkit/Utility/SequenceMandatorySingleInstance.h"

using namespace engine;
using QuillPackage::Utility::SequenceHandler;
using QuillPackage::Utility::SequenceMandatorySingleInstance;
using QuillPackage::Utility::Misc::CountdownTimer;

namespace {

class SequenceRunner : public Component {
    LF_COMPONENT(SequenceRunner)
};

class SequenceHandlerTest : public ::testing::Test {
protected:
    App app;
    SequenceRunner& sequenceRunner = app.CreateGameObject("sequenceRunner").AddComponent<SequenceRunner>();
    std::vector<std::string> log;

    // The name is taken by value so that it lives in the coroutine frame; a reference could dangle
    // after the first wait.
    Coroutine Tick(std::string name, int frames) {
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame{};
            log.push_back(name);
        }
    }
    void Steps(int n) { enginetest::StepFrames(app, n); }
};

TEST_F(SequenceHandlerTest, SingleInstanceSlotStopsThePreviousSequence) {
    CoroutineHandle slot;
    SequenceMandatorySingleInstance::StartSequenceU(sequenceRunner, slot, Tick("a", 10));
    Steps(2);
    SequenceMandatorySingleInstance::StartSequenceU(sequenceRunner, slot, Tick("b", 10));
    Steps(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "b", "b"}));
    SequenceMandatorySingleInstance::StopSequenceU(sequenceRunner, slot);
    EXPECT_FALSE(slot);
    Steps(2);
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(app.Coroutines().RunningCount(&sequenceRunner), 0u);
}

TEST_F(SequenceHandlerTest, CallbackRunsWhenTheSequenceEndsIsStoppedOrIsReplaced) {
    SequenceHandler handler(sequenceRunner);
    handler.StartSequence(Tick("a", 2), [&] { log.push_back("done a"); });
    Steps(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "done a"}));
    EXPECT_FALSE(handler.IsRunning());
    EXPECT_FALSE(handler.currentCallback);

    log.clear();
    handler.StartSequence(Tick("b", 10), [&] { log.push_back("done b"); });
    Steps(1);
    handler.StartSequence(Tick("c", 10), [&] { log.push_back("done c"); });
    EXPECT_EQ(log, (std::vector<std::string>{"b", "done b"})) << "replacing stops b and calls its callback";
    Steps(1);
    handler.StopSequence();
    handler.StopSequence();
    Steps(5);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "done b", "c", "done c"}));
    EXPECT_EQ(app.Coroutines().RunningCount(&sequenceRunner), 0u);
}

TEST_F(SequenceHandlerTest, CallbackMayStartTheNextSequence) {
    SequenceHandler handler(sequenceRunner);
    handler.StartSequence(Tick("a", 1),
                          [&] { handler.StartSequence(Tick("b", 1), [&] { log.push_back("end"); }); });
    Steps(5);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "end"}));
}

TEST_F(SequenceHandlerTest, HandlerDestroyedBeforeItsSequenceEndsLeavesNoWatcherBehind) {
    {
        SequenceHandler handler(sequenceRunner);
        handler.StartSequence(Tick("a", 3), [&] { log.push_back("never"); });
    }
    Steps(5);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "a"}));
}

TEST_F(SequenceHandlerTest, CountdownTimerTicksPausesResumesAndFinishes) {
    CountdownTimer& timer = app.CreateGameObject("timer").AddComponent<CountdownTimer>();
    std::vector<float> ticks;
    int finished = 0;
    timer.OnUpdatedTimer.Subscribe([&](float left) { ticks.push_back(left); });
    timer.OnFinishedTimer.Subscribe([&] { ++finished; });
    timer.StartTimer(0.09f); // 5.4 frames of 1/60 s
    // Three steps take 0.05 s off 0.09 s and leave 0.04 s. After the resume, ticks four to six
    // follow, the last at about -0.01 s.
    Steps(3);
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_NEAR(ticks.back(), 0.09f - 3.0f / 60, 1e-5f);
    timer.StopTimer();
    Steps(10);
    EXPECT_EQ(ticks.size(), 3u);
    timer.ResumeTimer();
    Steps(10);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(timer.timerRunning);
    EXPECT_LE(timer.TimeLeftInSeconds(), 0.0f);
    EXPECT_EQ(ticks.size(), 6u) << "the sixth tick goes below 0; the next frame finishes";
}

} // namespace
