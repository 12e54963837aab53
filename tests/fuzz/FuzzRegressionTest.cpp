#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzEntry.h"

namespace {

namespace fs = std::filesystem;

using Target = int (*)(const std::uint8_t*, std::size_t);

// What each fuzz target starts from (tools/fuzz.sh picks the same files): content of its kind from
// content/ and tests/data/, and tests/data/fuzz/<target>/, which holds hand-made seeds and every input
// that once crashed a target. Running them all here keeps those crashes fixed in every build.
struct FuzzTarget {
  const char* name;
  Target run;
  std::vector<std::string> extensions;  // of seed files taken from content/ and tests/data/
};

void PrintTo(const FuzzTarget& target, std::ostream* out) {
  *out << target.name;
}

constexpr std::uintmax_t kMaxSeedBytes = 32 * 1024;

std::vector<fs::path> InputsOf(const FuzzTarget& target) {
  std::vector<fs::path> inputs;
  for (const auto& entry :
       fs::recursive_directory_iterator(fs::path(CLADEWORKS_TEST_DATA_DIR) / "fuzz" / target.name))
    if (entry.is_regular_file()) inputs.push_back(entry.path());
  for (const fs::path& root : {fs::path(CLADEWORKS_CONTENT_DIR), fs::path(CLADEWORKS_TEST_DATA_DIR)}) {
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file() || entry.file_size() > kMaxSeedBytes) continue;
      for (const std::string& extension : target.extensions)
        if (entry.path().extension() == extension && entry.path().parent_path().filename() != target.name)
          inputs.push_back(entry.path());
    }
  }
  return inputs;
}

class FuzzInputs : public testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzInputs, SeedsAndKeptCrashesRunCleanly) {
  const std::vector<fs::path> inputs = InputsOf(GetParam());
  EXPECT_GE(inputs.size(), 1u);
  for (const fs::path& input : inputs) {
    SCOPED_TRACE(input.string());
    std::ifstream file(input, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_EQ(GetParam().run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, FuzzInputs,
    testing::Values(FuzzTarget{"content_json", fuzzing::ContentJson, {".json", ".controller"}},
                    FuzzTarget{"object_builder", fuzzing::ObjectBuilder, {".prefab", ".scene"}},
                    FuzzTarget{"replay_reader", fuzzing::ReplayReader, {".jsonl"}},
                    FuzzTarget{"stored_values", fuzzing::StoredValues, {}}),
    [](const testing::TestParamInfo<FuzzTarget>& info) { return info.param.name; });

}  // namespace
