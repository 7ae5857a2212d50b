/*
 * Checks an advert's state flags before passing work to the network, so calls made in the wrong
 * state do nothing.
 */
#include "engine/ads/Advert.h"

#include "engine/ads/AdNetwork.h"

namespace engine {

Advert::Advert(AdNetwork& network, AdvertKind kind, std::string unitId)
    : network_(network), kind_(kind), unitId_(std::move(unitId)) {
}

void Advert::Load() {
    if (loading_ || loaded_ || destroyed_) {
        return;
    }
    network_.StartLoad(*this);
}

void Advert::Show() {
    if (!loaded_ || destroyed_) {
        return;
    }
    network_.StartShow(*this);
}

// Only flags change here; the network drops the pending load at its next Update.
void Advert::Destroy() {
    destroyed_ = true;
    loading_ = false;
    loaded_ = false;
}

} // namespace engine
