#pragma once
// LottoPhyBall: one numbered ball of the lottery machine. In the drum it is a dynamic body on "UIBall";
// released, it moves to "UIRewardBall", falls straight down, lands on whatever of that layer lies below
// it, fades out and is parked (static, far outside the view) for reuse.

#include <array>
#include <memory>
#include <string>

#include "platform/async/Task.h"
#include "platform/core/Math.h"
#include "platform/core/Subscription.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/Types.h"
#include "platform/scene/Component.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::Lotto {

class LottoPhyBall : public Scene::Component {
public:
    // Faces of a normal ball and of a colour-stage ball (template fields).
    std::shared_ptr<const Scene::Sprite> _yellow;
    std::shared_ptr<const Scene::Sprite> _red;

    // A copy of model under parent: the same object tree (image, label, body, collider) and sprites. The
    // copy is owned by the scene; it awakes asleep.
    // Fields: "_yellow", "_red" (sprites).
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;

    static LottoPhyBall* CreateCopy(const LottoPhyBall& model, Scene::Transform& parent);

    // Shown yellow with the number, at pos (local), awake.
    void StartPhy(const std::string& num, Core::Vector3 pos, float bounciness, float friction);
    // Shown red with its label unchanged, at pos (local), rotation reset, awake.
    void StartSpecial(Core::Vector3 pos, float bounciness, float friction);
    // Leaves through the exit: under parent just below exitPos (parent's local units), falls until it
    // lands, fades out and is recycled. Ends early, recycled, when the ball is destroyed.
    Async::Task<> BecomeRewardBall(Core::Vector2 exitPos, Scene::Transform& parent);
    // Hidden and parked at (1000, 1000, 1000), asleep, back on "UIBall".
    void Recycle();
    void Sleep();
    void WakeUp();

    bool IsSleep() const { return _isSleep; }
    const std::string& Number() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void FixedStep();
    void SetMaterial(float bounciness, float friction);

    ::UI::Text* _text = nullptr;
    Physics::Rigidbody2D* _rigidbody = nullptr;
    Physics::CircleCollider2D* _collider = nullptr;
    ::UI::Image* _image = nullptr;
    bool _becomeRewardBall = false;
    std::array<Physics::CastHit, 5> _results{};
    Physics::ContactFilter _filterRewardBall;
    bool _isSleep = false;
    Core::Subscription _fixed;
};

}  // namespace Game::Lotto
