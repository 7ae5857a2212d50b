#include "game/data/Tuning.h"
#include "game/data/Var.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

// Leaves Var's values as built for the tests that follow.
class TuningTest : public ::testing::Test {
protected:
    void TearDown() override { Tuning::Parse("{}", why)->Apply(); }
    std::string why;
};

TEST_F(TuningTest, AFileIsRefusedWithWhyWhenANameOrValueIsWrong) {
    const struct {
        const char* text;
        const char* said;
    } cases[] = {
        {R"({"baseHP": 12})", "no tuning value is named \"baseHP\""},
        {R"({"baseHp": 0})", "baseHp wants a whole number from 1 to 1000; got 0"},
        {R"({"baseHp": 12.5})", "whole number"},
        {R"({"baseHp": "12"})", "got \"12\""},
        {R"({"baseHp": 1e300})", "got 1e+300"},
        {R"({"int_cooldown": -1})", "int_cooldown wants a whole number from 0 to 86400"},
        {R"({"test_enabled": true})", "test_enabled wants"},
        {R"({"noThanksDelay": 61})", "noThanksDelay wants a number from 0 to 60"},
        {R"([1, 2])", "not a JSON object"},
        {"{\"baseHp\": 12", "not a JSON object"},
    };
    for (const auto& c : cases) {
        why.clear();
        EXPECT_FALSE(Tuning::Parse(c.text, why)) << c.text;
        EXPECT_NE(why.find(c.said), std::string::npos) << c.text << " said: " << why;
    }
}

TEST_F(TuningTest, OverridesGoIntoVarAndTheRemoteKeysAndBackToTheDefaultsAfter) {
    const auto tuning = Tuning::Parse(R"({"int_cooldown": 7, "noThanksDelay": 0.5, "baseHp": 14})", why);
    ASSERT_TRUE(tuning) << why;
    EXPECT_EQ(tuning->Save(), R"({"baseHp":14,"noThanksDelay":0.5,"int_cooldown":7})")
        << "in the list's order";
    EXPECT_EQ(Tuning::Parse(tuning->Save(), why)->Save(), tuning->Save());

    tuning->Apply();
    EXPECT_EQ(Var::baseHp, 14);
    EXPECT_EQ(Var::noThanksDelay, 0.5f);
    EXPECT_EQ(Tuning::RemoteOverride("int_cooldown"), 7);
    EXPECT_EQ(Tuning::RemoteOverride("test_enabled"), std::nullopt);
    EXPECT_EQ(Var::minCoinsFromBot, 15) << "what the file does not name keeps its value";

    Tuning::Parse(R"({"minCoinsFromBot": 20})", why)->Apply();
    EXPECT_EQ(Var::baseHp, 10) << "a second tuning starts from the defaults";
    EXPECT_EQ(Var::noThanksDelay, 3.0f);
    EXPECT_EQ(Var::minCoinsFromBot, 20);
    EXPECT_EQ(Tuning::RemoteOverride("int_cooldown"), std::nullopt);
}

} // namespace
} // namespace game
