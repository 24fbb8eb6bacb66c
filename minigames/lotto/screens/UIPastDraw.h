/*
 * Declares a list screen that is filled once, in DoStart. BindFields and Inject must run before
 * that, since the list and the store are null until then and without them no row is made.
 */
#pragma once
// UIPastDraw: the kept draws, newest first, one row each.
#include <memory>
#include <string>
#include <vector>

#include "framework/behaviour/CUIBehaviour.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/Button.h"

namespace Norvik::Extra::Persist {
class IEntity;
}

namespace Game::Lotto {

class ItemPastDraw;

class UIPastDraw : public Casual::CUIBehaviour {
public:
    static constexpr const char* LayoutPath = "Assets/Asset/Prefabs/UI/UIPastDraw.prefab";
    Scene::RectTransform* m_Item = nullptr;  // the row template (an ItemPastDraw)
    Scene::RectTransform* m_Content = nullptr;
    ::UI::Button* m_Return = nullptr;

    std::string UIName() const override { return "UIPastDraw"; }
    void BindFields(Casual::FieldBinder& b) override;
    void Inject(App::Container& services) override;
    void DoAwake() override;
    void DoStart() override;

    const std::vector<ItemPastDraw*>& Rows() const { return _rows; }

private:
    std::shared_ptr<Norvik::Extra::Persist::IEntity> _entityStore;
    // In display order, so index 0 is the newest draw; the row objects themselves sit under
    // m_Content.
    std::vector<ItemPastDraw*> _rows;
};

}  // namespace Game::Lotto
