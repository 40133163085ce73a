/*
 * Checks a component's own state and that of its object before passing requests on to the App and
 * its coroutine scheduler. Enabling is a stored flag plus a notification. Sequences are handed
 * over with this component as their owner, which is what lets StopAllCoroutines find them later.
 */
#include "engine/core/Component.h"

#include "engine/core/App.h"
#include "engine/core/CoroutineScheduler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// A copy carries the authored state only: it belongs to no object and has not woken.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return gameObject_->GetTransform();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy() && !destroyed_;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // While unattached, off a live object or not yet awake, only the flag changes and the App is
    // not told.
    if (!gameObject_ || !gameObject_->IsLive() || !awoken_) {
        return;
    }
    App& app = *gameObject_->GetApp();
    if (enabled) {
        app.EnableComponent(*this);
    } else {
        app.DisableComponent(*this);
    }
}

CoroutineHandle Component::StartCoroutine(Coroutine coroutine) {
    if (!gameObject_ || !gameObject_->IsLive()) {
        Log::Warning(std::string("a sequence cannot start on '") + GetName() + "': it is not in a scene");
        return {};
    }
    if (!gameObject_->ActiveInHierarchy() || destroyed_) {
        Log::Warning("a sequence cannot start on the inactive object '" + gameObject_->GetName() + "'");
        return {};
    }
    return gameObject_->GetApp()->Coroutines().Start(this, std::move(coroutine));
}

void Component::StopCoroutine(CoroutineHandle handle) {
    // The scheduler looks the sequence up by id alone, so a handle obtained from another component
    // is stopped as well.
    if (gameObject_ && gameObject_->IsLive()) {
        gameObject_->GetApp()->Coroutines().Stop(handle);
    }
}

void Component::StopAllCoroutines() {
    if (gameObject_ && gameObject_->IsLive()) {
        gameObject_->GetApp()->Coroutines().StopAll(this);
    }
}

} // namespace engine
