#include "game/data/Skin.h"

#include <array>

namespace game {

namespace {

constexpr std::array<const char*, 12> typeNames = {
    "CLASSIC1", "CLASSIC2", "CLASSIC3", "CLASSIC4", "CLASSIC5", "CLASSIC6",
    "HAT1",     "HAT2",     "HAT3",     "HAT4",     "HAT5",     "HAT6",
};
constexpr std::array<const char*, 2> categoryNames = {"CLASSIC", "HATS"};

bool IsType(int value) {
    return value >= 0 && value < static_cast<int>(typeNames.size());
}
bool IsCategory(int value) {
    return value >= 0 && value < static_cast<int>(categoryNames.size());
}

} // namespace

std::string ToString(Skin::Type type) {
    const int value = static_cast<int>(type);
    return IsType(value) ? typeNames[value] : "UNKNOWN";
}

std::string ToString(Skin::Category category) {
    const int value = static_cast<int>(category);
    return IsCategory(value) ? categoryNames[value] : "UNKNOWN";
}

void to_json(Json& json, const Skin& skin) {
    json = Json::object();
    json["type"] = static_cast<int>(skin.type);
    json["category"] = static_cast<int>(skin.category);
    json["locked"] = skin.locked;
}

void from_json(const Json& json, Skin& skin) {
    skin.type = json.at("type").get<Skin::Type>();
    skin.category = json.at("category").get<Skin::Category>();
    skin.locked = json.at("locked").get<bool>();
}

void from_json(const Json& json, Skin::Type& type) {
    type = ReadEnum<Skin::Type>(json, IsType);
}

void from_json(const Json& json, Skin::Category& category) {
    category = ReadEnum<Skin::Category>(json, IsCategory);
}

} // namespace game
