/*
 * Builds a lottery scene and plays draws on it in simulated time, reporting what happened as plain
 * values for the caller to check. The constructor wires drum, exit, rods, ball model and landing
 * floor together while the machine is inactive, then activates it. PlayDraw starts a draw, awaits
 * the machine's coroutines one after another and fills a Played. During a draw, time moves through
 * RunUntil, which also calls the onStep hook, so EscapedBalls looks at the balls between the
 * awaited steps and not just at the end.
 */
#pragma once
// A lottery machine built as the screen's template lays it out, under a canvas-like root scaled to the
// physics world (1 world unit = 100 canvas units, 1 unit = 1 m), on the virtual clock. Shared by the
// machine's test and its benchmark.

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "minigames/lotto/machine/LottoBot.h"
#include "minigames/lotto/machine/LottoPhyBall.h"
#include "minigames/lotto/machine/LottoPhyCircle.h"
#include "minigames/lotto/machine/LottoPhyRod.h"
#include "minigames/lotto/machine/LottoPhysic.h"
#include "platform/async/Task.h"
#include "platform/loop/MainLoop.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Manager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace TestSupport {

class LottoMachineRig {
public:
    static constexpr float kDrumRadius = 340.f;  // canvas units

    // What one draw showed. The flags start true and are only ever turned false, so one bad ball
    // or a timeout decides the result for the whole draw.
    struct Played {
        std::vector<int> released;
        size_t ballsAtStart = 0;
        int labelledTwice = 0;  // balls labelled with the colour number
        // Summed over the steps of the draw, not over balls: one ball outside for 5 steps adds 5.
        // Zero means that no step saw a ball outside.
        int escaped = 0;        // awake drum balls seen outside the drum
        bool eachLanded = true;  // every released ball ended asleep and hidden
        bool redForColour = true;
    };

    LottoMachineRig() {
        // The collision rules go into this rig's own world before the first collider is created.
        Game::Lotto::LottoPhysic::SetCollisions(physics.GetWorld().GetLayers());
        const int ballLayer = Scene::LayerMask::NameToLayer("UIBall");
        root = &Scene::GameObject::Create("Canvas", nullptr, Scene::TransformKind::Rect);
        root->transform().SetLocalScale({0.01f, 0.01f, 1.f});

        // Built inactive, as a template is: every piece awakes with its shape set.
        Scene::GameObject& machineObject = Scene::GameObject::Create("Machine", &root->transform());
        machineObject.SetActive(false);
        Scene::GameObject& drum = Scene::GameObject::Create("Circle", &machineObject.transform());
        drum.AddComponent<Physics::Rigidbody2D>();
        std::vector<Core::Vector2> wall;
        // 48 corners, 7.5 degrees apart. The middle of a side lies at 340 * cos(3.75 deg), about
        // 339.3, so the polygon stays within a unit of the true circle.
        for (int i = 0; i < 48; ++i) {
            const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / 48;
            wall.push_back({kDrumRadius * std::cos(a), kDrumRadius * std::sin(a)});
        }
        drum.AddComponent<Physics::ChainCollider2D>()->SetPoints(wall, true);
        Scene::GameObject& exit = Scene::GameObject::Create("Exit", &drum.transform());
        // The exit box is 20 high and centred 10 below the drum's lowest point, so it spans y -360
        // to -340 and touches the wall from outside.
        exit.transform().SetLocalPosition({0.f, -kDrumRadius - 10.f, 0.f});
        auto* exitBox = exit.AddComponent<Physics::BoxCollider2D>();
        exitBox->SetSize({80.f, 20.f});
        Scene::GameObject& bot = Scene::GameObject::Create("Bot", &drum.transform());
        // Inside the drum, just above the exit: the box spans y -330 to -310 and, at 160 wide,
        // covers the 80 wide exit on both sides.
        bot.transform().SetLocalPosition({0.f, -kDrumRadius + 20.f, 0.f});
        bot.AddComponent<Physics::BoxCollider2D>()->SetSize({160.f, 20.f});
        bot.AddComponent<Game::Lotto::LottoBot>();
        circle = drum.AddComponent<Game::Lotto::LottoPhyCircle>();
        circle->_child1 = exitBox;

        Scene::GameObject& rodObject = Scene::GameObject::Create("Rod", &machineObject.transform());
        for (int i = 0; i < 4; ++i) {
            Scene::GameObject& piece = Scene::GameObject::Create("Piece", &rodObject.transform());
            // Centres at x -210, -70, 70 and 210. With pieces 120 wide this leaves gaps of 20,
            // narrower than a ball, whose diameter is 60.
            piece.transform().SetLocalPosition({-210.f + 140.f * static_cast<float>(i), 0.f, 0.f});
            piece.AddComponent<Physics::Rigidbody2D>();
            piece.AddComponent<Physics::PolygonCollider2D>()->SetPoints(
                {{-60.f, -10.f}, {60.f, -10.f}, {60.f, 10.f}, {-60.f, 10.f}});
        }
        rodObject.AddComponent<Game::Lotto::LottoPhyRod>();

        Scene::GameObject& ballParent = Scene::GameObject::Create("Balls", &machineObject.transform());
        Scene::GameObject& ball = Scene::GameObject::Create("Ball", &ballParent.transform(), Scene::TransformKind::Rect);
        ball.SetLayer(ballLayer);
        ball.AddComponent<::UI::Image>();
        Scene::GameObject::Create("Text", &ball.transform(), Scene::TransformKind::Rect).AddComponent<::UI::Text>();
        ball.AddComponent<Physics::Rigidbody2D>();
        // 30 canvas units are 0.3 m under the root's scale, and match the 60 x 60 sprites below.
        ball.AddComponent<Physics::CircleCollider2D>()->SetRadius(30.f);
        auto* model = ball.AddComponent<Game::Lotto::LottoPhyBall>();
        model->_yellow = yellow;
        model->_red = red;

        // Where a released ball lands, well below the exit.
        Scene::GameObject& landing = Scene::GameObject::Create("Landing", &root->transform());
        landing.SetLayer(Scene::LayerMask::NameToLayer("UIRewardBall"));
        // The floor's top is at y -590, 230 below the underside of the exit. It hangs under the
        // root, not the machine, so it is active while the machine is still being built.
        landing.transform().SetLocalPosition({0.f, -kDrumRadius - 260.f, 0.f});
        landing.AddComponent<Physics::BoxCollider2D>()->SetSize({600.f, 20.f});

        machine = machineObject.AddComponent<Game::Lotto::LottoPhysic>();
        machine->BallParent = &ballParent.transform();
        machine->FrontBallParent = &root->transform();
        // Must come after the fields of the circle, the ball model and the machine are set, since
        // the pieces awake here and may read them.
        machineObject.SetActive(true);
        loop.RunFrame();
    }

    // Advances 20 ms at a time until done() or maxMs; whether done() came true.
    bool RunUntil(const std::function<bool()>& done, int maxMs) {
        // With maxMs 50 the steps start at 0, 20 and 40, so up to 60 ms pass. done() is asked
        // before each step and once more at the end, so a condition met by the last step still
        // counts; it must therefore give the same answer when asked twice.
        for (int t = 0; t < maxMs && !done(); t += 20) {
            loop.Advance(20);
            if (onStep) {
                onStep();
            }
        }
        return done();
    }
    // Starts the task and steps the loop until it finishes. On a timeout it returns false and
    // leaves *result as it was.
    template <class T>
    bool Await(Async::Task<T> task, T* result = nullptr, int maxMs = 30000) {
        Async::Task<T> hot = Async::Start(std::move(task));
        if (!RunUntil([&] { return hot.IsDone(); }, maxMs)) {
            return false;
        }
        // A void task has no value to copy, so this branch must not be compiled for it.
        if constexpr (!std::is_void_v<T>) {
            if (result) {
                *result = hot.Result();
            }
        }
        return true;
    }
    // Chosen over the template for a Task<>, which lets the time limit be the second argument
    // instead of a result pointer.
    bool Await(Async::Task<> task, int maxMs = 30000) {
        Async::Task<> hot = Async::Start(std::move(task));
        return RunUntil([&] { return hot.IsDone(); }, maxMs);
    }

    // One whole draw as the main screen drives it.
    Played PlayDraw(const std::vector<int>& numbers) {
        // numbers must not be empty: its last entry is the colour number, read through back()
        // below.
        Played played;
        // Set before StartLotto, so the steps in which the balls are created are watched too.
        onStep = [this, &played] { played.escaped += EscapedBalls(); };
        machine->StartLotto(35, numbers, 0, 59);
        if (!RunUntil([&] { return machine->IsCreateComplete(); }, 30000)) {
            played.eachLanded = false;
            return played;
        }
        played.ballsAtStart = machine->ActiveBalls().size();
        for (const auto& [number, ball] : machine->ActiveBalls()) {
            played.labelledTwice += number == numbers.back() ? 1 : 0;
        }
        for (size_t pass = 0; pass < numbers.size(); ++pass) {
            // Looked up before the roll, so the landing check does not depend on the ball still
            // being listed as active afterwards.
            Game::Lotto::LottoPhyBall* next = NextBall(numbers[pass]);
            int number = -2;
            if (!Await(machine->RollOnce(), &number)) {
                played.eachLanded = false;
                break;
            }
            played.released.push_back(number);
            // Checked before RecycleBall, while the released ball is still as the roll left it. A
            // number with no active ball gives a null next and counts as not landed.
            played.eachLanded = played.eachLanded && next && next->IsSleep() && !Visible(*next);
            Await(machine->RecycleBall());
            Await(machine->RollSpecial());
            // True after the last ordinary number, just before the colour number is drawn: with 7
            // numbers, after pass 5. By then the balls still active must show the red sprite.
            if (pass == numbers.size() - 2) {
                for (const auto& [n, ball] : machine->ActiveBalls()) {
                    played.redForColour = played.redForColour && Image(*ball)->sprite() == red;
                }
            }
        }
        machine->StopLotto();
        onStep = nullptr;
        return played;
    }

    // Searches from the root, which is also FrontBallParent, so balls moved out of BallParent are
    // counted as well.
    size_t Balls() const { return root->GetComponentsInChildren<Game::Lotto::LottoPhyBall>(true).size(); }
    size_t VisibleBalls() const {
        size_t n = 0;
        for (auto* ball : root->GetComponentsInChildren<Game::Lotto::LottoPhyBall>(true)) {
            n += Visible(*ball) ? 1 : 0;
        }
        return n;
    }

    // The loop is declared first because the scene, tween and physics objects are built on it;
    // members are destroyed in reverse, so it also outlives them.
    Loop::MainLoop loop{Loop::ClockMode::Virtual};
    Scene::SceneManager scene{loop};
    Tween::Manager tweens{loop};
    Physics::PhysicsScene physics{loop, {1.f, {0.f, -9.81f}}};
    Scene::GameObject* root = nullptr;
    Game::Lotto::LottoPhysic* machine = nullptr;
    Game::Lotto::LottoPhyCircle* circle = nullptr;
    std::shared_ptr<const Scene::Sprite> yellow = std::make_shared<Scene::Sprite>("ball_yellow", 60.f, 60.f);
    std::shared_ptr<const Scene::Sprite> red = std::make_shared<Scene::Sprite>("ball_red", 60.f, 60.f);

private:
    static ::UI::Image* Image(const Game::Lotto::LottoPhyBall& ball) {
        return ball.gameObject().GetComponent<::UI::Image>();
    }
    static bool Visible(const Game::Lotto::LottoPhyBall& ball) { return Image(ball)->enabled(); }
    // The first active ball with this number, or nullptr if there is none.
    Game::Lotto::LottoPhyBall* NextBall(int number) const {
        for (const auto& [n, ball] : machine->ActiveBalls()) {
            if (n == number) {
                return ball;
            }
        }
        return nullptr;
    }
    int EscapedBalls() const {
        int out = 0;
        for (const auto& [n, ball] : machine->ActiveBalls()) {
            // Parked balls and the one falling out of the exit are not in the drum.
            if (ball->IsSleep() || ball->transform().parent() != machine->BallParent) {
                continue;
            }
            // Local to BallParent, which shares the machine's origin with the drum, so the length
            // is the distance from the drum's centre. It tests the ball's centre: a ball merely
            // touching the wall is at about 310 and does not count.
            const Core::Vector3 p = ball->transform().localPosition();
            out += std::hypot(p.x, p.y) > kDrumRadius ? 1 : 0;
        }
        return out;
    }

    std::function<void()> onStep;
};

}  // namespace TestSupport
