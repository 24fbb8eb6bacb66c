#include "features/rewardanim/RewardAnimManager.h"

#include <stdexcept>
#include <vector>

#include "framework/ui/IUI.h"
#include "game/view/ICamera.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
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
    _camera = services.TryResolve<ICamera>();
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
    _coinPool = std::make_unique<CoinPool>(_coinTemplate);
    _tasks.Start(_coinPool->PreloadAsync(CoinCount, 2));
}

void RewardAnimManager::Dispose() {
    if (Scene::GameObject* parent = _coinParent.Get()) {
        Scene::GameObject::Destroy(parent);
    }
    if (_listCoins) {
        _listCoins->clear();
    }
}

Core::Vector3 RewardAnimManager::ToEffect(Core::Vector3 position) const {
    Scene::Camera* ui = _camera ? _camera->UICamera() : nullptr;
    Scene::Camera* effect = _camera ? _camera->EffectCamera() : nullptr;
    if (ui == nullptr || effect == nullptr) {
        return {position.x, position.y, 0};
    }
    return _camera->ConvertPosBetweenCameras(*ui, *effect, position);
}

Core::Vector2 RewardAnimManager::GetRandomPos() {
    Core::IRandom& random = Core::Randoms::Cosmetic();
    const float x = random.Range(-3.0f, 3.0f);
    const float y = random.Range(-1.5f, 1.5f);
    return {x, y};
}

Async::Task<> RewardAnimManager::FlyCoin(Effect::CoinAnim* coin, Core::Vector3 tmpPos, Scene::ObjectRef target,
                                         Async::CancellationToken ct, bool targetScale) {
    co_await coin->PlayMoveAnim(tmpPos, ct);
    Scene::GameObject* object = target.Get();
    if (!targetScale || object == nullptr || ct.IsCancellationRequested()) {
        co_return;
    }
    Scene::Transform& t = object->transform();
    // Each landing punches the target; the last write of overlapping punches wins.
    const bool up = co_await Async::SuppressCancel(Tween::Scale(t, 1.4f, 0.05f).AwaitForCompletion(ct));
    if (up) {
        co_return;
    }
    const bool down = co_await Async::SuppressCancel(Tween::Scale(t, 1.0f, 0.05f).AwaitForCompletion(ct));
    if (down) {
        co_return;
    }
    if (Scene::GameObject* still = target.Get()) {
        still->transform().SetLocalScale({1, 1, 1});
    }
}

Async::Task<> RewardAnimManager::Burst(Core::Vector3 startPos, Core::Vector3 targetPos, Effect::AnimType type,
                                       Scene::ObjectRef targetGo, bool cancellable, bool targetAnim) {
    if (!_coinPool) {
        Core::Log::Error("RewardAnimManager: a coin burst before the start");
        co_return;
    }
    std::shared_ptr<Async::CancellationSource> cts;
    Async::CancellationToken ct;
    if (cancellable) {
        cts = std::make_shared<Async::CancellationSource>();
        _ctsArray.push_back(cts);
        ct = cts->Token();
    }
    startPos.z = targetPos.z;
    const Core::Vector3 start = ToEffect(startPos);
    const Core::Vector3 target = ToEffect(targetPos);
    std::vector<Effect::CoinAnim*> coins;
    std::vector<Async::Task<>> moves;
    for (int i = 0; i < CoinCount; ++i) {
        const Core::Vector2 offset = GetRandomPos();
        Effect::CoinAnim* coin = _coinPool->Rent();
        if (coin == nullptr) {
            break;
        }
        coin->transform().SetLocalScale({1, 1, 1});
        coin->transform().SetPosition(start);
        coins.push_back(coin);
        moves.push_back(Async::Start(coin->PlayBornAnim({start.x + offset.x, start.y + offset.y, start.z}, type, ct)));
        co_await Async::SuppressCancel(Async::NextFrame(ct));
    }
    for (size_t i = 0; i < coins.size(); ++i) {
        // The cancellable form flies only while its target is there.
        if (cancellable && !targetGo.IsAlive()) {
            continue;
        }
        moves.push_back(Async::Start(FlyCoin(coins[i], target, targetGo, ct, cancellable ? targetAnim : true)));
        if (i % 2 == 0) {
            co_await Async::SuppressCancel(Async::Delay(Core::Randoms::Cosmetic().Range(20, 150), ct));
        }
    }
    for (Async::Task<>& move : moves) {
        co_await Async::SuppressCancel(std::move(move));
    }
    for (Effect::CoinAnim* coin : coins) {
        _coinPool->Return(coin);
    }
    if (cts) {
        std::erase(_ctsArray, cts);
    }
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

Async::Task<> RewardAnimManager::PlayCoinAnim(Core::Vector3 startPos, Core::Vector3 targetPos,
                                              Effect::AnimType type, Scene::ObjectRef targetGo) {
    return Burst(startPos, targetPos, type, targetGo, false, true);
}

Async::Task<> RewardAnimManager::PlayCoinAnim(Core::Vector3 startPos, Core::Vector3 targetPos,
                                              Effect::AnimType type, Scene::ObjectRef targetGo, bool targetAnim) {
    return Burst(startPos, targetPos, type, targetGo, true, targetAnim);
}

}  // namespace Game
