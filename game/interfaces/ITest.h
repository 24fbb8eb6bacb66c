#pragma once

namespace Game {

// The debug day-change hook of a service; the redeem controller collects every bound service that
// offers it.
class ITest {
public:
    virtual ~ITest() = default;
    virtual void NextDay() = 0;
};

}  // namespace Game
