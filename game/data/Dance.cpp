#include "game/data/Dance.h"

namespace game {

void to_json(Json& json, const Dance& dance) {
    json = Json::object();
    json["type"] = static_cast<int>(dance.type);
    json["locked"] = dance.locked;
}

void from_json(const Json& json, Dance& dance) {
    dance.type = json.at("type").get<DanceType>();
    dance.locked = json.at("locked").get<bool>();
}

} // namespace game
