// The page's half of the browser build, run before the program starts (emcc --pre-js):
// the save folder in the browser's storage, sound once the player first touches the page
// and none while it is hidden, back as Esc, the save on the way out, and the stop when
// another copy of the page takes the game over. The command line is the page's Module.arguments
// (app/web/index.html makes it from its address).

var SAVE_FOLDER = "/save";

// The browser's storage (IndexedDB) at SAVE_FOLDER, loaded before the game opens its
// save. Where the browser refuses it (private browsing may), the game is told so by
// Module.numhopSaveState and plays on with a save in memory only.
function numhopMountSave() {
  Module["numhopSaveState"] = "loading";
  // Without IndexedDB at all, IDBFS would end the program rather than report it.
  if (typeof indexedDB === "undefined" || !indexedDB) {
    Module["numhopSaveState"] = "refused";
    return;
  }
  try {
    FS.mkdir(SAVE_FOLDER);
    FS.mount(IDBFS, {}, SAVE_FOLDER);
  } catch (error) {
    Module["numhopSaveState"] = "refused";
    return;
  }
  addRunDependency("numhop-save");
  FS.syncfs(true, function (error) {
    Module["numhopSaveState"] = error ? "refused" : "ready";
    if (error) err("store: the browser refused its storage (" + error + ")");
    removeRunDependency("numhop-save");
  });
}

// One copy to IndexedDB at a time; a write during one is copied after it. `numhopSynced`
// holds who waits for the save to be in IndexedDB: they are told once no copy is left to do.
var numhopSyncing = false;
var numhopSyncAgain = false;
var numhopSynced = [];
Module["numhopSyncSave"] = function () {
  if (Module["numhopSaveState"] !== "ready") return;
  if (numhopSyncing) {
    numhopSyncAgain = true;
    return;
  }
  numhopSyncing = true;
  FS.syncfs(false, function (error) {
    numhopSyncing = false;
    if (error) err("store: the browser did not take the save (" + error + ")");
    if (numhopSyncAgain) {
      numhopSyncAgain = false;
      Module["numhopSyncSave"]();
      return;
    }
    numhopSynced.splice(0).forEach(function (told) { told(); });
  });
};

function numhopWhenSynced(told) {
  if (numhopSyncing) numhopSynced.push(told);
  else told();
}

// Browsers start sound suspended until the player touches the page.
function numhopResumeSound() {
  if (numhopStopped || typeof AL === "undefined" || !AL.contexts) return;
  for (var id in AL.contexts) {
    var context = AL.contexts[id];
    if (context && context.audioCtx && context.audioCtx.state !== "running")
      context.audioCtx.resume();
  }
}

// A hidden page makes no sound: the output stops while it is out of view, and plays on
// when it comes back (only what ran before; sound the player never started stays off).
function numhopHideSound(hidden) {
  if (numhopStopped || typeof AL === "undefined" || !AL.contexts) return;
  for (var id in AL.contexts) {
    var context = AL.contexts[id];
    var audio = context && context.audioCtx;
    if (!audio) continue;
    if (hidden && audio.state === "running") {
      audio.numhopHidden = true;
      audio.suspend();
    } else if (!hidden && audio.numhopHidden) {
      audio.numhopHidden = false;
      audio.resume();
    }
  }
}

// While the game shows something that back closes (a panel over the board), the page holds
// one history entry of its own: the browser's back, or a phone's, takes it and the game
// hears Esc, which closes the topmost panel. With nothing to close no entry is held, and
// back leaves the page.
var numhopBackHeld = false;
Module["numhopBackCloses"] = function (closes) {
  if (closes === numhopBackHeld) return;
  numhopBackHeld = closes;
  if (closes) history.pushState({ numhopBack: true }, "");
  else if (history.state && history.state.numhopBack) history.back();
};

function numhopGoBack() {
  if (!numhopBackHeld) return;  // the page's own step back, after the game closed its panel
  numhopBackHeld = false;
  if (Module["_numhop_press_back"]) Module["_numhop_press_back"]();
}

// A hidden page may never come back: what changed is saved and copied now.
function numhopSaveNow() {
  if (numhopStopped) return;
  if (Module["calledRun"] && Module["_numhop_save_now"]) Module["_numhop_save_now"]();
}

// Another copy of the page takes the game over (app/web/index.html): this one saves, stops
// for good (no frame, no sound, no write to the save from now on) and tells `stopped` once
// the save is in IndexedDB, where the other copy will read it.
var numhopStopped = false;
Module["numhopStop"] = function (stopped) {
  if (numhopStopped) return;
  numhopSaveNow();
  numhopStopped = true;
  if (Module["_numhop_stop_frames"]) Module["_numhop_stop_frames"]();
  if (typeof AL !== "undefined" && AL.contexts) {
    for (var id in AL.contexts) {
      var context = AL.contexts[id];
      if (context && context.audioCtx) context.audioCtx.suspend();
    }
  }
  numhopWhenSynced(function () {
    Module["numhopSaveState"] = "handed over";
    stopped();
  });
};

function numhopListenToPage() {
  if (typeof window === "undefined") return;
  ["pointerdown", "touchstart", "touchend", "mousedown", "keydown"].forEach(function (name) {
    window.addEventListener(name, numhopResumeSound, true);
  });
  document.addEventListener("visibilitychange", function () {
    var hidden = document.visibilityState === "hidden";
    numhopHideSound(hidden);
    if (hidden) numhopSaveNow();
    else if (Module["_numhop_wake"]) Module["_numhop_wake"]();
  });
  window.addEventListener("pagehide", numhopSaveNow);
  window.addEventListener("popstate", numhopGoBack);
}

Module["preRun"] = [].concat(Module["preRun"] || [], [
  numhopMountSave,
  numhopListenToPage,
]);
