/*
 * Ties a link's sprite renderer to the template field that names it and tints it on request; where
 * the sprite sits is left to LineController.
 */
#include "game/line/Line.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Fields.h"
#include "platform/scene/InstanceContext.h"
#include "platform/scene/SpriteRenderer.h"

namespace Game {

void Line::RegisterType() {
    if (!Scene::ComponentRegistry::IsRegistered("Line")) {
        Scene::ComponentRegistry::Register<Line>("Line");
    }
}

void Line::Show(Core::Color color) {
    _line->SetColor(color);
}

void Line::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(fields, {"_line"}, "Line");
    _line = context.ReadComponent<Scene::SpriteRenderer>(fields, "_line");
    // Refusing the template here is what lets Show use _line without a null check.
    if (_line == nullptr) {
        throw Scene::TemplateError("Line: field '_line' is required");
    }
}

}  // namespace Game
