#pragma once
// PanelMoveComp: a panel that slides in by its own width when it first starts (from the left with
// EnterL2R, else from the right) while its canvas groups fade in, and slides out with DoHide (to the
// right with Hide2Right, else to the left) while they fade out. A new entry or exit kills the running one.
// The tweens die with the object.
#include <vector>

#include "platform/async/Task.h"
#include "platform/core/Math.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/RectTransform.h"
#include "platform/tween/Handle.h"

namespace Game {

class PanelMoveComp : public Scene::Component {
public:
    Scene::Ref<Scene::RectTransform> _rectTransform;
    std::vector<Scene::Ref<Scene::CanvasGroup>> _alphaGroup;  // may be empty
    bool EnterL2R = false;
    bool Hide2Right = false;
    float ShowDuration = 0.3f;  // seconds
    float HideDuration = 0.3f;  // seconds

    // Slides the panel out; completes when the slide ended (or was killed). Without a panel, at once.
    Async::Task<> DoHide();

    const Core::Vector3& initPos() const { return _initPos; }

    void Awake() override;
    void Start() override;

    // Fields: "_rectTransform" (object path), "_alphaGroup" (object paths, each with a CanvasGroup),
    // "EnterL2R", "Hide2Right", "ShowDuration", "HideDuration".
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;

private:
    Core::Vector3 _initPos{0, 0, 0};
    Tween::Sequence _se;
};

}  // namespace Game
