#include "engine/core/HookList.h"

#include <algorithm>

namespace engine {

size_t HookList::Find(Order order) const {
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), order,
                                     [](const Entry& e, const Order& o) { return e.order < o; });
    return static_cast<size_t>(at - entries_.begin());
}

void HookList::Add(Component& component, Order order) {
    const size_t at = Find(order);
    if (at < entries_.size() && entries_[at].component == &component) {
        return;
    }
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), Entry{order, &component});
    if (at < next_) {
        ++next_;
    }
}

void HookList::Remove(Component& component, Order order) {
    const size_t at = Find(order);
    if (at >= entries_.size() || entries_[at].component != &component) {
        return;
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    if (at < next_) {
        --next_;
    }
}

void HookList::Clear() {
    entries_.clear();
    next_ = 0;
}

} // namespace engine
