/*
 * Shows three stored switches as button icons and flips them on click. Start attaches the
 * listeners and draws the current values; each click then changes the store, reads the value back
 * and redraws that one button. Only the music switch also acts on the audio service directly.
 * Buttons and services may each be null, and the step that needs them is then skipped.
 */
#include "game/ui/SettingUI.h"

#include "framework/audio/IAudio.h"
#include "framework/data/IExtraData.h"
#include "framework/vibration/IVibration.h"
#include "platform/app/Container.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Game {

void SettingUI::BindFields(Casual::FieldBinder& b) {
    UIBaseModel::BindFields(b);
    b.Field("m_SoundBtn", m_SoundBtn);
    b.Field("m_MusicBtn", m_MusicBtn);
    b.Field("m_VibrateBtn", m_VibrateBtn);
    b.Field("m_ReturnBtn", m_ReturnBtn);
}

void SettingUI::Inject(App::Container& services) {
    UIBaseModel::Inject(services);
    _audio = services.TryResolve<Norvik::Extra::Audio::IAudio>();
    _extraData = services.TryResolve<Norvik::Extra::Data::IExtraData>();
    _vibration = services.TryResolve<Norvik::Extra::Vibration::IVibration>();
}

// Passes a null button on as a null transform, which SetMute accepts, so callers can redraw a
// button without testing it first.
Scene::Transform* SettingUI::Of(XScaleButton* button) {
    return button != nullptr ? &button->transform() : nullptr;
}

void SettingUI::DoStart() {
    if (m_ReturnBtn != nullptr) {
        m_ReturnBtn->OnClick().AddListener([this] { Close(); });
    }
    if (m_MusicBtn != nullptr) {
        m_MusicBtn->OnClick().AddListener([this] { OnMusicClick(); });
    }
    if (m_SoundBtn != nullptr) {
        m_SoundBtn->OnClick().AddListener([this] { OnSoundClick(); });
    }
    if (m_VibrateBtn != nullptr) {
        m_VibrateBtn->OnClick().AddListener([this] { OnVibrateClick(); });
    }
    // This test comes after the listeners are attached, so the return button still closes the
    // screen when there is no settings store.
    if (!_extraData) {
        Core::Log::Error("SettingUI: no IExtraData; the switches cannot be shown");
        return;
    }
    SetMute(Of(m_MusicBtn), _extraData->CanMusic());
    SetMute(Of(m_SoundBtn), _extraData->CanSound());
    SetMute(Of(m_VibrateBtn), _extraData->CanVibration());
}

void SettingUI::OnMusicClick() {
    if (!_extraData) {
        return;
    }
    _extraData->SwitchMusic();
    // The new value is read back from the store instead of being inverted here, so icon and audio
    // follow what was really stored.
    const bool on = _extraData->CanMusic();
    SetMute(Of(m_MusicBtn), on);
    if (!_audio) {
        return;
    }
    // Switching off pauses the music so that it can resume later. Switching on tries that first,
    // and a false result means there was nothing to resume, so the track is started.
    if (!on) {
        _audio->PauseMusic();
    } else if (!_audio->TryUnpauseMusic()) {
        _audio->SimplePlayMusic("bgm", 1, "mp3");
    }
}

void SettingUI::OnSoundClick() {
    if (!_extraData) {
        return;
    }
    _extraData->SwitchSound();
    SetMute(Of(m_SoundBtn), _extraData->CanSound());
}

void SettingUI::OnVibrateClick() {
    if (!_extraData) {
        return;
    }
    _extraData->SwitchVibration();
    SetMute(Of(m_VibrateBtn), _extraData->CanVibration());
}

// Despite the name, the flag is true when the switch is on, not when it is muted.
void SettingUI::SetMute(Scene::Transform* btn, bool on) {
    if (btn == nullptr) {
        return;
    }
    // The child count is tested before each access, so a button with a single child still gets its
    // off icon updated.
    if (Scene::Transform* off = btn->childCount() > 0 ? btn->GetChild(0) : nullptr) {
        off->gameObject().SetActive(!on);
    }
    if (Scene::Transform* onIcon = btn->childCount() > 1 ? btn->GetChild(1) : nullptr) {
        onIcon->gameObject().SetActive(on);
    }
}

}  // namespace Game
