#pragma once
// Desktop stand-in for the native component: simulated rewarded and interstitial ads, a banner, an
// attribution some time after "init", static device information, and analytics lines appended to
// "<data folder>/<analyticsFile>" as JSON lines.
//
// Its settings are the configuration text handed to "init" (JSON; every member optional):
//   {
//     "network": "desktop",                       // callbackInfo.network of every ad callback
//     "rewarded":     {"unitId": "...", "adsourceId": "...", "fillRate": 1.0, "loadDelayMs": 1000,
//     "playTimeMs": 5000}, "interstitial": {"unitId": "...", "adsourceId": "...", "fillRate": 1.0,
//     "loadDelayMs": 1000, "playTimeMs": 3000}, "banner":       {"unitId": "...", "adsourceId": "..."},
//     "attribution":  {"delayMs": 2000, "attrid": "", "network": "Organic", "campaign": "", "adgroup": "",
//     "creative": ""}, "staticInfo":   {"gameName": "...", "pn": "...", ...},   // the fields of
//     getStaticInfo; absent ones "" "analyticsFile": "analytics.jsonl"
//   }
// A text that is not a JSON object is logged and the defaults are used.
//
// Ads: after "init" each format loads for loadDelayMs, then fills with probability fillRate (a draw from
// the injected random source); an unfilled load retries after another delay. Showing a loaded rewarded
// ad sends onRewardedVideoAdPlayStart at once, then after playTimeMs onReward and
// onRewardedVideoAdPlayClosed; showing when none is loaded sends onRewardedVideoAdPlayFail. An
// interstitial sends onInterstitialAdShow, then onInterstitialAdClose. The next load starts when an ad
// closes. Times are the loop's unscaled time, so a game that sets the time scale to 0 while an ad plays
// still sees it end; on the virtual clock they are exact.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Random.h"
#include "platform/loop/MainLoop.h"
#include "platform/native/INativeComponent.h"

namespace Native {

class DesktopNativeComponent : public INativeComponent {
public:
    /// loop and random must outlive this object. dataFolder: where the analytics file goes (created on
    /// the first line); empty: Io::AppPaths::dataPath().
    DesktopNativeComponent(Loop::MainLoop& loop, Core::IRandom& random,
                           std::filesystem::path dataFolder = {});
    ~DesktopNativeComponent() override;

    void Call(std::string_view method, const NativeArgs& args = {}) override;
    bool CallBool(std::string_view method, const NativeArgs& args = {}) override;
    std::string CallString(std::string_view method, const NativeArgs& args = {}) override;

    bool IsInitialized() const;
    bool IsPaused() const;
    std::filesystem::path AnalyticsPath() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Native
