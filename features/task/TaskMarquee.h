#pragma once
// TaskMarquee: the withdrawal ticker of the novice task screen: made-up withdrawals of "$1000" by one of
// nine fixed identifiers, each sliding in from the right, holding 10 s and sliding out to the left.
#include <array>
#include <string>

#include "game/ui/widget/SlideTicker.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace Game {

class TaskMarquee : public Scene::Component {
public:
    static constexpr std::array<const char*, 9> Ids{"1501130", "1501420", "1501103", "1402250", "1463251",
                                                    "1484231", "1548412", "1358492", "1651255"};
    static constexpr const char* Message =
        "congratulations!<color=#FF0000>{0}</color> withdraws <color=#00FF04>{1}</color>";

    ::UI::Text* go_TxtMarquee = nullptr;

    // (Re)starts the ticker; a running one is stopped first.
    void Init();
    static std::string Text(const std::string& id);

    // Fields: "go_TxtMarquee" (a Text on a rect transform).
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;

private:
    SlideTicker _ticker;
};

}  // namespace Game
