#include "engine/render/Light.h"

#include "engine/core/App.h"

namespace engine {

Vector3 DirectionalLight::Direction() const {
    return GetTransform().Forward();
}

DirectionalLight* DirectionalLight::Main() {
    App* app = App::Current();
    if (!app) {
        return nullptr;
    }
    for (DirectionalLight* l : app->FindObjectsOfType<DirectionalLight>()) {
        if (l->IsEnabled()) {
            return l;
        }
    }
    return nullptr;
}

} // namespace engine
