#pragma once

namespace Game {

// The state of one day cell of the 7-day sign-in.
enum class ESignStaus {
    ESignSuc = 0,    // signed
    ESignFail = 1,   // signable by watching a rewarded ad (never given by the daily record)
    ESignCannt = 2,  // cannot be signed now
    ESignToday = 3,  // can be signed now
};

}  // namespace Game
