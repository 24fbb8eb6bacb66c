/*
 * Sets the children of this object around a circle, and can turn them to face outwards. Neither
 * loading nor starting does this: SetCycleLayout must be called after the fields are read, and
 * again when children are added or removed.
 */
#include "framework/widget/UICycleLayout.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Transform.h"

namespace Game {

namespace {
// Degrees from a to b about +z, in (-180, 180].
float SignedAngle(Core::Vector3 a, Core::Vector3 b) {
    // Cross and dot share the same length factor, so the vectors need not be normalised. From (1,
    // 0) to (0, -1) they are -1 and 0, which gives -90.
    const float cross = a.x * b.y - a.y * b.x;
    const float dot = a.x * b.x + a.y * b.y;
    return std::atan2(cross, dot) * Core::Mathf::Rad2Deg;
}
}  // namespace

void UICycleLayout::SetCycleLayout() {
    Scene::Transform& self = transform();
    const int n = self.childCount();
    if (n == 0) {
        return;
    }
    // Whole division drops the rest: 7 children stand 51 degrees apart and the last gap is 54.
    // Above 360 children the step is 0 and all share one place.
    const int step = 360 / n;
    for (int i = 0; i < n; ++i) {
        Scene::Transform* child = self.GetChild(i);
        // Subtracting goes clockwise: 4 children from 90 stand at 90, 0, -90 and -180, so top,
        // right, bottom, left.
        const float a = static_cast<float>(StartAngle - step * i) * Core::Mathf::Deg2Rad;
        const Core::Vector3 pos{std::cos(a) * static_cast<float>(Radius),
                                std::sin(a) * static_cast<float>(Radius), 0};
        child->SetLocalPosition(pos);
        if (IsAutoRotateSelfToCenter) {
            // From the child towards the centre (the parent's origin) to straight down.
            const float angle = SignedAngle(-pos, Core::Vector3::down());
            Core::Log::Info(Core::Format("SignedAngle:{0}", angle));
            const Core::Vector3 euler = child->localEulerAngles();
            // For a child on the right the angle is 90, so z becomes -90 and its up side points
            // right, away from the centre.
            child->SetLocalEulerAngles({euler.x, euler.y, -angle});
        }
    }
}

void UICycleLayout::Deserialize(const nlohmann::json& f, const Scene::InstanceContext&) {
    Scene::Fields::RequireOnly(f, {"Radius", "StartAngle", "IsAutoRotateSelfToCenter"}, "UICycleLayout");
    Radius = Scene::Fields::ReadInt(f, "Radius", Radius);
    StartAngle = Scene::Fields::ReadInt(f, "StartAngle", StartAngle);
    IsAutoRotateSelfToCenter =
        Scene::Fields::ReadBool(f, "IsAutoRotateSelfToCenter", IsAutoRotateSelfToCenter);
}

}  // namespace Game
