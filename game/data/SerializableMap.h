#pragma once

#include "game/data/Json.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace game {

// A small dictionary that keeps its entries in the order they were first added
// and is stored as two parallel arrays: {"m_keys": [...], "m_values": [...]}.
// The order is part of the stored form, so a replaced entry keeps its place.
// Lookups are linear; the catalogue maps hold a few dozen entries at most.
template <class K, class V> class SerializableMap {
public:
    using Entry = std::pair<K, V>;

    bool ContainsKey(const K& key) const { return FindEntry(key) != entries_.end(); }
    // Null when the key is absent; valid until the map changes.
    const V* Find(const K& key) const {
        auto it = FindEntry(key);
        return it == entries_.end() ? nullptr : &it->second;
    }
    V* Find(const K& key) {
        auto it = FindEntry(key);
        return it == entries_.end() ? nullptr : &it->second;
    }
    // Replaces the value in place when the key is there, else appends.
    void Set(const K& key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
        } else {
            entries_.emplace_back(key, std::move(value));
        }
    }
    // False when the key was absent.
    bool Remove(const K& key) {
        auto it = FindEntry(key);
        if (it == entries_.end()) {
            return false;
        }
        entries_.erase(it);
        return true;
    }
    void Clear() { entries_.clear(); }
    size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }

    // Insertion order.
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }

    bool operator==(const SerializableMap& other) const = default;

private:
    auto FindEntry(const K& key) const {
        return std::find_if(entries_.begin(), entries_.end(),
                            [&key](const Entry& e) { return e.first == key; });
    }
    auto FindEntry(const K& key) {
        return std::find_if(entries_.begin(), entries_.end(),
                            [&key](const Entry& e) { return e.first == key; });
    }

    std::vector<Entry> entries_;
};

template <class K, class V>

void to_json(Json& json, const SerializableMap<K, V>& map) {
    Json keys = Json::array();
    Json values = Json::array();
    for (const auto& [key, value] : map) {
        keys.push_back(key);
        values.push_back(value);
    }
    json = Json::object();
    json["m_keys"] = std::move(keys);
    json["m_values"] = std::move(values);
}

// A text that is not an object, entries of the wrong form, and two arrays that
// cannot be paired (one missing, lengths differ) throw: a map read as empty
// would leave the player owning nothing, not even the default items, so the
// caller's fallback to the defaults is the safer reading.
template <class K, class V> void from_json(const Json& json, SerializableMap<K, V>& map) {
    if (!json.is_object()) {
        throw std::invalid_argument("a stored map must be an object, got " + std::string(json.type_name()));
    }
    map.Clear();
    auto keys = json.find("m_keys");
    auto values = json.find("m_values");
    if (keys == json.end() || values == json.end() || !keys->is_array() || !values->is_array()) {
        throw std::invalid_argument("a stored map needs the arrays m_keys and m_values");
    }
    if (keys->size() != values->size()) {
        throw std::invalid_argument("m_keys and m_values differ in length");
    }
    SerializableMap<K, V> read;
    for (size_t i = 0; i < keys->size(); ++i) {
        read.Set((*keys)[i].template get<K>(), (*values)[i].template get<V>());
    }
    map = std::move(read);
}

} // namespace game
