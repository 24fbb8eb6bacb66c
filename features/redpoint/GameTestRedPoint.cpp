/*
 * A RedPointNode calls this listener once on registration and again on each notification, and the
 * count is read from the node passed in.
 */
#include "features/redpoint/GameTestRedPoint.h"

#include <string>

#include "features/redpoint/RedPointNode.h"
#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceContext.h"

namespace Game {

void GameTestRedPoint::OnNumModifyAction(const RedPointNode& node) {
    Core::Log::Info("GameTestRedPoint --> " + std::to_string(node.PointNum));
    // The count is logged even when no image is set; a negative count hides the image just as 0
    // does.
    if (::UI::Image* image = m_Image.Get()) {
        image->gameObject().SetActive(node.PointNum > 0);
    }
}

void GameTestRedPoint::Deserialize(const nlohmann::json& f, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(f, {"m_Image"}, "GameTestRedPoint");
    m_Image = context.ReadComponent<::UI::Image>(f, "m_Image");
}

}  // namespace Game
