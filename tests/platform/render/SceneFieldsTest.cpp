/*
 * Loads a scene from the render fixtures and checks that the values written there arrive in the
 * components. Setup registers the render components, opens the project and loads "Rig"; the test
 * then finds objects by path and compares their fields, first as loaded and then after one frame.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/CameraNoise.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/PolylineRenderer.h"
#include "platform/render/RegisterRender.h"
#include "platform/render/SkinnedMesh.h"
#include "platform/render/SpriteVisual.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scenes/SceneApi.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {
namespace {

class SceneFieldsTest : public TestRuntime {
 protected:
  void SetUp() override {
    // Comes first, so that the registry knows the render components before the scene that uses
    // them loads.
    registerRenderComponents(registry);
    manager = openScenes(*rt, ProjectFiles::open(std::string(QORVA_FIXTURES) + "/render"), registry);
    manager->load("Rig");
  }
  // Throws when the object or component is absent, as a reference cannot be null; the message
  // names the path.
  template <class T>
  T& on(const char* path) {
    SceneObject* o = rt->findObject(path);
    if (!o || !o->getComponent<T>()) throw std::runtime_error(std::string("nothing on ") + path);
    return *o->getComponent<T>();
  }
  // Declared before manager, so it is destroyed after it.
  Registry registry;
  OpenScenes manager;
};

TEST_F(SceneFieldsTest, AuthoredFieldsReachEveryComponent) {
  EXPECT_EQ(rt->project().screen.width, 96) << "the project's screen";
  Camera& cam = on<Camera>("Main Camera");
  EXPECT_EQ(cam.clearMode, CameraClear::DepthOnly);
  // 7 is binary 111: layers 0, 1 and 2.
  EXPECT_EQ(cam.cullingMask, 7);

  SkinnedMesh& face = on<SkinnedMesh>("Face");
  ASSERT_EQ(face.blendShapeCount(), 2);
  EXPECT_EQ(face.blendShapeName(1), "Blink");
  EXPECT_EQ(face.blendShapeWeight(1), 80) << "authored weights apply once the shapes exist";

  auto& coin = on<SpriteVisual>("Coin");
  EXPECT_EQ(coin.color, Color(1, 0.8f, 0, 1));
  EXPECT_TRUE(coin.flipX);
  auto& trail = on<PolylineRenderer>("Trail");
  EXPECT_EQ(trail.pointCount(), 3);
  EXPECT_FALSE(trail.worldSpace);

  auto& sparks = on<ParticleEffect>("Sparks");
  EXPECT_TRUE(sparks.isPlaying()) << "played when enabled";
  EXPECT_EQ(sparks.particleCount(), 12);
  EXPECT_EQ(sparks.particles()[0].color, Color(1, 0.5f, 0, 1));

  // The rig moves the camera and sets its lens as a frame runs, so these values are read only
  // afterwards.
  frames(1);
  VirtualCamera& rig = on<VirtualCamera>("Rig");
  EXPECT_EQ(rig.noise()->frequencyGain, 2);
  EXPECT_EQ(cam.transform().position(), Vec3(3, 2, -10)) << "following the player with the authored offset";
  EXPECT_EQ(cam.fieldOfView(), 45);
  EXPECT_NEAR(Light::of(*rt).intensity, 0.5f, 1e-6f);
  EXPECT_NEAR(dot(Light::of(*rt).direction, on<Light>("Sun").transform().forward()), 1, 1e-5f);
}

}  // namespace
}  // namespace qv::testing
