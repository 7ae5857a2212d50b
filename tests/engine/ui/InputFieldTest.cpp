#include "engine/ui/InputField.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiBatcher.h"
#include "engine/ui/Utf8.h"
#include "tests/engine/ui/WidgetTestScene.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using engine::InputField;
using engine::Key;
using engine::SceneObject;

constexpr glm::vec2 FIELD_CENTRE{0, 300};
constexpr glm::vec2 FIELD_SIZE{600, 120};

// A name field as the game builds one: background image, mask, a value text
// and a placeholder inset by 20 units, with the platform's text typing counted.
class InputFieldTest : public WidgetTestScene {
protected:
    // The handlers are replaced before the first frame, so that starts and stops count from zero.
    // That frame lets the new widgets settle before a test touches them.
    InputFieldTest() {
        SceneObject& object = AddWidget("Field", FIELD_CENTRE, FIELD_SIZE);
        object.Add<engine::RectMask>();
        field = &object.Add<InputField>();
        field->textComponent = &AddText(object, "Text", "");
        field->placeholder = &AddText(object, "Placeholder", "Your name");
        field->onValueChanged.Add([this](const std::string& v) { changes.push_back(v); });
        field->onEndEdit.Add([this](const std::string& v) { ends.push_back(v); });
        engine.app.SetTextInputHandlers([this] { ++starts; }, [this] { ++stops; });
        engine.Frame(FRAME);
    }
    // The engine outlives this part of the fixture, and a field still focused
    // stops the typing as the engine takes it down.
    ~InputFieldTest() override { engine.app.SetTextInputHandlers(nullptr, nullptr); }

    // The inset of 20 on each side leaves 560 x 80 units of the 600 x 120 field for the text.
    engine::Text& AddText(SceneObject& parent, const char* name, const char* text) {
        SceneObject& object = engine.world.Create(name, &parent.GetTransform());
        object.Add<engine::RectTransform>().StretchToParent(20.0f);
        engine::Text& t = object.Add<engine::Text>();
        t.text = text;
        t.alignment = engine::TextAnchor::MIDDLE_LEFT;
        return t;
    }

    void Type(const std::string& utf8) {
        engine.input.PushText(utf8);
        engine.Frame(FRAME);
    }
    void Press(Key key) {
        engine.input.PushKey(key, true);
        engine.Frame(FRAME);
        engine.input.PushKey(key, false);
        engine.Frame(FRAME);
    }
    void Focus() { Tap(Screen(FIELD_CENTRE)); }
    // A shortcut: the keys in `held` go down, then `key` is pressed, then they come up.
    void Chord(std::initializer_list<Key> held, Key key) {
        for (Key h : held) {
            engine.input.PushKey(h, true);
        }
        Press(key);
        for (Key h : held) {
            engine.input.PushKey(h, false);
        }
        engine.Frame(FRAME);
    }

    InputField* field = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    int starts = 0;
    int stops = 0;
};

TEST_F(InputFieldTest, ATapFocusesTheFieldAndReturnEndsTheEdit) {
    Type("ignored");
    EXPECT_EQ(field->GetText(), "") << "no typing before the focus";

    Focus();
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(engine.app.TextInputActive());
    Type("Ann");
    Type("a\xC3\xA9");
    EXPECT_EQ(field->GetText(), "Anna\xC3\xA9");
    // One change is reported for each frame of typing, with the whole value and not just the added
    // part.
    EXPECT_EQ(changes, (std::vector<std::string>{"Ann", "Anna\xC3\xA9"}));

    Press(Key::RETURN);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(ends, std::vector<std::string>{"Anna\xC3\xA9"});
    Type("x");
    EXPECT_EQ(field->GetText(), "Anna\xC3\xA9");

    Focus();
    Tap(Screen({0, -600})); // elsewhere
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(stops, 2);
    // The second edit typed nothing, yet its end is still reported.
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(InputFieldTest, NoFocusThroughANonInteractableGroup) {
    field->Object().Add<engine::CanvasGroup>().interactable = false;
    Focus();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(starts, 0);
}

TEST_F(InputFieldTest, BackspaceRemovesOneCodePointWhateverItsLength) {
    Focus();
    Type("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"); // a, e acute, euro sign, emoji: 1 to 4 bytes
    // The string takes 10 bytes. The four presses remove 4, 3, 2 and 1 of them, leaving 6, 3, 1
    // and 0, so a character is never split.
    const std::vector<std::string> after = {"a\xC3\xA9\xE2\x82\xAC", "a\xC3\xA9", "a", ""};
    for (const std::string& expected : after) {
        Press(Key::BACKSPACE);
        EXPECT_EQ(field->GetText(), expected);
    }
    changes.clear();
    Press(Key::BACKSPACE);
    EXPECT_TRUE(changes.empty()) << "nothing to remove, nothing changed";
}

TEST_F(InputFieldTest, TheEditingKeysMoveTheCaretSelectAndEdit) {
    using Step = std::function<void()>;
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::string text;
        std::string selected;
    };
    const auto press = [this](Key key) { return Step([this, key] { Press(key); }); };
    const auto chord = [this](Key held, Key key) { return Step([this, held, key] { Chord({held}, key); }); };
    const auto type = [this](const char* text) { return Step([this, text] { Type(text); }); };
    const std::string E = "\xC3\xA9"; // e acute: two bytes, one code point
    const Case cases[] = {
        {"Home, then typing goes in front", {press(Key::HOME), type("X")}, "Xa" + E + "bc", ""},
        {"Left steps over a whole code point",
         {press(Key::LEFT), press(Key::LEFT), press(Key::LEFT), type("X")},
         "aX" + E + "bc",
         ""},
        {"Delete takes the code point after the caret",
         {press(Key::HOME), press(Key::RIGHT), press(Key::DELETE)},
         "abc",
         ""},
        {"Delete at the end does nothing", {press(Key::DELETE)}, "a" + E + "bc", ""},
        {"Shift+Left selects backwards",
         {chord(Key::SHIFT, Key::LEFT), chord(Key::SHIFT, Key::LEFT)},
         "a" + E + "bc",
         "bc"},
        {"Shift+Home selects to the start, End drops it",
         {chord(Key::SHIFT, Key::HOME), press(Key::END), type("!")},
         "a" + E + "bc!",
         ""},
        {"Typing replaces the selection", {chord(Key::SHIFT, Key::HOME), type("Zoe")}, "Zoe", ""},
        {"Backspace removes the selection",
         {press(Key::HOME), chord(Key::SHIFT, Key::RIGHT), chord(Key::SHIFT, Key::RIGHT),
          press(Key::BACKSPACE)},
         "bc",
         ""},
        {"Left without Shift closes a selection at its start",
         {chord(Key::SHIFT, Key::LEFT), chord(Key::SHIFT, Key::LEFT), press(Key::LEFT), type("_")},
         "a" + E + "_bc",
         ""},
        {"Ctrl+A selects everything", {chord(Key::CTRL, Key::A)}, "a" + E + "bc", "a" + E + "bc"},
        {"A without Ctrl selects nothing", {press(Key::A)}, "a" + E + "bc", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        field->SetText("a" + E + "bc");
        Focus();
        for (const Step& step : c.steps) {
            step();
        }
        EXPECT_EQ(field->GetText(), c.text);
        EXPECT_EQ(field->SelectedText(), c.selected);
        Press(Key::RETURN);
    }
}

TEST_F(InputFieldTest, CopyCutAndPasteGoThroughTheAppsClipboard) {
    std::string clipboard = "stale";
    int reads = 0;
    engine.app.SetClipboard(
        [&] {
            ++reads;
            return clipboard;
        },
        [&](const std::string& t) { clipboard = t; });
    field->characterLimit = 8;
    Focus();
    Type("Rosa");
    Chord({Key::CTRL}, Key::C);
    EXPECT_EQ(clipboard, "stale") << "nothing selected, nothing copied";
    Chord({Key::CTRL}, Key::A);
    Chord({Key::CTRL}, Key::C);
    EXPECT_EQ(clipboard, "Rosa");
    EXPECT_EQ(field->GetText(), "Rosa");
    Press(Key::END);
    Chord({Key::CTRL}, Key::V);
    EXPECT_EQ(field->GetText(), "RosaRosa");
    Chord({Key::CTRL}, Key::V);
    EXPECT_EQ(field->GetText(), "RosaRosa") << "the paste is cut to the limit";

    clipboard = "Li\nnda\t";
    Chord({Key::CTRL}, Key::A);
    Chord({Key::CTRL}, Key::V);
    EXPECT_EQ(field->GetText(), "Linda") << "a paste replaces the selection, without its controls";
    EXPECT_EQ(changes.back(), "Linda");
    Chord({Key::SHIFT}, Key::HOME);
    Chord({Key::CTRL}, Key::X);
    EXPECT_EQ(clipboard, "Linda");
    EXPECT_EQ(field->GetText(), "");
    EXPECT_EQ(reads, 3);
    engine.app.SetClipboard(nullptr, nullptr);
}

TEST_F(InputFieldTest, TheCaretInsideALongValueStaysInView) {
    if (!engine::Font::Default()) {
        GTEST_SKIP() << "no interface font installed";
    }
    const std::string value = "BEGIN" + std::string(200, 'm') + "END";
    Focus();
    Type(value);
    EXPECT_EQ(field->ShownText().substr(field->ShownText().size() - 3), "END");
    Press(Key::HOME);
    EXPECT_EQ(field->ShownText().substr(0, 5), "BEGIN") << "Home brings the start into view";
    Press(Key::END);
    EXPECT_EQ(field->ShownText().substr(field->ShownText().size() - 3), "END");
    const engine::Text& text = *field->textComponent;
    EXPECT_LE(engine::TextLayout::MeasureWidth(*text.ResolvedFont(), field->ShownText(), text.fontSize),
              text.Get<engine::RectTransform>()->Size().x);
}

TEST_F(InputFieldTest, EveryKeyPressCountsInTheOrderTypedEvenWithinOneFrame) {
    Focus();
    Type("abcdefgh");
    // Six backspaces and some typing during one slow frame, and a held key's repeats.
    for (int i = 0; i < 6; ++i) {
        engine.input.PushKey(Key::BACKSPACE, true);
        engine.input.PushKey(Key::BACKSPACE, false);
    }
    engine.input.PushText("xy");
    engine.input.PushKey(Key::BACKSPACE, true);
    engine.input.PushText("z");
    engine.input.PushKey(Key::BACKSPACE, false);
    engine.Frame(FRAME);
    // "abcdefgh" shrinks to "ab", grows to "abxy", loses the y and gains the z. Handling the keys
    // before the text would give "axyz", and the text before the keys "abcd", so only the true
    // order passes.
    EXPECT_EQ(field->GetText(), "abxz");
    engine.input.PushKey(Key::BACKSPACE, true);
    // The third argument marks a repeat of a held key. Each one deletes like a fresh press, so
    // three characters go.
    engine.input.PushKey(Key::BACKSPACE, true, true);
    engine.input.PushKey(Key::BACKSPACE, true, true);
    engine.Frame(FRAME);
    EXPECT_EQ(field->GetText(), "a") << "the press and its two repeats";
    EXPECT_FALSE(engine.input.GetKeyDown(Key::BACKSPACE)) << "repeats change no key state";
    engine.input.PushKey(Key::BACKSPACE, false);
    engine.Frame(FRAME);
}

TEST_F(InputFieldTest, TypedBytesAreCleanedAndCutToTheLimit) {
    // Typed text is filtered across frames: an unfinished character waits for its remaining bytes
    // and is dropped if something else follows. Control characters, stray bytes and encoded
    // surrogates vanish, but the valid text around them stays. A genuine U+FFFD is kept, so it
    // cannot serve as the mark of a decoding error. A limit of 0 means no limit, and a limit of 3
    // accepts "ab" and an emoji, although that takes 6 bytes.
    const struct {
        const char* name;
        std::vector<std::string> frames; // typed text of consecutive frames
        int limit;
        std::string expected;
    } cases[] = {
        {"a character cut across frames", {"x\xF0\x9F", "\x98\x80y"}, 0, "x\xF0\x9F\x98\x80y"},
        {"a cut that never completes", {"a\xC3", "b"}, 0, "ab"},
        {"control characters", {"a\tb\nc\x7F\r", "\x1B[d"}, 0, "abc[d"},
        {"malformed bytes", {"\x80o\xC3(k\xED\xA0\x80\xF8!"}, 0, "o(k!"},
        {"a real replacement character stays", {"\xEF\xBF\xBD"}, 0, "\xEF\xBF\xBD"},
        {"limit counts code points", {"ab\xF0\x9F\x98\x80", "cd"}, 3, "ab\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Text and limit are reset before the focus, and Return ends each edit, so a case does not
        // inherit the previous one's value or focus.
        field->SetText("");
        field->characterLimit = c.limit;
        Focus();
        for (const std::string& piece : c.frames) {
            Type(piece);
        }
        Press(Key::RETURN);
        EXPECT_EQ(field->GetText(), c.expected);
    }
    field->characterLimit = 2;
    field->SetText("long\nname");
    EXPECT_EQ(field->GetText(), "lo") << "set text is cleaned and cut the same way";
}

TEST_F(InputFieldTest, ThePlaceholderShowsOnlyWhileEmpty) {
    EXPECT_TRUE(field->placeholder->Enabled());
    field->SetText("Bo");
    // The frame lets the field pass its new text on to the value text and the placeholder, which
    // are read below.
    engine.Frame(FRAME);
    EXPECT_FALSE(field->placeholder->Enabled());
    EXPECT_EQ(field->textComponent->text, "Bo");
}

TEST_F(InputFieldTest, TheCaretBlinksWhileFocusedAndStaysLitWhileTyping) {
    // The runs of 0.6 s end in the dark half of the second. Another 0.5 s makes about 1.1 s since
    // the last typing, which is 0.1 s into the next lit half. The margins leave room for the
    // frames spent on tapping and typing.
    field->caretBlinkRate = 1.0f; // lit for the first half of every second
    EXPECT_FALSE(field->CaretVisible());
    Focus();
    EXPECT_TRUE(field->CaretVisible());
    Run(0.6f);
    EXPECT_FALSE(field->CaretVisible());
    Type("k");
    EXPECT_TRUE(field->CaretVisible()) << "typing lights the caret again";
    Run(0.6f);
    EXPECT_FALSE(field->CaretVisible());
    Run(0.5f);
    EXPECT_TRUE(field->CaretVisible());
    Press(Key::RETURN);
    EXPECT_FALSE(field->CaretVisible());
}

// Long and odd values must keep every glyph and the caret inside the field.
TEST_F(InputFieldTest, AHugeValueStaysInsideTheField) {
    if (!engine::Font::Default()) {
        GTEST_SKIP() << "no interface font installed";
    }
    // Each round adds 4 bytes of emoji and 3 of joiner, 3500 bytes in all, to test a value made of
    // long sequences and characters without visible width.
    std::string emoji;
    for (int i = 0; i < 500; ++i) {
        emoji += "\xF0\x9F\x98\x80\xE2\x80\x8D"; // emoji and zero-width joiners
    }
    const std::string values[] = {std::string(10000, 'W'), emoji, "short"};
    const engine::ScreenRect bounds = field->Get<engine::RectTransform>()->GetScreenRect();
    for (const std::string& value : values) {
        SCOPED_TRACE(value.substr(0, 12));
        Focus();
        Type(value);
        Press(Key::RETURN);
        Focus(); // caret drawn
        // The field must keep the full value even though it can show just part of it.
        ASSERT_EQ(field->GetText(), value);

        const engine::Text& text = *field->textComponent;
        const float room = text.Get<engine::RectTransform>()->Size().x;
        EXPECT_LE(engine::TextLayout::MeasureWidth(*text.ResolvedFont(), field->ShownText(), text.fontSize),
                  room);
        // The shown text has to be the end of the value, where the caret stands.
        EXPECT_EQ(value.substr(value.size() - field->ShownText().size()), field->ShownText())
            << "the tail shows";
        // An empty string would fit the room and also count as a tail, so the two checks above
        // need this one.
        EXPECT_GT(field->ShownText().size(), 0u);

        engine::UiBatcher batcher;
        engine::UiDrawList list;
        // The whole scene is batched, and the field is the only widget this fixture adds, so each
        // vertex can be held to its rectangle. One pixel of slack allows for rounding.
        batcher.AddWorld(engine.world, 1080, 1920, list);
        ASSERT_FALSE(list.Vertices().empty());
        for (const engine::UiVertex& v : list.Vertices()) {
            EXPECT_GE(v.position.x, bounds.x - 1);
            EXPECT_LE(v.position.x, bounds.x + bounds.width + 1);
            EXPECT_GE(v.position.y, bounds.y - 1);
            EXPECT_LE(v.position.y, bounds.y + bounds.height + 1);
        }
        // The edit is ended and the text cleared because typing appends: the next value would
        // otherwise follow the old one.
        Tap(Screen({0, -600}));
        field->SetText("");
    }
}

} // namespace
