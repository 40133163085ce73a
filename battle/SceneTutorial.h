#pragma once
// The seam through which a scene starts its guided tutorials. The tutorials sit above the battle
// and the menu (they drive the cards, the cash and the choice screens), so these scenes know them
// only as this: an authored list of scene tutorials that the scene root asks to start, in order,
// at its place in the set-up. Each one decides by itself whether it runs or removes itself.

#include "engine/core/Component.h"

namespace lanefront {

class SceneTutorial : public engine::Component {
public:
    // Starts the tutorial when it may run; otherwise removes its whole object from the scene.
    virtual void TryInitialize() = 0;
};

} // namespace lanefront
