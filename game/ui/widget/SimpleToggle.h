#pragma once
// Game::Widget::SimpleToggle: a label button with a switch: a knob (child "Toggle/Ball") that slides
// between x -36 (closed) and +36 (open), and the two switch images "Toggle/Close" and "Toggle/Open".
//
// A motion makes the button non-interactable (clicks during it do nothing), moves the knob in 0.333 s,
// and after 333 ms shows the image of its side, hides the other and makes the button interactable again.
// A motion in progress stops when the widget is destroyed.
#include <string>

#include "game/ui/widget/LabelButton.h"
#include "platform/async/Task.h"
#include "platform/tween/Handle.h"

namespace Game::Widget {

class SimpleToggle : public LabelButton {
public:
    static constexpr float kKnobX = 36;
    static constexpr float kMoveSeconds = 0.333f;
    static constexpr int kSettleMs = 333;

    ::UI::Image* Close() const { return M_Close.Get(); }
    ::UI::Image* Open() const { return M_Open.Get(); }
    ::UI::Image* Ball() const { return M_Ball.Get(); }

    // The label button's show, then the close motion when toggle is true, else the open motion.
    void Show(const std::string& text, Core::Color iconColour, Core::Color backgroundColour, bool toggle);

    void Awake() override;

private:
    void Motion(bool close);
    static Async::Task<> Settle(Scene::Ref<SimpleToggle> self, bool close, Async::CancellationToken token);

    Scene::Ref<::UI::Image> M_Close;
    Scene::Ref<::UI::Image> M_Open;
    Scene::Ref<::UI::Image> M_Ball;
    Tween::Tweener move_;
};

}  // namespace Game::Widget
