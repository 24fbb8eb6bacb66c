/*
 * Runs an endless ticker: a text slides in from the right, rests and slides out to the left, and a
 * callback supplies the words for each pass. Start ends any earlier run first, and Stop drops both
 * the coroutine and its tween. The callback must stay usable for as long as the loop runs.
 */
#include "game/ui/widget/SlideTicker.h"

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace Game {

namespace {

constexpr float kSlide = 3.f;
constexpr float kHold = 10.f;

}  // namespace

void SlideTicker::Start(Scene::Component& owner, ::UI::Text& text, std::function<std::string()> next, Width width) {
    Stop();
    // The scope is tied to the owner's destroy token, so the loop ends with the owner even if Stop
    // is not called.
    _loop = std::make_unique<Async::TaskScope>(owner.DestroyToken());
    _loop->Start(Loop(&owner, &text, std::move(next), width, _loop->Token()));
}

void SlideTicker::Stop() {
    _loop.reset();
    _sequence.Kill();
}

Async::Task<> SlideTicker::Loop(Scene::Component* owner, ::UI::Text* text, std::function<std::string()> next,
                                Width width, Async::CancellationToken token) {
    Scene::RectTransform* rect = text->gameObject().rectTransform();
    Scene::RectTransform* own = owner->gameObject().rectTransform();
    if (rect == nullptr || own == nullptr) {
        co_return;
    }
    bool first = true;
    while (true) {
        text->SetText(next());
        _sequence = Tween::NewSequence();
        // The first text stands in place at once and takes 10 + 3 = 13 seconds; later ones start
        // at the owner's width and take 3 + 10 + 3 = 16.
        if (first) {
            rect->SetAnchoredPosition({0.f, 0.f});
            first = false;
        } else {
            rect->SetAnchoredPosition({own->rect().width, 0.f});
            _sequence.Append(Tween::AnchorPosX(*rect, 0.f, kSlide));
        }
        _sequence.AppendInterval(kHold);
        // Measured after SetText, so that the way out fits the new words: a width of 200 gives an
        // end position of -250.
        const float textWidth = width == Width::Preferred ? text->preferredWidth() : rect->rect().width;
        _sequence.Append(Tween::AnchorPosX(*rect, -50.f - textWidth, kSlide));
        _sequence.SetLink(owner->gameObject());
        co_await _sequence.AwaitForCompletion(token);
        // A cancelled wait ends normally (the sequence is killed): the owner is going, so no further pass.
        if (token.IsCancellationRequested()) {
            co_return;
        }
    }
}

}  // namespace Game
