#include "platform/runtime/Statics.h"

#include <map>

namespace qv {
namespace {
std::map<std::string, std::function<void()>>& resets() {
  static std::map<std::string, std::function<void()>> r;
  return r;
}
}  // namespace

// Keyed by name so registering the same reset twice keeps one.
void Statics::onReset(std::string name, std::function<void()> reset) { resets()[std::move(name)] = std::move(reset); }

void Statics::resetAll() {
  for (auto& [name, reset] : resets()) reset();
}

}  // namespace qv
