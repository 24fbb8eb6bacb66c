#pragma once
// The receiver of the native side's answers: a component on the object "NativeInternalObject". Each
// engine message names the callback and carries one JSON text, which is parsed and handed to the ad
// listener of its kind (AmbrelAd's adapter) or to the attribution holder; an account or payment answer
// goes to the callback its call left in AccountCallbacks.

#include <any>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace AmbrelNS {

class AmbrelCallback : public Scene::Component {
public:
    // The receiver made last, or nullptr once it is gone.
    static AmbrelCallback* instance() { return instance_.Get(); }

    void Awake() override;
    void OnMessage(const std::string& method, const std::any& arg) override;

private:
    static inline Scene::Ref<AmbrelCallback> instance_;
};

}  // namespace AmbrelNS
