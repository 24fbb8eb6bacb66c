#pragma once
// Game::UI::Ball: a tile preview: one of two backgrounds (picked by the grade's decade), coloured by the
// grade, and the grade's label at the preview font size.
#include "game/ui/UINamespace.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::UI {

class Ball : public Scene::Component {
public:
    ::UI::Image* m_Image1 = nullptr;
    ::UI::Image* m_Image2 = nullptr;
    ::UI::Text* m_Text = nullptr;

    // Shows grade p.
    void Show(int p);

    // Fields: "m_Image1", "m_Image2" (paths of objects with an Image), "m_Text" (a Text); all required.
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;
};

}  // namespace Game::UI
