#pragma once
// UIRate: the five-star rating prompt, opened without arguments (after the first free Amazon pop). A
// star stores the rating at once; submit reads the stored rating: 4 or 5 close and launch the store
// review, 1 to 3 close, none keeps the prompt open. Modal.

#include <memory>
#include <string>

#include "framework/widget/XScaleButton.h"
#include "game/ui/UIBaseModel.h"
#include "platform/scene/RectTransform.h"

namespace Norvik::Extra::Persist {
class IEntity;
}

namespace Game {

class ItemRate;

class UIRate : public UI::UIBaseModel {
public:
    static constexpr const char* LayoutPath = "Assets/Asset/Prefabs/UI/UIRate.prefab";

    // Bound from the template.
    XScaleButton* m_BtnSubmit = nullptr;
    Scene::RectTransform* m_stars = nullptr;  // the five stars, in order

    std::string UIName() const override { return "UIRate"; }
    void BindFields(Casual::FieldBinder& b) override;
    void Inject(App::Container& services) override;
    void DoAwake() override;
    void DoStart() override;

    void OnSubmitClick();
    // The rating read by the last submit.
    int RateCount() const { return _rateCount; }

private:
    std::shared_ptr<Norvik::Extra::Persist::IEntity> _entity;
    int _rateCount = 0;
};

}  // namespace Game
