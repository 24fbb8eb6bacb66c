#include "features/rewardanim/RewardAnimManager.h"

#include <stdexcept>

#include "framework/ui/IUI.h"
#include "platform/app/Container.h"
#include "platform/app/VirtualFileSystem.h"
#include "platform/async/Delay.h"
#include "platform/scene/Assets.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"

namespace Game {

void RewardAnimManager::Inject(App::Container& services) {
    _vfs = services.Resolve<App::VirtualFileSystem>();
    _ui = services.Resolve<Norvik::Extra::UI::IUI>();
}

void RewardAnimManager::Awake() {
    _listCoins = std::make_unique<std::vector<Scene::ObjectRef>>();
}

Scene::Transform* RewardAnimManager::CoinParent() const {
    Scene::GameObject* parent = _coinParent.Get();
    return parent != nullptr ? &parent->transform() : nullptr;
}

Async::Task<> RewardAnimManager::Start() {
    if (!_vfs || !_ui) {
        throw std::runtime_error("RewardAnimManager: services were not injected");
    }
    auto overlay = _ui->GetBehaviour(OverlayName);
    Scene::Transform* layer = overlay ? overlay->transform() : nullptr;
    if (layer == nullptr) {
        throw std::runtime_error("RewardAnimManager: the overlay layer UIHighLayer is not open");
    }
    Scene::GameObject& parent = Scene::GameObject::Create(ParentName, layer, Scene::TransformKind::Rect);
    _coinParent = &parent;
    auto [reward, coin] = co_await Async::WhenAll(Scene::Assets::LoadTemplateAsync(*_vfs, RewardTemplatePath),
                                                  Scene::Assets::LoadTemplateAsync(*_vfs, COIN_TEMPLATE));
    _template = std::move(reward);
    _coinTemplate = std::move(coin);
}

std::optional<std::string> RewardAnimManager::GetTopUI() const {
    if (uiStack.empty()) {
        return std::nullopt;
    }
    return uiStack.back();
}

void RewardAnimManager::SetTopUI(const std::string& uiName) {
    uiStack.push_back(uiName);
}

void RewardAnimManager::RemoveTopUI(const std::string& uiName) {
    if (!uiStack.empty() && uiStack.back() == uiName) {
        uiStack.pop_back();
    }
}

Async::Task<> RewardAnimManager::PlayCoinAnim(Core::Vector3, Core::Vector3, Effect::AnimType, Scene::ObjectRef) {
    co_return;
}

Async::Task<> RewardAnimManager::PlayCoinAnim(Core::Vector3, Core::Vector3, Effect::AnimType, Scene::ObjectRef,
                                              bool) {
    co_return;
}

}  // namespace Game
