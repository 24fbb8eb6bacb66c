#pragma once
// ItemPlaceGraphics: one pooled graphic of the spin game: its image and the kind it shows.
#include <cstdint>
#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"

namespace Game {

class ItemPlaceGraphics : public Scene::Component {
public:
    Scene::Ref<UI::Image> ImgGraphics;
    int32_t KindIndex = 0;

    // Stores the kind and shows the sprite at its native size.
    void SetGraphic(std::shared_ptr<const Scene::Sprite> sprite, int32_t kindIndex);

    // Fields: "ImgGraphics" (object path; "" is this object).
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;
};

}  // namespace Game
