/*
 * Each build turns the live scene into the flat lists of a FrameData. Drawables are placed once,
 * with world matrix and bounding sphere; then each enabled camera filters them by layer and, for
 * meshes and sprites, by view, sorts what is left and appends its batches and runs, and the UI
 * comes last. The output lists are shared by all passes, so a pass holds only start indices and
 * counts into them. The opaque, blended and flat lists are scratch refilled for each camera, and
 * their items are indices that hold for this frame alone.
 */
#include "platform/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/PolylineRenderer.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/SpriteVisual.h"
#include "platform/render/Texture.h"
#include "platform/render/UiDraw.h"
#include "platform/runtime/Runtime.h"

namespace qv {
namespace {

// Stored in FlatItem::kind, where it also tells what the item's index refers to: sources_ for
// sprites and polylines, the registry's particle list for effects.
enum FlatKind { kSprite = 0, kPolyline = 1, kParticles = 2 };

// Recurses to the root and multiplies parent by local, so a point goes through its own transform
// first and the outermost one last.
Mat4 worldMatrix(const Transform& t) {
  Mat4 local = Mat4::trs(t.localPosition(), t.localRotation(), t.localScale());
  return t.parent() ? worldMatrix(*t.parent()) * local : local;
}

// The length of the longest of the first three columns. A scale of (1, 3, 2) gives 3, so a sphere
// of radius 0.5 grows to 1.5 and still covers the stretched object.
float maxAxisScale(const Mat4& m) {
  float s = 0;
  for (int c = 0; c < 3; ++c) s = std::max(s, Vec3{m.at(0, c), m.at(1, c), m.at(2, c)}.length());
  return s;
}

// The six planes of the view volume (normals inwards), from the rows of the clip matrix.
void frustumPlanes(const Mat4& vp, Vec4 (&out)[6]) {
  auto row = [&](int r) { return Vec4{vp.at(r, 0), vp.at(r, 1), vp.at(r, 2), vp.at(r, 3)}; };
  Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  // Dividing all four parts by the normal's length makes the plane's value at a point its distance
  // in world units, which sphereVisible compares with a radius. A zero normal is left as it is to
  // avoid dividing by zero.
  auto plane = [](Vec4 a, Vec4 b, float s) {
    Vec4 p{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w};
    float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    return len > 0 ? Vec4{p.x / len, p.y / len, p.z / len, p.w / len} : p;
  };
  // A point is inside when each of its clip x, y and z lies in -w..w. So r3 + r0 >= 0 states x >=
  // -w, r3 - r0 >= 0 states x <= w, and the other pairs do the same for y and z.
  out[0] = plane(r3, r0, 1);
  out[1] = plane(r3, r0, -1);
  out[2] = plane(r3, r1, 1);
  out[3] = plane(r3, r1, -1);
  out[4] = plane(r3, r2, 1);
  out[5] = plane(r3, r2, -1);
}

// Drops a sphere only when it lies wholly behind one plane: with radius 2, a centre 1.5 behind is
// kept and one 2.5 behind is not. Near a corner of the view a sphere that is just outside can
// still pass, which costs a draw but loses nothing.
bool sphereVisible(const Vec4 (&planes)[6], Vec3 c, float r) {
  for (auto& p : planes)
    if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -r) return false;
  return true;
}

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Packs what a batch must share into one sortable number: bit 63 for unlit, 31 bits of texture id,
// 32 bits of mesh id. Unlit with texture 5 and mesh 7 gives 0x8000000500000007. The mask keeps a
// large texture id out of the unlit bit, and no material or no texture counts as texture 0.
uint64_t batchKey(const Mesh* mesh, const Material* m) {
  const Texture* t = m ? m->mainTexture() : nullptr;
  uint64_t unlit = m && m->shading == Shading::Unlit ? 1 : 0;
  return unlit << 63 | (uint64_t(t ? t->id() : 0) & 0x7fffffffu) << 32 | (mesh->id() & 0xffffffffu);
}

}  // namespace

FrameBuilder::FrameBuilder() : ui_(new UiDrawer()) {}
FrameBuilder::~FrameBuilder() { delete ui_; }

// Clearing a vector keeps its capacity, which is what lets the next frame reuse the storage. The
// size, background and lighting are not reset here.
void FrameData::clear() {
  passes.clear();
  instances.clear();
  batches.clear();
  vertices.clear();
  runs.clear();
  firstUiRun = uiRunCount = 0;
  counts = {};
}

// The flat vertices hold every particle the effects may show at once, known from their
// maxParticles, and room for twice the most the rest (UI, sprites, lines) has used, so a burst or
// a message first shown in play still fits. Room is made again only once the rest outgrows its own.
void FrameBuilder::reserveFlat(FrameData& out) {
  size_t most = 0, shown = 0;
  for (uint32_t i = 0; i < registry_->particles.size(); ++i) {
    most += size_t(std::max(registry_->particles[i]->maxParticles, 0));
    shown += size_t(registry_->particles[i]->particleCount());
  }
  // A particle is one quad of six vertices in each camera. With no camera enabled, room for one is
  // still made.
  const size_t perParticle = 6 * std::max<size_t>(cameras_.size(), 1);
  const size_t particleRoom = most * perParticle;
  // Takes the particles' share off to find what the rest used: 900 vertices with 100 particles and
  // one camera leave 300. The inner min stops the unsigned subtraction from wrapping when a layer
  // mask hid particles that were counted as shown.
  mostFlat_ = std::max(mostFlat_, out.vertices.size() - std::min(out.vertices.size(), shown * perParticle));
  // With room for 6000 particle vertices and 300 others this reserves 6600, so nothing is reserved
  // again until the others pass 600.
  if (out.vertices.capacity() < particleRoom + mostFlat_) out.vertices.reserve(particleRoom + 2 * mostFlat_);
  mostRuns_ = std::max(mostRuns_, out.runs.size());
  if (out.runs.capacity() < mostRuns_ + 1) out.runs.reserve(2 * mostRuns_);
}

void FrameBuilder::build(Runtime& runtime, FrameData& out) {
  out.clear();
  registry_ = &runtime.system<RenderRegistry>();
  out.width = runtime.project().screen.width;
  out.height = runtime.project().screen.height;
  out.lighting = Light::of(runtime);
  gatherSources();
  Camera::enabledCameras(runtime, cameras_);
  // Room for everything that could be drawn, from the frame it exists on: an
  // object coming into view in play then grows no list.
  const size_t drawables = registry_->drawables.size();
  const size_t most = drawables * std::max<size_t>(cameras_.size(), 1);
  out.instances.reserve(most);
  out.batches.reserve(most);
  opaque_.reserve(drawables);
  blended_.reserve(drawables);
  flat_.reserve(drawables + registry_->particles.size());
  for (Camera* c : cameras_) buildPass(runtime, *c, out);
  out.counts.cameras = int(out.passes.size());
  ui_->build(runtime, out);
  // Runs after the UI because it measures the finished lists. Growing them here is harmless to the
  // runs, which refer to vertices by index and not by pointer.
  reserveFlat(out);
  out.counts.batches = int(out.batches.size());
  out.counts.runs = int(out.runs.size());
}

void FrameBuilder::gatherSources() {
  // Placement is the same for every camera, so it is worked out once per frame.
  sources_.clear();
  const auto& list = registry_->drawables;
  for (size_t i = 0; i < list.size(); ++i) {
    Drawable* d = list[i];
    // Skipping makes positions in sources_ differ from those in the registry, so mesh, sprite and
    // polyline items must index sources_.
    if (d->destroyed()) continue;
    // A polyline keeps the zero centre and radius, as buildPass never tests it against the view.
    Source s{d, worldMatrix(d->transform()), {}, 0};
    if (const Mesh* mesh = d->meshToDraw()) {
      Vec3 lo = mesh->boundsMin(), hi = mesh->boundsMax();
      s.center = s.model.transformPoint((lo + hi) * 0.5f);
      // Half the box's diagonal, scaled: a 2 x 2 x 2 box has radius 1.73, or 3.46 under a scale of
      // 2.
      s.radius = ((hi - lo) * 0.5f).length() * maxAxisScale(s.model);
    } else if (d->kind() == DrawableKind::Sprite) {
      Vec2 size = static_cast<SpriteVisual*>(d)->size;
      s.center = s.model.transformPoint({});
      s.radius = 0.5f * Vec2{size.x, size.y}.length() * maxAxisScale(s.model);
    }
    sources_.push_back(s);
  }
}

void FrameBuilder::buildPass(const Runtime& runtime, Camera& camera, FrameData& out) {
  CameraProjection proj = camera.projection();
  CameraPass pass;
  pass.viewProjection = proj.viewProjection();
  pass.pixelRect = proj.pixelRect();
  pass.clear = camera.clearMode;
  pass.clearColor = camera.clearColor;
  const Transform& t = camera.transform();
  Vec3 eye = t.position(), forward = t.forward(), right = t.right(), up = t.up();
  Vec4 planes[6];
  frustumPlanes(pass.viewProjection, planes);

  opaque_.clear();
  blended_.clear();
  flat_.clear();
  const int mask = camera.cullingMask;
  for (uint32_t i = 0; i < sources_.size(); ++i) {
    const Source& s = sources_[i];
    // The & 31 keeps the shift within an int's bits, so layer 33 is tested as layer 1. A mask of 5
    // shows layers 0 and 2.
    if (!(mask & (1 << (s.drawable->object().layer() & 31)))) continue;
    const Mesh* mesh = s.drawable->meshToDraw();
    if (mesh) {
      if (mesh->indices().empty() || !sphereVisible(planes, s.center, s.radius)) continue;
      float depth = dot(s.center - eye, forward);
      // Each material slot draws the whole mesh again as an item of its own, and a drawable with
      // no materials still gets one item. The mesh count below rises once whatever the number of
      // slots.
      int n = std::max(1, s.drawable->materialCount());
      for (int m = 0; m < n; ++m) {
        const Material* mat = s.drawable->drawMaterial(m);
        MeshItem item{batchKey(mesh, mat), depth, i, uint32_t(m)};
        (mat && mat->isTransparent() ? blended_ : opaque_).push_back(item);
      }
      ++out.counts.meshes;
    } else if (s.drawable->kind() == DrawableKind::Sprite) {
      if (!sphereVisible(planes, s.center, s.radius)) continue;
      flat_.push_back({static_cast<SpriteVisual*>(s.drawable)->sortingOrder, dot(s.center - eye, forward), kSprite, i});
      ++out.counts.sprites;
    } else if (s.drawable->kind() == DrawableKind::Polyline) {
      auto* line = static_cast<PolylineRenderer*>(s.drawable);
      // A single point has no segment to draw, and the next line needs point 0 to exist. The whole
      // line is then sorted by the depth of that one point.
      if (line->pointCount() < 2) continue;
      flat_.push_back({line->sortingOrder, dot(line->worldPoint(0) - eye, forward), kPolyline, i});
      ++out.counts.polylines;
    }
  }
  const auto& effects = registry_->particles;
  for (uint32_t i = 0; i < effects.size(); ++i) {
    ParticleEffect* e = effects[i];
    if (e->particleCount() == 0) continue;
    if (!(mask & (1 << (e->object().layer() & 31)))) continue;
    // An effect is sorted as a whole by the depth of its transform, and is not tested against the
    // view.
    flat_.push_back({e->sortingOrder, dot(e->transform().position() - eye, forward), kParticles, i});
  }
  emitBatches(out, pass);
  emitFlat(out, pass, eye, right, up, forward, camera.orthographic());
  if (debugLinesShown_) emitDebugLines(runtime, camera, out, pass);
  // The pass is copied into the list, so its batch and run ranges must be complete by now.
  out.passes.push_back(pass);
}

void FrameBuilder::emitBatches(FrameData& out, CameraPass& pass) {
  // The depth test settles what hides what among opaque meshes, so they are ordered purely to
  // bring equal keys together. Drawable and material break ties because std::sort is not stable
  // and the order could otherwise change between frames.
  std::sort(opaque_.begin(), opaque_.end(), [](const MeshItem& a, const MeshItem& b) {
    if (a.key != b.key) return a.key < b.key;
    return a.drawable != b.drawable ? a.drawable < b.drawable : a.material < b.material;
  });
  // Depth comes first here, since blending is only right from far to near. Equal keys therefore
  // share a batch only when they end up as neighbours: A A B A makes three batches.
  std::sort(blended_.begin(), blended_.end(), [](const MeshItem& a, const MeshItem& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.key != b.key) return a.key < b.key;
    return a.drawable != b.drawable ? a.drawable < b.drawable : a.material < b.material;
  });
  pass.firstBatch = uint32_t(out.batches.size());
  auto emit = [&](const std::vector<MeshItem>& items, bool blended) {
    for (size_t i = 0; i < items.size(); ++i) {
      const MeshItem& it = items[i];
      const Source& s = sources_[it.drawable];
      const Material* mat = s.drawable->drawMaterial(int(it.material));
      // The i == 0 test also starts a new batch for the first blended item, which could otherwise
      // join the last opaque batch if their keys were equal.
      if (i == 0 || it.key != items[i - 1].key) {
        MeshBatch b;
        b.mesh = s.drawable->meshToDraw();
        b.texture = mat ? mat->mainTexture() : nullptr;
        b.unlit = mat && mat->shading == Shading::Unlit;
        b.blended = blended;
        b.firstInstance = uint32_t(out.instances.size());
        out.batches.push_back(b);
      }
      InstanceData inst;
      inst.model = s.model;
      inst.color = mat ? mat->color() : Color{};
      Vec2 off = mat ? mat->getTextureOffset(Material::kMainTexture) : Vec2{};
      Vec2 sc = mat ? mat->getTextureScale(Material::kMainTexture) : Vec2{1, 1};
      inst.uvTransform = {off.x, off.y, sc.x, sc.y};
      // Instances are appended in item order, so a batch's own always lie together from
      // firstInstance on.
      out.instances.push_back(inst);
      ++out.batches.back().instanceCount;
    }
  };
  emit(opaque_, false);
  emit(blended_, true);
  pass.batchCount = uint32_t(out.batches.size()) - pass.firstBatch;
}

void FrameBuilder::emitFlat(FrameData& out, CameraPass& pass, Vec3 eye, Vec3 right, Vec3 up, Vec3 forward, bool ortho) {
  std::sort(flat_.begin(), flat_.end(), [](const FlatItem& a, const FlatItem& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.kind != b.kind ? a.kind < b.kind : a.index < b.index;
  });
  pass.firstRun = uint32_t(out.runs.size());
  auto begin = [&](const Texture* texture) {
    // A run is extended only within this pass. Joining the previous camera's last run would draw
    // these vertices with that camera's matrix.
    if (out.runs.size() > pass.firstRun && out.runs.back().texture == texture) return;
    FlatRun r;
    r.texture = texture;
    r.firstVertex = uint32_t(out.vertices.size());
    out.runs.push_back(r);
  };
  auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 uv0, Vec2 uv1, Color ca, Color cb) {
    // a b c d counter-clockwise from the bottom left; a and b take colour ca, c and d cb.
    auto& v = out.vertices;
    // Two triangles, a b c and a c d. The vertices are added to the last run, so begin must have
    // been called before.
    v.push_back(FlatVertex::of(a, uv0, ca));
    v.push_back(FlatVertex::of(b, {uv1.x, uv0.y}, ca));
    v.push_back(FlatVertex::of(c, uv1, cb));
    v.push_back(FlatVertex::of(a, uv0, ca));
    v.push_back(FlatVertex::of(c, uv1, cb));
    v.push_back(FlatVertex::of(d, {uv0.x, uv1.y}, cb));
    out.runs.back().vertexCount += 6;
  };
  for (const FlatItem& item : flat_) {
    if (item.kind == kSprite) {
      const Source& s = sources_[item.index];
      auto* sprite = static_cast<SpriteVisual*>(s.drawable);
      const Material* mat = sprite->drawMaterial(0);
      Color c = multiply(sprite->color, mat ? mat->color() : Color{});
      float hx = sprite->size.x * 0.5f, hy = sprite->size.y * 0.5f;
      Vec2 uv0{sprite->flipX ? 1.0f : 0.0f, sprite->flipY ? 1.0f : 0.0f};
      // Flipping swaps the ends of the texture range: flipX puts u = 1 on the left edge and 0 on
      // the right.
      Vec2 uv1{1 - uv0.x, 1 - uv0.y};
      begin(sprite->texture());
      quad(s.model.transformPoint({-hx, -hy, 0}), s.model.transformPoint({hx, -hy, 0}), s.model.transformPoint({hx, hy, 0}),
           s.model.transformPoint({-hx, hy, 0}), uv0, uv1, c, c);
    } else if (item.kind == kPolyline) {
      auto* line = static_cast<PolylineRenderer*>(sources_[item.index].drawable);
      const Material* mat = line->drawMaterial(0);
      Color c = multiply(line->color, mat ? mat->color() : Color{});
      int n = line->pointCount();
      int segments = line->loop ? n : n - 1;
      // Each point's side is the average of its segments' sides, so neighbouring bands meet.
      sides_.assign(size_t(n), Vec3{});
      // All sides are summed before any band is made, as a point's final side needs both of its
      // segments. In a loop of 4 points, k = 3 joins point 3 back to point 0.
      for (int k = 0; k < segments; ++k) {
        Vec3 a = line->worldPoint(k), b = line->worldPoint((k + 1) % n);
        Vec3 view = ortho ? forward : a - eye;
        // Perpendicular to both the segment and the line of sight, so the band turns its flat face
        // to the camera.
        Vec3 side = cross(b - a, view).normalized();
        sides_[size_t(k)] += side;
        sides_[size_t((k + 1) % n)] += side;
      }
      begin(mat ? mat->mainTexture() : nullptr);
      float half = line->width * 0.5f;
      for (int k = 0; k < segments; ++k) {
        int j = (k + 1) % n;
        Vec3 a = line->worldPoint(k), b = line->worldPoint(j);
        Vec3 sa = sides_[size_t(k)].normalized() * half, sb = sides_[size_t(j)].normalized() * half;
        // The texture runs along the line by segment count and not by length: with 4 segments each
        // takes a quarter, however long it is.
        float u0 = float(k) / float(segments), u1 = float(k + 1) / float(segments);
        quad(a - sa, a + sa, b + sb, b - sb, {0, u0}, {1, u1}, c, c);
      }
    } else {
      ParticleEffect* e = registry_->particles[item.index];
      begin(Texture::softDot().get());
      for (const Particle& p : e->particles()) {
        // Built from the camera's right and up, so the quad faces the view. Size is the full
        // width: a particle of size 2 reaches 1 to each side.
        Vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        quad(p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u, {0, 0}, {1, 1}, p.color, p.color);
        ++out.counts.particles;
      }
    }
  }
  pass.runCount = uint32_t(out.runs.size()) - pass.firstRun;
}

}  // namespace qv
