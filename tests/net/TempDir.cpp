/*
 * Creates a uniquely named directory and deletes it again, with an empty path meaning that
 * creation failed.
 */
#include "tests/net/TempDir.h"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "cladeworks-net-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern then holds the real name.
  if (mkdtemp(pattern.data()) != nullptr) _path = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
}

}  // namespace test
