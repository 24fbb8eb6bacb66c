// The typed record store through its provider: first run, the shared object, ids, unreadable records.
#include <gtest/gtest.h>

#include "ServicesTest.h"
#include "framework/persist/BaseEntity.h"
#include "framework/persist/EntityManager.h"
#include "framework/persist/PersistProvider.h"
#include "framework/persist/Record.h"
#include "platform/async/Task.h"
#include "platform/core/Log.h"

namespace Game {
// The smallest useful record: one member of its own plus the Id from its base. Only members listed
// in Fields reach the file, and they are written ahead of Id.
struct ShopEntity : Norvik::Extra::Persist::BaseEntity<ShopEntity> {
    int32_t Coins = 0;
    static constexpr auto Fields() {
        return std::tuple{Norvik::Extra::Persist::Member("Coins", &ShopEntity::Coins)};
    }
};
}  // namespace Game

namespace {

using namespace Norvik::Extra::Persist;
using FrameworkTest::FileText;
using FrameworkTest::kBom;
using Game::ShopEntity;

class EntityStore : public FrameworkTest::ServicesTest {
protected:
    // The store is resolved only after the provider has registered and started. That start has to
    // finish without the loop being turned and report no error.
    EntityStore() {
        provider_.Register(services_);
        Async::Task<std::optional<App::StartError>> start = Async::Start(provider_.Start());
        EXPECT_TRUE(start.IsDone());
        EXPECT_FALSE(start.Result().has_value());
        entity_ = services_.Resolve<IEntity>();
    }
    PersistProvider provider_;
    std::shared_ptr<IEntity> entity_;
};

TEST_F(EntityStore, FirstGetWarnsOnceAndSavesARecordWithIdOne) {
    // The capture begins before the first Get, so the count of one covers the whole creation of
    // the record. The later Get must not add a line.
    Core::LogCapture log;
    std::shared_ptr<ShopEntity> shop = entity_->Get<ShopEntity>();
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->Id(), 1);
    EXPECT_EQ(FileText(Persistent() / "ShopEntity_1"), kBom + "{\"Coins\":0,\"Id\":1}");
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Warning, "(ShopEntity_1) does not exists"));
    entity_->Get<ShopEntity>();
    EXPECT_EQ(log.Lines().size(), 1u);  // cached: no second load
}

TEST_F(EntityStore, CallersShareOneObjectAndUpdateRewritesItsFile) {
    auto a = entity_->Get<ShopEntity>();
    auto b = entity_->Get<ShopEntity>();
    EXPECT_EQ(a, b);
    a->Coins = 12;
    // The change was made through a and is saved through b, which works because both point to the
    // same object. Another id gives another object with a file of its own.
    b->UpdateEntity();
    EXPECT_EQ(FileText(Persistent() / "ShopEntity_1"), kBom + "{\"Coins\":12,\"Id\":1}");
    EXPECT_EQ(entity_->Get<ShopEntity>(2)->Id(), 2);
    EXPECT_NE(entity_->Get<ShopEntity>(2), a);
}

// A record made directly does not come from the store, so it keeps Id 0, while Get without an id
// uses 1. GetIdentifier follows the same split: given an object it uses that object's Id, given
// only the type it uses 1.
TEST_F(EntityStore, AConstructedRecordHasIdZeroAndSavesUnderIt) {
    ShopEntity made;
    made.Coins = 5;
    EXPECT_EQ(made.Id(), 0);
    made.UpdateEntity();
    EXPECT_EQ(FileText(Persistent() / "ShopEntity_0"), kBom + "{\"Coins\":5,\"Id\":0}");
    EXPECT_EQ(EntityManager::GetIdentifier(made), "ShopEntity_0");
    EXPECT_EQ(EntityManager::GetIdentifier<ShopEntity>(), "ShopEntity_1");
}

TEST_F(EntityStore, AStoredRecordLoadsAndAnUnreadableOneIsKeptAsideWhenReplaced) {
    std::filesystem::create_directories(Persistent());
    // The files are written before the first Get of each id, because a record already in the cache
    // would not be read again.
    ASSERT_TRUE(Io::Files::WriteAtomic(Persistent() / "ShopEntity_1", "{\"Coins\":40,\"Id\":1}").ok());
    ASSERT_TRUE(Io::Files::WriteAtomic(Persistent() / "ShopEntity_3", "{").ok());
    EXPECT_EQ(entity_->Get<ShopEntity>()->Coins, 40);

    Core::LogCapture log;
    // The unreadable text is kept under the .corrupt name, and a new record with the requested id
    // is saved in its place.
    auto fresh = entity_->Get<ShopEntity>(3);
    EXPECT_EQ(fresh->Coins, 0);
    EXPECT_EQ(FileText(Persistent() / "ShopEntity_3.corrupt"), "{");
    EXPECT_EQ(FileText(Persistent() / "ShopEntity_3"), kBom + "{\"Coins\":0,\"Id\":3}");
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "ShopEntity_3.corrupt"));
}

TEST_F(EntityStore, AStoredRecordTakesTheIdItWasAskedFor) {
    // Without an Id the text reads 0, with another one that one: its updates would go to another file.
    struct Case {
        int32_t id;
        const char* text;
    };
    // The cases use different ids, so the second is read from disk and not served from the cache.
    // In both, the requested id replaces the one from the text, with a warning.
    const Case cases[] = {{1, "{\"Coins\":40}"}, {2, "{\"Coins\":40,\"Id\":7}"}};
    std::filesystem::create_directories(Persistent());
    for (const Case& c : cases) {
        const std::string identifier = "ShopEntity_" + std::to_string(c.id);
        ASSERT_TRUE(Io::Files::WriteAtomic(Persistent() / identifier, c.text).ok());
        Core::LogCapture log;
        std::shared_ptr<ShopEntity> shop = entity_->Get<ShopEntity>(c.id);
        EXPECT_EQ(shop->Id(), c.id) << c.text;
        EXPECT_TRUE(log.Contains(Core::LogLevel::Warning, "\"" + identifier + "\" held Id")) << c.text;
        shop->Coins = 41;
        shop->UpdateEntity();
        EXPECT_EQ(FileText(Persistent() / identifier),
                  kBom + "{\"Coins\":41,\"Id\":" + std::to_string(c.id) + "}");
    }
    // Neither the missing Id, read as 0, nor the stored 7 may have led an update to a file of its
    // own.
    EXPECT_FALSE(std::filesystem::exists(Persistent() / "ShopEntity_0"));
    EXPECT_FALSE(std::filesystem::exists(Persistent() / "ShopEntity_7"));
}

TEST_F(EntityStore, GetAllGivesNothing) {
    EXPECT_TRUE(entity_->GetAll<ShopEntity>(3).empty());
}

}  // namespace
