#pragma once

#include <memory>

#include "cashout/cashout/UIVexaCashout.h"
#include "game/data/VexaGamingEntity.h"

namespace Game {

// The PayPal cash-out: PPEmail; the two task-reward items get the reward sentence and complete on the
// device whatever the server answers; every success uses up the whole-balance cash-out and one tick.
class UIVexaPPCashout final : public UIVexaCashout {
public:
    static constexpr const char* LayoutPath = "Assets/Asset/Prefabs/UI/UIVexaPPCashout.prefab";
    static constexpr const char* StandardTemplate =
        "You have collect <color=#00FF00>{0}</color> please confirm\n Your Paypal account";
    static constexpr const char* RewardTemplate =
        "You got the reward <color=#00FF00>{0}</color> \n Please confirm your Paypal account";

    std::string UIName() const override { return "UIVexaPPCashout"; }
    void DoAwake() override;

protected:
    std::string Currency() const override;
    const std::optional<std::string>& StoredAccount(const ShopEntity& shop) const override;
    bool IsUsedCashoutAll(const ShopEntity& shop) const override;
    std::pair<std::string, float> Sentence(const VexaNS::VexaItem& item) const override;
    bool CompletesOnFailure(const VexaNS::VexaItem& item) const override;
    std::function<void(ShopEntity&)> MarkRedeemed() const override;
    Async::Task<> OpenAccount() override;

private:
    std::shared_ptr<VexaGamingEntity> _gaming;
};

}  // namespace Game
