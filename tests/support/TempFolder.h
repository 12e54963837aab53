#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace testsupport {

// A fresh folder under the system's temp folder, removed with everything in it at the end of the test.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "cladeworks") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data())) _path = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

}  // namespace testsupport
