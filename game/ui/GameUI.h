#pragma once
// Game::GameUI: the HUD above the board, opened once by the game manager when the board is ready and
// open for the whole run. Its settings button opens SettingUI over a black mask at 60 % opacity. The HUD
// is not modal: it never touches the modal stack. The HUD reward button bar lives in its template
// (object "UIVexaBtnGroup") and runs by itself; the HUD only holds it.
#include <memory>
#include <string>

#include "framework/behaviour/CUIBehaviour.h"
#include "framework/widget/XScaleButton.h"
#include "platform/core/Math.h"

namespace Norvik::Extra::UI {
class IUI;
}

namespace Game {

class GameUI : public Casual::CUIBehaviour {
public:
    // Empty: the page service routes "GameUI.prefab" under the UI root.
    static constexpr const char* LayoutPath = "";
    // The mask colour behind the settings screen.
    static constexpr Core::Color kSettingMask{0, 0, 0, 0.6f};

    XScaleButton* m_SettingBtn = nullptr;
    Scene::GameObject* m_UIVexaBtnGroup = nullptr;

    std::string UIName() const override { return "GameUI"; }
    void BindFields(Casual::FieldBinder& b) override;
    void Inject(App::Container& services) override;

    void DoAwake() override;
    // Opens SettingUI (awaited in the background; a failure is logged).
    void OnSettingClick();
    void ShowPreview(int) {}
    void HidePreview() {}

private:
    std::shared_ptr<Norvik::Extra::UI::IUI> _ui;
};

}  // namespace Game
