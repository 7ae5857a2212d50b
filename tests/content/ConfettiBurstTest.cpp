// The interface confetti is spawned and then scaled up by its spawner; its
// pieces must never be drawn at that scale, not even on the frame it appears.
#include "content/ui/screens/ScreenTemplates.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/ui/UILevelBar.h"
#include "game/ui/UIReward.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace {

TEST(ConfettiBurstTest, PiecesAreHiddenUntilSizedThenKeepTheirDesignSizeAtAnySpawnScale) {
    testing_support::GameHarness game;
    ASSERT_TRUE(game.RunUntilScene("MainScene", 5.0));
    engine::World& world = game.Engine().world;
    for (const float scale : {game::UILevelBar::CONFETTI_SCALE, game::UIReward::CONFETTI_SCALE}) {
        engine::SceneObject& burst = world.Spawn(*content::PopupConfettiTemplate());
        burst.GetTransform().SetLocalScale(glm::vec3(scale));
        ASSERT_FALSE(burst.GetTransform().Children().empty());
        for (engine::Transform* piece : burst.GetTransform().Children()) {
            EXPECT_FALSE(piece->Object().ActiveInHierarchy())
                << "drawn before it is sized, at scale " << scale;
        }
        game.Step();
        for (engine::Transform* piece : burst.GetTransform().Children()) {
            EXPECT_TRUE(piece->Object().ActiveInHierarchy());
            // Pieces vary from 0.7 to 1.3 of their cut size.
            const float size = piece->GetLossyScale().x;
            EXPECT_GE(size, 0.69f) << scale;
            EXPECT_LE(size, 1.31f) << scale;
        }
        world.Destroy(burst);
    }
}

} // namespace
