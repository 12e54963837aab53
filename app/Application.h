#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/CommandLine.h"

namespace engine {
class Renderer;
class RenderSystem;
class Resources;
class SceneDrawing;
class TypeRegistry;
class Window;
class World;
}  // namespace engine

namespace cladeworks {

// Puts the engine together for one run of the game: content, component types, platform systems, the
// main scene, and the frame loop — in a window with real time, or headless with a fixed delta.
class Application {
 public:
  explicit Application(CommandLine options);
  ~Application();

  // Runs until the frame count is reached or the app is asked to quit; the process exit code.
  int Run();

  // The same run in steps, for a host that owns the frame loop (the browser): Begin once, then Frame
  // until it returns false (frame count reached or quit asked), then End, which quits the world.
  bool Begin();
  bool Frame();
  void End();
  engine::World* GetWorld() const { return _world.get(); }

  // The content folder: --content, else the one next to the executable, else the source tree's.
  static std::filesystem::path FindContent(const CommandLine& options);
  static bool HasDisplay();

 private:
  bool Setup();
  void LogFrameRate() const;
  bool OpenWindow();
  bool AddSystems();
  void ReportProgress(std::uint64_t now, double frequency);
  void ReportStatus(double seconds, std::int64_t frames) const;

  CommandLine _options;
  bool _headless = false;
  std::uint64_t _seed = 0;
  float _delta = 0.0f;  // 0: real time
  std::uint64_t _lastCounter = 0;
  std::uint64_t _startCounter = 0;
  std::int64_t _startFrame = 0;
  std::uint64_t _lastReport = 0;  // counter at the last status line of an endless headless run
  std::int64_t _reportedFrame = 0;
  std::filesystem::path _dataDirectory;
  // Declared before the world so that the world (and every GL resource its components hold) goes first.
  std::unique_ptr<engine::Window> _window;
  std::unique_ptr<engine::Renderer> _renderer;
  std::shared_ptr<engine::TypeRegistry> _types;
  std::shared_ptr<engine::Resources> _resources;
  std::unique_ptr<engine::World> _world;
  std::unique_ptr<engine::SceneDrawing> _drawing;
};

}  // namespace cladeworks
