#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The enabled members of one kind of render component, kept as components
// enable and disable so the renderer never searches the scene tree or
// allocates to find them. Removal swaps with the last entry.
template <class T> class RenderRegistry {
public:
    static void Add(T* item, int& index) {
        if (index >= 0) {
            return;
        }
        index = static_cast<int>(Items().size());
        Items().push_back(item);
    }
    static void Remove(T* item, int& index) {
        if (index < 0) {
            return;
        }
        std::vector<T*>& items = Items();
        T* last = items.back();
        items[index] = last;
        last->registryIndex_ = index;
        items.pop_back();
        index = -1;
    }
    static std::vector<T*>& Items() {
        // Never destroyed, so components of static lifetime can still leave it at exit.
        static auto* items = new std::vector<T*>();
        return *items;
    }
    static uint64_t NextSerial() {
        static uint64_t next = 0;
        return ++next;
    }
};

} // namespace engine
