/*
 * Checks the life of a particle effect: a burst at the moment of play, steady emission during the
 * cycle, the cap on the count, and the end or loop of the cycle. Frames of a fixed 0.05 s make the
 * expected counts easy to work out.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleEffect.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {
namespace {

class ParticleEffectTest : public TestRuntime {
 protected:
  ParticleEffect& effect() {
    auto& e = make("Sparks").addComponent<ParticleEffect>();
    e.burstCount = 8;
    e.emissionRate = 30;
    e.duration = 0.5f;
    e.lifetime = 0.4f;
    e.spreadAngle = 60;
    e.gravityScale = 1;
    return e;
  }
  // Positions after `frames` frames of a run seeded with `seed`.
  std::vector<Vec3> run(uint64_t seed, int frameCount) {
    // Seeded before playing, since the burst is made at once.
    rt->random().setSeed(seed);
    ParticleEffect& e = effect();
    e.playAt({1, 2, 0});
    frames(frameCount);
    std::vector<Vec3> out;
    for (auto& p : e.particles()) out.push_back(p.position);
    e.object().destroy();
    // A frame passes after destroy() so that the next run starts without this effect.
    frames(1);
    return out;
  }
};

TEST_F(ParticleEffectTest, TheSameSeedGivesTheSameParticles) {
  auto a = run(7, 10), b = run(7, 10), c = run(8, 10);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST_F(ParticleEffectTest, PlaysBurstsEmitsAndFinishes) {
  ParticleEffect& e = effect();
  EXPECT_FALSE(e.isPlaying());
  e.playAt({1, 2, 0});
  EXPECT_TRUE(e.isPlaying());
  EXPECT_EQ(e.particleCount(), 8) << "the burst is out at once";
  EXPECT_EQ(e.transform().position(), Vec3(1, 2, 0));
  for (auto& p : e.particles()) {
    EXPECT_EQ(p.position, Vec3(1, 2, 0));
    EXPECT_GT(p.velocity.y, 0) << "inside a 60 degree cone around up";
  }
  frames(6, 0.05);  // 0.3 s: 9 more from the rate, the burst still alive
  // 8 + 0.3 * 30 = 17; at 0.3 s nothing has reached the lifetime of 0.4 s.
  EXPECT_EQ(e.particleCount(), 17);
  frames(20, 0.05);  // well past the cycle and every lifetime
  EXPECT_EQ(e.particleCount(), 0);
  EXPECT_FALSE(e.isPlaying()) << "a cycle that does not loop ends";
}

TEST_F(ParticleEffectTest, StopEndsEmissionAndCapsHold) {
  ParticleEffect& e = effect();
  e.maxParticles = 10;
  e.burstCount = 50;
  e.play();
  EXPECT_EQ(e.particleCount(), 10) << "never more than maxParticles";
  e.stop();
  EXPECT_FALSE(e.isPlaying());
  // 0.1 s in all, less than the lifetime of 0.4 s, so no particle dies here.
  frames(2, 0.05);
  EXPECT_EQ(e.particleCount(), 10) << "particles already out live on";
  e.clear();
  EXPECT_EQ(e.particleCount(), 0);

  e.loop = true;
  e.maxParticles = 100;
  e.burstCount = 5;
  e.emissionRate = 0;
  e.lifetime = 1;  // outlives a cycle, so some are always out
  e.play();
  frames(30, 0.05);  // three cycles of 0.5 s
  EXPECT_TRUE(e.isPlaying());
  // After 1.5 s the first burst is past its 1 s and the rate is 0, so what is left came from a
  // later cycle's burst.
  EXPECT_GT(e.particleCount(), 0);
}

}  // namespace
}  // namespace qv::testing
