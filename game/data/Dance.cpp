/*
 * Converts a dance to and from JSON through the shared record templates, without a category.
 */
#include "game/data/Dance.h"

#include "game/data/CatalogueRecord.h"

namespace game {

void to_json(Json& json, const Dance& dance) {
    WriteCatalogueRecord(json, dance);
}

void from_json(const Json& json, Dance& dance) {
    ReadCatalogueRecord(json, dance);
}

} // namespace game
