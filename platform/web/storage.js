// The browser build's data directory ($HOME/.local/share, where the game keeps its store and its device
// identifier) is an IndexedDB file system. It is read back before the program starts; written files
// reach IndexedDB only through Module.syncStorage, which the store calls after its commits (at most
// once per interval) and at once when the page is hidden or the game quits.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var root = '/home/web_user/.local/share';
  FS.mkdirTree(root);
  FS.mount(IDBFS, {}, root);
  addRunDependency('cladeworks-storage');
  FS.syncfs(true, function (error) {
    if (error) console.warn('[Storage] saved data could not be read: ' + error);
    removeRunDependency('cladeworks-storage');
  });
});

(function () {
  // Figures a test or a curious player can read from the console.
  var state = { running: false, again: false, timer: 0, last: -1e9, count: 0, lastMs: 0, maxMs: 0, failures: 0 };
  Module['storageSyncStats'] = state;

  function run() {
    state.timer = 0;
    if (state.running) {
      state.again = true;
      return;
    }
    state.running = true;
    var started = performance.now();
    state.last = started;
    FS.syncfs(false, function (error) {
      var took = performance.now() - started;
      state.running = false;
      state.count++;
      state.lastMs = took;
      state.maxMs = Math.max(state.maxMs, took);
      if (error) {
        state.failures++;
        console.warn('[Storage] saving to IndexedDB failed: ' + error);
      }
      if (state.again) {
        state.again = false;
        run();
      }
    });
  }

  Module['syncStorage'] = function (now, minIntervalMs) {
    if (now) {
      if (state.timer) clearTimeout(state.timer);
      run();
      return;
    }
    if (state.timer) return; // the sync already planned takes this commit too
    if (state.running) {
      state.again = true;
      return;
    }
    state.timer = setTimeout(run, Math.max(0, state.last + minIntervalMs - performance.now()));
  };
})();
