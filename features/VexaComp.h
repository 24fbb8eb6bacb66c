#pragma once
// VexaComp: base of the HUD's feature entry buttons (spin, daily, lottery, time gift). The badge object
// m_RedPoint is shown and hidden by the subclasses' red-point listeners; m_NormalAnimTrans is the part
// that a subclass's idle animation moves. Both come from the template's fields.
#include <functional>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Event.h"

namespace Game {

class VexaComp : public Scene::Component {
public:
    Scene::Ref<Scene::Transform> m_NormalAnimTrans;
    Scene::Ref<Scene::GameObject> m_RedPoint;
    bool m_WaitPlay = true;  // cleared by PlayNormalAnim; nothing else reads it

    // The button on the same object, looked up on first use and kept (nullptr without one).
    UI::Button* m_Button();

    virtual void PlayNormalAnim() { m_WaitPlay = false; }
    // No effect: the badge follows the red-point tree.
    void ChangeRedPoint(bool show) { (void)show; }
    // Shows or hides the button's object.
    void ChangeState(bool show);
    // On the button's click event; without a button AddListener returns 0 and the others do nothing.
    UI::ListenerId AddListener(std::function<void()> action);
    void RemoveListener(UI::ListenerId action);
    void RemoveAllListeners();

    // Fields: "m_NormalAnimTrans" and "m_RedPoint" (object paths; absent or null: none).
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;
    // The same two from children of the object, for a button attached by code: the badge "RedPoint" and
    // the animated part at animPath (empty: none). A missing child leaves its field empty.
    void UseChildren(std::string_view animPath);

private:
    Scene::Ref<UI::Button> _button;
    bool buttonLooked_ = false;
};

}  // namespace Game
