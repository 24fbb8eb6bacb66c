#pragma once
// ItemPlace: one of the five places of the spin game: the graphic dealt into it and its lock. A shown
// lock image means the place keeps its graphic through the next deals of the round.
#include <cstdint>
#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Game {

class ItemPlaceGraphics;

class ItemPlace : public Scene::Component {
public:
    Scene::Ref<UI::Button> Btn;
    Scene::Ref<Scene::Transform> _itemGraphicParent;
    Scene::Ref<UI::Image> ImgSel;
    int32_t Id = 0;

    bool IsSel() const;
    // Height of the lock image's rectangle: how far a dealt graphic drops.
    float Height() const;
    // Stores the id and unlocks.
    void SetId(int32_t id);
    void SwitchSel();
    void SetSel(bool sel);
    void AddListener(std::function<void(ItemPlace&)> onClick);
    // Removes every click listener of Btn.
    void RemoveListener();
    // The graphic attached last; kept after it is hidden. Not owned.
    ItemPlaceGraphics* PlaceGraphic() const { return _itemPlaceGraphics.Get(); }
    void SetPlaceGraphic(ItemPlaceGraphics* graphic, bool active);
    // Shows the stored graphic at local y startY and drops it to targetY (0.3 s, OutBack). An inactive
    // handle without a graphic.
    Tween::Tweener PlayLocalMoveY(float startY, float targetY);
    Scene::Transform* ItemGraphicParent() const;

    // Fields: "Btn", "_itemGraphicParent", "ImgSel" (object paths).
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;

private:
    Scene::Ref<ItemPlaceGraphics> _itemPlaceGraphics;
};

}  // namespace Game
