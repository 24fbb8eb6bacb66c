#pragma once
// Shared by the tile, line and effect tests: a virtual-clock loop with a scene, the repository's assets
// and the GameNode atlas, and a tile pool made on demand.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/consts/StageConst.h"
#include "game/node/NodeController.h"
#include "game/view/AtlasController.h"
#include "platform/app/VirtualFileSystem.h"
#include "platform/async/Task.h"
#include "platform/core/Math.h"
#include "platform/loop/MainLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/SpriteRenderer.h"

namespace nodes_test {

inline const std::filesystem::path kAssets = std::filesystem::path(TILECHAIN_SOURCE_DIR) / "Assets";

// Runs the task on the loop until it ends (at most limitMs of game time) and rethrows its failure.
template <class T>
T RunTask(Loop::MainLoop& loop, Async::Task<T> task, int limitMs = 10000) {
    Async::Task<T> started = Async::Start(std::move(task));
    EXPECT_TRUE(loop.RunUntil([&] { return started.IsDone(); }, limitMs));
    return started.Result();
}

inline std::string FaceName(const Game::Node& node) {
    const auto& sprite = node.Face()->sprite();
    return sprite ? sprite->name() : std::string("<none>");
}

inline void ExpectNear(Core::Vector3 actual, Core::Vector3 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

class BoardFixture : public ::testing::Test {
protected:
    BoardFixture() {
        atlas->SetFileSystem(vfs);
        atlas->Awake();
        RunTask(loop, atlas->Start());
    }

    // A 5 x 7 tile pool with preloadCount idle tiles.
    Game::NodeController& MakePool(int preloadCount = 35) {
        pool = std::make_unique<Game::NodeController>(vfs, atlas);
        RunTask(loop, pool->PreLoad(preloadCount, 5, 5, 7));
        return *pool;
    }

    Game::Node& Rent(int p, Game::ENodeState kind, int x, int y) {
        Game::ITile* tile = pool->RentNode(p, kind, x, y, Game::StageConst::GetPosition(x, y));
        EXPECT_NE(tile, nullptr);
        return *dynamic_cast<Game::Node*>(tile);
    }

    Loop::MainLoop loop;
    Scene::SceneManager scene{loop};
    std::shared_ptr<App::VirtualFileSystem> vfs = std::make_shared<App::VirtualFileSystem>(kAssets);
    std::shared_ptr<Game::AtlasController> atlas = std::make_shared<Game::AtlasController>();
    std::unique_ptr<Game::NodeController> pool;
};

}  // namespace nodes_test
