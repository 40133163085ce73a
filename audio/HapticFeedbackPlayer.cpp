#include "audio/HapticFeedbackPlayer.h"

#include "audio/GameSettings.h"
#include "audio/HapticFeedback.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"

namespace lanefront {

HapticFeedbackPlayer::~HapticFeedbackPlayer() {
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void HapticFeedbackPlayer::Awake() {
    if (instance_ && instance_ != this) {
        // A player arriving with a new scene: the live one may have been left cooling down by a
        // pause that never ended for it, so it is made ready again.
        instance_->canPlayFeedback = true;
        engine::Destroy(this);
        return;
    }
    instance_ = this;
    engine::App::Get().DontDestroyOnLoad(GetGameObject());
    engine::Haptics::Get().SetRequestHandler(this, [this] { PlayHapticFeedback(); });
    HapticFeedback::EnableIosHaptics();
}

void HapticFeedbackPlayer::OnDestroy() {
    if (instance_ == this) {
        instance_ = nullptr;
        if (engine::App* app = engine::App::Current()) {
            if (auto* haptics = app->GetService<engine::Haptics>()) {
                haptics->ClearRequestHandler(this);
            }
        }
    }
}

void HapticFeedbackPlayer::PlayHapticFeedback() {
    if (!canPlayFeedback || !GameSettings::HapticsEnabled()) {
        return;
    }
    StartCoroutine(IE_Cooldown());
    HapticFeedback::PlayPlatformFeedback();
    engine::Haptics::Get().Pulse();
}

engine::Coroutine HapticFeedbackPlayer::IE_Cooldown() {
    canPlayFeedback = false;
    float t = timeToWaitBetweenFeedbacks;
    while (t > 0) {
        t -= engine::Time::DeltaTime();
        co_await engine::EndOfFrame{};
    }
    canPlayFeedback = true;
}

} // namespace lanefront
