/*
 * Points the shared account entry at the Amazon field: the base compares the inputs and calls
 * Store, while this class picks the field read for the prefill and the updater that writes it.
 */
#pragma once

#include "cashout/account/UIVexaAccount.h"
#include "game/data/ShopEntity.h"

namespace Game {

// The Amazon account entry: AmEmail.
class UIVexaAMAccount final : public UIVexaAccount {
public:
    static constexpr const char* LayoutPath = "Assets/Asset/Prefabs/UI/UIVexaAMAccount.prefab";

    std::string UIName() const override { return "UIVexaAMAccount"; }

protected:
    const std::optional<std::string>& StoredAccount(const ShopEntity& shop) const override {
        return shop.AmEmail;
    }
    void Store(ShopEntity& shop, std::string account) const override { shop.UpdateAMEmail(std::move(account)); }
};

}  // namespace Game
