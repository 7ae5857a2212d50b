#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// The components that may have one per-frame hook, kept in the order the
// hook runs in: objects in creation order, and within an object the order
// its components were added (each entry carries both as numbers). A pass
// over the list takes components added or removed meanwhile in its stride:
// one added ahead of the pass is visited by it, one added behind waits for
// the next, and removing one never skips another.
class HookList {
public:
    struct Order {
        uint64_t object = 0;
        uint64_t component = 0;
        auto operator<=>(const Order&) const = default;
    };

    // Adding a component already listed, or removing one not listed, does nothing.
    void Add(Component& component, Order order);
    void Remove(Component& component, Order order);
    void Clear();
    size_t Size() const { return entries_.size(); }

    // Calls `fn` on every listed component, in order.
    template <class Fn> void ForEach(Fn&& fn) {
        for (next_ = 0; next_ < entries_.size();) {
            fn(*entries_[next_++].component);
        }
        next_ = 0;
    }

private:
    struct Entry {
        Order order;
        Component* component = nullptr;
    };
    // First entry at or after `order`.
    size_t Find(Order order) const;

    std::vector<Entry> entries_;
    size_t next_ = 0; // during a pass: the entry visited next
};

} // namespace engine
