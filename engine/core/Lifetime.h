#pragma once

#include <memory>

namespace engine {

// A watcher of something that can die: reads as dead once the owner's
// LifeToken is gone. Tweens, timers and callbacks hold one of these so that
// they never touch an object after it was destroyed.
class Lifetime {
public:
    Lifetime() = default;
    explicit Lifetime(std::weak_ptr<const void> watched) : watched_(std::move(watched)), bound_(true) {}

    // An unbound lifetime (default-constructed) is always alive: the callback
    // belongs to nobody and lives until it completes or is killed.
    bool Alive() const { return !bound_ || !watched_.expired(); }
    bool Bound() const { return bound_; }

private:
    std::weak_ptr<const void> watched_;
    bool bound_ = false;
};

// Held by whatever owns a lifetime; destroying (or resetting) it ends every watcher.
class LifeToken {
public:
    LifeToken() : token_(std::make_shared<char>(0)) {}
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;

    Lifetime Watch() const { return Lifetime(token_); }
    void End() { token_.reset(); }
    bool Ended() const { return !token_; }

private:
    std::shared_ptr<const void> token_;
};

} // namespace engine
