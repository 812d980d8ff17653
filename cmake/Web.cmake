# The browser build (emscripten): the same libraries as cmake/Dependencies.cmake, under the same
# target names, made from sources, since Debian's binaries are built for the host. tools/build-web.sh
# prepares the SQLite amalgamation and runs this configuration.
set(CANOPY_RECAST_DIR "" CACHE PATH
  "Recast/Detour sources (the folder holding Recast/, Detour/ and DetourCrowd/; tools/build-web.sh fetches them)")
set(CANOPY_SQLITE_DIR "" CACHE PATH "The folder holding the SQLite amalgamation (sqlite3.c, sqlite3.h)")
set(CANOPY_MBEDTLS_DIR "" CACHE PATH "Mbed TLS sources (include/ and library/sha256.c)")
if(NOT EXISTS "${CANOPY_RECAST_DIR}/Recast/Source/Recast.cpp")
  message(FATAL_ERROR "CANOPY_RECAST_DIR=${CANOPY_RECAST_DIR} holds no Recast/Detour sources")
endif()
if(NOT EXISTS "${CANOPY_SQLITE_DIR}/sqlite3.c")
  message(FATAL_ERROR "CANOPY_SQLITE_DIR=${CANOPY_SQLITE_DIR} holds no sqlite3.c (tools/build-web.sh makes it)")
endif()

if(NOT EXISTS "${CANOPY_MBEDTLS_DIR}/library/sha256.c")
  message(FATAL_ERROR "CANOPY_MBEDTLS_DIR=${CANOPY_MBEDTLS_DIR} holds no library/sha256.c (tools/build-web.sh fetches it)")
endif()

enable_language(C)  # SQLite, Mbed TLS
# wasm-ld resolves symbols across all archives whatever their order: the game's link group (while
# cmake/link-debt.txt lists calls upwards, CMakeLists.txt) is just a list.
set(CMAKE_CXX_LINK_GROUP_USING_RESCAN_SUPPORTED TRUE)
set(CMAKE_CXX_LINK_GROUP_USING_RESCAN "LINKER:--start-group" "LINKER:--end-group")

# The browser has no desktop window, and the tests and benches run natively.
set(CANOPY_DESKTOP OFF CACHE BOOL "" FORCE)
set(CANOPY_TESTS OFF CACHE BOOL "" FORCE)
set(CANOPY_BENCH OFF CACHE BOOL "" FORCE)

# One thread: a throw must unwind (wasm exceptions), and the coroutine header is the experimental
# one of emscripten's libc++.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)

# Header-only libraries come from Debian's packages. Their folders are linked into one include
# folder: putting /usr/include itself on the path would mix the host's C library into the build.
set(web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_include}/recastnavigation)
foreach(dir nlohmann glm CLI)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run tools/install-deps.sh")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${web_include}/${dir} SYMBOLIC)
endforeach()
file(GLOB recast_headers ${CANOPY_RECAST_DIR}/Recast/Include/*.h ${CANOPY_RECAST_DIR}/Detour/Include/*.h
  ${CANOPY_RECAST_DIR}/DetourCrowd/Include/*.h)
foreach(header ${recast_headers})
  get_filename_component(name ${header} NAME)
  file(CREATE_LINK ${header} ${web_include}/recastnavigation/${name} SYMBOLIC)
endforeach()

add_library(canopy_web_headers INTERFACE)
target_include_directories(canopy_web_headers SYSTEM INTERFACE ${web_include})
add_library(nlohmann_json::nlohmann_json ALIAS canopy_web_headers)
add_library(glm::glm ALIAS canopy_web_headers)
add_library(CLI11::CLI11 ALIAS canopy_web_headers)

add_library(canopy_web_sqlite STATIC ${CANOPY_SQLITE_DIR}/sqlite3.c)
target_include_directories(canopy_web_sqlite SYSTEM PUBLIC ${CANOPY_SQLITE_DIR})
# One thread, no loadable extensions; the store's own settings choose the journal.
target_compile_definitions(canopy_web_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
  SQLITE_DQS=0)
target_compile_options(canopy_web_sqlite PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS canopy_web_sqlite)

file(GLOB recast_sources ${CANOPY_RECAST_DIR}/Recast/Source/*.cpp ${CANOPY_RECAST_DIR}/Detour/Source/*.cpp
  ${CANOPY_RECAST_DIR}/DetourCrowd/Source/*.cpp)
add_library(canopy_web_recast STATIC ${recast_sources})
target_include_directories(canopy_web_recast PRIVATE ${CANOPY_RECAST_DIR}/Recast/Include
  ${CANOPY_RECAST_DIR}/Detour/Include ${CANOPY_RECAST_DIR}/DetourCrowd/Include)
target_include_directories(canopy_web_recast SYSTEM INTERFACE ${web_include})
target_compile_options(canopy_web_recast PRIVATE -w)
add_library(canopy::recast ALIAS canopy_web_recast)

# stb from Debian's headers; its library is built for the host, so the two implementations the
# platform uses are compiled here, each in a file of its own.
if(NOT EXISTS /usr/include/stb/stb_image.h)
  message(FATAL_ERROR "/usr/include/stb is missing: run tools/install-deps.sh")
endif()
foreach(part image image_write)
  string(TOUPPER ${part} macro)
  file(WRITE ${CMAKE_BINARY_DIR}/web-stb/stb_${part}.c
    "#define STB_${macro}_IMPLEMENTATION\n#include <stb_${part}.h>\n")
endforeach()
add_library(canopy_web_stb STATIC ${CMAKE_BINARY_DIR}/web-stb/stb_image.c
  ${CMAKE_BINARY_DIR}/web-stb/stb_image_write.c)
target_include_directories(canopy_web_stb SYSTEM PUBLIC /usr/include/stb)
target_compile_options(canopy_web_stb PRIVATE -w)
add_library(canopy::stb ALIAS canopy_web_stb)

# SHA-256 from Mbed TLS's sources with its default configuration (no threading).
add_library(canopy_web_crypto STATIC ${CANOPY_MBEDTLS_DIR}/library/sha256.c
  ${CANOPY_MBEDTLS_DIR}/library/platform_util.c)
target_include_directories(canopy_web_crypto SYSTEM PUBLIC ${CANOPY_MBEDTLS_DIR}/include)
target_compile_options(canopy_web_crypto PRIVATE -w)
add_library(canopy::crypto ALIAS canopy_web_crypto)

# HTTP goes through the browser's fetch (src/platform/web/), not cpp-httplib.
add_library(canopy::httplib INTERFACE IMPORTED)

# The platform files the browser replaces with its own in src/platform/web/.
set(CANOPY_WEB_REPLACED_SOURCES "/src/platform/(http|analytics_worker|background_writer_thread|hash_openssl|kv_journal_wal|folder_lock_flock)\\.cpp$")

# The headless driver runs under node on the machine's own files (content, data folder, script).
# Every program on the platform gets what src/platform/web/ calls: fetch (without its IndexedDB
# cache), IDBFS and the JS libraries of the data folder and of fetch.
function(canopy_web_targets)
  set(libraries ${CMAKE_SOURCE_DIR}/src/platform/web/persistent_folder.js
    ${CMAKE_SOURCE_DIR}/src/platform/web/http_fetch.js)
  target_link_options(canopy_platform INTERFACE -sFETCH=1 -sFETCH_SUPPORT_INDEXEDDB=0 -lidbfs.js)
  foreach(library ${libraries})
    target_link_options(canopy_platform INTERFACE "SHELL:--js-library ${library}")
  endforeach()
  target_link_options(canopy-sim PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
  set_property(TARGET canopy-sim APPEND PROPERTY LINK_DEPENDS ${libraries})
  # The fetch path against a real server under node (tests/web/http-fetch.js runs it).
  add_executable(canopy-web-http-check EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tests/web/http_fetch_check.cpp)
  target_link_libraries(canopy-web-http-check PRIVATE canopy_platform)
  target_link_options(canopy-web-http-check PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME=1)
  set_property(TARGET canopy-web-http-check APPEND PROPERTY LINK_DEPENDS ${libraries})
  if(TARGET canopy-web)
    set_property(TARGET canopy-web APPEND PROPERTY LINK_DEPENDS ${libraries})
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL canopy_web_targets)

# A page: the content folder packaged beside it (<target>.data), placed at /content before main
# runs (web::kContentFolder in src/platform/web/persistent_folder.h).
function(canopy_web_preload_content target)
  target_link_options(${target} PRIVATE "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content")
endfunction()
