#include "content/ui/screens/PanelsLayout.h"

#include "content/ui/screens/PanelKit.h"
#include "content/ui/screens/ScreenArt.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "game/data/PlayerName.h"
#include "game/data/Var.h"
#include "game/fx/YoYoButton.h"
#include "game/ui/UIController.h"
#include "game/ui/UIDebug.h"
#include "game/ui/UIGdprMenu.h"
#include "game/ui/UIPause.h"
#include "game/ui/UIQuit.h"
#include "game/ui/UISettings.h"
#include "game/ui/UISoundsButton.h"
#include "game/ui/UITutorial.h"

#include <functional>

namespace content {

namespace {

using engine::Image;
using engine::SceneObject;
using engine::Transform;
using engine::World;

constexpr glm::vec2 ROUND_BUTTON{150, 150};
// A 150-unit button centred here starts 35 units from the left edge and 45 below the top.
constexpr glm::vec2 CORNER{110, -120}; // from the top-left corner, below a phone's status bar
constexpr glm::vec2 WIDE_BUTTON{560, 170};
constexpr glm::vec2 HALF_BUTTON{330, 160};

// Runs `action` on the live hub, if there is one, when a button is pressed.
std::function<void()> OnHub(void (game::UIController::*action)()) {
    // The hub is looked up at the press, not when the button is built, so the panels can be built
    // before the hub is set as the instance.
    return [action] {
        if (game::UIController* hub = game::UIController::instance.Get()) {
            (hub->*action)();
        }
    };
}

// Runs `action` on `screen` while it exists.
template <class Screen> std::function<void()> OnScreen(Screen& screen, void (Screen::*action)()) {
    engine::Ref<Screen> target = &screen;
    return [target, action] {
        if (Screen* s = target.Get()) {
            (s->*action)();
        }
    };
}

// A full-screen root for a panel: stretched over the canvas, no picture of its own.
SceneObject& PanelRoot(World& world, Transform& canvas, const char* name) {
    return AddRect(world, canvas, name, FULL_RECT);
}

engine::Text& Body(World& world, Transform& parent, const char* name, const RectDef& rect, const char* text,
                   float size = 52.0f) {
    engine::Text& body = AddText(world, parent, name, rect, {.text = text, .fontSize = size, .color = INK});
    return body;
}

} // namespace

game::UIPause& BuildPausePanel(World& world, Transform& canvas) {
    SceneObject& root = PanelRoot(world, canvas, "UIPause");
    auto& pause = root.Add<game::UIPause>();
    AddDimmer(world, root.GetTransform(), 0.72f);
    Transform& t = root.GetTransform();

    AddTitle(world, t, "Title", {.position = {0, 360}, .size = {1000, 220}}, "PAUSED", 170.0f);
    // Two fat bars, the pause sign, under the title.
    for (float x : {-55.0f, 55.0f}) {
        AddImage(world, t, "Bar", {.position = {x, 110}, .size = {70, 220}},
                 {.color = {1, 1, 1, 0.92f},
                  .shape = Image::Shape::ROUNDED_RECT,
                  .cornerRadius = 24,
                  .dropShadow = true});
    }
    engine::Button& resume =
        AddPanelButton(world, t, "ResumeButton", {.position = {0, -220}, .size = WIDE_BUTTON}, "RESUME",
                       GREEN_BUTTON, OnHub(&game::UIController::Unpause), 90.0f);
    resume.Object().Add<game::YoYoButton>();
    AddKeyboardNavigation(root, &resume);
    root.SetActive(false);
    return pause;
}

game::UIQuit& BuildQuitDialog(World& world, Transform& canvas) {
    SceneObject& root = PanelRoot(world, canvas, "UIQuit");
    auto& quit = root.Add<game::UIQuit>();
    quit.background = &AddDimmer(world, root.GetTransform());

    Image& card = AddCard(world, root.GetTransform(), "Popup", {.position = {0, 40}, .size = {900, 720}},
                          "QUIT?", RED_BUTTON);
    Transform& c = card.Object().GetTransform();
    Body(world, c, "Question", {.position = {0, 90}, .size = {760, 220}},
         "Leaving already?\nYour frutties will miss you!", 58.0f);
    AddPanelButton(world, c, "YesButton", {.position = {-200, -210}, .size = HALF_BUTTON}, "YES", RED_BUTTON,
                   OnScreen(quit, &game::UIQuit::OnQuitClicked));
    engine::Button& stay =
        AddPanelButton(world, c, "NoButton", {.position = {200, -210}, .size = HALF_BUTTON}, "NO",
                       GREEN_BUTTON, OnHub(&game::UIController::HideQuit));
    stay.Object().Add<game::YoYoButton>();
    AddKeyboardNavigation(root, &stay);
    quit.popup = card.Object().Get<engine::RectTransform>();
    root.SetActive(false);
    return quit;
}

game::UISettings& BuildSettingsDialog(World& world, Transform& canvas) {
    SceneObject& root = PanelRoot(world, canvas, "UISettings");
    auto& settings = root.Add<game::UISettings>();
    settings.background = &AddDimmer(world, root.GetTransform());

    Image& card = AddCard(world, root.GetTransform(), "Popup", {.position = {0, 40}, .size = {920, 1000}},
                          "SETTINGS", BLUE_BUTTON);
    Transform& c = card.Object().GetTransform();

    // Name field: a white well with a clipped one-line text.
    Body(world, c, "NameLabel", {.position = {0, 270}, .size = {760, 80}}, "YOUR NAME", 54.0f);
    Image& well = AddImage(world, c, "NameInput", {.position = {0, 160}, .size = {760, 140}},
                           {.color = {0.62f, 0.74f, 0.98f, 1},
                            .shape = Image::Shape::ROUNDED_RECT,
                            .cornerRadius = 36,
                            .raycastTarget = true});
    AddImage(world, well.Object().GetTransform(), "Inner",
             {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-12, -12}},
             {.color = {1, 1, 1, 1}, .shape = Image::Shape::ROUNDED_RECT, .cornerRadius = 32});
    well.Object().Add<engine::RectMask>();
    auto& field = well.Object().Add<engine::InputField>();
    field.characterLimit = game::PlayerName::MAX_LENGTH;
    const RectDef inset{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-70, -20}};
    engine::Text& value =
        AddText(world, well.Object().GetTransform(), "Text", inset,
                {.text = "", .fontSize = 64, .color = INK, .alignment = engine::TextAnchor::MIDDLE_LEFT});
    value.wrap = engine::TextWrap::OVERFLOW;
    engine::Text& hint = AddText(world, well.Object().GetTransform(), "Placeholder", inset,
                                 {.text = "Tap to type",
                                  .fontSize = 60,
                                  .color = {0.6f, 0.55f, 0.62f, 1},
                                  .alignment = engine::TextAnchor::MIDDLE_LEFT});
    hint.wrap = engine::TextWrap::OVERFLOW;
    field.textComponent = &value;
    field.placeholder = &hint;
    field.caretColor = {0.42f, 0.6f, 0.95f, 1};
    settings.nameInput = &field;

    // Sound switch row.
    Body(world, c, "SoundLabel", {.position = {-120, -20}, .size = {440, 120}}, "SOUND", 64.0f);
    engine::Button& sound = AddRoundButton(
        world, c, "SoundButton", {.position = {200, -20}, .size = {160, 160}}, ORANGE_BUTTON, nullptr);
    Image& speaker =
        AddImage(world, sound.Object().GetTransform(), "Icon", {.size = {110, 110}}, {.color = {1, 1, 1, 1}});
    auto& switcher = speaker.Object().Add<game::UISoundsButton>();
    switcher.onSprite = SpeakerSprite(true);
    switcher.offSprite = SpeakerSprite(false);
    sound.onClick.Add(OnScreen(switcher, &game::UISoundsButton::OnButtonClicked));

    engine::Button& done =
        AddPanelButton(world, c, "DoneButton", {.position = {0, -260}, .size = WIDE_BUTTON}, "SAVE",
                       GREEN_BUTTON, OnHub(&game::UIController::HideSettingsMenu));
    done.Object().Add<game::YoYoButton>();
    AddKeyboardNavigation(root, &done);
    // The developer panel hides behind the version line, which a player
    // quotes in a bug report: the release number and the commit.
    Image& version =
        AddImage(world, c, "DebugButton",
                 {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .position = {-320, 50}, .size = {580, 70}},
                 {.color = {1, 1, 1, 0}, .raycastTarget = true});
    version.Object().Add<engine::Button>().onClick.Add(OnHub(&game::UIController::ShowDebug));
    const std::string& build = engine::Engine::Current().app.Version();
    AddText(world, version.Object().GetTransform(), "Version", FULL_RECT,
            {.text = build.empty() ? "" : "v" + build,
             .fontSize = 36,
             .color = {0.55f, 0.5f, 0.6f, 1},
             .alignment = engine::TextAnchor::MIDDLE_RIGHT});

    settings.popup = card.Object().Get<engine::RectTransform>();
    root.SetActive(false);
    return settings;
}

game::UIGdprMenu& BuildPrivacyNotice(World& world, Transform& canvas) {
    SceneObject& root = PanelRoot(world, canvas, "UIGdprMenu");
    auto& notice = root.Add<game::UIGdprMenu>();
    notice.background = &AddDimmer(world, root.GetTransform());

    Image& card = AddCard(world, root.GetTransform(), "Popup", {.position = {0, 20}, .size = {940, 1160}},
                          "PRIVACY", PURPLE_BUTTON);
    Transform& c = card.Object().GetTransform();
    AddImage(world, c, "Shield", {.position = {0, 330}, .size = {170, 170}},
             {.sprite = PrivacyHeartSprite(), .preserveAspect = true});
    Body(world, c, "Message", {.position = {0, 60}, .size = {800, 340}},
         "We care about your privacy. The game keeps your progress on this device and uses data to improve "
         "the game and show ads. Read our privacy policy to learn more.",
         46.0f);
    AddPanelButton(world, c, "PolicyButton", {.position = {0, -220}, .size = {600, 120}}, "PRIVACY POLICY",
                   BLUE_BUTTON, OnHub(&game::UIController::RedirectToPrivacyWeb), 54.0f);
    // Between the two buttons, for when no browser opens the policy.
    notice.addressLine = &AddText(world, c, "Address", {.position = {0, -318}, .size = {860, 56}},
                                  {.text = game::Var::privacyLink, .fontSize = 36, .color = INK});
    notice.addressLine->Object().SetActive(false);
    engine::Button& accept =
        AddPanelButton(world, c, "AcceptButton", {.position = {0, -420}, .size = WIDE_BUTTON}, "ACCEPT",
                       GREEN_BUTTON, OnHub(&game::UIController::HideGdprMenu), 86.0f);
    accept.Object().Add<game::YoYoButton>();
    AddKeyboardNavigation(root, &accept);
    notice.popup = card.Object().Get<engine::RectTransform>();
    root.SetActive(false);
    return notice;
}

game::UITutorial& BuildTutorialOverlay(World& world, Transform& canvas) {
    SceneObject& root = PanelRoot(world, canvas, "UITutorial");
    auto& tutorial = root.Add<game::UITutorial>();
    // The tap that dodges goes through to the scene: nothing here takes it.
    auto& group = root.Add<engine::CanvasGroup>();
    // The group is on the root, so the setting covers the band, the hint and the ring together.
    group.blocksRaycasts = false;
    group.interactable = false;
    tutorial.canvas = &group;
    Transform& t = root.GetTransform();

    // Spans -610 to -190 from the middle of the screen, which takes in both the hint (-380 to
    // -220) and the ring (-585 to -415).
    AddImage(world, t, "Band",
             {.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}, .position = {0, -400}, .size = {0, 420}},
             {.color = {0.1f, 0.04f, 0.2f, 0.45f}});
    AddTitle(world, t, "Hint", {.position = {0, -300}, .size = {1040, 160}}, "TAP TO DODGE!", 100.0f,
             {0.85f, 0.2f, 0.3f, 1})
        .wrap = engine::TextWrap::OVERFLOW;
    // A finger mark that pulses where to tap.
    Image& ring = AddImage(world, t, "TapRing", {.position = {0, -500}, .size = {170, 170}},
                           {.color = {1, 1, 1, 0.45f}, .shape = Image::Shape::CIRCLE});
    AddImage(world, ring.Object().GetTransform(), "Dot", {.size = {90, 90}},
             {.color = {1, 1, 1, 0.95f}, .shape = Image::Shape::CIRCLE});
    // The component is on the ring and the dot is its child, so both swell together, the ring from
    // 170 to 212.5 units.
    auto& pulse = ring.Object().Add<game::YoYoButton>();
    pulse.scaleTo = 1.25f;
    pulse.time = 0.45f;
    root.SetActive(false);
    return tutorial;
}

game::UIDebug& BuildDebugPanel(World& world, Transform& canvas) {
    SceneObject& root = PanelRoot(world, canvas, "UIDebug");
    auto& debug = root.Add<game::UIDebug>();
    AddDimmer(world, root.GetTransform());
    Image& card = AddCard(world, root.GetTransform(), "Popup", {.size = {860, 1080}}, "DEBUG", ORANGE_BUTTON);
    Transform& c = card.Object().GetTransform();
    AddPanelButton(world, c, "CoinsButton", {.position = {0, 250}, .size = WIDE_BUTTON}, "+500 COINS",
                   ORANGE_BUTTON, OnScreen(debug, &game::UIDebug::GetCoins), 66.0f);
    AddPanelButton(world, c, "LevelButton", {.position = {0, 50}, .size = WIDE_BUTTON}, "LEVEL UP",
                   BLUE_BUTTON, OnScreen(debug, &game::UIDebug::IncreaseLevel), 66.0f);
    AddPanelButton(world, c, "ClearButton", {.position = {0, -150}, .size = WIDE_BUTTON}, "ERASE ALL",
                   RED_BUTTON, OnScreen(debug, &game::UIDebug::ClearPrefs), 66.0f);
    AddPanelButton(world, c, "CloseButton", {.position = {0, -370}, .size = HALF_BUTTON}, "CLOSE",
                   GREEN_BUTTON, OnHub(&game::UIController::HideDebug), 66.0f);
    AddKeyboardNavigation(root, nullptr);
    root.SetActive(false);
    return debug;
}

engine::SceneObject& BuildPauseButton(World& world, Transform& canvas) {
    engine::Button& button =
        AddRoundButton(world, canvas, "PauseButton",
                       {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .position = CORNER, .size = ROUND_BUTTON},
                       ORANGE_BUTTON, OnHub(&game::UIController::Pause));
    for (float x : {-20.0f, 20.0f}) {
        AddImage(world, button.Object().GetTransform(), "Bar", {.position = {x, 0}, .size = {24, 66}},
                 {.color = {1, 1, 1, 1}, .shape = Image::Shape::ROUNDED_RECT, .cornerRadius = 8});
    }
    // Here the button is its own root, so it is switched off itself, and its SceneObject is what
    // the caller activates.
    button.Object().SetActive(false);
    return button.Object();
}

// Shares corner and size with the pause button, so the two would lie on top of each other if both
// were shown. It is left active and shows as soon as its parent does.
engine::SceneObject& BuildSettingsButton(World& world, Transform& canvas) {
    engine::Button& button =
        AddRoundButton(world, canvas, "SettingsButton",
                       {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .position = CORNER, .size = ROUND_BUTTON},
                       BLUE_BUTTON, OnHub(&game::UIController::ShowSettingsMenu));
    // A cog with a hole in the face's colour.
    Image& cog =
        AddImage(world, button.Object().GetTransform(), "Cog", {.size = {96, 96}}, {.sprite = CogSprite()});
    // No real hole is cut: the disc repeats the colour AddRoundButton gives the face, the bottom
    // colour of the style, so a new style must be changed in both places.
    AddImage(world, cog.Object().GetTransform(), "Hole", {.size = {34, 34}},
             {.color = BLUE_BUTTON.bottom, .shape = Image::Shape::CIRCLE});
    return button.Object();
}

} // namespace content
