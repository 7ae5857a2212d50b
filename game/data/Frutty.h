#pragma once

#include "game/data/Json.h"
#include "game/data/SerializableMap.h"

#include <string>

namespace game {

// A catalogue record of a throwable fruit or vegetable. `locked` only says
// whether the item is owned on a fresh install; ownership afterwards is
// membership in a ThrowableMap.
class Frutty {
public:
    // The member name is also the name of the frutty's resources. The numbers
    // are stored in the player's progress: never renumber.
    enum class Type : int {
        TOMATO = 0,
        APPLE = 1,
        LEMON = 2,
        APRICOT = 3,
        BANANA = 4,
        CARROT = 5,
        CHERRY = 6,
        COCONUT = 7,
        MANGO = 8,
        MELON = 9,
        PEACH = 10,
        RASPBERRY = 11,
        PERSIMMON = 12,
        GRAPE = 13,
        ORANGE = 14,
        PAPRIKA = 15,
        PEAR = 16,
        CUCUMBER = 17,
        KIWI = 18,
        UNDEFINED = 1000, // no frutty
    };
    enum class Category : int { CLASSIC = 0, GIANTS = 1, SPEEDY = 2, LEGENDARY = 3 };

    Frutty() = default;
    Frutty(Type type, Category category, bool locked) : type(type), category(category), locked(locked) {}

    bool operator==(const Frutty& other) const = default;

    Type type = Type::TOMATO;
    Category category = Category::CLASSIC;
    bool locked = false;
};

// Owned frutties: a key present means the player owns that frutty.
using ThrowableMap = SerializableMap<Frutty::Type, Frutty>;

// Member names ("TOMATO", "GIANTS"); "UNKNOWN" for a value that names no member.
std::string ToString(Frutty::Type type);
std::string ToString(Frutty::Category category);

// Stored as {"type": int, "category": int, "locked": bool}, in that order.
void to_json(Json& json, const Frutty& frutty);
// Throws on a missing member, a wrong type or a number that names no member.
void from_json(const Json& json, Frutty& frutty);
void from_json(const Json& json, Frutty::Type& type);
void from_json(const Json& json, Frutty::Category& category);

} // namespace game
