/*
 * Does nothing, so callers can request a sync on either platform.
 */
#include "platform/prefs/StorageSync.h"

namespace engine {

void StorageSync::AfterCommit() {}

void StorageSync::Now() {}

}  // namespace engine
