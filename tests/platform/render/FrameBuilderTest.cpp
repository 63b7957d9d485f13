/*
 * Checks the frame data built from a scene: what is culled, how meshes are grouped into batches,
 * in what order blended ones come, and how sprites, lines and particles turn into triangles. The
 * tests fill the scene, run a frame through frame() and read the batches, instances, vertices and
 * counts it left. The camera stands at z = -20 and looks towards +z, so a thing at z = 0 is 20
 * units away.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/DebugLines.h"
#include "platform/render/MeshVisual.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/PolylineRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteVisual.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {
namespace {

class FrameBuilderTest : public TestRuntime {
 protected:
  FrameBuilderTest() : render(rt->system<RenderSystem>()) {
    SceneObject& cam = make("Camera");
    cam.transform().setPosition({0, 0, -20});
    camera = &cam.addComponent<Camera>();
  }
  MeshVisual& box(Vec3 at, std::shared_ptr<Material> material, BuiltinMesh shape = BuiltinMesh::Box) {
    SceneObject& o = make("Box");
    o.transform().setPosition(at);
    auto& r = o.addComponent<MeshVisual>();
    r.setShape(shape);
    // Left without one, the renderer makes a white material of its own on the first call of
    // material(), so boxes can be coloured one by one.
    if (material) r.setMaterial(std::move(material));
    return r;
  }
  // Gives a reference to the render system's last frame, not a copy, so callers finish reading it
  // before they ask for another.
  const FrameData& frame() {
    frames(1);
    return render.lastFrame();
  }
  RenderSystem& render;
  Camera* camera;
};

TEST_F(FrameBuilderTest, MeshesShareADrawPerMeshTextureAndShading) {
  auto unlit = std::make_shared<Material>();
  unlit->shading = Shading::Unlit;
  // Thirty boxes in ten colours of one lit look, ten spheres, five unlit boxes.
  for (int i = 0; i < 30; ++i) box({float(i % 6) - 3, float(i / 6) - 2, 0}, nullptr).material().setColor({i / 30.0f, 0, 0, 1});
  for (int i = 0; i < 10; ++i) box({float(i) - 5, 4, 0}, nullptr, BuiltinMesh::Sphere);
  for (int i = 0; i < 5; ++i) box({float(i) - 2, -4, 0}, unlit);
  const FrameData& f = frame();
  EXPECT_EQ(f.counts.meshes, 45);
  // One batch each for lit boxes, lit spheres and unlit boxes.
  EXPECT_EQ(f.batches.size(), 3u) << "colours travel per instance";
  EXPECT_EQ(f.instances.size(), 45u);
  EXPECT_EQ(render.renderer().stats().drawCalls, 3);
  EXPECT_EQ(f.passes.size(), 1u);
}

TEST_F(FrameBuilderTest, LeavesOutWhatTheCameraCannotSee) {
  box({0, 0, 0}, nullptr);
  box({0, 0, -40}, nullptr);  // behind the camera
  box({500, 0, 0}, nullptr);  // far off to the side
  MeshVisual& hidden = box({1, 0, 0}, nullptr);
  hidden.object().setLayer(3);
  // Clears bit 3 alone, so layer 3 is hidden and the other layers stay visible.
  camera->cullingMask = ~(1 << 3);
  EXPECT_EQ(frame().counts.meshes, 1);
  hidden.setEnabled(false);
  // All bits set: the layer is visible again, so only the disabled state can keep the box out.
  camera->cullingMask = -1;
  EXPECT_EQ(frame().counts.meshes, 1) << "a disabled renderer draws nothing";
}

TEST_F(FrameBuilderTest, BlendedThingsDrawFarToNear) {
  auto glass = std::make_shared<Material>();
  glass->setColor({1, 1, 1, 0.5f});
  // Added as 5, 1, 9, so neither the order of adding nor its reverse gives the expected 9, 5, 1.
  box({0, 0, 5}, glass);
  box({0, 0, 1}, glass);
  box({0, 0, 9}, glass);
  box({0, 0, 0}, nullptr);
  const FrameData& f = frame();
  ASSERT_EQ(f.batches.size(), 2u);
  EXPECT_FALSE(f.batches[0].blended) << "opaque first";
  ASSERT_TRUE(f.batches[1].blended);
  ASSERT_EQ(f.batches[1].instanceCount, 3u);
  // Element 14 is the z of the translation in a column-major matrix; the index starts at the
  // batch's own first instance.
  auto z = [&](uint32_t i) { return f.instances[f.batches[1].firstInstance + i].model.m[14]; };
  EXPECT_EQ(z(0), 9);
  EXPECT_EQ(z(1), 5);
  EXPECT_EQ(z(2), 1);
}

TEST_F(FrameBuilderTest, SpritesLinesAndParticlesBecomeTriangles) {
  make("Sprite").addComponent<SpriteVisual>();
  auto& line = make("Line").addComponent<PolylineRenderer>();
  line.setPoints({{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  auto& sparks = make("Sparks").addComponent<ParticleEffect>();
  sparks.burstCount = 4;
  sparks.play();
  const FrameData& f = frame();
  EXPECT_EQ(f.counts.sprites, 1);
  EXPECT_EQ(f.counts.polylines, 1);
  EXPECT_EQ(f.counts.particles, 4);
  // Three points make two segments, so 6 + 12 + 24 = 42 vertices.
  EXPECT_EQ(f.vertices.size(), size_t(6 + 2 * 6 + 4 * 6)) << "a quad per sprite, segment and particle";
  EXPECT_EQ(f.runs.size(), 2u) << "sprite and line share the plain run; particles use their dot";
}

// Draws a one-frame line far away in each frame it is enabled, as game code would.
class FarLineEachFrame : public Component {
 public:
  static void describe(Schema<FarLineEachFrame>&) {}
  void onFrame() override { DebugLines::add({-1, 0, 80}, {1, 0, 80}, {0, 1, 0}, 0); }
};

// Two pixels wide at any distance, shown only when asked for, gone when their time is up.
TEST_F(FrameBuilderTest, DebugLinesShowWhenAskedForAndForTheirTime) {
  auto& far = make("Far").addComponent<FarLineEachFrame>();
  DebugLines::add({-1, 0, 0}, {1, 0, 0}, {1, 0, 0}, 0.5f);
  EXPECT_EQ(frame().counts.debugLines, 0) << "hidden by default";

  render.setDebugLinesShown(true);
  const FrameData& f = frame();
  ASSERT_EQ(f.counts.debugLines, 2) << "the lasting line and this frame's far one, not the last frame's";
  ASSERT_EQ(f.vertices.size(), 12u);
  // Six vertices a line: the red one fills 0 to 5, the green one starts at 6.
  EXPECT_EQ(f.vertices[0].r, 255);
  EXPECT_EQ(f.vertices[6].g, 255);
  // Width in pixels: the same at 20 and at 100 units from the camera.
  auto pixels = [&](size_t first) {
    // The first two vertices of a line lie across its width, so their distance on screen is that
    // width.
    Vec3 a = camera->worldToScreen(f.vertices[first].position), b = camera->worldToScreen(f.vertices[first + 1].position);
    return (a - b).length();
  };
  EXPECT_NEAR(pixels(0), 2.0f, 0.05f);
  EXPECT_NEAR(pixels(6), 2.0f, 0.05f);

  far.setEnabled(false);
  EXPECT_EQ(frame().counts.debugLines, 1) << "a one-frame line lasts its frame";
  frames(30);
  EXPECT_EQ(frame().counts.debugLines, 0) << "half a second later the other one is gone too";
}

}  // namespace
}  // namespace qv::testing
