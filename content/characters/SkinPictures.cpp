#include "content/characters/SkinPictures.h"

#include "content/characters/Hats.h"
#include "content/characters/SkinMaterials.h"
#include "engine/core/Assert.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshPainter.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>

namespace content {

namespace {

using engine::MeshFactory;
using engine::MeshPainter;

constexpr int PICTURE_PIXELS = 180;
constexpr glm::vec4 SKIN_TONE{0.98f, 0.78f, 0.62f, 1};
constexpr glm::vec4 HAIR{0.32f, 0.2f, 0.12f, 1};

// Scales first and moves second, so the scale leaves the position as given.
glm::mat4 At(glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f)) {
    return glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
}

// Head and shoulders in the outfit's shirt.
std::vector<uint8_t> PaintBust(glm::vec4 shirt) {
    static const auto torso =
        MeshFactory::Box(engine::BoxDef{.size = {0.86f, 0.8f, 0.5f}, .bevel = 0.2f, .bevelSegments = 3});
    static const auto shoulders = MeshFactory::Capsule({.radius = 0.19f, .height = 1.04f, .segments = 20});
    static const auto head = MeshFactory::UvSphere({.radius = 0.31f, .segments = 20, .rings = 14});
    static const auto hair = MeshFactory::UvSphere({.radius = 0.32f, .segments = 20, .rings = 14});
    static const auto collar = MeshFactory::Cylinder({.radius = 0.13f, .height = 0.12f, .segments = 16});
    const glm::mat4 across = glm::rotate(At({0, -0.02f, 0}), glm::radians(90.0f), glm::vec3(0, 0, 1));
    return MeshPainter::Paint({{torso.get(), At({0, -0.36f, 0}), shirt},
                               {shoulders.get(), across, shirt},
                               {collar.get(), At({0, 0.2f, 0}), SKIN_TONE},
                               {head.get(), At({0, 0.52f, 0}), SKIN_TONE},
                               {hair.get(), At({0, 0.62f, -0.05f}, {1, 0.8f, 1}), HAIR}},
                              {.size = PICTURE_PIXELS, .viewEuler = {10, 20, 0}})
        ->Pixels();
}

std::vector<uint8_t> PaintHat(int index) {
    return MeshPainter::Paint({{HatMesh(index).get(), glm::mat4(1.0f), glm::vec4(1.0f)}},
                              {.size = PICTURE_PIXELS, .viewEuler = {18, 25, 0}, .margin = 0.06f})
        ->Pixels();
}

} // namespace

std::shared_ptr<const engine::Sprite> SkinPicture(game::Skin::Type type) {
    static std::array<std::shared_ptr<const engine::Sprite>, SKIN_LOOKS.size()> pictures;
    auto& picture = pictures[static_cast<size_t>(type)];
    if (!picture) {
        const int hat = static_cast<int>(type) - static_cast<int>(game::Skin::Type::HAT1);
        const SkinLook& look = SKIN_LOOKS[static_cast<size_t>(type)];
        FRUTTY_ASSERT(look.type == type, "SKIN_LOOKS is in Skin::Type order");
        picture = engine::Sprite::Painted(PICTURE_PIXELS, PICTURE_PIXELS, [hat, shirt = look.shirt] {
            return hat >= 0 ? PaintHat(hat) : PaintBust(shirt);
        });
    }
    return picture;
}

void RegisterSkinPictures(engine::Resources& resources) {
    for (const SkinLook& look : SKIN_LOOKS) {
        // A template already registered under this name is kept, so one meant to replace the
        // painted picture must be registered earlier.
        if (resources.HasTemplate("Prefabs/Skins/Sprites/" + game::ToString(look.type))) {
            continue;
        }
        // Captured by value, since the builder can run after this loop has ended.
        const game::Skin::Type type = look.type;
        resources.RegisterTemplate("Prefabs/Skins/Sprites/" + game::ToString(type),
                                   [type](engine::SceneObject& root) {
                                       auto& rect = root.Add<engine::RectTransform>();
                                       rect.anchorMin = {0, 0};
                                       rect.anchorMax = {1, 1};
                                       // With the anchors on the parent's corners, the negative
                                       // size makes the picture 50 narrower and 40 shorter than
                                       // its parent.
                                       rect.sizeDelta = {-50, -40};
                                       rect.anchoredPosition = {0, 4};
                                       auto& image = root.Add<engine::Image>();
                                       // Painted once per run; every cell copy shares the picture.
                                       image.sprite = SkinPicture(type);
                                       image.preserveAspect = true;
                                       image.raycastTarget = false;
                                   });
    }
}

} // namespace content
