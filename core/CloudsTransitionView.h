#pragma once
// The cloud transition's object: gives its Animator the authored controller and, when a window
// exists, draws the clouds from the animator's state and time.

#include <string>

#include "engine/core/Component.h"

namespace lanefront {

class CloudsTransitionView : public engine::Component {
    LF_COMPONENT(CloudsTransitionView)
public:
    void Awake() override;

    std::string controller; // controller file, relative to the assets folder
};

} // namespace lanefront
