// Particle bursts, emission and stopping, stepped by real frames.
#include "engine/render/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class ParticleSystemTest : public testing_support::EngineFixture {
protected:
    ParticleSystem& Make(float rate, float lifetime) {
        GameObject& o = world().CreateGameObject("Effect");
        // Keeping the build open until the fields are set means playOnAwake is already false when
        // the system wakes, so it does not start by itself.
        world().BeginBuild();
        ParticleSystem& p = o.AddComponent<ParticleSystem>();
        p.emissionRate = rate;
        p.startLifetime = lifetime;
        p.playOnAwake = false;
        world().EndBuild();
        return p;
    }
};

TEST_F(ParticleSystemTest, BurstEmitsAtOnceAndLivesOutItsLifetime) {
    ParticleSystem& p = Make(0.0f, 0.5f);
    p.Emit(12);
    EXPECT_EQ(p.ParticleCount(), 12);
    // At 60 frames a second the lifetime of 0.5 is 30 frames. Checking after 29 and 31 avoids the
    // frame where rounding decides.
    Frames(29);
    EXPECT_EQ(p.ParticleCount(), 12);
    Frames(2);
    EXPECT_EQ(p.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndClearRemovesParticles) {
    ParticleSystem& p = Make(60.0f, 10.0f);
    p.Play();
    // A rate of 60 over 30 frames of 1/60 second gives 30 particles. The lifetime of 10 seconds
    // keeps any from dying during the test.
    Frames(30);
    EXPECT_EQ(p.ParticleCount(), 30);
    EXPECT_TRUE(p.IsPlaying());
    // Particles moved away from the emitter along its forward cone.
    EXPECT_GT(p.Particles().front().position.z, 0.0f);

    p.Stop();
    Frames(30);
    EXPECT_EQ(p.ParticleCount(), 30) << "stopping keeps the particles already out";
    EXPECT_FALSE(p.IsEmitting());
    // After Stop the old particles remain; once they are cleared as well, the system no longer
    // counts as playing.
    p.Clear();
    EXPECT_EQ(p.ParticleCount(), 0);
    EXPECT_FALSE(p.IsPlaying());
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticles) {
    ParticleSystem& a = Make(0.0f, 1.0f);
    ParticleSystem& b = Make(0.0f, 1.0f);
    // Neither system is given a seed, so both use the starting one. Positions are compared
    // exactly, with no tolerance.
    a.Emit(5);
    b.Emit(5);
    Frames(10);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.Particles()[i].position, b.Particles()[i].position);
}

} // namespace
