#include "platform/prefs/StorageSync.h"

#include <emscripten/emscripten.h>

// The debouncing lives with the IndexedDB mount in platform/web/storage.js (Module.syncStorage), since
// a sync finishes in a browser callback, outside any frame.

namespace engine {

void StorageSync::AfterCommit() {
  EM_ASM(
      {
        if (Module.syncStorage) Module.syncStorage(false, $0);
      },
      kMinIntervalMs);
}

void StorageSync::Now() {
  EM_ASM(
      {
        if (Module.syncStorage) Module.syncStorage(true, $0);
      },
      kMinIntervalMs);
}

}  // namespace engine
