#pragma once
// SortingGroup: renderers below it sort together, by the group's order.

#include "platform/scene/Component.h"

namespace Scene {

class SortingGroup : public Component {
public:
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Fields: "sortingOrder".
    void Deserialize(const nlohmann::json& fields, const InstanceContext& context) override;
    void DumpFields(std::string& out) const override;

private:
    int sortingOrder_ = 0;
};

}  // namespace Scene
