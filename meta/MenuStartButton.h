#pragma once
// The map's start button: starts the next level of the campaign when the button on its object
// is clicked, and names that level on a text beside it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace lanefront {

class MenuStartButton : public engine::Component {
    LF_COMPONENT(MenuStartButton)
public:
    engine::Ref<engine::Text> nextLevelText; // optional

    void Start() override;
    void OnClick();

    // "Nevada, level 2 of 3"; empty without a campaign.
    static std::string NextLevelName();
};

} // namespace lanefront
