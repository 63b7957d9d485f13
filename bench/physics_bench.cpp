// The physics module against raw Bullet on the same scene: 1,000 one-metre
// boxes dropped in a 10 x 10 x 10 grid onto a static floor, 600 steps at
// 60 Hz. The module runs through the runtime's frame with a component on each
// box counting contact begins. Raw Bullet is built from the same Bullet
// classes the module's world uses (the parallel dispatcher, solver and world
// on a worker pool of the same size) with the same settings: solver, friction,
// damping, sleep thresholds, box margins. So the ratio is what the module adds
// to the library, whatever the thread count.
//
// BM_BoxDropModuleVsRawBullet runs with the project default thread count
// (or --threads=N), BM_BoxDropOneThread with one, and BM_BoxDropLibraryBullet
// runs the library's own sequential classes, as a program using Bullet alone
// would. Reports mean step time, the ratio, boxes asleep at the end and
// allocations per step over the last 200 steps (global operator new and
// Bullet's allocator, counted around each side's steps).
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/AllocationCounter.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ParallelDispatcher.h"
#include "platform/physics/ParallelSolver.h"
#include "platform/physics/ParallelWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WorkerPool.h"
#include "platform/runtime/Runtime.h"

namespace {
using namespace qv;
using Clock = std::chrono::steady_clock;

constexpr int kSide = 10;
constexpr int kSteps = 600;
constexpr int kSteadyFrom = kSteps - 200;
constexpr float kStep = 1.0f / 60.0f;
constexpr float kFriction = 0.6f;  // per collider; the module averages a pair, so every pair has 0.6
constexpr float kAngularDrag = 0.05f;
// The peer's Bullet puts a body to sleep below 0.2 m/s and 0.2 rad/s held for
// two seconds (measured, see docs/benchmarks.md); the module's default is 0.1.
constexpr float kSleep = 0.2f;

int g_threads = 0;  // --threads=N; 0: the project default

std::atomic<uint64_t> g_bulletAllocs{0};
void* countedAlloc(size_t size) {
  g_bulletAllocs.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}
void countedFree(void* p) { std::free(p); }

uint64_t allAllocations() { return bench::allocationCount() + g_bulletAllocs.load(std::memory_order_relaxed); }

// The same jittered grid for all: small offsets and turns so the stacks topple.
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
  double heightSum = 0;  // equal when two runs simulate the same motion
  int threads = 1;
};

// Step times and allocations of one side, step by step.
struct Timing {
  double total = 0, settled = 0;
  uint64_t settledAllocs = 0;
  // Times one step, the `index`th, made by `step`.
  template <class Step>
  void time(int index, Step&& step) {
    const uint64_t allocs = allAllocations();
    auto t0 = Clock::now();
    step();
    double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    total += us;
    if (index >= kSteadyFrom) {
      settled += us;
      settledAllocs += allAllocations() - allocs;
    }
  }
  void into(Result& r) const {
    r.meanStepMicros = total / kSteps;
    r.settledStepMicros = settled / (kSteps - kSteadyFrom);
    r.allocsPerStep = double(settledAllocs) / (kSteps - kSteadyFrom);
  }
};

class BeginCounter : public Component {
 public:
  static inline long begins = 0;
  void onContactBegin(const Contact&) override { ++begins; }
};

// The scene in the module, stepped through the runtime's frame.
class ModuleScene {
 public:
  explicit ModuleScene(int threads) {
    Log::setConsole(false);
    project_.physicsStep = kStep;
    project_.physicsThreads = threads;
    rt_ = std::make_unique<Runtime>(project_);
    PhysicsWorld& world = PhysicsWorld::attach(*rt_);
    world.setSleepThresholds(kSleep, kSleep);
    threads_ = world.threads();
    Scene& scene = rt_->createScene("bench");
    SceneObject& floor = scene.createObject("Floor");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<BoxCollider>().setSize({100, 1, 100});
    for (const Placement& p : grid()) {
      SceneObject& o = scene.createObject("Box");
      o.transform().setPositionAndRotation(p.position, p.rotation);
      o.addComponent<BoxCollider>().setFriction(kFriction);
      RigidBody& rb = o.addComponent<RigidBody>();
      rb.setAngularDrag(kAngularDrag);
      o.addComponent<BeginCounter>();
      bodies_.push_back(&rb);
    }
    BeginCounter::begins = 0;
  }
  int threads() const { return threads_; }
  void step() { rt_->frame(kStep); }
  Result result(const Timing& timing) const {
    Result r;
    timing.into(r);
    r.threads = threads_;
    for (RigidBody* rb : bodies_) {
      r.asleep += rb->isSleeping();
      r.heightSum += rb->position().y;
    }
    r.begins = BeginCounter::begins;
    return r;
  }

 private:
  ProjectSettings project_;
  std::unique_ptr<Runtime> rt_;
  std::vector<RigidBody*> bodies_;
  int threads_ = 1;
};

// Bullet without the module: the module's parallel classes, or the
// library's own sequential ones.
class RawScene {
 public:
  RawScene(int threads, bool library) : pool_(threads) {
    if (library) {
      dispatcher_ = std::make_unique<btCollisionDispatcher>(&config_);
      solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
      world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), &broadphase_, solver_.get(), &config_);
    } else {
      dispatcher_ = std::make_unique<ParallelDispatcher>(&config_, pool_);
      solver_ = std::make_unique<ParallelSolver>(pool_);
      world_ = std::make_unique<ParallelWorld>(dispatcher_.get(), &broadphase_, solver_.get(), &config_, pool_);
    }
    world_->setGravity(btVector3(0, -9.81f, 0));
    world_->setForceUpdateAllAabbs(false);
    // Bullet multiplies the two frictions of a pair; the module averages them.
    const float friction = std::sqrt(kFriction);
    floorBody_.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    floorBody_.setFriction(friction);
    btVector3 inertia;
    boxShape_.calculateLocalInertia(1, inertia);
    for (const Placement& p : grid()) {
      btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &boxShape_, inertia);
      auto b = std::make_unique<btRigidBody>(info);
      // Normalised as a transform stores it, so both runs start bit for bit alike.
      Quat q = p.rotation.normalized();
      btTransform pose(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.position.x, p.position.y, p.position.z));
      b->setWorldTransform(pose);
      b->setInterpolationWorldTransform(pose);
      b->setFriction(friction);
      b->setDamping(0, PhysicsWorld::dampingFor(kAngularDrag, kStep));
      b->setSleepingThresholds(kSleep, kSleep);
      world_->addRigidBody(b.get());
      bodies_.push_back(std::move(b));
    }
    // The module adds a static collider after the bodies enabled with it.
    world_->addRigidBody(&floorBody_);
  }
  ~RawScene() {
    for (auto& b : bodies_) world_->removeRigidBody(b.get());
    world_->removeRigidBody(&floorBody_);
  }
  void step() { world_->stepSimulation(kStep, 0, kStep); }
  Result result(const Timing& timing) const {
    Result r;
    timing.into(r);
    r.threads = pool_.threads();
    for (auto& b : bodies_) {
      r.asleep += b->getActivationState() == ISLAND_SLEEPING;
      r.heightSum += b->getWorldTransform().getOrigin().y();
    }
    return r;
  }

 private:
  WorkerPool pool_;
  btDefaultCollisionConfiguration config_;
  btDbvtBroadphase broadphase_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  btBoxShape floorShape_{btVector3(50, 0.5f, 50)};
  btRigidBody floorBody_{btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &floorShape_)};
  btBoxShape boxShape_{btVector3(0.5f, 0.5f, 0.5f)};
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

// The fastest run of each, and the module's ratio to raw Bullet per repetition.
struct Paired {
  Result module, raw;
  std::vector<double> ratios;
};
Paired g_default, g_one;
Result g_library;

void keepFastest(Result& best, const Result& r) {
  if (best.meanStepMicros == 0 || r.meanStepMicros < best.meanStepMicros) best = r;
}

// One iteration steps the module and raw Bullet in turn, step by step: the
// machine's speed drifts by tens of percent within seconds, and each drift
// falls on both.
void pairedRuns(benchmark::State& state, int threads, Paired& out) {
  for (auto _ : state) {
    ModuleScene moduleScene(threads);
    RawScene rawScene(moduleScene.threads(), false);
    Timing moduleTiming, rawTiming;
    for (int i = 0; i < kSteps; ++i) {
      moduleTiming.time(i, [&] { moduleScene.step(); });
      rawTiming.time(i, [&] { rawScene.step(); });
    }
    Result module = moduleScene.result(moduleTiming);
    Result raw = rawScene.result(rawTiming);
    state.SetIterationTime(module.meanStepMicros * kSteps * 1e-6);
    keepFastest(out.module, module);
    keepFastest(out.raw, raw);
    out.ratios.push_back(module.meanStepMicros / raw.meanStepMicros);
    state.counters["threads"] = module.threads;
    state.counters["step_us"] = module.meanStepMicros;
    state.counters["raw_step_us"] = raw.meanStepMicros;
    state.counters["ratio"] = out.ratios.back();
    state.counters["asleep"] = module.asleep;
    state.counters["raw_asleep"] = raw.asleep;
    state.counters["allocs/step"] = module.allocsPerStep;
    state.counters["raw_allocs/step"] = raw.allocsPerStep;
  }
}

void BM_BoxDropModuleVsRawBullet(benchmark::State& state) { pairedRuns(state, g_threads, g_default); }
BENCHMARK(BM_BoxDropModuleVsRawBullet)->UseManualTime()->Iterations(1)->Repetitions(7)->Unit(benchmark::kMillisecond);

void BM_BoxDropOneThread(benchmark::State& state) { pairedRuns(state, 1, g_one); }
BENCHMARK(BM_BoxDropOneThread)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

void BM_BoxDropLibraryBullet(benchmark::State& state) {
  for (auto _ : state) {
    RawScene scene(1, true);
    Timing timing;
    for (int i = 0; i < kSteps; ++i) timing.time(i, [&] { scene.step(); });
    Result r = scene.result(timing);
    state.SetIterationTime(r.meanStepMicros * kSteps * 1e-6);
    keepFastest(g_library, r);
    state.counters["step_us"] = r.meanStepMicros;
    state.counters["asleep"] = r.asleep;
  }
}
BENCHMARK(BM_BoxDropLibraryBullet)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

double medianOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void printPaired(const char* title, const Paired& p) {
  if (p.module.meanStepMicros == 0 || p.raw.meanStepMicros == 0) return;
  std::printf("\n%s: %d thread(s), median ratio of the paired runs %.3f (goal <= 1.15)\n", title, p.module.threads,
              medianOf(p.ratios));
  std::printf("best of the repetitions       module     raw Bullet\n");
  std::printf("mean step (us)             %9.1f  %9.1f   ratio %.3f\n", p.module.meanStepMicros, p.raw.meanStepMicros,
              p.module.meanStepMicros / p.raw.meanStepMicros);
  std::printf("last 200 steps (us)        %9.1f  %9.1f   ratio %.3f\n", p.module.settledStepMicros,
              p.raw.settledStepMicros, p.module.settledStepMicros / p.raw.settledStepMicros);
  std::printf("boxes asleep at the end    %9d  %9d\n", p.module.asleep, p.raw.asleep);
  std::printf("allocations per step       %9.2f  %9.2f   (last 200 steps)\n", p.module.allocsPerStep, p.raw.allocsPerStep);
  std::printf("sum of final heights       %9.3f  %9.3f\n", p.module.heightSum, p.raw.heightSum);
  std::printf("contact begins counted     %9ld\n", p.module.begins);
}

// --threads=N is ours; the rest goes to the benchmark library.
void takeThreadsFlag(int& argc, char** argv) {
  int out = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--threads=", 10) == 0) g_threads = std::atoi(argv[i] + 10);
    else argv[out++] = argv[i];
  }
  argc = out;
}

}  // namespace

int main(int argc, char** argv) {
  btAlignedAllocSetCustom(countedAlloc, countedFree);
  takeThreadsFlag(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\n%u hardware threads\n", std::thread::hardware_concurrency());
  printPaired("project default", g_default);
  printPaired("one thread", g_one);
  if (g_library.meanStepMicros > 0)
    std::printf("\nBullet's own sequential classes, one thread: mean step %.1f us, last 200 steps %.1f us, %d asleep, "
                "sum of final heights %.3f\n",
                g_library.meanStepMicros, g_library.settledStepMicros, g_library.asleep, g_library.heightSum);
  return 0;
}
