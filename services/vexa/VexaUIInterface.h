#pragma once
// What a screen of the redeem SDK's own would offer: opening the SDK's UI over its configuration and
// managers, showing a collect panel for a pop decision, and hearing how the panel's ad ended. The game
// brings its own screens, so no class of it implements this.

#include <string>

#include "services/vexa/CanShowResult.h"

namespace VexaNS {

class VexaConfig;
class VexaCallbackManager;
class VexaAchievementManager;

class VexaUIInterface {
public:
    virtual ~VexaUIInterface() = default;

    // The arguments belong to the SDK object and outlive the call; keep none of them beyond the SDK's life.
    virtual void OpenVexa(const VexaConfig& vexaConfig, VexaCallbackManager& callbackManager,
                          VexaAchievementManager& achievementManager) = 0;
    // name: the cash event name the decision answers.
    virtual void ShowCollectPanel(const std::string& name, const CanShowResult& result) = 0;
    // isSuccess: the panel's ad was watched to its reward.
    virtual void CollectAdFinish(bool isSuccess) = 0;
};

}  // namespace VexaNS
