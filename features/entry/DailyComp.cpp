/*
 * Sets the badge outright on every report, on above zero and off otherwise; without a badge the
 * count is still logged.
 */
#include "features/entry/DailyComp.h"

#include <string>

#include "features/redpoint/RedPointNode.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace Game {

void DailyComp::OnNumModifyAction(const RedPointNode& node) {
    Core::Log::Info("DailyComp -> OnNumModifyAction " + std::to_string(node.PointNum));
    if (Scene::GameObject* badge = m_RedPoint.Get()) {
        badge->SetActive(node.PointNum > 0);
    }
}

}  // namespace Game
