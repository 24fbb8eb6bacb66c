#pragma once
// ItemRewardInfo: one row of the spin game's ticket table; its mask is hidden on the row the total earns.
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game {

class ItemRewardInfo : public Scene::Component {
public:
    Scene::Ref<UI::Text> TxtScore;
    Scene::Ref<UI::Text> TxtReward;
    Scene::Ref<UI::Image> ImgMask;
    int32_t Score = 0;
    int32_t Reward = 0;

    void SetData(int32_t score, int32_t reward);
    void SwitchMask(bool show);

    // Fields: "TxtScore", "TxtReward", "ImgMask" (object paths).
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;
};

}  // namespace Game
