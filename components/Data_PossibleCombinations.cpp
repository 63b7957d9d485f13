/*
 * Matches offered ids against the recipes in list order, working on a copy so the recipes stay
 * unchanged.
 */
#include "components/Data_PossibleCombinations.h"

#include <algorithm>

#include "platform/scenes/SceneApi.h"
#include "platform/schema/Schema.h"

namespace qv {

void Combination::describe(Schema<Combination>& s) {
  s.field("_ids", &Combination::_ids).field("_resultTemplate", &Combination::_resultTemplate);
}

void Data_PossibleCombinations::describe(Schema<Data_PossibleCombinations>& s) {
  s.field("_possibleCombinations", &Data_PossibleCombinations::_possibleCombinations);
}

std::shared_ptr<ObjectTemplate> Data_PossibleCombinations::TryToMerge(const std::vector<std::string>& ids) const {
  std::vector<std::string> left;
  for (const Combination& recipe : _possibleCombinations) {
    left = recipe._ids;
    for (const std::string& id : ids) {
      auto it = std::find(left.begin(), left.end(), id);
      // One offered id strikes off one occurrence: a recipe {a, a} offered {a, b} still has an a
      // left and fails. Offered ids the recipe lacks are ignored.
      if (it != left.end()) left.erase(it);
    }
    // A recipe without ids is empty from the start, so it matches any offer and hides the recipes
    // after it.
    if (left.empty()) return recipe._resultTemplate;
  }
  return nullptr;
}

}  // namespace qv
