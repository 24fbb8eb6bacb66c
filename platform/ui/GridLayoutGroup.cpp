/*
 * Lays children out in equal cells and reports the size such a grid needs. GridSize turns the
 * child count, the constraint and the group's own rect into columns and rows; Place and
 * PreferredSize both start from it. Place handles one axis per call, so a full layout takes a
 * horizontal and a vertical pass. In Flexible mode the split depends on the rect's current size,
 * so with a horizontal start axis the width must be settled before the height is asked for or laid
 * out.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Fields.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/SceneDump.h"
#include "platform/ui/detail/FieldReaders.h"

namespace UI {

namespace {
const detail::EnumNames<GridLayoutGroup::Axis> kAxes = {{"Horizontal", GridLayoutGroup::Axis::Horizontal},
                                                        {"Vertical", GridLayoutGroup::Axis::Vertical}};
const detail::EnumNames<GridLayoutGroup::Constraint> kConstraints = {
    {"Flexible", GridLayoutGroup::Constraint::Flexible},
    {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
    {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}};

// Division rounded up, so a partly filled line counts: 7 children in 3 columns need (7 + 2) / 3 =
// 3 rows. Zero children give 0 lines.
int CeilDiv(int a, int b) {
    return b <= 0 ? 0 : (a + b - 1) / b;
}

// How many cells of size cell with spacing fit in length (at least one).
int Fitting(float length, float cell, float spacing) {
    const float step = cell + spacing;
    // n cells have only n - 1 gaps, so one spacing is added to the length before dividing. Length
    // 320 with cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from
    // losing a cell to float rounding, and a step of zero or less must not reach the division.
    return step <= 0 ? 1 : std::max(1, static_cast<int>(std::floor((length + spacing + 0.001f) / step)));
}
}  // namespace

void GridLayoutGroup::GridSize(int n, int& columns, int& rows) const {
    const Scene::RectTransform* own = OwnRect();
    // Without a rect the size counts as zero, and Flexible then falls back to a single column or
    // row through Fitting.
    const Core::Rect r = own != nullptr ? own->rect() : Core::Rect{0, 0, 0, 0};
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            columns = constraintCount_;
            rows = CeilDiv(n, columns);
            return;
        case Constraint::FixedRowCount:
            rows = constraintCount_;
            columns = CeilDiv(n, rows);
            return;
        case Constraint::Flexible:
            if (startAxis_ == Axis::Horizontal) {
                columns =
                    Fitting(r.width - static_cast<float>(padding_.horizontal()), cellSize_.x, spacing_.x);
                rows = CeilDiv(n, columns);
            } else {
                rows = Fitting(r.height - static_cast<float>(padding_.vertical()), cellSize_.y, spacing_.y);
                columns = CeilDiv(n, rows);
            }
            return;
    }
}

void GridLayoutGroup::Place(int axis) {
    const std::vector<Scene::RectTransform*> children = RectChildren();
    const int n = static_cast<int>(children.size());
    int columns = 1;
    int rows = 1;
    GridSize(n, columns, rows);
    // No children can mean zero rows or columns, which the index arithmetic below divides by.
    if (n == 0 || columns <= 0 || rows <= 0) {
        return;
    }
    // The cells actually used on this axis decide the block that childAlignment places.
    const int usedColumns = startAxis_ == Axis::Horizontal ? std::min(columns, n) : CeilDiv(n, rows);
    // Two children in a grid four columns wide use 2 columns and 1 row, so a centred grid centres
    // a block of two cells and not of four.
    const int usedRows = startAxis_ == Axis::Horizontal ? CeilDiv(n, columns) : std::min(rows, n);
    const int cells = axis == 0 ? usedColumns : usedRows;
    const float cell = axis == 0 ? cellSize_.x : cellSize_.y;
    const float gap = axis == 0 ? spacing_.x : spacing_.y;
    // The block has one gap fewer than cells: 3 cells of 100 with gaps of 10 take 320.
    const float start =
        StartOffset(axis, static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * gap);
    for (int i = 0; i < n; ++i) {
        // With a horizontal start, child 4 of 5 in 3 columns lands in column 1, row 1. With a
        // vertical start and 2 rows it lands in column 2, row 0.
        const int column = startAxis_ == Axis::Horizontal ? i % columns : i / rows;
        const int row = startAxis_ == Axis::Horizontal ? i / columns : i % rows;
        const int index = axis == 0 ? column : row;
        // Only the given axis is set here. With cells of 100 and a gap of 10, index 2 starts 220
        // after the block's start.
        SetChildAlongAxis(*children[static_cast<size_t>(i)], axis,
                          start + static_cast<float>(index) * (cell + gap), cell);
    }
}

float GridLayoutGroup::PreferredSize(int axis) const {
    const int n = static_cast<int>(RectChildren().size());
    int columns = 1;
    int rows = 1;
    GridSize(n, columns, rows);
    // The width counts no more columns than there are children, but at least one when the grid has
    // columns: a fixed count of 3 gives two cells for two children and one cell for none. The
    // height uses the row count as it is.
    const int cells = std::max(0, axis == 0 ? std::min(columns, std::max(n, 1)) : rows);
    const float cell = axis == 0 ? cellSize_.x : cellSize_.y;
    const float gap = axis == 0 ? spacing_.x : spacing_.y;
    const float pad = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    // Zero cells must skip the formula, since cells - 1 would subtract a gap from the padding.
    return pad + (cells > 0 ? static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * gap : 0.f);
}

void GridLayoutGroup::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& /*context*/) {
    Scene::Fields::RequireOnly(
        fields,
        {"cellSize", "spacing", "startAxis", "constraint", "constraintCount", "padding", "childAlignment"},
        "GridLayoutGroup");
    ReadLayoutFields(fields);
    cellSize_ = Scene::Fields::ReadVector2(fields, "cellSize", cellSize_);
    spacing_ = Scene::Fields::ReadVector2(fields, "spacing", spacing_);
    startAxis_ = detail::ReadEnum(fields, "startAxis", startAxis_, kAxes);
    constraint_ = detail::ReadEnum(fields, "constraint", constraint_, kConstraints);
    // Going through the setter raises a loaded count below 1 to 1, which keeps the divisor in
    // GridSize positive.
    SetConstraintCount(Scene::Fields::ReadInt(fields, "constraintCount", constraintCount_));
}

void GridLayoutGroup::DumpFields(std::string& out) const {
    Scene::SceneDump::Field(out, "cellSize", Scene::SceneDump::Vector(cellSize_));
    Scene::SceneDump::Field(out, "spacing", Scene::SceneDump::Vector(spacing_));
    if (constraint_ != Constraint::Flexible) {
        Scene::SceneDump::Field(out, "constraint",
                                std::string(detail::EnumName(constraint_, kConstraints)) + ":" +
                                    std::to_string(constraintCount_));
    }
    DumpLayoutFields(out);
}

}  // namespace UI
