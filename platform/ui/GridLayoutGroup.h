#pragma once
// GridLayoutGroup: places the children in cells of cellSize, left to right then top to bottom
// (startAxis Horizontal) or top to bottom then left to right (Vertical), from the upper-left corner; every
// child takes the cell's size. The grid is aligned by childAlignment inside the padded rect.
// Columns: as many as fit the padded width (Flexible, at least one), or fixed by the constraint.

#include "platform/core/Math.h"
#include "platform/ui/LayoutGroup.h"

namespace UI {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    const Core::Vector2& cellSize() const { return cellSize_; }
    void SetCellSize(const Core::Vector2& size) { cellSize_ = size; }
    const Core::Vector2& spacing() const { return spacing_; }
    void SetSpacing(const Core::Vector2& spacing) { spacing_ = spacing; }
    Axis startAxis() const { return startAxis_; }
    void SetStartAxis(Axis axis) { startAxis_ = axis; }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint c) { constraint_ = c; }
    int constraintCount() const { return constraintCount_; }
    // Values below 1 count as 1.
    void SetConstraintCount(int count) { constraintCount_ = count < 1 ? 1 : count; }

    void SetLayoutHorizontal() override { Place(0); }
    void SetLayoutVertical() override { Place(1); }
    float PreferredSize(int axis) const override;

    // Fields: "cellSize" [w, h], "spacing" [x, y], "startAxis" ("Horizontal", "Vertical"), "constraint"
    // ("Flexible", "FixedColumnCount", "FixedRowCount"), "constraintCount", "padding", "childAlignment".
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;
    void DumpFields(std::string& out) const override;

private:
    // Columns and rows for n children.
    void GridSize(int n, int& columns, int& rows) const;
    void Place(int axis);

    Core::Vector2 cellSize_{100, 100};
    Core::Vector2 spacing_{0, 0};
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace UI
