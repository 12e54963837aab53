#pragma once

#include <string>
#include <vector>

namespace engine {

// The device's preferred interface languages, most preferred first, as lower-case ISO 639 codes with an
// optional region ("ca", "pt-br"). Read from SDL's preferred locales, then from the LANG / LC_ALL / LC_
// MESSAGES environment on systems where SDL knows none. Empty when the system tells nothing.
class SystemLocale {
 public:
  static std::vector<std::string> PreferredLanguages();
  // "pt_BR.UTF-8" or "pt-BR" → "pt-br"; "C" and "POSIX" → "".
  static std::string Normalise(std::string_view locale);
};

}  // namespace engine
