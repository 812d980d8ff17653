#pragma once
// Where content sits inside a rectangle: text in its box, children in a layout group.
namespace canopy {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Horizontal fraction (0 left, 0.5 centre, 1 right) and vertical fraction from the top.
inline float anchorFractionX(TextAnchor a) {
    return static_cast<int>(a) % 3 * 0.5f;
}
inline float anchorFractionFromTop(TextAnchor a) {
    return static_cast<int>(a) / 3 * 0.5f;
}

}  // namespace canopy
