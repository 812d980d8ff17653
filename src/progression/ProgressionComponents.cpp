#include "progression/ProgressionComponents.h"

#include "platform/scene_file.h"
#include "progression/InstructionManeger.h"
#include "progression/TutorialSteps.h"
#include "progression/WalkPausedHint.h"
#include "progression/levelManeger.h"

namespace canopy {
void registerProgressionComponents(ComponentRegistry& registry) {
    registry.add<levelManeger>("levelManeger");
    registry.add<TutorialSteps>("TutorialSteps");
    registry.add<WalkPausedHint>("WalkPausedHint");
    registry.add<InstructionManeger>("InstructionManeger");
}
}  // namespace canopy
