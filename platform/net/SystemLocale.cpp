/*
 * Lists the user's languages from SDL or, failing that, from the environment, with each code
 * passed through Normalise.
 */
#include "platform/net/SystemLocale.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

namespace engine {

std::string SystemLocale::Normalise(std::string_view locale) {
  // Cuts off encoding and modifier: "ca_ES@valencia" ends as "ca-es", and "C.UTF-8" becomes "C"
  // and so an empty result.
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.empty() || locale == "C" || locale == "POSIX") return {};
  std::string code(locale);
  std::replace(code.begin(), code.end(), '_', '-');
  std::transform(code.begin(), code.end(), code.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  return code;
}

std::vector<std::string> SystemLocale::PreferredLanguages() {
  std::vector<std::string> languages;
  // SDL returns a single allocation, so one SDL_free releases it all. The array ends at an entry
  // whose language is null.
  std::unique_ptr<SDL_Locale, void (*)(void*)> locales(SDL_GetPreferredLocales(), SDL_free);
  for (const SDL_Locale* locale = locales.get(); locale && locale->language; ++locale) {
    std::string code = Normalise(locale->language);
    if (code.empty()) continue;
    if (locale->country) code += "-" + Normalise(locale->country);
    languages.push_back(std::move(code));
  }
  if (!languages.empty()) return languages;
  // The first variable giving a usable code wins; "C" in LC_ALL moves on to the next.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    std::string code = Normalise(value);
    if (!code.empty()) {
      languages.push_back(std::move(code));
      break;
    }
  }
  return languages;
}

}  // namespace engine
