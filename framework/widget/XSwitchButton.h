#pragma once
// XSwitchButton: a two-sprite button. SetDown shows DownSpr and makes it untouchable, SetUp shows UpSpr
// and makes it touchable again. Clicks of the button on its object are forwarded to OnClick.
#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Event.h"
#include "platform/ui/Image.h"

namespace Game {

class XSwitchButton : public Scene::Component {
public:
    Scene::Ref<UI::Image> Graphic;
    std::shared_ptr<const Scene::Sprite> UpSpr;
    std::shared_ptr<const Scene::Sprite> DownSpr;
    UI::Event<> OnClick;
    // The button on the same object, found at creation.
    Scene::Ref<UI::Button> Btn;

    void SetDown();
    void SetUp();
    // The graphic's raycast target and the button's interactable flag.
    void SwitchTouch(bool touch);

    void Awake() override;
    void OnDestroy() override;

    // Fields: "Graphic" (object path of an Image), "UpSpr", "DownSpr" (sprites).
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;

private:
    UI::ListenerId listener_ = 0;
};

}  // namespace Game
