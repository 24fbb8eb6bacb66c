#pragma once
// Marquee: the winner ticker of the lottery main screen. It scrolls made-up winners, kept in the
// lottery record's UserHistory so the same names come back until the next draw clears them.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/data/LottoEntity.h"
#include "game/ui/widget/SlideTicker.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace Game::Lotto {

class Marquee : public Scene::Component {
public:
    static constexpr const char* MAX_REWARD_USER = "1301103";
    static constexpr const char* Message =
        "congratulations! <color=#FF0000>ID:{0}</color> won the <color=#00FF04>{1} ${2}</color>";

    ::UI::Text* go_TxtMarquee = nullptr;

    // (Re)starts the loop from the first winner; makes and saves a winner list when the record has none.
    void Init();
    // A fresh list: the jackpot, then 1-2 of 50000, 3-5 of 3000 and 5-10 of 1000, distinct identifiers.
    static void BuildWinners(LottoEntity& record);
    // The ticker text of one winner.
    static std::string Text(const std::string& id, int32_t amount);

    // Fields: "go_TxtMarquee" (a Text on a rect transform).
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;

private:
    SlideTicker _ticker;
};

}  // namespace Game::Lotto
