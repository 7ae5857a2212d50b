#include "game/services/AdController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RunSingleton.h"
#include "game/data/ActionSystem.h"
#include "game/data/Eng.h"

namespace game {

engine::Ref<AdController> AdController::instance;

namespace {

bool Loaded(const std::shared_ptr<engine::Advert>& advert) {
    return advert && advert->IsLoaded();
}

// A load still under way is left to finish: replacing it would start the
// wait again, and a cool-down or a player's repeated presses shorter than
// the load delay would then never see an advert.
bool Loading(const std::shared_ptr<engine::Advert>& advert) {
    return advert && advert->IsLoading();
}

void Start(AdController::TimedRoutine& routine, int seconds) {
    routine.running = true;
    routine.remaining = seconds;
    routine.startFrame = Eng().time.FrameCount();
}

// True once the wait has ended (at most once per frame, however short the
// wait: a cool-down of 0 ticks every frame, never in a loop).
bool Advance(AdController::TimedRoutine& routine, double delta) {
    if (!routine.running || routine.startFrame == Eng().time.FrameCount()) {
        return false;
    }
    routine.remaining -= delta;
    if (routine.remaining > 1e-6) {
        return false;
    }
    routine.running = false;
    return true;
}

} // namespace

void AdController::OnCreate() {
    if (!engine::RegisterRunSingleton(*this, instance)) {
        return;
    }
    interstitialUnitId = Eng().ads.settings.interstitialUnitId;
    rewardedUnitId = Eng().ads.settings.rewardedUnitId;
}

void AdController::OnUpdate() {
    if (!IsLive()) {
        return;
    }
    const double delta = Eng().time.DeltaTime();
    if (Advance(interstitialRoutine, delta)) {
        StartInterstitialCooldown();
    }
    if (Advance(rewardedRoutine, delta)) {
        StartRewardedCooldown();
    }
}

void AdController::Initialize() {
    engine::Log::Debug("INITIALIZE ADS");
    engine::AdNetwork& network = Eng().ads;
    network.Initialize([] {});
    if (testModeEnabled) {
        network.SetTestDeviceIds({network.settings.testDeviceId});
    }
    LoadInterstitial();
    LoadRewarded();
    StartInterstitialCooldownRoutine();
    StartRewardedCooldownRoutine();
    adsInitialized = true;
}

void AdController::LoadInterstitial() {
    if ((Loaded(interstitial) && interstitialReady) || Loading(interstitial)) {
        return;
    }
    engine::Log::Debug("LOAD INTERSTITIAL");
    // The previous advert is dropped, not destroyed.
    interstitial = Eng().ads.CreateAdvert(engine::AdvertKind::INTERSTITIAL, interstitialUnitId);
    interstitial->Load();
    interstitial->onClosed.Add([this] { HandleInterstitialClosed(); }, GetLifetime());
}

void AdController::LoadRewarded() {
    if ((Loaded(rewardedAd) && rewardedReady) || Loading(rewardedAd)) {
        return;
    }
    engine::Log::Debug("LOAD REWARDED");
    rewardedAd = Eng().ads.CreateAdvert(engine::AdvertKind::REWARDED, rewardedUnitId);
    rewardedAd->Load();
    rewardedAd->onUserEarnedReward.Add([this] { HandleUserEarnedReward(); }, GetLifetime());
    rewardedAd->onClosed.Add([this] { HandleRewardedClosed(); }, GetLifetime());
}

bool AdController::IsInterstitialAvailable() const {
    return Loaded(interstitial) && interstitialReady;
}

bool AdController::IsRewardedAvailable() const {
    return Loaded(rewardedAd) && rewardedReady;
}

void AdController::ShowInterstitial() {
    if (!adsInitialized || !IsInterstitialAvailable()) {
        return;
    }
    StopInterstitialCooldownRoutine();
    StartInterstitialCooldownRoutine();
    interstitial->Show();
    interstitialReady = false;
}

void AdController::ShowRewarded(RewardedType type) {
    if (!adsInitialized) {
        return;
    }
    lastRewardedType = type;
    if (!IsRewardedAvailable()) {
        LoadRewarded();
        return;
    }
    // Either kind of advert holds the next interstitial back until its next tick.
    interstitialReady = false;
    rewardedAd->Show();
}

void AdController::StartInterstitialCooldownRoutine() {
    engine::Log::Debug("START INTERSTITIAL COOLDOWN: " + std::to_string(interstitialCooldown));
    Start(interstitialRoutine, interstitialCooldown);
}

void AdController::StopInterstitialCooldownRoutine() {
    interstitialRoutine.running = false;
}

void AdController::StartRewardedCooldownRoutine() {
    engine::Log::Debug("START REWARDED COOLDOWN: " + std::to_string(rewardedCooldown));
    Start(rewardedRoutine, rewardedCooldown);
}

void AdController::StartInterstitialCooldown() {
    engine::Log::Debug("INTERSTITIAL READY");
    interstitialReady = true;
    LoadInterstitial();
    StartInterstitialCooldownRoutine();
}

void AdController::StartRewardedCooldown() {
    engine::Log::Debug("REWARDED READY");
    rewardedReady = true;
    LoadRewarded();
    StartRewardedCooldownRoutine();
}

void AdController::HandleInterstitialClosed() {
    // The field keeps the destroyed advert; the next tick loads a new one.
    if (interstitial) {
        interstitial->Destroy();
    }
}

void AdController::HandleRewardedClosed() {
    LoadRewarded();
}

void AdController::HandleUserEarnedReward() {
    if (lastRewardedType == RewardedType::BOSS) {
        ActionSystem::onBossRewardEarned();
    } else if (lastRewardedType == RewardedType::CONTINUE) {
        ActionSystem::onContinueRewardEarned();
    }
    LoadRewarded();
}

} // namespace game
