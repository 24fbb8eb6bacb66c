#pragma once
// CoinPool: the reusable coins of the reward bursts, kept under the root "[CoinPool]", which survives
// scene loads. The pool owns its coins for the app's life; a burst holds a coin from rent to return.
#include <memory>

#include "features/rewardanim/CoinAnim.h"
#include "platform/rx/ObjectPool.h"
#include "platform/scene/Object.h"

namespace Scene {
class Template;
}

namespace Game {

class CoinPool final : public Rx::ObjectPool<Effect::CoinAnim> {
public:
    static constexpr const char* RootName = "[CoinPool]";

    explicit CoinPool(std::shared_ptr<const Scene::Template> coinTemplate);
    ~CoinPool() override;

protected:
    Effect::CoinAnim* CreateInstance() override;
    void OnBeforeRent(Effect::CoinAnim* coin) override;
    void OnBeforeReturn(Effect::CoinAnim* coin) override;
    void OnClear(Effect::CoinAnim* coin) override;

private:
    std::shared_ptr<const Scene::Template> _template;
    Scene::ObjectRef _poolParent;
};

}  // namespace Game
