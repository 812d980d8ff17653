/*
 * Arranges a group's active children in a row, a column or a grid, and reports the size such an
 * arrangement needs. Each layout() reads the group's own rectangle, so that has to be settled
 * first, then works out positions from its top left corner with y growing downwards and hands them
 * to place(). Rows and columns measure their children's current sizes, while a grid goes by its
 * cell size alone.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>
#include <numeric>

#include "platform/ui/grid_layout_group.h"

namespace canopy {

// Keeps the children's order, which decides their slots. A child that is inactive, being destroyed
// or without a RectTransform takes no slot.
std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    for (auto& ch : gameObject().children())
        if (ch->activeSelf() && !ch->isDestroying())
            if (auto* rt = ch->getComponent<RectTransform>()) out.push_back(rt);
    return out;
}

// Anchors the child to the parent's top left corner, where anchored y grows upwards, hence the
// minus sign. A 100x40 child with a centred pivot at top left (10, 20) gets the anchored position
// (60, -40).
void LayoutGroup::place(RectTransform& child, Vec2 topLeft, Vec2 size) {
    child.anchorMin = child.anchorMax = {0, 1};
    child.sizeDelta = size;
    child.anchoredPosition = {topLeft.x + size.x * child.pivot.x,
                              -(topLeft.y + size.y * (1 - child.pivot.y))};
    child.sync();
}

// --- row / column ---------------------------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::layout() {
    auto kids = layoutChildren();
    if (kids.empty()) return;
    const Rect r = rectTransform().rect();
    // Indexes into Vec2, 0 for x and 1 for y, so the same code serves rows and columns.
    const int main = vertical_ ? 1 : 0, cross = 1 - main;
    const Vec2 inner(r.width - padding.horizontal(), r.height - padding.vertical());
    const Vec2 start(padding.left, padding.top);
    const bool controlMain = vertical_ ? childControlHeight : childControlWidth;
    const bool controlCross = vertical_ ? childControlWidth : childControlHeight;
    const bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    const bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
    const float alignX = anchorFractionX(childAlignment),
                alignY = anchorFractionFromTop(childAlignment);
    const float alignMain = vertical_ ? alignY : alignX, alignCross = vertical_ ? alignX : alignY;

    const auto n = static_cast<float>(kids.size());
    const float gaps = spacing * (n - 1);
    // A size is what the child itself gets, a cell the room set aside for it; they differ only
    // when spare room is shared out below.
    std::vector<float> sizes, cells;
    for (auto* k : kids) {
        float s = k->size()[main];
        // Control without expansion leaves the child's own size. With both, 320 units, three
        // children and gaps of 10 give (320 - 20) / 3 = 100 each.
        if (controlMain && expandMain) s = std::max(0.0f, (inner[main] - gaps) / n);
        sizes.push_back(s);
    }
    cells = sizes;
    const float used = std::accumulate(sizes.begin(), sizes.end(), 0.0f) + gaps;
    // Two children of 50 in 300 units without spacing get cells of 150. Centred in them, they
    // start at 50 and 200.
    if (expandMain && !controlMain && used < inner[main])
        for (auto& c : cells) c += (inner[main] - used) / n;
    const float total = std::accumulate(cells.begin(), cells.end(), 0.0f) + gaps;

    // Negative when the children overflow and the alignment is not at the start, so a centred row
    // spills out equally at both ends.
    float at = (inner[main] - total) * alignMain;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        float crossSize = kids[i]->size()[cross];
        if (controlCross && expandCross) crossSize = inner[cross];
        Vec2 pos, size;
        pos[main] = start[main] + at + (cells[i] - sizes[i]) * alignMain;
        pos[cross] = start[cross] + (inner[cross] - crossSize) * alignCross;
        size[main] = sizes[i];
        size[cross] = crossSize;
        place(*kids[i], pos, size);
        at += cells[i] + spacing;
    }
}

Vec2 HorizontalOrVerticalLayoutGroup::preferredSize() {
    auto kids = layoutChildren();
    const int main = vertical_ ? 1 : 0, cross = 1 - main;
    Vec2 out(padding.horizontal(), padding.vertical());
    float maxCross = 0;
    for (auto* k : kids) {
        out[main] += k->size()[main];
        maxCross = std::max(maxCross, k->size()[cross]);
    }
    // The count is unsigned, so subtracting 1 from an empty list would wrap round.
    if (!kids.empty()) out[main] += spacing * static_cast<float>(kids.size() - 1);
    out[cross] += maxCross;
    return out;
}

// --- grid -----------------------------------------------------------------------------------

Vec2 GridLayoutGroup::gridSize(int n) {
    const Rect r = rectTransform().rect();
    const Vec2 inner(r.width - padding.horizontal(), r.height - padding.vertical());
    auto fits = [&](int a) {
        // n cells have only n - 1 gaps, so one spacing is added to the room before dividing: 320
        // units with cells of 100 and gaps of 10 give 330 / 110 = 3. The small extra keeps an
        // exact fit from being lost to rounding.
        const float step = cellSize[a] + spacing[a];
        if (step <= 0) return 1;
        return std::max(1, static_cast<int>((inner[a] + spacing[a] + 1e-3f) / step));
    };
    // Rounds up so that a partly filled line counts: 7 children in 3 columns need 3 rows.
    auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
    int cols = 1, rows = 1;
    const int count = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        cols = count;
        rows = ceilDiv(n, cols);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
        cols = ceilDiv(n, rows);
    } else if (startAxis == Axis::Horizontal) {
        cols = fits(0);
        rows = ceilDiv(n, cols);
    } else {
        rows = fits(1);
        cols = ceilDiv(n, rows);
    }
    // A single line holds only as many cells as there are children.
    if (startAxis == Axis::Horizontal)
        cols = std::min(cols, std::max(1, n));
    else
        rows = std::min(rows, std::max(1, n));
    return {static_cast<float>(cols), static_cast<float>(rows)};
}

void GridLayoutGroup::layout() {
    auto kids = layoutChildren();
    if (kids.empty()) return;
    const int n = static_cast<int>(kids.size());
    const Vec2 grid = gridSize(n);
    const int cols = static_cast<int>(grid.x), rows = static_cast<int>(grid.y);
    const Rect r = rectTransform().rect();
    const Vec2 inner(r.width - padding.horizontal(), r.height - padding.vertical());
    const Vec2 block(cols * cellSize.x + (cols - 1) * spacing.x,
                     rows * cellSize.y + (rows - 1) * spacing.y);
    // Alignment moves the grid as one block; a short last line is not aligned on its own.
    const Vec2 origin(padding.left + (inner.x - block.x) * anchorFractionX(childAlignment),
                      padding.top + (inner.y - block.y) * anchorFractionFromTop(childAlignment));
    const bool flipX = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool flipY = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // The running index fills a line along the start axis before moving on: with two rows and
        // a vertical axis, child 3 lands in column 1, row 1.
        int x = startAxis == Axis::Horizontal ? i % cols : i / rows;
        int y = startAxis == Axis::Horizontal ? i / cols : i % rows;
        // Mirrors the column within the grid, so from an upper right start child 0 of three
        // columns goes to column 2.
        if (flipX) x = cols - 1 - x;
        if (flipY) y = rows - 1 - y;
        place(*kids[i], origin + Vec2(x * (cellSize.x + spacing.x), y * (cellSize.y + spacing.y)),
              cellSize);
    }
}

Vec2 GridLayoutGroup::preferredSize() {
    const int n = static_cast<int>(layoutChildren().size());
    // gridSize() can count a line even for no children, so an empty group bypasses it and needs
    // only its padding. A flexible grid's answer depends on the group's current size along the
    // start axis.
    const Vec2 grid = n > 0 ? gridSize(n) : Vec2(0, 0);
    return {padding.horizontal() + grid.x * cellSize.x + std::max(0.0f, grid.x - 1) * spacing.x,
            padding.vertical() + grid.y * cellSize.y + std::max(0.0f, grid.y - 1) * spacing.y};
}

}  // namespace canopy
