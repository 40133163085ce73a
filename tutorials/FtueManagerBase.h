#pragma once
// The tutorial sequencer and its step.
//
// A tutorial is an authored list of steps (FtuePart, one scene object each) that a sequencer
// (FtueManagerBase) runs one after the other. A step runs from its InitializeFTUE until it calls
// its own OnAfterEndFtue; a step that finishes inside InitializeFTUE starts the next one in the
// same call, so a run of such steps executes synchronously, in list order, up to the first step
// that waits for something. The sequencer offers the steps:
//   - the overlay (`tutorialCanvas`): a layer above the whole screen that dims it and takes every
//     tap;
//   - SetObjectClickable / RemoveFromObjectClickable: lift one element above the overlay, so that
//     only it can be tapped, and put it back where it was (a placeholder keeps its place in a
//     layout group meanwhile, so its neighbours do not move);
//   - the pointing hand (`pointerView`), placed 0.1 s of REAL time after it is asked for, so it
//     appears while the game is paused too.
// The stored-preference flag of the tutorial is written only when it runs past its last step:
// a tutorial left earlier (quitting, losing the battle) starts again from its first step.
//
// Three sequencers exist, one per tutorial, each a single instance reached through Instance():
// GameplayFTUEManager (first battle), Level2FtueManager (second battle), StartLevel2FtueManager
// (the menu visit between them). Steps derive from the family base of their tutorial
// (GameplayFtuePart, Level2FtuePart, StartLevel2FtuePart), whose OnAfterEndFtue advances it.

#include <string>
#include <vector>

#include "battle/SceneTutorial.h"
#include "engine/core/App.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Fresh.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
class Transform;
} // namespace engine

namespace lanefront {

class FtueManagerBase;

class FtuePart : public engine::Component {
public:
    // Start the step.
    virtual void InitializeFTUE() = 0;
    // Finish the step (undo what it set up) and hand over to the next one.
    virtual void OnAfterEndFtue() = 0;
    // Whether the step is waiting for a tap anywhere on the screen (a text to read): what a
    // player, or the bot, answers with a tap.
    virtual bool WaitsForAnyTap() const { return false; }
};

class FtueManagerBase : public SceneTutorial {
public:
    // Seconds of real time between asking for the pointer and showing it.
    static constexpr float POINTER_DELAY_SECONDS = 0.1f;

    // Authored.
    std::vector<engine::Ref<FtuePart>> ftueParts;   // the steps, in the order they run
    engine::Ref<engine::Canvas> tutorialCanvas;     // the overlay: dims the screen, takes every tap
    engine::Ref<engine::RectTransform> pointerView; // the pointing hand; may be missing

    // The stored-preference key of this tutorial.
    virtual const char* FtuePlayerPrefsKey() const = 0;
    // By default: the tutorial has not been played to its end.
    virtual bool CanRunFtue() const;

    void TryInitialize() override;
    // Advance past `progressThatWasFinished`, the running step; a call for any other step (one
    // that finished twice) does nothing.
    void FinishedProgressionCallback(FtuePart* progressThatWasFinished);

    void SetObjectClickable(engine::Transform* objectTransform);
    void RemoveFromObjectClickable(engine::Transform* objectTransform);
    bool IsObjectClickable(const engine::Transform* objectTransform) const;
    void ShowOverlayCanvas(bool isShow);
    bool IsOverlayShown() const;
    void ShowPointer(engine::RectTransform* objectRect, engine::Vector2 offset);
    // Shows the pointer after POINTER_DELAY_SECONDS of real time; a HidePointer before then
    // cancels it.
    void ShowPointerWithDelay(engine::RectTransform* objectRect, engine::Vector2 offset);
    void HidePointer();

    // What the pointer points at while it is shown, else null (the bot taps it).
    engine::RectTransform* PointedTarget() const;
    std::int32_t CurrentStateIndex() const { return currentStateIndex; }
    // The running step; null before the start and after the end.
    FtuePart* CurrentPart() const;
    bool IsRunning() const { return running_; }

    // Raised as each step starts, with its index; and once the tutorial has run past its end.
    engine::Event<int, FtuePart&> OnStepStarted;
    engine::Event<> OnTutorialDone;

protected:
    void StartNewProgressionController();
    engine::Coroutine IE_ShowPointerWithDelay(engine::Ref<engine::RectTransform> objectRect,
                                              engine::Vector2 offset);
    // Forgets the single instance at once when the sequencer removes itself.
    virtual void ForgetInstance() = 0;

private:
    struct LiftedObject {
        engine::Ref<engine::Transform> object;
        engine::Ref<engine::Transform> parent;
        int siblingIndex = 0;
        engine::Ref<engine::GameObject> placeholder; // keeps the place in the parent's layout
    };
    engine::Fresh<std::vector<LiftedObject>> objectsOriginalParents;
    engine::Fresh<std::int32_t> currentStateIndex;
    engine::Fresh<bool> running_;
    engine::Fresh<engine::Ref<engine::RectTransform>> pointedTarget_;
    engine::Fresh<engine::CoroutineHandle> pointerDelay_;
};

// One single instance per sequencer class: a second live one removes itself on creation.
template <class Self>
class FtueSequencer : public FtueManagerBase {
public:
    static Self* Instance() { return instance_; }

    void Awake() override {
        if (instance_ && instance_ != this) {
            engine::App::Get().Destroy(&GetGameObject());
            return;
        }
        instance_ = static_cast<Self*>(this);
    }
    void OnDestroy() override { ForgetInstance(); }
    ~FtueSequencer() override { ForgetInstance(); }

protected:
    void ForgetInstance() override {
        if (instance_ == this) {
            instance_ = nullptr;
        }
    }

private:
    static inline Self* instance_ = nullptr;
};

// The first battle.
class GameplayFTUEManager : public FtueSequencer<GameplayFTUEManager> {
    LF_COMPONENT(GameplayFTUEManager)
public:
    const char* FtuePlayerPrefsKey() const override;
};

// The second battle: only once the first battle's tutorial has been played.
class Level2FtueManager : public FtueSequencer<Level2FtueManager> {
    LF_COMPONENT(Level2FtueManager)
public:
    const char* FtuePlayerPrefsKey() const override;
    bool CanRunFtue() const override;
};

// The menu visit between them: at every visit until both it and the second battle's tutorial
// have been played to their ends.
class StartLevel2FtueManager : public FtueSequencer<StartLevel2FtueManager> {
    LF_COMPONENT(StartLevel2FtueManager)
public:
    const char* FtuePlayerPrefsKey() const override;
    bool CanRunFtue() const override;
};

// The family bases: finishing a step advances its own tutorial's sequencer.
template <class Sequencer>
class FtuePartOf : public FtuePart {
public:
    using SequencerType = Sequencer;
    // The sequencer of this step's tutorial; null when it has gone.
    static Sequencer* Manager() { return Sequencer::Instance(); }
    void OnAfterEndFtue() override {
        if (Sequencer* manager = Sequencer::Instance()) {
            manager->FinishedProgressionCallback(this);
        }
    }
};

class GameplayFtuePart : public FtuePartOf<GameplayFTUEManager> {};
class Level2FtuePart : public FtuePartOf<Level2FtueManager> {};
class StartLevel2FtuePart : public FtuePartOf<StartLevel2FtueManager> {};

} // namespace lanefront
