/*
 * Looks up screens by name and objects by scene path, then reads or clicks them for the tests.
 * Path lookups are made afresh on each call, and a missing object or component gives false, none
 * or an empty value instead of a crash. Clicks go through the pointer dispatcher and count as a
 * hit when it returns an object.
 */
#include "PanelProbe.h"

#include "cashout/collect/UIVexaCollectPP.h"
#include "framework/ui/IUI.h"
#include "game/ui/UITypes.h"
#include "platform/app/Container.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerDispatcher.h"
#include "platform/ui/Text.h"

namespace CollectTest {

bool PanelOpen(App::Container& services) {
    return services.Resolve<Norvik::Extra::UI::IUI>()->IsExistUI("UIVexaCollectPP", true);
}

std::optional<PanelView> ReadPanel(App::Container& services) {
    auto screen = services.Resolve<Norvik::Extra::UI::IUI>()->GetUI<Game::UIVexaCollectPP>();
    // A screen whose widgets are not all set is reported as none, so callers never read a
    // half-filled view.
    if (!screen || screen->m_StateFree == nullptr || screen->m_StateAd == nullptr ||
        screen->m_TxtAmount == nullptr) {
        return std::nullopt;
    }
    // activeSelf is each group's own switch, whatever the state of its parents.
    return PanelView{screen->m_StateFree->gameObject().activeSelf(),
                     screen->m_StateAd->gameObject().activeSelf(), screen->m_TxtAmount->text()};
}

// "Panel/BtnNoThanks" becomes "UIRoot/UIVexaCollectPP/Panel/BtnNoThanks"; other screens go through
// ClickAt.
bool ClickPanel(const std::string& pathBelowRoot) {
    return ::UI::PointerDispatcher::Current()->ClickObject("UIRoot/UIVexaCollectPP/" + pathBelowRoot) !=
           nullptr;
}

namespace {
constexpr const char* kBar = "UIRoot/GameUI/UIVexaBtnGroup";
}

bool GuideShown() {
    Scene::GameObject* mask = Scene::GameObject::Find(std::string(kBar) + "/GuideMask");
    // A mask that is switched on under a hidden parent counts as not shown.
    return mask != nullptr && mask->activeInHierarchy();
}

std::string PayPalTitle() {
    Scene::GameObject* title = Scene::GameObject::Find(std::string(kBar) + "/BtnPP/title");
    if (title == nullptr || !title->activeInHierarchy()) {
        return {};
    }
    auto* text = title->GetComponent<::UI::Text>();
    // A title without a Text component also reads as "", the same as a hidden button.
    return text != nullptr ? text->text() : std::string();
}

bool TapGuide() {
    return ::UI::PointerDispatcher::Current()->ClickObject(std::string(kBar) + "/GuideMask/TargetArea") != nullptr;
}

namespace {
Scene::GameObject* At(const std::string& path) { return Scene::GameObject::Find("UIRoot/" + path); }
}  // namespace

// True means that the name was known and opening was requested; the caller still has to run frames
// and ask ScreenOpen.
bool OpenScreen(App::Container& services, const std::string& uiName, const std::vector<std::any>& args) {
    auto screen = Game::CreateScreen(uiName);
    if (screen == nullptr) {
        return false;
    }
    services.Resolve<Norvik::Extra::UI::IUI>()->OpenUI(uiName, std::move(screen), args);
    return true;
}

bool ScreenOpen(App::Container& services, const std::string& uiName) {
    return services.Resolve<Norvik::Extra::UI::IUI>()->IsExistUI(uiName, true);
}

// The optional keeps a missing text apart from one that is there but empty.
std::optional<std::string> TextAt(const std::string& path) {
    Scene::GameObject* object = At(path);
    auto* text = object != nullptr ? object->GetComponent<::UI::Text>() : nullptr;
    if (text == nullptr) {
        return std::nullopt;
    }
    return text->text();
}

// Tests the component's own switch, not the object's activity, so it can differ from ActiveAt for
// the same path.
bool TextEnabled(const std::string& path) {
    Scene::GameObject* object = At(path);
    auto* text = object != nullptr ? object->GetComponent<::UI::Text>() : nullptr;
    return text != nullptr && text->enabled();
}

bool ActiveAt(const std::string& path) {
    Scene::GameObject* object = At(path);
    return object != nullptr && object->activeInHierarchy();
}

Core::Vector3 LocalPositionAt(const std::string& path) {
    Scene::GameObject* object = At(path);
    // A missing object gives a default vector and no error.
    return object != nullptr ? object->transform().localPosition() : Core::Vector3{};
}

bool ParticlePlaying(const std::string& path) {
    Scene::GameObject* object = At(path);
    auto* particles = object != nullptr ? object->GetComponent<Scene::ParticleSystem>() : nullptr;
    // False also covers a missing object or one without a particle system, so pair a negative
    // check with a later positive one on the same path.
    return particles != nullptr && particles->isPlaying();
}

bool ClickAt(const std::string& path) {
    return ::UI::PointerDispatcher::Current()->ClickObject("UIRoot/" + path) != nullptr;
}

bool TypeAt(const std::string& path, const std::string& text) {
    Scene::GameObject* object = At(path);
    auto* field = object != nullptr ? object->GetComponent<::UI::InputField>() : nullptr;
    if (field == nullptr) {
        return false;
    }
    // The text goes in before editing ends, so whatever reacts to the end of the edit finds the
    // new text.
    field->SetText(text);
    field->EndEdit();
    return true;
}

}  // namespace CollectTest
