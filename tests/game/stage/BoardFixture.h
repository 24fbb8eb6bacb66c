#pragma once
// BoardRig as a test fixture: BoardFakes.h stand-ins unless the fixture asks for the real parts.

#include <gtest/gtest.h>

#include "BoardRig.h"

namespace BoardTest {

class BoardFixture : public ::testing::Test, public BoardRig {
protected:
    explicit BoardFixture(bool realParts = false) : BoardRig(realParts) {}
};

}  // namespace BoardTest
