/*
 * Fills a set of balls from an optional line: its own numbers when there is one, otherwise an
 * empty list and -1, which the balls show as not picked.
 */
#include "minigames/lotto/ui/YourGroup.h"

#include <nlohmann/json.hpp>

#include "platform/scene/Fields.h"
#include "platform/scene/InstanceContext.h"

namespace Game::Lotto {

void YourGroup::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(fields, {"NormalBalls", "ColorBall"}, "YourGroup");
    Balls = LottoBalls::Read(fields, context, "YourGroup");
}

void YourGroup::Show(const std::optional<UserLotto>& line) {
    if (line) {
        Balls.Show(line->NormalBalls, line->ColorBall);
    } else {
        Balls.Show({}, -1);
    }
}

}  // namespace Game::Lotto
