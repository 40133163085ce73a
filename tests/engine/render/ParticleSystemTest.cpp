/*
 * Drives ParticleSystem through a real App, without a window. Each test builds its system with
 * Make, sets the fields it cares about, starts it with Play or Emit and advances game time with
 * Run. The fields have to be set before the start, since a burst at time 0 is emitted inside Play
 * itself. Expectations are particle counts worked out from rate, bursts and duration, or the state
 * of single particles.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // With playOnAwake off, nothing is emitted until the test asks for it, and the fixed seed
    // makes the random draws repeatable. The reference points into a component held by app, so it
    // must not outlive the fixture.
    ParticleSystem& Make(const Vector3& at = {0, 0, 0}) {
        GameObject& go = app.CreateGameObject("fx");
        go.GetTransform().SetPosition(at);
        auto& ps = go.AddComponent<ParticleSystem>();
        ps.playOnAwake = false;
        ps.randomSeed = 7;
        return ps;
    }
    void Run(double seconds) {
        // The small slack absorbs the rounding that builds up in t, which could otherwise add one
        // step too many.
        for (double t = 0; t < seconds - 1e-9; t += App::FIXED_STEP) {
            app.Step();
        }
    }
    App app;
};

TEST_F(ParticleSystemTest, BurstEmitsAtOnceAndDiesAfterItsLifetime) {
    ParticleSystem& ps = Make({1, 2, 3});
    ps.duration = 0.5f;
    ps.bursts = {{0, 12}};
    ps.startLifetime = {0.5f, 1.0f};
    ps.startSpeed = {1, 2};
    ps.startSize = {0.2f, 0.3f};
    EXPECT_FALSE(ps.IsAlive());
    ps.Play();
    EXPECT_EQ(ps.ParticleCount(), 12) << "a burst at 0 shows in the frame it is played";
    EXPECT_TRUE(ps.IsAlive());
    for (const Particle& p : ps.Particles()) {
        EXPECT_NEAR(glm::length(p.position - Vector3(1, 2, 3)), 0, ps.shapeRadius + 1e-4f);
        EXPECT_GE(p.lifetime, 0.5f);
        EXPECT_LE(p.lifetime, 1.0f);
        EXPECT_GE(p.size, 0.2f);
        EXPECT_LE(p.size, 0.3f);
        float speed = glm::length(p.velocity);
        EXPECT_GE(speed, 1 - 1e-4f);
        EXPECT_LE(speed, 2 + 1e-4f);
    }
    // 0.6 s is past the duration of 0.5 s but short of the longest lifetime of 1 s. The next run
    // brings the total to 1.1 s, when even that has expired.
    Run(0.6);
    EXPECT_FALSE(ps.IsPlaying()) << "a one-shot stops after its duration";
    EXPECT_TRUE(ps.IsAlive()) << "while particles remain";
    Run(0.5);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, EmissionRateAndLaterBurstsFollowGameTime) {
    ParticleSystem& ps = Make();
    ps.duration = 1;
    ps.emissionRate = 30;
    ps.bursts = {{0.5f, 5}};
    // Lifetimes of 10 s outlast the test, so the particle count equals the number emitted.
    ps.startLifetime = 10;
    ps.Play();
    EXPECT_EQ(ps.ParticleCount(), 0);
    Run(0.25);
    // 30 per second for 0.25 s is 7.5, so both 7 and 8 are accepted.
    EXPECT_NEAR(ps.ParticleCount(), 7, 1);
    app.SetTimeScale(0);
    Run(1);
    EXPECT_NEAR(ps.ParticleCount(), 7, 1) << "paused game time emits nothing";
    app.SetTimeScale(1);
    // Game time reaches 1.25 s, beyond the duration of 1 s, so emission has ended by itself.
    Run(1);
    EXPECT_EQ(ps.ParticleCount(), 35) << "30 over the cycle plus the burst of 5";
}

TEST_F(ParticleSystemTest, LoopingRepeatsBurstsEachCycleUntilStopped) {
    ParticleSystem& ps = Make();
    ps.duration = 0.5f;
    ps.looping = true;
    ps.bursts = {{0, 3}};
    ps.startLifetime = 10;
    ps.Play();
    Run(1.2); // cycles start at 0, 0.5 and 1.0
    EXPECT_EQ(ps.ParticleCount(), 9);
    EXPECT_TRUE(ps.IsPlaying());
    ps.Stop();
    Run(1);
    EXPECT_EQ(ps.ParticleCount(), 9) << "stopping ends emission; live particles stay";
    ps.Stop(true);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, GravityModifierPullsParticlesDown) {
    ParticleSystem& ps = Make();
    ps.shape = ParticleSystem::Shape::Point;
    ps.startSpeed = 0;
    ps.startLifetime = 5;
    ps.gravityModifier = 1;
    ps.Emit(1);
    Run(1);
    // Free fall from rest at height 0 covers half of g after one second; the tolerance leaves room
    // for integrating in steps.
    EXPECT_NEAR(ps.Particles()[0].position.y, -0.5f * 9.81f, 0.2f);
    EXPECT_NEAR(ps.Particles()[0].velocity.y, -9.81f, 1e-3f);
}

TEST_F(ParticleSystemTest, SameSeedGivesSameParticles) {
    ParticleSystem& a = Make();
    ParticleSystem& b = Make();
    a.Emit(20);
    b.Emit(20);
    ASSERT_EQ(a.ParticleCount(), 20);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(a.Particles()[i].velocity, b.Particles()[i].velocity);
    }
    ParticleSystem& c = Make();
    // The seed is the one setting in which this system differs from the first two, and it is set
    // before anything is drawn from it.
    c.randomSeed = 8;
    c.Emit(1);
    EXPECT_NE(c.Particles()[0].velocity, a.Particles()[0].velocity);
}

TEST_F(ParticleSystemTest, CloneKeepsAuthoredFieldsButNotTheRun) {
    ParticleSystem& used = Make();
    used.randomSeed = 0; // draws from the visual sequence
    used.bursts = {{0, 4}};
    used.startLifetime = 5;
    used.Play();
    ASSERT_EQ(used.ParticleCount(), 4);
    // The copy is taken while the source is playing with four live particles, so run state carried
    // over would show at once.
    auto* copy = app.Instantiate(used.GetGameObject()).GetComponent<ParticleSystem>();
    EXPECT_FALSE(copy->IsAlive());
    EXPECT_EQ(copy->bursts.size(), 1u);
    EXPECT_FLOAT_EQ(copy->startLifetime.min, 5);
    copy->Play();
    // Clearing first means that the particle at index 0 below comes from the new burst and not
    // from the earlier run.
    used.Stop(true);
    used.Play();
    ASSERT_EQ(copy->ParticleCount(), 4);
    EXPECT_NE(copy->Particles()[0].velocity, used.Particles()[0].velocity) << "its own random draws";
}

} // namespace
