// An autoplayed duel, heard through the trace: each sound the rules call for,
// at its moment and at a pitch within its range.
#include "content/GameContent.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using nlohmann::json;

// Plays one won duel with a fixed seed and compares the times of its sound events with those of
// the throws, hits and screens that should cause them. The fixture plays the duel in its
// constructor, so each test gets a fresh but equal run and only reads the trace. Sounds and
// SoundsAt pick events by clip or by moment, and T gives an event's game time in seconds.
double T(const json& e) {
    return e["t"].get<double>();
}

class DuelSoundsTest : public ::testing::Test {
protected:
    // One won duel, played until the claim's coins have flown.
    DuelSoundsTest()
        : game({.seed = 3, .progress = {{"boss_cooldown", 0}, {"last_boss", 1}, {"gdpr_shown", 1}}}) {
        // The duel has to be a win, and that depends on this seed: a change to the rules or to the
        // built-in player may call for another one.
        content::AddAutoPlayer(game.Engine(), 3);
        // The claim's coins are the last sound the tests need. ASSERT macros cannot be used in a
        // constructor, so a duel that never gets there shows only in the tests' own checks.
        game.RunUntil([&] { return !Sounds("coins").empty(); }, 150.0);
    }

    std::vector<json> Sounds(const std::string& clip = "") const {
        std::vector<json> out;
        for (const json& e : game.TraceEvents("sound")) {
            if (clip.empty() || e["clip"] == clip) {
                out.push_back(e);
            }
        }
        return out;
    }
    std::vector<json> SoundsAt(double t) const {
        std::vector<json> out;
        for (const json& e : Sounds()) {
            // The tolerance only absorbs rounding: the sound must carry the same game time as its
            // cause, not that of a neighbouring frame.
            if (std::abs(T(e) - t) < 1e-6) {
                out.push_back(e);
            }
        }
        return out;
    }

    testing_support::GameHarness game;
};

TEST_F(DuelSoundsTest, EveryPlayerThrowSwingsAtAPitchAfterAThirdOfASecond) {
    const auto swings = Sounds("swing");
    std::vector<json> throws;
    for (const json& e : game.TraceEvents("throw")) {
        if (e["by"] == "player") {
            throws.push_back(e);
        }
    }
    ASSERT_FALSE(throws.empty());
    // Equal counts are what allows swing i to be paired with throw i below.
    ASSERT_EQ(swings.size(), throws.size()) << "the opponent's throws make no swing";
    for (size_t i = 0; i < throws.size(); ++i) {
        // 0.02 s is slightly more than one frame at 60 per second, as a delayed sound can only
        // start on a frame.
        EXPECT_NEAR(T(swings[i]) - T(throws[i]), 0.3, 0.02);
        EXPECT_EQ(swings[i]["output"], "pitch");
        EXPECT_GE(swings[i]["pitch"].get<double>(), 0.9);
        EXPECT_LE(swings[i]["pitch"].get<double>(), 1.4);
    }
}

TEST_F(DuelSoundsTest, EveryHitSplashesWithItsZonesPairOfSizes) {
    const auto hits = game.TraceEvents("hit");
    ASSERT_FALSE(hits.empty());
    for (const json& hit : hits) {
        const auto at = SoundsAt(T(hit));
        // Exactly one sound may start at that moment, so an unrelated one in the same frame would
        // fail here too.
        ASSERT_EQ(at.size(), 1u) << hit.dump();
        const std::set<std::string> allowed = hit["zone"] == "head"
                                                  ? std::set<std::string>{"splash", "splash2"}
                                                  : std::set<std::string>{"splash2", "splash3"};
        EXPECT_TRUE(allowed.count(at[0]["clip"])) << hit.dump() << " " << at[0].dump();
        EXPECT_EQ(at[0]["output"], "pitch");
        EXPECT_GE(at[0]["pitch"].get<double>(), 0.8);
        EXPECT_LE(at[0]["pitch"].get<double>(), 1.4);
    }
}

TEST_F(DuelSoundsTest, TheVictoryPopsFourConfettiThenRingsThreeStarsThenTheClaimPlaysCoins) {
    std::vector<json> pops;
    // Both clips go into one list in trace order, because any burst may use either of them.
    for (const json& e : Sounds()) {
        if (e["clip"] == "explosion" || e["clip"] == "explosion2") {
            pops.push_back(e);
        }
    }
    ASSERT_EQ(pops.size(), 4u) << "the four later bursts of one confetti show";
    const double gaps[] = {0.2, 0.3, 0.1}; // bursts at 0.2, 0.4, 0.7 and 0.8 s
    for (size_t i = 1; i < pops.size(); ++i) {
        EXPECT_NEAR(T(pops[i]) - T(pops[i - 1]), gaps[i - 1], 0.02);
    }
    double shown = -1;
    for (const json& e : game.TraceEvents("screen")) {
        if (e["name"] == "UIWin" && e["shown"] == true) {
            shown = T(e);
        }
    }
    ASSERT_GT(shown, 0);
    // The show starts 1.5 s into the dance and its first audible burst comes 0.2 s later, at 1.7
    // s, which leaves 2.3 s until the screen at 4 s.
    EXPECT_NEAR(shown - T(pops[0]), 4.0 - 1.7, 0.02) << "confetti 1.5 s into the dance, the screen at 4 s";
    const double starTimes[] = {0.6, 0.8, 1.0};
    for (int i = 0; i < 3; ++i) {
        const auto star = Sounds("star" + std::to_string(i + 1));
        ASSERT_EQ(star.size(), 1u);
        // Star times count from the opening of the screen, not from one another.
        EXPECT_NEAR(T(star[0]) - shown, starTimes[i], 0.02);
        EXPECT_EQ(star[0]["output"], "default");
    }
    EXPECT_GT(T(Sounds("coins").front()), shown + 2.0) << "after the claim button came in";
}

} // namespace
