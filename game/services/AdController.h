#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace engine {
class Advert;
}

namespace game {

// The game's side of the advertising service: one interstitial and one
// rewarded advert kept loaded, each kind gated by a readiness flag that a
// repeating cool-down on game time sets, and a paid-out reward routed to the
// screen that asked for it. Idle until the analytics forwarder, once the
// remote configuration has arrived, calls Initialize.
//
// One per program run: the first copy survives scene loads, later copies
// destroy their own object. The cool-downs are its own clocks, not tweens,
// so the kill-all of a scene change does not end them; they stand still
// while the time scale is 0 (pause, an advert on screen).
class AdController : public engine::Component {
public:
    // What a rewarded advert is for.
    enum class RewardedType { CONTINUE = 0, QUEST = 1, BOSS = 2 };

    // A wait of game seconds that ends in the routine's body. The frame
    // that starts it does not count, so a wait of d ends d seconds after it.
    struct TimedRoutine {
        bool running = false;
        double remaining = 0.0;
        long startFrame = 0;
    };

    static engine::Ref<AdController> instance;

    int interstitialCooldown = 60; // seconds between interstitial readiness ticks
    int rewardedCooldown = 10;     // seconds between rewarded readiness ticks
    bool testModeEnabled = false;  // register the test device before the first loads
    bool adsInitialized = false;
    // From the ad network's settings when the controller is created.
    std::string interstitialUnitId;
    std::string rewardedUnitId;
    std::shared_ptr<engine::Advert> interstitial;
    std::shared_ptr<engine::Advert> rewardedAd;
    // The purpose of the last ShowRewarded, stored even when nothing showed.
    RewardedType lastRewardedType = RewardedType::CONTINUE;
    TimedRoutine interstitialRoutine;
    TimedRoutine rewardedRoutine;
    bool interstitialReady = false;
    bool rewardedReady = false; // never cleared once set

    // Starts the service, the first loads and both cool-downs.
    void Initialize();
    void LoadInterstitial();
    void LoadRewarded();
    // The advert exists, is loaded and its flag is set.
    bool IsInterstitialAvailable() const;
    bool IsRewardedAvailable() const;
    // Shows the interstitial when available and restarts its cool-down.
    void ShowInterstitial();
    // Shows the rewarded advert when available; otherwise only loads one.
    // The caller is not told either way: the payout calls the screen.
    void ShowRewarded(RewardedType type);

    void StartInterstitialCooldownRoutine();
    void StopInterstitialCooldownRoutine();
    void StartRewardedCooldownRoutine();
    // The routines' bodies, run when their wait ends: flag, reload, restart.
    void StartInterstitialCooldown();
    void StartRewardedCooldown();

    // The advertising service's events.
    void HandleInterstitialClosed();
    void HandleRewardedClosed();
    void HandleUserEarnedReward();

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    bool IsLive() const { return instance.Get() == this; }
};

} // namespace game
