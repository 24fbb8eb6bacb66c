#pragma once
// RateController: the store's in-app review for the run. One scene object, made by the boot with the
// review manager the host provides and kept across scene loads; it asks for the review information at
// once and spends it on the first launch (a later launch passes none). Failures are logged by the store's
// error name and otherwise ignored. Main thread only.

#include <memory>
#include <optional>

#include "platform/async/Task.h"
#include "platform/async/TaskScope.h"
#include "platform/native/ReviewManager.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace Norvik::SDK::FX {
class IFX;
}

namespace Game {

class RateController : public Scene::Component {
public:
    // The one controller, made on the first call (object "RateController", kept across scene loads) and
    // its request started; a later call returns it unchanged. The controller keeps manager.
    static RateController& Create(std::shared_ptr<Native::IReviewManager> manager);
    // The live controller, or nullptr (none made, or destroyed).
    static RateController* Instance() { return _instance.Get(); }

    // Launches the review on the live controller; nothing without one.
    static void StartRate();
    void DoRate();

    // Waits two frames, then sends the cash event "RatePP" for "PayPal" through fx (none: nothing).
    // Nothing starts it.
    Async::Task<> SendRatePP(std::shared_ptr<Norvik::SDK::FX::IFX> fx);

    bool HasReviewInfo() const { return _reviewInfo.has_value(); }

    void OnDestroy() override;

private:
    Async::Task<> RequestReview();
    Async::Task<> LaunchReview();
    Async::TaskScope& Tasks();

    static inline Scene::Ref<RateController> _instance;
    std::shared_ptr<Native::IReviewManager> _manager;
    std::optional<Native::ReviewInfo> _reviewInfo;
    std::unique_ptr<Async::TaskScope> _tasks;
};

}  // namespace Game
