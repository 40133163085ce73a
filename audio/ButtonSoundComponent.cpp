/*
 * Subscribes to a button's click in Start and forwards each click to the audio manager's one-shot
 * source, if a manager exists at that moment.
 */
#include "audio/ButtonSoundComponent.h"

#include "audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace lanefront {

// The listener id is not copied, since the clone makes its own subscription in Start.
ButtonSoundComponent::ButtonSoundComponent(const ButtonSoundComponent& other)
    : Component(other), button(other.button), audioKey(other.audioKey) {}

void ButtonSoundComponent::Awake() {
    // Runs before Start, which needs the button resolved to subscribe.
    if (!button) {
        button = GetGameObject().GetComponent<engine::Button>();
    }
}

void ButtonSoundComponent::Start() {
    if (engine::Button* b = button.Get()) {
        clickListener_ = b->onClick.Subscribe([this] { OnClick(); });
    }
}

void ButtonSoundComponent::OnDestroy() {
    if (engine::Button* b = button.Get(); b && clickListener_) {
        b->onClick.Unsubscribe(clickListener_);
    }
    clickListener_ = 0;
}

void ButtonSoundComponent::OnClick() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayOneShotSound(audioKey, -1, false, false, std::nullopt);
    }
}

} // namespace lanefront
