/*
 * Maps a condition's name to a live SDK counter and compares that with the threshold.
 */
#include "services/vexa/VexaItemCondition.h"

#include "services/vexa/VexaAchievementManager.h"
#include "services/vexa/VexaApi.h"

namespace VexaNS {

int32_t VexaItemCondition::GetNowValue() const {
    if (name == VexaAchievementManager::ACTIVE_DAY) {
        return VexaApi::GetDayActive();
    }
    if (name == VexaAchievementManager::CP_LEVEL) {
        return VexaApi::GetLevel();
    }
    if (name == VexaAchievementManager::SHOW_AD_NUMBER) {
        return VexaApi::GetShowAdNumber();
    }
    // An unknown name counts as 0, so it reaches a threshold of 0 but not 1.
    return 0;
}

bool VexaItemCondition::IsReach() const {
    return GetNowValue() >= value;
}

}  // namespace VexaNS
