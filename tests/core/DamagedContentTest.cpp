/*
 * Feeds damaged prefab text through the real load and build path and checks both the log line and
 * what survives. Each case is written to a temporary folder that serves as the world's resource
 * root, loaded as a prefab and, if that succeeds, instantiated. A case that builds must still
 * yield a Recorder with its label intact, which shows that one bad value does not take its
 * neighbours with it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "tests/core/CoreTestComponents.h"
#include "tests/support/TempFolder.h"

using coretest::Recorder;
using engine::GameObject;

namespace {

// Damaged templates, as a broken generator or a bad merge would leave them. None may abort the game:
// each gives a line naming the file and the place, and whatever can still be built is built.
struct DamagedCase {
  const char* name;
  const char* text;
  // Matched as a substring of a captured line, so a case may give just the part that matters.
  const char* message;
  bool builds;  // false: the file cannot be read at all and loads as absent
};

// Found by GoogleTest through argument-dependent lookup; failures then print the case name instead
// of the raw struct.
void PrintTo(const DamagedCase& c, std::ostream* out) {
  *out << c.name;
}

class DamagedTemplate : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedTemplate, LogsTheFileAndThePlaceAndBuildsTheRest) {
  const DamagedCase& c = GetParam();
  testsupport::TempFolder folder;
  std::filesystem::create_directories(folder.Path() / "Damaged");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // load. Binary mode keeps the bytes, and with them the reported columns, exactly as written.
  std::ofstream(folder.Path() / "Damaged" / "Case.prefab", std::ios::binary) << c.text;
  engine::World world{
      {.types = coretest::Types(), .resources = std::make_shared<engine::Resources>(folder.Path())}};
  // Must exist before the load, because some cases are reported while parsing and never reach
  // Instantiate.
  engine::LogCapture log;

  const auto prefab = world.GetResources()->Load<engine::Prefab>("Damaged/Case");
  GameObject* built = prefab ? world.Instantiate(*prefab) : nullptr;

  EXPECT_TRUE(log.Contains(c.message)) << (log.Lines().empty() ? "no log line" : log.Lines().back().message);
  ASSERT_EQ(built != nullptr, c.builds);
  if (!built) return;
  auto* recorder = built->GetComponent<Recorder>();
  ASSERT_NE(recorder, nullptr);
  EXPECT_EQ(recorder->label, "kept") << "the undamaged values still load";
}

// The size of a number decides how far it gets: 1e999 does not fit a double, so the whole file is
// unreadable, while 1e300 parses and is refused only when it meets the float field. Columns count
// from 1: in the 1e999 case the opening bracket is column 30 and the number starts at 31.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedTemplate,
    testing::Values(
        DamagedCase{"NameNotAString",
                    R"({"name": 5, "components": [{"type": "Recorder", "fields": {"label": "kept"}}]})",
                    "Damaged/Case: object 'GameObject': \"name\" must be a string, not 5", true},
        DamagedCase{"ChildNameNotAString",
                    R"({"name": "Root", "components": [{"type": "Recorder", "fields": {"label": "kept"}}],
                        "children": [{"name": {"x": 1}}]})",
                    "object 'Root/GameObject': \"name\" must be a string", true},
        DamagedCase{"NumberBeyondDouble", R"({"name": "Root", "position": [1e999, 0, 0]})",
                    "Case.prefab:1:31: out-of-range number 1e999", false},
        DamagedCase{"NumberBeyondFloat",
                    R"({"name": "Root", "position": [1e300, 0, 0],
                        "components": [{"type": "Recorder", "fields": {"label": "kept"}}]})",
                    "object 'Root': field 'position': number 1e+300 is out of range", true},
        DamagedCase{"LayerBeyondInt",
                    R"({"name": "Root", "layer": 99999999999,
                        "components": [{"type": "Recorder", "fields": {"label": "kept"}}]})",
                    "object 'Root': unknown layer 99999999999", true},
        DamagedCase{"InvalidUtf8", "{\"name\": \"R\xff\"}", "Case.prefab:1:12: invalid UTF-8", false}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

}  // namespace
