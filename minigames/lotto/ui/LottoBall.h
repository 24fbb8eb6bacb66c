#pragma once
// LottoBall: one number of a ticket line or a draw. A number below 0 is one not picked: a question
// mark on a normal ball, the colour mark on the colour ball.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::Lotto {

class LottoBall : public Scene::Component {
public:
    // Backgrounds: 0 plain (not picked, or not highlighted), 1 normal highlighted, 2 colour highlighted.
    std::array<std::shared_ptr<const Scene::Sprite>, 3> sprites;
    ::UI::Image* Bg = nullptr;
    ::UI::Text* Number = nullptr;
    ::UI::Image* QuestionIcon = nullptr;
    ::UI::Image* ColorIcon = nullptr;
    // Called with the shown number when the ball is clicked.
    std::function<void(int32_t)> OnLottoClickAction;

    int32_t number() const { return _number; }

    // The background follows the number: plain when not picked, else the normal or colour sprite.
    void Show(int32_t num, bool isColor);
    // The chosen background, and the ball takes clicks.
    void Show(int32_t num, int bgIndex, bool isColor);
    void SetRaycastTarget(bool value);

    void Awake() override;
    // Fields: "sprites" (three sprites), "Bg", "Number", "QuestionIcon", "ColorIcon" (object paths).
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;

private:
    void ShowMarks(int32_t num, bool isColor);

    int32_t _number = -1;
    ::UI::Image* _image = nullptr;  // its own object's, the click target
};

// The five normal balls and the colour ball of a line or a draw.
struct LottoBalls {
    std::array<LottoBall*, 5> normals{};
    LottoBall* color = nullptr;

    // Fields "NormalBalls" (five object paths) and "ColorBall" (one); all required.
    static LottoBalls Read(const nlohmann::json& fields, const Scene::InstanceContext& context,
                           std::string_view owner);
    // Shows the numbers in order (first form); a number the array lacks shows as not picked.
    void Show(const std::vector<int32_t>& numbers, int32_t colorNumber) const;
    void SetRaycastTarget(bool value) const;
};

}  // namespace Game::Lotto
