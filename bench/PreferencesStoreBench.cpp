#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/PreferencesStore.h"

using engine::PreferencesStore;

namespace {

// A store file in a fresh temp folder, removed when the benchmark ends.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cladeworks-prefs-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) _path = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  std::filesystem::path File() const { return _path / "prefs.sqlite"; }

 private:
  std::filesystem::path _path;
};

std::vector<std::string> Keys(int count) {
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) keys.push_back("SYRINGE_KEY_" + std::to_string(i));
  return keys;
}

// Writes `count` keys (a third of each kind) with values that differ from the previous round's.
void ChangeKeys(PreferencesStore& store, const std::vector<std::string>& keys, int round) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    switch (i % 3) {
      case 0:
        store.SetInt(keys[i], round);
        break;
      case 1:
        store.SetFloat(keys[i], static_cast<float>(round) * 0.25f);
        break;
      default:
        store.SetString(keys[i], "value " + std::to_string(round));
    }
  }
}

// The end-of-frame write: `range(0)` keys changed since the last flush.
void BM_FlushChangedKeys(benchmark::State& state) {
  engine::LogCapture quiet;
  BenchFolder folder;
  auto store = PreferencesStore::Open(folder.File());
  const std::vector<std::string> keys = Keys(static_cast<int>(state.range(0)));
  int round = 0;
  ChangeKeys(*store, keys, ++round);
  store->Flush();
  for (auto _ : state) {
    state.PauseTiming();
    ChangeKeys(*store, keys, ++round);
    state.ResumeTiming();
    if (!store->Flush()) state.SkipWithError("flush failed");
  }
}
BENCHMARK(BM_FlushChangedKeys)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

// An explicit save of one changed key: flush plus the checkpoint that fsyncs.
void BM_SaveOneChangedKey(benchmark::State& state) {
  engine::LogCapture quiet;
  BenchFolder folder;
  auto store = PreferencesStore::Open(folder.File());
  const std::vector<std::string> keys = Keys(1000);
  ChangeKeys(*store, keys, 0);
  store->Save();
  int round = 0;
  for (auto _ : state) {
    store->SetInt(keys[0], ++round);
    if (!store->Save()) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveOneChangedKey)->Unit(benchmark::kMicrosecond);

// Start-up: open, integrity check and load of a store with 1,000 entries.
void BM_OpenStoreWith1000Entries(benchmark::State& state) {
  engine::LogCapture quiet;
  BenchFolder folder;
  ChangeKeys(*PreferencesStore::Open(folder.File()), Keys(1000), 1);
  for (auto _ : state) {
    auto store = PreferencesStore::Open(folder.File());
    benchmark::DoNotOptimize(store->HasKey("SYRINGE_KEY_0"));
  }
}
BENCHMARK(BM_OpenStoreWith1000Entries)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
