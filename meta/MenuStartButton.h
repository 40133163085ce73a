#pragma once
// The map's start button: starts the next level of the campaign.

#include "engine/core/Component.h"

namespace lanefront {

class MenuStartButton : public engine::Component {
    LF_COMPONENT(MenuStartButton)
public:
    void OnClick();
};

} // namespace lanefront
