#pragma once
// A SQLite VFS for tests that wraps the default one and fails the Nth write, sync or lock from
// the moment it is armed, once or for good. Syncs are not passed on: the tests restart by
// reopening in the same process, never by cutting the power, and stay fast that way.
#include <cstdint>

namespace qv::test {

enum class Fault { Write, Sync, Lock };

class FaultVfs {
 public:
  static constexpr const char* kName = "qv-fault";
  static void install();  // registers it once, not as the default
  // Counts calls of `kind` from now on and fails the nth (1-based), and every later one if
  // forGood. A failed write reports a full disk, a failed sync an I/O error, a failed lock a
  // lock held elsewhere.
  static void arm(Fault kind, int64_t nth, bool forGood);
  static void disarm();  // counting goes on, nothing fails
  static int64_t calls(Fault kind);
  static int64_t failures();
};

}  // namespace qv::test
