#pragma once
// Input: the primary pointer (mouse button 0 or the first touch), polled once a frame by game code.
// The host and tests inject pointer events; they are applied at the start of the next frame (first of
// the posted work, so timers, coroutines and updates of a frame all see one state), one press or
// release per frame (a tap injected at once is down in one frame and up in the
// next), so "down this frame" and "up this frame" are each seen by exactly one frame. Moves are applied
// with the events around them. Needs a live SceneManager (without one every query answers false / 0).

#include "platform/core/Math.h"

namespace Scene {

class Input {
public:
    // Button 0 only; other buttons are never pressed.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // Pointer position in screen pixels (z 0); the last injected position.
    static Core::Vector3 mousePosition();
    // 1 while the primary pointer is held, else 0 (one finger: multi-touch is a switch only).
    static int touchCount();
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // Injection (host, tests) -----------------------------------------------------------------------
    static void InjectPointerDown(Core::Vector2 screenPosition);
    static void InjectPointerMove(Core::Vector2 screenPosition);
    static void InjectPointerUp(Core::Vector2 screenPosition);
};

}  // namespace Scene
