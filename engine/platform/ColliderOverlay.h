#pragma once
// The developer panel's "Show colliders": every enabled collider drawn as a translucent shape
// over the 3-D scene, seen through the main camera, so a tuner can see what a shot or a sphere
// query touches. Installed with the window; it costs nothing while the field is off.

#include "engine/core/App.h"
#include "engine/core/Event.h"

namespace engine {

class ColliderOverlay : public Service {
public:
    static constexpr const char* FIELD = "Show colliders";

    explicit ColliderOverlay(App& app);
    ~ColliderOverlay() override;
    ColliderOverlay(const ColliderOverlay&) = delete;
    ColliderOverlay& operator=(const ColliderOverlay&) = delete;

private:
    App& app_;
    ListenerId paint_ = 0;
};

} // namespace engine
