/*
 * Slides a panel and fades its canvas groups within one tween sequence. Awake records the resting
 * position, from which Start and DoHide work out their end points. Each of the two kills the
 * running sequence before it builds its own, so two slides never pull at the panel together.
 */
#include "framework/widget/PanelMoveComp.h"

#include <nlohmann/json.hpp>

#include "framework/widget/WidgetFields.h"
#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceContext.h"
#include "platform/tween/Tweens.h"

namespace Game {

// Must run before Start shifts the panel, or the shifted place would be kept as the resting one.
void PanelMoveComp::Awake() {
    if (Scene::RectTransform* rt = _rectTransform.Get()) {
        const Core::Vector2 p = rt->anchoredPosition();
        _initPos = {p.x, p.y, 0};
    }
}

void PanelMoveComp::Start() {
    Scene::RectTransform* rt = _rectTransform.Get();
    if (rt == nullptr) {
        Core::Log::Error("PanelMoveComp on '" + gameObject().name() + "': no panel to move");
        return;
    }
    _se.Kill();
    _se = Tween::NewSequence();
    _se.SetLink(gameObject());
    const float width = rt->rect().width;
    // With a resting x of 100 and a width of 400, the panel jumps to -300 with EnterL2R, else to
    // 500, and the tween brings it back to 100.
    rt->SetAnchoredPosition({EnterL2R ? _initPos.x - width : _initPos.x + width, _initPos.y});
    _se.Append(Tween::AnchorPosX(*rt, _initPos.x, ShowDuration));
    for (const auto& ref : _alphaGroup) {
        if (Scene::CanvasGroup* group = ref.Get()) {
            group->SetAlpha(0);
            // Join plays the fade alongside the slide; Append would start it only after the slide
            // ended.
            _se.Join(Tween::Fade(*group, 1, ShowDuration));
        }
    }
}

Async::Task<> PanelMoveComp::DoHide() {
    Scene::RectTransform* rt = _rectTransform.Get();
    // Comes before the null check, so a running sequence is stopped even when the panel is gone.
    _se.Kill();
    if (rt == nullptr) {
        return Tween::Handle().AwaitForCompletion(DestroyToken());
    }
    _se = Tween::NewSequence();
    _se.SetLink(gameObject());
    const float width = rt->rect().width;
    // The goal is counted from the resting x, so an entry cut short does not change where the
    // panel ends: with x 100 and width 400, at 500 or -300.
    _se.Append(Tween::AnchorPosX(*rt, Hide2Right ? _initPos.x + width : _initPos.x - width, HideDuration));
    for (const auto& ref : _alphaGroup) {
        if (Scene::CanvasGroup* group = ref.Get()) {
            _se.Join(Tween::Fade(*group, 0, HideDuration));
        }
    }
    return _se.AwaitForCompletion(DestroyToken());
}

void PanelMoveComp::Deserialize(const nlohmann::json& f, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(
        f, {"_rectTransform", "_alphaGroup", "EnterL2R", "Hide2Right", "ShowDuration", "HideDuration"},
        "PanelMoveComp");
    _rectTransform = context.ReadComponent<Scene::RectTransform>(f, "_rectTransform");
    _alphaGroup = WidgetFields::ReadComponents<Scene::CanvasGroup>(f, "_alphaGroup", context);
    EnterL2R = Scene::Fields::ReadBool(f, "EnterL2R", EnterL2R);
    Hide2Right = Scene::Fields::ReadBool(f, "Hide2Right", Hide2Right);
    ShowDuration = Scene::Fields::ReadFloat(f, "ShowDuration", ShowDuration);
    HideDuration = Scene::Fields::ReadFloat(f, "HideDuration", HideDuration);
}

}  // namespace Game
