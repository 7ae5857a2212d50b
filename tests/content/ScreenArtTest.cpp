// The loading wait paints the main scene's pictures aside, so that the frame
// which builds the scene only puts them together: a picture painted inside
// the build would be a stall on the first frame a player sees.
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A vertical gradient strip (2 x 64) is cheaper to paint than to list ahead.
constexpr int MOST_PIXELS_PAINTED_IN_THE_BUILD = 256;

TEST(ScreenArtTest, TheMainSceneBuildPaintsNoPictureTheLoadingWaitCouldHave) {
    testing_support::GameHarness game({.boot = false});
    engine::Engine& engine = game.Engine();
    engine.scenes.Prepare("MainScene");
    engine.scenes.FinishAside();
    const uint64_t paintedAhead = engine::Sprite::FromPixels(1, 1, {0, 0, 0, 0})->Id();
    engine.scenes.LoadNow("MainScene");

    int images = 0;
    for (const engine::Image* image : engine.world.FindAll<engine::Image>(true)) {
        if (!image->sprite) {
            continue;
        }
        ++images;
        const engine::Sprite& sprite = *image->sprite;
        if (sprite.Id() > paintedAhead) {
            EXPECT_LE(sprite.Width() * sprite.Height(), MOST_PIXELS_PAINTED_IN_THE_BUILD)
                << image->Object().Name() << ": a " << sprite.Width() << " x " << sprite.Height()
                << " picture painted by the build; add it to ScreenArtSteps()";
        }
    }
    EXPECT_GT(images, 20) << "the scene's pictures were looked at";
}

} // namespace
