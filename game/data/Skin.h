#pragma once

#include "game/data/Json.h"
#include "game/data/SerializableMap.h"

#include <string>

namespace game {

// A catalogue record of a character look. `locked` only says whether the skin
// is owned on a fresh install; ownership afterwards is membership in a SkinMap.
class Skin {
public:
    // CLASSIC* name body materials, HAT* name the hat objects on a character.
    // The numbers are stored in the player's progress: never renumber.
    enum class Type : int {
        CLASSIC1 = 0,
        CLASSIC2 = 1,
        CLASSIC3 = 2,
        CLASSIC4 = 3,
        CLASSIC5 = 4,
        CLASSIC6 = 5,
        HAT1 = 6,
        HAT2 = 7,
        HAT3 = 8,
        HAT4 = 9,
        HAT5 = 10,
        HAT6 = 11,
    };
    enum class Category : int { CLASSIC = 0, HATS = 1 };

    Skin() = default;
    Skin(Type type, Category category, bool locked) : type(type), category(category), locked(locked) {}

    bool operator==(const Skin& other) const = default;

    Type type = Type::CLASSIC1;
    Category category = Category::CLASSIC;
    bool locked = false;
};

// Owned skins: a key present means the player owns that skin.
using SkinMap = SerializableMap<Skin::Type, Skin>;

// Member names ("HAT3", "HATS"); "UNKNOWN" for a value that names no member.
std::string ToString(Skin::Type type);
std::string ToString(Skin::Category category);

// Stored as {"type": int, "category": int, "locked": bool}, in that order.
void to_json(Json& json, const Skin& skin);
// Throws on a missing member, a wrong type or a number that names no member.
void from_json(const Json& json, Skin& skin);
void from_json(const Json& json, Skin::Type& type);
void from_json(const Json& json, Skin::Category& category);

} // namespace game
