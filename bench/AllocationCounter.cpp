/*
 * Replaces the global operator new and delete so that allocations are counted and, while recording
 * is on, their call stacks are kept in a fixed table. The new operators go through allocate() or
 * allocateAligned(), which count, call record() and then take memory that free() can release, so
 * the deletes need nothing more. Printing groups equal stacks and has addr2line name the program's
 * own frames. The counters are atomics shared by all threads, but a table slot is filled without
 * further synchronisation, so print or forget stacks only while no other thread is recording.
 */
#include "bench/AllocationCounter.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {
// Constant-initialised, so it is ready even for allocations made by other static objects'
// constructors.
std::atomic<uint64_t> g_allocations{0};

constexpr int kStackDepth = 24;
constexpr int kMaxStacks = 4096;
struct Stack {
  void* frames[kStackDepth];
  int depth;
  std::size_t size;
};
Stack g_stacks[kMaxStacks];
std::atomic<int> g_stackCount{0};
std::atomic<bool> g_recording{false};
thread_local bool t_inRecord = false;  // backtrace() may allocate the first time

void record(std::size_t size) {
  if (!g_recording.load(std::memory_order_relaxed) || t_inRecord) return;
  // Each caller gets a slot of its own. The count runs on past the table: after 5000 recorded
  // allocations it reads 5000, while only slots 0 to 4095 hold stacks.
  int slot = g_stackCount.fetch_add(1, std::memory_order_relaxed);
  if (slot >= kMaxStacks) return;
  t_inRecord = true;
  g_stacks[slot].depth = backtrace(g_stacks[slot].frames, kStackDepth);
  g_stacks[slot].size = size;
  t_inRecord = false;
}

// Runs addr2line on the program's frames gathered so far (file and line,
// inlined calls included) and empties the list.
void symbolise(std::string& program) {
  if (program.empty()) return;
  // The child process writes to the same stderr, so lines already printed must go out first.
  std::fflush(stderr);
  // pclose() waits for addr2line to finish, which keeps its lines ahead of whatever is printed
  // next.
  if (FILE* pipe = popen((program + " 1>&2").c_str(), "r")) pclose(pipe);
  program.clear();
}

// One stack, innermost first, without the counter's own frames: the program's
// frames with file and line, a library's by its name.
void printStack(const Stack& stack) {
  std::string program;
  for (int i = 1; i < stack.depth; ++i) {
    Dl_info info{};
    if (!dladdr(stack.frames[i], &info) || !info.dli_fname) continue;
    // A return address points past its call; one byte back lands on the call's line.
    auto offset = reinterpret_cast<std::uintptr_t>(stack.frames[i]) - reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1;
    std::string_view file = info.dli_fname;
    if (file.find("bench_") != std::string_view::npos || file.find("test_") != std::string_view::npos) {
      // Neighbouring program frames share one addr2line call; a library frame in between flushes
      // them first, so the order of the stack is kept.
      if (program.empty()) program = std::string("addr2line -f -C -i -p -e ") + info.dli_fname;
      char hex[32];
      std::snprintf(hex, sizeof hex, " 0x%zx", std::size_t(offset));
      program += hex;
    } else {
      symbolise(program);
      std::fprintf(stderr, "%s (%s)\n", info.dli_sname ? info.dli_sname : "?", info.dli_fname);
    }
  }
  symbolise(program);
}

// Sizes are left out, so one call path that asks for different sizes forms a single group.
bool sameStack(const Stack& a, const Stack& b) {
  return a.depth == b.depth && std::equal(a.frames, a.frames + a.depth, b.frames);
}

void* allocate(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  record(size);
  // malloc(0) may return null, which would look like a failure here, so an empty request asks for
  // one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  record(size);
  // posix_memalign refuses alignments below the size of a pointer, so 4 is raised to 8 on a 64-bit
  // machine.
  const std::size_t a = std::max(std::size_t(align), sizeof(void*));
  void* p = nullptr;
  if (posix_memalign(&p, a, size ? size : 1) == 0) return p;
  throw std::bad_alloc();
}

// Turns the exception into the null result that the nothrow forms of operator new must give.
template <class F>
void* orNull(F&& allocateOrThrow) noexcept {
  try {
    return allocateOrThrow();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
}  // namespace

namespace qv::bench {
uint64_t allocationCount() { return g_allocations.load(std::memory_order_relaxed); }

void recordStacks(bool on) {
  if (on) {
    t_inRecord = true;  // load the unwinder now, outside any measured window
    void* warm[2];
    backtrace(warm, 2);
    t_inRecord = false;
  }
  g_recording.store(on, std::memory_order_relaxed);
}

uint64_t recordedStacks() { return uint64_t(g_stackCount.load(std::memory_order_relaxed)); }

void forgetRecordedStacksAfter(uint64_t count) {
  // Moves the count back, so the next recordings overwrite the dropped slots: with 14 recorded and
  // a count of 10, slots 10 to 13 are reused. A count at or above the present one changes nothing.
  if (count < recordedStacks()) g_stackCount.store(int(count), std::memory_order_relaxed);
}

void printRecordedStacks() {
  // Printing allocates through these same operators, so recording is off until the end, then put
  // back as it was.
  bool was = g_recording.exchange(false);
  const int count = std::min(g_stackCount.load(), kMaxStacks);
  std::fprintf(stderr, "%d allocations recorded%s\n", g_stackCount.load(),
               g_stackCount.load() > kMaxStacks ? " (the first ones kept)" : "");
  // Each distinct stack once, with how often it was seen, in order of first sight.
  std::vector<bool> shown(std::size_t(count), false);
  for (int i = 0; i < count; ++i) {
    if (shown[std::size_t(i)]) continue;
    int seen = 0;
    std::size_t bytes = 0;
    // Starting at i lets a stack count itself: for A, B, A the first pass reports A twice and the
    // second B once.
    for (int j = i; j < count; ++j)
      if (!shown[std::size_t(j)] && sameStack(g_stacks[i], g_stacks[j])) {
        shown[std::size_t(j)] = true;
        ++seen;
        bytes += g_stacks[j].size;
      }
    std::fprintf(stderr, "--- %d allocation(s), %zu bytes in all\n", seen, bytes);
    printStack(g_stacks[i]);
  }
  g_stackCount.store(0);
  g_recording.store(was);
}
}  // namespace qv::bench

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
// The non-throwing forms (std::stable_sort's buffer, for one) must pair with the free below too.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return orNull([&] { return allocate(size); }); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return orNull([&] { return allocate(size); }); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return orNull([&] { return allocateAligned(size, align); });
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return orNull([&] { return allocateAligned(size, align); });
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
