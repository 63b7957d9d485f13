#pragma once
// A designer-edited list of display names for generated rivals.
#include <string>
#include <vector>

namespace qv {

template <class T>
class Schema;

struct Data_NameList {
  std::vector<std::string> names{""};

  static void describe(Schema<Data_NameList>& s);
};

}  // namespace qv
