/*
 * Lists the stored draws as rows copied from a template. Inject fetches the store and DoStart
 * reads the record from it once, so draws added while the screen is open do not appear.
 */
#include "minigames/lotto/screens/UIPastDraw.h"

#include "framework/persist/IEntity.h"
#include "game/data/LottoEntity.h"
#include "minigames/lotto/screens/LottoRows.h"
#include "minigames/lotto/ui/ItemPastDraw.h"
#include "platform/app/Container.h"

namespace Game::Lotto {

void UIPastDraw::BindFields(Casual::FieldBinder& b) {
    CUIBehaviour::BindFields(b);
    b.Field("m_Item", m_Item);
    b.Field("m_Content", m_Content);
    b.Field("m_Return", m_Return);
}

void UIPastDraw::Inject(App::Container& services) {
    _entityStore = services.TryResolve<Norvik::Extra::Persist::IEntity>();
}

void UIPastDraw::DoAwake() {
    if (m_Return != nullptr) {
        m_Return->onClick().AddListener([this] { Close(); });
    }
}

void UIPastDraw::DoStart() {
    if (!_entityStore || m_Content == nullptr) {
        Core::Log::Error(UIName() + ": no record store or list");
        return;
    }
    const std::shared_ptr<LottoEntity> record = _entityStore->Get<LottoEntity>();
    const auto& draws = record->LottoRecords;
    // Walking the list from its end puts the draw stored last at the top; a row that could not be
    // made is skipped.
    for (auto it = draws.rbegin(); it != draws.rend(); ++it) {
        if (ItemPastDraw* row = AddRow<ItemPastDraw>(m_Item, *m_Content, UIName())) {
            Scene::Transform& t = row->gameObject().transform();
            const Core::Vector3 at = t.localPosition();
            // Keeps x and y but resets depth and scale, so the copy does not depend on the
            // template's values for them.
            t.SetLocalPosition({at.x, at.y, 0});
            t.SetLocalScale({1, 1, 1});
            row->Show(*it);
            _rows.push_back(row);
        }
    }
}

}  // namespace Game::Lotto
