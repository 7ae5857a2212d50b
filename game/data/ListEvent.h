#pragma once

#include "engine/core/Lifetime.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace game {

// An event with a list of handlers, raised in the order they were added.
// Functions cannot be compared, so each handler is added under a key (the
// subscriber's address) and removed by that key.
template <class... Args> class ListEvent {
public:
    using Handler = std::function<void(Args...)>;

    // Appends. With `owner` bound (the subscriber's GetLifetime()) the handler
    // is skipped and dropped once the owner has died, should it forget to
    // remove itself.
    void Add(const void* key, Handler handler, engine::Lifetime owner = {}) {
        entries_.push_back(
            Entry{nextId_++, key, std::make_shared<const Handler>(std::move(handler)), std::move(owner)});
    }
    // Takes out the most recently added handler with that key; false (and no
    // change) when there is none.
    bool Remove(const void* key) {
        auto it =
            std::find_if(entries_.rbegin(), entries_.rend(), [key](const Entry& e) { return e.key == key; });
        if (it == entries_.rend()) {
            return false;
        }
        entries_.erase(std::next(it).base());
        return true;
    }

    // Runs the handlers synchronously. A handler added during the raise runs
    // from the next raise on; one removed during the raise is not called.
    void operator()(Args... args) {
        std::erase_if(entries_, [](const Entry& e) { return !e.owner.Alive(); });
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& entry : snapshot) {
            if (!StillAdded(entry.id) || !entry.owner.Alive()) {
                continue;
            }
            if (*entry.handler) {
                (*entry.handler)(args...);
            }
        }
    }

    // Handlers added and not removed; those of dead owners go at the next raise.
    size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        uint64_t id;
        const void* key;
        // Shared so a handler that removes itself is not destroyed while it runs.
        std::shared_ptr<const Handler> handler;
        engine::Lifetime owner;
    };
    bool StillAdded(uint64_t id) const {
        return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    }

    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
};

} // namespace game
