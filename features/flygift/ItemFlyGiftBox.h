#pragma once
// ItemFlyGiftBox: one box of the fly-gift screen: its amount, the open face (Sel), the closed face (UnSel)
// and the ad badge. The screen owns the pop behind it (UnitId) and the ad placement (AdId).
//
// Template fields: "TxtNumber" (Text), "BtnItem" (Button), "Sel", "UnSel", "ad" (objects).
#include <functional>
#include <string>

#include "features/flygift/EBoxState.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/tween/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Game {

class ItemFlyGiftBox : public Scene::Component {
public:
    static constexpr float FlipDuration = 0.4f;
    static constexpr float MoveDuration = 0.4f;

    Scene::Ref<UI::Text> TxtNumber;
    Scene::Ref<UI::Button> BtnItem;
    Scene::Ref<Scene::GameObject> Sel;
    Scene::Ref<Scene::GameObject> UnSel;
    Scene::Ref<Scene::GameObject> ad;

    const std::string& AdId() const { return _adId; }
    const std::string& UnitId() const { return _unitId; }
    EBoxState State() const { return _state; }

    // A click plays "click" and calls onClick with this box.
    void Init(const std::string& amount, const std::string& adId, std::function<void(ItemFlyGiftBox&)> onClick);
    void SetVexaId(const std::string& unitId) { _unitId = unitId; }
    // Applies a face; only EToDefault animates and gives its flip (0.8 s), the others an empty handle.
    Tween::Handle SwitchState(EBoxState state);
    // Moves to a world position in 0.4 s.
    Tween::Handle DoMoveTarget(Core::Vector3 position);
    void SetAd(bool show);

    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;

private:
    void ShowFace(bool open);

    std::function<void(ItemFlyGiftBox&)> _onClick;
    std::string _adId;
    std::string _unitId;
    EBoxState _state = EBoxState::EResetToInit;
};

}  // namespace Game
