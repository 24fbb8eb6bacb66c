#pragma once
// Line: the link between two chained tiles, a sprite drawn from one tile centre to the other. Its
// renderer `_line` is named in the template (field "_line": an object path). Owned by LineController.

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace Scene {
class SpriteRenderer;
}

namespace Game {

class Line final : public Scene::Component {
public:
    // Registers the component type "Line" for the line template (idempotent).
    static void RegisterType();

    // Sets the renderer's colour.
    void Show(Core::Color color);
    Scene::SpriteRenderer* Renderer() const { return _line; }

    // Fields: "_line" (required), the path of the object whose SpriteRenderer draws the link.
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;

private:
    Scene::SpriteRenderer* _line = nullptr;
};

}  // namespace Game
