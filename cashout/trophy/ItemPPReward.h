#pragma once
// ItemPPReward: one gift slot of the trophy screen: its amount, its button while not collected and its
// collected mark. The screen gives it its index, cash event and click action.
#include <functional>
#include <string>

#include "framework/widget/XScaleButton.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace Game {

class ItemPPReward : public Scene::Component {
public:
    ::UI::Text* go_amount = nullptr;
    XScaleButton* m_Button = nullptr;
    Scene::GameObject* GetRewarded = nullptr;

    // Stores the three and adds OnBtnGiftClick to the button's click actions.
    void Init(int index, std::string eventName, std::function<void(int)> action);
    // "$" and the amount text (nothing for an empty text: no amount is known); the button clickable
    // exactly while not collected, the mark shown exactly when collected.
    void ShowInfo(const std::string& amount, bool collected);
    void OnBtnGiftClick();

    int Index() const { return _index; }
    const std::string& EventName() const { return _eventName; }

    // Fields: "go_amount" (a Text), "m_Button" (an XScaleButton), "GetRewarded" (an object path).
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;

private:
    std::function<void(int)> _action;
    int _index = 0;
    std::string _eventName;
};

}  // namespace Game
