/*
 * Turns live scene objects into plain values for the fly gift tests: each reader looks objects up
 * by fixed paths, checks the links for null and copies out what it finds. An absent screen or
 * button gives an empty result, so a test can ask before it is open. Enum states leave as int,
 * which keeps the game's own types out of the header.
 */
#include "FlyGiftProbe.h"

#include "features/flygift/FlyGiftComp.h"
#include "features/flygift/ItemFlyGiftBox.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace FlyGiftTest {

std::optional<GiftView> ReadGift() {
    Scene::GameObject* object = Scene::GameObject::Find(kGift);
    auto* gift = object != nullptr ? object->GetComponent<Game::FlyGiftComp>() : nullptr;
    Scene::GameObject* button = gift != nullptr ? gift->go_BtnFlyGift.Get() : nullptr;
    // A plain Transform makes the cast yield null, and the function then returns nullopt.
    auto* rect = button != nullptr ? dynamic_cast<Scene::RectTransform*>(&button->transform()) : nullptr;
    Scene::RectTransform* panel = gift != nullptr ? gift->RectPanel.Get() : nullptr;
    if (rect == nullptr || panel == nullptr) {
        return std::nullopt;
    }
    // activeSelf looks at the button alone, so a hidden ancestor does not change shown.
    return GiftView{button->activeSelf(), rect->anchoredPosition(), {panel->rect().width, panel->rect().height},
                    rect->rect().width, static_cast<int>(gift->GiftState())};
}

std::vector<BoxView> ReadBoxes() {
    std::vector<BoxView> boxes;
    for (int i = 0; i < 4; ++i) {
        Scene::GameObject* object = Scene::GameObject::Find(std::string(kScreen) + "/Panel/Items/Box" + std::to_string(i));
        auto* box = object != nullptr ? object->GetComponent<Game::ItemFlyGiftBox>() : nullptr;
        if (box == nullptr) {
            // One missing box empties the whole result, so a caller gets four boxes or none.
            return {};
        }
        BoxView view;
        view.event = box->AdId();
        view.unitId = box->UnitId();
        view.amount = box->TxtNumber.Get() != nullptr ? box->TxtNumber.Get()->text() : "";
        view.state = static_cast<int>(box->State());
        view.openFace = box->Sel.Get() != nullptr && box->Sel.Get()->activeSelf();
        view.adBadge = box->ad.Get() != nullptr && box->ad.Get()->activeSelf();
        view.position = box->transform().position();
        boxes.push_back(view);
    }
    return boxes;
}

bool RewardReady() {
    Scene::GameObject* button = Scene::GameObject::Find(std::string(kScreen) + "/Panel/BtnReward");
    Scene::GameObject* mark = Scene::GameObject::Find(std::string(kScreen) + "/Panel/BtnReward/Ready");
    auto* image = button != nullptr ? button->GetComponent<UI::Image>() : nullptr;
    // An image that ignores touches counts as not ready even while the mark shows.
    return image != nullptr && image->raycastTarget() && mark != nullptr && mark->activeSelf();
}

std::string ProgText() {
    Scene::GameObject* text = Scene::GameObject::Find(std::string(kScreen) + "/Panel/Prog/Text");
    auto* t = text != nullptr ? text->GetComponent<UI::Text>() : nullptr;
    // Empty both for a missing text and for one that holds nothing.
    return t != nullptr ? t->text() : "";
}

}  // namespace FlyGiftTest
