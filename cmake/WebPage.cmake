# Script mode (cmake -P), after each link of the page: its files beside what it loads, the
# service worker named after this build (a hash of everything it caches), and a gzip copy of each
# file worth compressing for tools/serve-web.sh to send as it is.
#   -DSOURCE=app/web  -DPAGE=the page's folder
foreach(f index.html manifest.webmanifest icon-192.png icon-512.png favicon.ico)
  configure_file(${SOURCE}/${f} ${PAGE}/${f} COPYONLY)
endforeach()
set(hashes "")
foreach(f index.html canopy-web.js canopy-web.wasm canopy-web.data manifest.webmanifest icon-192.png
    icon-512.png favicon.ico)
  file(SHA256 ${PAGE}/${f} h)
  string(APPEND hashes "${h}")
endforeach()
file(SHA256 ${SOURCE}/sw.js.in template_hash)
string(SHA256 version "${hashes}${template_hash}")
string(SUBSTRING ${version} 0 16 CANOPY_PAGE_VERSION)
configure_file(${SOURCE}/sw.js.in ${PAGE}/sw.js @ONLY)
find_program(GZIP gzip REQUIRED)
foreach(f index.html canopy-web.js canopy-web.wasm canopy-web.data manifest.webmanifest sw.js)
  execute_process(COMMAND ${GZIP} -9 -n -k -f ${PAGE}/${f} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot compress ${PAGE}/${f}")
  endif()
endforeach()
