#pragma once
// Keeps a windowed run at real-time pace: the simulation owes one fixed step (App::FIXED_STEP)
// for every 1/60 s of real time that passed, whatever the drawn frame rate. Before each drawn
// frame, NextFrame() waits until at least one step is owed and returns how many are, so a late
// frame runs several steps before it draws and an early one runs none until its time comes.
//
// The steps are always the same fixed steps; only how many of them share one drawn frame
// changes, so a battle is the same at 30 and at 60 drawn frames a second.
//
// A long stall (a debugger, a window drag, a machine far too slow) would otherwise be paid back
// as a burst of catch-up in which nothing is drawn: beyond MAX_STEPS_PER_FRAME the owed time is
// dropped, and the game slows down instead of freezing.
//
// The clock and the wait are injected, so tests drive it with a fake clock.

#include <functional>

namespace engine {

class RealTimePacer {
public:
    // 4 steps: below 15 drawn frames a second the battle slows down rather than stutter.
    static constexpr int MAX_STEPS_PER_FRAME = 4;

    using Clock = std::function<double()>;     // seconds on a monotonic clock
    using Sleep = std::function<void(double)>; // waits about this many seconds

    RealTimePacer(Clock clock, Sleep sleep);

    // Waits until real time owes at least one fixed step, then returns the steps owed (1 to
    // MAX_STEPS_PER_FRAME); they count as paid.
    int NextFrame();
    // Forgets the time owed (after a long load): the next frame starts afresh, owing its one step
    // at once, so the first frame after the load is drawn without waiting a step for nothing.
    void Restart();
    // Real time owed but not yet paid, in seconds (less than one step after NextFrame).
    double Owed() const { return owed_; }

    // The process's monotonic clock and a sleeping wait, for the real window.
    static double SteadySeconds();
    static void SleepSeconds(double seconds);

private:
    void Collect();

    Clock clock_;
    Sleep sleep_;
    double last_ = 0;
    double owed_ = 0;
};

} // namespace engine
