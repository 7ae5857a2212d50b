#include "content/audio/GameSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiHitTest.h"
#include "game/data/PlayerName.h"
#include "game/data/Var.h"
#include "game/services/SoundSingleton.h"
#include "game/ui/UISoundsButton.h"
#include "tests/game/ui/PanelsFixture.h"

#include <functional>
#include <initializer_list>
#include <string>

namespace game::testing {
namespace {

class PanelsTest : public PanelsFixture {
protected:
    std::string NameLine() const { return PlayerBar().nameAndLevel->text; }
    // The settings dialog open on the stored name `stored`, its name field focused.
    void EditName(const char* stored) {
        BuildPanels();
        Var::SetPlayerName(stored);
        hub->ShowSettingsMenu();
        RunFor(0.4);
        TapOn(*Settings().nameInput);
        ASSERT_TRUE(Settings().nameInput->IsFocused());
    }
    // `keys` go down together, typing `typed` if given, and come up a frame later.
    void PressKeys(std::initializer_list<engine::Key> keys, const char* typed = nullptr) {
        for (engine::Key key : keys) {
            eng.input.PushKey(key, true);
        }
        if (typed) {
            eng.input.PushText(typed);
        }
        Step();
        for (engine::Key key : keys) {
            eng.input.PushKey(key, false);
        }
        Step();
    }
};

TEST_F(PanelsTest, PopUpsFadeTheirDimmerAndPopTheirCardInAfterTheirDelay) {
    BuildPanels();
    struct Case {
        const char* name;
        std::function<void()> show;
        std::function<void()> hide;
        std::function<engine::RectTransform*()> popup;
        std::function<engine::CanvasGroup*()> background;
        // Seconds from showing the pop-up until its card starts to grow.
        float delay;
    };
    const Case cases[] = {
        {"quit", [&] { hub->ShowQuit(); }, [&] { hub->HideQuit(); }, [&] { return Quit().popup.Get(); },
         [&] { return Quit().background.Get(); }, UIQuit::POP_DELAY},
        {"settings", [&] { hub->ShowSettingsMenu(); }, [&] { hub->HideSettingsMenu(); },
         [&] { return Settings().popup.Get(); }, [&] { return Settings().background.Get(); },
         UISettings::POP_DELAY},
        {"privacy", [&] { hub->ShowGdprMenu(); }, [&] { hub->HideGdprMenu(); },
         [&] { return Privacy().popup.Get(); }, [&] { return Privacy().background.Get(); },
         UIGdprMenu::POP_DELAY},
    };
    // Each round looks at four moments: at once, after 0.1 s, at the end of the delay, and 0.2 s
    // later. The pop-up is hidden again at the end, so the next one opens alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        ASSERT_NE(c.popup(), nullptr);
        // No frame has run yet, so showing the pop-up must itself reset the card and the dimmer.
        // Otherwise the first frame would flash them at full size.
        EXPECT_EQ(ScaleOf(*c.popup()), 0.0f);
        EXPECT_EQ(c.background()->alpha, 0.0f);
        RunFor(0.1);
        EXPECT_GT(c.background()->alpha, 0.0f);
        EXPECT_LT(c.background()->alpha, 1.0f);
        RunFor(c.delay - 0.1);
        // A small tolerance, since whole frames may not add up to the delay exactly.
        EXPECT_NEAR(ScaleOf(*c.popup()), 0.0f, 1e-3f) << "still waiting out the delay";
        RunFor(0.2);
        EXPECT_FLOAT_EQ(ScaleOf(*c.popup()), 1.0f);
        EXPECT_FLOAT_EQ(c.background()->alpha, 1.0f);
        c.hide();
        Step();
    }
}

TEST_F(PanelsTest, SettingsStoresTheNameAsTypedUpToItsLimitButAnEmptyFieldKeepsTheStoredOne) {
    BuildPanels();
    const std::string longName(10000, 'x');
    // Spaces count as a name and are kept, and multi-byte characters must come back byte for byte.
    // Only the field left empty falls back to the stored name, and only the 10000 letters are cut,
    // to MAX_LENGTH.
    const struct {
        std::string typed;
        std::string stored;
    } cases[] = {
        {"", "Ann"},
        {"   ", "   "},
        {"Zo\xC3\xAB \xF0\x9F\x98\x80", "Zo\xC3\xAB \xF0\x9F\x98\x80"},
        {longName, std::string(game::PlayerName::MAX_LENGTH, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.substr(0, 12));
        // Reset in each round, so that the name found after the empty field is the stored one and
        // not left over from the case before.
        Var::SetPlayerName("Ann");
        hub->ShowSettingsMenu();
        engine::InputField& field = *Settings().nameInput;
        EXPECT_EQ(field.GetText(), "Ann") << "opens on the stored name";
        // The card starts at scale zero, so it needs this time before the tap on its button can
        // land.
        RunFor(0.4);
        field.SetText(c.typed);
        Step();
        EXPECT_LE(field.ShownText().size(), c.typed.size());
        // Holds for the 10000 letters as well: the cost of laying out the field must not grow with
        // the text.
        EXPECT_LT(field.ShownText().size(), 200u) << "only the tail that fits is laid out";
        TapOn(ButtonNamed(Settings(), "DoneButton"));
        EXPECT_FALSE(Shown(Settings()));
        EXPECT_EQ(Var::GetPlayerName(), c.stored);
        // The bar shows it at once, shortened when it runs past the middle.
        const std::string line = NameLine();
        // Cuts the nine characters of the level suffix, leaving the name as the bar shows it. The
        // next check confirms that the suffix was there.
        const std::string shown = line.substr(0, line.size() - std::string(", LEVEL 1").size());
        EXPECT_TRUE(line.ends_with(", LEVEL 1")) << line;
        // The name is either whole or a beginning of the stored one followed by the ellipsis,
        // whose three bytes are taken off before comparing.
        EXPECT_TRUE(shown == c.stored || (shown.ends_with(game::PlayerName::ELLIPSIS) &&
                                          c.stored.starts_with(shown.substr(0, shown.size() - 3))))
            << line;
    }
}

TEST_F(PanelsTest, SettingsShowTheVersionTheApplicationGave) {
    eng.app.SetVersion("2.3.4+0123456789ab");
    BuildPanels();
    hub->ShowSettingsMenu();
    std::string shown = "(no version line)";
    for (const engine::Text* text : Settings().Object().GetAllInChildren<engine::Text>(true)) {
        if (text->Object().Name() == "Version") {
            shown = text->text;
        }
    }
    EXPECT_EQ(shown, "v2.3.4+0123456789ab");
}

TEST_F(PanelsTest, TypingIntoTheNameFieldAndSavingStoresIt) {
    ASSERT_NO_FATAL_FAILURE(EditName("Ann"));
    eng.input.PushText(" Jr");
    Step();
    TapOn(ButtonNamed(Settings(), "DoneButton"));
    EXPECT_EQ(Var::GetPlayerName(), "Ann Jr");
}

TEST_F(PanelsTest, TheNameFieldTakesTheUsualEditingKeysAndTheClipboard) {
    using engine::Key;
    std::string clipboard;
    eng.app.SetClipboard([&] { return clipboard; }, [&](const std::string& text) { clipboard = text; });
    ASSERT_NO_FATAL_FAILURE(EditName("Ann"));
    PressKeys({Key::CTRL, Key::A});
    PressKeys({Key::CTRL, Key::C});
    EXPECT_EQ(clipboard, "Ann");
    PressKeys({Key::END});
    eng.input.PushText(" & ");
    Step();
    PressKeys({Key::CTRL, Key::V});
    PressKeys({Key::HOME});
    PressKeys({Key::DELETE});
    eng.input.PushText("J");
    Step();
    PressKeys({Key::SHIFT, Key::END});
    PressKeys({Key::SHIFT, Key::LEFT});
    PressKeys({Key::LEFT});
    PressKeys({Key::RIGHT});
    PressKeys({Key::DELETE});
    TapOn(ButtonNamed(Settings(), "DoneButton"));
    EXPECT_EQ(Var::GetPlayerName(), "Jn & Ann");
    eng.app.SetClipboard(nullptr, nullptr);
}

TEST_F(PanelsTest, KeysTypedIntoTheNameFieldAreTheFieldsNotTheDialogsButtons) {
    using engine::Key;
    ASSERT_NO_FATAL_FAILURE(EditName("Ann"));
    PressKeys({Key::SPACE}, " ");
    PressKeys({Key::LEFT});
    PressKeys({Key::RETURN});
    EXPECT_EQ(Settings().nameInput->GetText(), "Ann ");
    EXPECT_FALSE(Settings().nameInput->IsFocused()) << "Return ends the edit";
    EXPECT_TRUE(Shown(Settings())) << "and presses no button of the dialog";
    PressKeys({Key::RETURN});
    EXPECT_FALSE(Shown(Settings())) << "the next Return is the dialog's: SAVE";
    EXPECT_EQ(Var::GetPlayerName(), "Ann ");
}

TEST_F(PanelsTest, DebugLevelUpAddsStrengthOnEvenLevelsOnly) {
    BuildPanels();
    // The level reached decides the bonus: going from 3 to 4 adds 2 strength, going from 4 to 5
    // adds none.
    for (const auto& [from, bonus] : {std::pair{3, 2}, std::pair{4, 0}}) {
        Var::SetPlayerLevel(from);
        // Read after the level is set and before the button is tapped, so the difference holds
        // only what the button added.
        const int strength = Var::GetPlayerStrength();
        hub->ShowDebug();
        TapOn(ButtonNamed(Debug(), "LevelButton"));
        EXPECT_EQ(Var::GetPlayerLevel(), from + 1);
        EXPECT_EQ(Var::GetPlayerStrength() - strength, bonus) << "from level " << from;
        EXPECT_EQ(NameLine(), Var::GetPlayerName() + ", LEVEL " + std::to_string(from + 1));
        EXPECT_FALSE(Shown(Debug()));
    }
}

TEST_F(PanelsTest, DebugCoinsRollTheCounterAndEraseAllEmptiesTheStore) {
    BuildPanels();
    // The balance is compared with its starting value, so the test does not depend on what the
    // fixture begins with.
    const int coins = Var::GetPlayerCoins();
    hub->ShowDebug();
    TapOn(ButtonNamed(Debug(), "CoinsButton"));
    EXPECT_EQ(Var::GetPlayerCoins(), coins + UIDebug::DEBUG_COINS);
    // The stored balance changes with the tap, while the counter needs a moment to roll up to it.
    RunFor(0.4);
    EXPECT_EQ(Coins().coinCount->text, std::to_string(coins + UIDebug::DEBUG_COINS));

    Var::SetPlayerName("Ann");
    hub->ShowDebug();
    TapOn(ButtonNamed(Debug(), "ClearButton"));
    // The key itself must be gone, not just set to an empty name.
    EXPECT_FALSE(eng.store->HasKey("player_name"));
    EXPECT_EQ(Var::GetPlayerCoins(), 0);
    EXPECT_FALSE(Shown(Debug()));
}

TEST_F(PanelsTest, SoundButtonFlipsTheStoredSwitchAndItsPicture) {
    // Created before the panels, so it already exists when the sound button starts up.
    eng.world.Create("SoundSingleton").Add<SoundSingleton>(); // the switch the button asks
    BuildPanels();
    hub->ShowSettingsMenu();
    RunFor(0.4);
    engine::Button& button = ButtonNamed(Settings(), "SoundButton");
    const UISoundsButton& sound = *button.Object().GetInChildren<UISoundsButton>();
    const engine::Image& icon = *sound.Get<engine::Image>();
    EXPECT_EQ(icon.sprite, sound.onSprite) << "sound is on by default";
    TapOn(button);
    // The fallback is the opposite of the expected value, here and in the check after the second
    // tap. A switch that was never stored would therefore fail instead of passing by default.
    EXPECT_EQ(eng.store->GetInt(Var::SOUND_ENABLED_KEY, 1), 0);
    EXPECT_EQ(icon.sprite, sound.offSprite);
    TapOn(button);
    EXPECT_EQ(eng.store->GetInt(Var::SOUND_ENABLED_KEY, 0), 1);
    EXPECT_EQ(icon.sprite, sound.onSprite);
}

TEST_F(PanelsTest, PauseAndTheQuitDialogHoldTheLoopingSoundAndTheClaimPlaysCoins) {
    content::RegisterSounds(eng.resources, "");
    eng.world.BeginBuild();
    content::BuildSoundPlayer(eng.world);
    eng.world.EndBuild();
    BuildPanels();
    SoundSingleton& sound = *SoundSingleton::instance;
    const engine::AudioSource& loop = *sound.loopingAudio;
    sound.PlayLoop("running");

    hub->Pause();
    EXPECT_TRUE(loop.IsPaused());
    hub->Unpause();
    EXPECT_TRUE(loop.IsPlaying());
    hub->ShowQuit();
    EXPECT_TRUE(loop.IsPaused());
    hub->HideQuit();
    EXPECT_TRUE(loop.IsPlaying());

    hub->ClaimCoins(5, {0, 0}, {100, 100});
    std::vector<std::string> clips;
    for (const nlohmann::json& e : trace) {
        if (e["event"] == "sound") {
            clips.push_back(e["clip"]);
        }
    }
    EXPECT_EQ(clips, (std::vector<std::string>{"running", "coins"}))
        << "resuming the loop starts nothing new";
}

TEST_F(PanelsTest, TutorialOverlayFadesInAndLetsTheDodgeTapThrough) {
    BuildPanels();
    hub->ShowTutorial();
    // Read before any frame, so the overlay must start out transparent.
    EXPECT_EQ(Tutorial().canvas->alpha, 0.0f);
    RunFor(0.2);
    EXPECT_FLOAT_EQ(Tutorial().canvas->alpha, 1.0f);
    // Each picture is tested at its centre once the fade is over. A single one that caught the
    // touch would keep the tap from reaching the fight.
    for (const engine::Image* part : Tutorial().Object().GetAllInChildren<engine::Image>()) {
        const engine::ScreenRect r = part->Object().Get<engine::RectTransform>()->GetScreenRect();
        const glm::vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        EXPECT_FALSE(engine::UiHitTest::IsOverInterface(centre)) << part->Object().Name();
    }
}

TEST_F(PanelsTest, QuitsTheApplicationOnYes) {
    BuildPanels();
    hub->ShowQuit();
    RunFor(0.5);
    TapOn(ButtonNamed(Quit(), "YesButton"));
    // The button only leaves a request to quit, which the test can read while the engine is still
    // running.
    EXPECT_TRUE(eng.app.QuitRequested());
}

} // namespace
} // namespace game::testing
