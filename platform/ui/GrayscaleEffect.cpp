/*
 * Loads and dumps the effect's mode by name, using one table for both directions so the names
 * agree. The mode is only stored here; nothing is drawn.
 */
#include "platform/ui/GrayscaleEffect.h"

#include "platform/scene/Fields.h"
#include "platform/scene/SceneDump.h"
#include "platform/ui/detail/FieldReaders.h"

namespace UI {

namespace {
const detail::EnumNames<GrayscaleEffect::Mode> kModes = {{"None", GrayscaleEffect::Mode::None},
                                                         {"Grayscale", GrayscaleEffect::Mode::Grayscale}};
}

void GrayscaleEffect::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& /*context*/) {
    Scene::Fields::RequireOnly(fields, {"mode"}, "GrayscaleEffect");
    // The current mode is passed along as the fallback value.
    mode_ = detail::ReadEnum(fields, "mode", mode_, kModes);
}

void GrayscaleEffect::DumpFields(std::string& out) const {
    Scene::SceneDump::Field(out, "mode", detail::EnumName(mode_, kModes));
}

}  // namespace UI
