#pragma once

#include "cashout/collect/UIVexaCollect.h"

namespace Game {

// The PayPal collect panel; it reports its pop's cash event as done when it is destroyed.
class UIVexaCollectPP final : public UIVexaCollect {
public:
    std::string UIName() const override { return "UIVexaCollectPP"; }
    void DoDestroy() override;
};

}  // namespace Game
