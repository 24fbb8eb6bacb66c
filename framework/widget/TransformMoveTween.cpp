/*
 * Moves a transform by tweening a factor from 0 to 1, one leg at a time. Play fixes the end points
 * once through Ready and starts the first leg; when a leg completes, LegEnd either finishes or
 * starts the opposite one. Stop keeps the end points, so a later Play uses them again.
 */
#include "framework/widget/TransformMoveTween.h"

#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"

namespace Game {

namespace {
bool Exactly(const Core::Vector3& a, const Core::Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
}  // namespace

void TransformMoveTween::Awake() {
    // A target that was named but not found is not replaced by the own transform; Ready then
    // reports it.
    if (!targetGiven_ && target() == nullptr) {
        SetTarget(&transform());
    }
}

void TransformMoveTween::Deserialize(const nlohmann::json& f, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(f,
                               {"duration", "delay", "ease", "curve", "playOnAwake", "pingPong", "pingDelay",
                                "pongDelay", "from", "to", "autoOrigin", "autoTarget", "target"},
                               "TransformMoveTween");
    TweenComponent::Deserialize(f, context);
    targetGiven_ = f.contains("target");
}

void TransformMoveTween::Ready() {
    // Set before the target check, so Play does not retry a failed Ready or log its error again.
    ready_flag = true;
    Scene::Transform* t = target();
    if (t == nullptr) {
        Core::Log::Error("TransformMoveTween on '" + gameObject().name() + "': no target transform");
        valid_tween = false;
        return;
    }
    if (autoOrigin) {
        // Ping-pong legs run between from and to, which do not describe a move that starts where
        // the target stands.
        pingPong = false;
        autoTarget = false;
        origin_value = t->localPosition();
    } else {
        t->SetLocalPosition(from);
        origin_value = from;
    }
    target_value = autoTarget ? t->localPosition() : to;
    valid_tween = true;
}

void TransformMoveTween::Play() {
    if (!ready_flag) {
        Ready();
    }
    if (leg_.IsActive() || !valid_tween || target() == nullptr) {
        return;
    }
    // Ready fills both values whenever it leaves valid_tween true. Equal ends finish here without
    // any leg, even with ping-pong.
    if (Exactly(*origin_value, *target_value)) {
        Finish();
        return;
    }
    StartLeg(*origin_value, *target_value, delay);
}

void TransformMoveTween::StartLeg(Core::Vector3 start, Core::Vector3 end, float delaySeconds) {
    Scene::Transform* t = target();
    if (t == nullptr) {
        return;
    }
    Scene::Ref<Scene::Transform> ref = t;
    leg_ = Tween::Float(0, 1, duration, [ref, start, end](float k) {
        if (Scene::Transform* target = ref.Get()) {
            // With start x 10 and end x 30, k = 0.25 gives 15. An ease that goes above 1 carries
            // the target past the end.
            target->SetLocalPosition(start + (end - start) * k);
        }
    });
    if (curve) {
        leg_.SetEase(*curve);
    } else {
        leg_.SetEase(ease);
    }
    leg_.SetDelay(delaySeconds).SetLink(t->gameObject()).OnComplete([this] { LegEnd(); });
}

void TransformMoveTween::LegEnd() {
    if (!pingPong) {
        Finish();
        return;
    }
    // The first leg leaves the switch true, so the way back comes next; after that leg it is false
    // and the way out follows. A negative delay counts as 0.
    pingpong_switch = !pingpong_switch;
    // The finished leg is over already; the next one follows from here.
    if (pingpong_switch) {
        StartLeg(to, from, pongDelay > 0 ? pongDelay : 0);
    } else {
        StartLeg(from, to, pingDelay > 0 ? pingDelay : 0);
    }
}

void TransformMoveTween::Stop() {
    TweenComponent::Stop();
    // The member is emptied before the kill, so code run by the kill finds no old leg in leg_.
    Tween::Tweener leg = leg_;
    leg_ = Tween::Tweener();
    leg.Kill();
    pingpong_switch = false;
}

// The leg is linked to the target's object, which may outlive this component, and its callback
// uses this component, so it must be killed here.
void TransformMoveTween::OnDestroy() {
    leg_.Kill();
}

}  // namespace Game
