#pragma once
// The level requirements of a progression, as a designer authors them.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

template <class T>
class Schema;

enum class LevelProgressAutoType : int32_t {
  NONE = 0,    // level n needs entry n (counting from 1)
  DOUBLE = 1,  // level n needs the last entry times 2^(n - 1)
};

struct Data_LevelProgressList {
  std::string id;
  LevelProgressAutoType autoType = LevelProgressAutoType::NONE;
  int32_t levelCap = 0;  // the highest level; 0 or less: no cap
  std::vector<int64_t> progressList;

  static void describe(Schema<Data_LevelProgressList>& s);
};

}  // namespace qv
