#pragma once

#include "engine/ui/UiEvent.h"

#include <memory>
#include <string>

namespace engine {

class AdNetwork;

enum class AdvertKind { INTERSTITIAL, REWARDED };

// One advert of the ad network for one placement (unit identifier): loaded
// once, shown once. Created by AdNetwork::CreateAdvert and shared with the
// network while a load or a show is under way, so dropping the last handle of
// the game's side never leaves the network with a dangling advert.
//
// Its events run on the main loop, in the network's step of the frame, never
// inside Show or the close button's click.
class Advert : public std::enable_shared_from_this<Advert> {
public:
    Advert(AdNetwork& network, AdvertKind kind, std::string unitId);
    Advert(const Advert&) = delete;
    Advert& operator=(const Advert&) = delete;

    AdvertKind Kind() const { return kind_; }
    const std::string& UnitId() const { return unitId_; }

    // Asks the network for an advert. It is loaded after the network's load
    // delay (real seconds) when the fill-rate draw finds one; otherwise it
    // stays unloaded and a later Load may try again. Ignored while a load is
    // pending, once loaded and after Destroy.
    void Load();
    bool IsLoaded() const { return loaded_; }
    bool IsLoading() const { return loading_; }
    // Shows a loaded advert full screen and pauses the game until it closes.
    // A shown advert is used up (no longer loaded). Ignored when not loaded or
    // while another advert is on screen.
    void Show();
    // Releases it: a pending load is dropped and it can never be shown.
    void Destroy();
    bool Destroyed() const { return destroyed_; }

    // After its close; for a rewarded advert whose countdown ran out,
    // onUserEarnedReward comes first.
    UiEvent<> onClosed;
    UiEvent<> onUserEarnedReward;

private:
    friend class AdNetwork;

    AdNetwork& network_;
    AdvertKind kind_;
    std::string unitId_;
    bool loading_ = false;
    double loadRemaining_ = 0.0; // real seconds until the pending load completes
    bool loaded_ = false;
    bool destroyed_ = false;
};

} // namespace engine
