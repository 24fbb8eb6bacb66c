#pragma once
// Game::UI::ResetUI: a reset confirmation (nothing opens it). Both of its buttons close the screen and
// then raise "GameStart" (no payload, group "default").
#include <memory>
#include <string>

#include "framework/behaviour/CUIBehaviour.h"
#include "game/ui/UINamespace.h"
#include "game/ui/widget/SimpleButton.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace App {
class EventBus;
}

namespace Game::UI {

class ResetUI : public Casual::CUIBehaviour {
public:
    Widget::SimpleButton* m_ResetBtn = nullptr;
    Widget::SimpleButton* m_CloseBtn = nullptr;
    ::UI::Image* m_Bg = nullptr;
    Scene::RectTransform* m_Panel = nullptr;
    ::UI::Text* m_Text = nullptr;

    std::string UIName() const override { return "ResetUI"; }
    void BindFields(Casual::FieldBinder& b) override;
    void Inject(App::Container& services) override;
    void DoStart() override;
    void DoDestroy() override;

private:
    void OnButton();

    std::shared_ptr<App::EventBus> bus_;
};

}  // namespace Game::UI
