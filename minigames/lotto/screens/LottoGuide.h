#pragma once
// A step of a lottery screen's guide: the spotlight over the step's target with its translated message.
#include <string>
#include <vector>

#include "framework/util/GameEx.h"
#include "game/ui/widget/GuideMask.h"
#include "platform/core/Log.h"
#include "platform/scene/RectTransform.h"

namespace Game::Lotto {

struct GuideStep {
    const char* message;
    Core::Vector2 pivot;
    Core::Vector2 handPivot;
};

// Shows step index over targets[index] with no enlargement of the hole; a missing target is logged and
// leaves the mask as it was.
inline void PlayGuideStep(GuideMask& mask, const std::vector<Scene::RectTransform*>& targets, int index,
                          const GuideStep& step, const std::string& screen) {
    Scene::RectTransform* target = index >= 0 && index < static_cast<int>(targets.size())
                                       ? targets[static_cast<size_t>(index)]
                                       : nullptr;
    if (target == nullptr) {
        Core::Log::Error(screen + ": guide step " + std::to_string(index) + " has no target");
        return;
    }
    mask.Play(*target, GameEx::ToLan(step.message), step.pivot, step.handPivot, {0.f, 0.f});
}

}  // namespace Game::Lotto
