/*
 * Turns frutties, their types and their categories into names and JSON. Reading a record reads its
 * type and category through the overloads below, so a bad number in either makes the whole record
 * throw.
 */
#include "game/data/Frutty.h"

#include "game/data/CatalogueRecord.h"

namespace game {

namespace {

// Position is the stored number: index 13 must be GRAPE.
constexpr EnumNames<19> typeNames({
    "TOMATO",  "APPLE",   "LEMON", "APRICOT",  "BANANA",    "CARROT",    "CHERRY",
    "COCONUT", "MANGO",   "MELON", "PEACH",    "RASPBERRY", "PERSIMMON", "GRAPE",
    "ORANGE",  "PAPRIKA", "PEAR",  "CUCUMBER", "KIWI",
});
constexpr EnumNames<4> categoryNames({"CLASSIC", "GIANTS", "SPEEDY", "LEGENDARY"});

} // namespace

std::string ToString(Frutty::Type type) {
    // UNDEFINED is 1000, far outside the table, so it is handled before the lookup.
    return type == Frutty::Type::UNDEFINED ? "UNDEFINED" : typeNames.Of(type);
}

std::string ToString(Frutty::Category category) {
    return categoryNames.Of(category);
}

void to_json(Json& json, const Frutty& frutty) {
    WriteCatalogueRecord(json, frutty);
}

void from_json(const Json& json, Frutty& frutty) {
    ReadCatalogueRecord(json, frutty);
}

void from_json(const Json& json, Frutty::Type& type) {
    type = ReadEnum<Frutty::Type>(json, [](int value) {
        // UNDEFINED is accepted too, although the table has no entry for it.
        return typeNames.Has(value) || value == static_cast<int>(Frutty::Type::UNDEFINED);
    });
}

void from_json(const Json& json, Frutty::Category& category) {
    category = ReadEnum<Frutty::Category>(json, [](int value) { return categoryNames.Has(value); });
}

} // namespace game
