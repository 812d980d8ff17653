# Two ways to spend less time compiling, for builds that are made once and thrown away (CI).
#
# Headers nearly every source includes, compiled once per target instead of once per source: the
# JSON library and glm under the engine layer's core headers take a good part of each compile.
# Only the engine layer's headers go in, so a game folder's sources still name every header of
# the game they use (the include checks read them). The browser build leaves them out, which also
# shows an include that a source forgot.
option(CANOPY_PCH "Precompile the headers most sources include" ON)

set(CANOPY_PCH_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstdint> <filesystem> <fstream> <functional> <map>
  <memory> <optional> <sstream> <string> <string_view> <unordered_map> <utility> <vector>
  <nlohmann/json.hpp>
  ${CMAKE_SOURCE_DIR}/src/platform/reflect.h
  ${CMAKE_SOURCE_DIR}/src/platform/component.h
  ${CMAKE_SOURCE_DIR}/src/platform/game_object.h
  ${CMAKE_SOURCE_DIR}/src/platform/engine.h
  ${CMAKE_SOURCE_DIR}/src/platform/kv_store.h
  ${CMAKE_SOURCE_DIR}/src/platform/log.h
  ${CMAKE_SOURCE_DIR}/src/platform/task.h
  ${CMAKE_SOURCE_DIR}/src/platform/scene_file.h
  ${CMAKE_SOURCE_DIR}/src/platform/ui/button.h
  ${CMAKE_SOURCE_DIR}/src/platform/ui/image.h
  ${CMAKE_SOURCE_DIR}/src/platform/ui/text.h)

# canopy_precompile(TARGET [HEADER ...]): the shared list, and the target's own extra headers.
function(canopy_precompile target)
  if(CANOPY_PCH AND NOT EMSCRIPTEN)
    set(headers)
    foreach(h ${CANOPY_PCH_HEADERS} ${ARGN})
      list(APPEND headers "$<$<COMPILE_LANGUAGE:CXX>:${h}>")
    endforeach()
    target_precompile_headers(${target} PRIVATE ${headers})
  endif()
endfunction()

# Unity builds: the sources of a game library compiled a few at a time as one file, so what they
# share is read and instantiated once per batch. Off by default (a change then recompiles its
# batch); tools/test.sh turns it on. Names private to a source (an anonymous namespace) then meet
# those of the other sources in its batch, so they must differ between the sources of a library.
option(CANOPY_UNITY "Compile each game library's sources in batches" OFF)
set(CANOPY_UNITY_BATCH 8 CACHE STRING "Sources per batch of a unity build")

function(canopy_unity target)
  if(CANOPY_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${CANOPY_UNITY_BATCH})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # A source's private types used by its class's pImpl read as a header's to g++ once the
      # source is included in a batch.
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()
