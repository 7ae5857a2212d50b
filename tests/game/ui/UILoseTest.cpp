/*
 * Checks the defeat screen's two ways out: declining, which ends the battle and fades to a scene,
 * and a paid continue, which resumes the duel. Both are told apart by the battle count and by
 * whether a Fader exists.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/ui/ResultScreensFixture.h"

namespace game::testing {
namespace {

class UILoseTest : public ResultScreensFixture {
protected:
    engine::SceneObject& NoThanks() const { return Lose().noThanksButton->Object(); }
    float NoThanksAlpha() const { return NoThanks().Get<engine::CanvasGroup>()->alpha; }
};

TEST_F(UILoseTest, NoThanksAppearsFaintlyAfterTheContinueButtonAndTheDelay) {
    BuildScreens();
    hub->ShowLose();
    EXPECT_FLOAT_EQ(ScaleOf(*Lose().buttonWrapper), 0.0f);
    EXPECT_FALSE(NoThanks().ActiveSelf());

    const double appears = UILose::BUTTON_DELAY + UILose::BUTTON_TIME + Var::noThanksDelay; // 4.2 s
    // Steps until the button shows and gives no value if it never does, hence the assertion before
    // the dereference. The time is found in whole frames, so it may be off by one frame.
    const std::optional<double> shown = SecondsUntil([this] { return NoThanks().ActiveSelf(); });
    ASSERT_TRUE(shown.has_value());
    EXPECT_NEAR(*shown, appears, FRAME + 1e-6);
    EXPECT_FLOAT_EQ(ScaleOf(*Lose().buttonWrapper), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(*Lose().loseText), 1.0f);
    EXPECT_LT(NoThanksAlpha(), 0.1f);
    float highest = 0.0f;
    // The peak is recorded over 60 frames because the final value alone would not reveal a fade
    // that overshoots and comes back.
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        highest = std::max(highest, NoThanksAlpha());
    }
    EXPECT_FLOAT_EQ(NoThanksAlpha(), UILose::NO_THANKS_ALPHA);
    EXPECT_FLOAT_EQ(highest, UILose::NO_THANKS_ALPHA) << "never fully opaque";
}

TEST_F(UILoseTest, NoThanksCountsTheBattleNotTheWinAndReloads) {
    Var::AddWinCount(1);
    BuildScreens({.battleCount = 3});
    hub->ShowLose();
    RunFor(5.0);
    auto* button = NoThanks().Get<engine::Button>();
    ASSERT_TRUE(button->Click());
    EXPECT_EQ(Var::GetBattleCount(), 4);
    EXPECT_EQ(Var::GetWinCount(), 1);
    // The count is read again after the second press, so a double tap cannot count the same battle
    // twice.
    EXPECT_FALSE(button->Click()) << "a second press does nothing";
    EXPECT_EQ(Var::GetBattleCount(), 4);
    Fader* fade = Fade();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->fadeScene, "MainScene");
    EXPECT_FLOAT_EQ(fade->fadeDamp, 3.25f);
}

TEST_F(UILoseTest, APaidContinueResumesTheDuelWithFullHealth) {
    BuildScreens({.battleCount = 2});
    player.controller->DoDamage(1000, true);
    // Damage alone does not open the defeat screen here; the next move, due after 0.5 s, finds the
    // player down. With the 2 s wait that makes 2.5 s, inside the 3 s run.
    player.controller->NextMove(0.5f); // the turn chain finds the player down
    RunFor(3.0);
    ASSERT_TRUE(Lose().Object().ActiveSelf()) << "the defeat screen opens 2 s after the fall";

    Lose().OnRematchClicked(); // no advert is ever ready here: nothing changes
    EXPECT_TRUE(Lose().Object().ActiveSelf());

    // Called directly, since the button's route goes through an advert. The unchanged count and
    // the absent Fader below show that the duel goes on in place.
    Lose().Rematch(); // the advert paid out
    EXPECT_FALSE(Lose().Object().ActiveSelf());
    EXPECT_EQ(PlayerRole().health, PlayerRole().startingHealth);
    EXPECT_EQ(Var::GetBattleCount(), 2) << "a continued duel is not a finished battle";
    EXPECT_EQ(Fade(), nullptr);
}

} // namespace
} // namespace game::testing
