// The prefs store on a real file: 10,000 durable writes (each its own
// transaction, synced before it returns) and 10,000 reads of those keys; and
// the string-array encoding of 100 elements, encoded and decoded.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/Extension_Prefs.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace {
using namespace qv;
namespace fs = std::filesystem;

constexpr int kEntries = 10000;

std::vector<std::string> keys() {
  std::vector<std::string> out;
  for (int i = 0; i < kEntries; ++i) out.push_back("level" + std::to_string(i) + "_best");
  return out;
}

// A fresh database beside the build, on the disk the game's store would use
// (not a memory file system, where a sync costs nothing).
class StoreFile {
 public:
  StoreFile() : folder_(fs::current_path() / "bench-prefs") {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~StoreFile() { fs::remove_all(folder_); }
  std::string path() const { return (folder_ / "prefs.db").string(); }

 private:
  fs::path folder_;
};

// One iteration is one write; each run writes every key once.
void BM_PrefsDurableWrite(benchmark::State& state) {
  Log::setConsole(false);
  StoreFile file;
  auto store = PrefsStore::open(file.path());
  const auto names = keys();
  size_t i = 0;
  for (auto _ : state) {
    if (!store->setInt(names[i % names.size()], int32_t(i))) state.SkipWithError("a write failed");
    ++i;
  }
}
BENCHMARK(BM_PrefsDurableWrite)->Iterations(kEntries)->Unit(benchmark::kMicrosecond);

void BM_PrefsRead(benchmark::State& state) {
  Log::setConsole(false);
  StoreFile file;
  auto store = PrefsStore::open(file.path());
  const auto names = keys();
  for (size_t i = 0; i < names.size(); ++i) store->setInt(names[i], int32_t(i));
  size_t i = 0;
  int64_t sum = 0;
  for (auto _ : state) {
    sum += store->getInt(names[i % names.size()], -1);
    ++i;
  }
  benchmark::DoNotOptimize(sum);
  int64_t expected = int64_t(kEntries) * (kEntries - 1) / 2;
  if (sum != expected) state.SkipWithError("a read gave the wrong value");
}
BENCHMARK(BM_PrefsRead)->Iterations(kEntries)->Unit(benchmark::kMicrosecond);

std::vector<std::optional<std::string>> hundredElements() {
  std::vector<std::optional<std::string>> out;
  for (int i = 0; i < 100; ++i) out.push_back("skin_" + std::to_string(i) + (i % 3 ? "_unlocked" : ""));
  return out;
}

void BM_StringArrayEncode(benchmark::State& state) {
  Log::setConsole(false);
  const auto values = hundredElements();
  for (auto _ : state) {
    auto text = Extension_Prefs::EncodeStringArray("skins", values);
    if (!text) state.SkipWithError("the array was refused");
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_StringArrayEncode)->Unit(benchmark::kMicrosecond);

void BM_StringArrayDecode(benchmark::State& state) {
  Log::setConsole(false);
  const std::string text = *Extension_Prefs::EncodeStringArray("skins", hundredElements());
  for (auto _ : state) {
    auto values = Extension_Prefs::DecodeStringArray("skins", text);
    if (values.size() != 100) state.SkipWithError("the array did not read back");
    benchmark::DoNotOptimize(values);
  }
}
BENCHMARK(BM_StringArrayDecode)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
