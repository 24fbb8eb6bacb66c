#pragma once
// Making tweens. Every function here starts a tween at once (from the next tick) and returns its handle;
// durations are seconds of game time. Shortcuts on scene components take that component as their target
// (for Tween::Kill(target)), and stop quietly when it is destroyed.
//
// Sections: generic values | transforms | rect transforms | renderers and groups | punch and shake |
// paths | sequences | killing.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/Handle.h"

namespace Scene {
class Transform;
class RectTransform;
class SpriteRenderer;
class CanvasGroup;
}  // namespace Scene

namespace Tween {

// ---------------------------------------------------------------------------------- generic values
// From getter() (read when the tween starts) to end. T: float, int, Vector2, Vector3 or Color.
template <class T>
Tweener To(std::type_identity_t<std::function<T()>> getter,
           std::type_identity_t<std::function<void(T)>> setter, T end, float duration);
// A float from one value to another, handed to onValue on every step.
Tweener Float(float from, float to, float duration, std::function<void(float)> onValue);

// ------------------------------------------------------------------------------------- transforms
Tweener Move(Scene::Transform& t, Core::Vector3 to, float duration);  // world position
Tweener MoveX(Scene::Transform& t, float to, float duration);
Tweener MoveY(Scene::Transform& t, float to, float duration);
Tweener MoveZ(Scene::Transform& t, float to, float duration);
Tweener LocalMove(Scene::Transform& t, Core::Vector3 to, float duration);
Tweener LocalMoveX(Scene::Transform& t, float to, float duration);
Tweener LocalMoveY(Scene::Transform& t, float to, float duration);
Tweener LocalMoveZ(Scene::Transform& t, float to, float duration);
Tweener Scale(Scene::Transform& t, Core::Vector3 to, float duration);  // local scale
Tweener Scale(Scene::Transform& t, float uniform, float duration);
Tweener ScaleX(Scene::Transform& t, float to, float duration);
Tweener ScaleY(Scene::Transform& t, float to, float duration);
Tweener ScaleZ(Scene::Transform& t, float to, float duration);
// Local Euler angles (degrees). With SetRelative() the angles are added to the current ones.
Tweener LocalRotate(Scene::Transform& t, Core::Vector3 euler, float duration,
                    RotateMode mode = RotateMode::Fast);

// -------------------------------------------------------------------------------- rect transforms
Tweener AnchorPos(Scene::RectTransform& t, Core::Vector2 to, float duration);
Tweener AnchorPosX(Scene::RectTransform& t, float to, float duration);
Tweener AnchorPosY(Scene::RectTransform& t, float to, float duration);

// -------------------------------------------------------------------------- renderers and groups
Tweener Color(Scene::SpriteRenderer& r, Core::Color to, float duration);
Tweener Fade(Scene::SpriteRenderer& r, float alpha, float duration);
Tweener Fade(Scene::CanvasGroup& g, float alpha, float duration);

// ------------------------------------------------------------------------------- punch and shake
// Both end exactly at the value they started from. Punch: out by punch and back, vibrato swings per
// second, each swing back overshooting by elasticity (0..1) of the last. Shake: random offsets of up
// to strength per axis, vibrato per second, each direction turned by up to randomness degrees from the
// opposite of the last, growing smaller towards the end with fadeOut. Draws come from the cosmetic random
// source. Their ease defaults to Linear (the swings carry the shape).
Tweener PunchPosition(Scene::Transform& t, Core::Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1);
Tweener PunchScale(Scene::Transform& t, Core::Vector3 punch, float duration, int vibrato = 10,
                   float elasticity = 1);
Tweener PunchRotation(Scene::Transform& t, Core::Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1);
Tweener ShakePosition(Scene::Transform& t, float duration, Core::Vector3 strength, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
Tweener ShakeRotation(Scene::Transform& t, float duration, Core::Vector3 strength, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);

// ------------------------------------------------------------------------------------------ paths
// A Catmull-Rom curve from the position at start through the waypoints, at an even speed; resolution
// is the number of samples per segment used to measure it.
Tweener Path(Scene::Transform& t, std::vector<Core::Vector3> waypoints, float duration, int resolution = 10);
Tweener LocalPath(Scene::Transform& t, std::vector<Core::Vector3> waypoints, float duration,
                  int resolution = 10);

// -------------------------------------------------------------------------------------- sequences
Sequence NewSequence();

// ---------------------------------------------------------------------------------------- killing
// Top-level tweens by target or object id, or by text id; returns how many were killed.
int Kill(const void* targetOrId, bool complete = false);
int Kill(std::string_view id, bool complete = false);
int Kill(const char* id, bool complete = false);
int KillAll(bool complete = false);
// Live top-level tweens and sequences of the current loop.
int ActiveCount();

}  // namespace Tween
