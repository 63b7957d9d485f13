/*
 * Keeps the process-wide store in one owning pointer.
 */
#include "platform/prefs/Prefs.h"

namespace qv {
namespace {

// Built on first call, so static initialisers elsewhere can use it.
std::unique_ptr<PrefsStore>& current() {
  static std::unique_ptr<PrefsStore> store;
  return store;
}

}  // namespace

PrefsStore& Prefs::store() {
  if (!current()) current() = PrefsStore::open(":memory:");
  return *current();
}

void Prefs::install(std::unique_ptr<PrefsStore> store) { current() = std::move(store); }

}  // namespace qv
