/*
 * Builds the world a grid test runs in: a project folder on disk, a registry with the needed
 * component types, and scenes opened from both. The constructor writes the recipes and block
 * templates first and opens the project last. Tests then call board, which wakes a Manager_Grid,
 * and after it place, which reaches that manager through its static instance. Blocks come from the
 * written template files, so their recipes and hooks are wired by loading and not by test code.
 */
#include "tests/grid/GridFixture.h"

#include "grid/Behaviour_MergeSwipeInput.h"

namespace qv::testing {

GridFixture::GridFixture() {
  registerCoreComponents(registry);
  registerPhysicsComponents(registry);
  registerComponentsComponents(registry);
  registerGridComponents(registry);
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // Suite and test name make the folder the test's own, and what an earlier, interrupted run left
  // there is removed before writing.
  dir = std::filesystem::temp_directory_path() / ("qorva_grid_" + std::string(info->test_suite_name()) + "_" + info->name());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "scenes");
  write("project.json", R"({"applicationId": "com.qorva.gridtest", "scenes": []})");
  writeBlocks();
  scenes = openScenes(*rt, ProjectFiles::open(dir.string()), registry);
}

// The scenes were opened on the runtime, so they go before it, and the folder goes last, once
// nothing loaded from it is in use.
GridFixture::~GridFixture() {
  scenes.reset();
  rt.reset();
  std::filesystem::remove_all(dir);
}

void GridFixture::write(const std::string& path, const std::string& text) {
  std::filesystem::create_directories((dir / path).parent_path());
  std::ofstream(dir / path) << text;
}

std::shared_ptr<ObjectTemplate> GridFixture::templ(const std::string& path) { return scenes->objectTemplate(path); }

// One recipe book per level (a file naming a template that names the file back would be a cycle):
// two a make b, two b make c, c makes nothing.
void GridFixture::writeBlocks() {
  write("data/recipes_a.json", R"({"type": "Data_PossibleCombinations", "fields": {"_possibleCombinations": [
    {"_ids": ["a", "a"], "_resultTemplate": {"template": "templates/b.json"}}]}})");
  write("data/recipes_b.json", R"({"type": "Data_PossibleCombinations", "fields": {"_possibleCombinations": [
    {"_ids": ["b", "b"], "_resultTemplate": {"template": "templates/c.json"}}]}})");
  write("data/recipes_c.json", R"({"type": "Data_PossibleCombinations", "fields": {}})");
  // The id is spliced into three places: for "a" the object is Block_a, its _id is a and its
  // recipes are data/recipes_a.json. OnMerge calls Remove on the block's own object.
  for (const char* id : {"a", "b", "c"})
    write(std::string("templates/") + id + ".json", std::string(R"({"name": "Block_)") + id + R"(", "components": [
      {"type": "Behaviour_MergeableBlock", "fields": {"_id": ")" + id + R"(", "_combinations": {"asset": "data/recipes_)" + id + R"(.json"},
        "OnMerge": [{"target": {"ref": "."}, "op": "Remove"}]}},
      {"type": "Behaviour_MergeSwipeInput", "fields": {"_movementTweenTime": 0.05}}]})");
}

// The sizes and the origin must be set before wake, which builds the cells from them.
Manager_Grid& GridFixture::board(int w, int h, int d, Vec3 origin) {
  SceneObject& o = scene().createAsleep("Board");
  o.transform().setPosition(origin);
  auto& m = o.addComponent<Manager_Grid>();
  m._gridWidth = w;
  m._gridHeight = h;
  m._gridDepth = d;
  m._cellSize = 1;
  scene().wake(o);
  return m;
}

// Instantiating puts the object at the cell's world position, and setBlock then registers it
// there. The cell must exist, since the result of cellAt is used unchecked. A block already
// registered in it is replaced in the cell, but its object stays.
Behaviour_MergeableBlock& GridFixture::place(const std::string& id, int x, int z) {
  SceneObject& o = templ("templates/" + id + ".json")->instantiate(scene(), Manager_Grid::instance->grid().GetWorldPosition(x, 0, z), Quat{});
  auto* block = o.getComponent<Behaviour_MergeableBlock>();
  Manager_Grid::instance->cellAt(x, 0, z)->setBlock(block);
  return *block;
}

}  // namespace qv::testing
