/*
 * Tests a character's animator and clips in a bare world, without booting the game. The fixture
 * builds one rig, and time passes only when a test advances the animator, so every pose is reached
 * after a known number of frames. State tests read the animator's current state, while the fall
 * and throw tests measure the head or hand in the character's own axes. The dance test skips the
 * animator and samples the clips directly.
 */
#include "content/characters/CharacterAnimations.h"
#include "content/characters/CharacterBuilder.h"
#include "content/characters/CharacterClips.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <set>
#include <string>
#include <vector>

namespace {

using content::CharacterAnimations;
using content::CharacterClips;

constexpr float FRAME = 1.0f / 60.0f;

class CharacterAnimationsTest : public ::testing::Test {
protected:
    CharacterAnimationsTest() : rig(content::BuildCharacter(world, nullptr, {})) {
        animator = rig.root->Get<engine::Animator>();
        animator->Advance(0.0f);
    }

    void Run(float seconds) {
        // Rounds to whole frames. 0.2 s is 12 frames, and the added half keeps a quotient of
        // 11.9999 from being cut down to 11.
        for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5f); ++i) {
            animator->Advance(FRAME);
        }
    }
    // The throwing hand relative to the character's feet, in the character's axes.
    glm::vec3 Local(const glm::vec3& world) const {
        // Heights and distances are thus measured from the root, wherever the character stands and
        // whichever way it faces.
        return rig.root->GetTransform().InverseTransformPoint(world);
    }
    glm::vec3 Hand() const { return Local(rig.rightHand->GetPosition()); }

    // Must stay above rig: members are initialised in the order of declaration, and the rig is
    // built inside this world.
    engine::World world;
    content::CharacterRig rig;
    engine::Animator* animator = nullptr;
};

// Tries each ordered pair of different triggers, 19 x 18 = 342 changes.
TEST_F(CharacterAnimationsTest, EveryTriggerLeadsToItsOwnStateFromAnyOther) {
    const std::vector<std::string> triggers{"DRAW",   "AIMING", "THROWING",  "DODGE",          "RUN",
                                            "IDLE",   "JUMP",   "QUEST_WIN", "FALL_BACKWARDS", "FALL_FORWARD",
                                            "DANCE1", "DANCE2", "DANCE3",    "DANCE4",         "DANCE5",
                                            "DANCE6", "DANCE7", "DANCE8",    "DANCE9"};
    // Compared as sets, so order doesn't matter, but a trigger added to or removed from the game's
    // list fails until this list follows.
    EXPECT_EQ(
        std::set<std::string>(triggers.begin(), triggers.end()),
        std::set<std::string>(CharacterAnimations::TRIGGERS.begin(), CharacterAnimations::TRIGGERS.end()));
    // Has to come before the loop, whose Play calls replace the starting state.
    EXPECT_EQ(animator->CurrentStateName(), "IDLE");
    for (const std::string& from : triggers) {
        for (const std::string& trigger : triggers) {
            if (trigger == from) {
                continue;
            }
            // Play puts the animator straight into the starting state, so each pair is independent
            // of the one before. No time is advanced after it: the trigger must change the state
            // at once.
            animator->Play(from);
            ASSERT_TRUE(animator->SetTrigger(trigger)) << from << " -> " << trigger;
            EXPECT_EQ(animator->CurrentStateName(), trigger);
        }
    }
}

TEST_F(CharacterAnimationsTest, OneShotMovesReturnToIdleAndTheRestKeepGoing) {
    // A one-shot move has IDLE as its later state; a move that keeps going names itself.
    const struct {
        const char* trigger;
        const char* after; // the state 6 s later
    } cases[] = {
        {"DRAW", "IDLE"},           {"THROWING", "IDLE"}, {"DODGE", "IDLE"},    {"FALL_BACKWARDS", "IDLE"},
        {"FALL_FORWARD", "IDLE"},   {"JUMP", "JUMP"},     {"AIMING", "AIMING"}, {"RUN", "RUN"},
        {"QUEST_WIN", "QUEST_WIN"}, {"DANCE5", "DANCE5"}, {"DANCE9", "DANCE9"},
    };
    for (const auto& c : cases) {
        animator->Play("IDLE");
        animator->SetTrigger(c.trigger);
        Run(6.0f);
        EXPECT_EQ(animator->CurrentStateName(), c.after) << c.trigger;
    }
}

// Knocked over, a fighter is back on its feet before its next turn step (3.5 s later).
TEST_F(CharacterAnimationsTest, AKnockedOverFighterStandsUpWithinItsTurnDelay) {
    // The wearables sit at the centre of the head.
    auto headHeight = [this] { return Local(rig.wearables->GetPosition()).y; };
    const float standing = headHeight();
    for (const char* fall : {"FALL_BACKWARDS", "FALL_FORWARD"}) {
        animator->Play("IDLE");
        animator->SetTrigger(fall);
        Run(1.0f);
        EXPECT_LT(headHeight(), 0.6f) << fall << ": down on the ground";
        // 1.0 s and 2.4 s make 3.4 s after the fall began, just inside the 3.5 s turn delay.
        Run(2.4f);
        EXPECT_EQ(animator->CurrentStateName(), "IDLE") << fall;
        EXPECT_NEAR(headHeight(), standing, 0.1f) << fall;
    }
}

TEST_F(CharacterAnimationsTest, TheThrowWindsUpBehindReleasesHighInFrontAndFollowsThrough) {
    animator->Play("AIMING");
    // Lets the aiming pose settle, so that the throw starts from the same stance each time.
    Run(1.0f);
    animator->SetTrigger("THROWING");
    Run(0.2f);
    const glm::vec3 windUp = Hand();
    // The runs add up: the second sample falls RELEASE_TIME after the trigger and the third 0.25 s
    // later. This needs a release time above 0.2 s.
    Run(CharacterClips::RELEASE_TIME - 0.2f);
    const glm::vec3 release = Hand();
    Run(0.25f);
    const glm::vec3 followThrough = Hand();

    const float headHeight = rig.throwPoint->GetLocalPosition().y;
    EXPECT_LT(windUp.z, 0.0f) << "the frutty is drawn back behind the body";
    EXPECT_GT(release.z, 0.25f) << "it leaves the hand in front";
    EXPECT_GT(release.y, headHeight) << "and above the head";
    EXPECT_GT(followThrough.z, 0.1f);
    EXPECT_LT(followThrough.y, release.y - 0.4f) << "the arm swings on down";
}

// Each dance differs from every other by a clear pose, not a small variation.
TEST_F(CharacterAnimationsTest, TheNineDancesAreClearlyDifferent) {
    std::vector<std::vector<engine::BonePose>> samples(CharacterClips::DANCE_COUNT);
    for (int d = 0; d < CharacterClips::DANCE_COUNT; ++d) {
        auto clip = CharacterClips::Dance(d);
        // Samples at 0, 1/8 up to 7/8 of the duration, so dances of different lengths are compared
        // at the same phase.
        for (int step = 0; step < 8; ++step) {
            std::vector<engine::BonePose> pose(clip->TrackCount());
            clip->Sample(clip->Duration() * static_cast<float>(step) / 8.0f, pose);
            // Poses are appended in a fixed order, so an index means the same track at the same
            // phase in every dance.
            samples[d].insert(samples[d].end(), pose.begin(), pose.end());
        }
    }
    for (int a = 0; a < CharacterClips::DANCE_COUNT; ++a) {
        for (int b = a + 1; b < CharacterClips::DANCE_COUNT; ++b) {
            ASSERT_EQ(samples[a].size(), samples[b].size());
            float largest = 0.0f;
            for (size_t i = 0; i < samples[a].size(); ++i) {
                // A quaternion and its negative are the same rotation, hence the absolute value.
                // The angle between two rotations is twice the arc cosine of their dot product:
                // 0.924 gives 2 x 22.5 = 45 degrees. The clamp to 1 keeps a rounding error from
                // turning the result into NaN.
                const float dot = std::abs(glm::dot(samples[a][i].rotation, samples[b][i].rotation));
                largest = std::max(largest, glm::degrees(2.0f * std::acos(std::min(dot, 1.0f))));
            }
            // One track at one moment is enough to tell two dances apart.
            EXPECT_GT(largest, 45.0f) << "DANCE" << a + 1 << " and DANCE" << b + 1;
        }
    }
}

} // namespace
