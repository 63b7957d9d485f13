#pragma once
// A runtime with the grid's types registered and a project folder of block
// templates and recipes written for the test (templates are loaded from files
// as the game loads them).
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "components/RegisterComponents.h"
#include "core/GameManager.h"
#include "core/RegisterCore.h"
#include "grid/Behaviour_MergeableBlock.h"
#include "grid/Manager_Grid.h"
#include "grid/RegisterGrid.h"
#include "platform/events/Delegate.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/runtime/Transform.h"
#include "platform/scenes/SceneApi.h"
#include "platform/schema/Schema.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {

class GridFixture : public TestRuntime {
 protected:
  GridFixture();
  ~GridFixture() override;

  void write(const std::string& path, const std::string& text);
  std::shared_ptr<ObjectTemplate> templ(const std::string& path);
  // Templates "templates/<id>.json" for ids a, b, c: a block of that id whose recipe book turns
  // two a into b and two b into c, with a swipe input.
  void writeBlocks();
  Manager_Grid& board(int w, int h, int d, Vec3 origin = {});
  Behaviour_MergeableBlock& place(const std::string& id, int x, int z);

  static Delegate<void()> counter(int& count) {
    return Delegate<void()>::lambda([&count] { ++count; });
  }

  Registry registry;
  std::filesystem::path dir;
  OpenScenes scenes;
  GameManager* game = nullptr;
};

}  // namespace qv::testing
