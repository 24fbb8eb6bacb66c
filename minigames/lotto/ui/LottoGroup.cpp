/*
 * Binds one row of widgets to a ticket line and turns a click on the row into a callback with the
 * row's index. Show stores the line and index, and the listener added in Awake reads both at click
 * time, so a row can be shown again with another line without touching the button.
 */
#include "minigames/lotto/ui/LottoGroup.h"

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Format.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceContext.h"

namespace Game::Lotto {

void LottoGroup::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(
        fields, {"GroupName", "MultiText", "NormalBalls", "ColorBall", "SelectedImage", "GroupButton"},
        "LottoGroup");
    GroupName = context.ReadComponent<::UI::Text>(fields, "GroupName");
    MultiText = context.ReadComponent<::UI::Text>(fields, "MultiText");
    Balls = LottoBalls::Read(fields, context, "LottoGroup");
    SelectedImage = context.ReadComponent<::UI::Image>(fields, "SelectedImage");
    GroupButton = context.ReadComponent<::UI::Button>(fields, "GroupButton");
}

void LottoGroup::Awake() {
    if (GroupButton) {
        // The button is part of this line's object tree: the listener goes with it.
        GroupButton->onClick().AddListener([this] {
            // A click does nothing while the row holds no line, so an empty slot cannot be chosen.
            if (_line && LottoGroupAction) {
                LottoGroupAction(_index);
            }
        });
    }
}

void LottoGroup::SetSelectedImage(bool value) {
    if (SelectedImage) {
        SelectedImage->gameObject().SetActive(value);
    }
}

void LottoGroup::Show(const std::optional<UserLotto>& line, int32_t index, int32_t mainIndex,
                      bool isShowSelectImg) {
    _line = line;
    _index = index;
    // Hidden first, because the branch without a line never touches the frame and would keep the
    // one from an earlier Show.
    SetSelectedImage(false);
    if (GroupName) {
        GroupName->SetText(Core::Format("Line {0}:", index + 1));
    }
    Balls.SetRaycastTarget(false);
    if (line) {
        SetSelectedImage(isShowSelectImg && index == mainIndex);
        Balls.Show(line->NormalBalls, line->ColorBall);
        if (MultiText) {
            // Turned on again here, since an earlier Show without a line may have hidden it.
            MultiText->gameObject().SetActive(true);
            MultiText->SetText(Core::Format("x{0}", line->Multi));
        }
    } else {
        Balls.Show({}, -1);
        if (MultiText) {
            MultiText->gameObject().SetActive(false);
        }
    }
}

}  // namespace Game::Lotto
