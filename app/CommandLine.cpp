/*
 * Turns the program's arguments into a CommandLine, or into a message saying what was wrong.
 * Options that take a value are looked up in a table of setters, each of which checks its text and
 * stores it only if it is acceptable; plain flags are handled in the loop. Parsing stops at the
 * first error and then returns no options at all, so a caller never sees a half-filled result.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

namespace cladeworks {
namespace {

// The whole text has to be the number: "12" passes, while "12x", " 12", "+12" and an empty text
// fail, as does a value too large for T.
template <class T>
bool ParseNumber(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && ptr == end;
}

bool ParseScreenshot(const std::string& text, ScreenshotRequest& request) {
  // Split at the first colon, so the file name may contain more of them: "120:out/a.png" is frame
  // 120 and out/a.png. "120:" is refused for lack of a file.
  const auto colon = text.find(':');
  if (colon == std::string::npos || colon + 1 >= text.size()) return false;
  request.file = text.substr(colon + 1);
  return ParseNumber(text.substr(0, colon), request.frame) && request.frame > 0;
}

}  // namespace

// Written by hand, apart from the table in ParseCommandLine: a new option has to be added in both
// places.
std::string Usage() {
  return "usage: cladeworks [options]\n"
         "  --headless               run without a window (also chosen when no display exists)\n"
         "  --frames N               stop after N frames\n"
         "  --delta SECONDS          fixed frame time (default 1/60 when headless)\n"
         "  --seed S                 seed of every random number of the run\n"
         "  --data-dir DIR           where progress is kept (default: the user's data directory)\n"
         "  --content DIR            the game's content folder\n"
         "  --scene PATH             play another scene of the content (e.g. Demo/Demo)\n"
         "  --screenshot-at F:FILE   write frame F as a PNG file (repeatable)\n"
         "  --record FILE            record the input of this run\n"
         "  --replay FILE            feed a recorded input back\n"
         "  --help                   this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine options;
  using Setter = std::function<bool(const std::string&)>;
  // The setters write to options by reference. In each one the comma expression stores the value
  // after the checks have passed and then yields true. A repeated option overwrites the earlier
  // value, except for screenshots, which add up.
  const std::map<std::string, Setter> withValue = {
      {"--frames",
       [&](const std::string& v) {
         int n = 0;
         return ParseNumber(v, n) && n >= 0 && (options.frames = n, true);
       }},
      {"--delta",
       [&](const std::string& v) {
         float d = 0;
         // stof throws when there is no number or it is out of range, and it stops quietly at
         // trailing text; the used count catches that, so "0.1s" is refused.
         try {
           std::size_t used = 0;
           d = std::stof(v, &used);
           if (used != v.size()) return false;
         } catch (...) {
           return false;
         }
         // More than 0 and at most one second. A "nan" that stof accepts fails both comparisons.
         return d > 0.0f && d <= 1.0f && (options.delta = d, true);
       }},
      {"--seed",
       [&](const std::string& v) {
         std::uint64_t s = 0;
         return ParseNumber(v, s) && (options.seed = s, true);
       }},
      {"--data-dir", [&](const std::string& v) { return !v.empty() && (options.dataDir = v, true); }},
      {"--content", [&](const std::string& v) { return !v.empty() && (options.contentDir = v, true); }},
      {"--scene", [&](const std::string& v) { return !v.empty() && (options.scene = v, true); }},
      {"--screenshot-at",
       [&](const std::string& v) {
         ScreenshotRequest request;
         return ParseScreenshot(v, request) && (options.screenshots.push_back(request), true);
       }},
      {"--record", [&](const std::string& v) { return !v.empty() && (options.recordFile = v, true); }},
      {"--replay", [&](const std::string& v) { return !v.empty() && (options.replayFile = v, true); }},
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--headless") {
      options.headless = true;
    } else if (argument == "--help" || argument == "-h") {
      // Only noted: the remaining arguments are still parsed, and a bad one still gives an error.
      options.help = true;
    } else if (auto setter = withValue.find(argument); setter != withValue.end()) {
      if (i + 1 >= arguments.size()) return {std::nullopt, argument + " needs a value"};
      // The next argument is taken as the value whatever it looks like, even if it starts with
      // dashes. The increment also makes the message below quote that value.
      if (!setter->second(arguments[++i]))
        return {std::nullopt, "bad value for " + argument + ": '" + arguments[i] + "'"};
    } else {
      return {std::nullopt, "unknown option '" + argument + "'"};
    }
  }
  if (options.recordFile && options.replayFile && *options.recordFile == *options.replayFile)
    return {std::nullopt, "--record and --replay name the same file"};
  return {options, ""};
}

}  // namespace cladeworks
