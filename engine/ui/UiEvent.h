#pragma once

#include "engine/core/Lifetime.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace engine {

// A widget's list of callbacks (a button's clicks, a text field's edits).
// Each callback may carry the lifetime of whoever added it and is skipped
// and dropped once that lifetime ends, so a listener destroyed before the
// widget is never called. Callbacks run in the order they were added and
// may add or remove callbacks (of this list too) while it is invoked; ones
// added during an Invoke first run at the next one.
template <class... Args> class UiEvent {
public:
    using Callback = std::function<void(Args...)>;

    // Returns an id for Remove.
    int Add(Callback callback, Lifetime life = {}) {
        const int id = nextId_++;
        entries_.push_back({id, std::move(callback), std::move(life)});
        return id;
    }
    void Remove(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { entries_.clear(); }
    // Callbacks whose lifetime has not ended.
    int Count() const {
        return static_cast<int>(
            std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.life.Alive(); }));
    }

    void Invoke(Args... args) {
        std::erase_if(entries_, [](const Entry& e) { return !e.life.Alive(); });
        // Walk ids, not the list: a callback may change the list under us.
        const int lastId = nextId_ - 1;
        for (int id = entries_.empty() ? lastId + 1 : entries_.front().id; id <= lastId;) {
            auto it =
                std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id >= id; });
            if (it == entries_.end() || it->id > lastId) {
                break;
            }
            id = it->id + 1;
            if (!it->life.Alive()) {
                continue;
            }
            Callback callback = it->callback; // the call may remove its own entry
            callback(args...);
        }
    }

private:
    struct Entry {
        int id;
        Callback callback;
        Lifetime life;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

} // namespace engine
