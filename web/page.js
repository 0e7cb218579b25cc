// Starts the game on the page's canvas, with its data folder in the browser's storage, and keeps
// what it holds stored when the player leaves the page. Sound starts on the first touch.
(function () {
  'use strict';
  var status = document.getElementById('status');
  var canvas = document.getElementById('canvas');
  var started = false;

  window.Module = {
    canvas: canvas,
    arguments: ['--data-dir', '/data', '--assets', '/assets'],
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      if (!started) status.textContent = text ? text.replace(/\(.*\)/, '') : 'Loading…';
    },
    onGameStarted: function () {
      started = true;
      status.className = 'hidden';
      window.simmerStarted = performance.now();
    },
    onFirstFrame: function () {
      window.simmerFirstFrame = performance.now();
    },
    onGameFailed: function () {
      status.textContent = 'Simmer could not start.';
    }
  };
  function leave(hidden) {
    if (!started || !Module._simmer_page_hidden) return;
    Module._simmer_page_hidden(hidden ? 1 : 0);
    if (hidden && Module.persistDataFolderNow) Module.persistDataFolderNow();
  }
  document.addEventListener('visibilitychange', function () { leave(document.visibilityState === 'hidden'); });
  window.addEventListener('pagehide', function () { leave(true); });

  // Browsers let a page make sound only after a touch or a click.
  function wakeSound() {
    var contexts = [];
    if (Module.SDL2 && Module.SDL2.audioContext) contexts.push(Module.SDL2.audioContext);
    contexts.forEach(function (c) { if (c.state === 'suspended') c.resume(); });
  }
  ['touchend', 'mouseup', 'keydown'].forEach(function (type) {
    document.addEventListener(type, wakeSound, true);
  });

  // No page scrolling, zooming or text selection on the game.
  ['touchmove', 'gesturestart', 'dblclick'].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
  });

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(function (err) {
      console.warn('simmer: offline play is not available: ' + err);
    });
  }
})();
