#pragma once
// TweenComponent<Target, Value>: the base of tween components that templates place on objects. It holds
// the settings such a component is configured with and its finish and stop events; the derived
// component decides what a play does (which tweens it makes, how ping-pong legs follow each other).
//
// Lifecycle: Start plays when playOnAwake is set. The derived class implements Play(); it calls
// Finish() when its motion is over, and the base's Stop() (from its own) when stopped.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/InstanceContext.h"
#include "platform/scene/Object.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"

namespace Tween {

namespace detail {
inline float ReadValue(const nlohmann::json& f, std::string_view key, float fallback) {
    return Scene::Fields::ReadFloat(f, key, fallback);
}
inline Core::Vector2 ReadValue(const nlohmann::json& f, std::string_view key, Core::Vector2 fallback) {
    return Scene::Fields::ReadVector2(f, key, fallback);
}
inline Core::Vector3 ReadValue(const nlohmann::json& f, std::string_view key, Core::Vector3 fallback) {
    return Scene::Fields::ReadVector3(f, key, fallback);
}
inline Core::Color ReadValue(const nlohmann::json& f, std::string_view key, Core::Color fallback) {
    return Scene::Fields::ReadColor(f, key, fallback);
}
}  // namespace detail

template <class Target, class Value>
class TweenComponent : public Scene::Component {
public:
    // Settings (template fields of the same names).
    float duration = 1;  // seconds of one leg
    float delay = 0;     // seconds before the first leg
    Ease ease = kDefaultEase;
    std::optional<AnimationCurve> curve;  // eases instead of ease when set
    bool playOnAwake = true;
    bool pingPong = false;  // legs back and forth until stopped
    float pingDelay = 0;    // seconds before each From -> To leg after the first
    float pongDelay = 0;    // seconds before each To -> From leg
    Value from{};
    Value to{};
    bool autoOrigin = false;  // start from the target's current value
    bool autoTarget = false;  // end at the target's current value

    // The target (nullptr when unset or destroyed).
    Target* target() const { return target_.Get(); }
    void SetTarget(Target* t) { target_ = t; }

    // Events. Listeners run in the order added.
    void AddOnFinish(std::function<void()> fn) { onFinish_.push_back(std::move(fn)); }
    void AddOnStop(std::function<void()> fn) { onStop_.push_back(std::move(fn)); }

    virtual void Play() = 0;
    // Raises the stop event. Derived classes end their tweens, then call this.
    virtual void Stop() {
        for (auto& fn : std::vector(onStop_)) {
            fn();
        }
    }

    void Start() override {
        if (playOnAwake) {
            Play();
        }
    }

    // Fields: "duration", "delay", "ease" (a name such as "OutBack"), "curve" (keys, see AnimationCurve),
    // "playOnAwake", "pingPong", "pingDelay", "pongDelay", "from", "to", "autoOrigin", "autoTarget",
    // "target" (path of the object that holds the Target component). Derived classes may read more from
    // the same object, so unknown keys are left to them.
    void Deserialize(const nlohmann::json& f, const Scene::InstanceContext& context) override {
        duration = Scene::Fields::ReadFloat(f, "duration", duration);
        delay = Scene::Fields::ReadFloat(f, "delay", delay);
        if (auto it = f.find("ease"); it != f.end()) {
            const std::string name = it->is_string() ? it->template get<std::string>() : "";
            std::optional<Ease> e = EaseFromName(name);
            if (!e) {
                throw Scene::TemplateError("field 'ease': unknown ease '" + name + "'");
            }
            ease = *e;
        }
        if (auto it = f.find("curve"); it != f.end()) {
            try {
                curve = AnimationCurve::FromJson(*it);
            } catch (const std::invalid_argument& e) {
                throw Scene::TemplateError(std::string("field 'curve': ") + e.what());
            }
        }
        playOnAwake = Scene::Fields::ReadBool(f, "playOnAwake", playOnAwake);
        pingPong = Scene::Fields::ReadBool(f, "pingPong", pingPong);
        pingDelay = Scene::Fields::ReadFloat(f, "pingDelay", pingDelay);
        pongDelay = Scene::Fields::ReadFloat(f, "pongDelay", pongDelay);
        from = detail::ReadValue(f, "from", from);
        to = detail::ReadValue(f, "to", to);
        autoOrigin = Scene::Fields::ReadBool(f, "autoOrigin", autoOrigin);
        autoTarget = Scene::Fields::ReadBool(f, "autoTarget", autoTarget);
        if (f.contains("target")) {
            target_ = context.template ReadComponent<Target>(f, "target");
        }
    }

protected:
    // Raises the finish event.
    void Finish() {
        for (auto& fn : std::vector(onFinish_)) {
            fn();
        }
    }

private:
    Scene::Ref<Target> target_;
    std::vector<std::function<void()>> onFinish_;
    std::vector<std::function<void()>> onStop_;
};

}  // namespace Tween
