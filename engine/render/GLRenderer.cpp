#include "engine/render/GLRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

// Model, colour and params arrive per instance. A mat4 takes four locations, 3 to 6, which is why
// the colour sits at 7; the numbers must match the attribute setup in MeshFor. The inverse
// transpose keeps normals perpendicular to surfaces under uneven scale.
const char* MESH_VS = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aParams;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vParams;
void main() {
    vNormal = transpose(inverse(mat3(aModel))) * aNormal;
    vUv = aUv;
    vColor = aColor;
    vParams = aParams;
    gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

// In vParams, z above 0.5 turns lighting on, x blends the lit colour back towards the unlit one,
// and y blends towards grey. Softness lets light wrap past the edge: at softness 0.5 a surface
// with ndl -0.2 still gets (-0.2 + 0.5) / 1.5 = 0.2 of the light, where softness 0 gives none. The
// v coordinate is flipped because sprite rows are stored top first, while GL takes the first
// uploaded row as v = 0.
const char* MESH_FS = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uSoftness;
out vec4 fragColor;
void main() {
    vec4 base = vColor * texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
    vec3 color = base.rgb;
    if (vParams.z > 0.5) {
        vec3 n = normalize(vNormal);
        float ndl = dot(n, -uLightDirection);
        float diffuse = clamp((ndl + uSoftness) / (1.0 + uSoftness), 0.0, 1.0);
        vec3 lit = base.rgb * (uAmbient + uLightColor * diffuse);
        color = mix(lit, base.rgb, clamp(vParams.x, 0.0, 1.0));
    }
    float grey = dot(color, vec3(0.299, 0.587, 0.114));
    color = mix(color, vec3(grey), clamp(vParams.y, 0.0, 1.0));
    fragColor = vec4(color, base.a);
}
)";

// Positions are already in world space, since DrawParticles builds the quads on the CPU. The
// locations match the layout set up in the constructor.
const char* PARTICLE_VS = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Particles are unlit: just tint times texture, with the same v flip as the mesh shader. The alpha
// feeds the blend mode chosen per system.
const char* PARTICLE_FS = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
}
)";

// Throws std::runtime_error carrying the driver's log, cut to fit the 1024-byte buffer, after
// deleting the failed shader.
unsigned Compile(GLenum type, const char* source) {
    unsigned shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader does not compile: ") + log);
    }
    return shader;
}

unsigned Link(const char* vs, const char* fs) {
    unsigned v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
    unsigned program = glCreateProgram();
    glAttachShader(program, v);
    glAttachShader(program, f);
    glLinkProgram(program);
    // GL only marks an attached shader for deletion, so both live on until the program itself is
    // deleted.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        throw std::runtime_error(std::string("shader program does not link: ") + log);
    }
    return program;
}

// `pixels` must hold width * height * 4 bytes of RGBA. The new texture is left bound, so callers
// bind the one they want afterwards.
unsigned UploadTexture(int width, int height, const std::uint8_t* pixels) {
    unsigned id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The default minifying filter expects mipmaps; without this line the texture would be
    // incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping stops linear filtering from pulling in colour from the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

// glUniform3f writes to the program in use, so `program` must already be current. A name the
// program lacks gives location -1, which GL ignores.
void SetVec3(unsigned program, const char* name, const Vector3& v) {
    glUniform3f(glGetUniformLocation(program, name), v.x, v.y, v.z);
}
} // namespace

// Needs a current GL context, and throws if a shader fails to compile or link.
GLRenderer::GLRenderer() {
    meshProgram_ = Link(MESH_VS, MESH_FS);
    particleProgram_ = Link(PARTICLE_VS, PARTICLE_FS);
    glGenBuffers(1, &instanceVbo_);
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glBindVertexArray(particleVao_);
    // The vertex array records which buffer is bound at each glVertexAttribPointer call, so this
    // binding must come before them.
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    // Nine floats a vertex: position 3, uv 2, colour 4, at byte offsets 0, 12 and 20.
    // DrawParticles must write them in this order and divides by the same 9.
    const GLsizei stride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);
    // Multiplying by white changes nothing, so untextured meshes can use the same shader as
    // textured ones.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    whiteTexture_ = UploadTexture(1, 1, white);
    // Stands in for particle systems that have no sprite of their own.
    softDot_ = RasteriseSprite("soft-dot", SpriteRecipe::Blob(32));
}

// Must run while the context is still current. The instance buffer is shared by the cached meshes,
// so it is deleted once, outside the loop.
GLRenderer::~GLRenderer() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    for (auto* map : {&textures_, &greyTextures_}) {
        for (auto& [id, t] : *map) {
            glDeleteTextures(1, &t.id);
        }
    }
    glDeleteTextures(1, &whiteTexture_);
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteBuffers(1, &particleVbo_);
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteProgram(meshProgram_);
    glDeleteProgram(particleProgram_);
}

// Uploads a mesh the first time its Id is seen and returns the cached buffers after that. The
// cache holds no version, so changes made to a mesh's vertices under the same Id do not reach the
// GPU.
const GLRenderer::GpuMesh& GLRenderer::MeshFor(const Mesh& mesh) {
    auto it = meshes_.find(mesh.Id());
    if (it != meshes_.end()) {
        return it->second;
    }
    GpuMesh g;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    // The index buffer binding is stored in the vertex array, so it has to be made while g.vao is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    // Per-instance attributes come from the one shared instance buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const GLsizei stride = sizeof(InstanceData);
    // Each matrix column is its own vec4 attribute: column 2 goes to location 5, 32 bytes into the
    // model. A divisor of 1 moves the attribute on once per instance instead of once per vertex.
    for (int col = 0; col < 4; ++col) {
        glEnableVertexAttribArray(3 + col);
        glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(InstanceData, model) + col * sizeof(Vector4)));
        glVertexAttribDivisor(3 + col, 1);
    }
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(InstanceData, color)));
    glVertexAttribDivisor(7, 1);
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(InstanceData, params)));
    glVertexAttribDivisor(8, 1);
    glBindVertexArray(0);
    g.indexCount = static_cast<int>(mesh.indices.size());
    return meshes_.emplace(mesh.Id(), g).first->second;
}

// Returns the white texture for a null sprite, otherwise a cached upload that is replaced when the
// sprite's Version differs. Grey copies live in a separate cache so both forms of a sprite can
// exist at once.
unsigned GLRenderer::TextureFor(const Sprite* sprite, bool greyscale) {
    if (!sprite) {
        return whiteTexture_;
    }
    auto& cache = greyscale ? greyTextures_ : textures_;
    GpuTexture& t = cache[sprite->Id()];
    // GL never hands out 0 as a texture name, so an id of 0 marks an entry with nothing uploaded
    // yet.
    if (t.id != 0 && t.version == sprite->Version()) {
        return t.id;
    }
    if (t.id != 0) {
        glDeleteTextures(1, &t.id);
    }
    if (greyscale) {
        // A copy, so the sprite keeps its colours.
        std::vector<std::uint8_t> px = sprite->Pixels();
        for (size_t i = 0; i + 3 < px.size(); i += 4) {
            // Whole-number weights that add up to 1000, so the result stays within 255. For (200,
            // 100, 50) it is 124200 / 1000 = 124. Alpha is left alone.
            auto g = static_cast<std::uint8_t>((px[i] * 299 + px[i + 1] * 587 + px[i + 2] * 114) / 1000);
            px[i] = px[i + 1] = px[i + 2] = g;
        }
        t.id = UploadTexture(sprite->Width(), sprite->Height(), px.data());
    } else {
        t.id = UploadTexture(sprite->Width(), sprite->Height(), sprite->Pixels().data());
    }
    t.version = sprite->Version();
    return t.id;
}

// Draws each non-empty batch with one instanced call. The caller must have set the program, its
// uniforms, and the depth and blend state.
void GLRenderer::DrawBatches(const std::vector<DrawBatch>& batches) {
    for (const DrawBatch& b : batches) {
        if (b.instances.empty()) {
            continue;
        }
        // Comes before the bindings below because a first upload changes the bound vertex array
        // and buffer.
        const GpuMesh& g = MeshFor(*b.mesh);
        glBindTexture(GL_TEXTURE_2D, TextureFor(b.texture));
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // Refills the one shared buffer for each batch. The cached vertex arrays refer to the
        // buffer object, not its storage, so they stay valid when its size changes.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.instances.size() * sizeof(InstanceData)),
                     b.instances.data(), GL_STREAM_DRAW);
        glBindVertexArray(g.vao);
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.instances.size()));
        ++stats_.drawCalls;
        stats_.instances += static_cast<int>(b.instances.size());
    }
    glBindVertexArray(0);
}

// Builds camera-facing quads on the CPU and draws one call per system. The particle program's
// matrix and texture uniforms must be set beforehand, as DrawList does, and blending must be
// enabled.
void GLRenderer::DrawParticles(const std::vector<const ParticleSystem*>& systems, const Vector3& camRight,
                               const Vector3& camUp) {
    if (systems.empty()) {
        return;
    }
    glUseProgram(particleProgram_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    for (const ParticleSystem* ps : systems) {
        particleScratch_.clear();
        // Particles not in world space follow their object. Only the centre goes through this
        // matrix, so the object's scale spreads the particles out but does not enlarge them.
        Matrix4 toWorld = ps->worldSpace ? Matrix4(1) : ps->GetTransform().LocalToWorldMatrix();
        for (const Particle& p : ps->Particles()) {
            float life = Mathf::Clamp01(p.age / p.lifetime);
            // With size 2, endSizeFactor 0.5, age 1 and lifetime 4, life is 0.25, the factor 0.875
            // and the half size 0.875. Fading would leave 0.75 of the alpha.
            float half = 0.5f * p.size * Mathf::LerpUnclamped(1, ps->endSizeFactor, life);
            Color c = p.color;
            if (ps->fadeOut) {
                c.a *= 1 - life;
            }
            Vector3 center = Vector3(toWorld * Vector4(p.position, 1));
            // Spanning the quad with the camera's own right and up axes keeps it flat to the view.
            Vector3 r = camRight * half, u = camUp * half;
            const Vector3 corners[4] = {center - r - u, center + r - u, center + r + u, center - r + u};
            const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            // Two triangles sharing the diagonal from corner 0 to corner 2: 6 vertices, or 54
            // floats, per particle.
            for (int idx : {0, 1, 2, 0, 2, 3}) {
                const Vector3& q = corners[idx];
                particleScratch_.insert(particleScratch_.end(),
                                        {q.x, q.y, q.z, uvs[idx].x, uvs[idx].y, c.r, c.g, c.b, c.a});
            }
        }
        // Additive systems brighten what is behind them; the others cover it in proportion to
        // alpha.
        glBlendFunc(GL_SRC_ALPHA, ps->additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, TextureFor(ps->sprite ? ps->sprite : softDot_.get()));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleScratch_.size() * sizeof(float)),
                     particleScratch_.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleScratch_.size() / 9));
        ++stats_.drawCalls;
        stats_.particles += ps->ParticleCount();
    }
    // Puts back ordinary alpha blending, since the last system may have been additive.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(0);
}

void GLRenderer::DrawList(const engine::DrawList& list, const Matrix4& view, const Matrix4& projection,
                          const Vector3& camRight, const Vector3& camUp, const DirectionalLight* light) {
    Matrix4 viewProjection = projection * view;
    glUseProgram(meshProgram_);
    glUniformMatrix4fv(glGetUniformLocation(meshProgram_, "uViewProjection"), 1, GL_FALSE,
                       &viewProjection[0][0]);
    glUniform1i(glGetUniformLocation(meshProgram_, "uTexture"), 0);
    if (light) {
        SetVec3(meshProgram_, "uLightDirection", Normalized(light->Direction()));
        Color lc = light->color;
        SetVec3(meshProgram_, "uLightColor", Vector3(lc.r, lc.g, lc.b) * light->intensity);
        SetVec3(meshProgram_, "uAmbient", {light->ambient.r, light->ambient.g, light->ambient.b});
        glUniform1f(glGetUniformLocation(meshProgram_, "uSoftness"), light->softness);
    } else {
        SetVec3(meshProgram_, "uLightDirection", {0, -1, 0});
        SetVec3(meshProgram_, "uLightColor", {0, 0, 0});
        SetVec3(meshProgram_, "uAmbient", {1, 1, 1});
        glUniform1f(glGetUniformLocation(meshProgram_, "uSoftness"), 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    DrawBatches(list.opaque);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawBatches(list.transparent);

    glUseProgram(particleProgram_);
    glUniformMatrix4fv(glGetUniformLocation(particleProgram_, "uViewProjection"), 1, GL_FALSE,
                       &viewProjection[0][0]);
    glUniform1i(glGetUniformLocation(particleProgram_, "uTexture"), 0);
    DrawParticles(list.particles, camRight, camUp);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glUseProgram(0);
}

void GLRenderer::RenderScene(App& app) {
    stats_ = {};
    engine::DrawList list = GatherDrawList(app);
    std::vector<Camera*> cameras = Camera::AllCameras();
    glEnable(GL_SCISSOR_TEST);
    for (Camera* cam : cameras) {
        Vector4 r = cam->PixelRect();
        auto x = static_cast<GLint>(r.x), y = static_cast<GLint>(r.y);
        auto w = static_cast<GLsizei>(r.z), h = static_cast<GLsizei>(r.w);
        glViewport(x, y, w, h);
        glScissor(x, y, w, h);
        glDepthMask(GL_TRUE);
        if (cam->clearColor) {
            const Color& bg = cam->backgroundColor;
            glClearColor(bg.r, bg.g, bg.b, bg.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        const Transform& t = cam->GetTransform();
        DrawList(list, cam->ViewMatrix(), cam->ProjectionMatrix(), t.Right(), t.Up(),
                 DirectionalLight::Main());
        ++stats_.cameras;
    }
    if (cameras.empty()) {
        glViewport(0, 0, Screen::Width(), Screen::Height());
        glScissor(0, 0, Screen::Width(), Screen::Height());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, Screen::Width(), Screen::Height());
}

std::shared_ptr<Sprite> GLRenderer::RenderPortrait(const GameObject& root, std::string name,
                                                   const PortraitOptions& options) {
    const int w = std::max(1, options.width), h = std::max(1, options.height);
    App& app = *root.GetApp();
    engine::DrawList list = GatherDrawList(app, &root);

    // Frame the object: its world bounds seen from the view direction.
    Vector3 forward = Normalized(options.viewDirection);
    if (glm::length(forward) < 0.5f) {
        forward = Vectors::Forward;
    }
    Quaternion rot = Quaternions::LookRotation(forward, Vectors::Up);
    Quaternion inv = glm::inverse(rot);
    Vector3 lo(1e9f), hi(-1e9f);
    for (const auto* batches : {&list.opaque, &list.transparent}) {
        for (const DrawBatch& b : *batches) {
            Vector3 mn, mx;
            b.mesh->Bounds(mn, mx);
            for (const InstanceData& inst : b.instances) {
                for (int c = 0; c < 8; ++c) {
                    Vector3 corner{(c & 1) ? mx.x : mn.x, (c & 2) ? mx.y : mn.y, (c & 4) ? mx.z : mn.z};
                    Vector3 local = inv * Vector3(inst.model * Vector4(corner, 1));
                    lo = glm::min(lo, local);
                    hi = glm::max(hi, local);
                }
            }
        }
    }
    if (lo.x > hi.x) {
        lo = Vector3(-0.5f);
        hi = Vector3(0.5f);
    }
    Vector3 center = (lo + hi) * 0.5f, extent = (hi - lo) * 0.5f;
    float aspect = static_cast<float>(w) / static_cast<float>(h);
    float halfH = std::max(extent.y, extent.x / aspect) * (1 + options.padding);
    Vector3 eyeLocal{center.x, center.y, lo.z - 1};
    Matrix4 pose = glm::translate(Matrix4(1), rot * eyeLocal) * glm::mat4_cast(rot);
    Matrix4 view = glm::scale(Matrix4(1), Vector3(1, 1, -1)) * glm::inverse(pose);
    Matrix4 projection = glm::ortho(-halfH * aspect, halfH * aspect, -halfH, halfH, 0.01f, hi.z - lo.z + 2);

    GLint previousFbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
    unsigned fbo = 0, color = 0, depthRb = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glGenRenderbuffers(1, &depthRb);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb);

    auto sprite = std::make_shared<Sprite>(std::move(name), w, h);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        glViewport(0, 0, w, h);
        const Color& bg = options.background;
        glClearColor(bg.r, bg.g, bg.b, bg.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        RenderStats saved = stats_;
        // Not lit by the scene's light: a portrait looks the same whichever screen first asks
        // for it, a battle with its sun or a menu without one.
        DrawList(list, view, projection, rot * Vectors::Right, rot * Vectors::Up, nullptr);
        stats_ = saved;
        std::vector<std::uint8_t> rows(static_cast<size_t>(w) * h * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        auto& px = sprite->MutablePixels();
        for (int y = 0; y < h; ++y) {
            std::copy_n(&rows[static_cast<size_t>(h - 1 - y) * w * 4], w * 4,
                        &px[static_cast<size_t>(y) * w * 4]);
        }
        sprite->Touch();
    } else {
        Log::Warning("portrait '" + sprite->Name() + "': the off-screen framebuffer is not available");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFbo));
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &color);
    glDeleteRenderbuffers(1, &depthRb);
    glViewport(0, 0, Screen::Width(), Screen::Height());
    return sprite;
}

} // namespace engine
