/*
 * Creates tweens, advances them each frame and groups them into sequences. TweenManager's phase
 * hook adds the frame time to a running core's elapsed and calls Goto, which turns time into loop,
 * progress and blend, then calls Apply and the callbacks. A sequence is itself a core whose Apply
 * sends its steps to their own local times, so the manager no longer drives those. The factories
 * register a core with the manager and return a handle that shares it; the handle's setters write
 * straight into the core.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {
namespace detail {

namespace {
// Clocks are sums of 1/60 steps: allow for the rounding so that a 1 s tween ends on frame 60.
constexpr double TIME_SLACK = 1e-7;
} // namespace

// A sine of `vibrato` half-waves whose height shrinks to 0 as p reaches 1, so the punch ends where
// it began. elasticity scales only the swings below zero. With vibrato 2 and elasticity 0.5, p =
// 0.25 gives 0.75 * 1 = 0.75 and p = 0.75 gives 0.25 * -0.5 = -0.125.
float PunchWave(float p, int vibrato, float elasticity) {
    p = Mathf::Clamp01(p);
    float w = std::sin(Mathf::PI * static_cast<float>(std::max(1, vibrato)) * p);
    if (w < 0) {
        w *= elasticity;
    }
    return (1 - p) * w;
}

// The delay counts once: delay 0.5, length 2 and 3 loops give 6.5. An endless tween is infinite on
// its own but counts one loop (2.5) inside a sequence. Without length it ends at once, so it stays
// finite.
double TweenCore::TotalLength(bool forSequence) const {
    double len = LoopLength();
    if (loops < 0) {
        if (forSequence || len <= 0) {
            return delay + len;
        }
        return std::numeric_limits<double>::infinity();
    }
    return delay + len * std::max(1, loops);
}

// Takes t as measured from before the delay. Times may go backwards, as they do in a yoyo
// sequence. Callbacks can stop the tween, so killed is tested again after them.
void TweenCore::Goto(double t) {
    if (killed) {
        return;
    }
    // Comes before Begin and Apply because the getters and setters made below hold raw pointers to
    // the owner.
    if (OwnerDead()) {
        Stop();
        return;
    }
    double active = t - delay;
    // Before the first start, a time inside the delay does nothing. Once started, such a time
    // counts as 0, which puts a step played backwards on its start.
    if (active < 0 && !started) {
        return;
    }
    active = std::max(active, 0.0);
    if (!started) {
        started = true;
        Begin();
        if (onStart) {
            onStart();
        }
        if (killed) {
            return;
        }
    }

    double len = LoopLength();
    // Inside a sequence an endless tween plays once: the sequence needs an end.
    std::int64_t count = loops < 0 ? (inSequence ? 1 : -1) : std::max(1, loops);
    bool finish = false;
    std::int64_t loop = 0;
    double local = 0;
    // No length means finishing at once on the last loop, so a yoyo of 2 loops still ends
    // backwards, at progress 0.
    if (len <= 0) {
        finish = true;
        loop = count < 0 ? 0 : count - 1;
    } else if (count > 0 && active + TIME_SLACK >= len * static_cast<double>(count)) {
        finish = true;
        loop = count - 1;
        local = len;
    } else {
        // Length 1 and active 2.4 give loop 2 and local 0.4. The slack can enter a loop slightly
        // early, which makes local a tiny negative number, hence the clamp.
        loop = static_cast<std::int64_t>(std::floor((active + TIME_SLACK) / len));
        local = std::clamp(active - static_cast<double>(loop) * len, 0.0, len);
    }
    auto backwardIn = [this](std::int64_t l) { return loopType == LoopType::Yoyo && l % 2 == 1; };
    // Must come before Apply: a sequence uses it to finish the old pass and reset its steps for
    // the new one.
    if (lastLoop >= 0 && loop != lastLoop) {
        OnLoopChanged(backwardIn(lastLoop), backwardIn(loop));
    }
    lastLoop = loop;

    float linear = len > 0 ? static_cast<float>(local / len) : 1.0f;
    // The ease is taken of the mirrored progress, so the way back retraces the same curve.
    if (backwardIn(loop)) {
        linear = 1 - linear;
    }
    Apply(Evaluate(ease, linear), linear);
    if (onUpdate) {
        onUpdate();
    }
    if (killed) {
        return;
    }
    // Leaving the end clears completed, so that a step played again by a yoyo sequence can
    // complete, and call onComplete, once more.
    if (!finish) {
        completed = false;
        return;
    }
    if (completed) {
        return;
    }
    completed = true;
    if (onComplete) {
        onComplete();
    }
    // Normal completion also ends a standalone tween, so onKill runs here; Stop leaves it out for
    // a completed tween.
    if (!inSequence && onKill && !killed) {
        onKill();
    }
}

// Jumps to the end through Goto, so the callbacks run as usual. A step of a sequence is left
// alone, since the sequence sets its time.
void TweenCore::CompleteNow() {
    if (!Active() || inSequence) {
        return;
    }
    if (loops < 0) {
        // An endless tween ends where its current loop ends.
        loops = static_cast<int>(std::max<std::int64_t>(1, lastLoop + 1));
    }
    elapsed = TotalLength();
    Goto(elapsed);
}

void TweenCore::Stop() {
    if (killed) {
        return;
    }
    bool wasDone = completed;
    // Set before the steps and onKill run, so that a Stop called again from within them returns at
    // once.
    killed = true;
    if (auto* seq = dynamic_cast<SequenceCore*>(this)) {
        for (auto& e : seq->entries) {
            e.tween->Stop();
        }
    }
    if (!wasDone && !inSequence && onKill) {
        onKill();
    }
}

void RotationTween::Apply(float blend, float) {
    // The Back curves give blends outside [0, 1], where slerp extrapolates; normalize keeps the
    // result a unit quaternion despite rounding.
    setter(glm::normalize(glm::slerp(start, end, blend)));
}

// --- sequences ---

double SequenceCore::LoopLength() const {
    // The cursor decides when an interval comes last, the entries when an inserted step outlasts
    // it: cursor 1 and a step of length 2 at 3 give 5.
    double len = cursor;
    for (const Entry& e : entries) {
        len = std::max(len, e.at + e.tween->TotalLength(true));
    }
    return len;
}

void SequenceCore::Add(double at, std::shared_ptr<TweenCore> tween) {
    // From here on the manager skips the tween and drops it from its list at the next Prune; the
    // sequence alone moves it.
    tween->inSequence = true;
    lastStart = at;
    // Later steps are placed after earlier ones, so that the step that starts last has the final
    // say over a value that several steps touch.
    auto pos = std::upper_bound(entries.begin(), entries.end(), at,
                                [](double a, const Entry& e) { return a < e.at; });
    entries.insert(pos, Entry{at, std::move(tween)});
}

// Compares the last placed time with the new one. For a step at 2 of length 1, going from 0.5 to
// 1.5 skips it, 1.5 to 2.5 sends it to 0.5, 2.5 to 4 sends it to 2, which finishes it, and 4 to 5
// skips it. A step jumped over in one long frame still runs.
void SequenceCore::PlaceChildren(double localTime) {
    double previous = placed_;
    placed_ = localTime;
    for (size_t i = 0; i < entries.size(); ++i) {
        TweenCore& child = *entries[i].tween;
        double relPrev = previous - entries[i].at;
        double rel = localTime - entries[i].at;
        double total = child.TotalLength(true);
        // A step that was and stays before its start, or was and stays past its end, is left
        // alone: it must not keep overwriting a value that a later step or the game now owns.
        if (relPrev < 0 && rel < 0) {
            continue;
        }
        // completed is tested too because a callback at time 0 already has relPrev equal to its
        // total of 0 when a pass begins, and must still run.
        if (child.completed && relPrev >= total && rel >= total) {
            continue;
        }
        child.Goto(rel);
    }
}

void SequenceCore::Apply(float blend, float) {
    // The blend scales the whole timeline, so an ease on the sequence speeds up or slows down its
    // steps together.
    PlaceChildren(static_cast<double>(blend) * LoopLength());
}

void SequenceCore::OnLoopChanged(bool previousBackward, bool nextBackward) {
    // Finish the pass that just ended, so that every step reaches its end (or start) value.
    PlaceChildren(previousBackward ? 0.0 : LoopLength());
    // A backward pass starts from the end just reached, so the steps keep their state.
    if (nextBackward) {
        return;
    }
    if (loopType == LoopType::Restart) {
        Rewind();
    }
    for (Entry& e : entries) {
        e.tween->ResetForLoop();
    }
    placed_ = 0;
}

void SequenceCore::DoRewind() {
    // Latest first, so that the earliest step's start value is what remains.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        it->tween->Rewind();
    }
}

void SequenceCore::ResetForLoop() {
    TweenCore::ResetForLoop();
    for (Entry& e : entries) {
        e.tween->ResetForLoop();
    }
    placed_ = 0;
}

} // namespace detail

// --- the manager ---

TweenManager::TweenManager(App& app) : app_(app) {
    hook_ =
        app_.AddPhaseHook(FramePhase::Tweens, [this] { Update(app_.DeltaTime(), app_.UnscaledDeltaTime()); });
}

TweenManager::~TweenManager() {
    // The hook captures this, so it must not outlive the manager.
    app_.RemovePhaseHook(hook_);
}

TweenManager& TweenManager::Get() {
    App& app = App::Get();
    if (auto* m = app.GetService<TweenManager>()) {
        return *m;
    }
    return app.EmplaceService<TweenManager>(app);
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
    tweens_.push_back(std::move(tween));
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    // Tweens made by a callback during this pass start with the next frame.
    size_t count = tweens_.size();
    // Keeps Prune from erasing entries when a callback kills tweens, which would shift the indices
    // this loop uses.
    updating_ = true;
    for (size_t i = 0; i < count; ++i) {
        // A copy of the pointer, since a callback that adds a tween can reallocate tweens_ while
        // this one is running.
        std::shared_ptr<detail::TweenCore> t = tweens_[i];
        if (!t->Active() || t->inSequence || t->paused) {
            continue;
        }
        t->elapsed += t->unscaled ? unscaledDeltaTime : deltaTime;
        t->Goto(t->elapsed);
    }
    updating_ = false;
    Prune();
}

void TweenManager::Prune() {
    if (!updating_) {
        std::erase_if(tweens_, [](const auto& t) { return !t->Active() || t->inSequence; });
    }
}

void TweenManager::KillAll(bool complete) {
    // Callbacks may add tweens to tweens_ meanwhile; those are not in this copy and survive.
    std::vector<std::shared_ptr<detail::TweenCore>> all = tweens_;
    for (auto& t : all) {
        if (complete) {
            t->CompleteNow();
        }
        t->Stop();
    }
    Prune();
}

int TweenManager::KillTweensOf(const Object& owner, bool complete) {
    std::vector<std::shared_ptr<detail::TweenCore>> all = tweens_;
    int n = 0;
    for (auto& t : all) {
        if (t->Active() && !t->inSequence && t->owner.GetObject() == &owner) {
            if (complete) {
                t->CompleteNow();
            }
            t->Stop();
            ++n;
        }
    }
    Prune();
    return n;
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                             [](const auto& t) { return t->Active() && !t->inSequence; }));
}

// --- factories ---

namespace {

template <class T>
Tween MakeValue(std::function<T()> getter, std::function<void(const T&)> setter, const T& target,
                float duration, const Object* owner) {
    auto core = std::make_shared<detail::ValueTween<T>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->end = target;
    core->duration = std::max(0.0f, duration);
    if (owner) {
        core->owner = RefBase(const_cast<Object*>(owner));
    }
    TweenManager::Get().Add(core);
    return Tween(core);
}

// One axis of a vector property of a transform.
Tween MakeAxis(Transform& tr, int axis, float target, float duration, bool local) {
    Transform* t = &tr;
    std::function<float()> get = [t, axis, local] {
        return (local ? t->GetLocalPosition() : t->GetPosition())[axis];
    };
    // Reads the whole vector afresh and replaces one component, so an X and a Y tween can run on
    // the same transform together.
    std::function<void(const float&)> set = [t, axis, local](const float& v) {
        Vector3 p = local ? t->GetLocalPosition() : t->GetPosition();
        p[axis] = v;
        local ? t->SetLocalPosition(p) : t->SetPosition(p);
    };
    return MakeValue<float>(std::move(get), std::move(set), target, duration, t);
}

Tween MakePunch(Transform& tr, const Vector3& punch, float duration, int vibrato, float elasticity,
                bool scale) {
    Transform* t = &tr;
    auto core = std::make_shared<detail::PunchTween>();
    if (scale) {
        core->getter = [t] { return t->GetLocalScale(); };
        core->setter = [t](const Vector3& v) { t->SetLocalScale(v); };
    } else {
        core->getter = [t] { return t->GetLocalPosition(); };
        core->setter = [t](const Vector3& v) { t->SetLocalPosition(v); };
    }
    core->punch = punch;
    core->vibrato = vibrato;
    core->elasticity = Mathf::Clamp01(elasticity);
    core->duration = std::max(0.0f, duration);
    core->ease = Ease::Linear;
    core->owner = RefBase(t);
    TweenManager::Get().Add(core);
    return Tween(core);
}

Tween MakeRotation(Transform& tr, const Quaternion& target, float duration, bool local) {
    Transform* t = &tr;
    auto core = std::make_shared<detail::RotationTween>();
    core->getter = [t, local] { return local ? t->GetLocalRotation() : t->GetRotation(); };
    core->setter = [t, local](const Quaternion& q) { local ? t->SetLocalRotation(q) : t->SetRotation(q); };
    core->end = target;
    core->duration = std::max(0.0f, duration);
    core->owner = RefBase(t);
    TweenManager::Get().Add(core);
    return Tween(core);
}

} // namespace

Tween Tween::Move(Transform& tr, const Vector3& target, float duration) {
    Transform* t = &tr;
    return MakeValue<Vector3>([t] { return t->GetPosition(); }, [t](const Vector3& v) { t->SetPosition(v); },
                              target, duration, t);
}
Tween Tween::MoveX(Transform& t, float target, float duration) {
    return MakeAxis(t, 0, target, duration, false);
}
Tween Tween::MoveY(Transform& t, float target, float duration) {
    return MakeAxis(t, 1, target, duration, false);
}
Tween Tween::MoveZ(Transform& t, float target, float duration) {
    return MakeAxis(t, 2, target, duration, false);
}
Tween Tween::LocalMove(Transform& tr, const Vector3& target, float duration) {
    Transform* t = &tr;
    return MakeValue<Vector3>([t] { return t->GetLocalPosition(); },
                              [t](const Vector3& v) { t->SetLocalPosition(v); }, target, duration, t);
}
Tween Tween::LocalMoveX(Transform& t, float target, float duration) {
    return MakeAxis(t, 0, target, duration, true);
}
Tween Tween::LocalMoveY(Transform& t, float target, float duration) {
    return MakeAxis(t, 1, target, duration, true);
}
Tween Tween::LocalMoveZ(Transform& t, float target, float duration) {
    return MakeAxis(t, 2, target, duration, true);
}
Tween Tween::Scale(Transform& tr, const Vector3& target, float duration) {
    Transform* t = &tr;
    return MakeValue<Vector3>([t] { return t->GetLocalScale(); },
                              [t](const Vector3& v) { t->SetLocalScale(v); }, target, duration, t);
}
Tween Tween::Scale(Transform& t, float uniformTarget, float duration) {
    return Scale(t, Vector3{uniformTarget, uniformTarget, uniformTarget}, duration);
}
Tween Tween::Rotate(Transform& t, const Quaternion& target, float duration) {
    return MakeRotation(t, target, duration, false);
}
Tween Tween::LocalRotate(Transform& t, const Quaternion& target, float duration) {
    return MakeRotation(t, target, duration, true);
}
Tween Tween::PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    return MakePunch(t, punch, duration, vibrato, elasticity, true);
}
Tween Tween::PunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato,
                           float elasticity) {
    return MakePunch(t, punch, duration, vibrato, elasticity, false);
}

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float target,
                float duration, const Object* owner) {
    return MakeValue<float>(
        std::move(getter), [s = std::move(setter)](const float& v) { s(v); }, target, duration, owner);
}
Tween Tween::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, const Vector2& target,
                float duration, const Object* owner) {
    return MakeValue<Vector2>(
        std::move(getter), [s = std::move(setter)](const Vector2& v) { s(v); }, target, duration, owner);
}
Tween Tween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, const Vector3& target,
                float duration, const Object* owner) {
    return MakeValue<Vector3>(
        std::move(getter), [s = std::move(setter)](const Vector3& v) { s(v); }, target, duration, owner);
}
Tween Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, const Color& target,
                float duration, const Object* owner) {
    return MakeValue<Color>(
        std::move(getter), [s = std::move(setter)](const Color& v) { s(v); }, target, duration, owner);
}

// A tween with nothing to move: its delay is the wait and its onComplete the callback, so calling
// OnComplete on the result replaces the callback.
Tween Tween::DelayedCall(float delay, std::function<void()> callback, const Object* owner) {
    auto core = std::make_shared<detail::ValueTween<float>>();
    core->getter = [] { return 0.0f; };
    core->setter = [](const float&) {};
    core->delay = std::max(0.0f, delay);
    core->onComplete = std::move(callback);
    if (owner) {
        core->owner = RefBase(const_cast<Object*>(owner));
    }
    TweenManager::Get().Add(core);
    return Tween(core);
}

// Registered at once, so add the steps before the manager's next Update, which starts the
// sequence.
Sequence Tween::NewSequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    TweenManager::Get().Add(core);
    return Sequence(core);
}

// --- settings and control ---

Tween& Tween::SetEase(Ease ease) {
    if (core_) {
        core_->ease = ease;
    }
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (core_) {
        core_->delay = std::max(0.0f, seconds);
    }
    return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
    if (core_) {
        // Any negative count is stored as -1, endless; 0 becomes 1.
        core_->loops = count < 0 ? -1 : std::max(1, count);
        core_->loopType = type;
    }
    return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
    if (core_) {
        core_->unscaled = unscaledTime;
    }
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    if (core_) {
        core_->relative = relative;
    }
    return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
    if (core_) {
        core_->onStart = std::move(fn);
    }
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (core_) {
        core_->onUpdate = std::move(fn);
    }
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core_) {
        core_->onComplete = std::move(fn);
    }
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (core_) {
        core_->onKill = std::move(fn);
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (!core_) {
        return;
    }
    if (complete) {
        core_->CompleteNow();
    }
    core_->Stop();
}
void Tween::Complete() {
    if (core_) {
        core_->CompleteNow();
    }
}
void Tween::Pause() {
    if (core_) {
        core_->paused = true;
    }
}
void Tween::Play() {
    if (core_) {
        core_->paused = false;
    }
}
float Tween::Duration() const {
    return core_ ? static_cast<float>(core_->TotalLength()) : 0.0f;
}

// --- sequence building ---

Sequence::Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(std::move(core)) {}

// A tween can enter a sequence only before it starts, and only one sequence. The builders silently
// ignore a refused tween, which goes on as it was.
bool Sequence::Adoptable(const Tween& tween) const {
    const auto& c = tween.Core();
    return core_ && c && c != core_ && !c->inSequence && !c->started && !c->killed;
}

Sequence& Sequence::Append(const Tween& tween) {
    if (Adoptable(tween)) {
        // Read before Add, since the new step would lengthen it. The whole length, rather than
        // cursor, puts the step after inserted ones too.
        double at = Seq()->LoopLength();
        Seq()->Add(at, tween.Core());
        Seq()->cursor = at + tween.Core()->TotalLength(true);
    }
    return *this;
}
Sequence& Sequence::Join(const Tween& tween) {
    if (Adoptable(tween)) {
        // The start of whichever step was added last, callbacks included. After appended steps of
        // 1 s and 2 s, a joined one of 3 s starts at 1 and moves cursor from 3 to 4.
        double at = Seq()->lastStart;
        Seq()->Add(at, tween.Core());
        Seq()->cursor = std::max(Seq()->cursor, at + tween.Core()->TotalLength(true));
    }
    return *this;
}
Sequence& Sequence::Insert(float time, const Tween& tween) {
    if (Adoptable(tween)) {
        Seq()->Add(std::max(0.0f, time), tween.Core());
    }
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    if (core_) {
        // No step is added: the gap exists only as cursor, so after 2 s an interval of 0.5 makes
        // the next Append start at 2.5.
        Seq()->cursor = Seq()->LoopLength() + std::max(0.0f, seconds);
    }
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (core_) {
        // DelayedCall registers the call with the manager, but Add marks it inSequence before an
        // update can run it.
        Tween call = Tween::DelayedCall(0, std::move(callback));
        double at = Seq()->LoopLength();
        Seq()->Add(at, call.Core());
    }
    return *this;
}
Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    if (core_) {
        Tween call = Tween::DelayedCall(0, std::move(callback));
        Seq()->Add(std::max(0.0f, time), call.Core());
    }
    return *this;
}

} // namespace engine
