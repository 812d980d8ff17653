# cmake -DROOT=<source dir> [-DFILES=<a;b>] -P CheckStatics.cmake
#
# Fails on a mutable static in the game's folders (every layer but platform, or each of FILES): a
# static data member or function-local static that is neither a constant nor an EngineLocal. Such
# a value would outlive its engine and reach the next one (docs/architecture.md, "Per-engine
# services and state"). Read line by line: a declaration whose name and '=', '{' or ';' sit on one
# line, as clang-format writes them.
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)
if(NOT FILES)
  foreach(layer ${CANOPY_LAYERS})
    if(NOT layer STREQUAL "platform")
      file(GLOB_RECURSE found ${ROOT}/src/${layer}/*.h ${ROOT}/src/${layer}/*.cpp)
      list(APPEND FILES ${found})
    endif()
  endforeach()
endif()
set(errors "")
foreach(file ${FILES})
  file(STRINGS ${file} lines REGEX "^[ \t]*static[ \t]")
  foreach(line ${lines})
    string(STRIP "${line}" line)
    if(line MATCHES "^static[ \t]+(inline[ \t]+)?(thread_local[ \t]+)?(constexpr|const)[ \t]"
       OR line MATCHES "^static_(assert|cast)" OR line MATCHES "EngineLocal<")
      continue()
    endif()
    # A function: its parameter list opens before any initialiser or end of the declaration
    # (template arguments left out: std::function<void()> is a type).
    set(head "${line}")
    while(head MATCHES "<[^<>]*>")
      string(REGEX REPLACE "<[^<>]*>" "" head "${head}")
    endwhile()
    string(REGEX REPLACE "[={;].*$" "" head "${head}")
    if(head MATCHES "\\(")
      continue()
    endif()
    file(RELATIVE_PATH rel ${ROOT} ${file})
    string(APPEND errors "  ${rel}: ${line}\n")
  endforeach()
endforeach()
if(errors)
  message(FATAL_ERROR "mutable static in game code (make it an EngineLocal or a constant):\n${errors}")
endif()
