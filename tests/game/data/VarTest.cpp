#include "game/data/Var.h"
#include "engine/core/SceneObject.h"
#include "tests/game/data/GameDataFixture.h"

#include <climits>
#include <functional>
#include <stdexcept>

namespace game {
namespace {

class VarTest : public testing::GameDataFixture {
protected:
    // Raw access to the store, past the cleaning and clamping that Var does, so a test can plant
    // bad values and see what was really saved.
    engine::SettingsStore& store() { return *eng.store; }
};

// Each integer-backed value: its key (the stored form other runs read), its
// fresh-install default and its getter.
struct IntKey {
    const char* key;
    int fallback;
    std::function<int()> get;
    // Limits the test value to 0 or 1, since a number such as 107 could not come back unchanged
    // through a bool getter.
    bool flag = false; // stored as 0 or 1
};

// Lets bool getters share the int signature of IntKey::get, so one loop can compare flags and
// counters alike.
int AsInt(bool b) {
    return b ? 1 : 0;
}

const std::vector<IntKey>& IntKeys() {
    // Built once, on the first call, and returned by reference. A row's position matters:
    // GettersReadTheirOwnKey derives its stored number from the index.
    static const std::vector<IntKey> keys = {
        {"player_level", 1, Var::GetPlayerLevel},
        {"player_exp", 0, Var::GetPlayerExp},
        {"player_coins", 0, Var::GetPlayerCoins},
        {"player_strength", 0, Var::GetPlayerStrength},
        {"battle_count", 0, Var::GetBattleCount},
        {"win_count", 0, Var::GetWinCount},
        {"boss_cooldown", 3, Var::GetBossCooldown},
        {"last_boss", 1, [] { return AsInt(Var::GetLastTimeBoss()); }, true},
        {"environment_cooldown", 2, Var::GetEnvironmentCooldown},
        {"current_environment", 0, Var::GetCurrentEnvironment},
        {"reward_cooldown", 3, Var::GetRewardCooldown},
        {"last_reward_praise", 0, Var::GetLastRewardPraise},
        {"last_win_praise", 0, Var::GetLastWinPraise},
        {"gdpr_shown", 0, [] { return AsInt(Var::GetGdprShown()); }, true},
        {"tutorial_shown", 0, [] { return AsInt(Var::GetTutorialShown()); }, true},
    };
    return keys;
}

TEST_F(VarTest, FreshInstallReadsEveryDefault) {
    // The getters must run before the HasKey loop below; that order is what shows that a read does
    // not save its default.
    for (const IntKey& k : IntKeys()) {
        EXPECT_EQ(k.get(), k.fallback) << k.key;
    }
    EXPECT_EQ(Var::GetPlayerName(), "Player");
    EXPECT_EQ(Var::GetSelectedThrowable(), Frutty::Type::TOMATO);
    EXPECT_EQ(Var::GetSelectedSkin(), Skin::Type::CLASSIC1);
    EXPECT_EQ(Var::GetSelectedDance(), DanceType::DANCE1);
    EXPECT_EQ(Var::GetThrowableData(), "");
    EXPECT_EQ(Var::GetSkinData(), "");
    // Nothing is written just by reading.
    for (const IntKey& k : IntKeys()) {
        EXPECT_FALSE(store().HasKey(k.key)) << k.key;
    }
}

TEST_F(VarTest, GettersReadTheirOwnKey) {
    // A distinct value per key catches a getter that reads a neighbour's key.
    auto storedValue = [](const IntKey& k, int index) { return k.flag ? 1 - k.fallback : 100 + index; };
    const auto& keys = IntKeys();
    // The whole table is written before the first getter runs, so a wrong key finds a neighbour's
    // number instead of a default. Row 0, player_level, gets 100 and row 4, battle_count, gets
    // 104; flags get the opposite of their default, so last_boss gets 0 and gdpr_shown 1.
    for (size_t i = 0; i < keys.size(); ++i) {
        store().SetInt(keys[i].key, storedValue(keys[i], static_cast<int>(i)));
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].get(), storedValue(keys[i], static_cast<int>(i))) << keys[i].key;
    }
    store().SetString("player_name", "Zed");
    store().SetString("throwable_data", "t");
    store().SetString("skin_data", "s");
    EXPECT_EQ(Var::GetPlayerName(), "Zed");
    EXPECT_EQ(Var::GetThrowableData(), "t");
    EXPECT_EQ(Var::GetSkinData(), "s");
}

TEST_F(VarTest, WritesGoToTheirKeysAndAddsAccumulate) {
    struct Write {
        std::function<void()> write;
        const char* key;
        int expected;
    };
    // Rows use separate keys, so none depends on the one before it, and the adds start from the
    // fresh-install 0. There is no win_count row, because its add also looks at battle_count and
    // has a test of its own.
    const std::vector<Write> writes = {
        {[] { Var::SetPlayerLevel(4); }, "player_level", 4},
        {[] {
             // Two adds show accumulation: 0 + 30 + 25 = 55, where a plain overwrite would leave
             // 25.
             Var::AddPlayerExp(30);
             Var::AddPlayerExp(25);
         },
         "player_exp", 55},
        {[] {
             // 40 - 60 = -20: spending past zero is kept as a debt, not stopped at 0.
             Var::AddPlayerCoins(40);
             Var::AddPlayerCoins(-60);
         },
         "player_coins", -20},
        {[] {
             Var::AddPlayerStrength(2);
             Var::AddPlayerStrength(2);
         },
         "player_strength", 4},
        {[] { Var::AddBattleCount(3); }, "battle_count", 3},
        {[] { Var::SetBossCooldown(0); }, "boss_cooldown", 0},
        {[] { Var::SetLastBattleBoss(false); }, "last_boss", 0},
        {[] { Var::SetEnvironmentCooldown(5); }, "environment_cooldown", 5},
        {[] { Var::SetCurrentEnvironment(7); }, "current_environment", 7},
        {[] { Var::SetRewardCooldown(4); }, "reward_cooldown", 4},
        {[] { Var::SetLastRewardPraise(6); }, "last_reward_praise", 6},
        {[] { Var::SetLastWinPraise(8); }, "last_win_praise", 8},
        {[] { Var::SetGdprShown(true); }, "gdpr_shown", 1},
        {[] { Var::SetTutorialShown(true); }, "tutorial_shown", 1},
    };
    for (const Write& w : writes) {
        w.write();
        // The fallback -999 matches no expected value, so a write that missed its key fails even
        // where 0 is expected.
        EXPECT_EQ(store().GetInt(w.key, -999), w.expected) << w.key;
    }
    Var::SetPlayerName("A\nn\tn");
    EXPECT_EQ(store().GetString("player_name", ""), "Ann") << "controls are never stored";
    // Goes round the setter to plant a name made of control characters alone; the getter has to
    // clean it too and then find it empty.
    store().SetString("player_name", "\n\r");
    EXPECT_EQ(Var::GetPlayerName(), "Player") << "nothing left reads as the default";
    Var::SetPlayerName("Ann");
    Var::SetThrowableData("{}");
    Var::SetSkinData("[]");
    EXPECT_EQ(store().GetString("player_name", ""), "Ann");
    EXPECT_EQ(store().GetString("throwable_data", ""), "{}");
    EXPECT_EQ(store().GetString("skin_data", ""), "[]");
}

TEST_F(VarTest, ExpNeededIsFiftyPerLevel) {
    // Levels of zero and below need 0, not a negative amount; above that it is 50 x level, so
    // level 4 needs 200.
    const std::pair<int, int> cases[] = {{-1, 0}, {0, 0}, {1, 50}, {2, 100}, {4, 200}};
    for (auto [level, exp] : cases) {
        EXPECT_EQ(Var::GetExpNeeded(level), exp) << "level " << level;
    }
}

// What a damaged or edited store may hold: every number reads in its range,
// and adding to a number at the edge saturates instead of wrapping.
TEST_F(VarTest, DamagedStoredNumbersReadInRangeAndAddsSaturate) {
    struct Case {
        const char* key;
        int stored;
        // Left empty for rows that check reading alone; the loop tests it before the call, since
        // calling an empty std::function throws.
        std::function<void()> add; // may be empty
        std::function<int()> get;
        int expected;
    };
    // Lower limits differ by value: level stops at 1, strength, exp and environment at 0, while
    // coins may go down to -maxCounter. The INT_MAX and INT_MIN rows with an add would overflow if
    // the stored number were summed without clamping.
    const Case cases[] = {
        {"current_environment", -2'000'000, {}, Var::GetCurrentEnvironment, 0},
        {"current_environment", INT_MAX, {}, Var::GetCurrentEnvironment, Var::maxCounter},
        {"player_level", INT_MIN, {}, Var::GetPlayerLevel, 1},
        {"player_level", INT_MAX, {}, Var::GetPlayerLevel, Var::maxLevel},
        {"player_strength", -5, {}, Var::GetPlayerStrength, 0},
        {"player_strength", INT_MAX, [] { Var::AddPlayerStrength(10); }, Var::GetPlayerStrength,
         Var::maxStrength},
        {"player_coins", INT_MAX, [] { Var::AddPlayerCoins(INT_MAX); }, Var::GetPlayerCoins, Var::maxCounter},
        {"player_coins", INT_MIN, [] { Var::AddPlayerCoins(-100); }, Var::GetPlayerCoins, -Var::maxCounter},
        {"player_exp", INT_MAX, [] { Var::AddPlayerExp(INT_MAX); }, Var::GetPlayerExp, Var::maxCounter},
        {"player_exp", -1, {}, Var::GetPlayerExp, 0},
        {"battle_count", INT_MAX, [] { Var::AddBattleCount(1); }, Var::GetBattleCount, Var::maxCounter},
        {"win_count", INT_MAX, [] { Var::AddWinCount(INT_MAX); }, Var::GetWinCount, Var::maxCounter},
    };
    for (const Case& c : cases) {
        store().SetInt(c.key, c.stored);
        if (c.add) {
            c.add();
            // Looks at the raw key before the getter does, because the getter clamps and would
            // hide a wrapped number that had been saved.
            EXPECT_EQ(store().GetInt(c.key, -1), c.expected) << c.key << " saved wrapped";
        }
        EXPECT_EQ(c.get(), c.expected) << c.key << " stored as " << c.stored;
        // Back to a fresh key, so one row's extreme does not linger; AddWinCount, for one, also
        // reads battle_count.
        store().DeleteKey(c.key);
    }
    // 50 x 1,000,000,000 is far above INT_MAX, so the result stops there instead of wrapping to a
    // negative need.
    EXPECT_EQ(Var::GetExpNeeded(1'000'000'000), INT_MAX);
    // At the highest level GetPlayerLevel can return, the need is still the exact product.
    EXPECT_EQ(Var::GetExpNeeded(Var::maxLevel), 50 * Var::maxLevel);
}

TEST_F(VarTest, AddWinCountCatchesUpWhileTwoBehind) {
    struct Case {
        int battles, wins, add, stored;
    };
    // After the add, a total below battles - 1 gains one more win. With 10 battles, 5 wins and 1
    // added, 6 is below 9 and 7 is stored; with 8 wins, 9 is not below 9 and stays. Adding 0 to 0
    // wins after 5 battles still gives 1.
    const Case cases[] = {
        {10, 5, 1, 7},                              // 6 < 9: one extra
        {10, 9, 1, 10},                             // 10 is not < 9
        {10, 8, 1, 9},                              // 9 is not < 9
        {1, 0, 1, 1},   {0, 0, 1, 1}, {5, 0, 0, 1}, // the rule applies to any amount
    };
    for (const Case& c : cases) {
        // Both inputs are reset for each row, since the add leaves its own result in win_count.
        store().SetInt("battle_count", c.battles);
        store().SetInt("win_count", c.wins);
        Var::AddWinCount(c.add);
        EXPECT_EQ(Var::GetWinCount(), c.stored) << c.battles << " battles, " << c.wins << " wins";
    }
}

TEST_F(VarTest, SelectionsRoundTripAndUnreadableTextReadsAsTypeZero) {
    Var::SetSelectedThrowable(Frutty::Type::MELON);
    Var::SetSelectedSkin(Skin::Type::HAT3);
    Var::SetSelectedDance(DanceType::DANCE7);
    EXPECT_EQ(store().GetString("selected_throwable", ""), "9");
    EXPECT_EQ(Var::GetSelectedThrowable(), Frutty::Type::MELON);
    EXPECT_EQ(Var::GetSelectedSkin(), Skin::Type::HAT3);
    EXPECT_EQ(Var::GetSelectedDance(), DanceType::DANCE7);

    // Garbage, non-integers, numbers that name no member, and texts far
    // longer than any member's (even one that would parse as MELON): a long
    // damaged text must not be parsed every time a selection is read.
    const std::string texts[] = {"",
                                 "garbage",
                                 "null",
                                 "{}",
                                 "\"MELON\"",
                                 "9.5",
                                 "true",
                                 "57",
                                 "-1",
                                 std::string(40, ' ') + "9",
                                 std::string(500'000, '[')};
    for (const std::string& text : texts) {
        store().SetString("selected_throwable", text);
        store().SetString("selected_skin", text);
        store().SetString("selected_dance", text);
        EXPECT_EQ(Var::GetSelectedThrowable(), Frutty::Type::TOMATO) << text.substr(0, 50);
        EXPECT_EQ(Var::GetSelectedSkin(), Skin::Type::CLASSIC1) << text.substr(0, 50);
        EXPECT_EQ(Var::GetSelectedDance(), DanceType::DANCE1) << text.substr(0, 50);
    }
}

// A stored frutty with nothing to throw (no frutty at all, or one the
// catalogue does not hold) would leave the fighter's hand empty and the duel stalled.
TEST_F(VarTest, ASelectedFruttyOutsideTheCatalogueReadsAsTypeZero) {
    // Both are real enum members, so the check for a known number does not stop them; the getter
    // has to compare with the catalogue as well.
    for (Frutty::Type type : {Frutty::Type::UNDEFINED, Frutty::Type::APPLE}) {
        Var::SetSelectedThrowable(type);
        EXPECT_EQ(Var::GetSelectedThrowable(), Frutty::Type::TOMATO) << static_cast<int>(type);
    }
    // KIWI differs from the fallback, so a getter that answered TOMATO regardless would fail here.
    Var::SetSelectedThrowable(Frutty::Type::KIWI);
    EXPECT_EQ(Var::GetSelectedThrowable(), Frutty::Type::KIWI);
}

TEST_F(VarTest, ParseJsonFallsBackWhenTheFirstCallbackThrows) {
    std::vector<std::pair<Frutty::Type, bool>> calls;
    // The first call gets the parsed value with true; when it throws, ParseJson swallows the
    // exception and calls again with type zero and false. The callback throws just for ok, so the
    // second call can finish. A callback must therefore cope with being run twice for one text.
    Var::ParseJson<Frutty::Type>("9", [&calls](Frutty::Type type, bool ok) {
        calls.emplace_back(type, ok);
        if (ok) {
            throw std::runtime_error("rejected");
        }
    });
    const std::vector<std::pair<Frutty::Type, bool>> expected = {{Frutty::Type::MELON, true},
                                                                 {Frutty::Type::TOMATO, false}};
    EXPECT_EQ(calls, expected);
}

// The grandchild sits two levels down, so moving direct children alone would fail, and "other" has
// no link to the root, so it must stay on layer 0.
TEST_F(VarTest, MoveToLayerReachesEveryDescendant) {
    engine::SceneObject& root = eng.world.Create("root");
    engine::SceneObject& child = eng.world.Create("child", &root.GetTransform());
    engine::SceneObject& grandchild = eng.world.Create("grandchild", &child.GetTransform());
    engine::SceneObject& second = eng.world.Create("second", &root.GetTransform());
    second.SetActive(false); // inactive objects move too
    engine::SceneObject& other = eng.world.Create("other");

    Var::MoveToLayer(root, 11);

    for (engine::SceneObject* o : {&root, &child, &grandchild, &second}) {
        EXPECT_EQ(o->Layer(), 11) << o->Name();
    }
    EXPECT_EQ(other.Layer(), 0);
}

TEST_F(VarTest, PlatformQueries) {
    struct Case {
        engine::Platform platform;
        bool android, ios;
    };
    const Case cases[] = {
        {engine::Platform::LINUX, false, false},
        {engine::Platform::WEB, false, false},
        {engine::Platform::ANDROID, true, false},
        {engine::Platform::IOS, false, true},
    };
    for (const Case& c : cases) {
        // The platform changes between rows within one run, so the queries must ask the app at
        // call time and not keep an earlier answer. WEB counts as neither Android nor iOS, and so
        // not as mobile.
        eng.app.SetPlatform(c.platform);
        EXPECT_EQ(Var::IsAndroid(), c.android);
        EXPECT_EQ(Var::IsIos(), c.ios);
        EXPECT_EQ(Var::IsMobile(), c.android || c.ios);
    }
}

} // namespace
} // namespace game
