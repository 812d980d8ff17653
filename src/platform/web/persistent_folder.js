// The data folder on IDBFS: mounted and filled from IndexedDB once, copied back on request. Each
// completion calls back into persistent_folder.cpp: the mount with 1 (restored), 0 (storage there
// but unreadable) or 3 (no storage: the folder lives in memory only), a copy with 1 (done),
// 0 (failed) or 2 (out of quota).
mergeInto(LibraryManager.library, {
  $canopyData: { path: '', memoryOnly: false, settle: null },
  canopy_web_mount_data__deps: ['$FS', '$IDBFS', '$canopyData', 'canopy_web_data_mounted'],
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
          // A copy whose transaction the browser aborts (the quota, mostly) never reaches
          // IDBFS's callback: the abort settles it instead.
          var db = IDBFS.dbs[path];
          var open = db && db.transaction;
          if (open) {
            db.transaction = function() {
              var t = open.apply(db, arguments);
              var settle = canopyData.settle;  // the copy this transaction belongs to
              t.addEventListener('abort', function() {
                if (settle) settle(t.error || new Error('aborted'));
              });
              return t;
            };
          }
        }
        _canopy_web_data_mounted(err ? 0 : 1);
      });
    } catch (e) {
      console.error('data folder ' + path + ': cannot mount: ' + e);
      canopyData.memoryOnly = true;
      later(0);
    }
  },
  canopy_web_copy_data__deps: ['$FS', '$canopyData', 'canopy_web_data_copied'],
  canopy_web_copy_data: function() {
    var settled = false;
    var settle = function(err) {
      if (settled) return;
      settled = true;
      canopyData.settle = null;
      var quota = err && (err.name === 'QuotaExceededError' ||
                          (err.message && err.message.indexOf('Quota') >= 0));
      _canopy_web_data_copied(err ? (quota ? 2 : 0) : 1);
    };
    if (canopyData.memoryOnly) {
      setTimeout(function() { settle(new Error('no browser storage')); }, 0);
      return;
    }
    canopyData.settle = settle;
    try {
      FS.syncfs(false, settle);
    } catch (e) {
      settle(e);
    }
  },
});
