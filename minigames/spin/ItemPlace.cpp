/*
 * Runs one place of the game: its lock, its click listeners and the graphic attached to it. The
 * lock has no flag of its own; the active state of ImgSel is the state, so a place without that
 * image always reads as unlocked. SetPlaceGraphic must come before PlayLocalMoveY, which moves the
 * graphic held at that time.
 */
#include "minigames/spin/ItemPlace.h"

#include <string>
#include <utility>

#include "minigames/spin/ItemPlaceGraphics.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceContext.h"
#include "platform/scene/RectTransform.h"
#include "platform/tween/Tweens.h"

namespace Game {

bool ItemPlace::IsSel() const {
    return ImgSel && ImgSel->gameObject().activeSelf();
}

float ItemPlace::Height() const {
    // The cast gives null when the image's transform is not a rectangle, and the height is then 0.
    auto* rect = ImgSel ? dynamic_cast<Scene::RectTransform*>(&ImgSel->gameObject().transform()) : nullptr;
    return rect != nullptr ? rect->rect().height : 0.f;
}

void ItemPlace::SetId(int32_t id) {
    Id = id;
    SetSel(false);
}

void ItemPlace::SwitchSel() {
    SetSel(!IsSel());
}

void ItemPlace::SetSel(bool sel) {
    if (ImgSel) {
        ImgSel->gameObject().SetActive(sel);
    }
}

void ItemPlace::AddListener(std::function<void(ItemPlace&)> onClick) {
    if (Btn && onClick) {
        // Listeners add up: a second call without RemoveListener makes one click run both
        // callbacks.
        Btn->onClick().AddListener([this, onClick = std::move(onClick)] { onClick(*this); });
    }
}

void ItemPlace::RemoveListener() {
    if (Btn) {
        Btn->onClick().RemoveAllListeners();
    }
}

void ItemPlace::SetPlaceGraphic(ItemPlaceGraphics* graphic, bool active) {
    // Only the new graphic's active state is set. One held before stays as it was, so the caller
    // has to hide it; null just drops the reference.
    _itemPlaceGraphics = Scene::Ref<ItemPlaceGraphics>(graphic);
    if (graphic != nullptr) {
        graphic->gameObject().SetActive(active);
    }
}

Tween::Tweener ItemPlace::PlayLocalMoveY(float startY, float targetY) {
    ItemPlaceGraphics* graphic = PlaceGraphic();
    if (graphic == nullptr) {
        return {};
    }
    graphic->gameObject().SetActive(true);
    Scene::Transform& t = graphic->gameObject().transform();
    Core::Vector3 p = t.localPosition();
    // Only y changes, so the graphic keeps its x and z. The start is set before the tween is made,
    // so the move begins there.
    p.y = startY;
    t.SetLocalPosition(p);
    return Tween::LocalMoveY(t, targetY, 0.3f).SetEase(Tween::Ease::OutBack);
}

Scene::Transform* ItemPlace::ItemGraphicParent() const {
    return _itemGraphicParent.Get();
}

void ItemPlace::Deserialize(const nlohmann::json& f, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(f, {"Btn", "_itemGraphicParent", "ImgSel"}, "ItemPlace");
    Btn = Scene::Ref<UI::Button>(context.ReadComponent<UI::Button>(f, "Btn"));
    _itemGraphicParent = Scene::Ref<Scene::Transform>(context.ReadComponent<Scene::Transform>(f, "_itemGraphicParent"));
    ImgSel = Scene::Ref<UI::Image>(context.ReadComponent<UI::Image>(f, "ImgSel"));
}

}  // namespace Game
