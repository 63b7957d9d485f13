// Large steps shared with worker threads: the pool runs every part once, and
// a world computes the same pile, bit for bit, on any number of threads,
// with its contact calls on the main thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ParallelSolver.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WorkerPool.h"
#include "platform/runtime/Runtime.h"

namespace qv::testing {
namespace {

TEST(WorkerPool, RunsEveryIndexOnceInLoopsOfAnySize) {
  for (int threads : {2, 3, 8}) {
    WorkerPool pool(threads);
    std::vector<std::atomic<int>> hits(5000);
    uint32_t seed = 7;
    for (int loop = 0; loop < 3000; ++loop) {
      seed = seed * 1664525u + 1013904223u;
      const int count = int(seed >> 20) % 5000, grain = 1 + int(seed >> 8) % 40;
      for (int i = 0; i < count; ++i) hits[size_t(i)].store(0, std::memory_order_relaxed);
      std::atomic<bool> oversized{false};
      pool.forEach(count, grain, [&](int begin, int end) {
        if (end - begin > grain) oversized = true;
        for (int i = begin; i < end; ++i) hits[size_t(i)].fetch_add(1, std::memory_order_relaxed);
      });
      ASSERT_FALSE(oversized);
      for (int i = 0; i < count; ++i) ASSERT_EQ(hits[size_t(i)].load(), 1) << threads << " threads, loop " << loop;
      // Now and then long enough for the workers to fall asleep.
      if (loop % 500 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
}

TEST(WorkerPool, OneThreadRunsEverythingOnTheCaller) {
  WorkerPool pool(1);
  const auto caller = std::this_thread::get_id();
  int parts = 0;
  pool.forEach(100, 7, [&](int begin, int end) {
    EXPECT_EQ(std::this_thread::get_id(), caller);
    EXPECT_EQ(begin, parts * 7);
    EXPECT_EQ(end, std::min(100, begin + 7));
    ++parts;
  });
  EXPECT_EQ(parts, 15);
}

// Counts contact begins and notes whether any came off the main thread.
class BeginWatch : public Component {
 public:
  static inline int begins = 0;
  static inline bool offMainThread = false;
  static inline std::thread::id mainThread;
  void onContactBegin(const Contact&) override {
    ++begins;
    offMainThread = offMainThread || std::this_thread::get_id() != mainThread;
  }
};

struct PileRun {
  std::vector<float> transforms;
  int begins = 0;
  int threads = 0;
};

// 300 touching boxes in one island on a floor: enough contacts for the
// solver's batches, pairs and bodies for every parallel pass.
PileRun runPile(int threads) {
  Log::setConsole(false);
  ProjectSettings project;
  project.physicsStep = 1.0f / 60.0f;
  project.physicsThreads = threads;
  Runtime rt(project);
  Scene& scene = rt.createScene("Pile");
  SceneObject& floor = scene.createObject("Floor");
  floor.transform().setPosition({0, -0.5f, 0});
  floor.addComponent<BoxCollider>().setSize({40, 1, 40});
  std::vector<SceneObject*> boxes;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 10; ++x)
      for (int z = 0; z < 10; ++z) {
        SceneObject& o = scene.createObject("Box");
        const float turn = float((x * 7 + y * 3 + z * 5) % 11) - 5.0f;
        o.transform().setPositionAndRotation({1.02f * float(x) - 4.6f, 0.5f + 1.01f * float(y), 1.02f * float(z) - 4.6f},
                                             Quat::fromEuler({0, turn, 0}));
        o.addComponent<BoxCollider>();
        o.addComponent<RigidBody>();
        o.addComponent<BeginWatch>();
        boxes.push_back(&o);
      }
  // A push from the side keeps the pile moving through the whole run.
  boxes[5]->getComponent<RigidBody>()->setVelocity({6, 2, 0});
  BeginWatch::begins = 0;
  BeginWatch::offMainThread = false;
  BeginWatch::mainThread = std::this_thread::get_id();
  for (int i = 0; i < 90; ++i) rt.frame(project.physicsStep);
  PileRun out;
  for (SceneObject* b : boxes) {
    Vec3 p = b->transform().position();
    Quat q = b->transform().rotation();
    out.transforms.insert(out.transforms.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
  }
  out.begins = BeginWatch::begins;
  out.threads = rt.system<PhysicsWorld>().threads();
  Log::setConsole(true);
  return out;
}

// Without batches (the default) and with them: the batched solver must give
// the same on any thread count too.
class ParallelStepBatching : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { ParallelSolver::setBatchingFrom(GetParam()); }
  void TearDown() override { ParallelSolver::setBatchingFrom(saved_); }
  const int saved_ = ParallelSolver::batchingFrom();
};

TEST_P(ParallelStepBatching, EveryThreadCountComputesTheSamePile) {
  const PileRun one = runPile(1);
  EXPECT_EQ(one.threads, 1);
  EXPECT_GT(one.begins, 0);
  EXPECT_FALSE(BeginWatch::offMainThread);
  for (int threads : {2, 4, 4}) {
    const PileRun many = runPile(threads);
    EXPECT_EQ(many.threads, threads);
    EXPECT_FALSE(BeginWatch::offMainThread) << "contact calls run on the main thread after the step";
    EXPECT_EQ(many.begins, one.begins) << threads << " threads";
    ASSERT_EQ(many.transforms.size(), one.transforms.size());
    for (size_t i = 0; i < one.transforms.size(); ++i)
      ASSERT_EQ(many.transforms[i], one.transforms[i]) << threads << " threads, value " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(ParallelStep, ParallelStepBatching, ::testing::Values(std::numeric_limits<int>::max(), 250));

// A host's threads: three of its own, which take the parts from the last
// one down, so both the threads and the order differ from the pool's.
class HostThreads : public JobRunner {
 public:
  int threads() const override { return 4; }
  void run(int parts, Part part, void* ctx) override {
    ++runs;
    std::atomic<int> next{parts};
    auto work = [&] {
      for (int i = next.fetch_sub(1) - 1; i >= 0; i = next.fetch_sub(1) - 1) part(ctx, i);
    };
    std::vector<std::thread> helpers;
    for (int t = 0; t < 3; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& h : helpers) h.join();
  }
  int runs = 0;
};

TEST(ParallelStep, AHostsThreadsComputeTheSamePileAsTheWorldsOwn) {
  const PileRun own = runPile(1);
  HostThreads host;
  PhysicsWorld::useJobRunner(&host);
  const PileRun hosted = runPile(1);  // the project's thread count gives way to the host's
  PhysicsWorld::useJobRunner(nullptr);
  EXPECT_GT(host.runs, 0);
  EXPECT_EQ(hosted.threads, 4);
  EXPECT_FALSE(BeginWatch::offMainThread);
  EXPECT_EQ(hosted.begins, own.begins);
  ASSERT_EQ(hosted.transforms.size(), own.transforms.size());
  for (size_t i = 0; i < own.transforms.size(); ++i) ASSERT_EQ(hosted.transforms[i], own.transforms[i]) << "value " << i;
}

// Who listens is remembered per pair; with threads the pool looks it up for
// a large step's calls. A listener joining a contact in progress, or taking
// the place of one that went, hears the next step on any thread count.
class StayCount : public Component {
 public:
  int stays = 0;
  void onContactStay(const Contact&) override { ++stays; }
};

TEST(ParallelStep, AListenerJoiningALargeStepsContactHearsTheNextStep) {
  Log::setConsole(false);
  for (int threads : {1, 2}) {
    ProjectSettings project;
    project.physicsStep = 1.0f / 60.0f;
    project.physicsThreads = threads;
    Runtime rt(project);
    Scene& scene = rt.createScene("Floor");
    SceneObject& floor = scene.createObject("Floor");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<BoxCollider>().setSize({60, 1, 60});
    SceneObject* first = nullptr;
    for (int x = 0; x < 18; ++x)  // apart, so every pair is a box on the floor: more than a pool's worth
      for (int z = 0; z < 18; ++z) {
        SceneObject& o = scene.createObject("Box");
        o.transform().setPosition({1.5f * float(x) - 13, 0.5f, 1.5f * float(z) - 13});
        o.addComponent<BoxCollider>();
        o.addComponent<RigidBody>();
        if (!first) first = &o;
      }
    for (int i = 0; i < 20; ++i) rt.frame(project.physicsStep);
    StayCount& joined = first->addComponent<StayCount>();
    for (int i = 0; i < 3; ++i) rt.frame(project.physicsStep);
    EXPECT_EQ(joined.stays, 3) << threads << " threads";
    rt.destroy(joined);  // at once, outside a frame
    StayCount& replacing = first->addComponent<StayCount>();
    for (int i = 0; i < 2; ++i) rt.frame(project.physicsStep);
    EXPECT_EQ(replacing.stays, 2) << threads << " threads";
  }
  Log::setConsole(true);
}

TEST(ParallelStep, TheProjectChoosesTheThreadCountAndZeroIsTheHardwaresUpToFour) {
  const int hardware = int(std::thread::hardware_concurrency());
  EXPECT_EQ(WorkerPool::automaticThreads(), std::clamp(hardware, 1, WorkerPool::kMaxAutomatic));
  for (int threads : {0, 1, 3}) {
    ProjectSettings project;
    project.physicsThreads = threads;
    Runtime rt(project);
    EXPECT_EQ(rt.system<PhysicsWorld>().threads(), threads ? threads : WorkerPool::automaticThreads());
  }
}

}  // namespace
}  // namespace qv::testing
