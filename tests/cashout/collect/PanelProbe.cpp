#include "PanelProbe.h"

#include "cashout/collect/UIVexaCollectPP.h"
#include "framework/ui/IUI.h"
#include "platform/app/Container.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/PointerDispatcher.h"
#include "platform/ui/Text.h"

namespace CollectTest {

bool PanelOpen(App::Container& services) {
    return services.Resolve<Norvik::Extra::UI::IUI>()->IsExistUI("UIVexaCollectPP", true);
}

std::optional<PanelView> ReadPanel(App::Container& services) {
    auto screen = services.Resolve<Norvik::Extra::UI::IUI>()->GetUI<Game::UIVexaCollectPP>();
    if (!screen || screen->m_StateFree == nullptr || screen->m_StateAd == nullptr ||
        screen->m_TxtAmount == nullptr) {
        return std::nullopt;
    }
    return PanelView{screen->m_StateFree->gameObject().activeSelf(),
                     screen->m_StateAd->gameObject().activeSelf(), screen->m_TxtAmount->text()};
}

bool ClickPanel(const std::string& pathBelowRoot) {
    return ::UI::PointerDispatcher::Current()->ClickObject("UIRoot/UIVexaCollectPP/" + pathBelowRoot) !=
           nullptr;
}

namespace {
constexpr const char* kBar = "UIRoot/GameUI/UIVexaBtnGroup";
}

bool GuideShown() {
    Scene::GameObject* mask = Scene::GameObject::Find(std::string(kBar) + "/GuideMask");
    return mask != nullptr && mask->activeInHierarchy();
}

std::string PayPalTitle() {
    Scene::GameObject* title = Scene::GameObject::Find(std::string(kBar) + "/BtnPP/title");
    if (title == nullptr || !title->activeInHierarchy()) {
        return {};
    }
    auto* text = title->GetComponent<::UI::Text>();
    return text != nullptr ? text->text() : std::string();
}

bool TapGuide() {
    return ::UI::PointerDispatcher::Current()->ClickObject(std::string(kBar) + "/GuideMask") != nullptr;
}

}  // namespace CollectTest
