/*
 * Ties a feature entry button's click, badge and animated part to one scene object. The two
 * references come from template fields or, for a button attached by code, from child paths; the
 * click calls all go through one cached button lookup.
 */
#include "features/VexaComp.h"

#include <nlohmann/json.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceContext.h"

namespace Game {

void VexaComp::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) {
    if (Scene::GameObject* anim = context.ReadObject(fields, "m_NormalAnimTrans")) {
        m_NormalAnimTrans = &anim->transform();
    }
    m_RedPoint = context.ReadObject(fields, "m_RedPoint");
}

void VexaComp::UseChildren(std::string_view animPath) {
    // A lookup that finds nothing leaves its field as it was, so a value set earlier survives.
    if (Scene::Transform* anim = animPath.empty() ? nullptr : transform().Find(animPath)) {
        m_NormalAnimTrans = anim;
    }
    if (Scene::Transform* badge = transform().Find("RedPoint")) {
        m_RedPoint = &badge->gameObject();
    }
}

UI::Button* VexaComp::m_Button() {
    // The flag, not the pointer, records the lookup, so a miss is kept too: a button added after
    // the first call is not found.
    if (!buttonLooked_) {
        buttonLooked_ = true;
        _button = gameObject().GetComponent<UI::Button>();
    }
    return _button.Get();
}

void VexaComp::ChangeState(bool show) {
    gameObject().SetActive(show);
}

UI::ListenerId VexaComp::AddListener(std::function<void()> action) {
    UI::Button* b = m_Button();
    return b != nullptr ? b->onClick().AddListener(std::move(action)) : 0;
}

void VexaComp::RemoveListener(UI::ListenerId action) {
    if (UI::Button* b = m_Button()) {
        b->onClick().RemoveListener(action);
    }
}

void VexaComp::RemoveAllListeners() {
    if (UI::Button* b = m_Button()) {
        b->onClick().RemoveAllListeners();
    }
}

}  // namespace Game
