#include "game/data/Frutty.h"

#include <array>

namespace game {

namespace {

constexpr std::array<const char*, 19> typeNames = {
    "TOMATO",  "APPLE",   "LEMON", "APRICOT",  "BANANA",    "CARROT",    "CHERRY",
    "COCONUT", "MANGO",   "MELON", "PEACH",    "RASPBERRY", "PERSIMMON", "GRAPE",
    "ORANGE",  "PAPRIKA", "PEAR",  "CUCUMBER", "KIWI",
};
constexpr std::array<const char*, 4> categoryNames = {"CLASSIC", "GIANTS", "SPEEDY", "LEGENDARY"};

bool IsType(int value) {
    return (value >= 0 && value < static_cast<int>(typeNames.size())) ||
           value == static_cast<int>(Frutty::Type::UNDEFINED);
}

bool IsCategory(int value) {
    return value >= 0 && value < static_cast<int>(categoryNames.size());
}

} // namespace

std::string ToString(Frutty::Type type) {
    const int value = static_cast<int>(type);
    if (type == Frutty::Type::UNDEFINED) {
        return "UNDEFINED";
    }
    return IsType(value) ? typeNames[value] : "UNKNOWN";
}

std::string ToString(Frutty::Category category) {
    const int value = static_cast<int>(category);
    return IsCategory(value) ? categoryNames[value] : "UNKNOWN";
}

void to_json(Json& json, const Frutty& frutty) {
    json = Json::object();
    json["type"] = static_cast<int>(frutty.type);
    json["category"] = static_cast<int>(frutty.category);
    json["locked"] = frutty.locked;
}

void from_json(const Json& json, Frutty& frutty) {
    frutty.type = json.at("type").get<Frutty::Type>();
    frutty.category = json.at("category").get<Frutty::Category>();
    frutty.locked = json.at("locked").get<bool>();
}

void from_json(const Json& json, Frutty::Type& type) {
    type = ReadEnum<Frutty::Type>(json, IsType);
}

void from_json(const Json& json, Frutty::Category& category) {
    category = ReadEnum<Frutty::Category>(json, IsCategory);
}

} // namespace game
