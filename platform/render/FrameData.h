#pragma once
// One frame, ready to draw: what the frame builder extracts from the scene
// and every backend consumes. Meshes are grouped into batches that one
// instanced draw can show (same mesh, texture, shading and blending); sprites,
// particles, polylines and the UI become coloured, textured triangles in runs
// of the same texture. Every list is kept between frames, so a steady scene
// allocates nothing.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/Light.h"
#include "platform/render/Mat4.h"
#include "platform/runtime/Math.h"

namespace qv {

class Mesh;
class Texture;
enum class CameraClear;

struct InstanceData {
  Mat4 model;
  Color color;
  Vec4 uvTransform;  // offset x, y, scale x, y of the main texture
};

struct MeshBatch {
  const Mesh* mesh = nullptr;
  const Texture* texture = nullptr;  // null: plain colour
  bool unlit = false;
  bool blended = false;
  uint32_t firstInstance = 0;
  uint32_t instanceCount = 0;
};

struct FlatVertex {
  Vec3 position;
  Vec2 uv;
  uint8_t r = 255, g = 255, b = 255, a = 255;

  // A vertex with the colour rounded to bytes, each channel clamped to 0..1 first.
  static FlatVertex of(Vec3 p, Vec2 uv, Color c) {
    auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {p, uv, byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
  }
};

struct FlatRun {
  const Texture* texture = nullptr;  // null: plain colour (text uses the font's atlas)
  uint32_t firstVertex = 0;
  uint32_t vertexCount = 0;  // triangles, three vertices each
};

struct CameraPass {
  Mat4 viewProjection;
  Rect pixelRect;
  CameraClear clear;
  Color clearColor;
  uint32_t firstBatch = 0, batchCount = 0;  // opaque batches first, then blended ones far to near
  uint32_t firstRun = 0, runCount = 0;      // sprites, particles and lines, in drawing order
};

struct FrameCounts {
  int cameras = 0;
  int meshes = 0;     // mesh renderers and skinned meshes drawn (per camera)
  int sprites = 0;
  int polylines = 0;
  int particles = 0;  // particles drawn
  int debugLines = 0;  // per camera
  int widgets = 0;    // UI widgets drawn
  int batches = 0;    // instanced mesh draws
  int runs = 0;       // flat triangle draws (world and UI)
};

struct FrameData {
  int width = 0, height = 0;  // pixels of the target
  Color background{0, 0, 0, 1};  // behind every camera (and with none)
  Lighting lighting;
  std::vector<CameraPass> passes;
  std::vector<InstanceData> instances;
  std::vector<MeshBatch> batches;
  std::vector<FlatVertex> vertices;
  std::vector<FlatRun> runs;
  // The UI, drawn over every camera in pixels (origin bottom left).
  uint32_t firstUiRun = 0, uiRunCount = 0;
  FrameCounts counts;

  void clear();
  // Draw calls a backend makes for this frame: one per batch and per run.
  int drawCalls() const { return int(batches.size() + runs.size()); }
};

}  // namespace qv
