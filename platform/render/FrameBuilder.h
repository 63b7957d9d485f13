#pragma once
// Turns the enabled render components of the current runtime into a
// FrameData: one pass per camera, in camera depth order, then the UI. Mesh
// draws are sorted into batches by mesh, texture and shading (colour and
// texture offset travel per instance, so materials that differ only in those
// still share a draw); blended meshes and flat items are drawn far to near.
// Objects outside a camera's view are left out.
#include <vector>

#include "platform/render/FrameData.h"

namespace qv {

class Camera;
class Drawable;
class Font;
class Runtime;
struct RenderRegistry;
class UiDrawer;

class FrameBuilder {
 public:
  FrameBuilder();
  ~FrameBuilder();

  // Builds into `out`, reusing its storage.
  void build(Runtime& runtime, FrameData& out);
  // Whether the debug lines are drawn over each camera's view (off: they are only kept).
  void setDebugLinesShown(bool shown) { debugLinesShown_ = shown; }

 private:
  struct MeshItem {
    uint64_t key;
    float depth;
    uint32_t drawable;  // index into the frame's drawable list
    uint32_t material;
  };
  struct FlatItem {
    int order;
    float depth;
    int kind;  // 0 sprite, 1 polyline, 2 particles
    uint32_t index;
  };
  struct Source {
    Drawable* drawable;
    Mat4 model;
    Vec3 center;   // of the bounding sphere, world space
    float radius;
  };

  void gatherSources();
  void buildPass(const Runtime& runtime, Camera& camera, FrameData& out);
  void emitBatches(FrameData& out, CameraPass& pass);
  void emitFlat(FrameData& out, CameraPass& pass, Vec3 eye, Vec3 right, Vec3 up, Vec3 forward, bool ortho);
  void emitDebugLines(const Runtime& runtime, const Camera& camera, FrameData& out, CameraPass& pass);

  const RenderRegistry* registry_ = nullptr;  // the runtime being built
  std::vector<Camera*> cameras_;
  std::vector<Source> sources_;
  std::vector<MeshItem> opaque_, blended_;
  std::vector<FlatItem> flat_;
  size_t mostFlat_ = 0;  // the most flat vertices a frame has used
  size_t mostRuns_ = 0;
  void reserveFlat(FrameData& out);
  std::vector<Vec3> sides_;  // scratch for polylines
  UiDrawer* ui_;
  bool debugLinesShown_ = false;
};

}  // namespace qv
