// The crowd demo played by the built `qorva` program: customers reach the
// counter's queue in order, and the releaser lets the first go to the exit.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "tests/apps/qorva/RunProgram.h"

namespace qv::testing {
namespace {

using nlohmann::json;

const std::string kCrowd = std::string(QORVA_EXAMPLES) + "/crowd";

// Looks through the first scene's object list without descending into children and returns the
// first match. An absent name gives a null value, on which distanceTo throws, so a missing object
// cannot pass a distance check.
json objectNamed(const json& dump, const std::string& name) {
  for (const json& o : dump["scenes"][0]["objects"])
    if (o["name"] == name) return o;
  return json();
}

// Distance on the ground: index 1, the height, is left out, so (2, 0.5, 3) is at distance 0 from x
// 2, z 3.
double distanceTo(const json& object, double x, double z) {
  const json& p = object["world"]["position"];
  return std::hypot(p[0].get<double>() - x, p[2].get<double>() - z);
}

TEST(CrowdGame, ValidatesClean) {
  auto r = runQorvaProgram({"validate", kCrowd});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
}

TEST(CrowdGame, ATreeFileNamingAnUnknownNodeIsRefusedByValidation) {
  TempFolder dir;
  std::filesystem::create_directories(dir.path() / "data");
  writeText(dir.file("project.json"), R"({"applicationId": "com.qorva.trees", "scenes": []})");
  writeText(dir.file("data/tree.json"), R"({"type": "BehaviourTree", "fields": {"root": {"type": "Sequence", "children": [
    {"type": "Action_PickQueuePosition", "id": "Q"}, {"type": "Action_Dance"}]}}})");
  auto r = runQorvaProgram({"validate", dir.path().string()});
  EXPECT_EQ(r.status, 1);
  // The first child is a known node, so the path has to point at index 1, the second child.
  EXPECT_NE(r.out.find("data/tree.json: fields.root.children[1].type: unknown behaviour-tree node type 'Action_Dance'"),
            std::string::npos)
      << r.out;
}

TEST(CrowdGame, CustomersQueueInOrderAndTheFirstIsServed) {
  TempFolder dir;
  // At 60 frames a second the 520-frame run ends near 8.7 s, before this call is due, while the
  // 1100-frame run ends near 18.3 s and leaves about 9 s for walking.
  writeText(dir.file("serve.jsonl"),
            "{\"time\": 9, \"event\": \"call\", \"object\": \"Counter\", \"op\": \"ReleaseFirstOnQueue\"}\n");
  // Both runs write the same scene file, so the dump is parsed before the lambda returns and the
  // next run may overwrite it. The fixed seed gives both the same random start.
  auto run = [&](const std::string& frames, bool serve) {
    std::vector<std::string> args{"play", kCrowd, "--headless", "--frames", frames, "--seed", "5", "--prefs",
                                  dir.file("prefs.db"), "--dump-scene", dir.file("scene.json")};
    if (serve) {
      args.push_back("--input");
      args.push_back(dir.file("serve.jsonl"));
    }
    auto r = runQorvaProgram(args);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    return json::parse(readText(dir.file("scene.json")));
  };
  // The counter stands at (2, 0, 3) facing -x: places one unit apart toward +x.
  json queued = run("520", false);
  // A tolerance of 0.4 is less than half the one-unit spacing, so no position can pass for two
  // places at once.
  EXPECT_LT(distanceTo(objectNamed(queued, "Customer1"), 2, 3), 0.4);
  EXPECT_LT(distanceTo(objectNamed(queued, "Customer2"), 3, 3), 0.4);
  EXPECT_LT(distanceTo(objectNamed(queued, "Customer3"), 4, 3), 0.4);

  json served = run("1100", true);
  EXPECT_LT(distanceTo(objectNamed(served, "Customer1"), 2, -10), 0.5);  // gone to the exit
  EXPECT_LT(distanceTo(objectNamed(served, "Customer2"), 2, 3), 0.4);    // moved up to the front
  EXPECT_LT(distanceTo(objectNamed(served, "Customer3"), 3, 3), 0.4);
  // Index 1 depends on the tree runner being the second component in Customer1's dump. Its tree
  // field shows that the release replaced the queueing tree.
  const json runner = objectNamed(served, "Customer1")["components"][1];
  EXPECT_EQ(runner["fields"]["tree"], json({{"asset", "data/trees/leave.json"}}));
}

TEST(CrowdGame, TheChairDanceSeatsFourAndLeavesOneInTheMiddle) {
  TempFolder dir;
  auto r = runQorvaProgram({"play", kCrowd, "--headless", "--frames", "5", "--seed", "2", "--prefs", dir.file("prefs.db"),
                            "--dump-scene", dir.file("scene.json")});
  ASSERT_EQ(r.status, 0) << r.err;
  json dump = json::parse(readText(dir.file("scene.json")));
  int seated = 0, middle = 0;
  for (const json& o : dump["scenes"][0]["objects"]) {
    if (o["name"] != "Dancer") continue;
    const json& p = o["world"]["position"];
    // Exact comparison: the one left over stands at the origin itself, and a dancer anywhere else
    // counts as seated. The library compares numbers by value, so the whole zeros here match 0.0
    // in the dump.
    if (p == json::array({0, 0, 0})) ++middle;
    else ++seated;
  }
  EXPECT_EQ(seated, 4);
  EXPECT_EQ(middle, 1);
}

}  // namespace
}  // namespace qv::testing
