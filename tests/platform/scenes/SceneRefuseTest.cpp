/*
 * Feeds broken or borderline project files to the loader and checks the messages it refuses them
 * with, in the form file: place: message. A test opens the bad fixture or writes a scratch project
 * with project(), then runs the load inside refusal(), which turns the thrown FileRefused into
 * lines of text. Exact matchers pin the whole set of errors for input written here, while
 * anyContains picks single lines out of the larger fixtures. Several tests also load valid input
 * close to the bad kind, so a reader that is too strict fails too.
 */
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>

#include "platform/scenes/SceneReader.h"
#include "tests/platform/scenes/SceneFixture.h"

namespace qv::testing {
namespace {

namespace fs = std::filesystem;

class SceneRefuse : public SceneFiles {
 protected:
  // A scratch project with the given files (path -> text).
  std::string project(const std::vector<std::pair<std::string, std::string>>& files) {
    // The process id and the test name keep test processes that run side by side out of each
    // other's folders.
    dir = fs::temp_directory_path() / ("qorva_scenes_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run may have left, and also the files of an earlier project()
    // call in the same test, since both use the same folder.
    fs::remove_all(dir);
    for (auto& [path, text] : files) {
      fs::create_directories((dir / path).parent_path());
      // The stream is a temporary and closes at the end of the statement, so the text is on disk
      // before the project is opened. Binary mode keeps the bytes and the file size as given.
      std::ofstream(dir / path, std::ios::binary) << text;
    }
    return dir.string();
  }
  ~SceneRefuse() override {
    // Runs after a failed assertion too. It comes before the members of SceneFiles are destroyed,
    // so the folder is gone while manager is still open, and closing must not need the files.
    if (!dir.empty()) fs::remove_all(dir);
  }
  // Stays empty in tests that use only the fixtures, which tells the destructor there is nothing
  // to delete.
  fs::path dir;
};

TEST_F(SceneRefuse, ARefusedSceneNamesEveryErrorAndCreatesNothing) {
  open(fixture("bad"));
  size_t objectsBefore = rt->allObjects().size();
  size_t scenesBefore = rt->scenes().size();
  auto errors = refusal([&] { manager->load("Broken"); });
  const std::string f = "scenes/Broken.json: ";
  EXPECT_TRUE(anyContains(errors, f + "objects[0].components[0].type: unknown component type Test_Nope"));
  EXPECT_TRUE(anyContains(errors, f + "objects[0].components[1].fields.sped: unknown field or hook of Test_Mover; its fields are: speed,"));
  EXPECT_TRUE(anyContains(errors, f + "objects[0].components[1].fields.speed: expected a number, found the string \"fast\""));
  EXPECT_TRUE(anyContains(errors, f + "objects[0].components[1].fields.mood: unknown Mood 'Happy'; expected one of: Calm, Angry"));
  EXPECT_TRUE(anyContains(errors, f + "objects[0].components[1].fields.goal: no object Nowhere in this file"));
  EXPECT_TRUE(anyContains(errors, f + "objects[0].components[1].fields.counter: the object Panel has no component Test_Counter"));
  EXPECT_TRUE(anyContains(errors, f + "objects[0].components[1].fields.difficulty: the path ../secret.json is refused"));
  EXPECT_TRUE(anyContains(errors, f + "objects[0].components[1].fields.OnArrive[0].op: no operation Fly on Panel"));
  EXPECT_TRUE(anyContains(errors, f + "objects[1].tag: the tag Boss is not declared in project.json"));
  EXPECT_TRUE(anyContains(errors, f + "objects[2].layer: expected a layer name declared in project.json"));
  // Ten messages are looked for above and ten must be there in all. Without the count, an extra or
  // repeated error would go unnoticed, as anyContains asks only whether a line is present.
  EXPECT_EQ(errors.size(), 10u) << ::testing::PrintToString(errors);
  // The counts were taken after the project was opened, so a single object or scene built before
  // the refusal would show here.
  EXPECT_EQ(rt->allObjects().size(), objectsBefore);
  EXPECT_EQ(rt->scenes().size(), scenesBefore);
}

TEST_F(SceneRefuse, ListenerOperationsAreCheckedAgainstTheirTarget) {
  // Each listener is wrong in one way: a missing argument, one of the wrong type, one too many, a
  // component the target lacks, and a missing argument for an operation of the object itself.
  // OnProgress passes a number of its own, which still does not satisfy an integer.
  std::string scene = R"({"objects": [
    {"name": "A", "components": [{"type": "Test_Mover", "fields": {
      "OnArrive": [
        {"target": {"ref": "B"}, "op": "Add"},
        {"target": {"ref": "B"}, "op": "Add", "arg": "ten"},
        {"target": {"ref": "B"}, "op": "Reset", "arg": 1},
        {"target": {"ref": "B"}, "component": "Test_Mover", "op": "SetSpeed", "arg": 1},
        {"target": {"ref": "A"}, "op": "SetActive"}
      ],
      "OnProgress": [{"target": {"ref": "B"}, "op": "Add"}]}}]},
    {"name": "B", "components": [{"type": "Test_Counter"}]}]})";
  open(project({{"project.json", R"({"scenes": ["S"]})"}, {"scenes/S.json", scene}}));
  auto errors = refusal([&] { manager->load("S"); });
  const std::string f = "scenes/S.json: objects[0].components[0].fields.";
  // The matcher wants exactly these six lines in any order, so the order in which listeners are
  // checked may change freely.
  EXPECT_THAT(errors, ::testing::UnorderedElementsAre(
                          f + "OnArrive[0]: the operation Add needs an integer: give it an \"arg\" (the hook OnArrive passes nothing)",
                          f + "OnArrive[1].arg: expected an integer, found the string \"ten\"",
                          f + "OnArrive[2].arg: the operation Reset takes no argument",
                          f + "OnArrive[3].component: the object B has no component Test_Mover",
                          f + "OnArrive[4]: the operation SetActive needs a boolean: give it an \"arg\" (the hook OnArrive passes nothing)",
                          f + "OnProgress[0]: the operation Add needs an integer: give it an \"arg\" (the hook OnProgress passes a number)"));
}

TEST_F(SceneRefuse, ReferencesMustNameExactlyOneObject) {
  // Covers an ambiguous name, a path with an empty part, the template-only dot in a scene, and a
  // bare string where a reference object belongs.
  std::string scene = R"({"objects": [
    {"name": "A", "components": [{"type": "Test_Mover", "fields": {"buddy": {"ref": "Twin"}, "goal": {"ref": "A//B"}}}]},
    {"name": "Twin"}, {"name": "Twin"},
    {"name": "C", "components": [{"type": "Test_Mover", "fields": {"buddy": {"ref": "."}, "goal": "A"}}]}]})";
  open(project({{"project.json", R"({"scenes": ["S"]})"}, {"scenes/S.json", scene}}));
  auto errors = refusal([&] { manager->load("S"); });
  EXPECT_THAT(errors, ::testing::UnorderedElementsAre(
                          "scenes/S.json: objects[0].components[0].fields.buddy: Twin names 2 objects; give them different names",
                          "scenes/S.json: objects[0].components[0].fields.goal: the reference path A//B has an empty part",
                          "scenes/S.json: objects[3].components[0].fields.buddy: \".\" names a template's root and is only allowed in templates",
                          "scenes/S.json: objects[3].components[0].fields.goal: expected a reference {\"ref\": \"Path/To/Object\"} or null, found the string \"A\""));
}

// A name is unique or not among its siblings only: the same name below other parents, or on
// another level, neither conflicts nor matches.
TEST_F(SceneRefuse, ReferencePartsAreMatchedAmongSiblingsOnly) {
  // Twin occurs twice below A but once below B, and Leaf exists at three places, one of them the
  // top level. A search by name alone would therefore find too many or the wrong ones.
  const std::string tree = R"(
    {"name": "A", "children": [{"name": "Twin"}, {"name": "Twin"}, {"name": "Solo", "children": [{"name": "Leaf"}]}]},
    {"name": "B", "children": [{"name": "Twin", "children": [{"name": "Leaf"}]}]},
    {"name": "Leaf"})";
  // The raw strings open the JSON quote before each path and close it after, so goal and buddy are
  // passed without quotes.
  auto mover = [](const std::string& goal, const std::string& buddy) {
    return R"({"name": "M", "components": [{"type": "Test_Mover", "fields": {"goal": {"ref": ")" + goal +
           R"("}, "buddy": {"ref": ")" + buddy + R"("}}}]})";
  };
  open(project({{"project.json", R"({"scenes": ["Good", "Bad", "T"]})"},
                {"scenes/Good.json", R"({"objects": [)" + tree + ", " + mover("B/Twin/Leaf", "A/Solo/Leaf") + "]}"},
                {"scenes/Bad.json", R"({"objects": [)" + tree + ", " + mover("A/Twin/Leaf", "A/Solo/Twin") + "]}"},
                {"templates/t.json", R"({"name": "R", "children": [{"name": "X"}], "components": [{"type": "Test_Mover",
                   "fields": {"goal": {"ref": "X/Y"}, "buddy": {"ref": "R"}}}]})"},
                {"scenes/T.json", R"({"objects": [{"name": "I", "template": "templates/t.json"}]})"}}));

  // B/Twin/Leaf is valid although A has two objects called Twin, because only B's own children
  // compete for that part.
  manager->load("Good");
  auto& m = componentOf<Mover>("M");
  EXPECT_EQ(m.goal.get(), &rt->findObject("B/Twin/Leaf")->transform());
  EXPECT_EQ(m.buddy.get(), rt->findObject("A/Solo/Leaf"));

  const std::string f = "scenes/Bad.json: objects[3].components[0].fields.";
  // The goal already fails at its second part, where A has two children named Twin. The buddy
  // finds none: Twin is a sibling of Solo and not its child. The mover follows the three objects
  // of tree, hence objects[3].
  EXPECT_THAT(refusal([&] { manager->load("Bad"); }),
              ::testing::UnorderedElementsAre(f + "goal: A/Twin names 2 objects; give them different names",
                                              f + "buddy: no object A/Solo/Twin in this file"));
  // Paths in a template start below its root, so the root's own name is not one of them.
  auto inTemplate = refusal([&] { manager->load("T"); });
  // X does exist below the root, but it has no child Y; the message gives the whole path, not just
  // the part that failed.
  EXPECT_TRUE(anyContains(inTemplate, "templates/t.json: components[0].fields.goal: no object X/Y below the template's root"));
  EXPECT_TRUE(anyContains(inTemplate, "templates/t.json: components[0].fields.buddy: no object R below the template's root"));
}

// Objects are counted in file order, an instance as one, so a reference before or after an instance,
// down into children, through an instance or from a listener finds the object it names.
TEST_F(SceneRefuse, ReferencesFindTheirObjectsAroundInstancesAndNesting) {
  // A refers forward to the instance and past it to C, and M refers back to A and into the
  // instance. If the instance's inner Shine were counted as an object of the scene file,
  // everything after it would shift by one and these references would land on the wrong objects.
  open(project({{"project.json", R"({"scenes": ["S"]})"},
                {"templates/t.json", R"({"name": "T", "children": [{"name": "Shine"}],
                   "components": [{"type": "Test_Mover", "fields": {"buddy": {"ref": "."}, "goal": {"ref": "Shine"}}}]})"},
                {"scenes/S.json", R"({"objects": [
                   {"name": "A", "components": [{"type": "Test_Mover", "fields": {
                     "goal": {"ref": "C/Deep"}, "buddy": {"ref": "I"}, "counter": {"ref": "C"}}}]},
                   {"template": "templates/t.json", "name": "I"},
                   {"name": "C", "components": [{"type": "Test_Counter"}], "children": [
                     {"name": "Deep"},
                     {"name": "M", "components": [{"type": "Test_Mover", "fields": {
                       "buddy": {"ref": "A"}, "goal": {"ref": "I/Shine"},
                       "OnArrive": [{"target": {"ref": "C"}, "op": "Add", "arg": 2}]}}]}]}]})"}}));
  manager->load("S");
  SceneObject& instance = *rt->findObject("I");
  auto& a = componentOf<Mover>("A");
  EXPECT_EQ(a.goal.get(), &rt->findObject("C/Deep")->transform());
  EXPECT_EQ(a.buddy.get(), &instance);
  EXPECT_EQ(a.counter.get(), &componentOf<Counter>("C"));
  auto& m = componentOf<Mover>("C/M");
  EXPECT_EQ(m.buddy.get(), rt->findObject("A"));
  EXPECT_EQ(m.goal.get(), &instance.findChild("Shine")->transform());
  auto& inner = *instance.getComponent<Mover>();
  // The dot in the template stands for its root, which here is the instance the scene renamed to
  // I.
  EXPECT_EQ(inner.buddy.get(), &instance);
  EXPECT_EQ(inner.goal.get(), &instance.findChild("Shine")->transform());
  m.OnArrive.raise();
  // The counter starts at 0 and the listener adds its argument of 2.
  EXPECT_EQ(componentOf<Counter>("C").count, 2);
}

TEST_F(SceneRefuse, BadTextIsRefusedWithoutCrashing) {
  // A parser that recursed once per bracket could run out of stack on 100000 of them, so the depth
  // has to be limited while reading and not checked afterwards.
  std::string deep(100000, '[');
  // 17 << 20 is 17825792 spaces, which alone exceed the limit of 16777216 bytes (16 << 20). The
  // JSON itself is valid, so only its size can be the reason for refusal.
  std::string huge = "{\"objects\": [" + std::string(17u << 20, ' ') + "]}";
  // 63 lists inside the enclosing object make exactly 64 levels, the deepest nesting that is still
  // accepted.
  std::string nested64 = std::string(63, '[') + std::string(63, ']');
  open(project({{"project.json", R"({"scenes": ["Deep", "Huge", "Dup", "Ok64"]})"},
                {"scenes/Deep.json", deep},
                {"scenes/Huge.json", huge},
                {"scenes/Dup.json", R"({"objects": [], "objects": []})"},
                {"scenes/Ok64.json", "{\"objects\": [], \"x\": " + nested64 + "}"}}));
  EXPECT_THAT(refusal([&] { manager->load("Deep"); }),
              ::testing::ElementsAre("scenes/Deep.json: lists and objects nest deeper than 64 levels"));
  EXPECT_THAT(refusal([&] { manager->load("Huge"); }),
              ::testing::ElementsAre("scenes/Huge.json: the file is larger than 16777216 bytes"));
  // Many JSON parsers keep just one of two equal keys, which would silently drop a list of
  // objects.
  EXPECT_THAT(refusal([&] { manager->load("Dup"); }),
              ::testing::ElementsAre("scenes/Dup.json: the key \"objects\" appears twice in one object"));
  // 64 levels parse (the unknown key is then the only complaint).
  EXPECT_THAT(refusal([&] { manager->load("Ok64"); }),
              ::testing::ElementsAre("scenes/Ok64.json: x: unknown key; expected one of: objects"));
}

TEST_F(SceneRefuse, GarbageNamesTheLineAndColumn) {
  open(fixture("bad"));
  auto errors = refusal([&] { manager->load("Garbage"); });
  ASSERT_EQ(errors.size(), 1u);
  // Only the beginning is compared, so the column and the parser's wording may vary.
  EXPECT_THAT(errors[0], ::testing::StartsWith("scenes/Garbage.json: line 1, column "));
}

TEST_F(SceneRefuse, PathsMustStayInsideTheProject) {
  open(fixture("project"));
  // Covers parent steps, absolute paths, backslashes, empty and dot parts, a drive letter and the
  // empty path. Some of them, such as ./data/hard.json, would end up inside the project and are
  // refused all the same.
  for (std::string path : {"../project/project.json", "/etc/passwd", "data/../../x.json", "data\\hard.json",
                           "data//hard.json", "./data/hard.json", "C:/x.json", ""}) {
    EXPECT_FALSE(files->resolve(path)) << path;
    EXPECT_THROW(files->readJson(path), FileRefused) << path;
  }
  EXPECT_TRUE(files->resolve("data/hard.json"));
  // This path leads back to an existing file within the project, yet any parent step is refused.
  // One file thus has one spelling, which the sharing of assets per path depends on.
  EXPECT_THROW(manager->dataAsset("data/../data/hard.json", typeid(Difficulty)), FileRefused);
  EXPECT_THROW(manager->objectTemplate("/tmp/x.json"), FileRefused);
  // A scene file naming a file outside the project is refused at that field.
  std::string scene = R"({"objects": [{"name": "A", "components": [{"type": "Test_Mover", "fields": {
      "spawn": {"template": "../../etc/x.json"}, "difficulty": {"asset": "/etc/passwd"}}}]}]})";
  // Replaces the fixture project opened above; from here on manager and files refer to the scratch
  // folder.
  open(project({{"project.json", R"({"scenes": ["S"]})"}, {"scenes/S.json", scene}}));
  auto errors = refusal([&] { manager->load("S"); });
  EXPECT_TRUE(anyContains(errors, "fields.spawn: the path ../../etc/x.json is refused: the path leaves the project folder"));
  EXPECT_TRUE(anyContains(errors, "fields.difficulty: the path /etc/passwd is refused: the path is absolute"));
}

TEST_F(SceneRefuse, BrokenReferencedFilesRefuseTheirUsers) {
  std::string scene = R"({"objects": [
    {"name": "A", "components": [{"type": "Test_Mover", "fields": {"difficulty": {"asset": "data/wrong.json"}}}]},
    {"name": "B", "components": [{"type": "Test_Mover", "fields": {"difficulty": {"asset": "data/loop_a.json"}}}]},
    {"template": "templates/self.json"}]})";
  open(fixture("bad"));
  auto errors = refusal([&] {
    // The scene text exists only in this test, while the files it names are in the bad fixture. So
    // the reader is called directly, with a cache of its own over that folder, and not through the
    // manager.
    AssetCache cache(files, registry);
    Json doc = Json::parse(scene);
    auto r = readSceneJson(cache, doc, "S", "scenes/S.json", -1);
    // readSceneJson returns its errors instead of throwing; the throw puts them into the form that
    // refusal() collects.
    if (!r.scene) throw FileRefused(r.errors);
  });
  // The field that uses the asset gets an error of its own, and the asset's errors follow under
  // the asset's file name, so both the user and the cause can be found.
  EXPECT_TRUE(anyContains(errors, "scenes/S.json: objects[0].components[0].fields.difficulty: the data asset data/wrong.json is refused"));
  EXPECT_TRUE(anyContains(errors, "data/wrong.json: fields.lives: expected an integer, found the number 1.5"));
  EXPECT_TRUE(anyContains(errors, "data/wrong.json: fields.rewards[0].amout: unknown field of Test_Reward; its fields are: id, amount"));
  // loop_a names loop_b, which names loop_a again. The scene enters through loop_a, so the circle
  // is noticed while loop_b is being read.
  EXPECT_TRUE(anyContains(errors, "data/loop_b.json: fields.next: the data asset data/loop_a.json refers back to itself"));
  EXPECT_TRUE(anyContains(errors, "templates/self.json: children[0]: the template templates/self.json contains an instance of itself"));
}

TEST_F(SceneRefuse, ValidateAllChecksEveryFile) {
  open(fixture("project"));
  // The valid project must come out with no error at all, which catches a check that has become
  // too strict.
  EXPECT_THAT(manager->validateAll(), ::testing::IsEmpty());
  open(fixture("bad"));
  std::vector<std::string> errors;
  for (auto& e : manager->validateAll()) errors.push_back(e.text());
  EXPECT_TRUE(anyContains(errors, "project.json: scenes[2]: the scene Missing has no file scenes/Missing.json"));
  EXPECT_TRUE(anyContains(errors, "scenes/Broken.json: objects[0].components[0].type: unknown component type Test_Nope"));
  EXPECT_TRUE(anyContains(errors, "scenes/Garbage.json: line 1"));
  EXPECT_TRUE(anyContains(errors, "templates/self.json: children[0]: the template templates/self.json contains an instance of itself"));
  EXPECT_TRUE(anyContains(errors, "data/wrong.json: fields.lives"));
  EXPECT_TRUE(anyContains(errors, "data/loop_a.json: fields.next: the data asset data/loop_b.json is refused"));
  EXPECT_TRUE(anyContains(errors, "resources/Bad.json: type: Test_Counter is a component type, not a data type"));
  // Each error once, though several files lead to it.
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(), [](auto& e) { return e.find("data/wrong.json: fields.lives") == 0; }), 1);
}

TEST_F(SceneRefuse, ProjectJsonErrorsAreCollected) {
  // ProjectFiles::open throws by itself, so no manager is involved. All nine mistakes must come
  // out of one attempt, which means reading goes on after a bad value.
  auto errors = refusal([&] { ProjectFiles::open(fixture("bad/project_json")); });
  EXPECT_THAT(errors, ::testing::UnorderedElementsAre(
                          "project.json: colour: unknown key; expected one of: applicationId, version, scenes, layers, tags, collisions, physics, screen, settings",
                          "project.json: applicationId: the application id cannot be empty",
                          "project.json: scenes[1]: the scene A is listed twice",
                          "project.json: scenes[2]: the scene name is not usable as a file name: the path leaves the project folder (\"..\")",
                          "project.json: layers[1]: expected a layer name (\"\" for an unused slot), found the number 5",
                          "project.json: physics.step: expected a step from 0.0001 to 1 second, found the number 0",
                          "project.json: physics.threads: expected a whole number of threads from 0 (automatic) to 64, found the number 65",
                          "project.json: screen.width: expected a whole number of pixels from 1 to 8192, found the number -1",
                          "project.json: settings.n: expected a string (settings are text), found the number 3"));
  EXPECT_THAT(refusal([&] { ProjectFiles::open(fixture("nowhere")); }),
              ::testing::ElementsAre("project.json: the file does not exist"));
}

TEST_F(SceneRefuse, TransformsAndLayersAreReadExactlyAndRefusedWithTheirPlace) {
  // 3000000000 does not fit a signed 32-bit integer but is exact as a float, so the comparison
  // needs no tolerance. Layer 31 is the highest index allowed.
  std::string good = R"({"objects": [{"name": "Good", "layer": 31,
      "transform": {"position": [1, -2, 3000000000], "rotation": [0, 90, 0], "scale": [2, 0.5, 2]}}]})";
  // 1e39 is a valid double but lies beyond the largest float, about 3.4e38, and would become
  // infinite. 18446744073709551615 is 2^64 - 1, which turns into -1 when forced into a signed
  // integer, so it has to be checked before it is narrowed.
  std::string bad = R"({"objects": [
    {"name": "A", "transform": {"position": [1, "x", 3]}},
    {"name": "B", "transform": {"scale": [1, 2]}},
    {"name": "C", "transform": {"rotation": [1e39, 0, 0]}},
    {"name": "D", "transform": {"position": {"x": 1}}},
    {"name": "E", "layer": 18446744073709551615},
    {"name": "F", "layer": -1}]})";
  open(project({{"project.json", R"({"scenes": ["Good", "Bad"]})"}, {"scenes/Good.json", good}, {"scenes/Bad.json", bad}}));
  manager->load("Good");
  SceneObject& o = *rt->findObject("Good");
  EXPECT_EQ(o.layer(), 31);
  EXPECT_EQ(o.transform().localPosition(), Vec3(1, -2, 3e9f));
  // The angle is worked out again from the stored rotation, so it is compared with a tolerance,
  // while position and scale must match exactly.
  EXPECT_NEAR(o.transform().localEuler().y, 90, 1e-3);
  EXPECT_EQ(o.transform().localScale(), Vec3(2, 0.5f, 2));
  auto errors = refusal([&] { manager->load("Bad"); });
  const std::string f = "scenes/Bad.json: ";
  const std::string layer = "expected a layer name declared in project.json or an index from 0 to 31, found the number ";
  // The two layer messages show their numbers as written in the file, which proves that the large
  // one was not wrapped on its way into the text.
  EXPECT_THAT(errors, ::testing::UnorderedElementsAre(
                          f + "objects[0].transform.position[1]: expected a number, found the string \"x\"",
                          f + "objects[1].transform.scale: expected a vector [x, y, z], found a list of 2",
                          f + "objects[2].transform.rotation[0]: expected a number within the range of a 32-bit float, found the number 1e+39",
                          f + "objects[3].transform.position: expected a vector [x, y, z], found an object",
                          f + "objects[4].layer: " + layer + "18446744073709551615", f + "objects[5].layer: " + layer + "-1"));
}

}  // namespace
}  // namespace qv::testing
