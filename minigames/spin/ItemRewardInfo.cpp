/*
 * Keeps a row's score and reward as numbers and writes them to its texts. The numbers are stored
 * even when a text is absent. SetData leaves the mask alone, so a row filled again keeps its old
 * mask until SwitchMask is called.
 */
#include "minigames/spin/ItemRewardInfo.h"

#include <string>

#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceContext.h"

namespace Game {

void ItemRewardInfo::SetData(int32_t score, int32_t reward) {
    Score = score;
    Reward = reward;
    if (TxtScore) {
        TxtScore->SetText(std::to_string(score));
    }
    if (TxtReward) {
        TxtReward->SetText(std::to_string(reward));
    }
}

void ItemRewardInfo::SwitchMask(bool show) {
    if (ImgMask) {
        // True covers the row, so the row the total earns gets false.
        ImgMask->gameObject().SetActive(show);
    }
}

void ItemRewardInfo::Deserialize(const nlohmann::json& f, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(f, {"TxtScore", "TxtReward", "ImgMask"}, "ItemRewardInfo");
    TxtScore = Scene::Ref<UI::Text>(context.ReadComponent<UI::Text>(f, "TxtScore"));
    TxtReward = Scene::Ref<UI::Text>(context.ReadComponent<UI::Text>(f, "TxtReward"));
    ImgMask = Scene::Ref<UI::Image>(context.ReadComponent<UI::Image>(f, "ImgMask"));
}

}  // namespace Game
