// The physics module against raw Bullet on the same scene: 1,000 one-metre
// boxes dropped in a 10 x 10 x 10 grid onto a static floor, 600 steps at
// 60 Hz. The module runs through the runtime's frame with a component on each
// box counting contact begins; raw Bullet gets the same world settings
// (solver, friction, damping, sleep thresholds, box margins). Reports mean
// step time, the ratio, boxes asleep at the end and allocations per step over
// the last 200 steps (global operator new and Bullet's allocator).
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Runtime.h"

namespace {
using namespace qv;
using Clock = std::chrono::steady_clock;

constexpr int kSide = 10;
constexpr int kSteps = 600;
constexpr int kSteadyFrom = kSteps - 200;
constexpr float kStep = 1.0f / 60.0f;
constexpr float kFriction = 0.6f;  // per collider; the module averages a pair
constexpr float kAngularDrag = 0.05f;

std::atomic<uint64_t> g_bulletAllocs{0};
void* countedAlloc(size_t size) {
  g_bulletAllocs.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}
void countedFree(void* p) { std::free(p); }

uint64_t allAllocations() { return bench::allocationCount() + g_bulletAllocs.load(std::memory_order_relaxed); }

// The same jittered grid for both: small offsets and turns so the stacks topple.
struct Placement {
  Vec3 position;
  Quat rotation;
};
std::vector<Placement> grid() {
  std::vector<Placement> out;
  uint32_t seed = 12345;
  auto jitter = [&](float range) {
    seed = seed * 1664525u + 1013904223u;
    return (float(seed >> 8) / float(1u << 24) - 0.5f) * range;
  };
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      for (int z = 0; z < kSide; ++z) {
        Vec3 p{1.5f * (float(x) - 4.5f) + jitter(0.2f), 1.0f + 1.5f * float(y), 1.5f * (float(z) - 4.5f) + jitter(0.2f)};
        out.push_back({p, Quat::fromEuler({jitter(20), jitter(40), jitter(20)})});
      }
  return out;
}

struct Result {
  double meanStepMicros = 0;
  double settledStepMicros = 0;  // mean over the last 200 steps
  int asleep = 0;
  double allocsPerStep = 0;
  long begins = 0;
  double heightSum = 0;  // equal when both runs simulate the same motion
};

class BeginCounter : public Component {
 public:
  static inline long begins = 0;
  void onContactBegin(const Contact&) override { ++begins; }
};

Result runModule() {
  Log::setConsole(false);
  ProjectSettings project;
  project.physicsStep = kStep;
  Runtime rt(project);
  Scene& scene = rt.createScene("bench");
  SceneObject& floor = scene.createObject("Floor");
  floor.transform().setPosition({0, -0.5f, 0});
  floor.addComponent<BoxCollider>().setSize({100, 1, 100});
  std::vector<RigidBody*> bodies;
  for (const Placement& p : grid()) {
    SceneObject& o = scene.createObject("Box");
    o.transform().setPositionAndRotation(p.position, p.rotation);
    o.addComponent<BoxCollider>().setFriction(kFriction);
    RigidBody& rb = o.addComponent<RigidBody>();
    rb.setAngularDrag(kAngularDrag);
    o.addComponent<BeginCounter>();
    bodies.push_back(&rb);
  }
  BeginCounter::begins = 0;
  Result r;
  double total = 0, settled = 0;
  uint64_t allocsAtSteady = 0;
  for (int i = 0; i < kSteps; ++i) {
    if (i == kSteadyFrom) allocsAtSteady = allAllocations();
    auto t0 = Clock::now();
    rt.frame(kStep);
    double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    total += us;
    if (i >= kSteadyFrom) settled += us;
  }
  r.allocsPerStep = double(allAllocations() - allocsAtSteady) / (kSteps - kSteadyFrom);
  r.meanStepMicros = total / kSteps;
  r.settledStepMicros = settled / (kSteps - kSteadyFrom);
  for (RigidBody* rb : bodies) {
    r.asleep += rb->isSleeping();
    r.heightSum += rb->position().y;
  }
  r.begins = BeginCounter::begins;
  return r;
}

Result runRaw() {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));
  world.setForceUpdateAllAabbs(false);
  // Bullet multiplies the two frictions of a pair; the module averages them.
  const float friction = std::sqrt(kFriction);
  btBoxShape floorShape(btVector3(50, 0.5f, 50));
  btRigidBody floorBody(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &floorShape));
  floorBody.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
  floorBody.setFriction(friction);
  btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
  btVector3 inertia;
  boxShape.calculateLocalInertia(1, inertia);
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  for (const Placement& p : grid()) {
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &boxShape, inertia);
    auto b = std::make_unique<btRigidBody>(info);
    // Normalised as a transform stores it, so both runs start bit for bit alike.
    Quat q = p.rotation.normalized();
    btTransform pose(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.position.x, p.position.y, p.position.z));
    b->setWorldTransform(pose);
    b->setInterpolationWorldTransform(pose);
    b->setFriction(friction);
    b->setDamping(0, PhysicsWorld::dampingFor(kAngularDrag, kStep));
    b->setSleepingThresholds(PhysicsWorld::kSleepLinear, PhysicsWorld::kSleepAngular);
    world.addRigidBody(b.get());
    bodies.push_back(std::move(b));
  }
  // The module adds a static collider after the bodies enabled with it.
  world.addRigidBody(&floorBody);
  Result r;
  double total = 0, settled = 0;
  uint64_t allocsAtSteady = 0;
  for (int i = 0; i < kSteps; ++i) {
    if (i == kSteadyFrom) allocsAtSteady = allAllocations();
    auto t0 = Clock::now();
    world.stepSimulation(kStep, 0, kStep);
    double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    total += us;
    if (i >= kSteadyFrom) settled += us;
  }
  r.allocsPerStep = double(allAllocations() - allocsAtSteady) / (kSteps - kSteadyFrom);
  r.meanStepMicros = total / kSteps;
  r.settledStepMicros = settled / (kSteps - kSteadyFrom);
  for (auto& b : bodies) {
    r.asleep += b->getActivationState() == ISLAND_SLEEPING;
    r.heightSum += b->getWorldTransform().getOrigin().y();
  }
  for (auto& b : bodies) world.removeRigidBody(b.get());
  world.removeRigidBody(&floorBody);
  return r;
}

Result g_module, g_raw;           // the fastest run of each
std::vector<double> g_ratios;    // module over raw, per repetition

// One iteration runs the module and raw Bullet back to back, so a change in
// the machine's load falls on both; the fastest run of each is kept.
void BM_BoxDropModuleVsRawBullet(benchmark::State& state) {
  for (auto _ : state) {
    Result module = runModule();
    Result raw = runRaw();
    state.SetIterationTime(module.meanStepMicros * kSteps * 1e-6);
    if (g_module.meanStepMicros == 0 || module.meanStepMicros < g_module.meanStepMicros) g_module = module;
    if (g_raw.meanStepMicros == 0 || raw.meanStepMicros < g_raw.meanStepMicros) g_raw = raw;
    g_ratios.push_back(module.meanStepMicros / raw.meanStepMicros);
    state.counters["step_us"] = module.meanStepMicros;
    state.counters["raw_step_us"] = raw.meanStepMicros;
    state.counters["ratio"] = g_ratios.back();
    state.counters["asleep"] = module.asleep;
    state.counters["raw_asleep"] = raw.asleep;
    state.counters["allocs/step"] = module.allocsPerStep;
    state.counters["raw_allocs/step"] = raw.allocsPerStep;
  }
}
BENCHMARK(BM_BoxDropModuleVsRawBullet)->UseManualTime()->Iterations(1)->Repetitions(7)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  btAlignedAllocSetCustom(countedAlloc, countedFree);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_module.meanStepMicros > 0 && g_raw.meanStepMicros > 0) {
    std::sort(g_ratios.begin(), g_ratios.end());
    std::printf("\nmedian ratio of the paired runs %.3f (goal <= 1.15)\n", g_ratios[g_ratios.size() / 2]);
    std::printf("best of the repetitions       module     raw Bullet\n");
    std::printf("mean step (us)             %9.1f  %9.1f   ratio %.3f (goal <= 1.15)\n", g_module.meanStepMicros,
                g_raw.meanStepMicros, g_module.meanStepMicros / g_raw.meanStepMicros);
    std::printf("last 200 steps (us)        %9.1f  %9.1f   ratio %.3f\n", g_module.settledStepMicros,
                g_raw.settledStepMicros, g_module.settledStepMicros / g_raw.settledStepMicros);
    std::printf("boxes asleep at the end    %9d  %9d\n", g_module.asleep, g_raw.asleep);
    std::printf("allocations per step       %9.2f  %9.2f   (last 200 steps)\n", g_module.allocsPerStep, g_raw.allocsPerStep);
    std::printf("sum of final heights       %9.3f  %9.3f\n", g_module.heightSum, g_raw.heightSum);
    std::printf("contact begins counted     %9ld\n", g_module.begins);
  }
  return 0;
}
