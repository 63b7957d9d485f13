#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <unistd.h>

#include "components/Behaviour_CustomAnimationSpeed.h"
#include "components/Behaviour_GhostTrail.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/RegisterAnim.h"
#include "platform/render/Material.h"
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
  // The after-images on show: the active roots named like the model.
  std::vector<SceneObject*> ghosts() { return roots(true); }
  // The ended ones the trail keeps, hidden, to show again.
  std::vector<SceneObject*> kept() { return roots(false); }
  std::vector<SceneObject*> roots(bool active) {
    std::vector<SceneObject*> out;
    for (SceneObject* root : rt->activeScene()->roots())
      if (root->name() == "Model" && !root->destroyPending() && root->activeSelf() == active) out.push_back(root);
    return out;
  }
  SceneObject& model() { return *rt->findObject("Hero/Model"); }
  size_t objects() { return rt->activeScene()->objectCount(); }
  // Runs the trail until it has all the copies it needs (three live at once) and they have all ended.
  void warmAndStop() {
    frames(1);
    trail->StartTrail();
    advance(1.5);
    trail->StopTrail();
    advance(0.7);
    ASSERT_EQ(trail->afterImageCopies(), 3);
    ASSERT_TRUE(ghosts().empty());
    ASSERT_EQ(kept().size(), 3u);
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

// Shown again, a kept copy looks as a fresh one would: the model's placement, scale, the pose of
// its parts and their active flags at that moment. The scene stops growing once the trail has
// its copies.
TEST_F(GhostTrailTest, KeptAfterImagesShowTheModelsPoseOfTheMomentAndTheSceneStopsGrowing) {
  frames(1);
  trail->StartTrail();
  advance(1.5);
  const size_t warm = objects();
  const int copies = trail->afterImageCopies();
  const int made = trail->afterImagesMade();
  EXPECT_EQ(copies, 3);
  SceneObject& hero = *rt->findObject("Hero");
  SceneObject& head = *rt->findObject("Hero/Model/Head");
  int checked = 0;
  for (int frame = 0; frame < 8 * 60; ++frame) {
    hero.transform().setPosition(Vec3(0.01f * float(frame), 0.5f, 5));
    hero.transform().setEuler(Vec3(0, float(frame) * 0.75f, 10));
    hero.transform().setLocalScale(Vec3(1, 1, 1) * (1 + 0.002f * float(frame)));
    if (frame % 60 == 30) head.setActive(!head.activeSelf());
    const std::vector<SceneObject*> before = ghosts();
    frames(1);
    for (SceneObject* ghost : ghosts()) {
      if (std::find(before.begin(), before.end(), ghost) != before.end()) continue;
      ++checked;
      const Transform& from = model().transform();
      EXPECT_LT((ghost->transform().position() - from.position()).length(), 1e-4f) << frame;
      EXPECT_LT((ghost->transform().localScale() - from.lossyScale()).length(), 1e-4f) << frame;
      EXPECT_GT(std::abs(dot(ghost->transform().rotation(), from.rotation())), 0.99999f) << frame;
      EXPECT_NEAR(ghost->findChild("Body")->transform().localPosition().x,
                  model().findChild("Body")->transform().localPosition().x, 0.01) << frame;
      EXPECT_EQ(ghost->findChild("Head")->activeSelf(), head.activeSelf()) << frame;
      EXPECT_FALSE(ghost->getComponent<ClipPlayer>()->enabled());
      EXPECT_TRUE(ghost->getComponent<Behaviour_CustomAnimationSpeed>()->enabled());
      EXPECT_FLOAT_EQ(ghost->findChild("Body")->getComponent<MeshVisual>()->drawMaterial(0)->color().a, 0.4f);
    }
  }
  EXPECT_GE(checked, 31);
  EXPECT_EQ(trail->afterImagesMade() - made, checked);
  EXPECT_EQ(trail->afterImageCopies(), copies);
  EXPECT_EQ(objects(), warm);
  EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

// The images on show end on their own time after their trail is gone; the kept ones go with it.
// One destroyed by someone else, kept or on show, is simply made again.
TEST_F(GhostTrailTest, AfterImagesOutliveTheirTrailAndKeptOnesGoWithIt) {
  const size_t before = objects();
  warmAndStop();
  rt->destroy(*kept()[0]);
  trail->StartTrail();
  advance(0.3);
  ASSERT_EQ(ghosts().size(), 1u);
  rt->destroy(*ghosts()[0]);
  advance(0.6);  // two more: the last kept copy, then a fresh one
  EXPECT_EQ(ghosts().size(), 2u);
  EXPECT_TRUE(kept().empty());
  EXPECT_EQ(trail->afterImageCopies(), 4);

  trail->StopTrail();
  advance(0.5);
  ASSERT_EQ(kept().size(), 2u);
  trail->StartTrail();
  advance(0.3);
  ASSERT_EQ(ghosts().size(), 1u);
  ASSERT_EQ(kept().size(), 1u);
  rt->destroy(*rt->findObject("Trail"));
  frames(1);
  EXPECT_EQ(ghosts().size(), 1u);
  EXPECT_TRUE(kept().empty());
  advance(0.6);
  EXPECT_TRUE(ghosts().empty());
  EXPECT_EQ(objects(), before - 1);  // the scene as it was, without the trail
}

// A model that no longer reads as its kept copies did is copied afresh, and the kept copies go.
TEST_F(GhostTrailTest, AChangedModelIsCopiedAfresh) {
  auto other = std::make_shared<Material>();
  other->setColor(Color(0, 1, 0, 1));
  struct Case {
    const char* change;
    std::function<void()> apply;
    std::function<void(SceneObject& ghost)> check;
  };
  const std::vector<Case> cases = {
      {"a part added", [&] { make("Plume", &model().transform()).addComponent<MeshVisual>(); },
       [](SceneObject& g) { EXPECT_NE(g.findChild("Plume"), nullptr); }},
      {"a part removed", [&] { rt->destroy(*model().findChild("Head")); },
       [](SceneObject& g) { EXPECT_EQ(g.findChild("Head"), nullptr); }},
      {"a component added", [&] { model().findChild("Head")->addComponent<MeshVisual>(); },
       [](SceneObject& g) { EXPECT_EQ(g.findChild("Head")->getComponents<MeshVisual>().size(), 2u); }},
      // The ghost material is a data asset of the project, which a copy shares.
      {"a material replaced", [&] { model().findChild("Head")->getComponent<MeshVisual>()->setMaterial(trail->_ghostMaterial); },
       [&](SceneObject& g) {
         EXPECT_EQ(g.findChild("Head")->getComponent<MeshVisual>()->drawMaterial(0), trail->_ghostMaterial.get());
       }},
      {"another ghost material", [&] { trail->_ghostMaterial = other; },
       [&](SceneObject& g) { EXPECT_EQ(g.findChild("Body")->getComponent<MeshVisual>()->drawMaterial(0), other.get()); }},
      {"a part renamed", [&] { model().findChild("Head")->setName("Crown"); },
       [](SceneObject& g) { EXPECT_NE(g.findChild("Crown"), nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    manager->load("Level");
    trail = rt->findObject("Trail")->getComponent<Behaviour_GhostTrail>();
    warmAndStop();
    c.apply();
    frames(1);
    trail->StartTrail();
    advance(0.3);
    EXPECT_TRUE(kept().empty());
    ASSERT_EQ(ghosts().size(), 1u);
    EXPECT_EQ(trail->afterImageCopies(), 4);
    c.check(*ghosts()[0]);
    advance(0.5);  // three live at once again, all new copies; from then on they are shown again
    EXPECT_EQ(trail->afterImageCopies(), 6);
    advance(1.5);
    EXPECT_EQ(trail->afterImageCopies(), 6);
  }
}

// Copies made ahead stay hidden and are what the trail shows from its first after-image on, at
// the pose of the moment, not the one they were made in.
TEST_F(GhostTrailTest, PreparedCopiesAreHiddenUntilShownAndEnoughForTheTrail) {
  frames(1);
  trail->prepareCopies();  // two fit in an image's 0.6 s, one more for the overlap, one to spare
  EXPECT_EQ(kept().size(), 4u);
  EXPECT_TRUE(ghosts().empty());
  EXPECT_EQ(trail->afterImagesMade(), 0);
  const size_t prepared = objects();
  trail->StartTrail();
  while (ghosts().empty() && rt->time().time < 1) frames(1);
  ASSERT_EQ(ghosts().size(), 1u);
  EXPECT_NEAR(ghosts()[0]->findChild("Body")->transform().localPosition().x,
              model().findChild("Body")->transform().localPosition().x, 0.01);
  EXPECT_GT(ghosts()[0]->findChild("Body")->transform().localPosition().x, 0.1);
  trail->prepareCopies();  // those on show count
  advance(4);
  EXPECT_EQ(trail->afterImageCopies(), 4);
  EXPECT_EQ(objects(), prepared);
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
