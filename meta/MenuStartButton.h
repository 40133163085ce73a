#pragma once
// The map's start button: starts the next level of the campaign when the button on its object
// is clicked.

#include "engine/core/Component.h"

namespace lanefront {

class MenuStartButton : public engine::Component {
    LF_COMPONENT(MenuStartButton)
public:
    void Start() override;
    void OnClick();
};

} // namespace lanefront
