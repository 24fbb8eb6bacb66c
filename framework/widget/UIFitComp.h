#pragma once
// UIFitComp: moves or resizes a rect at creation for very tall screens (AdapScreenUtil::TopMove):
// ETopPos shifts it by TopMove, ETopSize pins its top and grows it by |TopMove.y|, EFullScroll pins its
// bottom and shrinks it by |TopMove.y|. A failure logs "UIFitComp:" with the object's name and leaves
// the layout as it was.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/RectTransform.h"

namespace Game {

enum class EFitTopType {
    ETopPos = 0,
    ETopSize = 1,
    EFullScroll = 2,
};

class UIFitComp : public Scene::Component {
public:
    Scene::Ref<Scene::RectTransform> _Trans;
    EFitTopType FitType = EFitTopType::ETopPos;

    // The fit for a given top offset (Awake passes AdapScreenUtil::TopMove()).
    void Fit(Core::Vector2 topMove);

    void Awake() override;

    // Fields: "_Trans" (object path), "FitType" ("ETopPos", "ETopSize", "EFullScroll" or 0..2).
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;
};

}  // namespace Game
