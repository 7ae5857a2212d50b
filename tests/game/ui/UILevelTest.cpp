/*
 * Checks the level banner's wording and its fold animation. The first test switches the match's
 * flags and shows the banner again for each combination; the second follows scale, alpha and
 * active state through showing and hiding.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/game/ui/ResultScreensFixture.h"

namespace game::testing {
namespace {

class UILevelTest : public ResultScreensFixture {};

TEST_F(UILevelTest, BannerNamesTheLevelKindAndNumber) {
    // Six battles are behind the player, so the banner announces the seventh level.
    BuildScreens({.battleCount = 6});
    struct Case {
        bool duel, boss, quest;
        const char* type;
    };
    // Flags are read in the order duel, boss, quest; with none set the designed text stays.
    const Case cases[] = {{true, false, false, "DUEL"},  {false, true, false, "BOSS"},
                          {false, false, true, "QUEST"}, {true, true, false, "DUEL"},
                          {false, true, true, "BOSS"},   {false, false, false, "ARENA"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        match->duelLevel = c.duel;
        match->bossLevel = c.boss;
        match->questLevel = c.quest;
        // The designed text is restored before each show, since otherwise a word left by the
        // previous case would remain in the last case, where no flag is set to replace it.
        Banner().levelType->text = "ARENA";
        hub->ShowLevel();
        EXPECT_EQ(Banner().levelType->text, c.type);
        EXPECT_EQ(Banner().levelText->text, "LEVEL 7");
    }
}

TEST_F(UILevelTest, BannerUnfoldsAndFoldsAway) {
    BuildScreens();
    UILevel& banner = Banner();
    hub->ShowLevel();
    EXPECT_TRUE(banner.Object().ActiveSelf());
    EXPECT_FLOAT_EQ(ScaleOf(banner), 0.0f);
    EXPECT_FLOAT_EQ(banner.canvas->alpha, 0.0f);
    RunFor(UILevel::SHOW_SCALE_TIME);
    EXPECT_FLOAT_EQ(ScaleOf(banner), 1.0f);
    EXPECT_FLOAT_EQ(banner.canvas->alpha, 1.0f);
    EXPECT_FLOAT_EQ(banner.GetTransform().GetLocalScale().x, 1.0f) << "only the height unfolds";

    hub->HideLevel();
    // The two runs bracket the end of the fold: two frames before it the banner must still be
    // active, and one frame after it must be gone. Switching it off too early would cut the
    // animation.
    RunFor(UILevel::HIDE_SCALE_TIME - 2 * FRAME);
    EXPECT_TRUE(banner.Object().ActiveSelf());
    RunFor(3 * FRAME);
    EXPECT_FALSE(banner.Object().ActiveSelf());
    EXPECT_FLOAT_EQ(banner.canvas->alpha, 0.0f);
}

} // namespace
} // namespace game::testing
