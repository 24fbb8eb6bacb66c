/*
 * Shows one gift box as an open or a closed face and reports clicks to the callback given in Init.
 * SwitchState records the state at once, even when the matching flip has yet to play, so callers
 * can read State() without waiting for the animation. The tweens are returned for the screen to
 * place in its own sequence, and are linked to the box's object.
 */
#include "features/flygift/ItemFlyGiftBox.h"

#include "framework/audio/IAudio.h"
#include "framework/extra/Services.h"
#include "framework/util/SceneObject_Ex.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceContext.h"
#include "platform/tween/Tweens.h"

namespace Game {

void ItemFlyGiftBox::Deserialize(const nlohmann::json& f, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(f, {"TxtNumber", "BtnItem", "Sel", "UnSel", "ad"}, "ItemFlyGiftBox");
    TxtNumber = Scene::Ref<UI::Text>(context.ReadComponent<UI::Text>(f, "TxtNumber"));
    BtnItem = Scene::Ref<UI::Button>(context.ReadComponent<UI::Button>(f, "BtnItem"));
    Sel = Scene::Ref<Scene::GameObject>(context.ReadObject(f, "Sel"));
    UnSel = Scene::Ref<Scene::GameObject>(context.ReadObject(f, "UnSel"));
    ad = Scene::Ref<Scene::GameObject>(context.ReadObject(f, "ad"));
}

// Meant for one call per box: each call adds another click listener, and all of them would run the
// latest callback.
void ItemFlyGiftBox::Init(const std::string& amount, const std::string& adId,
                          std::function<void(ItemFlyGiftBox&)> onClick) {
    _onClick = std::move(onClick);
    _adId = adId;
    if (UI::Text* text = TxtNumber.Get()) {
        text->SetText(amount);
    }
    if (UI::Button* button = BtnItem.Get()) {
        button->onClick().AddListener([this] {
            if (auto audio = Norvik::Extra::Services::Find<Norvik::Extra::Audio::IAudio>()) {
                audio->SimplePlaySound("click", 0, "mp3");
            }
            if (_onClick) {
                _onClick(*this);
            }
        });
    }
}

void ItemFlyGiftBox::ShowFace(bool open) {
    // The two faces are set as a pair, so exactly one is meant to be visible.
    SetShown(Sel, open);
    SetShown(UnSel, !open);
}

Tween::Handle ItemFlyGiftBox::SwitchState(EBoxState state) {
    _state = state;
    // Every change of state drops the ad badge; the caller turns it on again with SetAd when the
    // box should carry one.
    SetAd(false);
    switch (state) {
        case EBoxState::EResetToInit:
            ShowFace(false);
            gameObject().SetActive(true);
            return {};
        case EBoxState::EPreview:
        case EBoxState::EHasClick:
            ShowFace(true);
            return {};
        case EBoxState::EToDefault: {
            Scene::Transform& t = transform();
            Tween::Sequence flip = Tween::NewSequence();
            // At 90 degrees the box is edge-on, which hides the swap to the closed face. The
            // shrink to half size runs alongside this first 0.4 s, and the second half turns and
            // scales it back.
            flip.Append(Tween::LocalRotate(t, {0, 90, 0}, FlipDuration).OnComplete([this] { ShowFace(false); }));
            flip.Join(Tween::Scale(t, 0.5f, FlipDuration));
            flip.Append(Tween::LocalRotate(t, {0, 0, 0}, FlipDuration));
            flip.Join(Tween::Scale(t, 1.f, FlipDuration));
            flip.SetLink(gameObject());
            return flip;
        }
    }
    return {};
}

Tween::Handle ItemFlyGiftBox::DoMoveTarget(Core::Vector3 position) {
    return Tween::Move(transform(), position, MoveDuration).SetLink(gameObject());
}

void ItemFlyGiftBox::SetAd(bool show) { SetShown(ad, show); }

}  // namespace Game
