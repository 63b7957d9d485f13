#pragma once
// The process-wide prefs store the framework reads and writes. The application installs the
// store for its database at start-up; tests install an in-memory one.
#include <memory>

#include "platform/prefs/PrefsStore.h"

namespace qv {

class Prefs {
 public:
  // The installed store; when none is, a fresh in-memory store is installed first.
  static PrefsStore& store();
  // Replaces the current store (nullptr: the next store() call makes an in-memory one). References
  // from earlier store() calls are invalid afterwards.
  static void install(std::unique_ptr<PrefsStore> store);
};

}  // namespace qv
