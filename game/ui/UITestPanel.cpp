/*
 * Gives testers two shortcuts and guards the way in. A static coroutine decides from the
 * configuration whether the panel opens at all; once it is open, each button calls one optional
 * service, and a click without that service is logged.
 */
#include "game/ui/UITestPanel.h"

#include "framework/ui/IUI.h"
#include "game/config/IConfig.h"
#include "game/interfaces/ITask.h"
#include "game/interfaces/IVexa.h"
#include "platform/app/Container.h"
#include "platform/core/Log.h"

namespace Game {

void UITestPanel::BindFields(Casual::FieldBinder& b) {
    CUIBehaviour::BindFields(b);
    b.Field("m_Top", m_Top);
    b.Field("m_TaskButton", m_TaskButton);
    b.Field("m_NextDayButton", m_NextDayButton);
}

void UITestPanel::Inject(App::Container& services) {
    CUIBehaviour::Inject(services);
    _task = services.TryResolve<ITask>();
    _app = services.TryResolve<IVexa>();
}

void UITestPanel::DoAwake() {
    if (m_NextDayButton != nullptr) {
        m_NextDayButton->onClick().AddListener([this] {
            // The service is tested at click time, so the button gets its listener even when the
            // service could not be resolved.
            if (_app) {
                _app->NextDay();
            } else {
                Core::Log::Error("UITestPanel: no IVexa for the next-day button");
            }
        });
    }
    if (m_TaskButton != nullptr) {
        m_TaskButton->onClick().AddListener([this] {
            if (_task) {
                // The day index is read on each click, so the button follows a change of day while
                // the panel stays open.
                _task->FillTask(_task->GetDayIndex());
            } else {
                Core::Log::Error("UITestPanel: no ITask for the task button");
            }
        });
    }
}

// Both pointers are taken by value, so the coroutine frame keeps the services alive while the open
// is awaited.
Async::Task<bool> UITestPanel::OpenInTestMode(std::shared_ptr<Norvik::Extra::UI::IUI> ui,
                                              std::shared_ptr<const IConfig> config) {
    const cfg::Game::TbGlobalConfig* global = config ? config->Global() : nullptr;
    // The null test must come before TestMode() is called, as global is null without a
    // configuration or a loaded table.
    if (global == nullptr || !global->TestMode() || !ui) {
        co_return false;
    }
    co_await ui->OpenUIAsync<UITestPanel>();
    co_return true;
}

}  // namespace Game
