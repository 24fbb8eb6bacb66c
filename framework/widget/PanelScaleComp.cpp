/*
 * Plays one GameEx scale tween in two directions: Start shows the content and does not wait for
 * the end, while DoHide hands the task to its caller to await.
 */
#include "framework/widget/PanelScaleComp.h"

#include <nlohmann/json.hpp>

#include "framework/util/GameEx.h"
#include "platform/scene/Fields.h"
#include "platform/scene/InstanceContext.h"

namespace Game {

namespace {
constexpr float kDuration = 0.3f;
// DoHide is no coroutine itself, so without a container it needs this ready-made empty task to
// return.
Async::Task<> Nothing() {
    co_return;
}
}  // namespace

void PanelScaleComp::Start() {
    if (Scene::Transform* container = ScaleContainer.Get()) {
        Tasks().Start(GameEx::DoPanelContentScaleTween(*container, true, 0, kDuration));
    }
}

Async::Task<> PanelScaleComp::DoHide() {
    if (Scene::Transform* container = ScaleContainer.Get()) {
        return GameEx::DoPanelContentScaleTween(*container, false, 0, kDuration);
    }
    return Nothing();
}

void PanelScaleComp::Deserialize(const nlohmann::json& f, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(f, {"ScaleContainer"}, "PanelScaleComp");
    ScaleContainer = context.ReadComponent<Scene::Transform>(f, "ScaleContainer");
}

}  // namespace Game
