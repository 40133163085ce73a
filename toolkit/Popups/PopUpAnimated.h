#pragma once
// The entrance of a popup: the dimming panel fades in to 0.85 and the content grows from nothing,
// both in 0.1 s of real time (a popup may open over a paused game).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Transform;
} // namespace engine

namespace QuillPackage::Popups {

class PopUpAnimated : public engine::Component {
    LF_COMPONENT(PopUpAnimated)
public:
    static constexpr float DURATION = 0.1f; // seconds of real time
    static constexpr float PANEL_ALPHA = 0.85f;

    engine::Ref<engine::Image> blockingPanel;
    engine::Ref<engine::Transform> infoPanel;
    bool isTemplate = false; // sits on a popup that is cloned when shown

    void Awake() override;
    void OnEnable() override;
    void BringInPopUp();

private:
    engine::Coroutine IE_Fade();
    engine::Coroutine IE_Grow();
};

} // namespace QuillPackage::Popups
