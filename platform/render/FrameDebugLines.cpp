// The debug lines of a camera's pass: thin bands facing the camera, two pixels
// wide at any distance, drawn after the scene's own flat items.
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/DebugLines.h"
#include "platform/render/FrameBuilder.h"
#include "platform/runtime/Runtime.h"

namespace qv {
namespace {

constexpr float kHalfWidthPixels = 1.0f;

// World size of one pixel at `depth` in front of the camera.
float pixelSize(const Camera& camera, float depth, float pixelHeight) {
  if (camera.orthographic()) return 2 * camera.orthographicSize() / pixelHeight;
  float halfFov = camera.fieldOfView() * 0.5f * float(M_PI) / 180.0f;
  return 2 * std::max(depth, 0.0f) * std::tan(halfFov) / pixelHeight;
}

}  // namespace

void FrameBuilder::emitDebugLines(const Runtime& runtime, const Camera& camera, FrameData& out, CameraPass& pass) {
  const auto& lines = DebugLines::visible(runtime.time().time);
  if (lines.empty()) return;
  const Transform& t = camera.transform();
  const Vec3 eye = t.position(), forward = t.forward();
  const float pixelHeight = std::max(1.0f, pass.pixelRect.height);
  FlatRun run;
  run.firstVertex = uint32_t(out.vertices.size());
  for (const DebugLine& l : lines) {
    Vec3 view = camera.orthographic() ? forward : (l.from + l.to) * 0.5f - eye;
    Vec3 side = cross(l.to - l.from, view).normalized();
    Vec3 sa = side * (kHalfWidthPixels * pixelSize(camera, dot(l.from - eye, forward), pixelHeight));
    Vec3 sb = side * (kHalfWidthPixels * pixelSize(camera, dot(l.to - eye, forward), pixelHeight));
    Vec3 a = l.from - sa, b = l.from + sa, c = l.to + sb, d = l.to - sb;
    for (Vec3 p : {a, b, c, a, c, d}) out.vertices.push_back(FlatVertex::of(p, {0, 0}, l.color));
    ++out.counts.debugLines;
  }
  run.vertexCount = uint32_t(out.vertices.size()) - run.firstVertex;
  out.runs.push_back(run);
  pass.runCount = uint32_t(out.runs.size()) - pass.firstRun;
}

}  // namespace qv
