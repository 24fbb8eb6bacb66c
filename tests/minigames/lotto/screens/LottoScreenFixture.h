#pragma once
// The lottery screens over the repository's templates: the spin screens' fixture (loop, page kit, bus,
// record store on a synced clock, the real tables, fake ads and cash store) with a physics scene for the
// ball machine, UTC as the local zone and a red-point recorder.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/data/LottoEntity.h"
#include "minigames/lotto/LottoTypes.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/ui/PointerDispatcher.h"
#include "platform/ui/Text.h"
#include "spin/SpinFixture.h"
#include "support/RedPointRecorder.h"
#include "support/ScopedTimeZone.h"

namespace LottoTest {

class LottoScreenFixture : public SpinTest::SpinFixture {
protected:
    static constexpr int64_t kNow = SpinTest::kDay0 + 7 * 3600;  // 07:00 local (UTC)

    LottoScreenFixture() {
        SetNow(kNow);
        Game::Lotto::RegisterLottoTypes();
        services.Instance<Game::IRedPoint>(redPoints);
        services.Instance<App::VirtualFileSystem>(std::make_shared<App::VirtualFileSystem>());
        // The guides are behind the player unless a test plays them: their mask would take the clicks.
        Record()->SaveTutorialID(2);
    }

    // The record as the screens read it from the store; changes are saved.
    std::shared_ptr<Game::LottoEntity> Record() { return entity->Get<Game::LottoEntity>(); }
    // The record as the next run of the app reads it.
    std::shared_ptr<Game::LottoEntity> StoredLotto() {
        Norvik::Extra::Persist::EntityManager fresh(persist);
        return fresh.Get<Game::LottoEntity>();
    }
    static Game::UserLotto Line(std::vector<int32_t> normals, int32_t color, int32_t multi = 1) {
        Game::UserLotto line;
        line.NormalBalls = std::move(normals);
        line.ColorBall = color;
        line.Multi = multi;
        return line;
    }
    // A draw at the 06:00 slot whose result waits for the main screen.
    void PendingDraw(std::vector<int32_t> normals, int32_t color) {
        auto record = Record();
        Game::LottoRecord draw{SpinTest::kDay0 + 6 * 3600, std::move(normals), color};
        record->AddRecord(draw, false);
        record->CurrentRecord = draw;
        record->LastDrawTicks = draw.LottoTicks;
        record->Given = true;
        record->TutorialID = 1;
        record->UpdateEntity();
    }
    // The guide mask of the screen whose root object is at root ("UIRoot/UIVexaLotto").
    bool GuideShown(const std::string& root) { return Shown(root + "/GuideMask"); }
    // The step's message; empty when its box is hidden.
    std::string GuideMessage(const std::string& root) {
        if (!Shown(root + "/GuideMask/Info")) {
            return "";
        }
        return Find(root + "/GuideMask/Info/Text")->GetComponent<::UI::Text>()->text();
    }
    // The distance on screen between the centres of the hole and of the object at target.
    float HoleOffset(const std::string& root, const std::string& target) {
        const Core::Vector2 hole =
            ::UI::PointerDispatcher::ScreenCentre(*Find(root + "/GuideMask/TargetArea"));
        const Core::Vector2 at = ::UI::PointerDispatcher::ScreenCentre(*Find(target));
        return (hole - at).magnitude();
    }
    // A tap outside the hole, where the mask's tap button lies; the object hit.
    Scene::GameObject* TapGuide(const std::string& root) { return Click(root + "/GuideMask/TargetButton"); }

    // Advances 20 ms at a time until done() or maxMs; whether done() came true.
    bool RunUntil(const std::function<bool()>& done, int maxMs) {
        for (int t = 0; t < maxMs && !done(); t += 20) {
            loop.Advance(20);
        }
        return done();
    }

    TestSupport::ScopedTimeZone zone{"UTC"};
    Physics::PhysicsScene physics{loop};  // 100 canvas units a metre, as the host runs it
    std::shared_ptr<TestSupport::RedPointRecorder> redPoints =
        std::make_shared<TestSupport::RedPointRecorder>();
};

}  // namespace LottoTest
