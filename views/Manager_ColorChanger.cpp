/*
 * Deals out theme indices from a pool, moving each drawn index to a used list until OpenID moves
 * it back. Drawing by index and drawing by asset share that pool.
 */
#include "views/Manager_ColorChanger.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"

namespace qv {

void Manager_ColorChanger::describe(Schema<Manager_ColorChanger>& s) {
  s.field("_colorsData", &Manager_ColorChanger::_colorsData);
  s.op("OpenID", &Manager_ColorChanger::OpenID);
}

int32_t Manager_ColorChanger::GetRandomColorDataID() {
  // Filled on the first draw only, so a theme list set after that does not change the pool.
  if (!_availableColorIds) {
    _availableColorIds.emplace();
    for (int32_t i = 0; i < int32_t(_colorsData.size()); ++i) _availableColorIds->push_back(i);
  }
  if (_availableColorIds->empty()) {
    Log::warning("No Colors Available!!!");
    return -1;
  }
  auto& available = *_availableColorIds;
  const size_t at = size_t(runtime().random().range(0, int(available.size())));
  // With {0, 1, 2} and at = 1, this returns 1 and leaves {0, 2}.
  const int32_t id = available[at];
  available.erase(available.begin() + long(at));
  _usedColorIds.push_back(id);
  return id;
}

std::shared_ptr<Data_ColorData> Manager_ColorChanger::GetRandomColorData() {
  const int32_t id = GetRandomColorDataID();
  // Covers the -1 of an empty pool and an index beyond a list that has since become shorter.
  return id >= 0 && size_t(id) < _colorsData.size() ? _colorsData[size_t(id)] : nullptr;
}

void Manager_ColorChanger::OpenID(int32_t id) {
  auto it = std::find(_usedColorIds.begin(), _usedColorIds.end(), id);
  // An index that is not out is ignored, so giving one back twice cannot put it in the pool twice.
  if (it == _usedColorIds.end()) return;
  _usedColorIds.erase(it);
  if (!_availableColorIds) _availableColorIds.emplace();
  _availableColorIds->push_back(id);
}

// Gives a theme back by its asset, as OpenID does by index.
void Manager_ColorChanger::OpenColorData(const std::shared_ptr<Data_ColorData>& colorData) {
  for (size_t i = 0; i < _colorsData.size(); ++i)
    if (_colorsData[i] == colorData) OpenID(int32_t(i));
}

}  // namespace qv
