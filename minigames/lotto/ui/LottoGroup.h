#pragma once
// LottoGroup: one ticket line of the main screen: "Line {0}:", five balls, the colour ball and the
// multiplier; the frame marks the main line.

#include <cstdint>
#include <functional>
#include <optional>

#include "game/data/LottoEntity.h"
#include "minigames/lotto/ui/LottoBall.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::Lotto {

class LottoGroup : public Scene::Component {
public:
    ::UI::Text* GroupName = nullptr;
    ::UI::Text* MultiText = nullptr;
    LottoBalls Balls;
    ::UI::Image* SelectedImage = nullptr;
    ::UI::Button* GroupButton = nullptr;
    // Called with Index when a shown line is clicked.
    std::function<void(int32_t)> LottoGroupAction;

    int32_t Index() const { return _index; }

    // line: none for a slot without a line. The frame shows on the main line when isShowSelectImg.
    void Show(const std::optional<UserLotto>& line, int32_t index, int32_t mainIndex, bool isShowSelectImg);
    void SetSelectedImage(bool value);

    void Awake() override;
    // Fields: "GroupName", "MultiText", "NormalBalls" (five), "ColorBall", "SelectedImage", "GroupButton".
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;

private:
    std::optional<UserLotto> _line;
    int32_t _index = 0;
};

}  // namespace Game::Lotto
