/*
 * Forwards SQLite's file and VFS calls to the default VFS, with a check ahead of writes, syncs and
 * locks that can return an error instead. Once install() has registered the VFS, xOpen gives each
 * opened file a record pointing at the wrapper methods, and these reach the real file stored right
 * behind it. Counters and the armed fault live in one process-wide State, so arming affects every
 * file open through this VFS, whichever connection owns it.
 */
#include "FaultVfs.h"

#include <sqlite3.h>

#include <array>
#include <cstring>

namespace qv::test {
namespace {

// `calls` is indexed by the numeric value of Fault, so its size must grow with that enum. `kind`,
// `nth` and `forGood` matter only while `armed` is set.
struct State {
  std::array<int64_t, 3> calls{};
  bool armed = false;
  Fault kind = Fault::Write;
  int64_t nth = 0;
  bool forGood = false;
  int64_t failures = 0;
};

State& state() {
  static State s;
  return s;
}

// True when this call of `kind` is the one to fail (or one after it, for good).
bool failNow(Fault kind) {
  State& s = state();
  // Counted before the armed check, so a disarmed run still yields totals.
  int64_t n = ++s.calls[size_t(kind)];
  if (!s.armed || s.kind != kind) return false;
  // With nth = 3, calls 1 and 2 pass and call 3 fails; call 4 fails only if forGood is set.
  if (n == s.nth || (s.forGood && n > s.nth)) {
    ++s.failures;
    return true;
  }
  return false;
}

// Our file record comes first; the wrapped VFS's record follows it in the same allocation.
struct File {
  // Must stay the first member: SQLite hands back a pointer to it, which of() casts to the whole
  // File.
  sqlite3_file base;
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

// Finds the default VFS, which stays the wrapped one only because ours is not registered as
// default; otherwise each forwarded call would come back here without end.
sqlite3_vfs* realVfs() { return sqlite3_vfs_find(nullptr); }
File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
const sqlite3_io_methods* m(sqlite3_file* f) { return of(f)->real()->pMethods; }

int xClose(sqlite3_file* f) { return m(f)->xClose(of(f)->real()); }
int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return m(f)->xRead(of(f)->real(), p, n, o); }
int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
  // Returns before forwarding, so no part of a failed write reaches the file.
  if (failNow(Fault::Write)) return SQLITE_FULL;
  return m(f)->xWrite(of(f)->real(), p, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) { return m(f)->xTruncate(of(f)->real(), size); }
int xSync(sqlite3_file*, int) { return failNow(Fault::Sync) ? SQLITE_IOERR_FSYNC : SQLITE_OK; }
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return m(f)->xFileSize(of(f)->real(), size); }
int xLock(sqlite3_file* f, int level) {
  if (failNow(Fault::Lock)) return SQLITE_BUSY;
  return m(f)->xLock(of(f)->real(), level);
}
int xUnlock(sqlite3_file* f, int level) { return m(f)->xUnlock(of(f)->real(), level); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return m(f)->xCheckReservedLock(of(f)->real(), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return m(f)->xFileControl(of(f)->real(), op, arg); }
int xSectorSize(sqlite3_file* f) { return m(f)->xSectorSize(of(f)->real()); }
int xDeviceCharacteristics(sqlite3_file* f) { return m(f)->xDeviceCharacteristics(of(f)->real()); }
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** p) {
  return m(f)->xShmMap(of(f)->real(), region, size, extend, p);
}
// Taking the log's write lock is the lock a writer meets in write-ahead mode.
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
  bool takeExclusive = (flags & SQLITE_SHM_LOCK) && (flags & SQLITE_SHM_EXCLUSIVE);
  // The order matters: failNow() counts as it checks, so releases and shared locks must be ruled
  // out first. These locks share one count with xLock.
  if (takeExclusive && failNow(Fault::Lock)) return SQLITE_BUSY;
  return m(f)->xShmLock(of(f)->real(), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) { m(f)->xShmBarrier(of(f)->real()); }
int xShmUnmap(sqlite3_file* f, int deleteFlag) { return m(f)->xShmUnmap(of(f)->real(), deleteFlag); }
int xFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return m(f)->xFetch(of(f)->real(), o, n, p); }
int xUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return m(f)->xUnfetch(of(f)->real(), o, p); }

// Filled by position, so the order must match sqlite3_io_methods. Version 3 tells SQLite that the
// shared-memory and fetch methods are present.
const sqlite3_io_methods kMethods = {3,           xClose,      xRead,       xWrite,    xTruncate,
                                     xSync,       xFileSize,   xLock,       xUnlock,   xCheckReservedLock,
                                     xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock,
                                     xShmBarrier, xShmUnmap,   xFetch,      xUnfetch};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = of(f);
  std::memset(&file->base, 0, sizeof file->base);
  int rc = realVfs()->xOpen(realVfs(), name, file->real(), flags, outFlags);
  // SQLite calls xClose whenever pMethods is set, even after a failed open. Ours is therefore set
  // exactly when the real file set its own, whatever rc says.
  if (file->real()->pMethods) file->base.pMethods = &kMethods;
  return rc;
}

int xDelete(sqlite3_vfs*, const char* name, int syncDir) { return realVfs()->xDelete(realVfs(), name, syncDir); }
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
  return realVfs()->xAccess(realVfs(), name, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return realVfs()->xFullPathname(realVfs(), name, n, out);
}
int xRandomness(sqlite3_vfs*, int n, char* out) { return realVfs()->xRandomness(realVfs(), n, out); }
int xSleep(sqlite3_vfs*, int micros) { return realVfs()->xSleep(realVfs(), micros); }
int xCurrentTime(sqlite3_vfs*, double* out) { return realVfs()->xCurrentTime(realVfs(), out); }
int xGetLastError(sqlite3_vfs*, int n, char* out) { return realVfs()->xGetLastError(realVfs(), n, out); }
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return realVfs()->xCurrentTimeInt64(realVfs(), out); }

}  // namespace

void FaultVfs::install() {
  // Static because SQLite keeps the pointer after registration.
  static sqlite3_vfs vfs{};
  static const bool registered = [] {
    vfs.iVersion = 2;
    // SQLite allocates this many bytes per file, which must hold our record and the real one after
    // it.
    vfs.szOsFile = int(sizeof(File)) + realVfs()->szOsFile;
    vfs.mxPathname = realVfs()->mxPathname;
    vfs.zName = kName;
    vfs.xOpen = xOpen;
    vfs.xDelete = xDelete;
    vfs.xAccess = xAccess;
    vfs.xFullPathname = xFullPathname;
    vfs.xRandomness = xRandomness;
    vfs.xSleep = xSleep;
    vfs.xCurrentTime = xCurrentTime;
    vfs.xGetLastError = xGetLastError;
    vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
    return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
  }();
  (void)registered;
}

void FaultVfs::arm(Fault kind, int64_t nth, bool forGood) {
  State& s = state();
  // Clears the counts of all three kinds, so nth is measured from this call.
  s.calls = {};
  s.armed = true;
  s.kind = kind;
  s.nth = nth;
  s.forGood = forGood;
  s.failures = 0;
}

// Counts and failures stay readable until the next arm().
void FaultVfs::disarm() { state().armed = false; }
int64_t FaultVfs::calls(Fault kind) { return state().calls[size_t(kind)]; }
int64_t FaultVfs::failures() { return state().failures; }

}  // namespace qv::test
