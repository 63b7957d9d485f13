#pragma once
// One named run of scenes, in playing order, as the designers arrange them.
#include <string>
#include <vector>

namespace qv {

template <class T>
class Schema;

struct SceneSequence {
  std::string _sequenceName;
  bool isTutorial = false;
  std::vector<std::string> sceneNames;

  static void describe(Schema<SceneSequence>& s);
};

}  // namespace qv
