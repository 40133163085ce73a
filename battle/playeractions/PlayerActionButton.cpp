/*
 * Runs a limited-use player action from a button and shows how many uses remain. A press creates
 * the action for the configured data, runs it, counts the use and refreshes the view, which
 * switches icon, background and tap handling together. The two rocket icons are drawn from recipes
 * and registered by name in Awake, ahead of the first view update in Start.
 */
#include "battle/playeractions/PlayerActionButton.h"

#include <memory>
#include <string>

#include "battle/playeractions/PlayerActions.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace lanefront {

namespace {
// A rocket falling nose first, in a 128-pixel square (origin bottom-left).
engine::SpriteRecipe FallingRocket(const engine::Color& fill) {
    using Shape = engine::ShapePrimitive;
    engine::SpriteRecipe recipe;
    recipe.width = recipe.height = 128;
    recipe.fill = fill;
    recipe.outline = {0.1f, 0.12f, 0.18f, 1};
    recipe.outlineWidth = 5;
    Shape body;
    body.kind = Shape::Kind::RoundedRect;
    // Centre and half size put the body between x 47 and 81 and between y 34 and 106.
    body.center = {64, 70};
    body.halfSize = {17, 36};
    body.radius = 8;
    Shape nose;
    nose.kind = Shape::Kind::Polygon;
    // The base, at y 40, is as wide as the body and lies 6 pixels inside its lower end, so no gap
    // shows; the tip is at y 8.
    nose.points = {{47, 40}, {81, 40}, {64, 8}};
    Shape fins;
    fins.kind = Shape::Kind::Polygon;
    // The fins start inside the body at y 86 and spread to y 122, above its top end, since the
    // rocket points down.
    fins.points = {{30, 122}, {47, 86}, {81, 86}, {98, 122}};
    recipe.shapes = {body, nose, fins};
    return recipe;
}
} // namespace

void PlayerActionButton::RegisterRocketSprites() {
    engine::SpriteRegistry& sprites = engine::SpriteRegistry::Get();
    // The registry is shared, so the first button to wake adds the recipe and later ones find it;
    // a sprite already registered under the name is kept.
    if (!sprites.Find(ACTIVE_ROCKET_SPRITE)) {
        sprites.AddRecipe(ACTIVE_ROCKET_SPRITE, FallingRocket({1.0f, 0.72f, 0.25f, 1}));
    }
    if (!sprites.Find(INACTIVE_ROCKET_SPRITE)) {
        sprites.AddRecipe(INACTIVE_ROCKET_SPRITE, FallingRocket({0.55f, 0.57f, 0.6f, 0.6f}));
    }
}

void PlayerActionButton::Awake() {
    RegisterRocketSprites();
}

void PlayerActionButton::Start() {
    if (doActionButton) {
        // Subscribed once here; later changes of view only switch whether the button can be
        // pressed.
        doActionButton->onClick.Subscribe(this, &PlayerActionButton::DoPlayerAction);
    }
    UpdateButtonView();
}

void PlayerActionButton::DoPlayerAction() {
    if (!CanUse()) {
        return; // a press from code on a spent button: the screen already refuses taps
    }
    if (airStrikeActionData) {
        // The action object lives only until the end of this block, so an effect that lasts longer
        // cannot depend on it.
        if (std::unique_ptr<PlayerActionBase> action = PlayerActionKinds().Create(*airStrikeActionData)) {
            action->DoAction(*airStrikeActionData);
        }
    }
    currentUses += 1;
    // Comes after the count so that the last use greys the button out at once and the text shows
    // the new remainder.
    UpdateButtonView();
}

void PlayerActionButton::UpdateButtonView() {
    if (CanUse()) {
        SetActiveView();
    } else {
        SetInactiveView();
    }
    if (usesText) {
        // Held at zero in case the count has passed the maximum: 3 allowed and 4 used shows 0, not
        // -1.
        usesText->text = std::to_string(maxUses - currentUses < 0 ? 0 : maxUses - currentUses);
    }
}

namespace {
void ShowIcon(engine::Image* icon, const std::string& spriteName) {
    if (icon) {
        // The sprite is looked up by name at each change, so the name must be registered by then
        // for the icon to appear.
        icon->sprite = engine::SpriteRegistry::Get().Find(spriteName);
    }
}
} // namespace

void PlayerActionButton::SetActiveView() {
    ShowIcon(iconImage.Get(), activeRocketSprite);
    if (backgroundImage) {
        backgroundImage->SetEnabled(true);
    }
    if (doActionButton) {
        doActionButton->interactable = true;
    }
}

void PlayerActionButton::SetInactiveView() {
    ShowIcon(iconImage.Get(), inactiveRocketSprite);
    if (backgroundImage) {
        // Only the background is hidden; the icon stays visible with its inactive sprite.
        backgroundImage->SetEnabled(false);
    }
    if (doActionButton) {
        doActionButton->interactable = false;
    }
}

} // namespace lanefront
