#pragma once

#include "cashout/collect/UIVexaCollect.h"
#include "game/consts/GameConst.h"

namespace Game {

// The Amazon collect panel; it reports Success when it collects and Fail when turned down. Its bar and tip
// show only once the Amazon wallet countdown has run out; after the first free Amazon pop it opens the
// rating prompt.
class UIVexaCollectAM final : public UIVexaCollect {
public:
    static constexpr const char* LayoutPath = "Assets/Asset/Prefabs/UI/UIVexaCollectAM.prefab";

    std::string UIName() const override { return "UIVexaCollectAM"; }

protected:
    std::string Currency() const override { return GameConst::CURRENCY_AM; }
    void OnStartShown() override;
    void OnClosed() override;
    void OnCollected() override { Report(FXResult::Success); }
    void OnDismissed() override { Report(FXResult::Fail); }
};

}  // namespace Game
