#pragma once
// Particle systems: short visual effects (hits, spawns, explosions) simulated on game time and
// drawn as camera-facing quads. They never touch the game's rule generator, so an effect can
// never change a battle.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Sprite;

struct FloatRange {
    float min = 0, max = 0;
    FloatRange() = default;
    FloatRange(float v) : min(v), max(v) {} // NOLINT: a constant is a range of one value
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ColorRange {
    Color min = Color::White(), max = Color::White();
    ColorRange() = default;
    ColorRange(const Color& c) : min(c), max(c) {} // NOLINT
    ColorRange(const Color& lo, const Color& hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    float time = 0; // seconds after play
    int count = 10;
};

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float size = 1;
    Color color;
    float age = 0;
    float lifetime = 1;
};

class ParticleSystem : public Component {
    LF_COMPONENT(ParticleSystem)
public:
    enum class Shape { Point, Sphere, Cone }; // where particles start and which way they fly

    // --- authored ---
    float duration = 1; // seconds of one cycle
    bool looping = false;
    bool playOnAwake = true; // plays when it starts, unless played before
    float emissionRate = 0;  // particles per second while playing
    std::vector<ParticleBurst> bursts;
    FloatRange startLifetime{0.6f, 1.0f};
    FloatRange startSpeed{2, 4};
    FloatRange startSize{0.2f, 0.4f};
    ColorRange startColor;
    float endSizeFactor = 1;   // size at the end of life, times the start size
    bool fadeOut = true;       // alpha falls to 0 over the lifetime
    float gravityModifier = 0; // times 9.81 m/s^2 downward
    float drag = 0;            // fraction of speed lost per second
    Shape shape = Shape::Sphere;
    float shapeRadius = 0.1f; // sphere: start radius; cone: radius of the base
    float coneAngle = 25;     // degrees around the transform's +y
    bool worldSpace = true;   // particles stay where they were emitted when the object moves
    int maxParticles = 500;
    const Sprite* sprite = nullptr; // null: a soft round dot
    bool additive = false;
    std::uint32_t randomSeed = 0; // 0: the next seed of the visual-only sequence

    // --- control ---
    void Play();                   // restarts the cycle (keeps particles already alive)
    void Stop(bool clear = false); // stops emitting; live particles finish unless `clear`
    void Clear() { run_.particles.clear(); }
    // Emits `count` particles at once, even when not playing.
    void Emit(int count);
    bool IsPlaying() const { return run_.playing; }
    // Playing, or particles still alive.
    bool IsAlive() const { return run_.playing || !run_.particles.empty(); }
    float Time() const { return run_.time; }
    const std::vector<Particle>& Particles() const { return run_.particles; }
    int ParticleCount() const { return static_cast<int>(run_.particles.size()); }

    // Advances by `dt` seconds of game time (Update does this each frame).
    void Simulate(float dt);

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float Random01();
    float Draw(const FloatRange& r) { return Mathf::LerpUnclamped(r.min, r.max, Random01()); }
    void EmitOne();

    // What a run leaves behind; a clone copies only the authored fields and starts afresh
    // (a pooled effect cloned from a used one must not replay its random draws).
    struct RunState {
        std::vector<Particle> particles;
        bool playing = false;
        float time = 0;
        float emitAccumulator = 0;
        size_t nextBurst = 0;
        std::uint64_t rng = 0;
        bool playedByHand = false;
        RunState() = default;
        RunState(const RunState&) {}
        RunState& operator=(const RunState&) { return *this = RunState(); }
        RunState& operator=(RunState&&) = default;
    };
    RunState run_;
};

// A textured quad lying on the ground under its object (a blob shadow, a target ring).
class Decal : public Component {
    LF_COMPONENT(Decal)
public:
    const Sprite* sprite = nullptr; // null: the soft "blob-shadow"
    Vector2 size{1, 1};             // world units along x and z
    Color color{0, 0, 0, 0.35f};
    float groundHeight = 0.02f; // world y; a little above 0 so it never fights the ground
    bool followHeight = false;  // true: at the object's own y (plus groundHeight)

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
