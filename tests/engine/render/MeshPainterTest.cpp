/*
 * Paints mesh parts into a sprite and reads single pixels back, to check which part is in front,
 * how the picture fits its margin and where it stays transparent. An empty part list must give a
 * null sprite.
 */
#include "engine/render/MeshPainter.h"
#include "engine/core/Log.h"
#include "engine/render/MeshFactory.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace engine {
namespace {

glm::vec4 Pixel(const Sprite& sprite, int x, int y) {
    const uint8_t* p = &sprite.Pixels()[(static_cast<size_t>(y) * sprite.Width() + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

TEST(MeshPainterTest, PaintsTheNearestPartFittedAndTransparentAround) {
    auto box = MeshFactory::Box(BoxDef{});
    // A red box in front of a larger blue one, seen head on.
    const std::vector<MeshPainter::Part> parts = {
        {box.get(),
         glm::translate(glm::mat4(1.0f), {0, 0, -1}) * glm::scale(glm::mat4(1.0f), glm::vec3(2.0f)),
         {0, 0, 1, 1}},
        {box.get(), glm::mat4(1.0f), {1, 0, 0, 1}},
    };
    auto sprite = MeshPainter::Paint(parts, {.size = 64, .viewEuler = {0, 0, 0}, .margin = 0.1f});
    ASSERT_NE(sprite, nullptr);
    ASSERT_EQ(sprite->Width(), 64);
    const glm::vec4 centre = Pixel(*sprite, 32, 32);
    EXPECT_GT(centre.r, 0.3f) << "the near red box hides the blue one";
    EXPECT_LT(centre.b, 0.1f);
    EXPECT_FLOAT_EQ(centre.a, 1.0f);
    // A margin of 0.1 on 64 pixels is 6.4, so the shape starts just right of column 6, and column
    // 10 is already blue.
    const glm::vec4 rim = Pixel(*sprite, 10, 32);
    EXPECT_GT(rim.b, 0.3f) << "the blue box shows around it";
    EXPECT_EQ(Pixel(*sprite, 1, 1).a, 0.0f) << "the margin is transparent";
    EXPECT_GT(Pixel(*sprite, 6, 32).a, 0.0f) << "an outline just outside the shape";
}

TEST(MeshPainterTest, NothingToPaintGivesNoSprite) {
    // Mutes the log for the expected failure; later tests need it switched back.
    Log::SetQuiet(true);
    EXPECT_EQ(MeshPainter::Paint({}, {}), nullptr);
    Log::SetQuiet(false);
}

} // namespace
} // namespace engine
