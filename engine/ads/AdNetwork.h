#pragma once

#include "engine/ads/Advert.h"
#include "engine/core/Random.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Audio;
class Time;
class Trace;
class Tweens;

// The local stand-in for an advertising service: adverts for placement
// identifiers, loads that complete after a delay with a fill rate, and a
// full-screen advert that the game draws itself (it watches Shown()) and
// closes through CloseShown(). A shown advert pauses the game. Every step is
// traced as {"event":"ad","kind":...,"action":"load"|"loaded"|"show"|"close"|"reward"}.
//
// Draws come from its own source, seeded from the engine's seed, so that
// adverts are repeatable under a seed without moving the game's own draws.
class AdNetwork {
public:
    // Every identifier, delay and countdown of the service, in one place.
    struct Settings {
        std::string interstitialUnitId = "house-pub-7301554862/1001";
        std::string rewardedUnitId = "house-pub-7301554862/1002";
        // The identifier this device reports; a device listed as a test
        // device gets test adverts, which always fill and carry a badge.
        std::string deviceId = "5D1C3A9E07B24F68A1E9C2D47B30F8A6";
        std::string testDeviceId = "5D1C3A9E07B24F68A1E9C2D47B30F8A6";
        float loadDelay = 1.5f; // real seconds from Load to loaded
        float fillRate = 0.9f;  // chance that a load finds an advert, 0..1
        // Real seconds an advert runs: an interstitial can be closed after
        // its countdown, a rewarded advert pays when closed after its own.
        float interstitialCountdown = 5.0f;
        float rewardedCountdown = 15.0f;
    };

    // What is on screen, for the view that draws it.
    struct Showing {
        AdvertKind kind = AdvertKind::INTERSTITIAL;
        float duration = 0.0f;  // the countdown's length, seconds
        float remaining = 0.0f; // seconds left of the countdown, 0 once it ran out
        bool closable = false;  // the close button may be used now
        bool test = false;      // a test advert (shown to a test device)
        bool held = false;      // the countdown stands still (HoldShown)
    };

    AdNetwork(Time& time, Tweens& tweens, Audio& audio, Trace& trace);

    Settings settings;
    void Seed(uint64_t seed);

    // Starts the service; `onComplete` runs at the network's next step.
    void Initialize(std::function<void()> onComplete);
    bool Initialized() const { return initialized_; }
    // The request configuration: the devices that get test adverts.
    void SetTestDeviceIds(std::vector<std::string> ids);
    bool IsTestDevice() const;

    std::shared_ptr<Advert> CreateAdvert(AdvertKind kind, const std::string& unitId);

    // The advert on screen, or null.
    const Showing* Shown() const { return shown_ ? &showing_ : nullptr; }
    // The close button: ends the advert on screen when it may be closed. A
    // rewarded advert closed before its countdown ran out pays nothing.
    void CloseShown();
    // Stops (true) or restarts the countdown of the advert on screen, as a
    // video pauses while its viewer is asked whether to close it.
    void HoldShown(bool hold);

    // The network's step of the frame (real seconds): completes loads,
    // counts the advert on screen down and delivers the queued events.
    void Update(float unscaledDelta);

private:
    friend class Advert;

    void StartLoad(Advert& advert);
    void StartShow(Advert& advert);
    void Finish(Advert& advert);
    // The one place where a shown advert stops the game and lets it go on.
    void PauseGame();
    void ResumeGame();
    void Emit(const Advert& advert, const char* action) const;

    Time& time_;
    Tweens& tweens_;
    Audio& audio_;
    Trace& trace_;
    Random random_;
    bool initialized_ = false;
    std::vector<std::string> testDeviceIds_;
    std::vector<std::shared_ptr<Advert>> loading_;
    std::shared_ptr<Advert> shown_;
    Showing showing_;
    float pausedTimeScale_ = 1.0f;
    // Events for the main loop, delivered at the next Update.
    std::vector<std::function<void()>> queue_;
};

} // namespace engine
