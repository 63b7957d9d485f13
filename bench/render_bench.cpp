// Rendering cost per frame: 2,000 meshes (four shapes, eight colours) and 200
// UI widgets (images and labels). The null renderer measures building the
// frame alone (what every headless frame pays); the offscreen cases add GL
// drawing at two screen sizes on whatever GL ES the machine has (Mesa's
// software renderer without a GPU). Each case reports frames per second, draw
// calls and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AllocationCounter.h"
#include "platform/app/OffscreenTarget.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshVisual.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace {
using namespace qv;

// Everything in the scene is derived from the loop indices, so each case builds the same scene and
// their figures can be compared. Meshes fill a grid 50 wide: mesh 1999 sits at x 49 - 25 = 24, y
// 39 - 20 = 19, z 1999 % 7 = 4.
void buildScene(Runtime& rt, int meshes, int widgets) {
  Scene& s = rt.createScene("bench");
  SceneObject& cam = s.createObject("Camera");
  cam.transform().setPosition({0, 0, -90});
  cam.addComponent<Camera>();
  const BuiltinMesh shapes[] = {BuiltinMesh::Box, BuiltinMesh::Sphere, BuiltinMesh::Capsule, BuiltinMesh::Cylinder};
  std::shared_ptr<Material> colours[8];
  for (int c = 0; c < 8; ++c) {
    colours[c] = std::make_shared<Material>();
    // The three bits of c pick the channels: c = 5 gives red 1, green 0, blue 1. Blue is at least
    // 0.5, so no material is black.
    colours[c]->setColor({float(c & 1), float((c >> 1) & 1), float((c >> 2) & 1) * 0.5f + 0.5f, 1});
  }
  for (int i = 0; i < meshes; ++i) {
    SceneObject& o = s.createObject("Mesh");
    o.transform().setPosition({float(i % 50) - 25, float(i / 50) - 20, float(i % 7)});
    o.transform().setEuler({float(i * 7 % 360), float(i * 13 % 360), 0});
    auto& r = o.addComponent<MeshVisual>();
    r.setShape(shapes[i % 4]);
    // Because 4 divides 8, a colour always comes with the same shape, which leaves 8 pairs of
    // shape and material rather than 32.
    r.setMaterial(colours[i % 8]);
  }
  SceneObject& canvas = s.createObject("Canvas");
  canvas.addComponent<UiRect>();
  canvas.addComponent<UiCanvas>();
  for (int i = 0; i < widgets; ++i) {
    SceneObject& w = s.createObject("Widget", &canvas.transform());
    auto& rect = w.addComponent<UiRect>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    // Ten widgets to a row, 100 apart and 90 wide, so they do not overlap; widget 199 lands at
    // (910, 1720).
    rect.anchoredPosition = {float(i % 10) * 100 + 10, float(i / 10) * 90 + 10};
    rect.sizeDelta = {90, 60};
    if (i % 2 == 0) {
      w.addComponent<UiImage>().color = {1, 1, 1, 0.8f};
    } else {
      auto& t = w.addComponent<UiText>();
      t.setText("Coins 120");
      t.fontSize = 24;
    }
  }
}

void run(benchmark::State& state, Runtime& rt, RenderSystem& render) {
  for (int i = 0; i < 5; ++i) rt.frame(1.0 / 60);  // start everything, fill caches and buffers
  // Counted after the warm-up frames, so what they allocate stays out of allocs/frame.
  uint64_t before = bench::allocationCount();
  for (auto _ : state) rt.frame(1.0 / 60);
  state.counters["allocs/frame"] = double(bench::allocationCount() - before) / double(state.iterations());
  // The library divides this by the elapsed time, so 300 frames in 2 seconds read as 150.
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  // These counts are read once after the loop and are not averaged over the frames.
  state.counters["drawCalls"] = render.renderer().stats().drawCalls;
  state.counters["meshes"] = render.renderer().stats().counts.meshes;
  state.counters["widgets"] = render.renderer().stats().counts.widgets;
}

void BM_BuildFrameNullRenderer(benchmark::State& state) {
  Log::setConsole(false);
  Runtime rt;
  // No renderer is set here, so frames run on the one the render system starts with.
  RenderSystem& render = rt.system<RenderSystem>();
  buildScene(rt, 2000, 200);
  run(state, rt, render);
}
BENCHMARK(BM_BuildFrameNullRenderer)->Unit(benchmark::kMillisecond);

void BM_RenderOffscreen(benchmark::State& state) {
  Log::setConsole(false);
  ProjectSettings project;
  project.screen.width = int(state.range(0));
  project.screen.height = int(state.range(1));
  Runtime rt(project);
  std::string why;
  auto target = OffscreenTarget::create({}, &why);
  // The return is needed: everything below uses the target.
  if (!target) {
    state.SkipWithError(("no GL ES context: " + why).c_str());
    return;
  }
  state.SetLabel(target->description());
  RenderSystem& render = rt.system<RenderSystem>();
  render.setRenderer(target.get());
  buildScene(rt, 2000, 200);
  run(state, rt, render);
}
// Real time includes drawing that the calling thread only waits for, which its CPU time would
// miss.
BENCHMARK(BM_RenderOffscreen)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
