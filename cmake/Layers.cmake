# Which subsystem folder of src/ may include which: each folder's own headers, plus the folders
# listed here. The list reads bottom to top; a folder lists only folders above it in this file, so
# the direction has no cycle (tests/layering checks that, and the build refuses an include against
# it: see CheckIncludes.cmake).
set(CANOPY_LAYERS platform core services ads ui progression shop market growroom)
set(CANOPY_LAYER_platform "")
set(CANOPY_LAYER_core platform)
set(CANOPY_LAYER_services core platform)
set(CANOPY_LAYER_ads services core platform)
set(CANOPY_LAYER_ui ads services core platform)
set(CANOPY_LAYER_progression ui ads services core platform)
set(CANOPY_LAYER_shop progression ui ads services core platform)
set(CANOPY_LAYER_market shop progression ui ads services core platform)
set(CANOPY_LAYER_growroom market shop progression ui ads services core platform)

# The front ends (app/desktop, app/sim, app/web), the GL backend they share (app/gl) and their
# helpers (app/common) read the game only through the engine layer: what they draw through the
# render model, what they ask through platform/front_end.h. app/game, the composition root, boots
# and drives the game for all of them and may use every folder; so may app/autoplay, the driver's
# autoplayer.
set(CANOPY_FRONT_ENDS desktop sim web gl common)
set(CANOPY_LAYER_desktop platform)
set(CANOPY_LAYER_sim platform)
set(CANOPY_LAYER_web platform)
set(CANOPY_LAYER_gl platform)
set(CANOPY_LAYER_common platform)
