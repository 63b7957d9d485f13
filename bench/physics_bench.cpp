// The physics module against raw Bullet, on two scenes: the jittered pile
// (1,000 one-metre boxes dropped in a 10 x 10 x 10 grid onto a static floor)
// and a pyramid of 3,080 boxes standing on it (20 square-ish layers, 20 x 21
// at the bottom), 600 steps at 60 Hz each. The module runs through the
// runtime's frame with a component on each box counting contact begins. Raw
// Bullet is the same library build used as a program using it alone would:
// with threads, the library's own multithreaded world, dispatcher and solvers
// on its own task scheduler with the same thread count; on one thread, its
// sequential world. Both sides have the same settings: solver, friction,
// damping, sleep thresholds, box margins. Each iteration steps the two sides
// in turn, step by step, so a drift in the machine's speed falls on both.
//
// BM_BoxDropModuleVsRawBullet: the pile at the project default thread count
// (or --threads=N), seven paired runs. BM_ModuleVsThreadedBullet/scene/threads
// and BM_ModuleVsSequentialBullet/scene (one thread): three paired runs each.
// Reports mean step times, the median of the paired ratios, boxes asleep at
// the end and allocations per step over the last 200 steps (global operator
// new and Bullet's allocator, counted around each side's steps).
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
#include <BulletCollision/CollisionDispatch/btCollisionDispatcherMt.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolverMt.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorldMt.h>

#include "platform/physics/BoxCollider.h"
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
std::vector<Placement> pile() {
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

// Layers of (20 - k) x (21 - k) boxes, each centred on the one below, with a
// hair's gap so nothing starts in contact.
std::vector<Placement> pyramid() {
  std::vector<Placement> out;
  constexpr float kPitch = 1.01f;
  for (int k = 0; k < 20; ++k) {
    const int nx = 20 - k, nz = 21 - k;
    for (int x = 0; x < nx; ++x)
      for (int z = 0; z < nz; ++z)
        out.push_back({{kPitch * (float(x) - 0.5f * float(nx - 1)), 0.5f + 1.001f * float(k), kPitch * (float(z) - 0.5f * float(nz - 1))},
                       Quat{}});
  }
  return out;
}

enum SceneKind { kPile = 0, kPyramid = 1 };
std::vector<Placement> placements(int kind) { return kind == kPyramid ? pyramid() : pile(); }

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
  ModuleScene(int threads, int kind) {
    Log::setConsole(false);
    project_.physicsStep = kStep;
    project_.physicsThreads = threads;
    rt_ = std::make_unique<Runtime>(project_);
    PhysicsWorld& world = rt_->system<PhysicsWorld>();
    world.setSleepThresholds(kSleep, kSleep);
    threads_ = world.threads();
    Scene& scene = rt_->createScene("bench");
    SceneObject& floor = scene.createObject("Floor");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<BoxCollider>().setSize({100, 1, 100});
    for (const Placement& p : placements(kind)) {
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

// Bullet's own task scheduler (its thread pool), made once and set for each
// raw step; the module sets its own for its steps.
btITaskScheduler* bulletScheduler(int threads) {
  static btITaskScheduler* scheduler = btCreateDefaultTaskScheduler();
  if (!scheduler) return nullptr;
  if (scheduler->getNumThreads() != threads) scheduler->setNumThreads(threads);
  btSetTaskScheduler(scheduler);
  return scheduler;
}

// Bullet without the module: its multithreaded classes on its own scheduler,
// or its sequential ones.
class RawScene {
 public:
  RawScene(int threads, bool sequential, int kind) : threads_(sequential ? 1 : threads), sequential_(sequential) {
    if (sequential) {
      dispatcher_ = std::make_unique<btCollisionDispatcher>(&config_);
      solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
      world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), &broadphase_, solver_.get(), &config_);
    } else {
      bulletScheduler(threads_);  // the dispatcher sizes its arrays by it
      dispatcher_ = std::make_unique<btCollisionDispatcherMt>(&config_, 40);
      std::vector<btConstraintSolver*> solvers;
      for (int i = 0; i < threads_; ++i) solvers.push_back(new btSequentialImpulseConstraintSolver);
      pool_ = std::make_unique<btConstraintSolverPoolMt>(solvers.data(), threads_);
      solver_ = std::make_unique<btSequentialImpulseConstraintSolverMt>();
      world_ = std::make_unique<btDiscreteDynamicsWorldMt>(dispatcher_.get(), &broadphase_, pool_.get(), solver_.get(), &config_);
    }
    world_->setGravity(btVector3(0, -9.81f, 0));
    world_->setForceUpdateAllAabbs(false);
    // Bullet multiplies the two frictions of a pair; the module averages them.
    const float friction = std::sqrt(kFriction);
    floorBody_.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    floorBody_.setFriction(friction);
    btVector3 inertia;
    boxShape_.calculateLocalInertia(1, inertia);
    for (const Placement& p : placements(kind)) {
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
  void step() {
    if (!sequential_) bulletScheduler(threads_);
    world_->stepSimulation(kStep, 0, kStep);
  }
  Result result(const Timing& timing) const {
    Result r;
    timing.into(r);
    r.threads = threads_;
    for (auto& b : bodies_) {
      r.asleep += b->getActivationState() == ISLAND_SLEEPING;
      r.heightSum += b->getWorldTransform().getOrigin().y();
    }
    return r;
  }

 private:
  int threads_;
  bool sequential_;
  btDefaultCollisionConfiguration config_;
  btDbvtBroadphase broadphase_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btConstraintSolverPoolMt> pool_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  btBoxShape floorShape_{btVector3(50, 0.5f, 50)};
  btRigidBody floorBody_{btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &floorShape_)};
  btBoxShape boxShape_{btVector3(0.5f, 0.5f, 0.5f)};
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

// The fastest run of each, and the module's ratio to raw Bullet per repetition.
struct Paired {
  std::string title;
  const char* peer = "";
  double goal = 0;
  Result module, raw;
  std::vector<double> ratios;
};
std::vector<Paired> g_paired;

void keepFastest(Result& best, const Result& r) {
  if (best.meanStepMicros == 0 || r.meanStepMicros < best.meanStepMicros) best = r;
}

Paired& pairedFor(const std::string& title, const char* peer, double goal) {
  for (Paired& p : g_paired)
    if (p.title == title) return p;
  g_paired.push_back({title, peer, goal, {}, {}, {}});
  return g_paired.back();
}

// One iteration steps the module and raw Bullet in turn, step by step, the
// side that goes first alternating between repetitions.
void pairedRuns(benchmark::State& state, int threads, bool sequential, int kind, Paired& out) {
  for (auto _ : state) {
    ModuleScene moduleScene(threads, kind);
    RawScene rawScene(moduleScene.threads(), sequential, kind);
    Timing moduleTiming, rawTiming;
    const bool moduleFirst = out.ratios.size() % 2 == 0;
    for (int i = 0; i < kSteps; ++i) {
      if (moduleFirst) moduleTiming.time(i, [&] { moduleScene.step(); });
      rawTiming.time(i, [&] { rawScene.step(); });
      if (!moduleFirst) moduleTiming.time(i, [&] { moduleScene.step(); });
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

void BM_BoxDropModuleVsRawBullet(benchmark::State& state) {
  const int threads = g_threads > 0 ? g_threads : WorkerPool::automaticThreads();
  pairedRuns(state, threads, threads == 1, kPile,
             pairedFor("pile, project default threads", threads == 1 ? "sequential" : "threaded", 1.10));
}
BENCHMARK(BM_BoxDropModuleVsRawBullet)->UseManualTime()->Iterations(1)->Repetitions(7)->Unit(benchmark::kMillisecond);

// Arguments: the scene, the thread count.
void BM_ModuleVsThreadedBullet(benchmark::State& state) {
  const int kind = int(state.range(0)), threads = int(state.range(1));
  const std::string title = std::string(kind == kPyramid ? "pyramid" : "pile") + ", " + std::to_string(threads) + " thread(s)";
  pairedRuns(state, threads, false, kind, pairedFor(title, "threaded", 1.10));
}
BENCHMARK(BM_ModuleVsThreadedBullet)
    ->ArgsProduct({{kPile, kPyramid}, {1, 4}})
    ->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

void BM_ModuleVsSequentialBullet(benchmark::State& state) {
  const int kind = int(state.range(0));
  const std::string title = std::string(kind == kPyramid ? "pyramid" : "pile") + ", 1 thread";
  pairedRuns(state, 1, true, kind, pairedFor(title, "sequential", 1.05));
}
BENCHMARK(BM_ModuleVsSequentialBullet)->Arg(kPile)->Arg(kPyramid)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

double medianOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void printPaired(const Paired& p) {
  if (p.module.meanStepMicros == 0 || p.raw.meanStepMicros == 0) return;
  std::printf("%-32s %-10s %9.1f %9.1f  %6.3f  (<= %.2f)  %5d %5d  %7.2f %7.2f\n", p.title.c_str(), p.peer,
              p.module.meanStepMicros, p.raw.meanStepMicros, medianOf(p.ratios), p.goal, p.module.asleep, p.raw.asleep,
              p.module.allocsPerStep, p.raw.allocsPerStep);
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
  std::printf("\n%u hardware threads. Mean step of the fastest run (us); ratio: median of the paired runs\n",
              std::thread::hardware_concurrency());
  std::printf("%-32s %-10s %9s %9s  %6s  %9s  %5s %5s  %7s %7s\n", "scene, threads", "Bullet", "module", "Bullet", "ratio",
              "goal", "sleep", "", "allocs", "");
  for (const Paired& p : g_paired) printPaired(p);
  return 0;
}
