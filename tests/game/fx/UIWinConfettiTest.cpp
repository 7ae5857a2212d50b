/*
 * Plays one win confetti show frame by frame and records when its parts start and stop. The loop
 * notes the first moment each burst becomes active, its highest particle count, and when the two
 * sprays begin and cease to emit. The checks on those times come after the loop, so one run serves
 * them all.
 */
#include "content/ui/screens/WinLayout.h"
#include "engine/render/ParticleEmitter.h"
#include "game/fx/WinConfetti.h"
#include "tests/game/data/GameDataFixture.h"

#include <algorithm>
#include <array>
#include <optional>

namespace game::testing {
namespace {

class UIWinConfettiTest : public GameDataFixture {
protected:
    static engine::ParticleEmitter& Emitter(const engine::Ref<engine::SceneObject>& object) {
        return *object->Get<engine::ParticleEmitter>();
    }
};

TEST_F(UIWinConfettiTest, BurstsGoOffInTurnsThenTheSpraysRunForTenSeconds) {
    const std::vector<WinConfetti*> shows = content::BuildWinConfetti(eng.world);
    // An assert, because the test uses the front show and later reads shows[1] to see that it
    // stayed quiet.
    ASSERT_GE(shows.size(), 2u);
    WinConfetti& show = *shows.front();
    const std::array<engine::Ref<engine::SceneObject>, 5> bursts{
        show.confettiOne, show.confettiTwo, show.confettiThree, show.confettiFour, show.confettiFive};
    const std::array<double, 5> burstTimes{0.0, 0.2, 0.4, 0.7, 0.8};
    // Empty until the event is seen, since 0.0 is a valid time for the first burst.
    std::array<std::optional<double>, 5> wentOff;
    std::array<int, 5> mostPieces{};
    std::optional<double> sprayed;
    std::optional<double> dried;

    const double start = eng.time.Now();
    show.ShowConfetti();
    // 660 frames, or 11 s.
    for (int frame = 0; frame < 11 * 60; ++frame) {
        // Sampled before the step, so frame 0 sees what ShowConfetti did at once.
        const double t = eng.time.Now() - start;
        for (size_t i = 0; i < bursts.size(); ++i) {
            if (!wentOff[i] && bursts[i]->ActiveSelf()) {
                wentOff[i] = t;
            }
            // Keeps the peak, as pieces may be gone by the end.
            mostPieces[i] = std::max(mostPieces[i], Emitter(bursts[i]).ParticleCount());
        }
        if (!sprayed && show.confettiSpray1->ActiveSelf() && show.confettiSpray2->ActiveSelf()) {
            sprayed = t;
        }
        // Waits for sprayed, or sprays that have not begun would count as finished.
        if (sprayed && !dried && !Emitter(show.confettiSpray1).IsEmitting() &&
            !Emitter(show.confettiSpray2).IsEmitting()) {
            dried = t;
            EXPECT_GT(Emitter(show.confettiSpray1).ParticleCount(), 0) << "confetti in the air still lands";
        }
        Step();
    }
    for (size_t i = 0; i < bursts.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(wentOff[i].has_value());
        // Times are sampled once a frame, so they may be off by one step.
        EXPECT_NEAR(*wentOff[i], burstTimes[i], STEP + 1e-6);
        EXPECT_GT(mostPieces[i], 20) << "each burst throws its confetti";
    }
    ASSERT_TRUE(sprayed.has_value());
    EXPECT_NEAR(*sprayed, WinConfetti::SPRAY_TIME, STEP + 1e-6);
    ASSERT_TRUE(dried.has_value());
    EXPECT_NEAR(*dried, WinConfetti::SPRAY_STOP_TIME, STEP + 1e-6);
    EXPECT_FALSE(shows[1]->confettiOne->ActiveSelf()) << "only the show played goes off";
}

} // namespace
} // namespace game::testing
