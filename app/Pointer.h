#pragma once
// Pointer: the player's finger. Touches board cells and scene objects through the engine's pointer
// input, one frame per step, as the script and autoplay ask.

#include <string>
#include <vector>

#include "app/ScriptParser.h"
#include "platform/core/Math.h"
#include "platform/core/Status.h"

namespace Scene {
class GameObject;
}

namespace Host {

class Frames;

class Pointer {
public:
    // frames must outlive the pointer.
    explicit Pointer(Frames& frames) : frames_(frames) {}

    // The screen point of a cell's centre: NotFound without a board or a main camera, OutOfRange off
    // the board.
    [[nodiscard]] Core::Result<Core::Vector2> CellPoint(Cell cell) const;

    // Down on the first cell, one frame per further cell, up on the last; nothing when a cell is off.
    [[nodiscard]] Core::Status Drag(const std::vector<Cell>& cells);
    [[nodiscard]] Core::Status Press(Cell cell);
    [[nodiscard]] Core::Status Move(Cell cell);
    // Up where the pointer is.
    void Release();
    // Down and up on the object at a scene path; NotFound when no active object is there.
    [[nodiscard]] Core::Status Click(const std::string& path);
    // Focuses the input field at a scene path by a tap, replaces its text by text as typing would and
    // ends editing; NotFound when no active input field is there.
    [[nodiscard]] Core::Status Type(const std::string& path, const std::string& text);
    // Down and up on target's centre. target may be gone after the tap (a button that closes its screen).
    void Tap(Scene::GameObject& target);

private:
    // The pointer injected at a cell's centre, then one frame.
    Core::Status OnCell(Cell cell, void (*inject)(Core::Vector2));

    Frames& frames_;
};

}  // namespace Host
