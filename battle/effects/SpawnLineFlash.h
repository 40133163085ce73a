#pragma once
// A flash along the player's spawn line on each deploy, so the player sees where the soldiers
// they just paid for appear. The flash is this object (a flat strip authored on the line): it
// is hidden until a deploy, then shown and shrunk away across the lane over FLASH_SECONDS of
// real time. Looks only: nothing of the battle reads it.

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace lanefront {

class InGameCardManager;

class SpawnLineFlash : public engine::Component {
    LF_COMPONENT(SpawnLineFlash)
public:
    static constexpr double FLASH_SECONDS = 0.4;

    void Start() override;
    void OnDestroy() override;
    void Flash();
    bool IsFlashing() const { return flashing_; }

private:
    engine::Coroutine Fade();

    engine::Vector3 shownScale_{1, 1, 1};
    engine::Ref<InGameCardManager> cards_;
    engine::CoroutineHandle fade_{};
    bool flashing_ = false;
};

} // namespace lanefront
