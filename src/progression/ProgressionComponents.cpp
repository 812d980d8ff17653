/*
 * Registers the progression components under the names scene files use for them, two of which,
 * levelManeger and InstructionManeger, differ from their C++ class names.
 */
#include "progression/ProgressionComponents.h"

#include "platform/scene_file.h"
#include "progression/InstructionManager.h"
#include "progression/LevelManager.h"
#include "progression/TutorialSteps.h"
#include "progression/WalkPausedHint.h"

namespace canopy {
void registerProgressionComponents(ComponentRegistry& registry) {
    registry.add<LevelManager>("levelManeger");
    registry.add<TutorialSteps>("TutorialSteps");
    registry.add<WalkPausedHint>("WalkPausedHint");
    registry.add<InstructionManager>("InstructionManeger");
}
}  // namespace canopy
