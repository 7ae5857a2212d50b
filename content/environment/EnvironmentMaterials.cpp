/*
 * Turns each row of ENVIRONMENT_PALETTES into four materials and registers them under paths that
 * end in the environment's name from game::ToString. A row added to the table therefore gets its
 * materials with no change here.
 */
#include "content/environment/EnvironmentMaterials.h"

#include "content/environment/EnvironmentPalette.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"

namespace content {

void RegisterEnvironmentMaterials(engine::Resources& resources) {
    using engine::Material;
    for (const EnvironmentPalette& palette : ENVIRONMENT_PALETTES) {
        const std::string name = game::ToString(palette.type);

        // The horizon colour is the material's base colour and the top colour goes into a slot of
        // its own, so the sky shading has both ends of the gradient.
        auto sky = Material::Make(palette.skyHorizon, Material::Shading::SKY);
        sky->SetColor(Material::SKY_TOP_COLOR, palette.skyTop);
        sky->name = "Sphere/" + name;
        resources.Register("Prefabs/Materials/Sphere/" + name, sky);

        auto background = Material::Make(palette.background, Material::Shading::UNLIT);
        background->name = "Background/" + name;
        resources.Register("Prefabs/Materials/Background/" + name, background);

        auto top = Material::Make(palette.pedestalTop);
        top->name = "Cylinder/Top/" + name;
        top->specular = 0.3f;
        resources.Register("Prefabs/Materials/Cylinder/Top/" + name, top);

        auto bottom = Material::Make(palette.pedestalBottom);
        bottom->name = "Cylinder/Bottom/" + name;
        bottom->rim = 0.35f;
        resources.Register("Prefabs/Materials/Cylinder/Bottom/" + name, bottom);
    }
}

} // namespace content
