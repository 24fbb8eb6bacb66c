/*
 * Forwards clicks of the UI button on the same object to the widget's own event and then to the
 * audio service. Awake finds both and subscribes; OnDestroy undoes this.
 */
#include "framework/widget/XAudioButton.h"

#include <nlohmann/json.hpp>

#include "framework/audio/IAudio.h"
#include "framework/extra/Services.h"
#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"

namespace Game {

bool XAudioButton::Interactable() const {
    UI::Button* b = _target_btn.Get();
    return b != nullptr && b->interactable();
}

void XAudioButton::SetInteractable(bool value) {
    if (UI::Button* b = _target_btn.Get()) {
        b->SetInteractable(value);
    }
}

void XAudioButton::Awake() {
    _audio = Norvik::Extra::Services::Find<Norvik::Extra::Audio::IAudio>();
    UI::Button* button = gameObject().GetComponent<UI::Button>();
    if (button == nullptr) {
        Core::Log::Error(TypeName() + " on '" + gameObject().name() + "': no Button on the object");
        return;
    }
    _target_btn = button;
    // The listener captures this, so OnDestroy has to remove it before the widget goes away.
    clickListener_ = button->onClick().AddListener([this] { Clicked(); });
}

void XAudioButton::OnDestroy() {
    if (UI::Button* b = _target_btn.Get()) {
        b->onClick().RemoveListener(clickListener_);
    }
    _target_btn = nullptr;
    _audio.reset();
}

void XAudioButton::Clicked() {
    _onClick.Invoke();
    // The audio service is optional: without one the click event is still raised, just silently.
    if (_audio) {
        _audio->SimplePlaySound(AudioName, 0, "mp3");
    }
}

// Kept apart from Deserialize so that a derived button can check its own list of keys and still
// read the shared field.
void XAudioButton::ReadClickFields(const nlohmann::json& f) {
    AudioName = Scene::Fields::ReadString(f, "AudioName", AudioName);
}

void XAudioButton::Deserialize(const nlohmann::json& f, const Scene::InstanceContext&) {
    Scene::Fields::RequireOnly(f, {"AudioName"}, "XAudioButton");
    ReadClickFields(f);
}

}  // namespace Game
