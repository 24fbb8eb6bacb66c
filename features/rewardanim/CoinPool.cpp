/*
 * Gives the object pool its steps for making, lending, taking back and discarding coins. Coins are
 * switched on and off between uses instead of being rebuilt, and switching one off also ends its
 * running flight through CoinAnim::OnDisable.
 */
#include "features/rewardanim/CoinPool.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/Transform.h"

namespace Game {

CoinPool::CoinPool(std::shared_ptr<const Scene::Template> coinTemplate) : _template(std::move(coinTemplate)) {
    Scene::GameObject& root = Scene::GameObject::Create(RootName);
    Scene::GameObject::DontDestroyOnLoad(root);
    _poolParent = &root;
}

CoinPool::~CoinPool() {
    // Called here because OnClear can no longer be reached as an override once the base destructor
    // runs.
    Dispose();
}

Effect::CoinAnim* CoinPool::CreateInstance() {
    Scene::GameObject* root = _poolParent.Get();
    Scene::GameObject* instance =
        _template ? Scene::Instantiate(_template, root != nullptr ? &root->transform() : nullptr) : nullptr;
    if (instance == nullptr) {
        return nullptr;
    }
    auto* coin = instance->GetComponent<Effect::CoinAnim>();
    return coin != nullptr ? coin : instance->AddComponent<Effect::CoinAnim>();
}

void CoinPool::OnBeforeRent(Effect::CoinAnim* coin) {
    coin->gameObject().SetActive(true);
}

void CoinPool::OnBeforeReturn(Effect::CoinAnim* coin) {
    coin->gameObject().SetActive(false);
}

void CoinPool::OnClear(Effect::CoinAnim* coin) {
    Scene::GameObject::Destroy(&coin->gameObject());
}

}  // namespace Game
