// Runs in the page before the game starts.
// Saves: /save lives in IndexedDB. It is read back before main() runs, so the store opens what
// the last visit left; the game copies it back out (SaveFlusher).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('gs-saves');
  FS.syncfs(true, function (err) {
    if (err) console.error('Saves: the browser storage (IndexedDB) cannot be read (' + err + '); this visit starts fresh and may not be kept');
    removeRunDependency('gs-saves');
  });
});

// The game's log: one console line a message, warnings and errors at their own level. The
// console sink may colour its lines; a browser console shows colour codes as text.
Module.printErr = function (text) {
  text = String(text).replace(/\x1b\[[0-9;]*m/g, '');
  if (text.indexOf('] [error] ') >= 0) console.error(text);
  else if (text.indexOf('] [warning] ') >= 0) console.warn(text);
  else console.log(text);
};
Module.print = function (text) { console.log(String(text)); };

// The page's life cycle is the game's focus and quit.
(function () {
  function ready() { return Module.calledRun && typeof Module._gs_web_visibility === 'function'; }
  document.addEventListener('visibilitychange', function () {
    if (ready()) Module._gs_web_visibility(document.visibilityState === 'visible' ? 1 : 0);
  });
  window.addEventListener('pagehide', function (e) {
    if (ready()) Module._gs_web_page_hide(e.persisted ? 1 : 0);
  });
  window.addEventListener('pageshow', function (e) {
    if (e.persisted && ready()) Module._gs_web_visibility(1);
  });
  // Browsers keep sound off until the player touches the page; the first touch starts it.
  function unlockSound() {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
    window.addEventListener(type, unlockSound, { capture: true, passive: true });
  });
})();
