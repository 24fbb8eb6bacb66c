#pragma once

#include "cashout/collect/UIVexaCollect.h"

namespace Game {

// The Amazon collect panel; it reports Success when it collects and Fail when turned down.
class UIVexaCollectAM final : public UIVexaCollect {
public:
    static constexpr const char* LayoutPath = "Assets/Asset/Prefabs/UI/UIVexaCollectAM.prefab";

    std::string UIName() const override { return "UIVexaCollectAM"; }

protected:
    void OnCollected() override { Report(FXResult::Success); }
    void OnDismissed() override { Report(FXResult::Fail); }
};

}  // namespace Game
