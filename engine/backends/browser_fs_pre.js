// A mend for emscripten 3.1.6's file system, run before the program (emcc --pre-js): its
// FS.rename leaves the file it replaces in its table of names, so once the new file is
// deleted the old one shows again under its name. The save's backup and the event log
// rename over their files; the replaced one goes from the table here.
Module["preRun"] = [].concat(Module["preRun"] || [], [
  function numhopMendRename() {
    var rename = FS.rename;
    FS.rename = function (oldPath, newPath) {
      var replaced = null;
      try {
        replaced = FS.lookupPath(newPath).node;
      } catch (missing) {}
      rename(oldPath, newPath);
      if (replaced && replaced !== FS.lookupPath(newPath).node) FS.hashRemoveNode(replaced);
    };
  },
]);
