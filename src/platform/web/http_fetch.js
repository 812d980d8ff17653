// emscripten_fetch_close() frees a fetch still in flight but leaves its XMLHttpRequest running,
// whose handlers would later write into the freed memory and call back with it. This detaches
// and aborts that request first (http_fetch.cpp calls it before every close of a live transfer).
mergeInto(LibraryManager.library, {
  canopy_web_fetch_abort__deps: ['$Fetch'],
  canopy_web_fetch_abort: function(id) {
    // The fetch's id is its request's index + 1.
    var xhr = Fetch.xhrs[id - 1];
    if (!xhr) return;
    xhr.onload = xhr.onerror = xhr.ontimeout = xhr.onprogress = xhr.onreadystatechange = null;
    xhr.abort();
    // The start of the transfer kept the runtime alive for its handlers, which will not run now.
    {{{ runtimeKeepalivePop() }}}
  },
});
