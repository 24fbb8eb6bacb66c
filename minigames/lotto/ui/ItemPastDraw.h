#pragma once

#include "game/data/LottoEntity.h"
#include "minigames/lotto/ui/LottoBall.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace Game::Lotto {

// ItemPastDraw: one row of the past draws: the numbers in draw order and the slot's date (M-d-yyyy).
class ItemPastDraw : public Scene::Component {
public:
    LottoBalls Balls;
    ::UI::Text* TimeText = nullptr;
    void Show(const LottoRecord& record);
    // Fields: "NormalBalls" (five), "ColorBall", "TimeText".
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;
};

}  // namespace Game::Lotto
