#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/CommandLine.h"

namespace engine {
class Renderer;
class RenderSystem;
class Resources;
class TypeRegistry;
class Window;
class World;
}  // namespace engine

namespace cladeworks {

class SceneDrawing;

// Puts the engine together for one run of the game: content, component types, platform systems, the
// main scene, and the frame loop — in a window with real time, or headless with a fixed delta.
class Application {
 public:
  explicit Application(CommandLine options);
  ~Application();

  // Runs until the frame count is reached or the app is asked to quit; the process exit code.
  int Run();

  // The content folder: --content, else the one next to the executable, else the source tree's.
  static std::filesystem::path FindContent(const CommandLine& options);
  static bool HasDisplay();

 private:
  bool Setup();
  bool OpenWindow();
  bool AddSystems();
  void RunFrames();
  void ReportStatus(double seconds, std::int64_t frames) const;

  CommandLine _options;
  bool _headless = false;
  std::uint64_t _seed = 0;
  float _delta = 0.0f;  // 0: real time
  std::filesystem::path _dataDirectory;
  // Declared before the world so that the world (and every GL resource its components hold) goes first.
  std::unique_ptr<engine::Window> _window;
  std::unique_ptr<engine::Renderer> _renderer;
  std::shared_ptr<engine::TypeRegistry> _types;
  std::shared_ptr<engine::Resources> _resources;
  std::unique_ptr<engine::World> _world;
  std::unique_ptr<SceneDrawing> _drawing;
};

}  // namespace cladeworks
