#pragma once
// Gives a button its tap sound: every click plays `audioKey` as a one-shot.

#include "audio/AudioData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace lanefront {

class ButtonSoundComponent : public engine::Component {
    LF_COMPONENT(ButtonSoundComponent)
public:
    engine::Ref<engine::Button> button; // the button on the same object when left empty
    AudioKey audioKey = AudioKey::Generic_Button;

    ButtonSoundComponent() = default;
    ButtonSoundComponent(const ButtonSoundComponent& other);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnClick();
    engine::ListenerId clickListener_ = 0;
};

} // namespace lanefront
