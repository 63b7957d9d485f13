#pragma once
// A recipe book: ordered recipes of ingredient ids, each naming the template
// its match creates. The first recipe whose ingredients, counted with
// repetition, are all among the offered ids wins.
#include <memory>
#include <string>
#include <vector>

namespace qv {

template <class T>
class Schema;
class ObjectTemplate;

struct Combination {
  static void describe(Schema<Combination>& s);

  std::vector<std::string> _ids;
  std::shared_ptr<ObjectTemplate> _resultTemplate;

  const std::vector<std::string>& ids() const { return _ids; }
  const std::shared_ptr<ObjectTemplate>& resultTemplate() const { return _resultTemplate; }
};

struct Data_PossibleCombinations {
  static void describe(Schema<Data_PossibleCombinations>& s);

  std::vector<Combination> _possibleCombinations;

  // The result template of the first matching recipe, or null.
  std::shared_ptr<ObjectTemplate> TryToMerge(const std::vector<std::string>& ids) const;
};

}  // namespace qv
