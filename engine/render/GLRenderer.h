#pragma once
// The OpenGL 3.3 core renderer. It needs a current GL context (the window's) for its whole
// life; GL objects are made lazily and cached by mesh and sprite id.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class DirectionalLight;

class GLRenderer final : public Renderer {
public:
    GLRenderer();
    ~GLRenderer() override;

    bool IsNull() const override { return false; }
    void RenderScene(App& app) override;
    std::shared_ptr<Sprite> RenderPortrait(const GameObject& root, std::string name,
                                           const PortraitOptions& options) override;

    // The GL texture of a sprite (its greyscale variant on request), uploaded on first use and
    // again when the sprite's pixels change. Null gives a white texture.
    unsigned TextureFor(const Sprite* sprite, bool greyscale = false);

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
    };
    struct GpuTexture {
        unsigned id = 0;
        std::uint64_t version = 0;
    };
    const GpuMesh& MeshFor(const Mesh& mesh);
    // Draws the list as seen by one camera's matrices; `viewport` in pixels.
    // `light` null: colours as they are (ambient white, no sun).
    void DrawList(const engine::DrawList& list, const Matrix4& view, const Matrix4& projection,
                  const Vector3& camRight, const Vector3& camUp, const DirectionalLight* light);
    void DrawBatches(const std::vector<DrawBatch>& batches);
    void DrawParticles(const std::vector<const ParticleSystem*>& systems, const Vector3& camRight,
                       const Vector3& camUp);

    unsigned meshProgram_ = 0, particleProgram_ = 0;
    unsigned instanceVbo_ = 0;
    unsigned particleVao_ = 0, particleVbo_ = 0;
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::unordered_map<std::uint64_t, GpuTexture> textures_, greyTextures_;
    unsigned whiteTexture_ = 0;
    std::shared_ptr<Sprite> softDot_;
    std::vector<float> particleScratch_;
};

} // namespace engine
