/*
 * Fits an object's own rect to its content, one axis at a time: Apply measures the preferred size
 * through LayoutRebuilder and writes it back to the rect. Enabling and each late update both run
 * width before height, so the height is measured with the new width in place. The constructor and
 * destructor keep the shared instance counter that Count reports.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/SceneDump.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/detail/FieldReaders.h"

namespace UI {

namespace {
using FM = ContentSizeFitter::FitMode;
const detail::EnumNames<FM> kModes = {
    {"Unconstrained", FM::Unconstrained}, {"MinSize", FM::MinSize}, {"PreferredSize", FM::PreferredSize}};
int g_count = 0;
}  // namespace

ContentSizeFitter::ContentSizeFitter() {
    ++g_count;
}

ContentSizeFitter::~ContentSizeFitter() {
    --g_count;
}

int ContentSizeFitter::Count() {
    return g_count;
}

void ContentSizeFitter::Apply(int axis) {
    Scene::RectTransform* rt = gameObject().rectTransform();
    // The axis is also the index into fit_, so it must be 0 (horizontal) or 1 (vertical). An
    // object without a rect transform is left alone.
    if (rt == nullptr || fit_[axis] == FitMode::Unconstrained) {
        return;
    }
    LayoutRebuilder::SetSizeWithCurrentAnchors(*rt, axis, LayoutRebuilder::PreferredSize(*rt, axis));
}

void ContentSizeFitter::OnEnable() {
    Apply(0);
    Apply(1);
}

void ContentSizeFitter::LateUpdate() {
    Apply(0);
    Apply(1);
}

void ContentSizeFitter::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& /*context*/) {
    Scene::Fields::RequireOnly(fields, {"horizontalFit", "verticalFit"}, "ContentSizeFitter");
    fit_[0] = detail::ReadEnum(fields, "horizontalFit", fit_[0], kModes);
    fit_[1] = detail::ReadEnum(fields, "verticalFit", fit_[1], kModes);
}

void ContentSizeFitter::DumpFields(std::string& out) const {
    Scene::SceneDump::Field(out, "horizontalFit", detail::EnumName(fit_[0], kModes));
    Scene::SceneDump::Field(out, "verticalFit", detail::EnumName(fit_[1], kModes));
}

}  // namespace UI
