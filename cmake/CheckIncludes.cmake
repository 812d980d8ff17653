# cmake -DLAYER=<folder> -DROOT=<source dir> [-DSTAMP=<file>] [-DFILES=<a;b>] [-DFOLDER=<dir>]
#   -P CheckIncludes.cmake
#
# Fails when a source of src/<LAYER> (or each of FILES, read as if it were one) includes a header of
# a subsystem folder that Layers.cmake does not let LAYER use: one above it, or a peer beside it.
# An include edge listed in include-debt.txt ("<source> <header>", a list that is empty) passes.
# Each library's build runs this first, so a wrong include fails the build before any compiler
# sees it. A front end (a LAYER of CANOPY_FRONT_ENDS) is checked the same way over FOLDER
# (app/<front end>).
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/IncludeScan.cmake)
if(NOT DEFINED CANOPY_LAYER_${LAYER})
  message(FATAL_ERROR "unknown layer '${LAYER}'")
endif()
set(allowed ${LAYER} ${CANOPY_LAYER_${LAYER}})

file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/include-debt.txt debt REGEX "^[^#]")

if(NOT FILES)
  if(NOT FOLDER)
    set(FOLDER src/${LAYER})
  endif()
  file(GLOB_RECURSE FILES ${ROOT}/${FOLDER}/*.h ${ROOT}/${FOLDER}/*.cpp)
endif()
canopy_scan_includes(edges ${ROOT} ${FILES})
set(errors "")
foreach(edge ${edges})
  string(REPLACE "|" ";" edge "${edge}")
  list(GET edge 0 rel)
  list(GET edge 1 header)
  list(GET edge 2 folder)
  if(folder IN_LIST allowed OR "${rel} ${header}" IN_LIST debt)
    continue()
  endif()
  string(APPEND errors "  ${rel}: #include \"${header}\" (${LAYER} may use: ${allowed})\n")
endforeach()
if(errors)
  message(FATAL_ERROR "include against the layer direction (cmake/Layers.cmake):\n${errors}")
endif()
if(STAMP)
  get_filename_component(stamp_dir ${STAMP} DIRECTORY)
  file(MAKE_DIRECTORY ${stamp_dir})
  file(TOUCH ${STAMP})
endif()
