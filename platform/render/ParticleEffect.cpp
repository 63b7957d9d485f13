#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RenderRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"

namespace qv {
namespace {
// splitmix64: small, fast and the same on every platform, unlike the standard distributions.
uint64_t nextRandom(uint64_t& state) {
  uint64_t z = (state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}
constexpr int kParticleCap = 10000;  // a bound on authored maxParticles, so a typo cannot eat the memory
}  // namespace

float ParticleEffect::random01() { return float(nextRandom(rng_) >> 40) / float(1ull << 24); }

// Room for every particle from the start: an effect first played in the middle of a level (a coin
// taken, a door passed) must not allocate in that frame. play() makes more only if maxParticles grew.
void ParticleEffect::onCreate() {
  maxParticles = std::clamp(maxParticles, 0, kParticleCap);
  particles_.reserve(size_t(maxParticles));
}

void ParticleEffect::onEnable() {
  runtime().system<RenderRegistry>().particles.add(this, slot_);
  if (playOnEnable) play();
}

void ParticleEffect::onDisable() { runtime().system<RenderRegistry>().particles.remove(slot_); }

void ParticleEffect::play() {
  maxParticles = std::clamp(maxParticles, 0, kParticleCap);
  particles_.reserve(size_t(maxParticles));
  rng_ = seed != 0 ? uint64_t(uint32_t(seed)) : runtime().random().next();
  cycleTime_ = 0;
  emittedInCycle_ = 0;
  playing_ = emitting_ = true;
  emit(burstCount);
}

void ParticleEffect::playAt(Vec3 worldPosition) {
  transform().setPosition(worldPosition);
  play();
}

void ParticleEffect::stop() { playing_ = emitting_ = false; }

void ParticleEffect::clear() { particles_.clear(); }

void ParticleEffect::emit(int count) {
  for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) emitOne();
}

void ParticleEffect::emitOne() {
  // A direction inside the cone: uniform in angle around the axis, and in the cosine of the angle from it.
  float cosMax = std::cos(std::clamp(spreadAngle, 0.0f, 180.0f) * kDegToRad);
  float cosA = 1 - random01() * (1 - cosMax);
  float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
  float phi = 2 * kPi * random01();
  Vec3 local{sinA * std::cos(phi), cosA, sinA * std::sin(phi)};
  Particle p;
  p.position = transform().position();
  p.velocity = transform().rotation() * local * startSpeed;
  p.lifetime = std::max(lifetime, 1e-3f);
  p.size = startSize;
  p.color = startColor;
  particles_.push_back(p);
}

void ParticleEffect::onFrame() { simulate(time().delta); }

void ParticleEffect::simulate(float dt) {
  if (dt <= 0 && particles_.empty()) return;
  const Vec3 gravity = runtime().project().gravity * gravityScale;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    float t = p.age / p.lifetime;
    p.size = lerp(startSize, endSize, t);
    p.color = lerp(startColor, endColor, t);
    ++i;
  }
  if (emitting_) {
    cycleTime_ += dt;
    // Counted from the cycle's start rather than added up per frame, so rounding never loses one.
    int due = int(std::floor(std::max(0.0f, emissionRate) * std::min(cycleTime_, duration) + 1e-3f));
    emit(due - emittedInCycle_);
    emittedInCycle_ = due;
    if (cycleTime_ >= duration) {
      if (loop) {
        cycleTime_ -= std::max(duration, 1e-3f);
        emittedInCycle_ = 0;
        emit(burstCount);
      } else {
        emitting_ = false;
      }
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleEffect::describe(Schema<ParticleEffect>& s) {
  s.field("duration", &ParticleEffect::duration)
      .field("loop", &ParticleEffect::loop)
      .field("playOnEnable", &ParticleEffect::playOnEnable)
      .field("burstCount", &ParticleEffect::burstCount)
      .field("emissionRate", &ParticleEffect::emissionRate)
      .field("lifetime", &ParticleEffect::lifetime)
      .field("startSpeed", &ParticleEffect::startSpeed)
      .field("spreadAngle", &ParticleEffect::spreadAngle)
      .field("startSize", &ParticleEffect::startSize)
      .field("endSize", &ParticleEffect::endSize)
      .field("startColor", &ParticleEffect::startColor)
      .field("endColor", &ParticleEffect::endColor)
      .field("gravityScale", &ParticleEffect::gravityScale)
      .field("maxParticles", &ParticleEffect::maxParticles)
      .field("seed", &ParticleEffect::seed)
      .field("sortingOrder", &ParticleEffect::sortingOrder)
      .op("play", &ParticleEffect::play)
      .op("stop", &ParticleEffect::stop)
      .op("clear", &ParticleEffect::clear);
}

}  // namespace qv
