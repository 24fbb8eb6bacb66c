#pragma once
// Shared by the tween tests: a virtual clock at 100 frames per second (10 ms a frame, so times in whole
// hundredths land exactly on frames) with a scene manager.

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/loop/MainLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"

class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() { loop.SetTargetFrameRate(100); }

    // Runs frames until the game clock reads ms.
    void RunTo(int ms) {
        while (loop.Now(Loop::TimeKind::Game) < int64_t{ms} * 1000) {
            loop.RunFrame();
        }
    }
    int NowMs() const { return static_cast<int>(loop.Now(Loop::TimeKind::Game) / 1000); }

    Loop::MainLoop loop;
    Scene::SceneManager scene{loop};
};
