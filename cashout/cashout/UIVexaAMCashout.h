/*
 * Gives the shared cash-out flow its Amazon answers: currency, stored account, one-time flag,
 * sentence and account screen. The base calls these hooks at its start and click steps, so the
 * class keeps no state.
 */
#pragma once

#include "cashout/cashout/UIVexaCashout.h"

namespace Game {

// The Amazon cash-out: AmEmail, always the standard sentence and the standard failure.
class UIVexaAMCashout final : public UIVexaCashout {
public:
    static constexpr const char* LayoutPath = "Assets/Asset/Prefabs/UI/UIVexaAMCashout.prefab";
    static constexpr const char* StandardTemplate =
        "You have collect <color=#00FF00>{0}</color> please confirm\n Your AMAZON account";

    std::string UIName() const override { return "UIVexaAMCashout"; }

protected:
    std::string Currency() const override;
    const std::optional<std::string>& StoredAccount(const ShopEntity& shop) const override;
    bool IsUsedCashoutAll(const ShopEntity& shop) const override;
    std::pair<std::string, float> Sentence(const VexaNS::VexaItem& item) const override;
    // False for each item, so OnCashoutClick wires a refusal to VexaUtil::OnFailHandler and not to
    // OnRedeemSuc.
    bool CompletesOnFailure(const VexaNS::VexaItem&) const override { return false; }
    std::function<void(ShopEntity&)> MarkRedeemed() const override;
    Async::Task<> OpenAccount() override;
};

}  // namespace Game
