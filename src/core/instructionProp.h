#pragma once
namespace canopy {
// Kept on the game controller; nothing reads it.
struct instructionProp {
    int instructionPriority = 0;
    int instructionIndex = 0;
};
}  // namespace canopy
