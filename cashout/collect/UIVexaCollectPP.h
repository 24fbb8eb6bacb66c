#pragma once

#include "cashout/collect/UIVexaCollect.h"
#include "game/consts/GameConst.h"

namespace Game {

// The PayPal collect panel; it reports its pop's cash event as done when it is destroyed, whatever the
// player did, so an awaited "FreePP" always goes on.
class UIVexaCollectPP final : public UIVexaCollect {
public:
    static constexpr const char* LayoutPath = "Assets/Asset/Prefabs/UI/UIVexaCollectPP.prefab";

    std::string UIName() const override { return "UIVexaCollectPP"; }
    void DoDestroy() override;

protected:
    std::string Currency() const override { return GameConst::CURRENCY_PP; }
};

}  // namespace Game
