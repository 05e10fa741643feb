// The page's half of the browser build, run before the program starts (emcc --pre-js):
// the save folder in the browser's storage, sound once the player first touches the page,
// and the save on the way out. The command line is the page's Module.arguments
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

// One copy to IndexedDB at a time; a write during one is copied after it.
var numhopSyncing = false;
var numhopSyncAgain = false;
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
    }
  });
};

// Browsers start sound suspended until the player touches the page.
function numhopResumeSound() {
  if (typeof AL === "undefined" || !AL.contexts) return;
  for (var id in AL.contexts) {
    var context = AL.contexts[id];
    if (context && context.audioCtx && context.audioCtx.state !== "running")
      context.audioCtx.resume();
  }
}

// A hidden page may never come back: what changed is saved and copied now.
function numhopSaveNow() {
  if (Module["calledRun"] && Module["_numhop_save_now"]) Module["_numhop_save_now"]();
}

function numhopListenToPage() {
  if (typeof window === "undefined") return;
  ["pointerdown", "touchstart", "touchend", "mousedown", "keydown"].forEach(function (name) {
    window.addEventListener(name, numhopResumeSound, true);
  });
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") numhopSaveNow();
    else if (Module["_numhop_wake"]) Module["_numhop_wake"]();
  });
  window.addEventListener("pagehide", numhopSaveNow);
}

Module["preRun"] = [].concat(Module["preRun"] || [], [
  numhopMountSave,
  numhopListenToPage,
]);
