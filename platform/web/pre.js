// Runs before the game's main(): mounts the save folder on IndexedDB and loads what an earlier
// visit saved, so the game starts with its progress. Saves are pushed back after every write
// (the engine calls Module.mazeSyncSaves) and once more when the tab is hidden or closed.
var Module = typeof Module !== 'undefined' ? Module : {};

Module.mazeSaveDir = '/data';
// asked: sync requests so far; stored: the requests whose changes a finished pass wrote.
Module.mazeSaves = { syncing: false, again: false, asked: 0, stored: 0, synced: 0, failed: 0, lastError: '' };

Module.mazeSyncSaves = function () {
  var s = Module.mazeSaves;
  s.asked++;
  if (s.syncing) {
    s.again = true; // one more pass after this one picks up what changed meanwhile
    return;
  }
  mazeSyncPass();
};

// One pass writes every change made so far, so it stores all the requests asked before it began.
function mazeSyncPass() {
  var s = Module.mazeSaves;
  s.syncing = true;
  var covers = s.asked;
  FS.syncfs(false, function (err) {
    s.syncing = false;
    if (err) {
      s.failed++;
      s.lastError = String(err);
      console.warn('saves: cannot write to IndexedDB: ' + err);
    } else {
      s.synced++;
      s.stored = Math.max(s.stored, covers);
    }
    if (s.again) {
      s.again = false;
      mazeSyncPass();
    }
  });
}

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

// What the page's scripts (and the browser test) may wait on: the game's own state (see
// maze_web_status), the saves (inIndexedDB: every save asked for so far is stored) and the
// browser's sound output ("running" once a gesture unlocked it).
Module.mazeStatus = function () {
  var status = { screen: 'loading' };
  if (Module.calledRun && Module._maze_web_status) status = JSON.parse(UTF8ToString(Module._maze_web_status()));
  var s = Module.mazeSaves;
  status.saves = { asked: s.asked, stored: s.stored, synced: s.synced, failed: s.failed, lastError: s.lastError,
    inIndexedDB: !s.syncing && !s.again && s.stored === s.asked };
  var audio = Module.SDL2 && Module.SDL2.audioContext;
  status.audioOutput = audio ? audio.state : 'none';
  return status;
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
