#pragma once
// UIVexaSpinReward: the pop-up at the end of a spin game with tickets. Opened with the tickets won (one
// 32-bit argument); the claim adds them to the spin record, then to the cash store's "SPIN_TICK" with a
// money event, and closes.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/behaviour/CUIBehaviour.h"
#include "game/data/SpinEntity.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Norvik::SDK::FX {
class IFX;
}
namespace Norvik::Extra::Persist {
class IEntity;
}

namespace Game {

class UIVexaSpinReward : public Casual::CUIBehaviour {
public:
    static constexpr const char* LayoutPath = "Assets/Asset/Prefabs/UI/UIVexaSpinReward.prefab";

    ::UI::Button* m_BtnClaim = nullptr;
    ::UI::Text* m_TxtAmount = nullptr;

    std::string UIName() const override { return "UIVexaSpinReward"; }
    void BindFields(Casual::FieldBinder& b) override;
    void Inject(App::Container& services) override;
    void DoAwake() override;
    void OnMessage(const std::string& msgName, const std::vector<std::any>& msgParams) override;

    int32_t Reward() const { return _reward; }
    void OnClaimClick();

private:
    std::shared_ptr<Norvik::Extra::Persist::IEntity> _entityStore;
    std::shared_ptr<Norvik::SDK::FX::IFX> _fx;
    std::shared_ptr<SpinEntity> _spinEntity;
    int32_t _reward = 0;
    bool _claimed = false;
};

}  // namespace Game
