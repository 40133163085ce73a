#pragma once
// The cloud transition's object: when a window exists, draws the clouds from the state and time
// of the Animator beside it.

#include "engine/core/App.h"
#include "engine/core/Component.h"

namespace engine {
class Painter2D;
}

namespace lanefront {

class CloudsTransitionView : public engine::Component {
    LF_COMPONENT(CloudsTransitionView)
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    // How much of the screen the clouds cover now, 0..1, from the animator's normalised time.
    float Cover() const;
    void Paint(engine::Painter2D& painter);

    engine::App::HookId drawHook_ = 0;
};

} // namespace lanefront
