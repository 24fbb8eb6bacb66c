/*
 * Draws single lottery balls and sets of five normal balls plus a colour ball. A ball's number
 * drives its look: a negative one means not chosen yet and shows a placeholder icon, while zero
 * and up shows the digits. LottoBalls finds its balls in a template and passes numbers on to them,
 * and a ball reports its current number when clicked.
 */
#include "minigames/lotto/ui/LottoBall.h"

#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceContext.h"
#include "platform/ui/Button.h"

namespace Game::Lotto {

void LottoBall::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(fields, {"sprites", "Bg", "Number", "QuestionIcon", "ColorIcon"}, "LottoBall");
    // The sprite list may be left out, which keeps the current entries, but a list that is present
    // must have exactly three, since Show picks by fixed index: 0 blank, 1 normal, 2 colour.
    if (auto it = fields.find("sprites"); it != fields.end()) {
        if (!it->is_array() || it->size() != sprites.size()) {
            throw Scene::TemplateError("LottoBall: sprites needs three sprites");
        }
        for (size_t i = 0; i < sprites.size(); ++i) {
            sprites[i] = context.ReadSprite((*it)[i]);
        }
    }
    Bg = context.ReadComponent<::UI::Image>(fields, "Bg");
    Number = context.ReadComponent<::UI::Text>(fields, "Number");
    QuestionIcon = context.ReadComponent<::UI::Image>(fields, "QuestionIcon");
    ColorIcon = context.ReadComponent<::UI::Image>(fields, "ColorIcon");
}

void LottoBall::Awake() {
    // Until this has run _image is null and SetRaycastTarget does nothing.
    _image = gameObject().GetComponent<::UI::Image>();
    if (auto* button = gameObject().GetComponent<::UI::Button>()) {
        // The button lives on this object: the listener goes with it.
        button->onClick().AddListener([this] {
            if (OnLottoClickAction) {
                // Sends the number shown last, so a blank ball reports its negative value and the
                // receiver has to expect that.
                OnLottoClickAction(_number);
            }
        });
    }
}

// At most one of the three marks is visible: -1 with isColor false shows the question icon, -1
// with true the colour icon, and 0 the text "0".
void LottoBall::ShowMarks(int32_t num, bool isColor) {
    _number = num;
    if (QuestionIcon) {
        QuestionIcon->gameObject().SetActive(num < 0 && !isColor);
    }
    if (ColorIcon) {
        ColorIcon->gameObject().SetActive(num < 0 && isColor);
    }
    if (Number) {
        Number->gameObject().SetActive(num >= 0);
        if (num >= 0) {
            Number->SetText(std::to_string(num));
        }
    }
}

void LottoBall::Show(int32_t num, bool isColor) {
    ShowMarks(num, isColor);
    if (Bg) {
        Bg->SetSprite(sprites[num < 0 ? 0 : (isColor ? 2 : 1)]);
    }
}

// The caller picks the background here, and an index outside the sprites leaves the old one in
// place. It also turns the raycast target on, which the other overload leaves as it was.
void LottoBall::Show(int32_t num, int bgIndex, bool isColor) {
    ShowMarks(num, isColor);
    SetRaycastTarget(true);
    if (Bg && bgIndex >= 0 && static_cast<size_t>(bgIndex) < sprites.size()) {
        Bg->SetSprite(sprites[static_cast<size_t>(bgIndex)]);
    }
}

void LottoBall::SetRaycastTarget(bool value) {
    if (_image) {
        _image->SetRaycastTarget(value);
    }
}

// Fails loudly on a wrong count or a missing colour ball, so an owner that gets a result has six
// bound balls.
LottoBalls LottoBalls::Read(const nlohmann::json& fields, const Scene::InstanceContext& context,
                            std::string_view owner) {
    LottoBalls balls;
    const auto it = fields.find("NormalBalls");
    if (it == fields.end() || !it->is_array() || it->size() != balls.normals.size()) {
        throw Scene::TemplateError(std::string(owner) + ": NormalBalls needs five ball paths");
    }
    for (size_t i = 0; i < balls.normals.size(); ++i) {
        if (!(*it)[i].is_string()) {
            throw Scene::TemplateError(std::string(owner) + ": NormalBalls needs five ball paths");
        }
        balls.normals[i] = &context.RequireComponent<LottoBall>((*it)[i].get<std::string>());
    }
    balls.color = context.ReadComponent<LottoBall>(fields, "ColorBall");
    if (balls.color == nullptr) {
        throw Scene::TemplateError(std::string(owner) + ": ColorBall is required");
    }
    return balls;
}

void LottoBalls::Show(const std::vector<int32_t>& numbers, int32_t colorNumber) const {
    for (size_t i = 0; i < normals.size(); ++i) {
        if (normals[i]) {
            // A short list is padded with -1: three numbers leave the last two balls as question
            // marks. Numbers beyond the fifth are ignored.
            normals[i]->Show(i < numbers.size() ? numbers[i] : -1, false);
        }
    }
    if (color) {
        color->Show(colorNumber, true);
    }
}

void LottoBalls::SetRaycastTarget(bool value) const {
    for (LottoBall* ball : normals) {
        if (ball) {
            ball->SetRaycastTarget(value);
        }
    }
    if (color) {
        color->SetRaycastTarget(value);
    }
}

}  // namespace Game::Lotto
