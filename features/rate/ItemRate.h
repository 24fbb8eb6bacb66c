#pragma once
// ItemRate: one star of the rating prompt, on an object with a button. A click runs the star action,
// stores the rating (index + 1) and fills the stars 0 to index under content; stars beyond keep their
// images as they are.

#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"

namespace Game {

class ItemRate : public Scene::Component {
public:
    using OnSignAction = std::function<void(ItemRate&)>;

    Scene::Ref<Scene::GameObject> content;  // the parent of all five stars
    Scene::Ref<::UI::Image> ImgIcon;        // the filled-star image

    void Set(OnSignAction onSign, int index);
    int Index() const { return _index; }
    // The index clicked last, -1 before a click.
    int number() const { return _number; }

    void OnClick();

    void Awake() override;
    // Fields: "content", "ImgIcon" (object paths).
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;

private:
    OnSignAction _onSign;
    int _index = 0;
    int _number = -1;
};

}  // namespace Game
