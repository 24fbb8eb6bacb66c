/*
 * Shows the ticket count won and pays it out on a single claim. Inject has to run before DoAwake,
 * which takes the spin entity from the injected store; the open message then puts the count in
 * _reward, which OnClaimClick pays.
 */
#include "minigames/spin/UIVexaSpinReward.h"

#include "framework/persist/IEntity.h"
#include "game/consts/GameConst.h"
#include "platform/app/Container.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/ui/PageKit.h"
#include "services/fx/IFX.h"

namespace Game {

void UIVexaSpinReward::BindFields(Casual::FieldBinder& b) {
    CUIBehaviour::BindFields(b);
    b.Field("m_BtnClaim", m_BtnClaim);
    b.Field("m_TxtAmount", m_TxtAmount);
}

void UIVexaSpinReward::Inject(App::Container& services) {
    // TryResolve gives null without a log for an unbound service, so the later uses of both test
    // for null.
    _entityStore = services.TryResolve<Norvik::Extra::Persist::IEntity>();
    _fx = services.TryResolve<Norvik::SDK::FX::IFX>();
}

void UIVexaSpinReward::DoAwake() {
    if (_entityStore) {
        _spinEntity = _entityStore->Get<SpinEntity>();
    }
    if (m_BtnClaim != nullptr) {
        m_BtnClaim->onClick().AddListener([this] { OnClaimClick(); });
    }
}

void UIVexaSpinReward::OnMessage(const std::string& msgName, const std::vector<std::any>& msgParams) {
    CUIBehaviour::OnMessage(msgName, msgParams);
    if (msgName != ::UI::kOpenMessage || msgParams.empty()) {
        return;
    }
    // The pointer form of any_cast gives null on a type mismatch instead of throwing; only an
    // exact int32_t passes, not an int64_t.
    const auto* reward = std::any_cast<int32_t>(&msgParams.front());
    if (reward == nullptr) {
        Core::Log::Error(UIName() + ": opened without a ticket count");
        return;
    }
    _reward = *reward;
    if (m_TxtAmount != nullptr) {
        m_TxtAmount->SetText(Core::Format("x{0}", _reward));
    }
}

void UIVexaSpinReward::OnClaimClick() {
    if (_claimed) {
        return;
    }
    // Set before paying, so a click that arrives while the money event runs cannot pay twice.
    _claimed = true;
    // The record first: the money event makes the spin screen below redraw from it.
    if (_spinEntity) {
        _spinEntity->AddSpinRewardTick(_reward);
    }
    if (_fx) {
        _fx->LocalAddCash(GameConst::CURRENCY_SPIN_TICK, static_cast<float>(_reward), true);
    }
    Close();
}

}  // namespace Game
