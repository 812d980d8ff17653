// Scene and template files as the content folder gives them: the input's first part is a
// template, the part after "\n--\n" a scene, each built into an engine with every component type
// of the game registered.
#include "fuzz_support.h"
#include "game/game_composition.h"
#include "platform/engine.h"
#include "platform/platform_components.h"
#include "platform/scene_file.h"

namespace {

canopy::ComponentRegistry& registry() {
    static canopy::ComponentRegistry r = [] {
        canopy::ComponentRegistry reg;
        canopy::registerPlatformComponents(reg);
        canopy::registerGameComponents(reg);
        return reg;
    }();
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace canopy;
    // Whatever a component writes goes to the scratch folder.
    static const bool folderSet = (FileHandler::SetDataFolder(fuzz::scratch() / "data"), true);
    (void)folderSet;
    const auto content = fuzz::scratch() / "content";
    std::filesystem::create_directories(content / "templates");
    std::filesystem::create_directories(content / "scenes");
    const auto inputs = fuzz::parts(fuzz::bytes(data, size), 2);
    fuzz::writeFile(content / "templates" / "Fuzz.json", inputs[0]);
    fuzz::writeFile(content / "scenes" / "fuzz.json", inputs.size() > 1 ? inputs[1] : "");
    {
        Engine engine;
        SceneFiles files(engine, registry(), content);
        setSceneFiles(&files);
        files.instantiate("Fuzz");
        files.buildSceneFile("fuzz");
        setSceneFiles(nullptr);
    }
    return 0;
}
