#pragma once
// Lays out the active children in cells of one size, row by row (or column by column), from a
// chosen corner. Flexible fits as many columns (rows) as the width (height) holds.
#include "platform/reflect.h"
#include "platform/ui/layout_group.h"

namespace canopy {

class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void layout() override;
    Vec2 preferredSize() override;
    // Columns and rows for n children at the group's current size.
    Vec2 gridSize(int n);

    static void describe(Fields<GridLayoutGroup>& f) {
        f.field("padding", &GridLayoutGroup::padding)
            .field("childAlignment", &GridLayoutGroup::childAlignment)
            .field("cellSize", &GridLayoutGroup::cellSize)
            .field("spacing", &GridLayoutGroup::spacing)
            .field("startCorner", &GridLayoutGroup::startCorner)
            .field("startAxis", &GridLayoutGroup::startAxis)
            .field("constraint", &GridLayoutGroup::constraint)
            .field("constraintCount", &GridLayoutGroup::constraintCount);
    }
};

}  // namespace canopy
