/*
 * Stores a material's named properties in a list searched by exact name. Setters go through Set,
 * which keeps one entry per name, and getters through Find, so a property can be read as another
 * type than it was written.
 */
#include "engine/render/Material.h"

#include <cmath>

namespace engine {

const Material::Property* Material::Find(std::string_view property) const {
    for (const Property& p : properties_) {
        if (p.name == property) {
            return &p;
        }
    }
    return nullptr;
}

void Material::Set(std::string_view property, Kind kind, const glm::vec4& value, int integer) {
    for (Property& p : properties_) {
        if (p.name == property) {
            p.kind = kind;
            p.value = value;
            p.integer = integer;
            return;
        }
    }
    properties_.push_back({std::string(property), kind, value, integer});
}

void Material::SetFloat(std::string_view property, float value) {
    Set(property, Kind::FLOAT, glm::vec4(value));
}

float Material::GetFloat(std::string_view property, float fallback) const {
    const Property* p = Find(property);
    return p ? p->value.x : fallback;
}

void Material::SetInt(std::string_view property, int value) {
    // Kept twice: the float copy lets GetFloat and GetColor read it, while `integer` stays exact
    // above 2^24, where floats skip whole numbers.
    Set(property, Kind::INT, glm::vec4(static_cast<float>(value)), value);
}

int Material::GetInt(std::string_view property, int fallback) const {
    const Property* p = Find(property);
    if (!p) {
        return fallback;
    }
    // Other kinds round x to the nearest int, halves away from zero: 2.5 reads as 3.
    return p->kind == Kind::INT ? p->integer : static_cast<int>(std::lround(p->value.x));
}

void Material::SetColor(std::string_view property, const glm::vec4& value) {
    Set(property, Kind::COLOR, value);
}

glm::vec4 Material::GetColor(std::string_view property, const glm::vec4& fallback) const {
    const Property* p = Find(property);
    return p ? p->value : fallback;
}

bool Material::HasProperty(std::string_view property) const {
    return Find(property) != nullptr;
}

} // namespace engine
