#include "engine/ui/Sprite.h"

#include <gtest/gtest.h>

namespace {

TEST(SpriteTest, APaintedSpriteIsPaintedOnceWhenItsPixelsAreFirstAskedFor) {
    int paints = 0;
    const auto sprite = engine::Sprite::Painted(2, 1, [&paints] {
        ++paints;
        return std::vector<uint8_t>{1, 2, 3, 255, 4, 5, 6, 255};
    });
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Width(), 2);
    EXPECT_FALSE(sprite->Opaque()) << "told without painting";
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(sprite->Pixels(), (std::vector<uint8_t>{1, 2, 3, 255, 4, 5, 6, 255}));
    sprite->Pixels();
    EXPECT_EQ(paints, 1);

    // A painting of the wrong size shows as nothing rather than reading past its end.
    const auto wrong = engine::Sprite::Painted(2, 2, [] { return std::vector<uint8_t>(3, 9); });
    EXPECT_EQ(wrong->Pixels(), std::vector<uint8_t>(16, 0));
}

} // namespace
