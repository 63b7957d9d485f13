#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "components/Behaviour_CustomAnimationSpeed.h"
#include "components/Behaviour_GhostTrail.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/RegisterAnim.h"
#include "platform/render/MeshVisual.h"
#include "platform/render/RegisterRender.h"
#include "platform/runtime/Scene.h"
#include "platform/scenes/SceneApi.h"
#include "tests/components/ComponentsFixture.h"

namespace qv::testing {
namespace {

namespace fs = std::filesystem;

// A model whose body swings along x (one unit a second, looping every two seconds) with a red
// head, and a trail that copies it every 0.25 s and keeps each copy for 0.6 s.
const char* kScene = R"({"objects": [
  {"name": "Hero", "transform": {"position": [0, 0, 5]}, "children": [
    {"name": "Model", "components": [
      {"type": "ClipPlayer", "fields": {"defaultClip": "Swing", "clips": [{"name": "Swing", "tracks": [
        {"path": "Body", "position": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [2, 0, 0]}]}]}]}},
      {"type": "Behaviour_CustomAnimationSpeed", "fields": {"_customSpeed": 0.5}}],
     "children": [
      {"name": "Body", "components": [{"type": "MeshVisual"}]},
      {"name": "Head", "components": [{"type": "MeshVisual", "fields": {"materials": [{"asset": "data/red.json"}]}}]}]}]},
  {"name": "Trail", "components": [{"type": "Behaviour_GhostTrail", "fields": {
    "_ghostActiveTime": 0.6, "_ghostCreationTime": 0.25, "_targetModel": {"ref": "Hero/Model"},
    "_ghostMaterial": {"asset": "data/ghost.json"},
    "onTrailEnabled": [{"target": {"ref": "Flag"}, "op": "SetActive", "arg": true}],
    "onTrailDisabled": [{"target": {"ref": "Flag"}, "op": "SetActive", "arg": false}]}}]},
  {"name": "Flag", "active": false}
]})";

class GhostTrailTest : public ComponentsFixture {
 protected:
  GhostTrailTest() {
    registerRenderComponents(registry);
    registerAnimComponents(registry);
    folder = fs::temp_directory_path() /
             ("qorva-ghost-" + std::to_string(::getpid()) + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder / "scenes");
    fs::create_directories(folder / "data");
    std::ofstream(folder / "project.json") << R"({"scenes": ["Level"]})";
    std::ofstream(folder / "data/red.json") << R"({"type": "Material", "fields": {"color": [1, 0, 0, 1]}})";
    std::ofstream(folder / "data/ghost.json") << R"({"type": "Material", "fields": {"color": [0.5, 0.5, 1, 0.4]}})";
    std::ofstream(folder / "scenes/Level.json") << kScene;
    manager = openScenes(*rt, ProjectFiles::open(folder.string()), registry);
    manager->load("Level");
    trail = rt->findObject("Trail")->getComponent<Behaviour_GhostTrail>();
  }
  ~GhostTrailTest() override {
    manager.reset();
    fs::remove_all(folder);
  }
  // The after-images: the roots named like the model.
  std::vector<SceneObject*> ghosts() {
    std::vector<SceneObject*> out;
    for (SceneObject* root : rt->activeScene()->roots())
      if (root->name() == "Model" && !root->destroyPending()) out.push_back(root);
    return out;
  }

  fs::path folder;
  OpenScenes manager;
  Behaviour_GhostTrail* trail = nullptr;
};

TEST_F(GhostTrailTest, AfterImagesFreezeTheirPoseWearTheGhostMaterialAndExpire) {
  frames(1);
  trail->StartTrail();
  EXPECT_TRUE(rt->findObject("Flag")->activeSelf());
  advance(0.2);
  EXPECT_TRUE(ghosts().empty());  // the first one comes after one period
  advance(0.1);
  ASSERT_EQ(ghosts().size(), 1u);
  SceneObject* ghost = ghosts()[0];
  EXPECT_EQ(ghost->transform().position(), Vec3(0, 0, 5));
  EXPECT_FALSE(ghost->getComponent<ClipPlayer>()->enabled());
  const float frozen = ghost->findChild("Body")->transform().localPosition().x;
  EXPECT_GT(frozen, 0);
  // The first renderer wears the ghost's material; the head keeps its own, shared with the model.
  EXPECT_FLOAT_EQ(ghost->findChild("Body")->getComponent<MeshVisual>()->drawMaterial(0)->color().a, 0.4f);
  EXPECT_FLOAT_EQ(ghost->findChild("Head")->getComponent<MeshVisual>()->drawMaterial(0)->color().r, 1);
  EXPECT_FLOAT_EQ(ghost->findChild("Head")->getComponent<MeshVisual>()->drawMaterial(0)->color().g, 0);
  EXPECT_EQ(log.count(LogLevel::Warning), 0);

  advance(0.3);
  EXPECT_EQ(ghosts().size(), 2u);
  EXPECT_FLOAT_EQ(ghost->findChild("Body")->transform().localPosition().x, frozen);
  EXPECT_GT(rt->findObject("Hero/Model/Body")->transform().localPosition().x, frozen);

  // Stopping ends the copies' making, not their lives.
  trail->setEnabled(false);
  EXPECT_FALSE(rt->findObject("Flag")->activeSelf());
  advance(0.4);  // the first copy's 0.6 s are over, the second's not yet
  EXPECT_EQ(ghosts().size(), 1u);
  advance(0.5);
  EXPECT_TRUE(ghosts().empty());
}

TEST_F(GhostTrailTest, TheDefaultClipPlaysAtTheCustomSpeedFromTheFirstFrameAndAtEachEnabling) {
  auto* speed = rt->findObject("Hero/Model")->getComponent<Behaviour_CustomAnimationSpeed>();
  auto* player = rt->findObject("Hero/Model")->getComponent<ClipPlayer>();
  frames(1);
  EXPECT_FLOAT_EQ(player->speed("Swing"), 0.5f);
  advance(1);
  EXPECT_NEAR(rt->findObject("Hero/Model/Body")->transform().localPosition().x, 0.5, 0.02);
  speed->setCustomSpeed(2);
  frames(1);
  EXPECT_FLOAT_EQ(player->speed("Swing"), 0.5f);  // waits for the next enabling
  speed->setEnabled(false);
  speed->setEnabled(true);
  EXPECT_FLOAT_EQ(player->speed("Swing"), 2);

  auto& bare = make("Bare").addComponent<Behaviour_CustomAnimationSpeed>();
  frames(1);
  EXPECT_EQ(log.count(LogLevel::Error, "Behaviour_CustomAnimationSpeed on 'Bare' needs a ClipPlayer on the same object"), 1);
  (void)bare;
}

}  // namespace
}  // namespace qv::testing
