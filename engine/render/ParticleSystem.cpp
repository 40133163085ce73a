/*
 * Simulates particles on the CPU and lists particle systems and decals with the App's render
 * registry while they are enabled. Each frame's step ages and moves live particles, removes the
 * expired ones, then emits from timed bursts and a steady rate. Playing only resets the clock and
 * counters, so earlier particles live on. All random draws come from one generator per system,
 * seeded on first use.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/App.h"
#include "engine/random/Random.h"
#include "engine/render/RenderRegistry.h"

namespace engine {
namespace {
// The state is only a counter advanced by a fixed step; the mixing is done on the copy returned.
// Equal starting states therefore give equal sequences.
std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr float GRAVITY = 9.81f;
} // namespace

float ParticleSystem::Random01() {
    // Zero means not seeded yet, which is why the drawn seed has its lowest bit set. Play does not
    // reset the generator, so a second play continues the sequence.
    if (run_.rng == 0) {
        // Seeds come from the visual-only generator: particles never move a game rule's draws.
        run_.rng = randomSeed != 0
                       ? randomSeed
                       : (static_cast<std::uint64_t>(VisualRandom::Range(1, 0x7FFFFFFF)) << 16) | 1u;
    }
    // The top 24 bits divided by 2^24: a float holds them exactly, so the result is at least 0 and
    // always below 1.
    return static_cast<float>(SplitMix(run_.rng) >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::Start() {
    // In Start rather than Awake, so that code creating a system can still switch this off.
    if (playOnAwake && !run_.playedByHand) {
        Play();
    }
}

void ParticleSystem::Play() {
    run_.playedByHand = true;
    run_.playing = true;
    run_.time = 0;
    run_.emitAccumulator = 0;
    run_.nextBurst = 0;
    // Simulate walks the bursts with one index and stops at the first that is not due, so they
    // must be in time order. The stable sort keeps the authored order for equal times.
    std::stable_sort(bursts.begin(), bursts.end(),
                     [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    // Bursts at time 0 go out at once, so that a played effect shows in the same frame.
    Simulate(0);
}

void ParticleSystem::Stop(bool clear) {
    run_.playing = false;
    if (clear) {
        run_.particles.clear();
    }
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        EmitOne();
    }
}

void ParticleSystem::EmitOne() {
    // At the limit the new particle is dropped and no live one is replaced.
    if (static_cast<int>(run_.particles.size()) >= maxParticles) {
        return;
    }
    Vector3 dir = Vectors::Up;
    Vector3 offset{0, 0, 0};
    switch (shape) {
    case Shape::Point:
        dir = Vectors::Up;
        break;
    case Shape::Sphere: {
        // An even height and an even angle spread directions evenly over the sphere, without
        // crowding at the poles.
        float z = Random01() * 2 - 1, a = Random01() * 2 * Mathf::PI;
        float r = std::sqrt(std::max(0.0f, 1 - z * z));
        dir = {r * std::cos(a), z, r * std::sin(a)};
        offset = dir * (shapeRadius * Random01());
        break;
    }
    case Shape::Cone: {
        float a = Random01() * 2 * Mathf::PI;
        // The square root spreads directions evenly over the cone's cross-section; a plain draw
        // would crowd the axis. For 25 degrees and a draw of 0.25, the spread is 0.466 * 0.5 =
        // 0.233.
        float spread = std::tan(coneAngle * Mathf::DEG2RAD) * std::sqrt(Random01());
        dir = Normalized(Vector3(std::cos(a) * spread, 1, std::sin(a) * spread));
        float rr = shapeRadius * std::sqrt(Random01());
        offset = {std::cos(a) * rr, 0, std::sin(a) * rr};
        break;
    }
    }
    Particle p;
    p.lifetime = std::max(1e-3f, Draw(startLifetime));
    float speed = Draw(startSpeed);
    p.size = Draw(startSize);
    float t = Random01();
    // One draw serves all channels, so the colour lies on the blend between the two ends.
    p.color = Lerp(startColor.min, startColor.max, t);
    if (worldSpace && HasGameObject()) {
        // The transform is applied once, at birth, so moving the object later does not drag the
        // particle along. Its scale is not used.
        const Transform& tr = GetTransform();
        Quaternion q = tr.GetRotation();
        p.position = tr.GetPosition() + q * offset;
        p.velocity = q * dir * speed;
    } else {
        p.position = offset;
        p.velocity = dir * speed;
    }
    run_.particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    // Age and move what exists first, so a particle emitted this step starts at age 0.
    float damping = drag > 0 ? std::max(0.0f, 1 - drag * dt) : 1.0f;
    for (Particle& p : run_.particles) {
        p.age += dt;
        p.velocity.y -= gravityModifier * GRAVITY * dt;
        p.velocity *= damping;
        p.position += p.velocity * dt;
    }
    std::erase_if(run_.particles, [](const Particle& p) { return p.age >= p.lifetime; });

    // Comes after the ageing above, so particles still finish their lives once emission has
    // stopped.
    if (!run_.playing) {
        return;
    }
    float before = run_.time;
    run_.time += dt;
    // Bursts whose time has come (within this cycle).
    while (run_.nextBurst < bursts.size() && bursts[run_.nextBurst].time <= std::min(run_.time, duration)) {
        Emit(bursts[run_.nextBurst].count);
        ++run_.nextBurst;
    }
    if (emissionRate > 0) {
        float emitEnd = std::min(run_.time, duration);
        // Counts only the part of the step inside the cycle: from 0.95 to 1.05 with a duration of
        // 1, the span is 0.05.
        float span = std::max(0.0f, emitEnd - std::min(before, duration));
        run_.emitAccumulator += span * emissionRate;
        // A little slack: a whole cycle's steps must add up to the whole count despite rounding.
        while (run_.emitAccumulator >= 1 - 1e-3f) {
            run_.emitAccumulator -= 1;
            EmitOne();
        }
    }
    if (run_.time >= duration) {
        if (looping) {
            // Keeps the overshoot, so 1.05 in a cycle of 1 becomes 0.05, and bursts due by then go
            // out in this same step. The lower bound avoids a remainder by zero.
            run_.time = std::fmod(run_.time, std::max(1e-3f, duration));
            run_.nextBurst = 0;
            while (run_.nextBurst < bursts.size() && bursts[run_.nextBurst].time <= run_.time) {
                Emit(bursts[run_.nextBurst].count);
                ++run_.nextBurst;
            }
        } else {
            run_.playing = false;
        }
    }
}

void ParticleSystem::Update() {
    Simulate(App::Get().DeltaTime());
}

void ParticleSystem::OnEnable() {
    RenderRegistry::Add(RenderRegistry::Of(*GetGameObject().GetApp()).particleSystems, this);
}

void ParticleSystem::OnDisable() {
    RenderRegistry::Remove(RenderRegistry::Of(*GetGameObject().GetApp()).particleSystems, this);
}

void Decal::OnEnable() {
    RenderRegistry::Add(RenderRegistry::Of(*GetGameObject().GetApp()).decals, this);
}

void Decal::OnDisable() {
    RenderRegistry::Remove(RenderRegistry::Of(*GetGameObject().GetApp()).decals, this);
}

} // namespace engine
