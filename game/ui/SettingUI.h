#pragma once
// Game::SettingUI: the settings screen with the music, sound and vibration switches. Modal (a
// UIBaseModel), so while it is open the board is locked. It holds no state: each open reads the switches
// of IExtraData afresh and every click writes through it at once.
//
// Each switch button has two children: child 0 is shown while the switch is off, child 1 while it is on.
// Music switched on resumes paused music, or starts "bgm" when nothing was paused.
#include <memory>
#include <string>

#include "framework/widget/XScaleButton.h"
#include "game/ui/UIBaseModel.h"

namespace Norvik::Extra::Audio {
class IAudio;
}
namespace Norvik::Extra::Data {
class IExtraData;
}
namespace Norvik::Extra::Vibration {
class IVibration;
}
namespace Scene {
class Transform;
}

namespace Game {

class SettingUI : public UI::UIBaseModel {
public:
    static constexpr const char* LayoutPath = "Assets/Asset/Prefabs/UI/SettingUI.prefab";

    XScaleButton* m_SoundBtn = nullptr;
    XScaleButton* m_MusicBtn = nullptr;
    XScaleButton* m_VibrateBtn = nullptr;
    XScaleButton* m_ReturnBtn = nullptr;

    std::string UIName() const override { return "SettingUI"; }
    void BindFields(Casual::FieldBinder& b) override;
    void Inject(App::Container& services) override;

    void DoStart() override;
    void OnMusicClick();
    void OnSoundClick();
    void OnVibrateClick();
    // Child 1 shown and child 0 hidden when on; the reverse when off. A missing child is skipped.
    static void SetMute(Scene::Transform* btn, bool on);

private:
    static Scene::Transform* Of(XScaleButton* button);

    std::shared_ptr<Norvik::Extra::Audio::IAudio> _audio;
    std::shared_ptr<Norvik::Extra::Data::IExtraData> _extraData;
    std::shared_ptr<Norvik::Extra::Vibration::IVibration> _vibration;  // taken, not used
};

}  // namespace Game
