/*
 * Flushes the store after frames that changed it, and saves it on pause and quit but not on
 * resume.
 */
#include "platform/prefs/PreferencesSystem.h"

namespace engine {

void PreferencesSystem::EndFrame(World& /*world*/) {
  if (_store->IsDirty()) _store->Flush();
}

void PreferencesSystem::OnPause(World& /*world*/, bool paused) {
  if (paused) _store->Save();
}

void PreferencesSystem::OnQuit(World& /*world*/) {
  _store->Save();
}

}  // namespace engine
