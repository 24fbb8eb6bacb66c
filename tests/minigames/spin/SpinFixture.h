#pragma once
// The spin screens over the repository's templates: the screen fixture's loop, page kit and bus, a real
// record store in a fresh data folder on a synced clock, the real tables, the redeem-gift atlas, a
// scripted rules random source, and fakes of the ad service, the cash store and the redeem controller.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/event/IEvent.h"
#include "framework/persist/EntityManager.h"
#include "framework/persist/PersistManager.h"
#include "game/config/ConfigController.h"
#include "game/data/CurrencyType.h"
#include "game/data/SpinEntity.h"
#include "game/data/Tables.h"
#include "game/stage/BoardFakes.h"
#include "game/ui/ScreenFixture.h"
#include "minigames/spin/SpinTypes.h"
#include "platform/app/EventSpy.h"
#include "platform/core/Random.h"
#include "platform/core/ScriptedRandom.h"
#include "platform/scene/Assets.h"
#include "services/ad/ADEvent.h"
#include "services/ad/IAD.h"
#include "services/fx/FXMoney.h"
#include "support/FakeAD.h"
#include "support/GameDataFolder.h"

namespace SpinTest {

constexpr int64_t kDay0 = 1700006400;  // a UTC midnight

using FakeAD = TestSupport::FakeAD;

// The cash store's balances: a local add changes the balance and raises "FXMoney" as the store does.
class StoreFX : public BoardTest::FakeFX {
public:
    explicit StoreFX(std::shared_ptr<Norvik::Extra::Event::IEvent> bus) : events_(std::move(bus)) {}
    float GetCurrentCash(const std::string& currency) const override {
        auto it = balances.find(currency);
        return it == balances.end() ? 0.f : it->second;
    }
    void LocalAddCash(const std::string& currency, float amount, bool withEvent) override {
        balances[currency] += amount;
        if (withEvent) {
            events_->Call<Norvik::SDK::FX::FXMoney>(Norvik::SDK::FX::FXMoney(currency, amount));
        }
    }
    void SubCash(const std::string& currency, float amount) override { LocalAddCash(currency, -amount, true); }
    std::map<std::string, float> balances;

private:
    std::shared_ptr<Norvik::Extra::Event::IEvent> events_;
};

// Pays one fragment of a fixed prize row through the store, as the redeem controller does.
class FragVexa : public BoardTest::FakeVexa {
public:
    FragVexa(std::shared_ptr<StoreFX> fx, const cfg::Game::RedeemGiftConfig* prize)
        : prize_(prize), fx_(std::move(fx)) {}
    const cfg::Game::RedeemGiftConfig* AddScatterFrag(int count) override {
        if (prize_ != nullptr) {
            fx_->LocalAddCash(cfg::Game::ToString(prize_->Currency()), static_cast<float>(count), true);
        }
        return prize_;
    }
    const cfg::Game::RedeemGiftConfig* prize_;

private:
    std::shared_ptr<StoreFX> fx_;
};

class GiftAtlas : public BoardTest::FakeAtlas {
public:
    std::shared_ptr<const Scene::SpriteAtlas> RedeemGiftAtlas() const override { return atlas; }
    std::shared_ptr<const Scene::SpriteAtlas> atlas;
};

class SpinFixture : protected TestSupport::GameDataFolder, public UiTest::ScreenFixture {
protected:
    SpinFixture() {
        SetNow(kDay0 + 3600);
        Game::RegisterSpinTypes();
        Core::Randoms::SetRules(random);
        EXPECT_TRUE(Async::Start(config->Start()).IsDone());
        auto loaded = Scene::Assets::LoadAtlas(files, "Assets/Asset/Texture/Atlas/RedeemGift.spriteatlas");
        EXPECT_TRUE(loaded.ok());
        if (loaded.ok()) {
            atlas->atlas = *loaded;
        }
        const auto& gifts = config->Tables()->TbRedeemGift().DataList();
        vexa = std::make_shared<FragVexa>(fx, gifts.empty() ? nullptr : &gifts.front());
        services.Instance<Norvik::Extra::Persist::IEntity>(entity);
        services.Instance<Norvik::SDK::FX::IFX>(fx);
        services.Instance<Norvik::SDK::AD::IAD>(ad);
        services.Instance<Game::IVexa>(vexa);
        services.Instance<Game::IAtlas>(atlas);
        services.Instance<Game::IConfig>(config);
    }
    ~SpinFixture() override { Core::Randoms::SetRules(nullptr); }

    // The record as the next run of the app reads it.
    std::shared_ptr<Game::SpinEntity> Stored() {
        Norvik::Extra::Persist::EntityManager fresh(persist);
        return fresh.Get<Game::SpinEntity>();
    }
    void RaiseAd(const std::string& place, Norvik::SDK::AD::ADStatus status) {
        events->Call<Norvik::SDK::AD::ADEvent>(Norvik::SDK::AD::ADEvent(place, place, {}, status, std::nullopt));
        loop.RunFrames(2);
    }
    bool Shown(const std::string& path) {
        Scene::GameObject* o = Find(path);
        return o != nullptr && o->activeInHierarchy();
    }

    std::shared_ptr<Core::ScriptedRandom> random = std::make_shared<Core::ScriptedRandom>();
    std::shared_ptr<Norvik::Extra::Persist::PersistManager> persist =
        std::make_shared<Norvik::Extra::Persist::PersistManager>();
    std::shared_ptr<Norvik::Extra::Persist::EntityManager> entity =
        std::make_shared<Norvik::Extra::Persist::EntityManager>(persist);
    std::shared_ptr<Game::ConfigController> config =
        std::make_shared<Game::ConfigController>(std::make_shared<App::VirtualFileSystem>());
    std::shared_ptr<StoreFX> fx = std::make_shared<StoreFX>(events);
    std::shared_ptr<FakeAD> ad = std::make_shared<FakeAD>();
    std::shared_ptr<GiftAtlas> atlas = std::make_shared<GiftAtlas>();
    std::shared_ptr<FragVexa> vexa;
    App::EventSpy spy{*bus};
};

}  // namespace SpinTest
