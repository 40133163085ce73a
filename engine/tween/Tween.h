#pragma once
// Tweens: values that glide from where they are to a target over a time, advanced once per frame
// in the frame's tween phase (after the coroutines, before LateUpdate).
//
//   Tween::Move(transform, target, 1.5f).SetEase(Ease::InOutSine).OnComplete([] { ... });
//   Tween::To([&] { return image.fillAmount; }, [&](float v) { image.fillAmount = v; }, 1.0f, 0.5f, &image);
//
//   Sequence s = Tween::NewSequence();
//   s.Append(Tween::MoveY(t, 2, 0.5f)).Join(Tween::Scale(t, 1.2f, 0.5f)).AppendInterval(0.1f)
//    .AppendCallback([] { ... });
//
// Rules every tween follows:
// - It starts in the first tween phase after it was made (or after its delay), and takes its start
//   value then, not when it was made: a tween appended to a sequence starts from wherever the
//   previous steps left its target.
// - Game time by default (it stands still while the time scale is 0); SetUpdate(true) runs it on
//   real time, for UI that must move during a pause.
// - A tween made on a transform, or given an owner object, stops quietly (no OnComplete) once that
//   object has been destroyed.
// - Loops: a count (-1 for ever); Restart plays every loop from the start value, Yoyo goes back and
//   forth, so an even count of Yoyo loops ends on the start value.
// - The default easing is OutQuad; punches default to Linear (the punch curve carries its own
//   decay).
// - Kill() stops without completing; Kill(true) jumps to the end and calls OnComplete first.
//   OnKill runs whenever a tween stops for any reason.
//
// Punch formula (PunchScale, PunchPosition): at progress p in [0, 1] the offset from the start is
//   punch × (1 − p) × w(p),   w(p) = sin(π × vibrato × p), negative half-waves × elasticity
// so `vibrato` half-swings of linearly shrinking size; elasticity 1 swings as far past the start
// as toward the punch, 0 only toward the punch. At p = 1 the offset is exactly 0: the value ends
// on its start.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class Transform;
class Sequence;
class Image;
class Camera;
class CanvasGroup;
class Graphic;
class RectTransform;

enum class LoopType { Restart, Yoyo };

namespace detail {

inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return a + (b - a) * t;
}
inline Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
inline Color LerpUnclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline Color Add(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
template <class T>
T Add(const T& a, const T& b) {
    return a + b;
}

// The offset factor of a punch at progress p (see the formula at the top).
float PunchWave(float p, int vibrato, float elasticity);

// One tween or sequence: its settings, its clock and how it places itself at a time.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Settings.
    Ease ease = Ease::OutQuad;
    double delay = 0;
    int loops = 1; // -1: for ever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool relative = false; // value tweens: the target is an offset from the start value
    std::function<void()> onStart, onUpdate, onComplete, onKill;
    RefBase owner; // empty: lives until it ends or is killed

    // State.
    bool started = false;
    bool completed = false;
    bool killed = false;
    bool paused = false;
    bool inSequence = false;
    double elapsed = 0; // clock of a top-level tween, delay included
    std::int64_t lastLoop = -1;

    // Length of one loop, without the delay.
    virtual double LoopLength() const = 0;
    // Delay plus all loops; infinite loops count once when `forSequence`.
    double TotalLength(bool forSequence = false) const;
    bool Active() const { return !killed && !completed; }
    bool OwnerDead() const { return owner.WasAssigned() && !owner.IsAlive(); }

    // Places the tween at time `t` of its own clock (delay included), firing its callbacks.
    void Goto(double t);
    // Jumps to the end and completes (an endless tween ends its current loop).
    void CompleteNow();
    // Stops for good; OnKill runs once.
    void Stop();
    // Undoes the tween's effect: its target back on the start value (used when a sequence
    // restarts). Does nothing before the start or once the target is gone.
    void Rewind() {
        if (started && !killed && !OwnerDead()) {
            DoRewind();
        }
    }
    // Ready to be played again by a parent sequence's next loop (start values are kept).
    virtual void ResetForLoop() {
        completed = false;
        lastLoop = -1;
    }

protected:
    virtual void Begin() {}
    virtual void DoRewind() {}
    // `blend` is the eased progress of the current loop, `linear` the same before easing.
    virtual void Apply(float blend, float linear) = 0;
    virtual void OnLoopChanged(bool /*previousBackward*/, bool /*nextBackward*/) {}
};

template <class T>
class ValueTween final : public TweenCore {
public:
    std::function<T()> getter;
    std::function<void(const T&)> setter;
    T start{};
    T end{};
    float duration = 0;

    double LoopLength() const override { return duration; }

protected:
    void DoRewind() override { setter(start); }
    void Begin() override {
        start = getter();
        if (relative) {
            end = Add(start, end);
        }
    }
    void Apply(float blend, float) override { setter(LerpUnclamped(start, end, blend)); }
};

class PunchTween final : public TweenCore {
public:
    std::function<Vector3()> getter;
    std::function<void(const Vector3&)> setter;
    Vector3 start{0, 0, 0};
    Vector3 punch{0, 0, 0};
    int vibrato = 10;
    float elasticity = 1;
    float duration = 0;

    double LoopLength() const override { return duration; }

protected:
    void DoRewind() override { setter(start); }
    void Begin() override { start = getter(); }
    void Apply(float blend, float) override { setter(start + punch * PunchWave(blend, vibrato, elasticity)); }
};

class RotationTween final : public TweenCore {
public:
    std::function<Quaternion()> getter;
    std::function<void(const Quaternion&)> setter;
    Quaternion start{1, 0, 0, 0};
    Quaternion end{1, 0, 0, 0};
    float duration = 0;

    double LoopLength() const override { return duration; }

protected:
    void DoRewind() override { setter(start); }
    void Begin() override { start = getter(); }
    void Apply(float blend, float) override;
};

class SequenceCore final : public TweenCore {
public:
    struct Entry {
        double at;
        std::shared_ptr<TweenCore> tween;
    };
    std::vector<Entry> entries;
    double cursor = 0;    // where Append puts the next step
    double lastStart = 0; // where Join puts the next step

    SequenceCore() { ease = Ease::Linear; }
    double LoopLength() const override;
    void ResetForLoop() override;
    void Add(double at, std::shared_ptr<TweenCore> tween);

protected:
    void DoRewind() override;
    void Apply(float blend, float linear) override;
    void OnLoopChanged(bool previousBackward, bool nextBackward) override;

private:
    void PlaceChildren(double localTime);
    double placed_ = 0; // local time the children were last placed at
};

} // namespace detail

// The App service that owns the running tweens and advances them in the tween phase.
class TweenManager : public Service {
public:
    explicit TweenManager(App& app);
    ~TweenManager() override;
    // The current App's manager, made on first use.
    static TweenManager& Get();

    void Add(std::shared_ptr<detail::TweenCore> tween);
    // Advances every running tween by one frame: game or real frame time.
    void Update(float deltaTime, float unscaledDeltaTime);
    void KillAll(bool complete = false);
    // Kills the tweens whose target or owner is `owner`; returns how many.
    int KillTweensOf(const Object& owner, bool complete = false);
    // Running top-level tweens and sequences.
    size_t ActiveCount() const;

private:
    void Prune();

    App& app_;
    App::HookId hook_ = 0;
    bool updating_ = false; // callbacks may kill tweens mid-pass: the pass prunes at its end
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
};

// Handle to a tween (or, as the base of Sequence, a sequence). Copies share the same tween; an
// empty handle answers false to everything and ignores every call.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    // --- transforms ---
    static Tween Move(Transform& transform, const Vector3& target, float duration);
    static Tween MoveX(Transform& transform, float target, float duration);
    static Tween MoveY(Transform& transform, float target, float duration);
    static Tween MoveZ(Transform& transform, float target, float duration);
    static Tween LocalMove(Transform& transform, const Vector3& target, float duration);
    static Tween LocalMoveX(Transform& transform, float target, float duration);
    static Tween LocalMoveY(Transform& transform, float target, float duration);
    static Tween LocalMoveZ(Transform& transform, float target, float duration);
    static Tween Scale(Transform& transform, const Vector3& target, float duration);
    static Tween Scale(Transform& transform, float uniformTarget, float duration);
    static Tween Rotate(Transform& transform, const Quaternion& target, float duration);
    static Tween LocalRotate(Transform& transform, const Quaternion& target, float duration);
    // Shakes the local scale around its start value and ends on it (formula at the top).
    static Tween PunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                            float elasticity = 1);
    static Tween PunchPosition(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                               float elasticity = 1);

    // --- components: the component is the owner, so destroying it stops the tween quietly ---
    static Tween FillAmount(Image& image, float target, float duration);
    static Tween OrthoSize(Camera& camera, float target, float duration);
    static Tween Fade(CanvasGroup& group, float targetAlpha, float duration);
    static Tween ColorTo(Graphic& graphic, const Color& target, float duration);
    static Tween AnchorPos(RectTransform& rect, const Vector2& target, float duration);

    // --- any value through a getter and a setter; the tween stops when `owner` is destroyed ---
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float target,
                    float duration, const Object* owner = nullptr);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                    const Vector2& target, float duration, const Object* owner = nullptr);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    const Vector3& target, float duration, const Object* owner = nullptr);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, const Color& target,
                    float duration, const Object* owner = nullptr);

    // Calls `callback` after `delay` seconds (game time unless SetUpdate(true)).
    static Tween DelayedCall(float delay, std::function<void()> callback, const Object* owner = nullptr);
    static Sequence NewSequence();
    static void KillAll(bool complete = false) { TweenManager::Get().KillAll(complete); }
    static int KillTweensOf(const Object& owner, bool complete = false) {
        return TweenManager::Get().KillTweensOf(owner, complete);
    }

    // --- settings (before it starts) ---
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // True: real time, so it plays while the time scale is 0.
    Tween& SetUpdate(bool unscaledTime);
    // The target is read as an offset from the start value (value tweens only).
    Tween& SetRelative(bool relative = true);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    // --- control ---
    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();

    bool IsValid() const { return core_ != nullptr; }
    bool IsActive() const { return core_ && core_->Active(); }
    bool IsPlaying() const { return IsActive() && !core_->paused; }
    bool IsComplete() const { return core_ && core_->completed; }
    // Delay plus every loop; infinity for endless loops.
    float Duration() const;

    const std::shared_ptr<detail::TweenCore>& Core() const { return core_; }

protected:
    std::shared_ptr<detail::TweenCore> core_;
};

// A timeline of tweens, intervals and callbacks played as one tween. A tween put in a sequence
// is played by it (its own SetUpdate is ignored; the sequence's clock counts).
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::SequenceCore> core);

    // After everything added so far.
    Sequence& Append(const Tween& tween);
    // At the same start as the step added last.
    Sequence& Join(const Tween& tween);
    // At `time` seconds from the sequence's start.
    Sequence& Insert(float time, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

    Sequence& SetEase(Ease ease) { return Self(Tween::SetEase(ease)); }
    Sequence& SetDelay(float seconds) { return Self(Tween::SetDelay(seconds)); }
    Sequence& SetLoops(int count, LoopType type = LoopType::Restart) {
        return Self(Tween::SetLoops(count, type));
    }
    Sequence& SetUpdate(bool unscaledTime) { return Self(Tween::SetUpdate(unscaledTime)); }
    Sequence& OnStart(std::function<void()> fn) { return Self(Tween::OnStart(std::move(fn))); }
    Sequence& OnUpdate(std::function<void()> fn) { return Self(Tween::OnUpdate(std::move(fn))); }
    Sequence& OnComplete(std::function<void()> fn) { return Self(Tween::OnComplete(std::move(fn))); }
    Sequence& OnKill(std::function<void()> fn) { return Self(Tween::OnKill(std::move(fn))); }

private:
    Sequence& Self(Tween&) { return *this; }
    detail::SequenceCore* Seq() const { return static_cast<detail::SequenceCore*>(core_.get()); }
    bool Adoptable(const Tween& tween) const;
};

} // namespace engine
