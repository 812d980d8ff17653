#pragma once
// Which axes an on-screen control passes on (a tutorial may allow forward and back only).
namespace canopy {
enum class AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };
}  // namespace canopy
