#pragma once
// XAudioButton: a button that plays a click sound. It listens to the UI button on its own object: each
// click raises OnClick, then plays AudioName (suffix "mp3", no delay) through the audio service.
// XScaleButton and XFadeButton add their press feedback on top. A missing button is a template error
// (logged at creation; the widget then does nothing).
#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Event.h"

namespace Norvik::Extra::Audio {
class IAudio;
}

namespace Game {

class XAudioButton : public Scene::Component {
public:
    std::string AudioName = "click";

    // The widget's own click event: screens add their handlers here.
    UI::Event<>& OnClick() { return _onClick; }
    // The underlying button's interactable flag (false without a button).
    bool Interactable() const;
    void SetInteractable(bool value);
    // The button found at creation (nullptr before, or without one).
    UI::Button* targetButton() const { return _target_btn.Get(); }

    void Awake() override;
    void OnDestroy() override;

    // Fields: "AudioName".
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;

protected:
    // Reads the fields every click button has.
    void ReadClickFields(const nlohmann::json& fields);
    // The click step: OnClick, then the sound.
    void Clicked();

    UI::Event<> _onClick;
    Scene::Ref<UI::Button> _target_btn;
    std::shared_ptr<Norvik::Extra::Audio::IAudio> _audio;

private:
    UI::ListenerId clickListener_ = 0;
};

}  // namespace Game
