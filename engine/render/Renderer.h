#pragma once
// The renderer service: draws the 3-D scene of the App for every camera, and renders objects
// into sprites (unit portraits). The window installs the OpenGL one; headless runs have the
// null one, which draws nothing but still answers (a portrait is a placeholder sprite).
//
// What is drawn is gathered into batches first (DrawList): renderers with the same mesh,
// texture and blending share one instanced draw, whatever their colour, so the number of
// draws does not grow with the number of soldiers.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/math/Math.h"

namespace engine {

class Camera;
class Mesh;
class Sprite;
class ParticleSystem;

struct InstanceData {
    Matrix4 model{1};
    Color color;
    Vector4 params{0, 0, 1, 0}; // emission, greyscale, lit (0 or 1), unused
};

struct DrawBatch {
    const Mesh* mesh = nullptr;
    const Sprite* texture = nullptr; // null: plain colour
    bool transparent = false;
    std::vector<InstanceData> instances;
};

struct DrawList {
    std::vector<DrawBatch> opaque;      // in first-seen order
    std::vector<DrawBatch> transparent; // decals first, then transparent meshes
    std::vector<const ParticleSystem*> particles;
    size_t InstanceCount() const;
    size_t BatchCount() const { return opaque.size() + transparent.size(); }
};

// Everything visible in the App, from the renderers of active objects (all of them, or only
// those under `root`).
DrawList GatherDrawList(const App& app, const GameObject* root = nullptr);

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int instances = 0;
    int particles = 0;
};

struct PortraitOptions {
    int width = 128, height = 128;
    Vector3 viewDirection{0, -0.25f,
                          1}; // the camera looks along this (toward +z: the object's front faces -z)
    float padding = 0.1f;     // fraction of the object's size left around it
    Color background{0, 0, 0, 0};
};

class Renderer : public Service {
public:
    // The renderer of the current App, or the null one when none is installed.
    static Renderer& Get();

    virtual bool IsNull() const = 0;
    virtual void RenderScene(App& app) = 0;
    // A sprite showing the object tree from `options.viewDirection`, framed to its bounds.
    virtual std::shared_ptr<Sprite> RenderPortrait(const GameObject& root, std::string name,
                                                   const PortraitOptions& options = {}) = 0;
    const RenderStats& LastStats() const { return stats_; }

protected:
    RenderStats stats_;
};

class NullRenderer final : public Renderer {
public:
    bool IsNull() const override { return true; }
    void RenderScene(App&) override {}
    std::shared_ptr<Sprite> RenderPortrait(const GameObject& root, std::string name,
                                           const PortraitOptions& options) override;
};

} // namespace engine
