/*
 * Runs a store review in two steps: one coroutine fetches the review information, a later one
 * launches with it. _reviewInfo carries the result from the first to the second, and both run in
 * one task scope made on first use. The launch does not wait for the request, so one started
 * before the answer passes empty information. Without a manager both steps end at once.
 */
#include "features/rate/RateController.h"

#include <string>
#include <utility>

#include "game/consts/GameConst.h"
#include "platform/async/Delay.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "services/fx/IFX.h"

namespace Game {

RateController& RateController::Create(std::shared_ptr<Native::IReviewManager> manager) {
    // A live controller keeps the manager it has; the one passed here is then dropped.
    if (RateController* live = Instance()) {
        return *live;
    }
    Scene::GameObject& object = Scene::GameObject::Create("RateController");
    Scene::GameObject::DontDestroyOnLoad(object);
    auto* controller = object.AddComponent<RateController>();
    // Must be set before the request starts, because RequestReview gives up when it finds no
    // manager.
    controller->_manager = std::move(manager);
    _instance = controller;
    controller->Tasks().Start(controller->RequestReview());
    return *controller;
}

void RateController::StartRate() {
    if (RateController* live = Instance()) {
        live->DoRate();
    }
}

void RateController::DoRate() {
    Tasks().Start(LaunchReview());
}

void RateController::OnDestroy() {
    // Tests the field rather than calling Tasks(), which would create a scope just to cancel it.
    if (_tasks) {
        _tasks->Cancel();
    }
}

Async::Task<> RateController::SendRatePP(std::shared_ptr<Norvik::SDK::FX::IFX> fx) {
    co_await Async::DelayFrames(2);
    if (fx) {
        fx->SendEvent(GameConst::CURRENCY_PP, GameConst::RatePP);
    }
}

Async::TaskScope& RateController::Tasks() {
    if (!_tasks) {
        _tasks = std::make_unique<Async::TaskScope>(gameObject().DestroyToken());
    }
    return *_tasks;
}

Async::Task<> RateController::RequestReview() {
    if (!_manager) {
        co_return;
    }
    Native::ReviewFlowResult result = co_await _manager->RequestReviewFlow();
    if (result.error != Native::ReviewErrorCode::NoError) {
        Core::Log::Error(std::string("1 Rate Error : ") + Native::ToString(result.error));
        // _reviewInfo stays empty here, so HasReviewInfo() remains false.
        co_return;
    }
    _reviewInfo = result.info;
}

Async::Task<> RateController::LaunchReview() {
    if (!_manager) {
        co_return;
    }
    Native::ReviewErrorCode error = co_await _manager->LaunchReviewFlow(_reviewInfo);
    // Spent by this launch, whatever it answered.
    _reviewInfo.reset();
    if (error != Native::ReviewErrorCode::NoError) {
        Core::Log::Error(std::string("Rate Error : ") + Native::ToString(error));
    }
}

}  // namespace Game
