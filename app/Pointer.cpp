/*
 * Turns board cells and scene objects into screen points and injects pointer events there, letting
 * a frame run after each event so the game handles it before the next one comes. Cell input goes
 * through CellPoint, which looks up the stage and the main camera on every call, while object
 * input goes through Tap. Targets are checked before anything is injected, so a call that returns
 * an error has sent no input.
 */
#include "app/Pointer.h"

#include "app/Frames.h"
#include "framework/extra/Services.h"
#include "game/interfaces/IStage.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerDispatcher.h"

namespace Host {

Core::Result<Core::Vector2> Pointer::CellPoint(Cell cell) const {
    auto stage = Norvik::Extra::Services::Find<Game::Stage::IStage>();
    if (!stage) {
        return Core::NotFoundError("the board is not there");
    }
    // Checked against the live stage, since the board size a script was parsed with is not known
    // here.
    if (auto on = CheckCell(cell, {stage->Column(), stage->Row()}); !on.ok()) {
        return on;
    }
    Scene::Camera* camera = Scene::Camera::main();
    if (camera == nullptr) {
        return Core::NotFoundError("there is no main camera to aim at the board");
    }
    // Cell (x, y) is drawn at (1.8 x + 0.9, 1.8 y + 0.9 - 1.5).
    const Core::Vector3 world{1.8f * static_cast<float>(cell.x) + 0.9f,
                              1.8f * static_cast<float>(cell.y) + 0.9f - 1.5f, 10.0f};
    // Cell (2, 3) gives world x 1.8 * 2 + 0.9 = 4.5 and y 1.8 * 3 + 0.9 - 1.5 = 4.8; the camera
    // maps that to pixels and the depth is dropped.
    const Core::Vector3 screen = camera->WorldToScreenPoint(world);
    return Core::Vector2{screen.x, screen.y};
}

// Resolves every point before the first event, so a cell that is off the board cannot leave the
// pointer held down halfway. Needs at least one cell. Three cells make down, move, move, up: four
// events and four frames.
Core::Status Pointer::Drag(const std::vector<Cell>& cells) {
    std::vector<Core::Vector2> points;
    for (const Cell& cell : cells) {
        auto point = CellPoint(cell);
        if (!point.ok()) {
            return point.status();
        }
        points.push_back(*point);
    }
    Scene::Input::InjectPointerDown(points.front());
    frames_.Frame();
    for (size_t i = 1; i < points.size(); ++i) {
        Scene::Input::InjectPointerMove(points[i]);
        frames_.Frame();
    }
    Scene::Input::InjectPointerUp(points.back());
    frames_.Frame();
    return {};
}

Core::Status Pointer::Press(Cell cell) {
    return OnCell(cell, &Scene::Input::InjectPointerDown);
}

Core::Status Pointer::Move(Cell cell) {
    return OnCell(cell, &Scene::Input::InjectPointerMove);
}

Core::Status Pointer::OnCell(Cell cell, void (*inject)(Core::Vector2)) {
    auto point = CellPoint(cell);
    if (!point.ok()) {
        return point.status();
    }
    inject(*point);
    frames_.Frame();
    return {};
}

void Pointer::Release() {
    // Lifts at the current pointer position, so it needs no cell and cannot fail on one.
    Scene::Input::InjectPointerUp(
        Core::Vector2{Scene::Input::mousePosition().x, Scene::Input::mousePosition().y});
    frames_.Frame();
}

Core::Status Pointer::Click(const std::string& path) {
    Scene::GameObject* object = Scene::GameObject::Find(path);
    if (object == nullptr || !object->activeInHierarchy()) {
        return Core::NotFoundError("no active object at \"" + Printable(path) + "\"");
    }
    Tap(*object);
    return {};
}

Core::Status Pointer::Type(const std::string& path, const std::string& text) {
    Scene::GameObject* object = Scene::GameObject::Find(path);
    // A missing object, an inactive one and one without an input field all end as null and share
    // one error.
    auto* field = object != nullptr && object->activeInHierarchy() ? object->GetComponent<UI::InputField>()
                                                                     : nullptr;
    if (field == nullptr) {
        return Core::NotFoundError("no active input field at \"" + Printable(path) + "\"");
    }
    Tap(*object);
    // Emptied first so the typed text does not join what the field held before.
    field->SetText("");
    field->Type(text);
    field->EndEdit();
    frames_.Frame();
    return {};
}

void Pointer::Tap(Scene::GameObject& target) {
    // The point is taken once, before any frame runs: target may be destroyed by the tap and must
    // not be touched afterwards.
    const Core::Vector2 point = UI::PointerDispatcher::ScreenCentre(target);
    Scene::Input::InjectPointerDown(point);
    frames_.Frame();
    Scene::Input::InjectPointerUp(point);
    frames_.Frame();
}

}  // namespace Host
