#pragma once

#include <filesystem>
#include <memory>

#include "app/CommandLine.h"

namespace engine {
class World;
class Resources;
class TypeRegistry;
}  // namespace engine

namespace cladeworks {

// Puts the engine together for one run of the game: content, component types, platform systems, the
// main scene, and the frame loop (headless with a fixed delta, or in a window).
class Application {
 public:
  explicit Application(CommandLine options);
  ~Application();

  // Runs until the frame count is reached or the app is asked to quit; the process exit code.
  int Run();

  // The content folder: --content, else the one next to the executable, else the source tree's.
  static std::filesystem::path FindContent(const CommandLine& options);

 private:
  bool Setup();
  int RunHeadless();

  CommandLine _options;
  std::shared_ptr<engine::TypeRegistry> _types;
  std::shared_ptr<engine::Resources> _resources;
  std::unique_ptr<engine::World> _world;
};

}  // namespace cladeworks
