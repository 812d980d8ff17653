// The data folder on IDBFS: mounted and filled from IndexedDB once, copied back on request. Each
// completion calls back into persistent_folder.cpp with 1 (done), 0 (failed) or 2 (out of quota).
mergeInto(LibraryManager.library, {
  canopy_web_mount_data__deps: ['$FS', '$IDBFS', 'canopy_web_data_mounted'],
  canopy_web_mount_data: function(pathPtr) {
    var path = UTF8ToString(pathPtr);
    try {
      FS.mkdirTree(path);
      FS.mount(IDBFS, {}, path);
    } catch (e) {
      console.error('data folder ' + path + ': cannot mount: ' + e);
      setTimeout(function() { _canopy_web_data_mounted(0); }, 0);
      return;
    }
    FS.syncfs(true, function(err) {
      if (err) console.error('data folder ' + path + ': cannot read the browser storage: ' + err);
      _canopy_web_data_mounted(err ? 0 : 1);
    });
  },
  canopy_web_copy_data__deps: ['$FS', 'canopy_web_data_copied'],
  canopy_web_copy_data: function() {
    FS.syncfs(false, function(err) {
      var quota = err && (err.name === 'QuotaExceededError' ||
                          (err.message && err.message.indexOf('Quota') >= 0));
      _canopy_web_data_copied(err ? (quota ? 2 : 0) : 1);
    });
  },
});
