#pragma once
// SlideTicker: the slide loop of the screen tickers. The first message stands at x = 0 at once; every
// later one is placed at the ticker's right edge and slides to x = 0 in 3 s; each holds 10 s, then slides
// out to x = -50 - its width in 3 s, and the loop takes the next message once that sequence completed.
// Anchored positions, y = 0, the tween engine's default easing. Main thread only.
//
// Owned by the ticker's component: the loop ends with the owner's destroy token and with Stop; the
// sequence is linked to the owner's object. No reference to `next` outlives the loop.
#include <functional>
#include <memory>
#include <string>

#include "platform/async/Task.h"
#include "platform/async/TaskScope.h"
#include "platform/tween/Handle.h"

namespace Scene {
class Component;
class RectTransform;
}  // namespace Scene
namespace UI {
class Text;
}

namespace Game {

class SlideTicker {
public:
    // How a message's width is taken for its way out.
    enum class Width {
        Rect,       // the text's rectangle
        Preferred,  // the width the text needs
    };

    // Stops a running loop, then starts one over text, a child of owner (whose rectangle is the
    // ticker's width), asking next for each message. owner and text must outlive the loop.
    void Start(Scene::Component& owner, ::UI::Text& text, std::function<std::string()> next, Width width);
    // Stops the loop and kills its sequence. Idempotent.
    void Stop();

private:
    Async::Task<> Loop(Scene::Component* owner, ::UI::Text* text, std::function<std::string()> next, Width width,
                       Async::CancellationToken token);

    std::unique_ptr<Async::TaskScope> _loop;
    Tween::Sequence _sequence;
};

}  // namespace Game
