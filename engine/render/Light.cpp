/*
 * Keeps enabled lights listed in their app's RenderRegistry and picks the main one from that list.
 * The list holds raw pointers, so OnDisable has to undo what OnEnable added.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

Vector3 DirectionalLight::Direction() const {
    return GetTransform().Forward();
}

void DirectionalLight::OnEnable() {
    RenderRegistry::Add(RenderRegistry::Of(*GetGameObject().GetApp()).lights, this);
}

void DirectionalLight::OnDisable() {
    RenderRegistry::Remove(RenderRegistry::Of(*GetGameObject().GetApp()).lights, this);
}

DirectionalLight* DirectionalLight::Main() {
    App* app = App::Current();
    const RenderRegistry* registry = app ? app->GetService<RenderRegistry>() : nullptr;
    if (!registry || registry->lights.empty()) {
        return nullptr;
    }
    // The one made first, as a scene lists them.
    return *std::min_element(registry->lights.begin(), registry->lights.end(),
                             [](const DirectionalLight* a, const DirectionalLight* b) {
                                 return a->GetInstanceID() < b->GetInstanceID();
                             });
}

} // namespace engine
