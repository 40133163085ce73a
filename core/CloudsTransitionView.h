#pragma once
// The cloud transition's object: gives its Animator the authored controller and, when a window
// exists, draws the clouds from the animator's state and time.

#include <string>

#include "engine/core/App.h"
#include "engine/core/Component.h"

namespace engine {
class Painter2D;
}

namespace lanefront {

class CloudsTransitionView : public engine::Component {
    LF_COMPONENT(CloudsTransitionView)
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    std::string controller; // controller file, relative to the assets folder

private:
    // How much of the screen the clouds cover now, 0..1, from the animator's normalised time.
    float Cover() const;
    void Paint(engine::Painter2D& painter);

    engine::App::HookId drawHook_ = 0;
};

} // namespace lanefront
