// Runs before the game's main(): mounts the save folder on IndexedDB and loads what an earlier
// visit saved, so the game starts with its progress. Saves are pushed back after every write
// (the engine calls Module.mazeSyncSaves) and once more when the tab is hidden or closed.
// It also fetches the fonts of the CJK languages when they are needed (the one of the
// language the game starts in before it starts), and counts the game's network waits.
var Module = typeof Module !== 'undefined' ? Module : {};

// The CJK faces the page does not ship, by the game's language number (see Text_Data.txt).
Module.mazeFontDir = '/fonts';
Module.mazeFontOfLanguage = { 0: 'NotoSansCJK-KR.otf', 1: 'NotoSansCJK-JP.otf', 11: 'NotoSansCJK-SC.otf',
  12: 'NotoSansCJK-TC.otf' };
// name: 'loading', 'here' or 'failed' (fetched again when next asked for).
Module.mazeFonts = {};

// Fetches a face into the font folder once; the game is told when it is there. Resolves
// either way (a failed fetch is logged; the texts stay in the faces at hand).
Module.mazeFetchFont = function (name) {
  var fonts = Module.mazeFonts;
  if (fonts[name] === 'loading' || fonts[name] === 'here') return Promise.resolve();
  fonts[name] = 'loading';
  return fetch('fonts/' + name).then(function (response) {
    if (!response.ok) throw new Error('HTTP ' + response.status);
    return response.arrayBuffer();
  }).then(function (bytes) {
    try { FS.mkdir(Module.mazeFontDir); } catch (e) { /* there already */ }
    FS.writeFile(Module.mazeFontDir + '/' + name, new Uint8Array(bytes));
    fonts[name] = 'here';
    if (Module._maze_web_font_arrived) Module._maze_web_font_arrived();
    if (Module.mazeKeepOffline) Module.mazeKeepOffline(['fonts/' + name]);
  }).catch(function (err) {
    fonts[name] = 'failed';
    console.warn('fonts: cannot fetch ' + name + ': ' + err);
  });
};

// The language the game will start in: the one saved in the options, else the page's
// ?lang=, else the browser's. A number of Text_Data.txt, or -1 when it is none with its own face.
function mazeStartLanguage() {
  // As the game does: the saved choice once there is a progress record, else the device's.
  try {
    if (FS.analyzePath(Module.mazeSaveDir + '/Game.txt').exists) {
      var option = FS.readFile(Module.mazeSaveDir + '/Option.txt');
      if (option.length >= 4) return option[0] | (option[1] << 8) | (option[2] << 16) | (option[3] << 24);
    }
  } catch (e) { /* no options saved yet */ }
  var code = '';
  var args = Module.arguments || [];
  for (var i = 0; i + 1 < args.length; i++) if (args[i] === '--lang') code = args[i + 1];
  if (!code) code = (navigator.languages && navigator.languages[0]) || navigator.language || '';
  code = code.toLowerCase();
  if (code.indexOf('ko') === 0) return 0;
  if (code.indexOf('ja') === 0) return 1;
  if (code.indexOf('zh') === 0) return /(tw|hk|mo|hant)/.test(code) ? 12 : 11;
  return -1;
}

// The game's network waits: a sign shows once one has lasted a second, until none is left.
Module.mazeNetwork = { waiting: 0, connectingShown: false, timer: 0 };
Module.mazeNetworkWait = function (change) {
  var net = Module.mazeNetwork;
  net.waiting = Math.max(0, net.waiting + change);
  if (net.waiting > 0 && !net.timer && !net.connectingShown) {
    net.timer = setTimeout(function () {
      net.timer = 0;
      if (net.waiting > 0) {
        net.connectingShown = true;
        if (Module.mazeShowConnecting) Module.mazeShowConnecting(true);
      }
    }, 1000);
  }
  if (net.waiting === 0) {
    if (net.timer) clearTimeout(net.timer);
    net.timer = 0;
    if (net.connectingShown && Module.mazeShowConnecting) Module.mazeShowConnecting(false);
    net.connectingShown = false;
  }
};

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
  status.fonts = Object.assign({}, Module.mazeFonts);
  status.offline = Module.mazeOffline || null;
  status.storage = Module.mazeStorage || null;
  status.network = { waiting: Module.mazeNetwork.waiting, connecting: Module.mazeNetwork.connectingShown };
  return status;
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir(Module.mazeSaveDir);
  FS.mount(IDBFS, {}, Module.mazeSaveDir);
  addRunDependency('maze-saves');
  FS.syncfs(true, function (err) {
    if (err) console.warn('saves: cannot read IndexedDB, starting without saved progress: ' + err);
    // The face of the language the game starts in comes before the first text is drawn.
    var font = Module.mazeFontOfLanguage[mazeStartLanguage()];
    if (font) {
      addRunDependency('maze-font');
      Module.mazeFetchFont(font).then(function () { removeRunDependency('maze-font'); });
    }
    removeRunDependency('maze-saves');
  });
  var flush = function () { Module.mazeSyncSaves(); };
  document.addEventListener('visibilitychange', function () { if (document.hidden) flush(); });
  window.addEventListener('pagehide', flush);
});
