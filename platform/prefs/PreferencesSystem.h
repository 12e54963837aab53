#pragma once

#include <memory>

#include "platform/core/WorldSystem.h"
#include "platform/prefs/PreferencesStore.h"

namespace engine {

// Keeps the preferences store in step with the frame: the changes of a frame are written at its end,
// and everything is saved with a sync when the app pauses (a phone may kill it in the background) and
// when it quits.
class PreferencesSystem final : public WorldSystem {
 public:
  explicit PreferencesSystem(std::unique_ptr<PreferencesStore> store) : _store(std::move(store)) {}

  PreferencesStore& Store() { return *_store; }

  void EndFrame(World& world) override;
  void OnPause(World& world, bool paused) override;
  void OnQuit(World& world) override;

 private:
  std::unique_ptr<PreferencesStore> _store;
};

}  // namespace engine
