#include "platform/prefs/PreferencesSystem.h"

#include "platform/prefs/StorageSync.h"

namespace engine {

void PreferencesSystem::EndFrame(World& /*world*/) {
  if (!_store->IsDirty()) return;
  _store->Flush();
  StorageSync::AfterCommit();
}

void PreferencesSystem::OnPause(World& /*world*/, bool paused) {
  if (!paused) return;
  _store->Save();
  StorageSync::Now();
}

void PreferencesSystem::OnQuit(World& /*world*/) {
  _store->Save();
  StorageSync::Now();
}

}  // namespace engine
