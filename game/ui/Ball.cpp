/*
 * Turns a single grade number into the look of a preview tile. Deserialize binds the three widgets
 * and rejects a template that lacks one, and Show then derives background, colour, label and font
 * size from the grade through Utils.
 */
#include "game/ui/Ball.h"

#include <nlohmann/json.hpp>

#include "game/consts/Utils.h"
#include "platform/scene/Fields.h"
#include "platform/scene/InstanceContext.h"

namespace Game::UI {

void Ball::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(fields, {"m_Image1", "m_Image2", "m_Text"}, "Ball");
    m_Image1 = context.ReadComponent<::UI::Image>(fields, "m_Image1");
    m_Image2 = context.ReadComponent<::UI::Image>(fields, "m_Image2");
    m_Text = context.ReadComponent<::UI::Text>(fields, "m_Text");
    if (m_Image1 == nullptr || m_Image2 == nullptr || m_Text == nullptr) {
        throw Scene::TemplateError("Ball needs m_Image1, m_Image2 and m_Text");
    }
}

void Ball::Show(int p) {
    if (m_Image1 == nullptr || m_Image2 == nullptr || m_Text == nullptr) {
        return;  // not made from a template: nothing to show on
    }
    const bool first = Utils::ConvertNodeType(p);
    // Exactly one background is enabled, and only that one is coloured; the hidden one keeps its
    // old colour until it is picked again.
    m_Image1->SetEnabled(first);
    m_Image2->SetEnabled(!first);
    (first ? m_Image1 : m_Image2)->SetColor(Utils::ConvertNodeColor(p));
    const std::string label = Utils::ConvertNodeString(p);
    m_Text->SetText(label);
    // The size is computed from the label text, not from the grade, so the label has to be built
    // first.
    m_Text->SetFontSize(static_cast<float>(Utils::ConvertPreviewFontSize(label)));
    m_Text->SetEnabled(true);
}

}  // namespace Game::UI
