/*
 * Turns the command line into options and hands them to the application or, in an Emscripten
 * build, to the browser loop, whose result becomes the exit code; a parse error exits with 2, help
 * with 0.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"
#if defined(__EMSCRIPTEN__)
#include "app/BrowserMainLoop.h"
#endif

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const cladeworks::ParseResult parsed = cladeworks::ParseCommandLine(arguments);
  if (!parsed.options) {
    std::fprintf(stderr, "cladeworks: %s\n%s", parsed.error.c_str(), cladeworks::Usage().c_str());
    return 2;
  }
  if (parsed.options->help) {
    std::printf("%s", cladeworks::Usage().c_str());
    return 0;
  }
#if defined(__EMSCRIPTEN__)
  return cladeworks::RunInBrowser(*parsed.options);
#else
  cladeworks::Application application(*parsed.options);
  return application.Run();
#endif
}
