/*
 * Plays two kinds of reward effect: pooled coins in the effect camera's world, and reward sprites
 * laid out under one parent object on the overlay layer. Inject, Awake and Start have to run in
 * that order, because Start needs the services and both kinds of burst refuse to run until it has
 * set up their pool or template. Coin bursts go through Burst, which rents coins, flies them and
 * gives them back. Sprite bursts go through SpriteBurst or CircleBurst, which share TakeSprite,
 * RandomPoints and the _stepCoin field. A sprite is free again once its object is inactive.
 */
#include "features/rewardanim/RewardAnimManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "features/rewardanim/RewardAnimComp.h"
#include "framework/audio/IAudio.h"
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
#include "platform/scene/Template.h"
#include "platform/tween/Ease.h"
#include "platform/tween/UiTweens.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"

namespace Game {

RewardAnimManager::RewardAnimManager() : _templatePath("Assets/Asset/Prefabs/UIEffect/RewardAnim.prefab") {}

// The file system and the UI are required, and Start throws without them. Camera and audio may be
// absent: ToEffect then keeps the plain x and y, and CircleBurst plays no sound.
void RewardAnimManager::Inject(App::Container& services) {
    _vfs = services.Resolve<App::VirtualFileSystem>();
    _ui = services.Resolve<Norvik::Extra::UI::IUI>();
    _camera = services.TryResolve<ICamera>();
    _audio = services.TryResolve<Norvik::Extra::Audio::IAudio>();
}

void RewardAnimManager::Awake() {
    // TakeSprite refuses to work without this list and Sprites() dereferences it, so it has to
    // exist before either is called.
    _listCoins = std::make_unique<std::vector<Scene::ObjectRef>>();
}

// Looks the parent up on each call instead of keeping a pointer, so callers get null before Start
// and once the reference no longer resolves.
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
    // Stored before the wait below, so ToParent can already convert positions while the templates
    // load. TakeSprite still refuses until _template is set.
    _coinParent = &parent;
    auto [reward, coin] = co_await Async::WhenAll(Scene::Assets::LoadTemplateAsync(*_vfs, _templatePath),
                                                  Scene::Assets::LoadTemplateAsync(*_vfs, COIN_TEMPLATE));
    _template = std::move(reward);
    _coinTemplate = std::move(coin);
    // Created only after the coin template has arrived. Until then _coinPool is null, which is how
    // Burst recognises a call that comes too early.
    _coinPool = std::make_unique<CoinPool>(_coinTemplate);
    _tasks.Start(_coinPool->PreloadAsync(CoinCount, 2));
}

void RewardAnimManager::Dispose() {
    if (Scene::GameObject* parent = _coinParent.Get()) {
        Scene::GameObject::Destroy(parent);
    }
    if (_listCoins) {
        // The sprites are parented under the object destroyed above, so their references are
        // dropped along with it.
        _listCoins->clear();
    }
}

Core::Vector3 RewardAnimManager::ToEffect(Core::Vector3 position) const {
    Scene::Camera* ui = _camera ? _camera->UICamera() : nullptr;
    Scene::Camera* effect = _camera ? _camera->EffectCamera() : nullptr;
    // Both cameras are needed for a conversion. Passing this check also proves that _camera is
    // set, since either pointer is null without it.
    if (ui == nullptr || effect == nullptr) {
        return {position.x, position.y, 0};
    }
    return _camera->ConvertPosBetweenCameras(*ui, *effect, position);
}

// Picks an offset from a rectangle 6 wide and 3 high centred on zero. Burst adds it to the
// converted start, so the coins spread twice as far sideways as up and down.
Core::Vector2 RewardAnimManager::GetRandomPos() {
    Core::IRandom& random = Core::Randoms::Cosmetic();
    const float x = random.Range(-3.0f, 3.0f);
    const float y = random.Range(-1.5f, 1.5f);
    return {x, y};
}

Async::Task<> RewardAnimManager::FlyCoin(Effect::CoinAnim* coin, Core::Vector3 tmpPos, Scene::ObjectRef target,
                                         Async::CancellationToken ct, bool targetScale) {
    co_await coin->PlayMoveAnim(tmpPos, ct);
    // The target is resolved only now because it may have gone during the flight. In that case the
    // coin has still landed and just the punch is left out.
    Scene::GameObject* object = target.Get();
    if (!targetScale || object == nullptr || ct.IsCancellationRequested()) {
        co_return;
    }
    Scene::Transform& t = object->transform();
    // Each landing punches the target; the last write of overlapping punches wins.
    const bool up = co_await Async::SuppressCancel(Tween::Scale(t, 1.4f, 0.05f).AwaitForCompletion(ct));
    // SuppressCancel reports true when the wait was cancelled, so true means stop here and not
    // success.
    if (up) {
        co_return;
    }
    const bool down = co_await Async::SuppressCancel(Tween::Scale(t, 1.0f, 0.05f).AwaitForCompletion(ct));
    if (down) {
        co_return;
    }
    // Two waits have passed since the target was looked up, so it is resolved again before the
    // exact scale of 1 is written.
    if (Scene::GameObject* still = target.Get()) {
        still->transform().SetLocalScale({1, 1, 1});
    }
}

// Runs in three phases: coins are born one per frame, then sent off in small groups, then all
// awaited and returned to the pool. The parameters are taken by value because the coroutine
// outlives the call that starts it. Without cancellable the token stays a default one, targetAnim
// is ignored and the punch is always requested.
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
    // Gives both points the same depth before the camera conversion, so the start's own z has no
    // influence.
    startPos.z = targetPos.z;
    const Core::Vector3 start = ToEffect(startPos);
    const Core::Vector3 target = ToEffect(targetPos);
    std::vector<Effect::CoinAnim*> coins;
    std::vector<Async::Task<>> moves;
    for (int i = 0; i < CoinCount; ++i) {
        const Core::Vector2 offset = GetRandomPos();
        Effect::CoinAnim* coin = _coinPool->Rent();
        if (coin == nullptr) {
            // When the pool has no coin to give, the burst carries on with those already rented.
            break;
        }
        coin->transform().SetLocalScale({1, 1, 1});
        coin->transform().SetPosition(start);
        coins.push_back(coin);
        // The birth is started without being awaited, so births overlap. The task is kept in
        // moves, which lets the end of the burst wait for it.
        moves.push_back(Async::Start(coin->PlayBornAnim({start.x + offset.x, start.y + offset.y, start.z}, type, ct)));
        co_await Async::SuppressCancel(Async::NextFrame(ct));
    }
    for (size_t i = 0; i < coins.size(); ++i) {
        // The cancellable form flies only while its target is there.
        if (cancellable && !targetGo.IsAlive()) {
            // A coin skipped here does not fly, but it stays in coins and is returned to the pool
            // with the others.
            continue;
        }
        moves.push_back(Async::Start(FlyCoin(coins[i], target, targetGo, ct, cancellable ? targetAnim : true)));
        // Pausing after even indexes sends coin 0 alone and then pairs: 1 and 2, 3 and 4, and so
        // on, with a random gap between the groups.
        if (i % 2 == 0) {
            co_await Async::SuppressCancel(Async::Delay(Core::Randoms::Cosmetic().Range(20, 150), ct));
        }
    }
    // Every birth and flight must end before the coins go back, or the pool could hand out a coin
    // that is still being animated. SuppressCancel keeps a cancelled move from leaving this loop
    // early.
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

// Names are pushed without a duplicate check, so a name set twice needs two removals.
void RewardAnimManager::SetTopUI(const std::string& uiName) {
    uiStack.push_back(uiName);
}

void RewardAnimManager::RemoveTopUI(const std::string& uiName) {
    // Only the top entry can be removed. With A below B, removing A changes nothing until B has
    // been popped.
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

// Converts a world position to the local space of the coin parent and flattens z to 0. Without a
// parent, the world x and y are used as they are.
Core::Vector3 RewardAnimManager::ToParent(Core::Vector3 world) const {
    Scene::Transform* parent = CoinParent();
    const Core::Vector3 local = parent != nullptr ? parent->InverseTransformPoint(world) : world;
    return {local.x, local.y, 0};
}

// Returns n distinct points inside a circle around center. Since equal points are refused, n above
// 1 needs a radius other than zero for the loop to end.
std::vector<Core::Vector3> RewardAnimManager::RandomPoints(Core::Vector3 center, int n, float radius) {
    Core::IRandom& random = Core::Randoms::Cosmetic();
    std::vector<Core::Vector3> points;
    while (static_cast<int>(points.size()) < n) {
        // A point of the unit disc, by rejection from its square.
        const float x = random.Range(-1.f, 1.f);
        const float y = random.Range(-1.f, 1.f);
        // The corners of the square lie outside the disc: (0.9, 0.9) gives 1.62 and is drawn
        // again, while (0.6, 0.6) gives 0.72 and is kept. This spreads the points evenly over the
        // disc.
        if (x * x + y * y > 1.f) {
            continue;
        }
        const Core::Vector3 p{center.x + x * radius, center.y + y * radius, 0};
        if (std::find(points.begin(), points.end(), p) == points.end()) {
            points.push_back(p);
        }
    }
    return points;
}

// Reuses the first living inactive sprite and instantiates a new one only when there is none. The
// list therefore grows to the largest number of sprites in use at once. Callers must handle null,
// which both bursts do by stopping.
Vexa::Effect::RewardAnimComp* RewardAnimManager::TakeSprite(const Face& face) {
    Scene::Transform* parent = CoinParent();
    if (parent == nullptr || !_template || !_listCoins) {
        Core::Log::Error("RewardAnimManager: a sprite burst before the start");
        return nullptr;
    }
    Scene::GameObject* object = nullptr;
    for (const Scene::ObjectRef& ref : *_listCoins) {
        Scene::GameObject* candidate = ref.Get();
        if (candidate != nullptr && !candidate->activeSelf()) {
            object = candidate;
            break;
        }
    }
    if (object == nullptr) {
        object = Scene::Instantiate(_template, parent);
        if (object == nullptr) {
            return nullptr;
        }
        _listCoins->push_back(object);
    }
    // Being active is what marks a sprite as taken, so the next call in the same burst skips it.
    object->SetActive(true);
    object->transform().SetParent(parent, false);
    auto* sprite = object->GetComponent<Vexa::Effect::RewardAnimComp>();
    if (sprite == nullptr) {
        Core::Log::Error("RewardAnimManager: the reward sprite template has no RewardAnimComp");
        object->SetActive(false);
        return nullptr;
    }
    // The flag decides, not the pointer, so a null sprite given by the caller is still passed on
    // as a sprite and does not fall back to the index.
    if (face.bySprite) {
        sprite->SetSprite(face.sprite);
    } else {
        sprite->SetSprite(face.index);
    }
    return sprite;
}

void RewardAnimManager::PlayAnim(Core::Vector3 startPos, Core::Vector3 targetWorldPos, int32_t num,
                                 Vexa::Effect::ERewardAnimIndex animType, float radius,
                                 std::function<void(int32_t)> onStepComplete) {
    SpriteBurst(startPos, targetWorldPos, num, Face{static_cast<int32_t>(animType), nullptr}, radius,
                std::move(onStepComplete));
}

void RewardAnimManager::PlayAnim(Core::Vector3 targetWorldPos, int32_t num, Vexa::Effect::ERewardAnimIndex animType,
                                 float radius, std::function<void(int32_t)> onStepComplete) {
    PlayAnim(_startPos, targetWorldPos, num, animType, radius, std::move(onStepComplete));
}

void RewardAnimManager::PlayAnimBySpr(Core::Vector3 startPos, Core::Vector3 targetWorldPos, int32_t num,
                                      std::shared_ptr<const Scene::Sprite> spr, float radius,
                                      std::function<void(int32_t)> onStepComplete) {
    SpriteBurst(startPos, targetWorldPos, num, Face{-1, std::move(spr), true}, radius, std::move(onStepComplete));
}

void RewardAnimManager::SpriteBurst(Core::Vector3 startPos, Core::Vector3 targetWorldPos, int32_t num,
                                    const Face& face, float radius, std::function<void(int32_t)> onStepComplete) {
    // Each sprite reports an equal share: num 7 gives 7 sprites with a share of 1, and num 100
    // gives 20 sprites with a share of 5. Zero or a negative num gives no sprites, and the check
    // below avoids a division by zero.
    const int n = std::max(0, std::min(_maxAnimCount, num));
    _onStepAction = std::move(onStepComplete);
    _stepCoin = n > 0 ? num / n : 0;
    const Core::Vector3 start = ToParent(startPos);
    const std::vector<Core::Vector3> points = RandomPoints(start, n, radius);
    for (int i = 0; i < n; ++i) {
        Vexa::Effect::RewardAnimComp* sprite = TakeSprite(face);
        if (sprite == nullptr) {
            // Sprites launched earlier in this loop keep running, as each one has its own
            // sequence.
            return;
        }
        const Core::Vector3 target = ToParent(targetWorldPos);
        if (auto* rect = dynamic_cast<Scene::RectTransform*>(&sprite->transform())) {
            rect->SetAnchoredPosition({start.x, start.y});
        }
        Go(*sprite, i, {target.x, target.y}, points[static_cast<size_t>(i)]);
    }
}

// Builds the whole life of one sprite as a single sequence: fade in while moving to its circle
// point, wait, drop, cross to the target, fade out, then deactivate. Sprite i arrives after 0.6 +
// i * 0.05 seconds, so sprite 4 arrives at 0.8.
void RewardAnimManager::Go(Vexa::Effect::RewardAnimComp& sprite, int i, Core::Vector2 target, Core::Vector3 point) {
    auto* rect = dynamic_cast<Scene::RectTransform*>(&sprite.transform());
    ::UI::Image* image = sprite.Image();
    if (rect == nullptr || image == nullptr) {
        Core::Log::Error("RewardAnimManager: a reward sprite without its image or rect");
        // Deactivating hands the sprite back to TakeSprite, since no sequence will run to do it.
        sprite.gameObject().SetActive(false);
        return;
    }
    const int drop = Core::Randoms::Cosmetic().Range(60, 100);
    Core::Color color = image->color();
    // Reused sprites may carry any alpha, so it is reset here for the fade-in to start from zero.
    color.a = 0;
    image->SetColor(color);
    const Core::Vector2 c{point.x, point.y};
    Tween::Sequence seq = Tween::NewSequence();
    seq.Append(Tween::Fade(*image, 1, 0.2f));
    seq.Join(Tween::AnchorPos(*rect, c, 0.2f).SetEase(Tween::Ease::Linear));
    // The growing wait makes sprites leave one after another although all were launched in the
    // same frame.
    seq.AppendInterval(static_cast<float>(i) * 0.05f);
    seq.Append(Tween::AnchorPos(*rect, {c.x, c.y - static_cast<float>(drop)}, 0.2f).SetEase(Tween::Ease::Linear));
    // The height follows a circular ease-in of the way across, measured from the circle point.
    seq.Append(Tween::AnchorPosX(*rect, target.x, 0.2f)
                   .SetEase(Tween::Ease::Linear)
                   .OnUpdate([rect, c, target] {
                       // Share of the horizontal way covered. With c at (0, 100) and a target of
                       // (200, 500), x = 100 gives t = 0.5, the ease gives about 0.134 and y
                       // becomes about 154, so most of the climb comes near the end.
                       const float t = (rect->anchoredPosition().x - c.x) / (target.x - c.x);
                       const float y = c.y + (target.y - c.y) * Tween::Evaluate(Tween::Ease::InCirc, t);
                       // A target straight above or below the circle point makes t zero divided by
                       // zero, and such a NaN must not reach the position.
                       if (!std::isnan(y)) {
                           rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
                       }
                   })
                   .OnComplete([this] {
                       // Runs on arrival, before the fade-out. Both fields are read at that
                       // moment, so a burst started meanwhile has already replaced them.
                       if (_onStepAction) {
                           _onStepAction(_stepCoin);
                       }
                   }));
    seq.Append(Tween::Fade(*image, 0, 0.2f));
    seq.AppendInterval(sprite.GetBoomDuration());
    Scene::GameObject* object = &sprite.gameObject();
    // Last step of the sequence: from here on TakeSprite may reuse the object, so nothing that
    // touches the sprite can be appended after it.
    seq.AppendCallback([object] { object->SetActive(false); });
    seq.SetId(SequenceId).SetLink(*object);
}

void RewardAnimManager::PlayCircleAnim(Core::Vector3 startPos, Core::Vector3 targetPos, int32_t number,
                                       Vexa::Effect::ERewardAnimIndex animType,
                                       std::function<void(int32_t)> stepAction, Async::CancellationToken ct) {
    _tasks.Start(CircleBurst(startPos, targetPos, number, Face{static_cast<int32_t>(animType), nullptr},
                             std::move(stepAction), ct));
}

void RewardAnimManager::PlayCircleAnim(Core::Vector3 startPos, Core::Vector3 targetPos, int32_t number,
                                       std::shared_ptr<const Scene::Sprite> spr,
                                       std::function<void(int32_t)> stepAction, Async::CancellationToken ct) {
    _tasks.Start(CircleBurst(startPos, targetPos, number, Face{-1, std::move(spr), true}, std::move(stepAction), ct));
}

// Spreads the sprites around the start first, then sends them to the target one by one. The face
// is taken by value, unlike in SpriteBurst, because the callers pass a temporary that is gone
// before the coroutine finishes.
Async::Task<> RewardAnimManager::CircleBurst(Core::Vector3 startPos, Core::Vector3 targetPos, int32_t number,
                                             Face face, std::function<void(int32_t)> stepAction,
                                             Async::CancellationToken ct) {
    const Core::Vector3 start = ToParent(startPos);
    const int n = std::max(0, std::min(_maxAnimCount, number));
    const std::vector<Core::Vector3> points = RandomPoints(start, n, CircleRadius);
    _stepCoin = n > 0 ? number / n : 0;
    std::vector<Vexa::Effect::RewardAnimComp*> sprites;
    for (int i = 0; i < n; ++i) {
        Vexa::Effect::RewardAnimComp* sprite = TakeSprite(face);
        if (sprite == nullptr) {
            co_return;
        }
        sprites.push_back(sprite);
        if (auto* rect = dynamic_cast<Scene::RectTransform*>(&sprite->transform())) {
            rect->SetAnchoredPosition({start.x, start.y});
        }
        if (::UI::Image* image = sprite->Image()) {
            Core::Color color = image->color();
            color.a = 0.5f;
            image->SetColor(color);
            Tween::Fade(*image, 1, 0.15f);
        }
        Tween::LocalMove(sprite->transform(), points[static_cast<size_t>(i)], 0.2f);
        // Pauses after sprites 0, 4, 8 and so on, so they appear in groups of up to four. A true
        // result means the wait was cancelled and ends the burst.
        if (i % 4 == 0 && co_await Async::SuppressCancel(Async::Delay(50, ct))) {
            co_return;
        }
    }
    for (Vexa::Effect::RewardAnimComp* sprite : sprites) {
        // Converted again for each sprite because the waits in this loop give the parent time to
        // move.
        const Core::Vector3 target = ToParent(targetPos);
        if (_audio) {
            _audio->SimplePlaySound("pp_fly", 0, "mp3");
        }
        Scene::GameObject* object = &sprite->gameObject();
        Tween::LocalMove(sprite->transform(), target, 0.5f)
            .SetEase(Tween::Ease::InBack)
            .OnComplete([this, stepAction, object] {
                if (stepAction) {
                    stepAction(_stepCoin);
                }
                object->SetActive(false);
            });
        if (co_await Async::SuppressCancel(Async::Delay(50, ct))) {
            co_return;
        }
    }
}

}  // namespace Game
