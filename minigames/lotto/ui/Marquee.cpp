/*
 * Feeds a ticker with winner texts built from the lottery record. Init fetches the record, has
 * BuildWinners fill it if its history is empty, saves it, and gives the ticker a callback that
 * returns the next text on each call. A history that already has entries is used as it stands.
 */
#include "minigames/lotto/ui/Marquee.h"

#include <set>

#include <nlohmann/json.hpp>

#include "framework/extra/Services.h"
#include "framework/persist/IEntity.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Fields.h"
#include "platform/scene/InstanceContext.h"

namespace Game::Lotto {

namespace {
constexpr int32_t kJackpot = 200000;
constexpr int kFirstId = 1110000;
constexpr int kLastId = 1899998;
}  // namespace

void Marquee::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(fields, {"go_TxtMarquee"}, "Marquee");
    go_TxtMarquee = context.ReadComponent<::UI::Text>(fields, "go_TxtMarquee");
}

void Marquee::BuildWinners(LottoEntity& record) {
    Core::IRandom& random = Core::Randoms::Cosmetic();
    record.UserHistory[MAX_REWARD_USER] = kJackpot;
    // The upper bound of Range is exclusive. With the jackpot the list has 10 to 18 entries:
    // 1+1+3+5 at least, 1+2+5+10 at most.
    const int a = random.Range(1, 3);
    const int b = random.Range(3, 6);
    const int c = random.Range(5, 11);
    // The jackpot identifier lies inside the drawn range, so it counts as taken from the start;
    // otherwise a draw could overwrite its amount.
    std::set<std::string> taken{MAX_REWARD_USER};
    for (int i = 0; i < a + b + c; ++i) {
        std::string id;
        do {
            id = std::to_string(random.Range(kFirstId, kLastId + 1));
        } while (!taken.insert(id).second);
        // The position picks the amount: with a=2 and b=3, entries 0-1 get 50000, 2-4 get 3000 and
        // the rest 1000.
        record.UserHistory[id] = i < a ? 50000 : (i < a + b ? 3000 : 1000);
    }
}

std::string Marquee::Text(const std::string& id, int32_t amount) {
    if (amount == kJackpot) {
        return Core::Format(Message, id, "jackpot", "200,000");
    }
    return Core::Format(Message, id, "", std::to_string(amount));
}

void Marquee::Init() {
    auto entity = Norvik::Extra::Services::Find<Norvik::Extra::Persist::IEntity>();
    if (!entity || !go_TxtMarquee) {
        Core::Log::Error("Marquee: no entity store or no text to scroll");
        return;
    }
    std::shared_ptr<LottoEntity> record = entity->Get<LottoEntity>();
    _ticker.Stop();
    if (record->UserHistory.empty()) {
        BuildWinners(*record);
        entity->Save(*record);
    }
    // The loop walks a copy, in order and from the start again, so a draw that clears the record
    // meanwhile does not change what runs.
    std::vector<std::pair<std::string, int32_t>> winners(record->UserHistory.begin(), record->UserHistory.end());
    // The callback takes a remainder by the list size, so an empty list must not reach it.
    if (winners.empty()) {
        return;
    }
    _ticker.Start(*this, *go_TxtMarquee, [winners = std::move(winners), next = size_t{0}]() mutable {
        const auto& [id, amount] = winners[next];
        next = (next + 1) % winners.size();
        return Text(id, amount);
    }, SlideTicker::Width::Preferred);
}

}  // namespace Game::Lotto
