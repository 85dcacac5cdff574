// Runs before the game's main(): mounts the save folder on IndexedDB and loads what an earlier
// visit saved, so the game starts with its progress. Saves are pushed back after every write
// (the engine calls Module.mazeSyncSaves) and once more when the tab is hidden or closed.
var Module = typeof Module !== 'undefined' ? Module : {};

Module.mazeSaveDir = '/data';
Module.mazeSaves = { syncing: false, again: false, synced: 0, failed: 0, lastError: '' };

Module.mazeSyncSaves = function () {
  var s = Module.mazeSaves;
  if (s.syncing) {
    s.again = true; // one more pass after this one picks up what changed meanwhile
    return;
  }
  s.syncing = true;
  FS.syncfs(false, function (err) {
    s.syncing = false;
    if (err) {
      s.failed++;
      s.lastError = String(err);
      console.warn('saves: cannot write to IndexedDB: ' + err);
    } else {
      s.synced++;
    }
    if (s.again) {
      s.again = false;
      Module.mazeSyncSaves();
    }
  });
};

// Resolves once every save made so far is in IndexedDB.
Module.mazeSavesSettled = function () {
  return new Promise(function (resolve) {
    (function wait() {
      var s = Module.mazeSaves;
      if (!s.syncing && !s.again) resolve(s);
      else setTimeout(wait, 20);
    })();
  });
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir(Module.mazeSaveDir);
  FS.mount(IDBFS, {}, Module.mazeSaveDir);
  addRunDependency('maze-saves');
  FS.syncfs(true, function (err) {
    if (err) console.warn('saves: cannot read IndexedDB, starting without saved progress: ' + err);
    removeRunDependency('maze-saves');
  });
  var flush = function () { Module.mazeSyncSaves(); };
  document.addEventListener('visibilitychange', function () { if (document.hidden) flush(); });
  window.addEventListener('pagehide', flush);
});
