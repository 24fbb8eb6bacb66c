/*
 * Picks a random effect colour by index; a colour text that fails to parse gives white.
 */
#include "game/consts/StageConst.h"

#include "platform/core/Random.h"

namespace Game {

Core::Color StageConst::ConvertNodeRandomColor() {
    const int i = Core::Randoms::Cosmetic().Range(0, static_cast<int>(Colors.size()));
    return Core::Color::Parse(Colors[static_cast<size_t>(i)]).value_or(Core::Color::white());
}

}  // namespace Game
