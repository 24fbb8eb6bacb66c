#pragma once
// BoardRig as a test fixture: board_Fakes.h stand-ins unless the fixture asks for the real parts.

#include <gtest/gtest.h>

#include "board_Rig.h"

namespace BoardTest {

class BoardFixture : public ::testing::Test, public BoardRig {
protected:
    explicit BoardFixture(bool realParts = false) : BoardRig(realParts) {}
};

}  // namespace BoardTest
