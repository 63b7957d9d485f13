/*
 * Keeps named hooks in one process-wide list and runs them once per run. Both adding and running
 * first make sure a reset is registered, which clears the mark but leaves the list. The hooks run
 * from a copy, in list order or shuffled.
 */
#include "platform/runtime/StartupHooks.h"

#include <algorithm>
#include <random>

#include "platform/runtime/Statics.h"

namespace qv {

namespace {
bool ran = false;

void registerReset() {
  static const bool registered = [] {
    Statics::onReset("StartupHooks::ran", [] { ran = false; });
    return true;
  }();
  (void)registered;
}
}  // namespace

std::vector<StartupHooks::Entry>& StartupHooks::entries() {
  // Built on first use, so hooks can be added even during static initialization.
  static std::vector<Entry> list;
  return list;
}

void StartupHooks::add(std::string name, Hook hook) {
  registerReset();
  auto& list = entries();
  auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.name == name; });
  if (it != list.end()) it->hook = std::move(hook);
  else list.push_back({std::move(name), std::move(hook)});
}

void StartupHooks::remove(const std::string& name) {
  auto& list = entries();
  std::erase_if(list, [&](const Entry& e) { return e.name == name; });
}

std::vector<std::string> StartupHooks::names() {
  std::vector<std::string> out;
  for (const Entry& e : entries()) out.push_back(e.name);
  return out;
}

void StartupHooks::runOnce(Random* shuffle) {
  registerReset();
  if (ran) return;
  // Marked before the hooks run, so a hook that calls runOnce returns at once instead of starting
  // them all again.
  ran = true;
  // A copy: a hook may register or remove hooks while the others run.
  std::vector<Entry> order = entries();
  if (shuffle) {
    std::mt19937_64 engine(shuffle->next());
    std::shuffle(order.begin(), order.end(), engine);
  }
  for (const Entry& e : order)
    if (e.hook) e.hook();
}

bool StartupHooks::hasRun() { return ran; }

}  // namespace qv
