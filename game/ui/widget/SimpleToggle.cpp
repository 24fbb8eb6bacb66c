/*
 * Runs a switch as two activities of about equal length: a tween slides the knob, while a
 * coroutine waits and then swaps the images and frees the button. Show goes through the label
 * button's part first and ends in Motion, which starts both.
 */
#include "game/ui/widget/SimpleToggle.h"

#include "platform/async/Delay.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace Game::Widget {

void SimpleToggle::Awake() {
    LabelButton::Awake();
    M_Close = ChildImage("Toggle/Close");
    M_Open = ChildImage("Toggle/Open");
    M_Ball = ChildImage("Toggle/Ball");
}

void SimpleToggle::Show(const std::string& text, Core::Color iconColour, Core::Color backgroundColour,
                        bool toggle) {
    LabelButton::Show(text, iconColour, backgroundColour);
    Motion(toggle);
}

void SimpleToggle::Motion(bool close) {
    if (::UI::Button* button = M_Self.Get()) {
        button->SetInteractable(false);
    }
    // The old slide stops where it is, and the new one leaves from that point. Motion(true) heads
    // for x = -36, Motion(false) for 36.
    move_.Kill(false);
    if (::UI::Image* ball = M_Ball.Get()) {
        move_ = Tween::LocalMoveX(ball->transform(), close ? -kKnobX : kKnobX, kMoveSeconds);
    }
    Tasks().Start(Settle(Scene::Ref<SimpleToggle>(this), close, DestroyToken()));
}

Async::Task<> SimpleToggle::Settle(Scene::Ref<SimpleToggle> self, bool close,
                                   Async::CancellationToken token) {
    co_await Async::Delay(kSettleMs, token);
    // The widget can be destroyed during the wait, so the static coroutine holds a reference and
    // looks it up again before touching a member.
    SimpleToggle* toggle = self.Get();
    if (toggle == nullptr) {
        co_return;
    }
    if (::UI::Image* closeImage = toggle->M_Close.Get()) {
        closeImage->SetEnabled(close);
    }
    if (::UI::Image* openImage = toggle->M_Open.Get()) {
        openImage->SetEnabled(!close);
    }
    if (::UI::Button* button = toggle->M_Self.Get()) {
        button->SetInteractable(true);
    }
}

}  // namespace Game::Widget
