/*
 * Points the shared account entry at the PayPal field: the base owns the inputs, the comparison
 * and the closing, and this class names only where the account is read and written.
 */
#pragma once

#include "cashout/account/UIVexaAccount.h"
#include "game/data/ShopEntity.h"

namespace Game {

// The PayPal account entry: PPEmail.
class UIVexaPPAccount final : public UIVexaAccount {
public:
    static constexpr const char* LayoutPath = "Assets/Asset/Prefabs/UI/UIVexaPPAccount.prefab";

    std::string UIName() const override { return "UIVexaPPAccount"; }

protected:
    const std::optional<std::string>& StoredAccount(const ShopEntity& shop) const override {
        return shop.PPEmail;
    }
    void Store(ShopEntity& shop, std::string account) const override { shop.UpdatePPEmail(std::move(account)); }
};

}  // namespace Game
