/*
 * Fills one row with a past draw: Deserialize binds the balls and the date text, and Show writes a
 * record into them.
 */
#include "minigames/lotto/ui/ItemPastDraw.h"

#include <nlohmann/json.hpp>

#include "framework/time/ExtraTime.h"
#include "platform/scene/Fields.h"
#include "platform/scene/InstanceContext.h"

namespace Game::Lotto {

// The balls are mandatory, as LottoBalls::Read throws without them, while Show copes with a null
// TimeText.
void ItemPastDraw::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(fields, {"NormalBalls", "ColorBall", "TimeText"}, "ItemPastDraw");
    Balls = LottoBalls::Read(fields, context, "ItemPastDraw");
    TimeText = context.ReadComponent<::UI::Text>(fields, "TimeText");
}

void ItemPastDraw::Show(const LottoRecord& record) {
    Balls.Show(record.NormalBalls, record.ColorBall);
    if (TimeText) {
        TimeText->SetText(Norvik::Extra::Utils::ExtraTime::FormatMDY(record.LottoTicks, "-"));
    }
}

}  // namespace Game::Lotto
