/*
 * Checks the generator of opponent names and the two health bars. Parse takes a name apart again,
 * so names that differ on each run are judged by their structure; it serves the direct test of the
 * generator and the test of the opponent's line on screen. The bar tests build the screens, show a
 * bar through the hub and then advance frames before reading text, fill, alpha or position, since
 * these follow over time. Reading straight after a show call therefore gives the start of the
 * slide, not its end.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerName.h"
#include "tests/game/ui/ResultScreensFixture.h"

#include <cctype>
#include <string>

namespace game::testing {
namespace {

// Order matters, because Parse takes the first entry that fits. With "s" ahead of "sh", "sha"
// would lose its "s" and then fail on "h", which is no vowel.
constexpr const char* CONSONANTS[] = {"sh", "zh", "b", "c", "d", "f", "g", "h", "j", "k", "l",
                                      "m",  "n",  "p", "q", "r", "s", "t", "v", "w", "x"};
// "ae" stands before "a" for the same reason: "bae" must count as one pair, not as "ba" followed
// by a stray "e".
constexpr const char* VOWELS[] = {"ae", "a", "e", "i", "o", "u", "y"};

// Splits a generated name into its consonant-vowel pairs and digit suffix;
// false when it is not made of the tables' entries in that order.
bool Parse(std::string name, int& pairs, std::string& digits) {
    // An empty name parses as 0 pairs with empty digits. On failure pairs keeps the count reached
    // so far and digits is left untouched, so callers should read them after a true result.
    pairs = 0;
    // Only the first pair's consonant is upper case.
    for (size_t i = 0; i < name.size() && i < 2; ++i) {
        // Two characters are lowered because the consonant may have two letters: "SHa" becomes
        // "sha". The cast to unsigned char keeps a negative char from being undefined behaviour in
        // the cctype calls.
        if (std::isupper(static_cast<unsigned char>(name[i]))) {
            name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
        }
    }
    size_t at = 0;
    auto take = [&](const auto& table) {
        for (const char* entry : table) {
            const std::string e(entry);
            // At the end of the name compare sees an empty piece, which equals no entry, so a name
            // that stops after a consonant makes take return false rather than read past the end.
            if (name.compare(at, e.size(), e) == 0) {
                at += e.size();
                return true;
            }
        }
        return false;
    };
    while (at < name.size() && std::isalpha(static_cast<unsigned char>(name[at]))) {
        if (!take(CONSONANTS) || !take(VOWELS)) {
            return false;
        }
        ++pairs;
    }
    // The rest is taken as it is, from the first character that is not a letter. Nothing here
    // proves that it consists of digits; the caller checks that.
    digits = name.substr(at);
    return true;
}

class UIHealthNameTest : public GameDataFixture {};

TEST_F(UIHealthNameTest, NamesAreConsonantVowelPairsWithAnOptionalPairOfDigits) {
    int withDigits = 0;
    int total = 0;
    // Seven lengths of 60 draws give 420 names, enough for the share of names with digits to be
    // tested loosely.
    for (int len = 3; len <= 9; ++len) {
        for (int draw = 0; draw < 60; ++draw, ++total) {
            const std::string name = UIHealth::GenerateName(len);
            SCOPED_TRACE(name);
            int pairs = 0;
            std::string digits;
            ASSERT_TRUE(Parse(name, pairs, digits));
            // The requested length is rounded up to whole pairs: 3 and 4 give 2 pairs, 9 gives 5.
            // Digits are not part of this count.
            EXPECT_EQ(pairs, (len + 1) / 2);
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0])));
            // An upper-case H in second place means that the name began with "SH" or "ZH", the
            // case in which two capitals are right.
            const bool twoLetterStart = name[1] == 'H';
            EXPECT_TRUE(twoLetterStart || std::islower(static_cast<unsigned char>(name[1])))
                << "only the first table entry is upper-cased";
            if (!digits.empty()) {
                ++withDigits;
                ASSERT_EQ(digits.size(), 2u);
                for (char d : digits) {
                    EXPECT_GE(d, '1');
                    EXPECT_LE(d, '8');
                }
            }
        }
    }
    // With 420 names, more than 105 and fewer than 315 must carry digits. The wide band allows for
    // chance but still catches a suffix that is always or never added.
    EXPECT_GT(withDigits, total / 4);
    EXPECT_LT(withDigits, total * 3 / 4);
}

class UIHealthTest : public ResultScreensFixture {};

TEST_F(UIHealthTest, LinesNameTheFightersAndTheirLevels) {
    Var::SetPlayerName("Mira");
    BuildScreens({.playerLevel = 4});
    hub->ShowPlayerHealth(true);
    hub->ShowBotHealth(true);
    Step();

    EXPECT_EQ(PlayerBar().nameAndLevel->text, "Mira, LEVEL 4");
    const std::string line = BotBar().nameAndLevel->text;
    const std::string suffix = ", LEVEL " + std::to_string(BotRole().level);
    // Stops the test before the subtractions below: the sizes are unsigned, so a line shorter than
    // the suffix would wrap round and make substr throw.
    ASSERT_GT(line.size(), suffix.size());
    EXPECT_EQ(line.substr(line.size() - suffix.size()), suffix);
    int pairs = 0;
    std::string digits;
    EXPECT_TRUE(Parse(line.substr(0, line.size() - suffix.size()), pairs, digits)) << line;
    // The opponent's name length is not fixed, so the range is checked: 2 to 5 pairs, the same
    // span that lengths 3 to 9 give in the generator test.
    EXPECT_GE(pairs, 2);
    EXPECT_LE(pairs, 5);
}

// A stored name of any length or content: one line that stops at the middle
// of the screen, and the level never pushed out.
TEST_F(UIHealthTest, ALongStoredNameGivesWayToTheLevel) {
    // Written straight to the store, bypassing Var::SetPlayerName, so the bar has to cope with the
    // raw value. The line break near the start would survive a plain cut at the end.
    eng.store->SetString("player_name", "W\nW" + std::string(1'000'000, 'W'));
    BuildScreens({.playerLevel = 4});
    hub->ShowPlayerHealth(true);
    Step();

    const engine::Text& line = *PlayerBar().nameAndLevel;
    EXPECT_TRUE(line.text.ends_with(std::string(PlayerName::ELLIPSIS) + ", LEVEL 4")) << line.text;
    EXPECT_EQ(line.text.find('\n'), std::string::npos);
    // The centre of the bar's own rectangle serves as the middle of the screen. The text's left
    // edge plus its preferred width gives the point where the line ends, with 0.01 units allowed
    // for float rounding.
    const float middle = PlayerBar().Get<engine::RectTransform>()->GetCanvasRect().Center().x;
    EXPECT_LE(line.Get<engine::RectTransform>()->GetCanvasRect().x + line.PreferredWidth(), middle + 0.01f)
        << "the line runs into the other fighter's half";
}

TEST_F(UIHealthTest, ABossShowsItsOwnName) {
    BuildScreens({.kind = Kind::BOSS});
    BotRole().specialName = "BRUTUS";
    hub->ShowBotHealth(true);
    Step();
    EXPECT_EQ(BotBar().nameAndLevel->text, "BRUTUS, LEVEL " + std::to_string(BotRole().level));
}

TEST_F(UIHealthTest, BarSlidesInFollowsHealthAndSlidesOut) {
    BuildScreens();
    UIHealth& bar = PlayerBar();
    hub->ShowPlayerHealth(true);
    EXPECT_TRUE(bar.Object().ActiveSelf());
    // No frame has run yet, so these lines pin the starting pose: transparent, shifted by the
    // slide distance and already full.
    EXPECT_FLOAT_EQ(bar.canvasGroup->alpha, 0.0f);
    EXPECT_FLOAT_EQ(bar.wrapper->anchoredPosition.y, bar.defaultY + UIHealth::SLIDE_DISTANCE);
    EXPECT_FLOAT_EQ(bar.healthbar->fillAmount, 1.0f);
    RunFor(0.4);
    EXPECT_FLOAT_EQ(bar.canvasGroup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(bar.wrapper->anchoredPosition.y, bar.defaultY);

    const int starting = PlayerRole().startingHealth;
    player.controller->DoDamage(4, false);
    Step();
    // One frame after the hit the fill must still lie above its target. The cast to float keeps
    // the quotient from being an integer division, which would give 0.
    EXPECT_GT(bar.healthbar->fillAmount, static_cast<float>(starting - 4) / starting) << "tweened, not set";
    RunFor(UIHealth::HEALTH_TIME);
    EXPECT_FLOAT_EQ(bar.healthbar->fillAmount, static_cast<float>(starting - 4) / starting);
    player.controller->DoDamage(1000, true);
    RunFor(UIHealth::HEALTH_TIME);
    EXPECT_FLOAT_EQ(bar.healthbar->fillAmount, 0.0f) << "health stops at 0";

    hub->ShowPlayerHealth(false);
    RunFor(0.4);
    EXPECT_FLOAT_EQ(bar.canvasGroup->alpha, 0.0f);
    EXPECT_FLOAT_EQ(bar.wrapper->anchoredPosition.y, bar.defaultY + UIHealth::SLIDE_DISTANCE);
    EXPECT_TRUE(bar.Object().ActiveSelf()) << "hidden bars stay active, invisible";
}

TEST_F(UIHealthTest, QuestLevelsShowNoBars) {
    BuildScreens({.kind = Kind::QUEST});
    // The two bars are asked to show by different routes, one directly and one through the hub,
    // and a quest level has to stop both.
    BotBar().ShowMenu();
    hub->ShowPlayerHealth(true);
    Step();
    EXPECT_FALSE(BotBar().Object().ActiveSelf());
    EXPECT_FALSE(PlayerBar().Object().ActiveSelf());
}

} // namespace
} // namespace game::testing
