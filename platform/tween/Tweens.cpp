/*
 * Builds tween nodes, hands them to the current manager and returns a handle to the caller. A
 * component shortcut supplies a getter and setter over a pointer to its component; On, Offsets or
 * PathOn stores them in a node, Bind ties the node to the component, and Launch sets the duration
 * and registers it. To and Float skip Bind, so their tweens start without a target. Settings such
 * as ease or rotate mode go on the node before Launch, because afterwards the manager holds it.
 * With no current manager, creating a tween gives an empty handle, and killing or counting gives
 * 0.
 */
#include "platform/tween/Tweens.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/SpriteRenderer.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Manager.h"
#include "platform/tween/Node.h"

namespace Tween {

using Core::Vector2;
using Core::Vector3;

namespace {

// The last step for every tweener here. Without a manager the node is simply dropped and the
// caller gets an empty handle, so callers must not take a running tween for granted.
Tweener Launch(std::shared_ptr<detail::TweenerNode> node, float duration) {
    node->duration = detail::SecondsToUs(duration);
    Manager* manager = Manager::Current();
    if (manager == nullptr) {
        return Tweener();
    }
    manager->Add(node);
    return Tweener(node);
}

// The component is the tween's target: killed by Kill(&component), stopped when it is destroyed.
void Bind(detail::Node& node, Scene::Object& target) {
    // Runs before Launch, so the node already has its target when the manager receives it. All
    // three fields are set together: the pointer for matching in Kill, the reference and its flag
    // for noticing destruction.
    node.target = &target;
    node.targetRef = &target;
    node.hasTargetRef = true;
}

// Only fills in a node; it neither binds nor launches. That lets LocalRotate set one more field in
// between, and lets To and Float leave the target out.
template <class T>
std::shared_ptr<detail::ValueTweener<T>> Value(std::function<T()> getter,
                                               std::function<void(const T&)> setter, T end) {
    auto node = std::make_shared<detail::ValueTweener<T>>();
    node->getter = std::move(getter);
    node->setter = std::move(setter);
    node->endValue = end;
    return node;
}

// The common route for single-value shortcuts. T is named explicitly at the calls, since it can't
// be deduced from a lambda passed as a std::function.
template <class T>
Tweener On(Scene::Object& target, std::function<T()> getter, std::function<void(const T&)> setter, T end,
           float duration) {
    auto node = Value<T>(std::move(getter), std::move(setter), end);
    Bind(*node, target);
    return Launch(node, duration);
}

// Shared by punch and shake. The offsets are relative to what the getter gives at the start, so a
// closing zero offset brings the value back exactly.
Tweener Offsets(Scene::Transform& t, std::function<Vector3()> getter,
                std::function<void(const Vector3&)> setter, std::vector<Vector3> offsets, float duration) {
    auto node = std::make_shared<detail::OffsetsTweener>();
    node->getter = std::move(getter);
    node->setter = std::move(setter);
    node->offsets = std::move(offsets);
    node->ease = Ease::Linear;
    Bind(*node, t);
    return Launch(node, duration);
}

// Vibrato is per second and the product is cut to a whole number: 10 over 0.25 s gives 2.5, so 2.
// The minimum of 2 leaves room for one real offset plus the closing zero, even for a zero
// duration, and keeps the divisor in the decay above zero.
int Swings(float duration, int vibrato) {
    return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
}

// Gives n offsets: the full punch, then alternating sides that shrink linearly, then zero. With
// 0.5 s, vibrato 10 and elasticity 1, n is 5 and the factors on punch are 1, -0.8, 0.6, -0.4, 0.
// Elasticity scales only the negative swings, so at 0 the value returns to its start between
// outward swings and never passes it.
std::vector<Vector3> PunchOffsets(Vector3 punch, float duration, int vibrato, float elasticity) {
    const int n = Swings(duration, vibrato);
    elasticity = Core::Mathf::Clamp01(elasticity);
    std::vector<Vector3> out;
    for (int i = 0; i < n - 1; ++i) {
        const float decay = 1.f - static_cast<float>(i) / static_cast<float>(n);
        if (i == 0) {
            out.push_back(punch);
        } else if (i % 2 == 1) {
            out.push_back(punch * (-elasticity * decay));
        } else {
            out.push_back(punch * decay);
        }
    }
    // The loop stops one short of n to leave this slot; without it the tween would end displaced.
    out.push_back(Vector3::zero());
    return out;
}

// Gives n offsets like PunchOffsets, but with random directions. All draws happen here, when the
// tween is made and not while it plays: for n = 5 that is 8 draws, one start angle, three turns
// and four z values. Changing the number or order of draws shifts the results for other users of
// the same random source.
std::vector<Vector3> ShakeOffsets(Vector3 strength, float duration, int vibrato, float randomness,
                                  bool fadeOut) {
    const int n = Swings(duration, vibrato);
    Core::IRandom& random = Core::Randoms::Cosmetic();
    float angle = random.Range(0.f, 360.f);
    std::vector<Vector3> out;
    for (int i = 0; i < n - 1; ++i) {
        if (i > 0) {
            // Turns half a circle and then strays by up to randomness either way. From 90 degrees
            // with randomness 30, the next angle lies between -120 and -60. It may run below zero,
            // which cosine and sine accept.
            angle = angle - 180.f + random.Range(-randomness, randomness);
        }
        const float decay = fadeOut ? 1.f - static_cast<float>(i) / static_cast<float>(n) : 1.f;
        const float rad = angle * Core::Mathf::Deg2Rad;
        // Only x and y follow the angle; z is drawn on its own. Strength then scales each axis
        // separately, so a zero in strength keeps that axis still.
        const Vector3 dir(std::cos(rad), std::sin(rad), random.Range(-1.f, 1.f));
        out.push_back(Vector3::Scale(dir, strength) * decay);
    }
    out.push_back(Vector3::zero());
    return out;
}

// The path counterpart of Offsets. Unlike there, the ease is left at the node's own default.
Tweener PathOn(Scene::Transform& t, std::function<Vector3()> getter,
               std::function<void(const Vector3&)> setter, std::vector<Vector3> waypoints, float duration,
               int resolution) {
    auto node = std::make_shared<detail::PathTweener>();
    node->getter = std::move(getter);
    node->setter = std::move(setter);
    node->waypoints = std::move(waypoints);
    node->resolution = resolution;
    Bind(*node, t);
    return Launch(node, duration);
}

}  // namespace

// ---------------------------------------------------------------------------------- generic values

template <class T>
Tweener To(std::type_identity_t<std::function<T()>> getter,
           std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    // Checked before anything is moved or launched, so a missing function is reported here instead
    // of throwing std::bad_function_call when it is first called.
    if (!getter || !setter) {
        Core::Log::Error("Tween.To: getter and setter are required");
        return Tweener();
    }
    // The node's setter takes a const reference while the public one takes T by value, hence the
    // wrapping lambda. No target is bound: whatever the two functions capture must outlive the
    // tween, unless the caller sets a target on the handle.
    return Launch(Value<T>(
                      std::move(getter), [setter = std::move(setter)](const T& v) { setter(v); }, end),
                  duration);
}

// The template's body is visible only in this source file, so these five types are the ones other
// files can link against. T comes from the end value alone: an end of 5 picks int, 5.f picks
// float. A new type needs a line here.
template Tweener To<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tweener To<int>(std::function<int()>, std::function<void(int)>, int, float);
template Tweener To<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
template Tweener To<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
template Tweener To<Core::Color>(std::function<Core::Color()>, std::function<void(Core::Color)>, Core::Color,
                                 float);

// Wraps a plain callback as a getter and setter pair, so it runs through the same node type as the
// other value tweens.
Tweener Float(float from, float to, float duration, std::function<void(float)> onValue) {
    if (!onValue) {
        Core::Log::Error("Tween.Float: a value handler is required");
        return Tweener();
    }
    // Stands in for a property: it holds from until the first step, then the latest value. Both
    // lambdas share ownership, so it lives as long as the node keeps them.
    auto value = std::make_shared<float>(from);
    return Launch(Value<float>([value] { return *value; },
                               [value, onValue = std::move(onValue)](const float& v) {
                                   *value = v;
                                   // Called after the stored value is updated, so the getter
                                   // already agrees with what the handler is told.
                                   onValue(v);
                               },
                               to),
                  duration);
}

// ------------------------------------------------------------------------------------- transforms

Tweener Move(Scene::Transform& t, Vector3 to, float duration) {
    // The lambdas copy this pointer and don't keep the component alive. They depend on the binding
    // made in On, which stops the tween once the component is destroyed.
    auto* p = &t;
    return On<Vector3>(
        t, [p] { return p->position(); }, [p](const Vector3& v) { p->SetPosition(v); }, to, duration);
}

namespace {
// The member pointer picks the axis at compile time, so one body serves x, y and z. The setter
// reads the whole position again on every step and replaces one component; if another tween moves
// y to 3 meanwhile, the next x step keeps that 3. Capturing the position once would undo such
// changes.
template <float Vector3::*Axis>
Tweener WorldAxis(Scene::Transform& t, float to, float duration) {
    auto* p = &t;
    return On<float>(
        t, [p] { return p->position().*Axis; },
        [p](const float& v) {
            Vector3 pos = p->position();
            pos.*Axis = v;
            p->SetPosition(pos);
        },
        to, duration);
}
// Same scheme as WorldAxis, but in the parent's space, so the result moves along with the parent.
template <float Vector3::*Axis>
Tweener LocalAxis(Scene::Transform& t, float to, float duration) {
    auto* p = &t;
    return On<float>(
        t, [p] { return p->localPosition().*Axis; },
        [p](const float& v) {
            Vector3 pos = p->localPosition();
            pos.*Axis = v;
            p->SetLocalPosition(pos);
        },
        to, duration);
}
// Same scheme again for local scale, so separate x and y scale tweens can overlap.
template <float Vector3::*Axis>
Tweener ScaleAxis(Scene::Transform& t, float to, float duration) {
    auto* p = &t;
    return On<float>(
        t, [p] { return p->localScale().*Axis; },
        [p](const float& v) {
            Vector3 s = p->localScale();
            s.*Axis = v;
            p->SetLocalScale(s);
        },
        to, duration);
}
}  // namespace

Tweener MoveX(Scene::Transform& t, float to, float duration) {
    return WorldAxis<&Vector3::x>(t, to, duration);
}
Tweener MoveY(Scene::Transform& t, float to, float duration) {
    return WorldAxis<&Vector3::y>(t, to, duration);
}
Tweener MoveZ(Scene::Transform& t, float to, float duration) {
    return WorldAxis<&Vector3::z>(t, to, duration);
}

Tweener LocalMove(Scene::Transform& t, Vector3 to, float duration) {
    auto* p = &t;
    return On<Vector3>(
        t, [p] { return p->localPosition(); }, [p](const Vector3& v) { p->SetLocalPosition(v); }, to,
        duration);
}
Tweener LocalMoveX(Scene::Transform& t, float to, float duration) {
    return LocalAxis<&Vector3::x>(t, to, duration);
}
Tweener LocalMoveY(Scene::Transform& t, float to, float duration) {
    return LocalAxis<&Vector3::y>(t, to, duration);
}
Tweener LocalMoveZ(Scene::Transform& t, float to, float duration) {
    return LocalAxis<&Vector3::z>(t, to, duration);
}

Tweener Scale(Scene::Transform& t, Vector3 to, float duration) {
    auto* p = &t;
    return On<Vector3>(
        t, [p] { return p->localScale(); }, [p](const Vector3& v) { p->SetLocalScale(v); }, to, duration);
}
// Repeats the number on all three axes: 1.5 becomes (1.5, 1.5, 1.5), even if the current scale is
// uneven.
Tweener Scale(Scene::Transform& t, float uniform, float duration) {
    return Scale(t, Vector3(uniform, uniform, uniform), duration);
}
Tweener ScaleX(Scene::Transform& t, float to, float duration) {
    return ScaleAxis<&Vector3::x>(t, to, duration);
}
Tweener ScaleY(Scene::Transform& t, float to, float duration) {
    return ScaleAxis<&Vector3::y>(t, to, duration);
}
Tweener ScaleZ(Scene::Transform& t, float to, float duration) {
    return ScaleAxis<&Vector3::z>(t, to, duration);
}

// Assembled by hand instead of through On, because the rotate mode has to be on the node before
// Launch. Going from 350 to 10 degrees, Fast turns 20 forwards and FastBeyond360 turns 340
// backwards.
Tweener LocalRotate(Scene::Transform& t, Vector3 euler, float duration, RotateMode mode) {
    auto* p = &t;
    auto node = Value<Vector3>([p] { return p->localEulerAngles(); },
                               [p](const Vector3& v) { p->SetLocalEulerAngles(v); }, euler);
    node->rotate = mode;
    Bind(*node, t);
    return Launch(node, duration);
}

// -------------------------------------------------------------------------------- rect transforms

Tweener AnchorPos(Scene::RectTransform& t, Vector2 to, float duration) {
    auto* p = &t;
    return On<Vector2>(
        t, [p] { return p->anchoredPosition(); }, [p](const Vector2& v) { p->SetAnchoredPosition(v); }, to,
        duration);
}

// Takes y afresh on each step, so an AnchorPosY tween can run alongside.
Tweener AnchorPosX(Scene::RectTransform& t, float to, float duration) {
    auto* p = &t;
    return On<float>(
        t, [p] { return p->anchoredPosition().x; },
        [p](const float& v) {
            p->SetAnchoredPosition({v, p->anchoredPosition().y});
        },
        to, duration);
}

Tweener AnchorPosY(Scene::RectTransform& t, float to, float duration) {
    auto* p = &t;
    return On<float>(
        t, [p] { return p->anchoredPosition().y; },
        [p](const float& v) {
            p->SetAnchoredPosition({p->anchoredPosition().x, v});
        },
        to, duration);
}

// -------------------------------------------------------------------------- renderers and groups

Tweener Color(Scene::SpriteRenderer& r, Core::Color to, float duration) {
    auto* p = &r;
    // Writes all four channels, alpha included. Running together with Fade on the same renderer,
    // both set alpha and the later write in a tick wins.
    return On<Core::Color>(
        r, [p] { return p->color(); }, [p](const Core::Color& c) { p->SetColor(c); }, to, duration);
}

// Reads the colour again on every step so that changes to red, green and blue made meanwhile
// survive.
Tweener Fade(Scene::SpriteRenderer& r, float alpha, float duration) {
    auto* p = &r;
    return On<float>(
        r, [p] { return p->color().a; },
        [p](const float& a) {
            Core::Color c = p->color();
            c.a = a;
            p->SetColor(c);
        },
        alpha, duration);
}

// A group has a single alpha, so nothing needs to be read back before writing.
Tweener Fade(Scene::CanvasGroup& g, float alpha, float duration) {
    auto* p = &g;
    return On<float>(
        g, [p] { return p->alpha(); }, [p](const float& a) { p->SetAlpha(a); }, alpha, duration);
}

// ------------------------------------------------------------------------------- punch and shake

Tweener PunchPosition(Scene::Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    auto* p = &t;
    return Offsets(
        t, [p] { return p->localPosition(); }, [p](const Vector3& v) { p->SetLocalPosition(v); },
        PunchOffsets(punch, duration, vibrato, elasticity), duration);
}

// The punch is added to the scale, not multiplied. From scale 1, a punch of 0.2 over 0.5 s with
// the default vibrato and elasticity visits 1.2, 0.84, 1.12, 0.92 and 1.
Tweener PunchScale(Scene::Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    auto* p = &t;
    return Offsets(
        t, [p] { return p->localScale(); }, [p](const Vector3& v) { p->SetLocalScale(v); },
        PunchOffsets(punch, duration, vibrato, elasticity), duration);
}

// Punch is in degrees here, added to the local Euler angles axis by axis.
Tweener PunchRotation(Scene::Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    auto* p = &t;
    return Offsets(
        t, [p] { return p->localEulerAngles(); }, [p](const Vector3& v) { p->SetLocalEulerAngles(v); },
        PunchOffsets(punch, duration, vibrato, elasticity), duration);
}

// Strength (1, 1, 0) shakes in the xy plane with a first offset of length 1. A randomness of 0
// makes each offset point exactly opposite to the last.
Tweener ShakePosition(Scene::Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                      bool fadeOut) {
    auto* p = &t;
    return Offsets(
        t, [p] { return p->localPosition(); }, [p](const Vector3& v) { p->SetLocalPosition(v); },
        ShakeOffsets(strength, duration, vibrato, randomness, fadeOut), duration);
}

// Strength is in degrees. With (0, 0, 15) only the independent z draw matters, giving a flat
// wobble of at most 15 degrees.
Tweener ShakeRotation(Scene::Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                      bool fadeOut) {
    auto* p = &t;
    return Offsets(
        t, [p] { return p->localEulerAngles(); }, [p](const Vector3& v) { p->SetLocalEulerAngles(v); },
        ShakeOffsets(strength, duration, vibrato, randomness, fadeOut), duration);
}

// ------------------------------------------------------------------------------------------ paths

Tweener Path(Scene::Transform& t, std::vector<Vector3> waypoints, float duration, int resolution) {
    // Waypoints are world positions, unlike those of LocalPath.
    auto* p = &t;
    return PathOn(
        t, [p] { return p->position(); }, [p](const Vector3& v) { p->SetPosition(v); }, std::move(waypoints),
        duration, resolution);
}

// Waypoints are in the parent's space, so the curve follows a moving parent.
Tweener LocalPath(Scene::Transform& t, std::vector<Vector3> waypoints, float duration, int resolution) {
    auto* p = &t;
    return PathOn(
        t, [p] { return p->localPosition(); }, [p](const Vector3& v) { p->SetLocalPosition(v); },
        std::move(waypoints), duration, resolution);
}

// -------------------------------------------------------------------------------------- sequences

Sequence NewSequence() {
    // The node is registered while still empty; its contents are added afterwards through the
    // returned handle.
    Manager* manager = Manager::Current();
    if (manager == nullptr) {
        return Sequence();
    }
    auto node = std::make_shared<detail::SequenceNode>();
    manager->Add(node);
    return Sequence(node);
}

// ---------------------------------------------------------------------------------------- killing

int Kill(const void* targetOrId, bool complete) {
    // Having no manager means having no tweens, so 0 is a true count and not an error.
    Manager* m = Manager::Current();
    return m != nullptr ? m->Kill(targetOrId, complete) : 0;
}

int Kill(std::string_view id, bool complete) {
    Manager* m = Manager::Current();
    return m != nullptr ? m->Kill(id, complete) : 0;
}

// Needed for string literals: without this overload a const char* would convert to const void* in
// preference to string_view, and be matched as an address instead of as text. Null is replaced
// because a string_view can't be built from it.
int Kill(const char* id, bool complete) {
    return Kill(std::string_view(id != nullptr ? id : ""), complete);
}

// Limited to the current manager's tweens, like the other kill functions.
int KillAll(bool complete) {
    Manager* m = Manager::Current();
    return m != nullptr ? m->KillAll(complete) : 0;
}

int ActiveCount() {
    Manager* m = Manager::Current();
    return m != nullptr ? m->ActiveCount() : 0;
}

}  // namespace Tween
