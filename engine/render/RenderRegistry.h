#pragma once
// The renderers, decals, particle systems, cameras and lights that are enabled on active objects,
// kept as they switch on and off, so that gathering a frame's draws, or finding the main camera
// once per health bar per frame, does not search every object.

#include <algorithm>
#include <vector>

#include "engine/core/App.h"

namespace engine {

class MeshRenderer;
class Decal;
class ParticleSystem;
class Camera;
class DirectionalLight;

class RenderRegistry : public Service {
public:
    // The registry of the App the component lives in, created on first use.
    static RenderRegistry& Of(App& app) {
        if (auto* r = app.GetService<RenderRegistry>()) {
            return *r;
        }
        return app.EmplaceService<RenderRegistry>();
    }

    // In the order they were enabled; removal keeps the order of the others.
    template <class T>
    static void Add(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) {
            list.push_back(item);
        }
    }
    template <class T>
    static void Remove(std::vector<T*>& list, T* item) {
        std::erase(list, item);
    }

    std::vector<MeshRenderer*> renderers;
    std::vector<Decal*> decals;
    std::vector<ParticleSystem*> particleSystems;
    std::vector<Camera*> cameras;
    std::vector<DirectionalLight*> lights;
};

} // namespace engine
