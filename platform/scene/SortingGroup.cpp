/*
 * Reads and prints a sorting group's order; fields without sortingOrder keep the current value,
 * because it is passed to the read as the default.
 */
#include "platform/scene/SortingGroup.h"

#include "platform/scene/Fields.h"
#include "platform/scene/SceneDump.h"

namespace Scene {

void SortingGroup::Deserialize(const nlohmann::json& fields, const InstanceContext& /*context*/) {
    Fields::RequireOnly(fields, {"sortingOrder"}, "SortingGroup");
    sortingOrder_ = Fields::ReadInt(fields, "sortingOrder", sortingOrder_);
}

void SortingGroup::DumpFields(std::string& out) const {
    SceneDump::Field(out, "order", std::to_string(sortingOrder_));
}

}  // namespace Scene
