#pragma once
// The configuration tables built from the committed sources (data/tables/*.json) after a test's own
// edits of them, for tests that need rows the shipped tables do not have. Needs the table tool's library
// (tilechain_tables_tool) in the test program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/config/IConfig.h"
#include "game/data/Tables.h"
#include "tools/tables/TableTool.h"

namespace TestSupport {

// edit(name, source) may change the parsed source of each table before it is built.
inline std::unique_ptr<cfg::Tables> SourceTables(
    const std::function<void(const std::string& name, nlohmann::json& source)>& edit) {
    std::map<std::string, std::string> files;
    for (const char* name : cfg::Tables::FileNames) {
        std::ifstream in(std::filesystem::path(TILECHAIN_SOURCE_DIR) / "data/tables" / (std::string(name) + ".json"),
                         std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        nlohmann::json source = nlohmann::json::parse(text.str());
        edit(name, source);
        Core::Result<std::string> built = Tools::BuildTable(name, source.dump());
        EXPECT_TRUE(built.ok()) << built.status().ToString();
        files[name] = built.value_or(std::string());
    }
    return std::make_unique<cfg::Tables>([&files](const std::string& name) { return cfg::ByteReader(files.at(name)); });
}

// IConfig over such tables; its start does nothing.
class SourceTablesConfig : public Game::IConfig {
public:
    explicit SourceTablesConfig(std::unique_ptr<cfg::Tables> tables) : tables_(std::move(tables)) {}
    void Awake() override {}
    Async::Task<> Start() override { co_return; }
    const cfg::Tables* Tables() const override { return tables_.get(); }
    const cfg::Game::TbGlobalConfig* Global() const override { return &tables_->TbGlobalConfig(); }

private:
    std::unique_ptr<cfg::Tables> tables_;
};

}  // namespace TestSupport
