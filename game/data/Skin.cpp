/*
 * Converts skins and their two enumerations to and from text and JSON. The name tables serve
 * twice: they supply the printed names and decide which stored integers are accepted when reading.
 */
#include "game/data/Skin.h"

#include "game/data/CatalogueRecord.h"

namespace game {

namespace {

// Indexed by the enumeration's number, so the order must match Skin::Type: entry 6 is HAT1.
constexpr EnumNames<12> typeNames({
    "CLASSIC1",
    "CLASSIC2",
    "CLASSIC3",
    "CLASSIC4",
    "CLASSIC5",
    "CLASSIC6",
    "HAT1",
    "HAT2",
    "HAT3",
    "HAT4",
    "HAT5",
    "HAT6",
});
constexpr EnumNames<2> categoryNames({"CLASSIC", "HATS"});

} // namespace

std::string ToString(Skin::Type type) {
    return typeNames.Of(type);
}

std::string ToString(Skin::Category category) {
    return categoryNames.Of(category);
}

void to_json(Json& json, const Skin& skin) {
    WriteCatalogueRecord(json, skin);
}

void from_json(const Json& json, Skin& skin) {
    ReadCatalogueRecord(json, skin);
}

void from_json(const Json& json, Skin::Type& type) {
    type = ReadEnum<Skin::Type>(json, [](int value) { return typeNames.Has(value); });
}

void from_json(const Json& json, Skin::Category& category) {
    category = ReadEnum<Skin::Category>(json, [](int value) { return categoryNames.Has(value); });
}

} // namespace game
