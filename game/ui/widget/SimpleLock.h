#pragma once
// Game::Widget::SimpleLock: a lockable reward button: the button on its own object, the images of the
// children "Unlock" (M_Lock) and "Lock" (M_Unlock), a label "Text" and an icon "Icon". While unlocked and
// clickable it pulses: the "Unlock" image and the icon punch their scale by 0.2 over 1 s, forever.
// The icon's two sprites come from the template: "PropIcon" (a prop) and "PPIcon" (a cash reward).
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Sprite.h"
#include "platform/tween/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::Widget {

class SimpleLock : public Scene::Component {
public:
    std::shared_ptr<const Scene::Sprite> PropIcon;
    std::shared_ptr<const Scene::Sprite> PPIcon;

    void Show(const std::string& text);
    ::UI::ListenerId AddHandler(std::function<void()> action);
    // Removes every click listener of the button.
    void RemoveHandler();
    // The button is enabled when state is false, disabled when true. An enabled button starts the pulse
    // unless one runs. Then "Unlock" is shown and "Lock" hidden.
    void Unlock(bool state);
    // Stops the pulse, disables the button, resets the "Unlock" image's scale, shows "Lock", hides "Unlock".
    void Lock();
    // Stops the pulse, disables the button, resets the "Unlock" image's scale; the images stay.
    void Gain();
    // The icon shows PPIcon when hasFx, else PropIcon.
    void IconSet(bool hasFx);

    // Whether the pulse runs (for tests and dumps).
    bool IsPulsing() const { return pulse_.IsActive(); }

    void Awake() override;
    // Fields: "PropIcon", "PPIcon" (sprites, see InstanceContext::ReadSprite).
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;

private:
    void StopAndDisable();
    static void SetShown(::UI::Image* image, bool shown);

    Scene::Ref<::UI::Image> M_Lock;    // the child "Unlock"
    Scene::Ref<::UI::Image> M_Unlock;  // the child "Lock"
    Scene::Ref<::UI::Text> M_Text;
    Scene::Ref<::UI::Image> M_Icon;
    Scene::Ref<::UI::Button> M_Button;
    Tween::Sequence pulse_;
};

}  // namespace Game::Widget
