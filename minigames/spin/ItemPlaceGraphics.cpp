/*
 * Records a kind and puts its sprite on the image. The kind is stored even when there is no image
 * to draw on.
 */
#include "minigames/spin/ItemPlaceGraphics.h"

#include <utility>

#include "platform/scene/Fields.h"
#include "platform/scene/InstanceContext.h"

namespace Game {

void ItemPlaceGraphics::SetGraphic(std::shared_ptr<const Scene::Sprite> sprite, int32_t kindIndex) {
    KindIndex = kindIndex;
    if (ImgGraphics) {
        ImgGraphics->SetSprite(std::move(sprite));
        // Must follow SetSprite, since the native size comes from the sprite the image holds.
        ImgGraphics->SetNativeSize();
    }
}

void ItemPlaceGraphics::Deserialize(const nlohmann::json& f, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(f, {"ImgGraphics"}, "ItemPlaceGraphics");
    ImgGraphics = Scene::Ref<UI::Image>(context.ReadComponent<UI::Image>(f, "ImgGraphics"));
}

}  // namespace Game
