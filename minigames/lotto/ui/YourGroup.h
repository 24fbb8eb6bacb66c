#pragma once

#include <optional>

#include "game/data/LottoEntity.h"
#include "minigames/lotto/ui/LottoBall.h"
#include "platform/scene/Component.h"

namespace Game::Lotto {

// YourGroup: the player's current line; none shows every ball as not picked.
class YourGroup : public Scene::Component {
public:
    LottoBalls Balls;
    void Show(const std::optional<UserLotto>& line);
    // Fields: "NormalBalls" (five), "ColorBall".
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;
};

}  // namespace Game::Lotto
