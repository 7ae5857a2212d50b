#include "engine/ads/AdNetwork.h"

#include "engine/audio/Audio.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace engine {

namespace {

// Keeps the advert draws apart from the game's own sequence under the same seed.
constexpr uint64_t SEED_SALT = 0xad5eed0fULL;

const char* KindName(AdvertKind kind) {
    return kind == AdvertKind::REWARDED ? "rewarded" : "interstitial";
}

} // namespace

AdNetwork::AdNetwork(Time& time, Tweens& tweens, Audio& audio, Trace& trace)
    : time_(time), tweens_(tweens), audio_(audio), trace_(trace) {
}

void AdNetwork::Seed(uint64_t seed) {
    random_.Seed(seed ^ SEED_SALT);
}

void AdNetwork::Initialize(std::function<void()> onComplete) {
    initialized_ = true;
    if (onComplete) {
        queue_.push_back(std::move(onComplete));
    }
}

void AdNetwork::SetTestDeviceIds(std::vector<std::string> ids) {
    testDeviceIds_ = std::move(ids);
    if (IsTestDevice()) {
        Log::Info("ads: this device gets test adverts");
    }
}

bool AdNetwork::IsTestDevice() const {
    return std::find(testDeviceIds_.begin(), testDeviceIds_.end(), settings.deviceId) != testDeviceIds_.end();
}

std::shared_ptr<Advert> AdNetwork::CreateAdvert(AdvertKind kind, const std::string& unitId) {
    return std::make_shared<Advert>(*this, kind, unitId);
}

// Doesn't check for a pending load; Advert::Load does that first. The list's shared pointer keeps
// the advert alive during the delay, which requires that it was created through CreateAdvert.
void AdNetwork::StartLoad(Advert& advert) {
    advert.loading_ = true;
    advert.loadRemaining_ = settings.loadDelay;
    loading_.push_back(advert.shared_from_this());
    Emit(advert, "load");
}

void AdNetwork::StartShow(Advert& advert) {
    if (shown_) {
        Log::Write("ads: an advert is already on screen; the second show is ignored");
        return;
    }
    // Cleared only after the check above, so an ignored show leaves the advert loaded for another
    // try.
    advert.loaded_ = false;
    shown_ = advert.shared_from_this();
    const bool rewarded = advert.kind_ == AdvertKind::REWARDED;
    const float countdown = rewarded ? settings.rewardedCountdown : settings.interstitialCountdown;
    // A rewarded advert can be closed at once, though without pay; an interstitial only after its
    // countdown, or immediately if that is zero or less.
    showing_ = {.kind = advert.kind_,
                .duration = countdown,
                .remaining = std::max(countdown, 0.0f),
                .closable = rewarded || countdown <= 0.0f,
                .test = IsTestDevice()};
    PauseGame();
    Emit(advert, "show");
}

void AdNetwork::CloseShown() {
    if (!shown_ || !showing_.closable) {
        return;
    }
    // The local pointer and the queued lambdas keep the advert alive after shown_ is emptied.
    std::shared_ptr<Advert> advert = std::move(shown_);
    shown_.reset();
    ResumeGame();
    Emit(*advert, "close");
    if (advert->kind_ == AdvertKind::REWARDED && showing_.remaining <= 0.0f) {
        Emit(*advert, "reward");
        queue_.push_back([advert] { advert->onUserEarnedReward.Invoke(); });
    }
    queue_.push_back([advert] { advert->onClosed.Invoke(); });
}

void AdNetwork::HoldShown(bool hold) {
    if (shown_) {
        showing_.held = hold;
    }
}

void AdNetwork::Update(float unscaledDelta) {
    if (shown_ && !showing_.held) {
        showing_.remaining = std::max(0.0f, showing_.remaining - unscaledDelta);
        if (showing_.remaining <= 0.0f) {
            showing_.closable = true;
        }
    }
    // Loads finishing this step; a destroyed advert's load is dropped.
    std::vector<std::shared_ptr<Advert>> done;
    std::erase_if(loading_, [&](const std::shared_ptr<Advert>& advert) {
        if (!advert->loading_) {
            return true;
        }
        advert->loadRemaining_ -= unscaledDelta;
        if (advert->loadRemaining_ > 1e-6) {
            return false;
        }
        done.push_back(advert);
        return true;
    });
    for (const std::shared_ptr<Advert>& advert : done) {
        Finish(*advert);
    }
    // Handlers may queue more (a reload, say); those wait for the next step.
    std::vector<std::function<void()>> events;
    events.swap(queue_);
    for (const auto& event : events) {
        event();
    }
}

void AdNetwork::Finish(Advert& advert) {
    advert.loading_ = false;
    if (IsTestDevice() || settings.fillRate >= 1.0f || random_.Value() < settings.fillRate) {
        advert.loaded_ = true;
        Emit(advert, "loaded");
    } else {
        Log::Debug(std::string("ads: no ") + KindName(advert.kind_) + " advert to fill " + advert.unitId_);
    }
}

// A second pause before resuming would save zero as the scale to restore; StartShow's check of
// shown_ prevents that.
void AdNetwork::PauseGame() {
    pausedTimeScale_ = time_.TimeScale();
    time_.SetTimeScale(0.0f);
    tweens_.PauseAll();
    audio_.PauseAll();
}

void AdNetwork::ResumeGame() {
    time_.SetTimeScale(pausedTimeScale_);
    tweens_.ResumeAll();
    audio_.ResumeAll();
}

void AdNetwork::Emit(const Advert& advert, const char* action) const {
    trace_.Emit("ad", {{"kind", KindName(advert.kind_)}, {"action", action}});
}

} // namespace engine
