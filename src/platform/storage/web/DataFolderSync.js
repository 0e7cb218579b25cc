// The browser's data folder: /data lives in memory while the page runs and is copied to the
// browser's IndexedDB after every finished write (a closed file, a rename, a removal: the save's
// atomic replace and the preferences' commit both end so) and whenever the page is hidden or left.
// It is read back from IndexedDB before the game starts.
//
// Leaving the page cannot wait for a full copy (that reads the stored list first, a round trip the
// closing page may not live to see), so persistDataFolderNow() issues the writes of the files
// changed since the last copy in one transaction, at once, and commits it.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var folder = '/data';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);

  var syncing = false;
  var again = false;
  var waiting = [];
  function persist(done) {
    if (done) waiting.push(done);
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    changed = {};
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('simmer: the data folder could not be stored in the browser: ' + err);
      else Module['persistedWrites'] = (Module['persistedWrites'] || 0) + 1;
      if (again) {
        again = false;
        persist();
        return;
      }
      var finished = waiting;
      waiting = [];
      finished.forEach(function (f) { f(!err); });
    });
  }
  // Writes in one frame are copied together, right after it.
  var scheduled = false;
  function schedule() {
    if (scheduled) return;
    scheduled = true;
    setTimeout(function () {
      scheduled = false;
      persist();
    }, 0);
  }
  // Paths written or removed since the last copy started.
  var changed = {};
  function note(path) {
    changed[path] = true;
    schedule();
  }
  function inFolder(path) {
    return typeof path === 'string' && path.indexOf(folder + '/') === 0;
  }
  var close = FS.close;
  FS.close = function (stream) {
    var wrote = stream && inFolder(stream.path) && (stream.flags & 3) !== 0;  // O_WRONLY or O_RDWR
    var result = close.apply(this, arguments);
    if (wrote) note(stream.path);
    return result;
  };
  var rename = FS.rename;
  FS.rename = function (from, to) {
    var result = rename.apply(this, arguments);
    if (inFolder(from)) note(from);
    if (inFolder(to)) note(to);
    return result;
  };
  var unlink = FS.unlink;
  FS.unlink = function (path) {
    var result = unlink.apply(this, arguments);
    if (inFolder(path)) note(path);
    return result;
  };
  // SQLite keeps its database open and writes pages into it; a write without a close is still a write.
  var write = FS.write;
  FS.write = function (stream) {
    var result = write.apply(this, arguments);
    if (stream && inFolder(stream.path)) note(stream.path);
    return result;
  };
  Module['persistDataFolder'] = persist;

  Module['persistDataFolderNow'] = function () {
    var db = IDBFS.dbs[folder];
    var paths = Object.keys(changed);
    if (!db || paths.length === 0) {
      if (paths.length) persist();
      return;
    }
    changed = {};
    try {
      var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      paths.forEach(function (path) {
        IDBFS.loadLocalEntry(path, function (err, entry) {
          if (err) store.delete(path);  // gone since (renamed or removed)
          else store.put(entry, path);
        });
      });
      transaction.oncomplete = function () {
        Module['persistedWrites'] = (Module['persistedWrites'] || 0) + 1;
      };
      if (transaction.commit) transaction.commit();
    } catch (e) {
      console.error('simmer: the data folder could not be stored in the browser: ' + e);
    }
  };

  Module['addRunDependency']('simmer-data');
  FS.syncfs(true, function (err) {
    if (err) console.error('simmer: the stored data folder could not be read, starting afresh: ' + err);
    Module['removeRunDependency']('simmer-data');
  });
});
