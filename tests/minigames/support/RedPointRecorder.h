/*
 * SetRedPointNum appends to sets; the other overrides keep nothing, and Start finishes at once.
 */
#pragma once
// A red-point service that only records the counts set, in order.
#include <string>
#include <utility>
#include <vector>

#include "game/interfaces/IRedPoint.h"

namespace TestSupport {

class RedPointRecorder : public Game::IRedPoint {
public:
    void Awake() override {}
    Async::Task<> Start() override { co_return; }
    // No table is loaded, so code under test that asks for it gets null.
    const cfg::Game::TbRedPoint* RedPointTable() const override { return nullptr; }
    void ModifyRedPointNum(const std::string&, int32_t) override {}
    // Repeats are kept: setting a key to 1 and then 0 leaves two entries.
    void SetRedPointNum(const std::string& key, int32_t num) override { sets.emplace_back(key, num); }
    void RegisterRedPoint(const std::string&, Game::IRedPointComp*) override {}
    void RemoveRedPoint(const std::string&, Game::IRedPointComp*) override {}
    std::vector<std::pair<std::string, int32_t>> sets;
};

}  // namespace TestSupport
