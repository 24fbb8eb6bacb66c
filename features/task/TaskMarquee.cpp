#include "features/task/TaskMarquee.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceContext.h"
#include "platform/scene/RectTransform.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"

namespace Game {

namespace {

constexpr float kSlide = 3.f;
constexpr float kHold = 10.f;

}  // namespace

std::string TaskMarquee::Text(const std::string& id) {
    return Core::Format(Message, id, "$1000");
}

void TaskMarquee::Init() {
    if (go_TxtMarquee == nullptr) {
        Core::Log::Error("TaskMarquee: no text to scroll");
        return;
    }
    _loop.reset();
    _sequence.Kill();
    _loop = std::make_unique<Async::TaskScope>(DestroyToken());
    _loop->Start(Loop(_loop->Token()));
}

Async::Task<> TaskMarquee::Loop(Async::CancellationToken token) {
    Scene::RectTransform* text = go_TxtMarquee->gameObject().rectTransform();
    Scene::RectTransform* own = gameObject().rectTransform();
    if (text == nullptr || own == nullptr) {
        co_return;
    }
    bool first = true;
    while (true) {
        const int pick = Core::Randoms::Cosmetic().Range(0, static_cast<int>(Ids.size()));
        go_TxtMarquee->SetText(Text(Ids[static_cast<size_t>(pick)]));
        _sequence = Tween::NewSequence();
        if (first) {
            text->SetAnchoredPosition({0.f, 0.f});
            first = false;
        } else {
            text->SetAnchoredPosition({own->rect().width, 0.f});
            _sequence.Append(Tween::AnchorPosX(*text, 0.f, kSlide));
        }
        _sequence.AppendInterval(kHold);
        _sequence.Append(Tween::AnchorPosX(*text, -50.f - text->rect().width, kSlide));
        _sequence.SetLink(gameObject());
        co_await _sequence.AwaitForCompletion(token);
        // A cancelled wait ends normally: the owner is going, so no further pass.
        if (token.IsCancellationRequested()) {
            co_return;
        }
    }
}

void TaskMarquee::Deserialize(const nlohmann::json& f, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(f, {"go_TxtMarquee"}, "TaskMarquee");
    go_TxtMarquee = context.ReadComponent<::UI::Text>(f, "go_TxtMarquee");
}

}  // namespace Game
