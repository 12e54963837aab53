#pragma once

namespace engine {

// Makes the data directory's written files durable where the file system needs a step for it. On the
// desktop the files are on disk once written: both calls do nothing. In the browser the data directory
// lives in memory and is copied to IndexedDB by a sync, which runs in the background between frames.
class StorageSync {
 public:
  // After a commit: syncs soon, at most once per kMinIntervalMs (later commits ride on the next sync),
  // so a closed tab loses at most that interval plus one sync's time.
  static void AfterCommit();
  // At once (going to the background, quitting); a sync already running is followed by one more.
  static void Now();

  static constexpr int kMinIntervalMs = 1000;
};

}  // namespace engine
