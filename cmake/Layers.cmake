# Which subsystem folder of src/ may include and call which: each folder's own headers, plus the
# folders listed for it. The graph, from the bottom:
#
#   platform -> core -> services -> ads -> ui -> {growroom, shop, market} -> player -> progression
#
# The three rooms are peers: each uses ui and what is below it, none uses another. A folder lists
# only folders before it in CANOPY_LAYERS, so the graph has no cycle (tests/layering checks that).
# The build refuses an include against it (CheckIncludes.cmake), and the test
# layering.links_follow_layers a call the linker would resolve only above or beside the caller
# (check_links.py). What a lower folder needs done above it goes through core/GameHooks.h.
set(CANOPY_LAYERS platform core services ads ui growroom shop market player progression)
set(CANOPY_LAYER_platform "")
set(CANOPY_LAYER_core platform)
set(CANOPY_LAYER_services core platform)
set(CANOPY_LAYER_ads services core platform)
set(CANOPY_LAYER_ui ads services core platform)
set(CANOPY_LAYER_growroom ui ads services core platform)
set(CANOPY_LAYER_shop ui ads services core platform)
set(CANOPY_LAYER_market ui ads services core platform)
set(CANOPY_LAYER_player growroom shop market ui ads services core platform)
set(CANOPY_LAYER_progression player growroom shop market ui ads services core platform)

# The front ends (app/desktop, app/sim, app/web), the GL backend they share (app/gl) and their
# helpers (app/common) read the game only through the engine layer: what they draw through the
# render model, what they ask through platform/front_end.h. app/game, the composition root (every
# folder's components and hooks, and the boot and driver that use them), may use every folder; so
# may app/autoplay, the driver's autoplayer.
set(CANOPY_FRONT_ENDS desktop sim web gl common)
set(CANOPY_LAYER_desktop platform)
set(CANOPY_LAYER_sim platform)
set(CANOPY_LAYER_web platform)
set(CANOPY_LAYER_gl platform)
set(CANOPY_LAYER_common platform)
