#pragma once

#include "engine/core/Lifetime.h"

#include <functional>
#include <utility>

namespace game {

// An event with one handler: a new subscriber replaces the previous one.
// Raising with no handler, or after the bound subscriber died, does nothing.
template <class... Args> class SingleEvent {
public:
    using Handler = std::function<void(Args...)>;

    // A handler that belongs to nobody: it runs until it is replaced.
    SingleEvent& operator=(Handler handler) {
        handler_ = std::move(handler);
        owner_ = {};
        return *this;
    }
    // A handler that stops running once `owner` has died (pass the
    // subscriber's GetLifetime()), so a subscriber of an unloaded scene is
    // never called. Replaces both handler and owner.
    void Assign(Handler handler, engine::Lifetime owner) {
        handler_ = std::move(handler);
        owner_ = std::move(owner);
    }
    void Clear() { *this = Handler{}; }

    // Runs the handler synchronously. It may assign a new handler meanwhile;
    // the running call finishes on its own copy.
    void operator()(Args... args) const {
        if (!handler_ || !owner_.Alive()) {
            return;
        }
        Handler running = handler_;
        running(args...);
    }

    // A handler is set and its owner (if any) is alive.
    bool HasHandler() const { return handler_ && owner_.Alive(); }

private:
    Handler handler_;
    engine::Lifetime owner_;
};

} // namespace game
