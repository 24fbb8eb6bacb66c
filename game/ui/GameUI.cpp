/*
 * Connects the HUD's settings button to the page service. Injection supplies the service, awake
 * attaches the click listener, and a click starts a background task that opens the screen.
 */
#include "game/ui/GameUI.h"

#include "framework/ui/IUI.h"
#include "game/ui/SettingUI.h"
#include "platform/app/Container.h"
#include "platform/core/Log.h"

namespace Game {

namespace {

// A named coroutine: it keeps the service alive by value while the open is awaited.
Async::Task<> OpenSetting(std::shared_ptr<Norvik::Extra::UI::IUI> ui) {
    co_await ui->OpenUIAsync<SettingUI>(GameUI::kSettingMask, {});
}

}  // namespace

void GameUI::BindFields(Casual::FieldBinder& b) {
    CUIBehaviour::BindFields(b);
    b.Field("m_SettingBtn", m_SettingBtn);
    b.Field("m_UIVexaBtnGroup", m_UIVexaBtnGroup);
}

void GameUI::Inject(App::Container& services) {
    CUIBehaviour::Inject(services);
    // The service is optional here: if it cannot be resolved the HUD still comes up, and the click
    // handler tests the pointer and logs.
    _ui = services.TryResolve<Norvik::Extra::UI::IUI>();
}

void GameUI::DoAwake() {
    if (m_SettingBtn == nullptr) {
        // A template that lacks the button costs only the settings entry; the error is logged and
        // awake ends without a listener.
        Core::Log::Error("GameUI: the template has no m_SettingBtn");
        return;
    }
    m_SettingBtn->OnClick().AddListener([this] { OnSettingClick(); });
}

void GameUI::OnSettingClick() {
    if (!_ui) {
        Core::Log::Error("GameUI: no IUI; the settings screen cannot open");
        return;
    }
    Tasks().Start(OpenSetting(_ui));
}

}  // namespace Game
