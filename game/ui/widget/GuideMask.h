#pragma once
// GuideMask: the tutorial spotlight: a tint over the mask's whole rectangle with a hole over one target
// rectangle, a pulsing hand beside it, an optional message box and a tap button. While it shows, the
// pointer reaches what lies below only through the hole (the mask is the raycast filter). The owner
// calls Init once, then Play per step and Close at the end. Main thread only.
//
// Template fields: "GuideHand" (Image), "TargetButton" (Button), "GuideText" (Text), "GuideInfo"
// (object), plus "color" and "raycastTarget" of the graphic. The hole is the child "TargetArea".
#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Object.h"
#include "platform/ui/MeshGraphic.h"
#include "platform/ui/RaycastFilter.h"

namespace Scene {
class RectTransform;
}
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI

namespace Game {

class GuideMask : public ::UI::MeshGraphic, public ::UI::IRaycastFilter {
public:
    // The mask last initialised; cleared when that mask is destroyed.
    static GuideMask* Self;
    // Corners that moved by less than this (squared) keep the mesh.
    static constexpr float RebuildThreshold = 1e-10f;

    // What the tap button runs, once per step.
    std::function<void()> clickAction;
    ::UI::Image* GuideHand = nullptr;
    ::UI::Button* TargetButton = nullptr;
    ::UI::Text* GuideText = nullptr;
    Scene::GameObject* GuideInfo = nullptr;

    // Finds "TargetArea" and closes the mask.
    void Init();
    // Shows a step over target: message (empty hides the box) at pivot, the hand at handPivot, the hole
    // enlarged by offsetSize. A target that does not map onto the mask closes it.
    void Play(Scene::RectTransform& target, const std::string& message, Core::Vector2 pivot,
              Core::Vector2 handPivot, Core::Vector2 offsetSize);
    // Hides the tap button and the mask.
    void Close();

    bool IsRaycastLocationValid(Core::Vector2 screenPoint, const Scene::Camera* eventCamera) const override;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;

    Core::Vector2 TargetMin() const { return _targetMin; }
    Core::Vector2 TargetMax() const { return _targetMax; }

protected:
    void OnPopulateMesh(::UI::VertexHelper& vh) override;

private:
    void OnButtonClick();
    void Refresh();
    void PlayHandPulse();

    Scene::Ref<Scene::RectTransform> _target;
    Core::Vector2 _targetMin;
    Core::Vector2 _targetMax;
    Scene::Ref<Scene::RectTransform> _targetArea;
    bool _isPlaying = false;
};

}  // namespace Game
