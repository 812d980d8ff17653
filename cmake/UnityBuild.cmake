# Builds made once and thrown away (CI) spend less time compiling this way.
#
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
