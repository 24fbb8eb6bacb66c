/*
 * Numbers the stars by their place under m_stars and lets the submit button act on the stored
 * rating. Stars and prompt do not talk directly: a star's click writes RateEntity and submit reads
 * it back.
 */
#include "features/rate/UIRate.h"

#include "features/rate/ItemRate.h"
#include "features/rate/RateController.h"
#include "features/rate/RateEntity.h"
#include "framework/persist/IEntity.h"
#include "platform/app/Container.h"
#include "platform/scene/GameObject.h"

namespace Game {

void UIRate::BindFields(Casual::FieldBinder& b) {
    UIBaseModel::BindFields(b);
    b.Field("m_BtnSubmit", m_BtnSubmit);
    b.Field("m_stars", m_stars);
}

void UIRate::Inject(App::Container& services) {
    UIBaseModel::Inject(services);
    _entity = services.TryResolve<Norvik::Extra::Persist::IEntity>();
}

void UIRate::DoAwake() {
    if (m_BtnSubmit != nullptr) {
        m_BtnSubmit->OnClick().AddListener([this] { OnSubmitClick(); });
    }
}

void UIRate::DoStart() {
    if (m_stars == nullptr) {
        return;
    }
    for (int i = 0; i < m_stars->childCount(); ++i) {
        if (auto* star = m_stars->GetChild(i)->gameObject().GetComponent<ItemRate>()) {
            // The callback is empty because the star stores the rating itself. The index is the
            // child position, so a child without an ItemRate still uses up a number.
            star->Set([](ItemRate&) {}, i);
        }
    }
}

void UIRate::OnSubmitClick() {
    // Without the service the rating counts as 0, which keeps the prompt open.
    _rateCount = _entity ? _entity->Get<RateEntity>()->RateCount : 0;
    if (_rateCount >= 4) {
        Close();
        RateController::StartRate();
    } else if (_rateCount >= 1) {
        Close();
    }
}

}  // namespace Game
