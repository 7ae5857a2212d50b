#include "game/combat/Bot.h"

#include "game/data/ActionSystem.h"
#include "tests/game/combat/DuelFixture.h"

#include <set>

namespace game {
namespace {

using testing::DuelFixture;

class BotTest : public DuelFixture {
protected:
    // The battle count can be changed just by adding to it, so the difference is passed. Going
    // from 10 battles back to 0 adds -10, which the case table of the first test relies on.
    static void SetProgress(int playerLevel, int battles) {
        Var::SetPlayerLevel(playerLevel);
        Var::AddBattleCount(battles - Var::GetBattleCount());
    }
    static Frutty::Category CategoryOf(Frutty::Type type) {
        return GameResources::instance->GetFruttyByType(type).category;
    }
};

TEST_F(BotTest, TheFirstBattlesHaveFixedLevels) {
    Build();
    struct Case {
        int battles;
        bool boss;
        int level;
    };
    const Case cases[] = {{0, false, 1}, {1, false, 3}, {2, false, 4}, {10, false, 19},
                          {0, true, 1},  {1, true, 3},  {2, true, 4},  {10, true, 19}};
    for (const Case& c : cases) {
        SetProgress(7, c.battles);
        match->bossLevel = c.boss;
        // The draw is repeated so that a level that varies at random would show up. The boss flag
        // must make no difference at these battle counts.
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(BotRole().GetBotLevel(), c.level) << c.battles << (c.boss ? " boss" : "");
        }
    }
}

TEST_F(BotTest, LevelDrawsStayInTheirBandsAndHardOnesDoNotComeTwiceInARow) {
    Build();
    SetProgress(10, 20);
    auto band = [](int a) {
        if (a >= 1 && a < 20) {
            return 0; // easy (also the easy replacement of a second hard draw)
        }
        // With L = 10 and integer division the three hard ranges start at 32, 35 and 40 and end at
        // 36, 44 and 49, so together they fill 32 to 49.
        if (a >= 32 && a < 50) {
            return 1; // 3L + L/4 + [0, 5), 3L + L/2 + [0, 10), 4L + [0, 10)
        }
        // Levels 20 to 31 belong to neither band, so a draw there stops the test at the ASSERT
        // below.
        return -1;
    };
    int hard = 0;
    bool lastHard = false;
    for (int i = 0; i < 2000; ++i) {
        const int a = BotRole().GetBotLevel();
        ASSERT_NE(band(a), -1) << a;
        const bool isHard = band(a) == 1;
        EXPECT_FALSE(isHard && lastHard) << "draw " << i;
        lastHard = isHard;
        hard += isHard;
    }
    // Without a fair number of hard draws the check against two in a row would pass without having
    // tested anything.
    EXPECT_GT(hard, 200);

    match->bossLevel = true;
    // A set keeps its values sorted, so begin() is the lowest level drawn and rbegin() the
    // highest.
    std::set<int> bossLevels;
    for (int i = 0; i < 2000; ++i) {
        bossLevels.insert(BotRole().GetBotLevel());
    }
    // [0, 2] x 10 + 10 / 2 + [0, 10), truncated.
    EXPECT_GE(*bossLevels.begin(), 5);
    // The formula spans 5 to 34, but random draws need not hit the very ends, so the lowest may be
    // 5 or 6 and the highest 32 to 34.
    EXPECT_LE(*bossLevels.begin(), 6);
    EXPECT_GE(*bossLevels.rbegin(), 32);
    EXPECT_LE(*bossLevels.rbegin(), 34);
}

TEST_F(BotTest, HealthFollowsTheLevelKindAndBothLevels) {
    Build();
    struct Case {
        bool quest;
        int playerLevel;
        int botLevel;
        int health;
    };
    const Case cases[] = {
        {true, 9, 30, 1},
        {false, 1, 5, 10},
        {false, 2, 5, 10},
        {false, 3, 7, 17},
        {false, 12, 40, 50},
        // A stored level far beyond the strength: 20 of the player's 7-point body hits at the most.
        {false, Var::maxLevel, 4 * Var::maxLevel, 140}};
    for (const Case& c : cases) {
        match->questLevel = c.quest;
        Var::SetPlayerLevel(c.playerLevel);
        BotRole().level = c.botLevel;
        EXPECT_EQ(BotRole().GetBotHealth(), c.health);
    }
    // Strength is a third of the level: a level-8 bot's hits take 12 and 8.
    EXPECT_EQ(PlayerController::HeadShotDamage(8 / 3), 12);
    EXPECT_EQ(PlayerController::BodyHitDamage(8 / 3), 8);
}

TEST_F(BotTest, RewardsGrowWithTheLevelWithinTheirBounds) {
    Build();
    struct Case {
        int level;
        int minCoins, maxCoins;
        int minExp, maxExp;
    };
    // Rows with equal bounds, such as both rewards at level 5, demand the same value on each of
    // the 50 draws. At level 400 the experience range is twice the coin range; at 2000 the coins
    // stay at 100 while experience still varies.
    const Case cases[] = {
        {5, 16, 16, 20, 20},        // s = 8: both lower bounds
        {400, 69, 72, 138, 144},    // s in 69..72, inside both bounds
        {2000, 100, 100, 310, 322}, // coins capped
    };
    for (const Case& c : cases) {
        BotRole().level = c.level;
        for (int i = 0; i < 50; ++i) {
            const int coins = BotRole().GetCoins();
            const int exp = BotRole().GetExp();
            EXPECT_GE(coins, c.minCoins) << c.level;
            EXPECT_LE(coins, c.maxCoins) << c.level;
            EXPECT_GE(exp, c.minExp) << c.level;
            EXPECT_LE(exp, c.maxExp) << c.level;
        }
    }
}

TEST_F(BotTest, StrongerBotsThrowBiggerFruttiesAndMayWearHats) {
    Build();
    // Collects the categories seen in 400 draws. The sets are compared for equality, so a category
    // that is missing fails the test just as an unexpected one does.
    auto categories = [this](int level) {
        BotRole().level = level;
        std::set<Frutty::Category> seen;
        for (int i = 0; i < 400; ++i) {
            seen.insert(CategoryOf(BotRole().GetSelectedThrowable()));
        }
        return seen;
    };
    EXPECT_EQ(categories(14), (std::set{Frutty::Category::CLASSIC}));
    EXPECT_EQ(categories(20), (std::set{Frutty::Category::CLASSIC, Frutty::Category::GIANTS}));
    EXPECT_EQ(categories(45),
              (std::set{Frutty::Category::CLASSIC, Frutty::Category::GIANTS, Frutty::Category::SPEEDY}));

    auto wearsHats = [this](int level, bool quest) {
        BotRole().level = level;
        match->questLevel = quest;
        for (int i = 0; i < 200; ++i) {
            // Relies on the order of the skin enum, where the hats stand at HAT1 and above. One
            // hat is enough to answer yes; a no means that 200 draws gave none.
            if (BotRole().GetBotSkinType() >= Skin::Type::HAT1) {
                return true;
            }
        }
        return false;
    };
    // Level 25 is the last without hats and 26 the first with them, while on a quest even level 1
    // may wear one.
    EXPECT_FALSE(wearsHats(25, false));
    EXPECT_TRUE(wearsHats(26, false));
    EXPECT_TRUE(wearsHats(1, true));
}

TEST_F(BotTest, DodgesOnlyFromTheSeventhBattleAndRarelyTwiceInARow) {
    Build();
    Bot& role = BotRole();
    // Five finished battles make this the sixth, where no dodge may start. The count of 6 set
    // below is the seventh battle.
    SetProgress(3, 5);
    for (int i = 0; i < 100; ++i) {
        role.MaybeDodge();
        ASSERT_FALSE(role.dodging);
    }

    SetProgress(3, 6);
    int dodges = 0;
    for (int i = 0; i < 400; ++i) {
        // Read before the call, because MaybeDodge updates the flag. A skipped turn must clear it
        // again, so that the following call is free to dodge.
        const bool skipThisOne = role.lastDodged;
        role.MaybeDodge();
        if (skipThisOne) {
            EXPECT_FALSE(role.dodging);
            EXPECT_FALSE(role.lastDodged);
        }
        if (role.dodging) {
            ++dodges;
            // No frames run in this loop, so the pending steps of the dodge are dropped and the
            // flag is cleared by hand. Otherwise the next call would find the bot still dodging.
            eng.tweens.KillAll();
            role.dodging = false;
        }
    }
    // A dodge has to be followed by a skipped call, so 400 calls allow 200 dodges at most. Staying
    // below that shows that a free call does not dodge for certain.
    EXPECT_GT(dodges, 80);
    EXPECT_LT(dodges, 200);

    // A dodge steps 1.6 to the side 1.4 to 1.9 s after the throw and back 0.4 s later.
    role.lastDodged = false;
    // Whether a dodge starts is random, so it is asked for until it does. No time passes
    // meanwhile, and the delays below count from the call that succeeded.
    while (!role.dodging) {
        role.MaybeDodge();
    }
    auto x = [this] { return bot.root->GetTransform().GetPosition().x; };
    const auto out = SecondsUntil([&] { return x() > 1.6f - 1e-4f; });
    ASSERT_TRUE(out);
    // The step to the side takes 0.4 s, so a start after 1.4 to 1.9 s arrives after 1.8 to 2.3 s.
    // A frame of slack covers the check being made once per frame.
    EXPECT_GE(*out, 1.8 - FRAME);
    EXPECT_LE(*out, 2.3 + FRAME);
    EXPECT_EQ(bot.State(), "DODGE");
    const auto back = SecondsUntil([&] { return !role.dodging; });
    EXPECT_NEAR(*back, 0.4, FRAME + 1e-3);
    EXPECT_NEAR(x(), 0.0f, 1e-4f);
    EXPECT_EQ(bot.State(), "IDLE");
}

TEST_F(BotTest, AQuestBotAimsExactlyAtThePlayerInHalfTheTime) {
    Build({.kind = Kind::QUEST});
    Bot& role = BotRole();
    role.playerController->NextMove(0.0f);
    ASSERT_TRUE(SecondsUntil([this] { return !Traced("throw").empty(); }));
    engine::Ref<engine::SceneObject> frutty = bot.controller->throwable;
    ASSERT_TRUE(frutty);
    // The throw is traced before the frutty has its rigidbody, so wait for the component before
    // reading it.
    ASSERT_TRUE(SecondsUntil([&] { return frutty->Get<engine::Rigidbody>() != nullptr; }));
    auto& throwable = *frutty->Get<Throwable>();
    EXPECT_FALSE(throwable.ownedByPlayer);
    EXPECT_EQ(throwable.strength, role.strength);
    // Gravity stays off while the frutty is guided to its target. The frame that turns it on is
    // the moment of arrival, where position and velocity are checked.
    const auto flight = SecondsUntil([&] { return frutty->Get<engine::Rigidbody>()->useGravity; });
    ASSERT_TRUE(flight);
    EXPECT_NEAR(*flight, 1.0, FRAME + 1e-3);
    const glm::vec3 target = player.throwPoint->GetTransform().GetPosition();
    EXPECT_NEAR(glm::distance(frutty->GetTransform().GetPosition(), target), 0.0f, 1e-4f);
    // The bot stands at z = 11 and the player at z = 0, so the frutty flies on along negative z.
    EXPECT_EQ(frutty->Get<engine::Rigidbody>()->Velocity(), glm::vec3(0, 0, -15));
    EXPECT_EQ(match->gameState, GameState::DODGING); // no tutorial on quests
}

TEST_F(BotTest, GreetsThePlayerWhenTheCameraTurnsToIt) {
    Build();
    const double start = eng.time.UnscaledNow();
    // The arena has no camera rig to raise this event, so the test raises it.
    ActionSystem::onCameraStartedMovingTowardsBot();
    // "Idle" is the state before any trigger and "IDLE" the one its trigger leads to. The first
    // wait sees the dance begin, the second sees it end.
    ASSERT_TRUE(SecondsUntil([this] { return bot.State() != "Idle"; }));
    EXPECT_EQ(bot.State(), ToString(BotRole().selectedDance));
    EXPECT_NEAR(*ScreenTime("UIBotHealth", true, start) - start, 1.0, 1e-3);
    ASSERT_TRUE(SecondsUntil([this] { return bot.State() == "IDLE"; }));
    EXPECT_NEAR(eng.time.UnscaledNow() - start, 5.5, 1e-3);
    // The health bar is hidden 1.5 s before the dance ends. Its time comes from the trace, so it
    // can still be read afterwards.
    EXPECT_NEAR(*ScreenTime("UIBotHealth", false, start) - start, 4.0, 1e-3);
}

} // namespace
} // namespace game
