/*
 * Maps the reason a start was refused to the title and text of a message box, or to nothing when
 * no box is due. The function keeps no state: it reads its three arguments and builds fresh
 * strings, so the order of calls does not matter.
 */
#include "desktop/start_message.h"

namespace canopy::desktop {

std::optional<StartMessage> startMessage(StartProblem problem,
                                         const std::filesystem::path& dataFolder,
                                         bool playerAtWindow) {
    // Tested before the problem itself, so an unattended run gets nothing even for a real failure.
    // An empty result therefore does not prove that the start went well.
    if (!playerAtWindow) return std::nullopt;
    const std::string folder = dataFolder.string();
    // Without a default label, a compiler that warns about unhandled enum values can point at a
    // new problem that has no text yet.
    switch (problem) {
        case StartProblem::None:
            return std::nullopt;
        case StartProblem::DataFolderInUse:
            return StartMessage{
                "Canopy is already running",
                "Canopy is already open in another window, playing the saved game in " + folder +
                    ".\n\nTwo windows on one saved game would overwrite each other's progress, so "
                    "this one has not started. Carry on in the open window, or close it and start "
                    "Canopy again."};
        case StartProblem::DataFolderUnwritable:
            return StartMessage{
                "Canopy can't save your game",
                "The folder that holds your saved game, " + folder +
                    ", can't be written to (it is read-only, or you are not allowed to change "
                    "it).\n\nNothing has been changed. Make the folder and its files writable "
                    "again, then start Canopy."};
        case StartProblem::StoreUnopenable:
            return StartMessage{"Canopy can't open your saved game",
                                "The saved game in " + folder +
                                    " can't be opened right now.\n\nNothing has been changed. "
                                    "Check that the disk is working and start Canopy again."};
        case StartProblem::ContentMissing:
            return StartMessage{"Canopy is incomplete",
                                "Some of Canopy's own files are missing, so the game can't "
                                "start.\n\nYour saved game in " +
                                    folder + " is untouched. Reinstall Canopy to play again."};
    }
    // Reached only by a value outside the listed cases, which then gives no message.
    return std::nullopt;
}

}  // namespace canopy::desktop
