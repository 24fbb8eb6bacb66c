/*
 * Routes two buttons into one handler that closes the screen and restarts the game through the
 * named event bus. The handlers are attached at start and taken off at destruction, and the bus is
 * optional: without it a click only closes the screen.
 */
#include "game/ui/ResetUI.h"

#include "game/event/GameStart.h"
#include "platform/app/Container.h"
#include "platform/app/EventBus.h"

namespace Game::UI {

void ResetUI::BindFields(Casual::FieldBinder& b) {
    CUIBehaviour::BindFields(b);
    b.Field("m_ResetBtn", m_ResetBtn);
    b.Field("m_CloseBtn", m_CloseBtn);
    b.Field("m_Bg", m_Bg);
    b.Field("m_Panel", m_Panel);
    b.Field("m_Text", m_Text);
}

void ResetUI::Inject(App::Container& services) {
    CUIBehaviour::Inject(services);
    bus_ = services.TryResolve<App::EventBus>();
}

void ResetUI::DoStart() {
    for (Widget::SimpleButton* button : {m_ResetBtn, m_CloseBtn}) {
        if (button != nullptr) {
            // Both buttons get the same handler, so OnButton cannot tell which was pressed.
            button->AddHandler([this] { OnButton(); });
        }
    }
}

void ResetUI::DoDestroy() {
    for (Widget::SimpleButton* button : {m_ResetBtn, m_CloseBtn}) {
        if (button != nullptr) {
            // The handler captures this, so it must not stay on a button after the screen is
            // destroyed.
            button->RemoveHandler();
        }
    }
}

void ResetUI::OnButton() {
    // The bus outlives the screen's closing; keep it for the call.
    std::shared_ptr<App::EventBus> bus = bus_;
    Close();
    if (bus) {
        bus->Call(Game::Event::GameStart::EventName);
    }
}

}  // namespace Game::UI
