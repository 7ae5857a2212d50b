#pragma once

#include "game/data/Json.h"

#include <array>
#include <cstddef>
#include <string>

namespace game {

// The stored shape every catalogue record shares (Frutty, Skin, Dance):
// {"type": int, "category": int, "locked": bool}, in that order, with no
// "category" for a record that has none. The stored text must not change.
template <class Record> void WriteCatalogueRecord(Json& json, const Record& record) {
    json = Json::object();
    json["type"] = static_cast<int>(record.type);
    if constexpr (requires { record.category; }) {
        json["category"] = static_cast<int>(record.category);
    }
    json["locked"] = record.locked;
}

// Throws on a missing member, a wrong type or a number that names no member.
template <class Record> void ReadCatalogueRecord(const Json& json, Record& record) {
    record.type = json.at("type").get<decltype(record.type)>();
    if constexpr (requires { record.category; }) {
        record.category = json.at("category").get<decltype(record.category)>();
    }
    record.locked = json.at("locked").get<bool>();
}

// The member names of an enumeration numbered 0 to N - 1, as the catalogue
// stores them.
template <std::size_t N> class EnumNames {
public:
    constexpr explicit EnumNames(const std::array<const char*, N>& names) : names_(names) {}

    constexpr bool Has(int value) const { return value >= 0 && value < static_cast<int>(N); }
    // "UNKNOWN" for a value that names no member.
    template <class E> std::string Of(E member) const {
        const int value = static_cast<int>(member);
        return Has(value) ? names_[value] : "UNKNOWN";
    }

private:
    std::array<const char*, N> names_;
};

} // namespace game
