/*
 * Loads the valid fixture project and checks that what its files say arrives in the runtime:
 * settings, fields, references, shared assets, template instances and listeners. Most tests open
 * the project, load Level1 and look objects up by path. References are compared by address, since
 * an equal copy would not do. The last test goes the other way and checks the JSON that dumpScenes
 * writes from the live objects.
 */
#include <gmock/gmock.h>

#include "tests/platform/scenes/SceneFixture.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAre;

class SceneLoad : public SceneFiles {};

TEST_F(SceneLoad, ProjectSettingsBecomeTheRuntimes) {
  open();
  const ProjectSettings& p = rt->project();
  EXPECT_EQ(p.appId, "com.qorva.fixture");
  EXPECT_EQ(p.version, "2.3.4");
  EXPECT_THAT(p.buildScenes, ElementsAre("Menu", "Level1", "Level2"));
  EXPECT_EQ(p.layerIndex("Ground"), 9);
  EXPECT_EQ(p.layerIndex("TransparentFX"), 1);
  EXPECT_TRUE(p.hasTag("Coin"));
  EXPECT_TRUE(p.hasTag("MainCamera"));  // built-in tags stay
  // A forbidden pair is cleared on both sides: bit 4 in the mask of layer 8 and bit 8 in the mask
  // of layer 4. Layer 9 does not collide with itself, and the pair 8 and 9 shows that other bits
  // stay set.
  EXPECT_EQ(p.collisionMasks[8] & (1u << 4), 0u);
  EXPECT_EQ(p.collisionMasks[4] & (1u << 8), 0u);
  EXPECT_EQ(p.collisionMasks[9] & (1u << 9), 0u);
  EXPECT_NE(p.collisionMasks[8] & (1u << 9), 0u);
  EXPECT_FLOAT_EQ(p.physicsStep, 0.01f);
  // The step has to reach the runtime's clock as well as the stored settings.
  EXPECT_FLOAT_EQ(rt->time().physicsStep, 0.01f);
  EXPECT_EQ(p.gravity, Vec3(0, -20, 0));
  EXPECT_EQ(p.physicsThreads, 3);
  EXPECT_EQ(p.screen.width, 720);
  EXPECT_EQ(p.screen.safeArea, (Rect{0, 40, 720, 1200}));
  EXPECT_EQ(p.settings.at("buildKind"), "development");
  EXPECT_EQ(manager->sceneCount(), 3);
  EXPECT_EQ(manager->sceneNameAt(1), "Level1");
  // One past the last index gives an empty name instead of an exception.
  EXPECT_EQ(manager->sceneNameAt(3), "");
}

TEST_F(SceneLoad, DefaultsWithoutSettings) {
  // Unlike ProjectFiles::open, which refuses a folder without project.json, bare needs no file and
  // keeps the defaults.
  auto bare = ProjectFiles::bare("/nonexistent");
  EXPECT_FLOAT_EQ(bare->settings().physicsStep, 0.02f);
  EXPECT_EQ(bare->settings().screen.width, 1080);
  EXPECT_EQ(bare->settings().screen.height, 1920);
}

TEST_F(SceneLoad, FieldsReferencesAndAssetsAreSetBeforeCreation) {
  Scene& s = open().load("Level1");
  EXPECT_EQ(rt->activeScene(), &s);
  EXPECT_EQ(s.buildIndex(), 1);
  auto& m = componentOf<Mover>("Player");
  EXPECT_FLOAT_EQ(m.speed, 4);
  // Equal to the speed in the file, so fields were filled in before the component's creation hook;
  // a later fill would leave the default here.
  EXPECT_FLOAT_EQ(m.speedAtCreate, 4);
  EXPECT_TRUE(m.counterAtCreate);
  EXPECT_EQ(m.direction, Vec3(0, 1, 0));
  // The alpha is stored in the file as a byte, and 128 of 255 is about 0.502.
  EXPECT_NEAR(m.tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(m.tint.r, 1);
  EXPECT_EQ(m.mood, Mood::Angry);
  EXPECT_EQ(m.waypoints.size(), 2u);
  EXPECT_EQ(m.goal.get(), &rt->findObject("World/Goal")->transform());
  EXPECT_EQ(m.buddy.get(), rt->findObject("Coin1/Shine"));
  // A component reference finds the registered subtype.
  EXPECT_EQ(m.counter.get(), rt->findObject("World/Score")->getComponent<Counter>());
  EXPECT_EQ(m.counter->count, 5);
  EXPECT_FLOAT_EQ(componentOf<BonusCounter>("World/Score").bonus, 0.5f);
  EXPECT_EQ(m.reward.id, "gem");
  EXPECT_EQ(m.reward.amount, 2);
  ASSERT_TRUE(m.difficulty);
  EXPECT_EQ(m.difficulty->label, "Hard");
  EXPECT_EQ(m.difficulty->rewards.at(0).amount, 3);
  ASSERT_TRUE(m.spawn);
  EXPECT_EQ(m.spawn->path(), "templates/coin.json");
  EXPECT_EQ(m.difficulty->bonus, m.spawn);  // one template per path

  SceneObject& player = *rt->findObject("Player");
  EXPECT_EQ(player.tag(), "Player");
  EXPECT_EQ(player.layer(), 8);
  EXPECT_EQ(player.transform().localScale(), Vec3(2, 2, 2));
  EXPECT_NEAR(player.transform().localEuler().y, 90, 1e-3);
  EXPECT_EQ(rt->findObject("World/Goal")->layer(), 9);
  EXPECT_FALSE(rt->findObject("Panel")->activeSelf());
}

TEST_F(SceneLoad, DataAssetsAreSharedPerPath) {
  open().load("Level1");
  auto first = componentOf<Mover>("Player").difficulty;
  manager->load("Level2");
  // Level2 names the same data file as Level1. Getting the same asset shows that it is shared
  // across a scene change and not read into a second copy.
  EXPECT_EQ(componentOf<Mover>("Stuff").difficulty, first);
  EXPECT_EQ(manager->dataAsset("data/hard.json", typeid(Difficulty)), first);
}

TEST_F(SceneLoad, TemplateInstancesKeepInnerReferencesAndTakeOverrides) {
  open().load("Level1");
  SceneObject& coin1 = *rt->findObject("Coin1");
  SceneObject& coin2 = *rt->findObject("Coin2");
  EXPECT_EQ(coin1.tag(), "Coin");
  EXPECT_EQ(coin1.transform().localPosition(), Vec3(5, 0, 0));
  EXPECT_FALSE(coin2.activeSelf());
  auto& m = *coin1.getComponent<Mover>();
  // Each instance resolves the references inside its template to its own objects; a link to
  // another instance would let one coin drive its neighbour.
  EXPECT_EQ(m.goal.get(), &coin1.findChild("Shine")->transform());
  EXPECT_EQ(m.buddy.get(), &coin1);
  EXPECT_EQ(m.spawn->path(), "templates/coin.json");  // a template naming itself
  EXPECT_NE(coin2.getComponent<Mover>()->buddy.get(), &coin1);
  // Its hook targets its own child.
  m.OnArrive.raise();
  EXPECT_EQ(coin1.findChild("Shine")->getComponent<Counter>()->count, 1);
  EXPECT_EQ(coin2.findChild("Shine")->getComponent<Counter>()->count, 0);
}

TEST_F(SceneLoad, AuthoredListenersCallTheirOperations) {
  open().load("Level1");
  auto& m = componentOf<Mover>("Player");
  EXPECT_EQ(m.OnArrive.authoredCount(), 2);
  m.OnArrive.raise();
  EXPECT_TRUE(rt->findObject("Panel")->activeSelf());
  // The count starts at 5 from the file, and the second OnArrive listener adds its authored
  // argument of 10.
  EXPECT_EQ(componentOf<Counter>("World/Score").count, 15);
  m.OnProgress.raise(7.5f);  // the raised value is passed on
  EXPECT_FLOAT_EQ(m.speed, 7.5f);
}

// Listeners are resolved when the scene is built; what happens to their targets afterwards
// still counts: a replaced component is found by name again, a destroyed target is skipped.
TEST_F(SceneLoad, AuthoredListenersFollowTheirTargetsAfterTheLoad) {
  open().load("Level1");
  auto& m = componentOf<Mover>("Player");
  SceneObject& score = *rt->findObject("World/Score");
  auto& bonus = componentOf<BonusCounter>("World/Score");
  // Added before the BonusCounter goes, so the object still has a component that answers to the
  // listener's type name.
  auto& plain = score.addComponent<Counter>();
  rt->destroy(bonus);
  m.OnArrive.raise();
  // The new counter starts at 0, so 10 means the listener reached it exactly once.
  EXPECT_EQ(plain.count, 10);
  rt->destroy(score);
  frames(1);
  // The first raise opened the panel. Closing it again proves that the second raise still gets
  // through to it, past the listener whose target is gone.
  rt->findObject("Panel")->setActive(false);
  m.OnArrive.raise();
  EXPECT_TRUE(rt->findObject("Panel")->activeSelf());
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(SceneLoad, InstantiatedTemplateIsAwakeWithItsOwnReferences) {
  open().load("Level1");
  auto tmpl = manager->objectTemplate("templates/coin.json");
  SceneObject& copy = tmpl->instantiate(*rt->activeScene(), Vec3(0, 3, 0), Quat::identity());
  auto& m = *copy.getComponent<Mover>();
  EXPECT_FLOAT_EQ(m.speedAtCreate, 1);
  EXPECT_TRUE(m.counterAtCreate);
  EXPECT_EQ(m.buddy.get(), &copy);
  EXPECT_EQ(copy.transform().position(), Vec3(0, 3, 0));
  // The child sits 1 above its root in the template, so a root placed at height 3 puts it at 4.
  EXPECT_EQ(copy.findChild("Shine")->transform().position(), Vec3(0, 4, 0));
}

TEST_F(SceneLoad, ResourcesByPath) {
  open();
  auto config = manager->resource<Difficulty>("Kit/Config");
  ASSERT_TRUE(config);
  EXPECT_EQ(config->label, "From resources");
  // A second request returns the same asset, so callers may compare resources by address.
  EXPECT_EQ(manager->resource<Difficulty>("Kit/Config"), config);
  auto prop = manager->resource<ObjectTemplate>("Kit/Prop");
  ASSERT_TRUE(prop);
  EXPECT_EQ(prop->instantiate(*rt->activeScene()).findChild("Part")->name(), "Part");
  // A resource that does not exist is an ordinary null with nothing logged, so code may probe for
  // optional ones. The wrong kind also gives null but logs an error.
  EXPECT_EQ(manager->resource<Difficulty>("Kit/None"), nullptr);
  EXPECT_EQ(log.count(LogLevel::Error), 0);
  // Asking for the wrong kind is refused with a reason.
  EXPECT_EQ(manager->resource<ObjectTemplate>("Kit/Config"), nullptr);
  EXPECT_TRUE(log.contains(LogLevel::Error, "The resource Kit/Config was refused: resources/Kit/Config.json holds a data asset, not a template"));
  EXPECT_EQ(manager->resource<Difficulty>("../project"), nullptr);
}

TEST_F(SceneLoad, DumpIsStableAndWritesReferencesAsPaths) {
  open().load("Level1");
  frames(3);
  Json a = manager->dumpScenes();
  Json b = manager->dumpScenes();
  // The text is compared, not the parsed values, so a change in key order or number format between
  // two dumps fails as well.
  EXPECT_EQ(a.dump(), b.dump());
  const Json& scene = a["scenes"][0];
  EXPECT_EQ(scene["name"], "Level1");
  EXPECT_EQ(scene["active"], true);
  const Json& player = scene["objects"][1];
  EXPECT_EQ(player["name"], "Player");
  EXPECT_EQ(player["world"]["rotation"], Json::array({0, 90, 0}));
  const Json& mover = player["components"][0];
  EXPECT_EQ(mover["type"], "Test_Mover");
  EXPECT_EQ(mover["fields"]["goal"], Json({{"ref", "World/Goal"}}));
  EXPECT_EQ(mover["fields"]["difficulty"], Json({{"asset", "data/hard.json"}}));
  EXPECT_EQ(mover["fields"]["spawn"], Json({{"template", "templates/coin.json"}}));
  EXPECT_EQ(mover["fields"]["mood"], "Angry");
  // 128 / 255 is 0.50196078, which rounds to this value.
  EXPECT_EQ(mover["fields"]["tint"][3], 0.501961);  // six significant digits
  EXPECT_EQ(mover["hooks"]["OnArrive"][1]["arg"], 10);
  // The persistent scene is listed last.
  EXPECT_EQ(a["scenes"].back()["persistent"], true);
}

}  // namespace
}  // namespace qv::testing
