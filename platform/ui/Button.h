#pragma once
// Button: raises onClick when clicked (a pointer press and release on it) while interactable.

#include "platform/scene/Component.h"
#include "platform/ui/Event.h"
#include "platform/ui/PointerEvents.h"

namespace UI {

class Button : public Scene::Component, public IPointerClickHandler {
public:
    Event<>& onClick() { return onClick_; }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    // Interactable, enabled and active, and every canvas group above lets it interact.
    bool IsInteractable() const;

    void OnPointerClick(PointerEventData& eventData) override;

    // Fields: "interactable".
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;
    void DumpFields(std::string& out) const override;

private:
    Event<> onClick_;
    bool interactable_ = true;
};

}  // namespace UI
