/*
 * Makes one material for each row of SKIN_LOOKS, coloured with its shirt, and registers it under a
 * path that ends in the skin type's name.
 */
#include "content/characters/SkinMaterials.h"

#include "engine/render/Material.h"
#include "engine/resources/Resources.h"

namespace content {

void RegisterSkinMaterials(engine::Resources& resources) {
    for (const SkinLook& look : SKIN_LOOKS) {
        const std::string name = game::ToString(look.type);
        auto material = engine::Material::Make(look.shirt);
        material->name = "Skins/" + name;
        material->specular = 0.2f;
        material->rim = 0.3f;
        resources.Register("Prefabs/Skins/" + name, material);
    }
}

} // namespace content
