#pragma once
// DayButton: a tab button of the novice task screen. Clicking the scale button on the same object raises
// OnClick; the Selected marker shows the current tab; a disabled tab is greyed and takes no clicks.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Event.h"

namespace Scene {
class GameObject;
}

namespace Game {

class XScaleButton;

class DayButton : public Scene::Component {
public:
    Scene::Ref<Scene::GameObject> Selected;

    UI::Event<>& OnClick() { return _onClick; }
    void SetCurrent(bool current);
    void SetEnable(bool enable);

    void Awake() override;
    // Fields: "Selected" (an object path).
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;

private:
    XScaleButton* button = nullptr;  // on the same object; found at wake-up
    UI::Event<> _onClick;
};

}  // namespace Game
