/*
 * Declares a page that only binds widgets from its template and adds no behaviour of its own to
 * the base class.
 */
#pragma once
// Game::UI::InfoUI: an information page (nothing opens it): template fields only.
#include <string>

#include "framework/behaviour/CUIBehaviour.h"
#include "game/ui/UINamespace.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::UI {

class InfoUI : public Casual::CUIBehaviour {
public:
    ::UI::Button* m_CloseBtn = nullptr;
    ::UI::Image* m_Bg = nullptr;
    Scene::RectTransform* m_Panel = nullptr;
    ::UI::Text* m_Label = nullptr;
    Scene::GameObject* m_BallHolder = nullptr;

    std::string UIName() const override { return "InfoUI"; }
    // The base binds its own fields first, then each string names the template field for one
    // pointer. The pointers start as null, so code that comes to use them should test them before
    // the first access.
    void BindFields(Casual::FieldBinder& b) override {
        CUIBehaviour::BindFields(b);
        b.Field("m_CloseBtn", m_CloseBtn);
        b.Field("m_Bg", m_Bg);
        b.Field("m_Panel", m_Panel);
        b.Field("m_Label", m_Label);
        b.Field("m_BallHolder", m_BallHolder);
    }
};

}  // namespace Game::UI
