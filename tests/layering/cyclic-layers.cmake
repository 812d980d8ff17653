# The real direction with one edge turned round (core uses shop, shop uses core): the layering
# check must refuse it.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/Layers.cmake)
set(CANOPY_LAYER_core platform shop)
