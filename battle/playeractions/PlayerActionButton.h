#pragma once
// The battle screen's air-strike button: a limited number of uses per battle (a new battle scene
// starts again at 0). While a use is left it shows the lit rocket on its background and takes
// taps; once used up it shows the spent rocket without the background and takes none.
//
// The two icons are sprite names. The game draws them itself from shape recipes when the button
// wakes, so the button shows its rocket with or without a window.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace lanefront {

class AirStrikeActionData;

class PlayerActionButton : public engine::Component {
    LF_COMPONENT(PlayerActionButton)
public:
    static constexpr const char* ACTIVE_ROCKET_SPRITE = "air-strike-rocket";
    static constexpr const char* INACTIVE_ROCKET_SPRITE = "air-strike-rocket-spent";

    // --- Player Action ---
    const AirStrikeActionData* airStrikeActionData = nullptr;
    // --- References ---
    engine::Ref<engine::Button> doActionButton;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Text> usesText; // the uses left; none: not shown
    // --- View ---
    std::string activeRocketSprite = ACTIVE_ROCKET_SPRITE;
    std::string inactiveRocketSprite = INACTIVE_ROCKET_SPRITE;
    int maxUses = 1;
    int currentUses = 0;

    void Awake() override;
    void Start() override;

    // One use: runs the action of the data and updates the look. Does nothing once used up.
    void DoPlayerAction();
    bool CanUse() const { return currentUses < maxUses; }
    void UpdateButtonView();
    void SetActiveView();
    void SetInactiveView();

    // Registers the two rocket icons if the sprite registry lacks them.
    static void RegisterRocketSprites();
};

} // namespace lanefront
