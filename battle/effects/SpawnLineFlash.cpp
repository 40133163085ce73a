/*
 * Flashes this object's meshes whenever the card manager reports a deploy. Start hides them and
 * subscribes, each event starts the Fade coroutine, and Fade narrows the strip by real time before
 * hiding it again. The scale remembered in Start is the base for every flash.
 */
#include "battle/effects/SpawnLineFlash.h"

#include "battle/GameplaySceneManager.h"
#include "battle/InGameCardManager.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace lanefront {

namespace {
InGameCardManager* Cards() {
    GameplaySceneManager* battle = GameplaySceneManager::Instance();
    return battle ? battle->inGameCardManager.Get() : nullptr;
}

void Show(engine::GameObject& object, bool shown) {
    for (engine::MeshRenderer* r : object.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        // Switches the renderers and leaves the object active, since the component on it has to go
        // on running its coroutine.
        r->SetEnabled(shown);
    }
}
} // namespace

void SpawnLineFlash::Start() {
    shownScale_ = GetTransform().GetLocalScale();
    Show(GetGameObject(), false);
    if (InGameCardManager* cards = Cards()) {
        // Remembers the manager subscribed to, so OnDestroy need not find it again through the
        // battle's instance.
        cards_ = cards;
        cards->OnDeployUnitCallback.Subscribe(this, &SpawnLineFlash::Flash);
    }
}

void SpawnLineFlash::OnDestroy() {
    if (InGameCardManager* cards = cards_.Get()) {
        cards->OnDeployUnitCallback.UnsubscribeAll(this);
    }
}

void SpawnLineFlash::Flash() {
    if (fade_) {
        // A deploy during a flash starts over at full width; without the stop, two coroutines
        // would set the scale in turn.
        StopCoroutine(fade_);
    }
    fade_ = StartCoroutine(Fade());
}

engine::Coroutine SpawnLineFlash::Fade() {
    flashing_ = true;
    Show(GetGameObject(), true);
    double started = engine::Time::RealTime();
    for (double t = 0; t < FLASH_SECONDS; t = engine::Time::RealTime() - started) {
        auto k = static_cast<float>(1 - t / FLASH_SECONDS);
        // The width runs from full down to 0.4 of it: after 0.2 of the 0.4 seconds, k is 0.5 and
        // the factor is 0.4 + 0.3 = 0.7.
        GetTransform().SetLocalScale({shownScale_.x * (0.4f + 0.6f * k), shownScale_.y, shownScale_.z});
        co_await engine::NextFrame{};
    }
    GetTransform().SetLocalScale(shownScale_);
    Show(GetGameObject(), false);
    flashing_ = false;
}

} // namespace lanefront
