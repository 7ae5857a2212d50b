// The built-in player plays whole duels through the input layer, and the
// trace shows the rules of a duel being kept.
#include "content/GameContent.h"
#include "game/combat/Bot.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerController.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using game::PlayerController;
using nlohmann::json;

// Lets the built-in player fight whole duels inside the test process and checks the trace they
// leave. PlayDuel sets up the stored progress, runs the game up to a result screen and hands back
// a DuelRun, from which the tests recompute turns, damage and deaths. The strengths travel with
// the trace because the damage rules need them and the game is gone once PlayDuel returns. The
// defeat test drives its own game instead, since it has to change the fighters' health on the way.
struct DuelRun {
    std::vector<json> trace;
    int playerStrength = 0;
    int botStrength = 0;
};

// Plays one duel ("last_boss" 1: the duel, not the boss) until a result screen
// opens; `progress` adds to the stored progress it starts from.
DuelRun PlayDuel(uint64_t seed, bool lastBoss, std::optional<float> skill = std::nullopt,
                 std::vector<std::pair<std::string, int>> progress = {}) {
    // A boss_cooldown of 0 makes the very first level a fight; without it a quest could come first
    // and no duel would start.
    progress.insert(progress.end(),
                    {{"boss_cooldown", 0}, {"last_boss", lastBoss ? 1 : 0}, {"gdpr_shown", 1}});
    testing_support::GameHarness game({.seed = seed, .progress = progress});
    content::AddAutoPlayer(game.Engine(), seed, skill);
    DuelRun run;
    // Looks through the whole trace so far, so a screen that has opened and closed again still
    // counts.
    auto resultShown = [&] {
        for (const json& e : game.TraceEvents("screen")) {
            if ((e["name"] == "UIWin" || e["name"] == "UILose") && e["shown"] == true) {
                return true;
            }
        }
        return false;
    };
    // The outcome of the wait is not passed on: a duel still running after 150 s comes back as it
    // stands, and a caller that needs a finished one has to look for its end in the trace.
    game.RunUntil(
        [&] {
            // The fighters exist only for part of the run, so their strengths are copied at each
            // check while they can be found, and the last value seen is kept. A fighter never
            // found leaves 0.
            if (auto* player = game.Find<game::Player>()) {
                run.playerStrength = player->strength;
            }
            if (auto* bot = game.Find<game::Bot>()) {
                run.botStrength = bot->strength;
            }
            return resultShown();
        },
        150.0);
    run.trace = game.TraceEvents();
    return run;
}

// Returns the time of the first matching event strictly later than `after`; the default of -1 also
// lets in events at time 0. An event without the key reads as an empty string and so matches no
// named value, but a key holding something other than a string makes value() throw.
std::optional<double> FirstTime(const std::vector<json>& trace, const std::string& event,
                                const std::string& key, const std::string& value, double after = -1) {
    for (const json& e : trace) {
        if (e["event"] == event && e.value(key, std::string()) == value && e["t"].get<double>() > after) {
            return e["t"].get<double>();
        }
    }
    return std::nullopt;
}

class AutoplayDuelTest : public ::testing::TestWithParam<uint64_t> {};

TEST_P(AutoplayDuelTest, PlaysAWholeDuelByTheRules) {
    const DuelRun run = PlayDuel(GetParam(), true);

    const auto start = FirstTime(run.trace, "start", "kind", "DUEL");
    ASSERT_TRUE(start) << "the autoplayer started the duel";
    const auto aiming = FirstTime(run.trace, "state", "state", "AIMING", *start);
    ASSERT_TRUE(aiming);
    // The search for AIMING begins at the start tap, so an earlier state of that name could not be
    // measured by mistake.
    EXPECT_NEAR(*aiming - *start, 6.0, 1e-3) << "the first aim opens 6 s after the start tap";

    std::string lastThrower;
    int throws = 0, deaths = 0;
    // -1 means the fighter's health is not known yet: its first hit only records the health left,
    // and later hits are checked against that.
    int botHealth = -1, playerHealth = -1;
    std::string dead;
    for (const json& e : run.trace) {
        if (e["event"] == "throw") {
            const std::string by = e["by"];
            // lastThrower starts empty, so the first throw passes here and is checked on its own
            // below.
            EXPECT_NE(by, lastThrower) << "turns alternate, throw " << throws;
            if (throws == 0) {
                EXPECT_EQ(by, "player");
            }
            lastThrower = by;
            ++throws;
        } else if (e["event"] == "hit") {
            const bool onBot = e["target"] == "bot";
            // Damage follows from the thrower's strength, not the target's: a hit on the bot is
            // worked out from the player's.
            const int strength = onBot ? run.playerStrength : run.botStrength;
            const int expected = e["zone"] == "head" ? PlayerController::HeadShotDamage(strength)
                                                     : PlayerController::BodyHitDamage(strength);
            EXPECT_EQ(e["damage"].get<int>(), expected) << e.dump();
            // A reference, so that the assignment at the end of the branch updates the fighter
            // that was hit.
            int& health = onBot ? botHealth : playerHealth;
            if (health >= 0) {
                // Health stops at zero: 30 less a hit of 12 must leave 18, but 10 less 12 must
                // leave 0, not -2.
                EXPECT_EQ(e["health"].get<int>(), std::max(0, health - expected)) << e.dump();
            }
            health = e["health"].get<int>();
        } else if (e["event"] == "death") {
            ++deaths;
            dead = e["fighter"];
        }
    }
    EXPECT_GE(throws, 1);
    // Stops the test here if it fails, because `dead` names the loser only when there was exactly
    // one death.
    ASSERT_EQ(deaths, 1) << "a duel ends in exactly one death";
    const char* screen = dead == "bot" ? "UIWin" : "UILose";
    EXPECT_TRUE(FirstTime(run.trace, "screen", "name", screen)) << "the " << screen << " sequence follows";
}

// The end of Range is left out, so the seeds are 1 to 20.
INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayDuelTest, ::testing::Range<uint64_t>(1, 21));

TEST(AutoplayBossTest, ABossDuelIsPlayedToTheEnd) {
    const DuelRun run = PlayDuel(5, false);
    EXPECT_TRUE(FirstTime(run.trace, "start", "kind", "BOSS"));
    int deaths = 0;
    for (const json& e : run.trace) {
        deaths += e["event"] == "death";
    }
    EXPECT_EQ(deaths, 1);
}

// Skill is what tells players apart: over the same duels a sharp player's
// throws grade better and fewer of the opponent's frutties reach it. The
// duels are a few levels into a career, where both sides take several hits.
TEST(AutoplaySkillTest, ASharpPlayerAimsCloserAndIsHitLessThanAClumsyOne) {
    struct Tally {
        int throws = 0;
        int grades = 0; // PERFECT 0 .. WORST 5, summed
        int incoming = 0;
        int hitsTaken = 0;
        // Without a single throw this is 0.0 / 0, a NaN, which fails any EXPECT_LT; the same holds
        // for HitShare without incoming throws.
        double Grade() const { return static_cast<double>(grades) / throws; }
        double HitShare() const { return static_cast<double>(hitsTaken) / incoming; }
    };
    auto play = [](float skill) {
        Tally tally;
        const std::vector<std::string> grades = {"PERFECT", "VERY_GOOD", "GOOD", "NORMAL", "BAD", "WORST"};
        // The eight duels are pooled into one tally, so a long duel weighs more than a short one.
        // Both skills meet the same seeds.
        for (uint64_t seed = 1; seed <= 8; ++seed) {
            const DuelRun run = PlayDuel(seed, true, skill,
                                         {{"player_level", 8}, {"battle_count", 20}, {"tutorial_shown", 1}});
            for (const json& e : run.trace) {
                if (e["event"] == "throw" && e["by"] == "player") {
                    ++tally.throws;
                    // The position in the list is the grade's number: "GOOD" adds 2. A name not in
                    // the list would add 6, one worse than WORST.
                    tally.grades += static_cast<int>(
                        std::find(grades.begin(), grades.end(), e["grade"].get<std::string>()) -
                        grades.begin());
                } else if (e["event"] == "throw") {
                    ++tally.incoming;
                } else if (e["event"] == "hit" && e["target"] == "player") {
                    ++tally.hitsTaken;
                }
            }
        }
        return tally;
    };
    const Tally clumsy = play(0.0f);
    const Tally sharp = play(1.0f);
    ASSERT_GT(clumsy.throws, 0);
    ASSERT_GT(sharp.incoming, 0);
    ASSERT_GT(clumsy.incoming, 0);
    // The added 0.5 asks for a clear gap: means of 1.2 and 1.8 pass, as 1.7 is below 1.8, while
    // 1.4 and 1.8 do not.
    EXPECT_LT(sharp.Grade() + 0.5, clumsy.Grade()) << "mean grade, 0 is PERFECT";
    EXPECT_LT(sharp.HitShare() + 0.2, clumsy.HitShare()) << "share of the opponent's throws that hit";
}

// The defeat screen's "no thanks" rests at 0.7 opacity: the built-in player
// still presses it, counts the battle and moves on to the next level. No
// advert is to be had, so continuing is not on offer.
TEST(AutoplayDefeatTest, ALostDuelIsLeftThroughNoThanks) {
    testing_support::GameHarness game(
        {.seed = 6,
         .progress = {{"boss_cooldown", 0}, {"last_boss", 1}, {"gdpr_shown", 1}, {"tutorial_shown", 1}}});
    game.Engine().ads.settings.fillRate = 0.0f;
    content::AddAutoPlayer(game.Engine(), 6);
    auto count = [&game](const char* event, const char* key, const char* value) {
        int n = 0;
        for (const json& e : game.TraceEvents(event)) {
            n += e.value(key, std::string()) == value;
        }
        return n;
    };
    // A player on its last legs against a tough opponent loses at the opponent's first hit.
    ASSERT_TRUE(game.RunUntil(
        [&] {
            // Only health above 1 is lowered, so a player already at 0 is not brought back to
            // life. The bot's health is likewise refilled only while it is above 0.
            if (auto* player = game.Find<game::Player>(); player && player->health > 1) {
                player->health = 1;
            }
            if (auto* bot = game.Find<game::Bot>(); bot && bot->health > 0) {
                bot->health = 500;
            }
            return count("screen", "name", "UILose") > 0;
        },
        120.0));
    // The first MainScene is the level just lost and is already in the trace, so the second one
    // marks the next level.
    ASSERT_TRUE(game.RunUntil([&] { return count("scene", "name", "MainScene") >= 2; }, 20.0))
        << "the next level loads";
    EXPECT_EQ(game.Engine().store->GetInt("battle_count", 0), 1);
    EXPECT_EQ(game.Engine().store->GetInt("win_count", 0), 0);
}

} // namespace
