// Agents on a 100 × 100 grid with obstacles: the frame cost of 500 agents
// wandering and finding paths, and A* queries per second of the grid's path
// finder against a plain textbook A* (hash maps and a priority queue made per
// query) over the same grid and the same start and goal pairs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <queue>
#include <random>
#include <unordered_map>
#include <vector>

#include "agents/Behaviour_Agent.h"
#include "agents/Manager_Agents.h"
#include "agents/RegisterAgents.h"
#include "bench/AllocationCounter.h"
#include "components/RegisterComponents.h"
#include "core/RegisterCore.h"
#include "platform/log/Log.h"
#include "platform/nav/DestinationSetter.h"
#include "platform/nav/GridPathFinder.h"
#include "platform/nav/NavGrid.h"
#include "platform/nav/PathMover.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "platform/schema/Schema.h"

namespace {
using namespace qv;

// Cells are numbered x * kSize + z, so (3, 7) is 307; dividing by kSize gives x back and the
// remainder gives z.
constexpr int kSize = 100;

// About a fifth of the cells blocked, in short walls, the same every run.
std::vector<uint8_t> makeGrid() {
  std::vector<uint8_t> walkable(size_t(kSize * kSize), 1);
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> pos(0, kSize - 1), len(3, 12), dir(0, 1);
  for (int w = 0; w < 220; ++w) {
    // The draws happen in the order written, so reordering them changes the grid that the fixed
    // seed produces.
    const int x = pos(rng), z = pos(rng), n = len(rng), horizontal = dir(rng);
    for (int i = 0; i < n; ++i) {
      const int cx = horizontal ? x + i : x, cz = horizontal ? z : z + i;
      // A wall that runs over the edge is cut off: one starting at x 95 with length 10 blocks 95
      // to 99 only.
      if (cx < kSize && cz < kSize) walkable[size_t(cx * kSize + cz)] = 0;
    }
  }
  return walkable;
}

// The textbook form: open set in a priority queue, scores and parents in hash maps.
float textbookAStar(const std::vector<uint8_t>& walkable, int start, int goal, std::vector<int>& path) {
  // The cost over open ground with diagonal steps: 5 cells one way and 2 the other give 3 + 2 ×
  // 1.414, about 5.83. It does not exceed the real cost, rounding aside, so the search can stop
  // when the goal is popped.
  auto h = [&](int a) {
    const int dx = std::abs(a / kSize - goal / kSize), dz = std::abs(a % kSize - goal % kSize);
    return float(std::max(dx, dz) - std::min(dx, dz)) + 1.41421356f * float(std::min(dx, dz));
  };
  using Item = std::pair<float, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
  std::unordered_map<int, float> g;
  std::unordered_map<int, int> cameFrom;
  g[start] = 0;
  open.push({h(start), start});
  static constexpr int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
  static constexpr int kDz[8] = {0, 0, 1, -1, 1, -1, 1, -1};
  while (!open.empty()) {
    auto [f, cur] = open.top();
    open.pop();
    if (cur == goal) break;
    // A cell whose score improves is pushed again rather than updated in place, so its older,
    // dearer entry turns up later and is skipped. The small margin keeps float rounding from
    // discarding a valid entry.
    if (f > g[cur] + h(cur) + 1e-4f) continue;  // a stale entry
    const int cx = cur / kSize, cz = cur % kSize;
    for (int k = 0; k < 8; ++k) {
      const int nx = cx + kDx[k], nz = cz + kDz[k];
      if (nx < 0 || nz < 0 || nx >= kSize || nz >= kSize || !walkable[size_t(nx * kSize + nz)]) continue;
      // Diagonals may not cut corners: going from (3, 3) to (4, 4) needs both (4, 3) and (3, 4)
      // open.
      if (k >= 4 && (!walkable[size_t(nx * kSize + cz)] || !walkable[size_t(cx * kSize + nz)])) continue;
      const int n = nx * kSize + nz;
      const float ng = g[cur] + (k >= 4 ? 1.41421356f : 1.0f);
      auto it = g.find(n);
      if (it != g.end() && ng >= it->second) continue;
      g[n] = ng;
      cameFrom[n] = cur;
      open.push({ng + h(n), n});
    }
  }
  path.clear();
  // A goal that never got a score was not reached: the result is -1 and the path stays empty.
  if (!g.count(goal)) return -1;
  // Follows the parents back, so the path lists cells from goal to start, both included.
  for (int n = goal;; n = cameFrom[n]) {
    path.push_back(n);
    if (n == start) break;
  }
  return g[goal];
}

struct Pairs {
  std::vector<uint8_t> walkable = makeGrid();
  std::vector<std::pair<int, int>> pairs;
  Pairs() {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> cell(0, kSize * kSize - 1);
    std::vector<int> scratch;
    while (pairs.size() < 256) {
      const int a = cell(rng), b = cell(rng);
      // A cost above zero drops unreachable pairs (-1) and pairs with the same start and goal (0).
      if (walkable[size_t(a)] && walkable[size_t(b)] && textbookAStar(walkable, a, b, scratch) > 0) pairs.push_back({a, b});
    }
  }
};
const Pairs& pairs() {
  // Built on the first call and shared, so the benchmarks use the same grid and both path finders
  // get the same queries.
  static Pairs p;
  return p;
}

void BM_GridPathFinder(benchmark::State& state) {
  const Pairs& p = pairs();
  GridPathFinder finder;
  finder.resize(kSize, kSize);
  std::vector<GridNode> out;
  out.reserve(kSize * kSize);
  size_t i = 0;
  double total = 0;
  // Unmeasured searches come first, so memory the finder takes on early use stays out of the
  // allocation count.
  for (int w = 0; w < 16; ++w) finder.find(p.walkable, {p.pairs[0].first / kSize, p.pairs[0].first % kSize}, {1, 1}, out);
  const uint64_t before = bench::allocationCount();
  for (auto _ : state) {
    // The index wraps round, so query 256 starts again with pair 0.
    auto [a, b] = p.pairs[i++ % p.pairs.size()];
    total += finder.find(p.walkable, {a / kSize, a % kSize}, {b / kSize, b % kSize}, out);
  }
  // Keeps the sum in use, so the compiler cannot drop the searches as dead code.
  benchmark::DoNotOptimize(total);
  state.counters["allocs/query"] = double(bench::allocationCount() - before) / double(state.iterations());
  state.counters["queries/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GridPathFinder)->Unit(benchmark::kMicrosecond);

void BM_TextbookAStar(benchmark::State& state) {
  const Pairs& p = pairs();
  std::vector<int> out;
  size_t i = 0;
  double total = 0;
  const uint64_t before = bench::allocationCount();
  for (auto _ : state) {
    auto [a, b] = p.pairs[i++ % p.pairs.size()];
    total += textbookAStar(p.walkable, a, b, out);
  }
  benchmark::DoNotOptimize(total);
  state.counters["allocs/query"] = double(bench::allocationCount() - before) / double(state.iterations());
  state.counters["queries/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TextbookAStar)->Unit(benchmark::kMicrosecond);

// 500 agents wandering over the grid (walls as static boxes the graph scans), each with its own
// mover and destination setter, finding a new path at every wander step and arrival.
void BM_AgentsFrame(benchmark::State& state) {
  Log::setConsole(false);
  Registry registry;
  registerCoreComponents(registry);
  registerPhysicsComponents(registry);
  registerComponentsComponents(registry);
  registerAgentsComponents(registry);
  Runtime rt;
  Scene& s = rt.createScene("bench");
  const Pairs& p = pairs();
  for (int x = 0; x < kSize; ++x)
    for (int z = 0; z < kSize; ++z)
      if (!p.walkable[size_t(x * kSize + z)]) {
        SceneObject& wall = s.createObject("Wall");
        wall.setLayer(10);
        // Centres each box on its cell with the grid around the origin: x 0 lands at -49.5 and x
        // 99 at 49.5. At height 1, a box 2 high stands on the ground plane.
        wall.transform().setPosition({float(x) + 0.5f - kSize / 2.0f, 1, float(z) + 0.5f - kSize / 2.0f});
        wall.addComponent<BoxCollider>().setSize({1, 2, 1});
      }
  // Created asleep so the fields can be set before wake(); the agents below are built the same
  // way.
  SceneObject& navObject = s.createAsleep("Nav");
  auto& nav = navObject.addComponent<NavGrid>();
  nav.width = kSize;
  nav.depth = kSize;
  // The mask must hold the bit of the layer given to the walls above.
  nav.obstacleMask = 1 << 10;
  SceneObject& manager = s.createAsleep("Agents");
  manager.addComponent<Manager_Agents>()._pathFinder = &nav;
  // The grid is woken before the manager that points to it, and both before the first agent.
  s.wake(navObject);
  s.wake(manager);
  std::mt19937 rng(3);
  // Agents start between -49 and 49, one unit inside the edge of the grid.
  std::uniform_real_distribution<float> coord(-kSize / 2.0f + 1, kSize / 2.0f - 1);
  const int agents = int(state.range(0));
  for (int i = 0; i < agents; ++i) {
    SceneObject& a = s.createAsleep("Agent");
    a.transform().setPosition({coord(rng), 0, coord(rng)});
    a.addComponent<PathMover>();
    a.addComponent<DestinationSetter>();
    auto& agent = a.addComponent<Behaviour_Agent>();
    agent._distanceMoveRandom = 45;
    agent._radiusRandomMoviment = 30;
    agent._changeRandomDirectionTime = 2;
    s.wake(a);
  }
  // 120 frames make two simulated seconds, run before the count is read so that start-up
  // allocations stay out of it.
  for (int i = 0; i < 120; ++i) rt.frame(1.0 / 60);  // every agent under way
  const uint64_t before = bench::allocationCount();
  for (auto _ : state) rt.frame(1.0 / 60);
  state.counters["allocs/frame"] = double(bench::allocationCount() - before) / double(state.iterations());
  // The flags turn this into time per agent and frame, in microseconds: 500 agents in a 2 ms frame
  // give 4.
  state.counters["us/agent"] = benchmark::Counter(double(agents) * 1e-6, benchmark::Counter::kIsIterationInvariantRate |
                                                                          benchmark::Counter::kInvert);
}
// The argument arrives as state.range(0), the number of agents.
BENCHMARK(BM_AgentsFrame)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies main(), which runs the benchmarks registered above.
BENCHMARK_MAIN();
