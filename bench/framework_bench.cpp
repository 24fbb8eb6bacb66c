// The typed record store's save path: Get<T> (cached) + change + UpdateEntity of a 10-member record,
// through IPersist, the record writer and the atomic file replace.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "framework/extra/Services.h"
#include "framework/persist/BaseEntity.h"
#include "framework/persist/PersistProvider.h"
#include "framework/persist/Record.h"
#include "platform/app/Container.h"
#include "platform/async/Task.h"
#include "platform/io/Files.h"

namespace {

// A record with scalars, a string, a vector and a map, so an update covers more than plain
// numbers. The defaults are the values of a newly made record.
struct BenchEntity : Norvik::Extra::Persist::BaseEntity<BenchEntity> {
    bool Sound = true;
    float Volume = 1.0f;
    int32_t Coins = 0;
    int64_t Stamp = 1700000000;
    std::string Name = "player";
    double Cash = 12.5;
    int32_t Level = 1;
    bool Rated = false;
    std::vector<int32_t> Days{1, 2, 3};
    std::map<int32_t, int32_t> Counts{{1, 2}};
    // Pairs each member with its name through a member pointer. A member added above is not in
    // this tuple until it gets its own entry.
    static constexpr auto Fields() {
        using E = BenchEntity;
        using Norvik::Extra::Persist::Member;
        return std::tuple{Member("Sound", &E::Sound), Member("Volume", &E::Volume),
                          Member("Coins", &E::Coins), Member("Stamp", &E::Stamp),
                          Member("Name", &E::Name),   Member("Cash", &E::Cash),
                          Member("Level", &E::Level), Member("Rated", &E::Rated),
                          Member("Days", &E::Days),   Member("Counts", &E::Counts)};
    }
};

void BM_EntityUpdate(benchmark::State& state) {
    // mkdtemp overwrites the X's in place, so the string must be writable, and afterwards it holds
    // the real folder name used below.
    std::string pattern = (std::filesystem::temp_directory_path() / "tilechain-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    // Set before the provider starts, so the store works in the new folder from the beginning.
    Io::AppPaths::SetPersistentDataPath(pattern);
    App::Container services;
    Norvik::Extra::Persist::PersistProvider provider;
    provider.Register(services);
    (void)Async::Start(provider.Start()).Result();
    auto entity = services.Resolve<Norvik::Extra::Persist::IEntity>();
    // The first Get runs outside the loop, which keeps the cost of the first lookup out of the
    // timing.
    entity->Get<BenchEntity>();
    for (auto _ : state) {
        std::shared_ptr<BenchEntity> record = entity->Get<BenchEntity>();
        // Changes the record before each update, so no two updates in a row save the same Coins
        // value.
        record->Coins += 1;
        record->UpdateEntity();
    }
    // This setting is static and would outlast the function, so it is cleared while the local
    // container and provider still exist.
    Norvik::Extra::Services::Use(nullptr);
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_EntityUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
