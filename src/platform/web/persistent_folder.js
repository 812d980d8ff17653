// The data folder on IDBFS: mounted and filled from IndexedDB once, then copied back on request.
// Each completion calls back into persistent_folder.cpp: the mount with 1 (restored), 0 (storage
// there but unreadable) or 3 (no storage: the folder lives in memory only), a copy with 1 (done),
// 0 (failed) or 2 (out of quota).
//
// The copy is the page's own, not IDBFS's: IDBFS reads the folder and the stored times before it
// opens its transaction, so a copy asked for just before the page goes often never reaches the
// browser, and it tells a changed file by its time alone, which a second write in the same
// millisecond keeps. Here the copy knows what it stored, finds what changed at once, and puts
// every changed file of the frame in one transaction, committed before the call returns: a reload
// right after a change finds the folder as it was before the change or after it, whole, never
// half of each. Entries are IDBFS's own, so the mount reads what the copy wrote.
mergeInto(LibraryManager.library, {
  $canopyData: {
    path: '',
    memoryOnly: false,
    db: null,
    // What the browser's storage holds (or will, once the transactions under way complete): each
    // path's modification time; -1 for an entry whose state there is not known.
    stored: {},
    // When the last copy read the folder: a file written in that millisecond may have been
    // written again after the copy read it, with the same time.
    lastCopyAt: 0,
  },
  $canopyDataLocal__deps: ['$FS'],
  $canopyDataLocal: function(root) {
    var entries = {};
    var check = [root];
    while (check.length) {
      var dir = check.pop();
      FS.readdir(dir).forEach(function(name) {
        if (name === '.' || name === '..') return;
        var path = dir + '/' + name;
        var stat = FS.stat(path);
        entries[path] = {time: stat.mtime.getTime(), mode: stat.mode};
        if (FS.isDir(stat.mode)) check.push(path);
      });
    }
    return entries;
  },
  canopy_web_mount_data__deps: ['$FS', '$IDBFS', '$canopyData', '$canopyDataLocal',
                                'canopy_web_data_mounted'],
  canopy_web_mount_data: function(pathPtr) {
    var path = UTF8ToString(pathPtr);
    canopyData.path = path;
    var later = function(code) { setTimeout(function() { _canopy_web_data_mounted(code); }, 0); };
    try {
      FS.mkdirTree(path);
    } catch (e) {
      // Already there.
    }
    // IDBFS aborts the whole program when the browser has no IndexedDB (some private modes,
    // storage switched off): the game then plays from memory and says it cannot save.
    var idb = null;
    try {
      idb = typeof indexedDB !== 'undefined' ? indexedDB : null;
    } catch (e) {
      idb = null;  // a SecurityError where storage is denied
    }
    if (!idb) {
      console.error('data folder ' + path + ': this browser gives the page no storage');
      canopyData.memoryOnly = true;
      later(3);
      return;
    }
    try {
      FS.mount(IDBFS, {}, path);
      FS.syncfs(true, function(err) {
        if (err) {
          // Copying back over what could not be read would wipe it: memory only.
          console.error('data folder ' + path + ': cannot read the browser storage: ' + err);
          canopyData.memoryOnly = true;
        } else {
          // The folder now holds exactly what the storage gave, at the stored times.
          canopyData.db = IDBFS.dbs[path];
          var local = canopyDataLocal(path);
          canopyData.stored = {};
          for (var p in local) canopyData.stored[p] = local[p].time;
          canopyData.lastCopyAt = Date.now();
        }
        _canopy_web_data_mounted(err ? 0 : 1);
      });
    } catch (e) {
      console.error('data folder ' + path + ': cannot mount: ' + e);
      canopyData.memoryOnly = true;
      later(0);
    }
  },
  canopy_web_copy_data__deps: ['$FS', '$MEMFS', '$canopyData', '$canopyDataLocal',
                               'canopy_web_data_copied'],
  canopy_web_copy_data: function() {
    var settled = false;
    var settle = function(err) {
      if (settled) return;
      settled = true;
      var quota = err && (err.name === 'QuotaExceededError' ||
                          (err.message && err.message.indexOf('Quota') >= 0));
      _canopy_web_data_copied(err ? (quota ? 2 : 0) : 1);
    };
    var settleLater = function(err) { setTimeout(function() { settle(err); }, 0); };
    if (canopyData.memoryOnly || !canopyData.db) {
      settleLater(new Error('no browser storage'));
      return;
    }
    var stored = canopyData.stored;
    var local, changed = [], removed = [];
    try {
      local = canopyDataLocal(canopyData.path);
    } catch (e) {
      settleLater(e);
      return;
    }
    var readAt = Date.now();
    for (var p in local) {
      var time = local[p].time;
      if (stored[p] !== time || time >= canopyData.lastCopyAt) changed.push(p);
    }
    for (var q in stored) {
      if (!(q in local)) removed.push(q);
    }
    canopyData.lastCopyAt = readAt;
    if (!changed.length && !removed.length) {
      settleLater(null);
      return;
    }
    var transaction;
    try {
      transaction = canopyData.db.transaction(['FILE_DATA'], 'readwrite');
    } catch (e) {
      settleLater(e);  // the browser closed the storage under the page
      return;
    }
    // What this copy stores counts as stored now, so the next frame's copy puts only what changes
    // after it; if the browser refuses it, its entries are unknown again and the next copy
    // puts (or removes) them once more.
    transaction.oncomplete = function() { settle(null); };
    transaction.onabort = function() {
      changed.concat(removed).forEach(function(path) { stored[path] = -1; });
      settle(transaction.error || new Error('aborted'));
    };
    try {
      var files = transaction.objectStore('FILE_DATA');
      // Folders before the files inside them, as IDBFS orders them.
      changed.sort().forEach(function(path) {
        var entry = {timestamp: new Date(local[path].time), mode: local[path].mode};
        if (FS.isFile(entry.mode)) {
          // A copy of the used bytes only: a view would carry the whole grown buffer.
          entry.contents = MEMFS.getFileDataAsTypedArray(FS.lookupPath(path).node).slice();
        }
        files.put(entry, path);
        stored[path] = local[path].time;
      });
      removed.sort().reverse().forEach(function(path) {
        files.delete(path);
        delete stored[path];
      });
      // Sent to the browser now, not when this task ends: the page may be going.
      if (transaction.commit) transaction.commit();
    } catch (e) {
      // A put refused at once: the transaction is aborted (or already was), and its abort
      // settles the copy.
      changed.concat(removed).forEach(function(path) { stored[path] = -1; });
      try {
        transaction.abort();
      } catch (ignored) {
        // Already aborted.
      }
    }
  },
});
