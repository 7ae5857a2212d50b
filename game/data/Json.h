#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace game {

// The game's JSON type. Ordered, so that a stored record keeps its members in
// declaration order and the stored text reads the same from run to run.
using Json = nlohmann::ordered_json;

// Reads an enumeration stored as its integer. Anything else, and an integer
// that names no member, throws: stored text like that is damaged, and the
// caller's fallback (a default item) is safer than an item that does not exist.
template <class E, class IsMember> E ReadEnum(const Json& json, IsMember isMember) {
    if (!json.is_number_integer()) {
        throw std::invalid_argument("enumeration value must be an integer, got " + json.dump());
    }
    const long long value = json.get<long long>();
    if (value < -2147483648LL || value > 2147483647LL || !isMember(static_cast<int>(value))) {
        throw std::out_of_range("no enumeration member " + json.dump());
    }
    return static_cast<E>(value);
}

} // namespace game
