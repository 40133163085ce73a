#pragma once
// The scenery clone of one battle.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class MeshRenderer;
}

namespace lanefront {

class EnvironmentView : public engine::Component {
    LF_COMPONENT(EnvironmentView)
public:
    engine::Ref<engine::MeshRenderer> enemyBaseRenderer;
};

} // namespace lanefront
