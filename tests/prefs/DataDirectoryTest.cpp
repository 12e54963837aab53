/*
 * Checks how the data folder is chosen and created. A table of cases sets HOME and XDG_DATA_HOME
 * for one round each, resolves the folder and compares it with the expected path inside a fresh
 * temp folder. A last test makes creation impossible and expects a log line and a folder that is
 * not ready, not an exception.
 */
#include "platform/prefs/DataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/core/Log.h"
#include "tests/prefs/TempFolder.h"

using engine::DataDirectory;

namespace {

// Sets or clears an environment variable for one scope, then puts back what was there.
class ScopedEnv {
 public:
  // Keeps the name as a bare pointer, so it must outlive the object; string literals do. An empty
  // value is set as an empty variable, which is a different case from unsetting it.
  ScopedEnv(const char* name, const std::optional<std::string>& value) : _name(name) {
    // The old value is copied before setenv, which may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) _old = old;
    if (value) setenv(name, value->c_str(), 1);
    if (!value) unsetenv(name);
  }
  ~ScopedEnv() {
    if (_old) setenv(_name, _old->c_str(), 1);
    if (!_old) unsetenv(_name);
  }
  // A copy would restore the variable a second time when it is destroyed.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* _name;
  // Empty when the variable was not set before, so the destructor unsets it again.
  std::optional<std::string> _old;
};

// Paths starting with '/' are placed inside the test's temp folder; others are used as they are.
struct Case {
  const char* name;
  const char* overrideDir;  // null: no --data-dir
  const char* xdgDataHome;  // null: unset
  const char* expected;
};

const Case kCases[] = {
    {"override wins", "/profile-2", "/xdg", "/profile-2"},
    {"XDG_DATA_HOME", nullptr, "/xdg", "/xdg/cladeworks"},
    {"XDG_DATA_HOME unset", nullptr, nullptr, "/home/.local/share/cladeworks"},
    {"XDG_DATA_HOME empty", nullptr, "", "/home/.local/share/cladeworks"},
    {"XDG_DATA_HOME relative is ignored", nullptr, "relative/data", "/home/.local/share/cladeworks"},
};

// Null stays "not given". An empty string has the terminator as its first character, so it is
// passed on unchanged and not turned into the folder's path.
std::optional<std::string> InFolder(const TempFolder& folder, const char* path) {
  if (!path) return std::nullopt;
  return path[0] == '/' ? folder.Path().string() + path : std::string(path);
}

}  // namespace

TEST(DataDirectory, ResolvesByOverrideThenXdgRulesAndCreatesTheFolder) {
  for (const Case& test : kCases) {
    SCOPED_TRACE(test.name);
    TempFolder folder;
    ScopedEnv home("HOME", InFolder(folder, "/home"));
    ScopedEnv xdg("XDG_DATA_HOME", InFolder(folder, test.xdgDataHome));

    // A case without an override passes an empty path, which has to count as no override.
    const DataDirectory dir = DataDirectory::Resolve(InFolder(folder, test.overrideDir).value_or(""));
    EXPECT_EQ(dir.Path(), *InFolder(folder, test.expected));
    EXPECT_TRUE(dir.IsReady());
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path()));
    EXPECT_EQ(dir.File("prefs.sqlite"), dir.Path() / "prefs.sqlite");
  }
}

TEST(DataDirectory, FolderThatCannotBeCreatedIsReportedNotThrown) {
  TempFolder folder;
  // A regular file stands where a parent folder would be needed, so creating the path below it
  // fails whatever the user's rights.
  WriteFile(folder.Path() / "file", "x");
  const std::filesystem::path below = folder.Path() / "file" / "profile";

  engine::LogCapture capture;
  const DataDirectory dir = DataDirectory::Resolve(below);
  EXPECT_FALSE(dir.IsReady());
  // The requested path is kept even though it could not be created.
  EXPECT_EQ(dir.Path(), below);
  EXPECT_TRUE(capture.Contains("cannot create " + below.string()));
}
